/*
 * Moves an enemy by letting a navigation agent plan while a rigidbody does the actual moving.
 * Navigate turns a target into a status and _movementVelocity; the fixed step applies that
 * velocity to the body, keeps distance from neighbours and the player, and measures the height
 * above ground. The frame step then reports the body's position back to the agent and passes speed
 * and falling state to the rig. An override velocity suspends navigation while it is non-zero.
 * Death removes the body and the collider, so later calls must cope with their absence.
 */
#include "game/enemies/EnemyMovement.h"

#include <array>
#include <cmath>
#include <span>

#include "framework/engine/MiscExtensionsEngine.h"
#include "framework/math/Capsule3.h"
#include "framework/math/MathUtilsScalar.h"
#include "framework/math/MathUtilsSmoothing.h"
#include "game/enemies/HumanoidPart.h"
#include "game/enemies/HumanoidRig.h"
#include "game/player/Health.h"
#include "game/player/Player.h"
#include "game/state/Cheats.h"
#include "game/state/Layer.h"
#include "game/state/LayerMasks.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

using engine::Vec3;

namespace {

constexpr float kBaseOffset = -0.0767f;
constexpr float kMass = 5.0f;
constexpr float kFallingHeight = 0.3f;
constexpr float kCloseToGroundHeight = 1.0f;
constexpr float kNavMeshTolerance = 0.9f;
constexpr float kWarpDistance = 0.225f;
constexpr float kFaceSpeed = 3.0f;
constexpr float kDepenetrationSkin = 0.05f;
constexpr float kGroundCastHeight = 0.1f;
constexpr float kGroundCastThickness = 0.05f;
constexpr float kGroundCastDistance = 100.0f;
constexpr float kTouchingPushSpeed = 6.0f;
constexpr float kPersonalSpacePushSpeed = 3.0f;
constexpr float kNeighbourPushSpeed = 1.0f;
constexpr float kFallbackGravity = 9.81f;
// Compared with squared lengths, so it stands for a length of 1e-5.
constexpr float kTiny = 1e-10f;

// Shared by every enemy; used within one call at a time.
std::array<engine::Collider*, EnemyMovement::COLLIDER_BUFFER_SIZE> g_colliderBuffer{};

// A path shared by the reachability queries, so that asking about a target does not overwrite
// _path, the one used for navigation. Its contents last until the next query by any enemy.
engine::NavPath& TestPath() {
    static engine::NavPath path;
    return path;
}

Vec3 Horizontal(const Vec3& v) { return {v.x, 0.0f, v.z}; }

// Passes a missing part on as null, which PlayFootsteps reads as a foot off the ground.
const engine::Transform* TransformOf(const HumanoidPart* part) {
    return part != nullptr ? &part->GetTransform() : nullptr;
}

}  // namespace

