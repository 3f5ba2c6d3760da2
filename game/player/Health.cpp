/*
 * Turns hits into lost lives for a player or lost points for anything else, and passes deaths and
 * resurrections on to listeners. OnCreate looks up the player, the enemy and the listeners once,
 * and the later calls rely on those refs. Both Kill forms go through OnDamageTaken, which filters
 * the hit and calls Die when health runs out. The small effect components at the end react to a
 * hit or a death and share no state with Health.
 */
#include "game/player/Health.h"

#include "framework/engine/MiscExtensionsEngine.h"
#include "game/enemies/Enemy.h"
#include "game/player/Damage.h"
#include "game/player/IPlayer.h"
#include "game/player/ServiceSlots.h"
#include "game/state/Cheats.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

namespace {

// A player's health comes back full after this long without a counted hit.
constexpr float kPlayerRefillDelay = 2.0f;

// Cross-casts each listener interface to the Component that a Ref can hold; Die and Resurrect cast
// back before calling.
template <class T>
void Gather(const engine::SceneObject& root, std::vector<engine::Ref<engine::Component>>& out) {
    out.clear();
    for (T* listener : root.FindAllInChildren<T>())
        out.emplace_back(dynamic_cast<engine::Component*>(listener));
}

}  // namespace

// An enemy's health is not clamped at zero, so this can be negative: -20 of 100 gives -0.2.
float Health::Proportion() const noexcept {
    return _maxHealth > 0 ? _currentHealth / static_cast<float>(_maxHealth) : 0.0f;
}

// Both answers rest on refs filled in OnCreate, so they are false before it has run.
bool Health::IsPlayerHealth() const noexcept { return static_cast<bool>(_player); }
bool Health::IsEnemyHealth() const noexcept { return static_cast<bool>(_enemy); }

Enemy* Health::GetEnemy() const noexcept {
    return dynamic_cast<Enemy*>(_enemy.TryGet());
}

IPlayer* Health::Player() const noexcept {
    return dynamic_cast<IPlayer*>(_player.TryGet());
}

void Health::OnCreate() {
    _currentHealth = static_cast<float>(_maxHealth);
    // The lists are built only here, so a listener added to the tree later hears of no death or
    // resurrection.
    Gather<IDeathListener>(Owner(), _deathListeners);
    Gather<IResurrectListener>(Owner(), _resurrectListeners);
    _player = dynamic_cast<engine::Component*>(Owner().Get<IPlayer>());
    _enemy = Owner().Get<Enemy>();
}

void Health::OnFrame() {
    // Without the alive test the refill would bring back a player whose last life is gone.
    if (_player && IsAlive() && engine::Time::Now() - _lastDamagedTime > kPlayerRefillDelay)
        _currentHealth = static_cast<float>(_maxHealth);
}

void Health::PlaySound(const engine::Ref<SoundManager::EffectSoundBank>& sound) const {
    if (sound) SoundManager::EffectSoundBankExtenstions::Play(sound, GetTransform().Position());
}

void Health::OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                           engine::Component* source, engine::Collider* target) {
    // Also stops a death listener that hits this health again from starting a second death, since
    // health is already at or below zero when Die runs.
    if (IsDead()) return;
    IPlayer* player = Player();
    float amount = player ? damage.PlayerAmount : damage.EnemyAmount;
    if (player) {
        // Only logs; the hit then goes on as usual.
        if (damage.Type == DamageType::Kick() || (source && source == _player.TryGet())) {
            const engine::SceneObject* struck = target ? &target->Owner() : nullptr;
            std::string line = "Self kill? ";
            line += damage.ToString();
            line += " - ";
            line += source ? source->Name() : std::string();
            line += " - ";
            line += Framework::MiscExtensions::GetPath(struck);
            line += " - ";
            line += struck ? engine::Physics::LayerToName(struck->Layer()) : std::string();
            engine::Log::Error(line, struck);
        }
        if (Cheats::GodMode) return;
        if (const auto& indicator = ServiceSlots::Get().showDamageIndicator) indicator();
    } else if (Enemy* enemy = GetEnemy()) {
        // An object that is neither player nor enemy skips this branch and simply loses the enemy
        // amount.
        if (damage.Type.Get().Stun) {
            enemy->TryStun(damage, position, direction, source, target);
            // A zero amount makes the check below end the hit, so a stun costs no health.
            amount = 0.0f;
        }
        // Only bullets whose source sits under an Enemy are dropped; a bullet without a source
        // still hurts.
        if (enemy->ImmuneToFriendlyFire() && damage.Type == DamageType::Bullet() && source &&
            source->FindInParents<Enemy>())
            return;
    }
    // Written as a negation so that a NaN amount is dropped along with zero and negative ones.
    if (!(amount > 0.0f)) return;
    if (player) {
        // Comes before the time stamp and ConsumeLife, so an ignored hit costs no life and does
        // not restart the refill delay.
        if (player->ShouldIgnoreDamageThisFrame()) return;
        _lastDamagedTime = engine::Time::Now();
        const bool noLivesLeft = player->ConsumeLife(source);
        PlaySound(_damageSound);
        if (!noLivesLeft) {
            _currentHealth = static_cast<float>(_maxHealth);
            return;
        }
        _currentHealth = 0.0f;
    } else {
        _lastDamagedTime = engine::Time::Now();
        // With 100 points and hits of 40, health goes 60, 20, -20, and the third hit goes on to
        // Die.
        _currentHealth -= amount;
        PlaySound(_damageSound);
        if (_currentHealth > 0.0f) return;
    }
    Die(damage, position, direction, source, target);
}

