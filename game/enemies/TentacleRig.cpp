/*
 * Simulates a tentacle as a chain of jointed rigid bodies that springs pull toward a separate
 * chain of IK joints. TentacleRig builds the IK chain, hides the body below its parent and, once
 * TentacleLurkState calls Rise, lifts it through a timed pose until physics takes over. From then
 * on the late frame moves the solver's target and the tip's target, and in the fixed step
 * TentaclePart turns the gap between body and joint into forces. The stab and shoot states feed
 * this by aiming, turning the enemy and calling Stab or the weapon's trigger. The flags _isHidden,
 * _isFloppy and _isStabbing and the stun timer decide which of these paths run, and collision
 * pairs ignored during the rise are given back as segments come clear or at death.
 */
#include "game/enemies/TentacleRig.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "framework/engine/JointExtensions.h"
#include "framework/engine/MiscExtensionsInvoke.h"
#include "framework/engine/RoutineUtils.h"
#include "framework/math/MathUtilsSmoothing.h"
#include "framework/math/Noise.h"
#include "framework/math/RandomUtils.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAim.h"
#include "game/enemies/EnemyManager.h"
#include "game/player/MeleeWeapon.h"
#include "game/player/Player.h"
#include "game/player/Weapon.h"
#include "game/state/Cheats.h"
#include "game/state/LayerMasks.h"
#include "platform/addons/Tween.h"
#include "platform/anim/IkSolvers.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sound/EffectSoundInstance.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

using engine::Vec3;

namespace {

// Counts from zero, so this is the sixth segment; GetCenterPosition falls back to the rig's own
// position when the chain is shorter.
constexpr size_t kCentrePartIndex = 5;
constexpr float kRiseDistance = 4.0f;
constexpr float kCorpseSpeed = 0.1f;
constexpr float kRippleHeight = 0.77f;
constexpr float kSplashHeight = 0.6f;
constexpr float kRippleScale = 1.5f;
constexpr float kRippleGrowTime = 0.5f;
constexpr float kBubblesShrinkTime = 0.25f;
constexpr float kGrowlDelay = 1.0f;
constexpr float kSoundHeight = 1.0f;
constexpr float kSwipeHeight = 1.5f;
constexpr float kDeadRippleScale = 2.0f;
constexpr float kDeadRippleHeight = 0.7f;
constexpr float kDeadRippleSinkTime = 2.0f;
constexpr float kDeadRippleLifetime = 3.0f;
constexpr float kBaseRoll = -90.0f;
constexpr float kBaseFrameRate = 5.0f;
constexpr float kBaseStepRate = 3.0f;
constexpr float kDanceTurnRate = 5.0f;
constexpr float kTargetRate = 5.0f;
constexpr float kAimRate = 3.0f;
constexpr float kRecoilFade = 3.0f;
// Closer than this the tentacle draws back instead of reaching out; if the horizontal distance is
// also below kFloppyGroundDistance, it goes limp.
constexpr float kNearTarget = 2.0f;
constexpr float kFloppyGroundDistance = 1.0f;
constexpr float kTipRaise = 0.5f;
constexpr float kDirectionEpsilon = 0.00001f;
// Compared with the world height of a collider's bounds centre, not with a height relative to the
// rig.
constexpr float kRaisedCollider = -0.1f;
constexpr float kBaseLineHeight = 0.25f;
constexpr float kStunImpulse = 15.0f;
constexpr float kStunLift = 5.0f;
constexpr float kShotKick = 5.0f;
constexpr float kTwistScale = 100.0f;
// In the weapon's local space: the point that is dragged toward the stab target.
const Vec3 kWeaponStabPoint(0.0f, 0.4f, 0.0f);

// Drops the height, so that distances and headings built on it are purely horizontal.
Vec3 Ground(const Vec3& v) { return {v.x, 0.0f, v.z}; }

float Noise1(float x) { return Framework::Noise::GetPerlin(x); }

}  // namespace

// ---- TentaclePart ----

void TentaclePart::FindParts() {
    // Parents are searched with inactive objects included because the rig switches its own object
    // off while it lurks.
    _enemy = Owner().FindInParents<Enemy>(engine::Inactive::Include);
    _rigidbody = Owner().Get<engine::Rigidbody>();
    _joint = Owner().Get<engine::SixDofJoint>();
    _rig = Owner().FindInParents<TentacleRig>(engine::Inactive::Include);
    _collider = Owner().Get<engine::CapsuleCollider>();
    _nextPart = {};
    engine::Transform& t = GetTransform();
    // Stops at the first child whose subtree holds a segment. The last segment finds none, and
    // _nextPart stays empty.
    for (size_t i = 0; i < t.ChildCount() && !_nextPart; ++i)
        _nextPart = t.Child(i).Owner().FindInChildren<TentaclePart>(engine::Inactive::Include);
    const TentaclePart* next = _nextPart.TryGet();
    // Segments run along their local -X. The end is where the next segment starts or, on the last
    // one, TIP_LENGTH further along -X. The next segment's local position is in this segment's
    // space as long as it is a direct child.
    _endPointOffset = next != nullptr ? next->GetTransform().LocalPosition() : Vec3(-TIP_LENGTH, 0.0f, 0.0f);
}

void TentaclePart::OnCreate() { FindParts(); }

void TentaclePart::SetIKTarget(engine::Transform* target) { _ikTarget = engine::Ref<engine::Transform>(target); }

engine::Rigidbody* TentaclePart::PartRigidbody() const { return _rigidbody.TryGet(); }
engine::CapsuleCollider* TentaclePart::Collider() const noexcept { return _collider.TryGet(); }
engine::Transform* TentaclePart::IKJoint() const noexcept { return _ikTarget.TryGet(); }
engine::SixDofJoint* TentaclePart::Joint() const noexcept { return _joint.TryGet(); }