void EnemyMovement::OnCreate() {
    engine::Transform& transform = GetTransform();
    // The pose is saved before components are added and written back at the end, so setup leaves
    // the enemy where it was placed.
    const Vec3 position = transform.Position();
    const engine::Quat rotation = transform.Rotation();

    _rig = engine::Ref<HumanoidRig>(Owner().FindInChildren<HumanoidRig>(engine::Inactive::Include));
    _health = engine::Ref<Health>(Owner().Get<Health>());
    _path.Clear();

    engine::NavAgent* agent = Owner().Get<engine::NavAgent>();
    if (agent == nullptr) agent = &Owner().Add<engine::NavAgent>();
    agent->SetBaseOffset(kBaseOffset);
    agent->SetAngularSpeed(_turnSpeed);
    agent->SetAcceleration(_acceleration);
    agent->SetStoppingDistance(0.0f);
    agent->SetAutoBraking(true);
    agent->SetRadius(NAV_AGENT_RADIUS);
    agent->SetHeight(NAV_AGENT_HEIGHT);
    agent->SetAvoidancePriority(50);
    agent->SetAutoRepath(true);
    // The agent only plans. If it also wrote the transform, it would compete with the rigidbody
    // for position and with FaceDirection and KeepUpright for rotation.
    agent->SetUpdatePosition(false);
    agent->SetUpdateRotation(false);
    _nav = engine::Ref<engine::NavAgent>(agent);

    // An enemy built with a body of its own keeps it.
    engine::Rigidbody* body = Owner().Get<engine::Rigidbody>();
    if (body == nullptr) body = &Owner().Add<engine::Rigidbody>();
    body->SetInterpolation(engine::BodyInterpolation::Interpolate);
    body->SetCollisionDetectionMode(engine::CollisionDetection::ContinuousDynamic);
    // Contacts must not tip or spin the enemy; its facing is set through the transform.
    body->SetConstraints(engine::kFreezeRotation);
    body->SetMass(kMass);
    _rigidbody = engine::Ref<engine::Rigidbody>(body);

    // The capsule lives on a child so that it can have its own layer. OnFixedStep searches that
    // layer to find neighbouring enemies, and OnDeath can remove it by destroying the child alone.
    engine::SceneObject& navigation = engine::SceneObject::Create("Navigation Collider");
    navigation.GetTransform().SetParent(&transform, engine::KeepWorld::No);
    navigation.GetTransform().SetLocalPosition(Vec3::Zero());
    navigation.GetTransform().SetLocalRotation(engine::Quat::Identity());
    navigation.SetLayer(Layer::EnemyNavigation);
    auto& capsule = navigation.Add<engine::CapsuleCollider>();
    capsule.SetCenterOffset({0.0f, 1.0f, 0.0f});
    capsule.SetHeight(NAV_AGENT_HEIGHT);
    capsule.SetRadius(NAV_AGENT_RADIUS);
    _collider = engine::Ref<engine::CapsuleCollider>(&capsule);

    transform.SetWorldPose(position, rotation);
}

// An enemy without a Health component counts as alive, so it keeps moving.
bool EnemyMovement::IsAlive() const {
    const Health* health = _health.TryGet();
    return health == nullptr || health->IsAlive();
}

engine::CapsuleCollider* EnemyMovement::Collider() const { return _collider.TryGet(); }
engine::NavAgent* EnemyMovement::Agent() const { return _nav.TryGet(); }
engine::Rigidbody* EnemyMovement::Body() const { return _rigidbody.TryGet(); }

// At rest the velocity has no direction, so the facing is used instead.
Vec3 EnemyMovement::NavigationDirection() const {
    return _movementVelocity.SqrLength() > 0.0f ? _movementVelocity.Normalized() : GetTransform().Forward();
}

// True only on arrival. False covers both being under way and being unable to go;
// _navigationStatus tells which. The goal is first moved out of the player's personal space.
bool EnemyMovement::Navigate(const Vec3& target, bool run) {
    Vec3 goal = target;
    if (Player::Instance()) {
        const Vec3 player = Player::Position();
        const Vec3 toEnemy = GetTransform().Position() - player;
        // With the goal on the player, goal - player has no usable direction, so the goal is
        // placed on the side where the enemy stands. Otherwise it is pushed out along its own
        // direction from the player.
        if (engine::ApproxEqual(goal, player))
            goal = player + toEnemy.Normalized() * MIN_PLAYER_DISTANCE;
        else if (Vec3::Distance(goal, player) < MIN_PLAYER_DISTANCE)
            goal = player + (goal - player).Normalized() * MIN_PLAYER_DISTANCE;
    }
    _navigationStatus = CalculateNavigation(goal, run);
    if (_navigationStatus == Game::NavigationStatus::Navigating) {
        _isWalking = !run;
        _isRunning = run;
        return false;
    }
    _isWalking = false;
    _isRunning = false;
    if (engine::NavAgent* agent = _nav.TryGet()) {
        agent->SetVelocity(Vec3::Zero());
        agent->Stop();
    }
    return _navigationStatus == Game::NavigationStatus::DestinationReached;
}

