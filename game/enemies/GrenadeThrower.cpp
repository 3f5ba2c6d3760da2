/*
 * Makes a grenade, holds it in the enemy's hand for a short delay and launches it with an impulse.
 * ThrowGrenade starts a routine that does all of this; after the delay it picks a clear target
 * with RefineTarget and turns it into an impulse with GetLaunchVelocity. _grenadeInHand and
 * _throwRoutine are shared with OnInterrupted, which can end the routine during the delay and let
 * the grenade drop. Both are cleared when a throw ends, so a later interruption finds nothing to
 * do.
 */
#include "game/enemies/GrenadeThrower.h"

#include <array>

#include "framework/math/MathUtilsScalar.h"
#include "framework/math/RandomUtils.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HumanoidPart.h"
#include "game/enemies/HumanoidRig.h"
#include "game/player/Ability.h"
#include "game/player/Grenade.h"
#include "game/player/Player.h"
#include "game/state/LayerMasks.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

using engine::Vec3;

namespace {

// Metres to the side of the target, nearest first and alternating between both sides, so the first
// clear point is also about the closest one.
constexpr std::array<float, 12> kSideOffsets = {0.25f, -0.25f, 0.5f, -0.5f, 0.75f, -0.75f,
                                                1.0f,  -1.0f,  1.25f, -1.25f, 1.5f, -1.5f};
constexpr float kJitterRadius = 0.1f;
constexpr float kLowGravityCone = 30.0f;
constexpr float kLowGravityRaise = 1.0f;
constexpr float kSpin = 50.0f;

// Null when the enemy has no rig or one of another kind.
HumanoidRig* HumanoidOf(const Enemy& enemy) { return dynamic_cast<HumanoidRig*>(enemy.Rig()); }

// In the humanoid's right hand; on the enemy itself without one.
void HoldInRightHand(const Enemy& enemy, engine::SceneObject& object, const Vec3& position, const Vec3& euler) {
    if (HumanoidRig* rig = HumanoidOf(enemy)) {
        rig->HoldObject(object, Handedness::Right, position, engine::Quat::FromEuler(euler));
        return;
    }
    engine::Transform& t = object.GetTransform();
    // Parent first: the local values below are relative to the new parent. HumanoidRig::HoldObject
    // does the same for a hand.
    t.SetParent(&enemy.GetTransform(), engine::KeepWorld::No);
    t.SetLocalPosition(position);
    t.SetLocalRotation(engine::Quat::FromEuler(euler));
    t.SetLocalScale(Vec3::One());
}

}  // namespace

struct GrenadeThrowerRoutines {
    // The target is taken by value because the routine outlives the call that started it; a
    // reference could dangle after the wait.
    static engine::Routine Throw(engine::Ref<GrenadeThrower> self, Vec3 target) {
        if (self->_throwSound)
            SoundManager::EffectSoundBankExtenstions::Play(self->_throwSound, self->GetTransform().Position());
        if (self->_grenadeTemplate) {
            engine::Ref<Grenade> grenade =
                self->_grenadeTemplate->Instantiate<Grenade>(Vec3::Zero(), engine::Quat::Identity());
            self->_grenadeInHand = grenade;
            if (Grenade* g = grenade.TryGet()) {
                if (const Enemy* enemy = self->_enemy.TryGet())
                    HoldInRightHand(*enemy, g->Owner(), self->_handPositionOffset, self->_handRotationOffset);
                engine::Collider* hand = self->_handCollider.TryGet();
                engine::Collider* own = g->Owner().FindInChildren<engine::Collider>(engine::Inactive::Include);
                // The grenade starts out inside or against the hand, and without this the two
                // colliders would push each other apart at the release.
                if (hand != nullptr && own != nullptr) engine::Physics::IgnoreCollision(*hand, *own);
            }
        }
        co_yield engine::WaitSeconds{GrenadeThrower::RELEASE_DELAY};
        // The thrower may have been destroyed during the wait, so self is tested before any member
        // is touched again.
        if (!self) co_return;
        Grenade* grenade = self->_grenadeInHand.TryGet();
        if (grenade != nullptr) {
            engine::Transform& t = grenade->GetTransform();
            // Keeping the world pose makes the grenade leave from where the animated hand has
            // carried it; the launch position is read after this.
            t.SetParent(nullptr, engine::KeepWorld::Yes);
            if (engine::Rigidbody* body = grenade->Owner().Get<engine::Rigidbody>()) {
                // A kinematic body does not react to forces, so this has to come before the
                // impulse and the torque.
                body->SetKinematic(false);
                const Vec3 launch = t.Position();
                const Vec3 refined = self->RefineTarget(launch, target);
                // An impulse changes the velocity by its value divided by the mass, so the
                // computed velocity is met exactly at a mass of 1.
                body->AddForce(self->GetLaunchVelocity(launch, refined), engine::ForceMode::Impulse);
                const float x = engine::Random::Range(-kSpin, kSpin);
                const float z = engine::Random::Range(-kSpin, kSpin);
                body->AddRelativeTorque({x, kSpin, z}, engine::ForceMode::Impulse);
            }
        }
        // Also reached when no grenade was made or it was destroyed in the hand, so IsThrowing
        // turns false in these cases too.
        self->_grenadeInHand = nullptr;
        self->_throwRoutine = nullptr;
    }
};