void Health::Die(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                 engine::Component* source, engine::Collider* target) {
    // Stamped before the listeners run, so one that reads DeathTime gets this death's time.
    _deathTime = engine::Time::Now();
    PlaySound(_deathSound);
    for (size_t i = 0; i < _deathListeners.size(); ++i) {
        // A ref that no longer yields a listener casts to null and is skipped.
        if (auto* listener = dynamic_cast<IDeathListener*>(_deathListeners[i].TryGet()))
            listener->OnDeath(damage, position, direction, source, target);
    }
}

void Health::Kill() {
    engine::Collider* first = Owner().FindInChildren<engine::Collider>();
    Kill(DamageType::DivineWill(), GetTransform().Position(), engine::Vec3(), this, first);
}

void Health::Kill(const engine::Ref<DamageType>& damageType, const engine::Vec3& damagePosition,
                  const engine::Vec3& damageDirection, engine::Component* damageSource,
                  engine::Collider* damageTarget) {
    // The same amount serves for player and enemy. The usual filters still apply: god mode stops
    // it, a player with lives left loses one and is refilled, and a stunning type only stuns an
    // enemy.
    const float amount = static_cast<float>(_maxHealth);
    OnDamageTaken(Damage(amount, amount, damageType), damagePosition, damageDirection, damageSource, damageTarget);
}

void Health::Resurrect() {
    // Filled before the listeners run, so they already see the health as alive.
    _currentHealth = static_cast<float>(_maxHealth);
    for (size_t i = 0; i < _resurrectListeners.size(); ++i) {
        if (auto* listener = dynamic_cast<IResurrectListener*>(_resurrectListeners[i].TryGet()))
            listener->OnResurrect();
    }
}

void Health::RestoreHealth(float amount) {
    const float max = static_cast<float>(_maxHealth);
    // With a maximum of 100, restoring 25 takes 50 to 75, but 90 only to 100.
    const float raised = _currentHealth + amount;
    _currentHealth = raised < max ? raised : max;
}

namespace {

void CreateEffect(const engine::Ref<engine::Template>& effect, const engine::Component& at, const engine::Vec3& offset,
                  float scale, bool setScale) {
    const engine::Template* templ = effect.TryGet();
    if (!templ) return;
    // The offset is in the object's local space, so it follows the object's position and rotation.
    const engine::Vec3 position = at.GetTransform().LocalToWorldPoint(offset);
    engine::Ref<engine::SceneObject> copy = templ->Instantiate(position, engine::Random::UniformRotation());
    // Damage effects pass false here and keep the scale the copy was made with.
    if (setScale && copy) copy->GetTransform().SetLocalScale(engine::Vec3(scale, scale, scale));
}

}  // namespace

void CreateEffectOnDamage::OnDamageTaken(const Damage&, const engine::Vec3&, const engine::Vec3&, engine::Component*,
                                         engine::Collider*) {
    CreateEffect(_effectTemplate, *this, _localOffset, 1.0f, false);
}

void CreateEffectOnDeath::OnDeath(const Damage&, const engine::Vec3&, const engine::Vec3&, engine::Component*,
                                  engine::Collider*) {
    CreateEffect(_effectTemplate, *this, _localOffset, _scale, true);
}

void DestroyObjectOnDeath::OnDeath(const Damage&, const engine::Vec3&, const engine::Vec3&, engine::Component*,
                                   engine::Collider*) {
    // Passes the owner, so the whole object goes and not just this component.
    engine::Destroy(engine::Ref<engine::Object>(&Owner()));
}

ENGINE_DESCRIBE(Health) {
    // Current health, times and refs are not described; OnCreate derives the starting health from
    // _maxHealth.
    ENGINE_FIELD(_maxHealth);
    ENGINE_FIELD(_damageSound);
    ENGINE_FIELD(_deathSound);
    type.Implements<IDamagable>();
}
ENGINE_DESCRIBE(CreateEffectOnDamage) {
    ENGINE_FIELD(_effectTemplate);
    ENGINE_FIELD(_localOffset);
    type.Implements<IDamagable>();
}
ENGINE_DESCRIBE(CreateEffectOnDeath) {
    ENGINE_FIELD(_effectTemplate);
    ENGINE_FIELD(_localOffset);
    ENGINE_FIELD(_scale);
    type.Implements<IDeathListener>();
}
ENGINE_DESCRIBE(DestroyObjectOnDeath) { type.Implements<IDeathListener>(); }

}  // namespace Game