// Plans afresh on each call and leaves the result in _movementVelocity for the next fixed step.
// That velocity is cleared first, so every early return leaves it at zero.
Game::NavigationStatus EnemyMovement::CalculateNavigation(const Vec3& target, bool run) {
    using S = Game::NavigationStatus;
    const float speed = run ? _runSpeed : _walkSpeed;
    _movementVelocity = Vec3::Zero();
    const HumanoidRig* rig = _rig.TryGet();
    if (_overrideVelocity.SqrLength() > 0.0f || (rig != nullptr && !rig->CanMove()) || Cheats::StaticEnemies)
        return S::CannotMove;
    engine::NavAgent* agent = _nav.TryGet();
    if (agent == nullptr) return S::CannotMove;
    const Vec3 position = GetTransform().Position();
    // A partial path counts as unreachable here; IsDestinationReachable can tell how far such a
    // path would lead.
    if (engine::NavMesh::CalculatePath(position, target, _path) != engine::NavPathStatus::Complete)
        return S::DestinationUnreachable;
    // The agent gets its path before the arrival test, because that test questions the agent.
    agent->Resume();
    agent->SetSpeed(speed);
    agent->SetPath(_path);
    // The second test ignores height, so a target directly above or below the enemy counts as
    // reached.
    if (Framework::MiscExtensions::HasArrivedAtDestination(*agent) ||
        Horizontal(target - position).Length() < DESTINATION_REACHED_DISTANCE)
        return S::DestinationReached;
    Vec3 toMesh;
    if (IsOnNavMesh(position, kNavMeshTolerance, toMesh)) {
        _movementVelocity = agent->Velocity();
        return S::Navigating;
    }
    // A zero direction means no mesh was found within the tolerance, so there is nothing to steer
    // back to.
    if (toMesh.SqrLength() == 0.0f) return S::DestinationUnreachable;
    // Off the mesh the agent gives no usable velocity, so the enemy heads straight for the nearest
    // mesh point at its walking or running speed.
    _movementVelocity = toMesh * speed;
    return S::Navigating;
}

// Any status but Navigating keeps OnFixedStep from writing a planned velocity to the body.
void EnemyMovement::Stop() {
    _navigationStatus = Game::NavigationStatus::Stopped;
    _movementVelocity = Vec3::Zero();
    if (engine::NavAgent* agent = _nav.TryGet()) {
        agent->SetVelocity(Vec3::Zero());
        agent->Stop();
    }
}

void EnemyMovement::FaceTowardsPoint(const Vec3& point) { FaceDirection(point - GetTransform().Position()); }

void EnemyMovement::FaceDirection(const Vec3& direction) {
    // A zero vector has no facing; the enemy keeps its rotation.
    if (direction.SqrLength() == 0.0f) return;
    engine::Transform& transform = GetTransform();
    // Turns part of the way on each call, so callers repeat it until the enemy faces the target. A
    // sloped direction may pitch the enemy, which KeepUpright undoes.
    transform.SetRotation(
        Framework::MathUtils::SlerpApproach(transform.Rotation(), engine::Quat::LookAlong(direction), kFaceSpeed));
}

bool EnemyMovement::IsDestinationReachable(const Vec3& target) {
    Vec3 partial;
    return IsDestinationReachable(target, partial);
}

// The output starts as the enemy's own position and changes only for a partial path, to its last
// corner. On success it is therefore not the target.
bool EnemyMovement::IsDestinationReachable(const Vec3& target, Vec3& partialPathDestination) {
    const Vec3 position = GetTransform().Position();
    partialPathDestination = position;
    engine::NavPath& path = TestPath();
    switch (engine::NavMesh::CalculatePath(position, target, path)) {
        case engine::NavPathStatus::Complete:
            return true;
        case engine::NavPathStatus::Partial:
            if (path.CornerCount() > 0) partialPathDestination = path.Corners().back();
            return false;
        default:
            return false;
    }
}