void GrenadeThrower::OnCreate() { _enemy = engine::Ref<Enemy>(Owner().Get<Enemy>()); }

void GrenadeThrower::OnFirstFrame() {
    const Enemy* enemy = _enemy.TryGet();
    const HumanoidRig* rig = enemy != nullptr ? HumanoidOf(*enemy) : nullptr;
    // HumanoidRig finds its hands in its own OnCreate, which is why the collider is looked up on
    // the first frame and not in OnCreate here.
    if (const HumanoidPart* hand = rig != nullptr ? rig->RightHand() : nullptr)
        _handCollider = engine::Ref<engine::Collider>(
            hand->Owner().FindInChildren<engine::Collider>(engine::Inactive::Include));
}

Grenade* GrenadeThrower::GrenadeInHand() const { return _grenadeInHand.TryGet(); }

void GrenadeThrower::ThrowGrenade(const Vec3& target) {
    _throwRoutine = StartRoutine(GrenadeThrowerRoutines::Throw(engine::Ref<GrenadeThrower>(this), target));
}

void GrenadeThrower::OnInterrupted() {
    if (!_throwRoutine) return;
    // The routine is stopped before the grenade is let go, or it would still launch it after the
    // delay.
    StopRoutine(_throwRoutine);
    _throwRoutine = nullptr;
    Release();
}

// The grenade falls from its present place under physics alone, with no launch impulse or spin.
void GrenadeThrower::Release() {
    if (Grenade* grenade = _grenadeInHand.TryGet()) {
        grenade->GetTransform().SetParent(nullptr, engine::KeepWorld::Yes);
        if (engine::Rigidbody* body = grenade->Owner().Get<engine::Rigidbody>()) body->SetKinematic(false);
    }
    _grenadeInHand = nullptr;
}

// Tests straight lines, not the arc itself. Each test sweeps a sphere of radius 0.175 towards a
// point raised by that radius, over 75% of the way: for a point 10 m off it covers 7.5 m, so what
// stands close to the target does not count. At most 13 sweeps are made, and if all are blocked
// the target comes back unchanged.
Vec3 GrenadeThrower::RefineTarget(const Vec3& launchPosition, const Vec3& target) const {
    const auto passes = [&launchPosition](const Vec3& candidate) {
        const Vec3 to = candidate + Vec3(0.0f, TEST_RADIUS, 0.0f) - launchPosition;
        const float distance = to.Length();
        engine::RaycastHit hit;
        return !engine::Physics::SphereCast(launchPosition, TEST_RADIUS, to.Normalized(), hit, distance * TEST_REACH,
                                            LayerMasks::ThingsThatBlockEnemyLOS);
    };
    if (passes(target)) return target;
    const Vec3 toTarget = target - launchPosition;
    // A level unit vector across the line of throw, so that the offsets are metres and keep the
    // target's height.
    const Vec3 side = Vec3::Cross(Vec3(toTarget.x, 0.0f, toTarget.z).Normalized(), Vec3::Up());
    for (const float offset : kSideOffsets) {
        const Vec3 candidate =
            Framework::RandomUtils::InsideCircle(target + side * offset, kJitterRadius, Vec3::Up());
        if (passes(candidate)) return candidate;
    }
    return target;
}

Vec3 GrenadeThrower::GetLaunchVelocity(const Vec3& launchPosition, const Vec3& target) const {
    const Player* player = Player::Instance().TryGet();
    // With the player's low gravity ability the throw is loose: a random direction in a cone
    // around a point 1 m above the target, at the lowest force whatever the distance.
    if (player != nullptr && player->HasAbility<LowGravityAbility>())
        return Framework::RandomUtils::OnUnitSphereCap(
                   (target + Vec3(0.0f, kLowGravityRaise, 0.0f) - launchPosition).Normalized(), kLowGravityCone) *
               _releaseForce.Min();
    const Vec3 toTarget = target - launchPosition;
    const float distance = Vec3(toTarget.x, 0.0f, toTarget.z).Length();
    // The level distance sets the speed: _throwRange.Min() gives _releaseForce.Min(),
    // _throwRange.Max() gives _releaseForce.Max(). A height difference does not enter here, only
    // in the arc below.
    const float speed = Framework::MathUtils::Map(distance, _throwRange.Min(), _throwRange.Max(), _releaseForce.Min(),
                                                  _releaseForce.Max());
    return Grenade::ArcLaunchVelocity(launchPosition, target, speed);
}

ENGINE_DESCRIBE(GrenadeThrower) {
    type.Implements<IInterruptable>();
    ENGINE_FIELD(_grenadeTemplate);
    ENGINE_FIELD(_handPositionOffset);
    ENGINE_FIELD(_handRotationOffset);
    ENGINE_FIELD(_releaseForce);
    ENGINE_FIELD(_throwRange);
    ENGINE_FIELD(_throwSound);
}

}  // namespace Game
