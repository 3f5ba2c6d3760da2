/*
 * Each frame the counter reads the ammunition of the player's weapon and compares weapon and count
 * with those of the frame before. A rise or a different weapon resizes the pool of rounds, while a
 * drop leaves the pool alone and animates the rounds just used. The rounds bob on their own,
 * independent of the counter.
 */
#include "frontend/ui/AmmoCounter.h"

#include <algorithm>

#include "framework/math/MathUtilsScalar.h"
#include "game/player/AmmoStorage.h"
#include "game/player/Player.h"
#include "game/player/Weapon.h"
#include "platform/core/Error.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"

namespace Frontend {

namespace {
constexpr int32_t kStartingPoolSize = 20;
constexpr float kSeedRange = 1000.0f;
}  // namespace

void AmmoCounterBullet::OnFirstFrame() {
    if (const engine::Image* image = _bulletImage.TryGet()) _defaultLocalPosition = image->GetTransform().LocalPosition();
    // A random phase for each round keeps the row from bobbing in step.
    _seed = engine::Random::Value() * kSeedRange;
}

void AmmoCounterBullet::OnFrame() {
    engine::Image* image = _bulletImage.TryGet();
    if (!image) return;
    const float bob = Framework::MathUtils::NormalizedSin(engine::Time::Now() + _seed) * _bobAmount;
    // The offset is added to the remembered start position, not the current one, so the movement
    // cannot drift.
    image->GetTransform().SetLocalPosition(_defaultLocalPosition + engine::Vec3{0.0f, bob, 0.0f});
}

ENGINE_DESCRIBE(AmmoCounterBullet) {
    ENGINE_FIELD(_bulletImage);
    ENGINE_FIELD(_bobAmount);
    ENGINE_FIELD(_uiImageAnimator);
}

// A copy keeps the settings; its pool is made afresh when it comes alive.
AmmoCounter::AmmoCounter(const AmmoCounter& other) : engine::Behaviour(other), _bulletPrototype(other._bulletPrototype) {}

void AmmoCounter::OnCreate() {
    // Without a prototype the pool stays empty: BulletCount then reports 0 and Bullet throws.
    if (engine::SceneObject* prototype = _bulletPrototype.TryGet()) _bullets.emplace(*prototype, kStartingPoolSize);
}

int32_t AmmoCounter::BulletCount() const { return _bullets ? _bullets->ElementCount() : 0; }

AmmoCounterBullet& AmmoCounter::Bullet(int32_t index) const {
    if (!_bullets) throw engine::ArgumentOutOfRange("index", "the counter has no rounds");
    return _bullets->GetElement(index);
}

void AmmoCounter::OnFrame() {
    const Game::Player* player = Game::Player::FindInstance().TryGet();
    Game::Weapon* weapon = player ? player->GetWeapon() : nullptr;
    int32_t count = 0;
    // A missing weapon, a dead player and a weapon without ammo storage all count as 0 rounds, and
    // a negative count is raised to 0.
    if (weapon && !player->IsDead())
        if (const Game::AmmoStorage* ammo = weapon->GetAmmoStorage()) count = std::max(0, ammo->CurrentAmmo());

    if (_bullets) {
        // Firing must not come through here, because shrinking the pool would remove the spent
        // rounds before their animation plays. Reset returns reused rounds to their unspent look.
        if (weapon != _lastWeapon.TryGet() || count > _lastAmmoCount) {
            _bullets->SetElementCount(count);
            for (AmmoCounterBullet& bullet : *_bullets)
                if (Frontend::UIImageAnimator* animation = bullet.UIImageAnimator()) animation->Reset();
        }
        // Going from 6 rounds to 4 plays the animation on indices 4 and 5. The PoolSize bound
        // keeps the index within the elements that exist.
        if (weapon && count < _lastAmmoCount) {
            // The rounds just spent; those the pool no longer shows stay still.
            for (int32_t i = count; i < _lastAmmoCount && i < _bullets->PoolSize(); ++i) {
                AmmoCounterBullet& bullet = _bullets->GetElement(i);
                // Switching from a weapon with 10 rounds to one with 4 also reaches this loop,
                // with indices 4 to 9; rounds hidden by the resize above are passed over.
                if (!bullet.Owner().IsActiveInTree()) continue;
                if (Frontend::UIImageAnimator* animation = bullet.UIImageAnimator()) animation->Play();
            }
        }
    }
    // Stored last, since the comparisons above need the previous frame's values.
    _lastWeapon = engine::Ref<Game::Weapon>(weapon);
    _lastAmmoCount = count;
}

ENGINE_DESCRIBE(AmmoCounter) { ENGINE_FIELD(_bulletPrototype); }

}  // namespace Frontend