// The output depends on the case. An agent that wants to move gives true and its heading, with no
// mesh lookup. Otherwise true comes with zero, false with a unit vector points to nearby mesh, and
// false with zero means none in range. For example, mesh 0.5 m away along x gives false and (1, 0,
// 0).
bool EnemyMovement::IsOnNavMesh(const Vec3& position, float tolerance, Vec3& directionToNavmesh) const {
    if (const engine::NavAgent* agent = _nav.TryGet()) {
        const Vec3 desired = agent->DesiredVelocity();
        if (desired.SqrLength() > 0.0f) {
            directionToNavmesh = desired.Normalized();
            return true;
        }
    }
    directionToNavmesh = Vec3::Zero();
    Vec3 nearest;
    if (!engine::NavMesh::SamplePosition(position, tolerance, nearest)) return false;
    const Vec3 offset = Horizontal(nearest - position);
    // Within a centimetre horizontally counts as on the mesh, which also avoids normalizing a
    // vanishing offset.
    if (offset.Length() < 0.01f) return true;
    directionToNavmesh = offset.Normalized();
    return false;
}

// A non-zero velocity halts the agent and makes CalculateNavigation answer CannotMove until zero
// is set. Zero only lifts the override; movement resumes with the next Navigate.
void EnemyMovement::SetOverrideVelocity(const Vec3& velocity) {
    _overrideVelocity = velocity;
    if (velocity.SqrLength() == 0.0f) return;
    _isWalking = false;
    _isRunning = false;
    _leftFootGrounded = false;
    _rightFootGrounded = false;
    if (engine::NavAgent* agent = _nav.TryGet()) {
        agent->SetVelocity(Vec3::Zero());
        agent->Stop();
    }
}

void EnemyMovement::OnDeath(const Damage&, const Vec3&, const Vec3&, engine::Component*, engine::Collider*) {
    if (engine::NavAgent* agent = _nav.TryGet()) agent->SetEnabled(false);
    // Destroys the whole child object that carries the capsule, but only the component in the case
    // of the body, so the enemy's own object remains.
    if (engine::CapsuleCollider* collider = _collider.TryGet())
        engine::Destroy(engine::Ref<engine::Object>(&collider->Owner()));
    if (engine::Rigidbody* body = _rigidbody.TryGet()) engine::Destroy(engine::Ref<engine::Object>(body));
}

Vec3 EnemyMovement::CalculateDepentratedPosition(const Vec3& position) {
    Vec3 response;
    return CalculateDepentratedPosition(position, response);
}

// Pushes the position out of overlapping colliders in repeated passes, since leaving one may mean
// entering another. The body is not moved here; the caller gets the new position and, in
// collisionResponse, the sum of all pushes.
Vec3 EnemyMovement::CalculateDepentratedPosition(const Vec3& position, Vec3& collisionResponse) {
    collisionResponse = Vec3::Zero();
    engine::CapsuleCollider* own = _collider.TryGet();
    if (own == nullptr) return position;
    Vec3 result = position;
    const engine::Transform& ownTransform = own->GetTransform();
    const Vec3 localOffset = ownTransform.LocalPosition();
    const int passes = engine::Physics::SolverIterations();
    for (int pass = 0; pass < passes; ++pass) {
        const Framework::Capsule3 capsule = Framework::Capsule3::FromCapsuleCollider(*own);
        // The search radius is widened by the skin to gather near contacts too; ComputePenetration
        // then decides with the real shape whether there is an overlap.
        const int count = engine::Physics::OverlapCapsuleNonAlloc(
            capsule.InnerStartPoint(), capsule.InnerEndPoint(), capsule.Radius() + kDepenetrationSkin,
            std::span<engine::Collider*>(g_colliderBuffer), LayerMasks::ThingsEnemiesCanCollideWith,
            engine::TriggerMode::Ignore);
        if (count == 0) break;
        Vec3 passCorrection;
        for (int i = 0; i < count; ++i) {
            engine::Collider* other = g_colliderBuffer[static_cast<size_t>(i)];
            if (other == nullptr || other == own || !other->IsEnabledInTree() || other->IsTrigger() ||
                engine::Physics::GetIgnoreCollision(*own, *other))
                continue;
            const engine::Transform& at = other->GetTransform();
            Vec3 direction;
            float distance = 0.0f;
            // Tests at the already corrected position, so pushes add up within a pass: after 0.1 m
            // away from one wall, the next collider is checked 0.1 m further on.
            if (engine::Physics::ComputePenetration(*own, result + localOffset, ownTransform.Rotation(), *other,
                                                    at.Position(), at.Rotation(), direction, distance)) {
                const Vec3 push = direction * distance;
                result += push;
                collisionResponse += push;
                passCorrection += push;
            }
        }
        // A pass without a noticeable net correction ends the work before the iteration limit.
        if (passCorrection.SqrLength() < kTiny) break;
    }
    return result;
}