// Without a joint the target is the segment's own position, so the spring in Align has nothing to
// pull on and its damping alone remains.
Vec3 TentaclePart::IKTarget() const {
    const engine::Transform* joint = IKJoint();
    return joint != nullptr ? joint->Position() : GetTransform().Position();
}

Vec3 TentaclePart::EndPosition() const { return GetTransform().LocalToWorldPoint(_endPointOffset); }

// Adds whatever physics components the segment lacks and configures the body and joint anew each
// time. It can be run again on a finished segment, since existing components are reused.
void TentaclePart::Setup(engine::Rigidbody* connectedBody, float mass, bool isBase) {
    // Needed before anything else: the length below comes from the next segment and the joint
    // limits from the rig.
    FindParts();
    const TentaclePart* next = NextPart();
    const float length = next != nullptr ? next->GetTransform().LocalPosition().Length() : 0.0f;

    engine::Rigidbody* body = Owner().Get<engine::Rigidbody>();
    if (body == nullptr) body = &Owner().Add<engine::Rigidbody>();
    // The base is kinematic and so carries the whole chain without being dragged along by it; Die
    // releases it.
    body->SetKinematic(isBase);
    body->SetMass(mass);
    body->SetUseGravity(true);
    body->SetCollisionDetectionMode(engine::CollisionDetection::ContinuousSpeculative);
    body->SetInterpolation(engine::BodyInterpolation::None);

    const TentacleRig* rig = _rig.TryGet();
    // The fallback limits apply when the segment has no TentacleRig above it.
    const float swing = rig != nullptr ? rig->JointLimit() : 90.0f;
    const float twist = rig != nullptr ? rig->JointTwistLimit() : 30.0f;
    engine::SixDofJoint* joint = Owner().Get<engine::SixDofJoint>();
    if (joint == nullptr) joint = &Owner().Add<engine::SixDofJoint>();
    Framework::JointExtensions::SetupAngularJoint(*joint, connectedBody, Vec3::Up(), Vec3::Forward(), Vec3(), -swing,
                                                  swing, swing, twist);
    if (isBase) {
        // The base may turn freely about this one axis; the other segments keep the swing limit
        // set above.
        engine::SixDofJointSettings settings = joint->Settings();
        settings.angularZMotion = engine::JointMotion::Free;
        joint->SetSettings(settings);
    }

    engine::CapsuleCollider* capsule = Owner().Get<engine::CapsuleCollider>();
    // An existing capsule keeps its shape; the values below are for a new one. With the next
    // segment 0.6 away, the centre lies at -0.3 on X and the height is 0.6 plus TIP_LENGTH, so
    // neighbouring capsules overlap at the joint.
    if (capsule == nullptr) {
        capsule = &Owner().Add<engine::CapsuleCollider>();
        capsule->SetCenterOffset(Vec3(-length / 2.0f, 0.0f, 0.0f));
        capsule->SetDirection(0);
        capsule->SetHeight(length + TIP_LENGTH);
        capsule->SetRadius(_radius);
    }
    // Run again so that the references pick up components that were added just now.
    FindParts();
}

// A damped spring acting at one point of the body. The pull grows with mass, so light and heavy
// segments get the same acceleration per metre of error: with a mass of 2, an alignment force of
// 50 and a gap of 0.1, it is 10 before damping. The damping uses the velocity of the point itself,
// which includes the body's spin. The rig must exist here; OnFixedStep checks it before calling.
void TentaclePart::Align(engine::Rigidbody& body, const Vec3& point, const Vec3& target) const {
    const TentacleRig& rig = *_rig;
    const Vec3 force =
        ((target - point) * (rig.AlignmentForce() * body.Mass()) - body.PointVelocity(point) * rig.AlignmentDamping()) *
        _alignMultiplier;
    body.AddForceAtPosition(force, point, engine::ForceMode::Force);
}

void TentaclePart::OnFixedStep() {
    const Enemy* enemy = _enemy.TryGet();
    const TentacleRig* rig = _rig.TryGet();
    engine::Rigidbody* body = PartRigidbody();
    // With the enemy dead or the rig floppy no force is applied at all, so the segments hang from
    // their joints under gravity.
    if (enemy == nullptr || rig == nullptr || body == nullptr || !enemy->IsAlive() || rig->IsFloppy()) return;
    // Climbs back toward full strength by one per second: from 0.4 it takes 0.6 seconds to reach
    // 1.
    _alignMultiplier = engine::math::MoveTowards(_alignMultiplier, 1.0f, engine::Time::Step());
    const engine::Transform& own = GetTransform();
    if (!IsTip()) {
        // Pulling the start and the end separately sets the direction of the segment as well as
        // its place.
        Align(*body, own.Position(), IKTarget());
        const engine::Transform* joint = IKJoint();
        // The IK joints are nested one in another, so the first child is the next segment's joint.
        // The last joint has no child and this second pull is skipped.
        if (joint != nullptr && joint->ChildCount() > 0) Align(*body, EndPosition(), joint->Child(0).Position());
        // Applied as an acceleration, so mass plays no part; a value of 1 would exactly cancel
        // gravity.
        body->AddForce(-engine::Physics::Gravity() * rig->UpwardsForce(), engine::ForceMode::Acceleration);
        return;
    }
    const Weapon* weapon = enemy->GetWeapon();
    const Vec3 enemyForward = enemy->GetTransform().Forward();
    if (rig->IsStabbing() && weapon != nullptr) {
        // While stabbing, the tip segment is stood upright by drawing its end toward a point one
        // unit above its start, and the pull on the weapon below moves it to the target.
        Align(*body, EndPosition(), own.Position() + Vec3::Up());
        const engine::Transform& w = weapon->GetTransform();
        // Full strength while the two directions are at right angles or closer, then fading to
        // zero when they are opposite: a dot product of -0.4 gives a factor of 0.6.
        const float a =
            engine::math::Clamp(Vec3::Dot(own.Up(), enemyForward) + 1.0f, 0.0f, 1.0f) * rig->TwistForce() * kTwistScale;
        // Two equal and opposite forces on either side of the weapon turn the segment without
        // pushing it anywhere. Changing one without the other would add a net push.
        body->AddForceAtPosition(enemyForward * a, w.Position() + w.Up(), engine::ForceMode::Force);
        body->AddForceAtPosition(-enemyForward * a, w.Position() - w.Up(), engine::ForceMode::Force);
        const Vec3 stabPoint = w.LocalToWorldPoint(kWeaponStabPoint);
        // The direction is normalized, so the pull has the same strength at any distance and does
        // not ease off near the target.
        body->AddForceAtPosition((rig->StabTarget() - stabPoint).Normalized() * STAB_PULL_FORCE, stabPoint,
                                 engine::ForceMode::Force);
        return;
    }
    Align(*body, EndPosition(), rig->TipIKTarget());
    // The same fading factor as in the stab, here measured between the tip's forward and the
    // enemy's right; the forces below again form a pair that rolls the tip without moving it.
    const float a = engine::math::Clamp(Vec3::Dot(own.Forward(), enemy->GetTransform().Right()) + 1.0f, 0.0f, 1.0f) *
                    rig->TwistForce();
    const Vec3 centre = body->WorldCenterOfMass();
    body->AddForceAtPosition(Vec3::Down() * a, centre + own.Up(), engine::ForceMode::Force);
    body->AddForceAtPosition(Vec3::Up() * a, centre - own.Up(), engine::ForceMode::Force);
}

