/*
 * Rebuilds the position of the four arms each frame from one distance and one shared shift.
 * OnFirstFrame picks the noise seed and takes the starting opening from the weapon; OnFrame then
 * decides visibility, shrinks the opening and places the arms. The shift moves the arms
 * themselves, while the turn goes on the crosshair's own transform and so rotates all four
 * together.
 */
#include "frontend/ui/Crosshair.h"

#include "framework/math/Easing.h"
#include "framework/math/MathUtilsScalar.h"
#include "framework/math/MathUtilsSmoothing.h"
#include "framework/math/Noise.h"
#include "game/player/Influence.h"
#include "game/player/Player.h"
#include "game/player/ProjectileWeapon.h"
#include "platform/core/Time.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"

namespace Frontend {

namespace {

constexpr float kBloomSettleRate = 10.0f;
constexpr float kMaxJitter = 30.0f;
constexpr float kSwayFrequency = 0.1f;
constexpr float kSwayAmplitude = 50.0f;
// Scales time before it enters the noise: over 10 seconds the sampling point moves by 1.
constexpr float kTurnSpeed = 0.1f;
constexpr float kTurnDegrees = 10.0f;

void Place(engine::RectTransform* arm, engine::Vec2 size, engine::Vec2 position) {
    if (!arm) return;
    arm->SetSizeDelta(size);
    arm->SetAnchoredPosition(position);
}

}  // namespace

void Crosshair::OnFirstFrame() {
    // A random starting point in the noise, so the sway does not follow the same path each time.
    _seed = engine::Random::Value();
    if (const Game::Player* player = Game::Player::FindInstance().TryGet())
        if (const auto* gun = dynamic_cast<const Game::ProjectileWeapon*>(player->GetWeapon()))
            _currentBloom = Framework::MathUtils::OppositeFromAdjacentAndAngle(MAGIC_ANGLE_FACTOR, gun->CrosshairDisplayAngle());
}

void Crosshair::SetArmsVisible(bool visible) {
    // Switches the arms' objects and leaves this object's own active state alone, so OnFrame can
    // go on deciding whether to show them.
    for (const engine::Ref<engine::RectTransform>* arm : {&_left, &_right, &_up, &_down})
        if (engine::RectTransform* rect = arm->TryGet()) rect->Owner().SetActive(visible);
}

void Crosshair::OnFrame() {
    const Game::Player* player = Game::Player::FindInstance().TryGet();
    const bool visible = player && player->HasWeapon() && !player->FocusedInteractable();
    SetArmsVisible(visible);
    // Hidden frames skip the decay below, so the opening resumes from where it was.
    if (!visible) return;

    _currentBloom = Framework::MathUtils::Approach(_currentBloom, 0.0f, kBloomSettleRate);

    // The jitter is a fresh random point each frame, which reads as shaking. The exponential ease
    // keeps it slight until the sugar level gets close to 1.
    const float sugar = player->GetInfluenceLevel(Game::Influence::Sugar());
    const engine::Vec2 jitter =
        engine::Random::PointInUnitDisc() * Framework::Easing::Ease(0.0f, kMaxJitter, sugar, Framework::EasingType::ExponentialIn);

    // Alcohol scales sway and turn linearly: a level of 0.5 gives half the movement of 1, and at 0
    // both vanish and the rotation returns to none.
    const float alcohol = player->GetInfluenceLevel(Game::Influence::Alcohol());
    const engine::Vec2 sway = Framework::Noise::GetAnimatedPerlin2D(_seed, kSwayFrequency, kSwayAmplitude) * alcohol;
    const float turn = Framework::Noise::GetPerlin(_seed + engine::Time::Now() * kTurnSpeed) * kTurnDegrees * alcohol;
    GetTransform().SetLocalRotation(engine::Quat::FromEuler(0.0f, 0.0f, turn));

    // Distance of each arm from the centre. With the default sizes and a settled opening it is 0 +
    // 5 + 5 / 2 = 7.5, so before the shift the left arm is at x = -7.5.
    const float d = _currentBloom + _offset + _thickness / 2.0f;
    const engine::Vec2 shift = jitter + sway;
    Place(_left.TryGet(), {_length, _thickness}, engine::Vec2{-d, 0.0f} + shift);
    Place(_right.TryGet(), {_length, _thickness}, engine::Vec2{d, 0.0f} + shift);
    // The vertical arms swap length and thickness instead of being rotated.
    Place(_up.TryGet(), {_thickness, _length}, engine::Vec2{0.0f, d} + shift);
    Place(_down.TryGet(), {_thickness, _length}, engine::Vec2{0.0f, -d} + shift);
}

ENGINE_DESCRIBE(Crosshair) {
    ENGINE_FIELD(_left);
    ENGINE_FIELD(_right);
    ENGINE_FIELD(_up);
    ENGINE_FIELD(_down);
    ENGINE_FIELD(_length);
    ENGINE_FIELD(_thickness);
    ENGINE_FIELD(_offset);
}

}  // namespace Frontend