// The order matters: separation first, then the ground check at the resulting position, then the
// velocity, which depends on whether the enemy is falling.
void EnemyMovement::OnFixedStep() {
    if (!IsAlive()) return;
    engine::Rigidbody* body = _rigidbody.TryGet();
    if (body == nullptr) return;
    const float dt = engine::Time::Step();
    const Vec3 start = body->Position();
    Vec3 p = start;

    if (engine::CapsuleCollider* own = _collider.TryGet()) {
        const Framework::Capsule3 capsule = Framework::Capsule3::FromCapsuleCollider(*own);
        const int count = engine::Physics::OverlapCapsuleNonAlloc(
            capsule.InnerStartPoint(), capsule.InnerEndPoint(), capsule.Radius(),
            std::span<engine::Collider*>(g_colliderBuffer), LayerMasks::EnemyNavigation);
        const Vec3 ownAt = own->GetTransform().Position();
        for (int i = 0; i < count; ++i) {
            const engine::Collider* other = g_colliderBuffer[static_cast<size_t>(i)];
            if (other == nullptr || other == own) continue;
            // Each overlapping neighbour adds its own push of 1 m/s away from it: with a step of
            // 0.02 s, 0.02 m per neighbour.
            p += Horizontal(ownAt - other->GetTransform().Position()).Normalized() * (kNeighbourPushSpeed * dt);
        }
    }

    if (Player::Instance()) {
        const Vec3 away = Horizontal(p - Player::RigidbodyPosition());
        const float distance = away.Length();
        // The push weakens with distance, from 6 m/s when touching to 3 m/s at the limit. Halfway
        // it is 4.5 m/s, or 0.09 m in a step of 0.02 s.
        if (distance < MIN_PLAYER_DISTANCE)
            p += away.Normalized() *
                 (dt * Framework::MathUtils::Map(distance, 0.0f, MIN_PLAYER_DISTANCE, kTouchingPushSpeed,
                                                 kPersonalSpacePushSpeed));
    }

    // Depenetration runs only after a push, to keep the enemy from being shoved into a wall.
    if (!engine::ApproxEqual(p, start)) body->SetPosition(CalculateDepentratedPosition(p));

    // Infinity stands for no ground in reach, so a missed cast counts as falling and not as close
    // to the ground.
    _heightAboveGround = std::numeric_limits<float>::infinity();
    const Vec3 bodyAt = body->Position();
    engine::RaycastHit hit;
    // The cast starts slightly above the root so that a floor level with it lies ahead of the box.
    // With the root at y 2 and a hit at 1.5 the height is 0.5: falling, as it exceeds 0.3, yet
    // close to the ground, as it is below 1.
    if (engine::Physics::BoxCast(bodyAt + Vec3(0.0f, kGroundCastHeight, 0.0f),
                                 Vec3(BOX_CAST_WIDTH, kGroundCastThickness, BOX_CAST_WIDTH) * 0.5f, Vec3::Down(), hit,
                                 GetTransform().Rotation(), kGroundCastDistance,
                                 LayerMasks::ThingsEnemiesCanCollideWith))
        _heightAboveGround = bodyAt.y - hit.point.y;
    _bodyStatus = _heightAboveGround > kFallingHeight ? Game::BodyStatus::Falling : Game::BodyStatus::Normal;

    // While falling, the body keeps its own velocity; writing the planned one on each step would
    // wipe out the speed gained in the fall.
    if (_navigationStatus == Game::NavigationStatus::Navigating && _bodyStatus != Game::BodyStatus::Falling)
        body->SetVelocity(_movementVelocity);
    if (_overrideVelocity.SqrLength() > 0.0f) body->SetPosition(body->Position() + _overrideVelocity * dt);
    // With scene gravity switched off the enemy supplies its own pull, as an acceleration and so
    // independent of its mass.
    if (engine::Physics::Gravity().SqrLength() < kTiny)
        body->AddForce(Vec3(0.0f, -kFallbackGravity, 0.0f), engine::ForceMode::Acceleration);
}