// ---- TentacleRig ----

TentaclePart* TentacleRig::Part(size_t index) const {
    // An index past the end and a segment that no longer exists both give null, so callers need a
    // single test.
    return index < _parts.size() ? _parts[index].TryGet() : nullptr;
}

engine::ChainSolver* TentacleRig::IK() const noexcept { return _ik.TryGet(); }
engine::SceneObject* TentacleRig::Ripples() const noexcept { return _ripples.TryGet(); }

// A missing enemy counts as dead, so code that has passed this test may use GetEnemy without
// checking it again.
bool TentacleRig::EnemyIsAlive() const {
    const Enemy* enemy = GetEnemy();
    return enemy != nullptr && enemy->IsAlive();
}

void TentacleRig::OnCreate() {
    EnemyRig::OnCreate();
    engine::Transform& rig = GetTransform();
    engine::SceneObject& ikRig = engine::SceneObject::Create("IK Rig");
    // Placed beside the rig, not under it. Lowering and hiding the rig therefore leaves the IK
    // chain at its raised position, and Rise has to switch both objects on.
    ikRig.GetTransform().SetParent(rig.Parent(), engine::KeepWorld::No);
    ikRig.GetTransform().SetPosition(rig.Position());
    ikRig.GetTransform().SetRotation(rig.Rotation());
    _ikRig = engine::Ref<engine::SceneObject>(&ikRig);
    _ik = engine::Ref<engine::ChainSolver>(&ikRig.Add<engine::ChainSolver>());

    _parts.clear();
    // The order matters: the first entry is treated as the base, the last as the tip, and each IK
    // joint is nested in the one before it.
    for (TentaclePart* part : Owner().FindAllInChildren<TentaclePart>(engine::Inactive::Include)) _parts.emplace_back(part);
    _endPart = _parts.empty() ? engine::Ref<TentaclePart>() : _parts.back();

    _ikJoints.clear();
    _partColliders.clear();
    engine::Transform* previous = &ikRig.GetTransform();
    for (size_t i = 0; i < _parts.size(); ++i) {
        TentaclePart& part = *_parts[i];
        engine::SceneObject& joint = engine::SceneObject::Create("IK " + std::to_string(i + 1));
        // The parent is set before the world position and rotation, so the joint ends up exactly
        // on its segment, wherever the previous joint lies.
        joint.GetTransform().SetParent(previous, engine::KeepWorld::No);
        joint.GetTransform().SetPosition(part.GetTransform().Position());
        joint.GetTransform().SetRotation(part.GetTransform().Rotation());
        // Each joint may bend about its local Z axis alone, up to the configured limit.
        auto& limit = joint.Add<engine::AngleLimit>();
        limit.axis = Vec3(0.0f, 0.0f, 1.0f);
        limit.limit = _ikRotationLimit;
        part.SetIKTarget(&joint.GetTransform());
        // The segments may not have found their parts yet.
        if (auto* capsule = part.Owner().Get<engine::CapsuleCollider>()) _partColliders.emplace_back(capsule);
        _ikJoints.emplace_back(&joint.GetTransform());
        previous = &joint.GetTransform();
    }
    _ik->SetChain(engine::Ref<engine::Transform>(&ikRig.GetTransform()), _ikJoints);
    // The targets start where the chain ends, not at the world's origin.
    if (const TentaclePart* end = EndPart()) {
        const Vec3 tip = end->GetTransform().LocalToWorldPoint(Vec3(-TentaclePart::TIP_LENGTH, 0.0f, 0.0f));
        _ik->target = tip;
        _tipIKTarget = tip;
    }
    // The solver has nothing to steer while the tentacle lurks; Rise wakes it.
    ikRig.SetActive(false);

    // Taken once, while the rig still stands in its raised position. Colliders that come near the
    // base later are not in the list and are never ignored on its account.
    _obstacles.clear();
    if (const TentaclePart* base = Part(0))
        for (engine::Collider* c : engine::Physics::OverlapSphere(base->GetTransform().Position(), OBSTACLE_RADIUS,
                                                                  LayerMasks::ThingsEnemiesCanCollideWith))
            _obstacles.emplace_back(c);
    // A large random offset into the noise makes each tentacle sway in its own rhythm.
    _swaySeed = Framework::RandomUtils::GetRandomVector3() * 1000.0f;
}

void TentacleRig::IgnorePartCollisions(bool ignore) const {
    // Starting the inner loop at i + 1 visits each pair once: four colliders give six pairs.
    for (size_t i = 0; i < _partColliders.size(); ++i)
        for (size_t j = i + 1; j < _partColliders.size(); ++j) {
            engine::Collider* a = _partColliders[i].TryGet();
            engine::Collider* b = _partColliders[j].TryGet();
            if (a != nullptr && b != nullptr) engine::Physics::IgnoreCollision(*a, *b, ignore);
        }
}

void TentacleRig::IgnoreWhileRising() const {
    const auto ignore = [this](engine::Collider& c) {
        for (const engine::Ref<engine::Collider>& obstacle : _obstacles)
            if (engine::Collider* o = obstacle.TryGet()) engine::Physics::IgnoreCollision(c, *o, true);
    };
    // The base is not among _inactiveColliders, so ReleaseInactiveColliders does not give it back
    // its collisions with the obstacles.
    if (TentaclePart* base = Part(0))
        if (engine::Collider* collider = base->Collider()) ignore(*collider);
    for (const engine::Ref<engine::Collider>& ref : _inactiveColliders)
        if (engine::Collider* collider = ref.TryGet()) ignore(*collider);
    IgnorePartCollisions(true);
    // Held objects have to pass through the surroundings and through the tentacle's own segments
    // alike; Die undoes both.
    for (const engine::Ref<engine::Collider>& held : _heldObjectColliders) {
        engine::Collider* h = held.TryGet();
        if (h == nullptr) continue;
        ignore(*h);
        for (const engine::Ref<engine::Collider>& p : _partColliders)
            if (p) engine::Physics::IgnoreCollision(*h, *p, true);
    }
}

void TentacleRig::OnFirstFrame() {
    // Starts at 1 because the base stays down among the obstacles. The others wait in this list
    // until they have risen clear.
    for (size_t i = 1; i < _parts.size(); ++i)
        if (engine::Collider* collider = _parts[i] ? _parts[i]->Collider() : nullptr)
            _inactiveColliders.emplace_back(collider);
    IgnoreWhileRising();
    if (EnemyManager* manager = EnemyManager::Instance().TryGet()) manager->RegisterTentacle(*this);
    if (TentaclePart* base = Part(0))
        if (engine::SixDofJoint* joint = base->Joint()) {
            engine::SixDofJointSettings settings = joint->Settings();
            // Switched off before the rig is lowered, so the connected anchor stays as configured
            // and is not worked out afresh from the hidden position.
            settings.autoConfigureConnectedAnchor = false;
            joint->SetSettings(settings);
        }
    GetTransform().SetLocalPosition(Vec3(0.0f, HIDDEN_HEIGHT, 0.0f));
    Owner().SetActive(false);
    if (const engine::SceneObject* bubbles = _bubbles.TryGet()) {
        // Loops for as long as the tentacle lurks; Splash stops it.
        _bubbleSoundInstance =
            SoundManager::EffectSoundBankExtenstions::Play(_bubbleSounds, bubbles->GetTransform().Position());
        if (SoundManager::EffectSoundInstance* sound = _bubbleSoundInstance.TryGet()) sound->SetLooping(true);
    }
}

void TentacleRig::OnDestroyed() {
    if (EnemyManager* manager = EnemyManager::Instance().TryGet()) manager->DeregisterTentacle(*this);
}

void TentacleRig::Rise() {
    if (engine::SceneObject* ikRig = _ikRig.TryGet()) ikRig->SetActive(true);
    Owner().SetActive(true);
    // Ignored pairs are forgotten while a collider is inactive.
    IgnoreWhileRising();
    StartRoutine(RiseRoutine(engine::Ref<TentacleRig>(this)));
}

// Holds a reference instead of a bare pointer and looks it up on every step, so a rig destroyed
// halfway simply ends the effect. The splash flag is shared because it must outlive a single call
// of the callback.
engine::Routine TentacleRig::RiseRoutine(engine::Ref<TentacleRig> self) {
    if (!self) co_return;
    auto splashed = std::make_shared<bool>(false);
    auto wait = std::make_shared<Framework::ForSecondsNormalized>(self->_riseTime, [self, splashed](float t) {
        if (TentacleRig* rig = self.TryGet()) rig->RiseStep(t, *splashed);
    });
    co_yield wait;
}

// Takes the progress of the rise from 0 to 1. Up to _splashTime the segments are posed by hand;
// after it the springs take over, and past _ikStartTime the tentacle also sways and aims.
void TentacleRig::RiseStep(float t, bool& splashed) {
    GetTransform().SetLocalPosition(Vec3(0.0f, HIDDEN_HEIGHT + kRiseDistance * _riseCurve.Evaluate(t), 0.0f));
    if (t <= _splashTime) {
        for (size_t i = 0; i < _parts.size(); ++i) {
            TentaclePart* part = _parts[i].TryGet();
            if (part == nullptr) continue;
            Vec3 euler = part->GetTransform().LocalEulerAngles();
            // The base is tilted about X and the others bend about Y. Segments beyond the end of
            // RISE_POSE keep the angle they have.
            if (i == 0)
                euler.x = RISE_POSE[0];
            else if (i < RISE_POSE.size())
                euler.y = RISE_POSE[i];
            part->GetTransform().SetLocalEulerAngles(euler);
            // Gravity and the joints keep building up speed while the pose is forced. Without the
            // reset, that speed would be let loose at the moment the posing stops.
            if (engine::Rigidbody* body = part->PartRigidbody()) {
                body->SetVelocity(Vec3());
                body->SetAngularVelocity(Vec3());
            }
        }
        return;
    }
    // This point is reached on every step after _splashTime; the flag limits the effects to the
    // first.
    if (!splashed) {
        splashed = true;
        Splash();
    }
    // Lets TentaclePart::OnFixedStep apply its forces. Being repeated on each step, it also
    // overrides a limpness set by Stun during the rise.
    _isFloppy = false;
    // An _ikStartTime earlier than _splashTime has no earlier effect, because the steps before the
    // splash return above. It must stay below 1, or the tentacle would remain hidden.
    if (t > _ikStartTime) _isHidden = false;
}