// Rebuilds the rotation from yaw alone: Euler angles (10, 90, 5) become (0, 90, 0).
void EnemyMovement::KeepUpright() {
    engine::Transform& transform = GetTransform();
    transform.SetRotation(engine::Quat::FromEuler(0.0f, transform.EulerAngles().y, 0.0f));
}

void EnemyMovement::OnFrame() {
    if (!IsAlive()) return;
    KeepUpright();
    const Vec3 position = GetTransform().Position();
    engine::NavAgent* agent = _nav.TryGet();
    // The agent does not move the transform, so it must be told where physics has taken the enemy.
    if (agent != nullptr) agent->SetNextPosition(position);
    if (HumanoidRig* rig = _rig.TryGet()) {
        Vec3 speed = agent != nullptr ? agent->DesiredVelocity() : Vec3::Zero();
        // The rig gets the fastest of three velocities: the agent's wish, the planned one and the
        // body's horizontal one. Speeds of 1, 2 and 1.5 animate at 2, and an enemy pushed by
        // physics still moves its legs.
        if (_movementVelocity.SqrLength() > speed.SqrLength()) speed = _movementVelocity;
        if (const engine::Rigidbody* body = _rigidbody.TryGet()) {
            const Vec3 own = Horizontal(body->Velocity());
            if (own.SqrLength() > speed.SqrLength()) speed = own;
        }
        rig->SetMoveSpeed(speed, _isWalking);
        rig->SetFalling(_bodyStatus == Game::BodyStatus::Falling, _heightAboveGround < kCloseToGroundHeight);
    }
    // If the agent still lags after being given the position, it is put there outright, so that
    // planning continues from the real place.
    if (agent != nullptr && Vec3::Distance(agent->NextPosition(), position) > kWarpDistance) agent->Warp(position);
    PlayFootsteps();
}

// Sounds a step when a foot goes from raised to grounded while walking or running; both landing in
// one frame give one sound. Foot height is measured from the root, so the floor's level does not
// matter.
void EnemyMovement::PlayFootsteps() {
    const HumanoidRig* rig = _rig.TryGet();
    if (rig == nullptr) return;
    const float root = GetTransform().Position().y;
    const auto grounded = [root](const engine::Transform* foot) {
        return foot != nullptr && foot->Position().y - root < FOOT_GROUNDED_DISTANCE;
    };
    const bool left = grounded(TransformOf(rig->LeftFoot()));
    const bool right = grounded(TransformOf(rig->RightFoot()));
    if ((_isWalking || _isRunning) && _footstepSound &&
        ((left && !_leftFootGrounded) || (right && !_rightFootGrounded)))
        SoundManager::EffectSoundBankExtenstions::Play(_footstepSound, GetTransform().Position());
    // Updated even when no sound is due, so a foot already resting on the ground does not sound
    // when the enemy sets off.
    _leftFootGrounded = left;
    _rightFootGrounded = right;
}

// Levels the enemy again late in the frame, removing any tilt added since OnFrame.
void EnemyMovement::OnLateFrame() {
    if (IsAlive()) KeepUpright();
}

ENGINE_DESCRIBE(EnemyMovement) {
    type.Implements<IDeathListener>();
    ENGINE_FIELD(_walkSpeed);
    ENGINE_FIELD(_runSpeed);
    ENGINE_FIELD(_turnSpeed);
    ENGINE_FIELD(_acceleration);
    ENGINE_FIELD(_footstepSound);
}

}  // namespace Game