void TentacleRig::Splash() {
    const Enemy* enemy = GetEnemy();
    // If the enemy died during the rise, the effects and sounds are left out and the bubbles still
    // shrink away.
    if (enemy != nullptr && enemy->IsAlive()) {
        const Vec3 at = enemy->GetTransform().Position();
        if (const engine::Template* ripples = _rippleEffectTemplate.TryGet()) {
            _ripples = ripples->Instantiate(at + Vec3(0.0f, kRippleHeight, 0.0f),
                                            engine::Quat::FromEuler(0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f));
            if (engine::SceneObject* made = _ripples.TryGet()) {
                // Starts from nothing so that the tween below makes the ripples spread.
                made->GetTransform().SetLocalScale(Vec3());
                engine::Tweens::ScaleTo(engine::Ref<engine::Transform>(&made->GetTransform()),
                                        Vec3(kRippleScale, kRippleScale, kRippleScale), kRippleGrowTime);
            }
        }
        if (const engine::Template* splash = _spashEffectTemplate.TryGet())
            splash->Instantiate(at + Vec3(0.0f, kSplashHeight, 0.0f),
                                engine::Quat::FromEuler(0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f));
        if (SoundManager::EffectSoundInstance* bubbles = _bubbleSoundInstance.TryGet()) bubbles->StopAndDestroy();
        _bubbleSoundInstance = {};
        const Vec3 soundAt = at + Vec3(0.0f, kSoundHeight, 0.0f);
        SoundManager::EffectSoundBankExtenstions::Play(_riseSound, soundAt);
        if (SoundManager::EffectSoundInstance* growl =
                SoundManager::EffectSoundBankExtenstions::Play(_growlSound, soundAt).TryGet())
            growl->SetDelay(kGrowlDelay);
    }
    if (engine::SceneObject* bubbles = _bubbles.TryGet())
        engine::Tweens::ScaleTo(engine::Ref<engine::Transform>(&bubbles->GetTransform()), Vec3(), kBubblesShrinkTime);
}

void TentacleRig::OnFrame() {
    if (!EnemyIsAlive() || _isHidden) return;
    const float now = engine::Time::Now();
    float sx = Noise1(now * _swaySpeed.x + _swaySeed.x);
    float sy = Noise1(now * _swaySpeed.y + _swaySeed.y);
    if (_isDancing) {
        Enemy* enemy = GetEnemy();
        enemy->GetTransform().Rotate(Vec3::Up(), engine::Time::Step() * _danceSpeed * kDanceTurnRate,
                                     engine::Space::World);
        // Dancing replaces the random sway with a regular swing to both sides, while the enemy
        // turns on the spot.
        sx = 0.0f;
        sy = _danceDistance * std::sin(now * _danceSpeed);
    } else {
        sx *= _swayAmount.x;
        sy *= _swayAmount.y;
    }
    // The IK root and the physical base get the same tilt and sway, so targets and bodies lean
    // together. The base needs kBaseRoll on top: it turns local -X, along which the segments run,
    // to point up. The IK joints took over that roll when they copied the segments' rotations.
    if (engine::SceneObject* ikRig = _ikRig.TryGet())
        ikRig->GetTransform().SetLocalRotation(engine::Quat::FromEuler(sx + _baseTilt, 0.0f, sy));
    if (TentaclePart* base = Part(0)) {
        engine::Transform& t = base->GetTransform();
        t.SetLocalRotation(Framework::MathUtils::SlerpApproach(
            t.LocalRotation(), engine::Quat::FromEuler(sx + _baseTilt, 0.0f, sy + kBaseRoll), kBaseFrameRate));
    }
}

void TentacleRig::OnFixedStep() {
    if (!EnemyIsAlive()) return;
    if (TentaclePart* base = Part(0)) {
        // Draws the base back to its upright pose without sway, more slowly than OnFrame moves it.
        // This also runs while _isHidden is set, and stops at death so that physics can turn the
        // base.
        engine::Transform& t = base->GetTransform();
        t.SetLocalRotation(Framework::MathUtils::SlerpApproach(
            t.LocalRotation(), engine::Quat::FromEuler(_baseTilt, 0.0f, kBaseRoll), kBaseStepRate));
    }
}

void TentacleRig::OnLateFrame() {
    // Runs late in the frame, after the states have aimed in OnFrame. The recoil is used at its
    // current value first and faded afterwards.
    UpdateTargets();
    _recoil = Framework::MathUtils::Approach(_recoil, 0.0f, kRecoilFade);
    ReleaseInactiveColliders();
}

void TentacleRig::UpdateTargets() {
    engine::ChainSolver* ik = IK();
    // Worked on as a local copy, so the tip target still gets updated when there is no solver.
    Vec3 ikTarget = ik != nullptr ? ik->target : Vec3();
    const Vec3 rig = GetTransform().Position();
    if (_isDancing) {
        const float y = rig.y + _headBangHeight + _headBangDistance * std::sin(engine::Time::Now() * _headBangSpeed);
        const Vec3 bang(rig.x, y, rig.z);
        ikTarget = Framework::MathUtils::Approach(ikTarget, bang, kTargetRate);
        _tipIKTarget = Framework::MathUtils::Approach(_tipIKTarget, bang, kTargetRate);
    } else if (!_isHidden) {
        const Enemy* enemy = GetEnemy();
        const EnemyAim* aim = enemy != nullptr ? enemy->Aim() : nullptr;
        // Neither target moves during a stun, and _isFloppy keeps the value Stun gave it until the
        // aiming branch below sets it again. Stun comes before stabbing in this chain and
        // therefore holds up a stab in progress.
        if (_stunTimer > 0.0f) {
            _stunTimer -= engine::Time::Step();
        } else if (_isStabbing) {
            ikTarget = Framework::MathUtils::Approach(ikTarget, _stabTarget, kTargetRate);
            _tipIKTarget = Framework::MathUtils::Approach(_tipIKTarget, _stabTarget, kTargetRate);
        } else if (aim != nullptr) {
            const Vec3 base = aim->BaseAimPosition();
            const Vec3 d = aim->AdjustedTarget() - base;
            const float length = d.Length();
            const Vec3 u = length > kDirectionEpsilon ? d / length : Vec3();
            bool floppy = false;
            // A target 3 away is reached for. One 1.5 away, 1.2 of it along the ground, makes the
            // tentacle draw back by half its reach. One 1.5 away but almost straight above, 0.5
            // along the ground, makes it go limp.
            if (length >= kNearTarget) {
                ikTarget = Framework::MathUtils::Approach(ikTarget, base + u * _targetDistance, kAimRate);
            } else if (Ground(d).Length() >= kFloppyGroundDistance) {
                // Draws back from a close target.
                ikTarget = Framework::MathUtils::Approach(ikTarget, base - u * (_targetDistance * 0.5f), kAimRate);
            } else {
                floppy = true;
            }
            // Decided anew on every frame, so the tentacle stiffens by itself once the target
            // moves off.
            _isFloppy = floppy;
            if (!floppy)
                _tipIKTarget =
                    base + u * (_targetDistance + kTipRaise) + Vec3(0.0f, _tipHeight + _recoil * kTipRaise, 0.0f);
        }
    }
    if (ik != nullptr) ik->target = ikTarget;
}

void TentacleRig::ReleaseInactiveColliders() {
    const TentaclePart* base = Part(0);
    if (base == nullptr) return;
    const Vec3 to = base->GetTransform().Position() + Vec3(0.0f, kBaseLineHeight, 0.0f);
    // The index moves on only when an entry stays; after an erase the next entry has moved into
    // the same place.
    for (size_t i = 0; i < _inactiveColliders.size();) {
        engine::Collider* collider = _inactiveColliders[i].TryGet();
        if (collider == nullptr) {
            _inactiveColliders.erase(_inactiveColliders.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const Vec3 from = collider->Bounds().center;
        // Segments that are still too low or inactive stay in the list and are tried again on the
        // next frame.
        if (!(from.y > kRaisedCollider) || !collider->Owner().IsActiveInTree()) {
            ++i;
            continue;
        }
        const Vec3 line = to - from;
        const float distance = line.Length();
        // The test for a distance above zero guards the division. A clear line to a point just
        // above the base shows that no blocking geometry lies between them; otherwise, restoring
        // collisions could catch the segment behind it.
        if (distance > 0.0f && engine::Physics::Raycast(from, line / distance, distance,
                                                        LayerMasks::ThingsThatBlockEnemyLOS)) {
            ++i;
            continue;
        }
        // Gives back the collisions with the obstacles alone. Segments keep ignoring each other
        // until Die.
        for (const engine::Ref<engine::Collider>& obstacle : _obstacles)
            if (engine::Collider* o = obstacle.TryGet()) engine::Physics::IgnoreCollision(*collider, *o, false);
        _inactiveColliders.erase(_inactiveColliders.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TentacleRig::Stab(const Vec3& stabTarget) {
    if (Cheats::PassiveEnemies) return;
    const Enemy* enemy = GetEnemy();
    const auto* weapon = enemy != nullptr ? dynamic_cast<const MeleeWeapon*>(enemy->GetWeapon()) : nullptr;
    if (weapon == nullptr) return;
    const Vec3 rig = GetTransform().Position();
    const Vec3 forward = Ground(stabTarget - rig).Normalized();
    // The strike goes to the weapon's full range in the target's direction, not to the target
    // itself: with a range of 4, a target 3 away is stabbed through to 4. The height is taken from
    // the target.
    _stabTarget = rig + forward * weapon->AttackRange();
    _stabTarget.y = stabTarget.y;
    _isStabbing = true;
    SoundManager::EffectSoundBankExtenstions::Play(_swipeSound,
                                                   enemy->GetTransform().Position() + Vec3(0.0f, kSwipeHeight, 0.0f));
    // The stab ends by this delayed call and not through the animation of the weapon. The
    // reference covers a rig destroyed in the meantime.
    Framework::MiscExtensions::InvokeDelayed(*this, weapon->SwingDelay(),
                                             [self = engine::Ref<TentacleRig>(this)] {
                                                 if (TentacleRig* rig = self.TryGet()) rig->_isStabbing = false;
                                             });
}

void TentacleRig::FaceDirection(const Vec3& direction) {
    Enemy* enemy = GetEnemy();
    const Vec3 flat = Ground(direction);
    // A direction straight up or down has no heading left once flattened, and the enemy then keeps
    // its rotation.
    if (enemy == nullptr || flat.Length() <= kDirectionEpsilon) return;
    enemy->GetTransform().SetRotation(engine::Quat::LookAlong(flat));
}

bool TentacleRig::IsCorpseMoving() const {
    // Judges the whole corpse by its last segment.
    const TentaclePart* end = EndPart();
    const engine::Rigidbody* body = end != nullptr ? end->PartRigidbody() : nullptr;
    return body != nullptr && !body->IsSleeping() && body->Velocity().Length() > kCorpseSpeed;
}

Vec3 TentacleRig::GetCenterPosition() const {
    const TentaclePart* centre = Part(kCentrePartIndex);
    const engine::Rigidbody* body = centre != nullptr ? centre->PartRigidbody() : nullptr;
    return body != nullptr ? body->Position() : GetTransform().Position();
}

void TentacleRig::Die() {
    if (engine::ChainSolver* ik = IK()) ik->SetEnabled(false);
    // No longer kinematic, the base stops holding up the chain and the whole tentacle collapses.
    if (TentaclePart* base = Part(0))
        if (engine::Rigidbody* body = base->PartRigidbody()) body->SetKinematic(false);
    if (engine::SceneObject* ripples = _ripples.TryGet()) {
        const engine::Ref<engine::Transform> t(&ripples->GetTransform());
        engine::Tweens::ScaleTo(t, Vec3(kDeadRippleScale, kDeadRippleScale, kDeadRippleScale), 1.0f);
        const Enemy* enemy = GetEnemy();
        const float y = (enemy != nullptr ? enemy->GetTransform().Position().y : GetTransform().Position().y) +
                        kDeadRippleHeight;
        engine::Tweens::MoveY(t, y, kDeadRippleSinkTime);
        // Longer than the sinking tween, which has therefore finished when the object goes.
        engine::DestroyAfter(engine::Ref<engine::Object>(ripples), kDeadRippleLifetime);
    }
    // A dead tentacle and its weapon should come to rest on the ground and on each other, so the
    // pairs ignored for the rise are restored.
    for (const engine::Ref<engine::Collider>& held : _heldObjectColliders) {
        engine::Collider* h = held.TryGet();
        if (h == nullptr) continue;
        for (const engine::Ref<engine::Collider>& o : _obstacles)
            if (o) engine::Physics::IgnoreCollision(*h, *o, false);
        for (const engine::Ref<engine::Collider>& p : _partColliders)
            if (p) engine::Physics::IgnoreCollision(*h, *p, false);
    }
    IgnorePartCollisions(false);
}

// The hand and the offsets passed in are ignored; the rig's own weapon offsets apply.
void TentacleRig::HoldObject(engine::SceneObject& obj, Handedness, const Vec3&, const engine::Quat&) {
    engine::Transform& t = obj.GetTransform();
    // The parent comes first, since the position, rotation and scale below are relative to it.
    // Without a tip the rig itself carries the object.
    t.SetParent(_tip ? _tip.TryGet() : &GetTransform(), engine::KeepWorld::No);
    t.SetLocalPosition(_weaponPositionOffset);
    t.SetLocalRotation(engine::Quat::FromEuler(_weaponRotationOffset));
    t.SetLocalScale(Vec3::One());
    // Tracks the latest object alone; colliders of one held earlier drop out of the list that Die
    // restores.
    _heldObjectColliders.clear();
    for (engine::Collider* c : obj.FindAllInChildren<engine::Collider>(engine::Inactive::Include)) {
        _heldObjectColliders.emplace_back(c);
        for (const engine::Ref<engine::Collider>& o : _obstacles)
            if (o) engine::Physics::IgnoreCollision(*c, *o, true);
        for (const engine::Ref<engine::Collider>& p : _partColliders)
            if (p) engine::Physics::IgnoreCollision(*c, *p, true);
    }
}

void TentacleRig::FireWeapon() {
    // Lifts the tip target in UpdateTargets and fades in OnLateFrame; the impulse below kicks the
    // body itself.
    _recoil = 1.0f;
    const TentaclePart* end = EndPart();
    if (engine::Rigidbody* body = end != nullptr ? end->PartRigidbody() : nullptr)
        body->AddForce(Vec3(0.0f, kShotKick, 0.0f), engine::ForceMode::Impulse);
}

void TentacleRig::Stun(const Damage&, const Vec3&, const Vec3& direction, engine::Component*,
                       engine::Collider* target) {
    _stunTimer = STUN_TIME;
    _isFloppy = true;
    engine::Rigidbody* body =
        target != nullptr ? target->Owner().FindInParents<engine::Rigidbody>(engine::Inactive::Include) : nullptr;
    // Impulses do not move a kinematic body, so the push goes to the body at the nearest joint
    // found up the hierarchy, such as the segment that carries a held object.
    if (body != nullptr && body->IsKinematic()) {
        const engine::SixDofJoint* joint = body->Owner().FindInParents<engine::SixDofJoint>(engine::Inactive::Include);
        body = joint != nullptr ? joint->Owner().Get<engine::Rigidbody>() : nullptr;
    }
    // Only the tentacle's own segments are knocked about.
    if (body == nullptr || body->Owner().FindInParents<TentacleRig>(engine::Inactive::Include) != this) return;
    body->AddForce(direction * kStunImpulse + Vec3(0.0f, kStunLift, 0.0f), engine::ForceMode::Impulse);
}

const engine::TypeInfo* TentacleRig::GetStunState() const {
    const Enemy* enemy = GetEnemy();
    return enemy != nullptr ? enemy->AlertStateType() : nullptr;
}

// ---- States ----

void TentacleLurkState::OnFrame() {
    Enemy* enemy = GetEnemy();
    if (enemy == nullptr || !Player::Instance()) return;
    const Vec3 own = GetTransform().Position();
    const Vec3 player = Player::Position();
    // Compares squares to save the root and ignores height, so a player high above the water still
    // counts as near.
    if (Ground(player - own).SqrLength() >= ALERT_DISTANCE * ALERT_DISTANCE) return;
    const Vec3 direction = (player - own).Normalized();
    if (engine::Physics::Raycast(own + Vec3(0.0f, 1.0f, 0.0f), direction, ALERT_DISTANCE,
                                 LayerMasks::ThingsThatBlockEnemyLOS))
        return;
    auto* rig = dynamic_cast<TentacleRig*>(Rig());
    enemy->Alert(player, AlertLevel::Alerted);
    if (rig != nullptr) rig->Rise();
}

namespace {

void PullTrigger(Enemy& enemy) {
    if (Weapon* weapon = enemy.GetWeapon()) {
        // Pressing and releasing at once means a single pull of the trigger; the weapon never sees
        // it held.
        weapon->PullTrigger();
        weapon->ReleaseTrigger();
    }
}

// Aims at the camera and turns toward the player; false while the player is out of sight.
bool TrackPlayer(const EnemyState& state, Enemy& enemy) {
    if (!enemy.CanSeePlayer() || !Player::Instance()) return false;
    if (EnemyAim* aim = enemy.Aim()) aim->AimAt(Player::CameraPosition());
    if (auto* rig = dynamic_cast<TentacleRig*>(state.Rig()))
        rig->FaceDirection(Player::Position() - enemy.GetTransform().Position());
    return true;
}

}  // namespace

void TentacleStabState::OnFirstFrame() { _stabCooldown = engine::Random::Range(3.0f, 4.0f); }

void TentacleStabState::OnFrame() {
    Enemy* enemy = GetEnemy();
    if (enemy == nullptr || !TrackPlayer(*this, *enemy)) return;
    // Reached only while the player is in sight, so the cooldown stands still whenever he is
    // hidden.
    _stabCooldown -= engine::Time::Step();
    if (!(_stabCooldown < 0.0f)) return;
    const float d = Ground(Player::Position() - enemy->GetTransform().Position()).Length();
    // Between the two distances nothing is reset: the cooldown stays below zero and the stab
    // follows as soon as the player steps within STAB_DISTANCE. Beyond ALERT_DISTANCE a new wait
    // begins.
    if (d < TentacleRig::STAB_DISTANCE) {
        // Aims below the camera, at the body instead of the eyes.
        if (auto* rig = dynamic_cast<TentacleRig*>(Rig())) rig->Stab(Player::CameraPosition() - Vec3(0.0f, 0.75f, 0.0f));
        PullTrigger(*enemy);
        _stabCooldown = engine::Random::Range(1.0f, 2.0f);
    } else if (d > TentacleRig::ALERT_DISTANCE) {
        _stabCooldown = engine::Random::Range(1.0f, 2.0f);
    }
}

void TentacleShootState::OnFirstFrame() { _shotCooldown = engine::Random::Range(3.0f, 4.0f); }

void TentacleShootState::OnFrame() {
    Enemy* enemy = GetEnemy();
    if (enemy == nullptr || !TrackPlayer(*this, *enemy)) return;
    _shotCooldown -= engine::Time::Step();
    if (!(_shotCooldown < 0.0f)) return;
    const EnemyAim* aim = enemy->Aim();
    // The cooldown is not reset here, so the shot goes off on the first frame on which the aim is
    // close enough.
    if (aim == nullptr || !aim->IsAimingAt(Player::CameraPosition(), 10.0f)) return;
    PullTrigger(*enemy);
    _shotCooldown = engine::Random::Range(1.0f, 2.0f);
}

ENGINE_DESCRIBE(TentaclePart) {
    ENGINE_FIELD(_radius);
    ENGINE_METHOD(IsTip);
    type.Implements<IEnemyPart>();
}

// Lists the settings and leaves out run-time state such as _isHidden or _stunTimer. A new setting
// needs its own entry here to be described with the rest.
ENGINE_DESCRIBE(TentacleRig) {
    ENGINE_FIELD(_ikRotationLimit);
    ENGINE_FIELD(_baseTilt);
    ENGINE_FIELD(_aimBaseHeight);
    ENGINE_FIELD(_targetDistance);
    ENGINE_FIELD(_tipHeight);
    ENGINE_FIELD(_swaySpeed);
    ENGINE_FIELD(_swayAmount);
    ENGINE_FIELD(_danceSpeed);
    ENGINE_FIELD(_danceDistance);
    ENGINE_FIELD(_headBangHeight);
    ENGINE_FIELD(_headBangSpeed);
    ENGINE_FIELD(_headBangDistance);
    ENGINE_FIELD(_riseTime);
    ENGINE_FIELD(_splashTime);
    ENGINE_FIELD(_ikStartTime);
    ENGINE_FIELD(_riseCurve);
    ENGINE_FIELD(_jointLimit);
    ENGINE_FIELD(_jointTwistLimit);
    ENGINE_FIELD(_twistForce);
    ENGINE_FIELD(_alignmentForce);
    ENGINE_FIELD(_alignmentDamping);
    ENGINE_FIELD(_upwardsForce);
    ENGINE_FIELD(_tip);
    ENGINE_FIELD(_weaponPositionOffset);
    ENGINE_FIELD(_weaponRotationOffset);
    ENGINE_FIELD(_bubbles);
    ENGINE_FIELD(_rippleEffectTemplate);
    ENGINE_FIELD(_spashEffectTemplate);
    ENGINE_FIELD(_bubbleSounds);
    ENGINE_FIELD(_riseSound);
    ENGINE_FIELD(_growlSound);
    ENGINE_FIELD(_swipeSound);
    ENGINE_METHOD(Rise);
    type.Implements<IObjectHolderRig>();
    type.Implements<IWeaponHolderRig>();
    type.Implements<IStunnableRig>();
}

}  // namespace Game
