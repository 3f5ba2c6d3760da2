/*
 * Moves the player as a hand-driven body: each fixed step computes a velocity, probes for ground,
 * and advances in short pieces that are pushed out of whatever they overlap. Input arrives between
 * steps as a stored direction and a jump time stamp, and the next step reads them. The ground
 * found in one step decides friction, acceleration and jumping in the next. After the frame's
 * updates the camera is placed from the last step's result, with step-ups and lag smoothed out by
 * an offset that the step fills and the camera drains.
 */
#include "game/player/PlayerMovement.h"

#include <cmath>

#include "framework/engine/TransformExtensions.h"
#include "framework/math/MathUtilsSmoothing.h"
#include "game/player/Ability.h"
#include "game/player/FootRig.h"
#include "game/player/Health.h"
#include "game/player/SecondWindAbility.h"
#include "game/player/Influence.h"
#include "game/player/MeleeWeapon.h"
#include "game/player/Player.h"
#include "game/player/PlayerCamera.h"
#include "game/player/Weapon.h"
#include "game/state/Layer.h"
#include "game/state/LayerMasks.h"
#include "game/world/WallFeature.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Quat.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace Game {

namespace {

using engine::Vec3;

constexpr float kGravity = 9.81f;
constexpr float kSlabCount = 10.0f;
// Ten slabs at 18 degrees make half a turn; each slab spans the full diameter, so together they
// cover the whole disc under the player.
constexpr float kSlabAngle = 18.0f;
constexpr float kSlabHalfHeight = 0.005f;
// The square of 1e-5, for comparison with squared lengths.
constexpr float kSquaredTolerance = 1e-10f;
constexpr float kShortVector = 1e-5f;

// Normalised, or zero when shorter than 1e-5.
Vec3 Direction(const Vec3& v) {
    const float length = v.Length();
    // The negated test also turns a vector of NaN length into zero.
    if (!(length >= kShortVector)) return Vec3::Zero();
    return v / length;
}

float AngleFromUp(const Vec3& normal) { return Vec3::Angle(Vec3::Up(), normal); }

bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// k(rate) = clamp01(1 - e^(-rate * unscaled frame delta)).
float SmoothingFactor(float rate) {
    // The exponential makes the smoothing independent of frame rate: two short frames close the
    // same share of a gap as one long frame. A rate of 10 over 0.016 s gives about 0.15. Unscaled
    // time keeps the camera's pace during slow motion.
    const double k = 1.0 - std::exp(-static_cast<double>(rate) * static_cast<double>(engine::Time::UnscaledStep()));
    return engine::math::Clamp01(static_cast<float>(k));
}

}  // namespace

// Copies the tuning values alone. Velocity, time stamps and handles start fresh, and OnCreate
// looks the handles up for the copy's own object.
PlayerMovement::PlayerMovement(const PlayerMovement& other)
    : engine::Behaviour(other),
      _upwardCameraSmoothing(other._upwardCameraSmoothing),
      _downwardCameraSmoothing(other._downwardCameraSmoothing),
      _lateralCameraSmoothing(other._lateralCameraSmoothing),
      _groundFriction(other._groundFriction),
      _groundAcceleration(other._groundAcceleration),
      _maxVelocityGround(other._maxVelocityGround),
      _airAcceleration(other._airAcceleration),
      _maxVelocityAir(other._maxVelocityAir),
      _gravityMultiplier(other._gravityMultiplier),
      _terminalVelocity(other._terminalVelocity),
      _jumpVelocity(other._jumpVelocity),
      _jumpGraceTime(other._jumpGraceTime),
      _stepHeight(other._stepHeight),
      _maxStepAngle(other._maxStepAngle),
      _maxJumpAngle(other._maxJumpAngle),
      _minSlidingAngle(other._minSlidingAngle),
      _maxSlideVelocity(other._maxSlideVelocity) {}

float PlayerMovement::TimeSinceLastJump() const { return engine::Time::Now() - _lastJumpTime; }

// The eyes sit 0.25 below the top of the player. OnFirstFrame and PlaceCamera use the same number,
// so the three must change together.
float PlayerMovement::EyeHeightOffset() const { return Player::Height() - 0.25f; }

// The direction is relative to the body and stays in force until the next call. Normalising it
// means a half-tilted stick asks for full speed.
void PlayerMovement::Move(const Vec3& relativeDirection) { _inputDirection = Direction(relativeDirection); }

// Just stamps the request; ShouldJumpNow decides in a fixed step whether it is still fresh enough.
void PlayerMovement::TryJump() { _jumpInputTime = engine::Time::Now(); }

// Queued until the next simulated step, which adds each entry to the velocity once and empties the
// list.
void PlayerMovement::AddExternalAcceleration(const Vec3& acceleration) { _externalAccelerations.push_back(acceleration); }

// Lateral speed is scaled down with its direction kept, and the vertical limit applies upward
// only, so falling is untouched. With limits 5 and 2, (6, 4, 8) becomes (3, 2, 4).
void PlayerMovement::ClampVelocity(float maxLateralVelocity, float maxVerticalVelocity) {
    Vec3 lateral{_velocity.x, 0.0f, _velocity.z};
    const float speed = lateral.Length();
    if (speed > maxLateralVelocity && speed > 0.0f) lateral = lateral * (maxLateralVelocity / speed);
    const float vertical = _velocity.y < maxVerticalVelocity ? _velocity.y : maxVerticalVelocity;
    _velocity = Vec3{lateral.x, vertical, lateral.z};
}

void PlayerMovement::OnCreate() {
    // These three are set over whatever was loaded or copied, so they are tuned here and not in
    // stored data.
    _maxVelocityGround = 3.0f;
    _airAcceleration = 5.0f;
    _jumpVelocity = 6.0f;
    _player = Owner().FindInParents<Player>(engine::Inactive::Include);
    _rigidbody = Owner().Get<engine::Rigidbody>();
    _playerColliders.clear();
    // The list is built once; a collider added to the player later takes no part in
    // ResolveCollisions.
    for (engine::Collider* collider : Owner().FindAllInChildren<engine::Collider>(engine::Inactive::Include))
        _playerColliders.emplace_back(collider);
    if (Player* player = _player.TryGet()) _playerHeadCollider = engine::Ref<engine::Collider>(player->HeadCollider());
    _collisionMask = LayerMasks::ThingsPlayerCanCollideWith;
    _externalAccelerations.reserve(16);
}

void PlayerMovement::OnFirstFrame() {
    // Starting from the present place makes the first measured velocity cover one step's movement
    // and not the distance from an unset position.
    _lastPhysicsStepPosition = GetTransform().Position();
    _cameraHeight = GetTransform().Position().y + Player::Height() - 0.25f;
    // Second try for a head collider that the player could not yet give in OnCreate.
    if (!_playerHeadCollider)
        if (Player* player = _player.TryGet()) _playerHeadCollider = engine::Ref<engine::Collider>(player->HeadCollider());
}

void PlayerMovement::ReportOnce(const char* problem) {
    // One flag serves every problem, so just the first one on a component is logged.
    if (_reported) return;
    _reported = true;
    engine::Log::Error(std::string("Player movement: ") + problem + " on " + Owner().Name(), &Owner());
}

bool PlayerMovement::HasParts() {
    if (!_player) {
        ReportOnce("no player among the parents");
        return false;
    }
    if (!_rigidbody) {
        ReportOnce("no rigid body");
        return false;
    }
    return true;
}

void PlayerMovement::OnFixedStep() {
    if (!HasParts()) return;
    const float dt = engine::Time::Step();
    // ResolveCollisions divides by dt, so a zero step must not get past this line.
    if (!(dt > 0.0f)) return;
    // Kept so that a step with a non-finite result can be undone. Simulate works on a local
    // position, so the transform has not moved when the result is rejected.
    const Vec3 velocityBefore = _velocity;
    const Vec3 position = Simulate(dt);
    if (!IsFinite(position) || !IsFinite(_velocity)) {
        ReportOnce("the step gave a position or velocity that is not a number; step skipped");
        _velocity = velocityBefore;
        return;
    }
    // Unchanged poses are not written again: every write makes physics take the body and its
    // colliders anew before the next query.
    if (position != GetTransform().Position()) {
        // The body is told of the move and the transform is set as well, so the code below already
        // reads the new place.
        _rigidbody->MovePosition(position);
        GetTransform().SetPosition(position);
    }
    engine::Transform& root = _player->GetTransform();
    // Copied before the root moves, because this object can sit below the root and would be
    // shifted along with it.
    const engine::Vec3 bodyPosition = GetTransform().Position();
    const engine::Quat bodyRotation = GetTransform().Rotation();
    if (root.Position() != bodyPosition || root.Rotation() != bodyRotation)
        Framework::TransformExtensions::SetPositionAndRotation(root, bodyPosition, bodyRotation, true);

    // Measured from the places actually reached, so it drops when a wall holds the player back
    // while _velocity does not. Moving 0.06 in a step of 0.02 s gives 3.
    _measuredVelocity = (bodyPosition - _lastPhysicsStepPosition) / engine::Time::FixedStep();
    _lastPhysicsStepPosition = bodyPosition;
    _lastPhysicsStepTime = engine::Time::Now();
}

// Returns the new position without writing the transform, but updates velocity, ground state and
// camera offset as it goes. The order matters: lateral speed, queued pushes, jump or gravity,
// ground, and last the move itself.
Vec3 PlayerMovement::Simulate(float dt) {
    Vec3 position = GetTransform().Position();

    Vec3 g{0.0f, -kGravity * _gravityMultiplier, 0.0f};
    float jumpFactor = 1.0f;
    if (const LowGravityAbility* lowGravity = _player->GetAbility<LowGravityAbility>()) {
        g = g * lowGravity->PlayerGravityMultiplier();
        jumpFactor = lowGravity->JumpMultiplier();
    }

    const Vec3 wanted = Direction(GetTransform().Rotation() * _inputDirection);
    Vec3 lateral{_velocity.x, 0.0f, _velocity.z};
    Vec3 a;
    if (_isGrounded) {
        // _isGrounded comes from the previous step's probe. This stamp is what still allows a jump
        // shortly after walking off an edge.
        _lastGroundedTime = engine::Time::Now();
        const float speed = lateral.Length();
        if (speed > 0.0f) {
            // Friction acts before acceleration. With a friction of 5 and a step of 0.02, a speed
            // of 3 drops to 2.7; the floor at zero keeps a strong friction from reversing the
            // motion.
            const float reduced = speed - speed * _groundFriction * dt;
            lateral = lateral * ((reduced > 0.0f ? reduced : 0.0f) / speed);
        }
        a = ApplyAcceleration(wanted, lateral, _groundAcceleration, _maxVelocityGround, GetMoveSpeedMultiplier(true),
                              dt);
        const Vec3 alongGround = _lastGroundNormal.SqrLength() < engine::math::kEpsilon
                                     ? Vec3::Zero()
                                     : Direction(wanted - Vec3::Project(wanted, _lastGroundNormal));
        // Walking downhill adds downward speed to match the slope, so the player follows the
        // ground instead of leaving it at each step. At speed 3 on a 30 degree descent
        // alongGround.y is -0.5 and a.y becomes -1.5.
        if (alongGround.y < 0.0f) a.y += a.Length() * alongGround.y;
    } else {
        a = ApplyAcceleration(wanted, lateral, _airAcceleration, _maxVelocityAir, GetMoveSpeedMultiplier(false), dt);
    }

    _velocity = Vec3{a.x, a.y + _velocity.y, a.z};
    // Added without dt, so each entry works as an immediate change of velocity.
    for (size_t i = 0; i < _externalAccelerations.size(); ++i) _velocity += _externalAccelerations[i];
    _externalAccelerations.clear();

    if (ShouldJumpNow()) {
        _lastJumpTime = engine::Time::Now();
        // The jump replaces the vertical speed, and gravity is left out for this step. Listeners
        // of OnJump run with the new velocity set but before the player has moved.
        _velocity.y = jumpFactor * _jumpVelocity;
        OnJump.Raise();
    } else {
        _velocity.y += g.y * dt;
    }

    // Probes below the place the velocity leads to, so the ground is known before the player sinks
    // into it.
    const GroundProbe ground = DetectGround(position + _velocity * dt);
    _isGrounded = ground.found;
    if (ground.found) {
        _lastGroundHeight = ground.groundHeight;
        _lastGroundNormal = ground.normal;
        // Gravity takes a standing player slightly below the floor each step, and this brings it
        // back. A rising player is left alone, or a jump would be pulled down to the ground it
        // starts from.
        if (ground.groundHeight > position.y + _velocity.y * dt && _velocity.y <= 0.0f) {
            _velocity.y = 0.0f;
            const float e = AngleFromUp(ground.normal);
            if (e <= _maxStepAngle) {
                _steppedEdgeCollider = engine::Ref<engine::Collider>(ground.edgeCollider);
                // The body jumps up a step at once while the camera must not: a step of 0.3 adds
                // 0.3 here, which PlaceCamera subtracts and then lets fade.
                _verticalCameraOffset += ground.groundHeight - position.y;
                position.y = ground.groundHeight;
            }
            if (e > _minSlidingAngle && ground.edgeCollider == nullptr) {
                // Gravity without its part along the normal points down the slope. With a minimum
                // of 45, a slope of 60 adds a third of _maxSlideVelocity. An edge contact does not
                // slide, so stairs stay walkable.
                const Vec3 slide = Direction(g - Vec3::Project(g, ground.normal));
                _velocity += slide * (_maxSlideVelocity *
                                      engine::math::Clamp01((e - _minSlidingAngle) / (90.0f - _minSlidingAngle)));
            }
        }
    }

    if (_velocity.y < -_terminalVelocity) _velocity.y = -_terminalVelocity;

    float remaining = _velocity.Length() * dt;
    // Pieces shorter than the radius keep a fast player from passing through thin walls. With a
    // radius of 0.5, a move of 1.0 is done as 0.45, 0.45 and 0.1, with overlaps resolved after
    // each.
    const float step = Player::Radius() * 0.9f;
    const Vec3 direction = _velocity.Normalized();
    bool headHitRoof = false;
    while (remaining > 0.0f && step > 0.0f) {
        position += direction * (step < remaining ? step : remaining);
        Vec3 response;
        position = ResolveCollisions(position, response, headHitRoof, dt);
        remaining -= step;
    }
    // Ends the rise at a ceiling, so the player starts to fall instead of hanging there until
    // gravity has used up the jump.
    if (headHitRoof && _velocity.y > 0.0f) _velocity.y = 0.0f;
    return position;
}

// Limits the speed along the wanted direction first and the total speed after it. With a limit of
// 3, a speed of 2.9 and a gain of 0.2, just 0.1 is added. The total limit also trims lateral speed
// left from queued pushes, so such a push has its full lateral strength for a single step.
Vec3 PlayerMovement::ApplyAcceleration(const Vec3& direction, const Vec3& previousVelocity, float acceleration,
                                       float maxVelocity, float multiplier, float dt) const {
    const float c = Vec3::Dot(previousVelocity, direction);
    const float gain = acceleration * multiplier * dt;
    const float limit = maxVelocity * multiplier;
    const float added = c + gain > limit ? limit - c : gain;
    Vec3 v = previousVelocity + direction * added;
    const float length = v.Length();
    if (length > limit && length > 0.0f) v = v * (limit / length);
    return v;
}

float PlayerMovement::GetMoveSpeedMultiplier(bool isGrounded) const {
    float m = 1.0f + _player->GetInfluenceLevel(Influence::Sugar());
    if (isGrounded)
        if (const FootRig* foot = _player->GetFootRig(); foot && foot->IsChargingKick()) m *= 0.25f;
    const Weapon* weapon = _player->GetWeapon();
    if (weapon == nullptr || dynamic_cast<const MeleeWeapon*>(weapon) != nullptr) m += 0.2f;
    return m;
}

bool PlayerMovement::ShouldJumpNow() const {
    const float now = engine::Time::Now();
    // The grace time works both ways: for a press shortly before landing and for one shortly after
    // leaving the ground. With 0.2, a press at 5.00 still jumps on landing at 5.15. A press older
    // than the last jump is spent.
    return _velocity.y <= 0.0f && _jumpInputTime >= _lastJumpTime && now - _jumpInputTime <= _jumpGraceTime &&
           now - _lastGroundedTime <= _jumpGraceTime && AngleFromUp(_lastGroundNormal) <= _maxJumpAngle;
}

// Drops thin slabs from step height down to the feet and keeps the highest spot where the player
// could stand. The center is the feet position to test, not the middle of the body.
PlayerMovement::GroundProbe PlayerMovement::DetectGround(const Vec3& center) {
    GroundProbe probe;
    // Slightly narrower than the player, so a wall touched from the side is not taken for ground.
    const float r = Player::Radius() - 0.01f;
    // The half depth makes each slab as wide as an 18 degree arc at the rim: r * pi / 10 in full.
    const Vec3 halfExtents{r, kSlabHalfHeight, r * engine::math::kPi / 20.0f};
    const float yaw = GetTransform().EulerAngles().y;
    const Vec3 origin = center + Vec3{0.0f, _stepHeight + kSlabHalfHeight, 0.0f};
    Vec3 bestPoint;
    for (int i = 0; i < static_cast<int>(kSlabCount); ++i) {
        const engine::Quat turn = engine::Quat::FromEuler(0.0f, yaw + (static_cast<float>(i) + 0.5f) * kSlabAngle, 0.0f);
        const int count = engine::Physics::BoxCastNonAlloc(origin, halfExtents, Vec3::Down(), _raycastHitBuffer, turn,
                                                           _stepHeight, _collisionMask, engine::TriggerMode::Ignore);
        for (int h = 0; h < count; ++h) {
            const engine::RaycastHit& hit = _raycastHitBuffer[static_cast<size_t>(h)];
            if (hit.collider == nullptr || !(hit.point.y > probe.groundHeight)) continue;
            // A cast that begins inside a collider reports zero distance, a zero point and a
            // normal against the cast. That is no real surface, so it must not count as ground.
            const bool startOverlap = hit.distance * hit.distance < kSquaredTolerance &&
                                      hit.point.SqrLength() < kSquaredTolerance &&
                                      (hit.normal - Vec3::Up()).SqrLength() < kSquaredTolerance;
            if (startOverlap || !CanCollide(*hit.collider)) continue;
            const Vec3 standPoint{hit.point.x, center.y + _stepHeight, hit.point.z};
            // The space at step height above the hit must be free; otherwise the spot lies under
            // or inside an obstacle.
            if (engine::Physics::CheckSphere(standPoint, 0.01f, _collisionMask, engine::TriggerMode::Ignore)) continue;
            probe.found = true;
            probe.groundHeight = hit.point.y;
            probe.normal = hit.normal;
            probe.groundRigidbody = hit.rigidbody;
            bestPoint = hit.point;
        }
    }
    if (probe.found) {
        engine::RaycastHit edge;
        // A box touching an edge reports a normal that belongs to neither face. A thin ray through
        // the same point finds the face's own normal, and a difference between the two marks the
        // contact as an edge.
        if (engine::Physics::Raycast(bestPoint + Vec3{0.0f, 0.1f, 0.0f}, Vec3::Down(), edge, 0.2f, _collisionMask,
                                     engine::TriggerMode::Ignore) &&
            (edge.normal - probe.normal).SqrLength() >= kSquaredTolerance) {
            probe.normal = edge.normal;
            probe.edgeCollider = edge.collider;
        }
    }
    return probe;
}

// Pushes the trial position out of overlaps, repeating because leaving one collider can lead into
// another. The position is at the feet, so the search sphere is centred half a height above it.
Vec3 PlayerMovement::ResolveCollisions(Vec3 position, Vec3& collisionResponse, bool& headHitRoof, float dt) {
    collisionResponse = Vec3::Zero();
    const float h = Player::Height();
    const float playerMass = _rigidbody->Mass();
    const int iterations = engine::Physics::SolverIterations();
    for (int iteration = 0; iteration < iterations; ++iteration) {
        const int count = engine::Physics::OverlapSphereNonAlloc(position + Vec3{0.0f, h / 2.0f, 0.0f}, h / 2.0f + 0.5f,
                                                                 _colliderBuffer, _collisionMask,
                                                                 engine::TriggerMode::Ignore);
        if (count == 0) break;
        bool overlapped = false;
        Vec3 total;
        for (int c = 0; c < count; ++c) {
            engine::Collider* other = _colliderBuffer[static_cast<size_t>(c)];
            if (other == nullptr || !other->IsEnabledInTree() || other->IsTrigger() || !CanCollide(*other)) continue;
            for (size_t p = 0; p < _playerColliders.size(); ++p) {
                engine::Collider* mine = _playerColliders[p].TryGet();
                if (mine == nullptr || !mine->IsEnabledInTree() || mine == other) continue;
                if (engine::Physics::GetIgnoreCollision(*mine, *other)) continue;
                const engine::Transform& mineTransform = mine->GetTransform();
                // The test uses the trial position and not the colliders' present place, so a
                // child collider's own offset is added to it.
                const Vec3 offset = &mineTransform == &GetTransform() ? Vec3::Zero() : mineTransform.LocalPosition();
                Vec3 n;
                float d = 0.0f;
                if (!engine::Physics::ComputePenetration(*mine, position + offset, mineTransform.Rotation(), *other,
                                                         other->GetTransform().Position(),
                                                         other->GetTransform().Rotation(), n, d))
                    continue;
                if (!IsFinite(n) || !std::isfinite(d)) {
                    ReportOnce("a penetration that is not a number was ignored");
                    continue;
                }
                overlapped = true;
                Vec3 push = n * d;
                if (engine::Rigidbody* body = other->Owner().FindInParents<engine::Rigidbody>()) {
                    const float sum = playerMass + body->Mass();
                    // The overlap is split by mass. With a player of 80 against a body of 20, a
                    // depth of 0.1 and a step of 0.02, the share is 0.8: a free body gains a speed
                    // of 4 and the player moves 0.02. Two zero masses leave the whole push to the
                    // player.
                    const float share = sum > 0.0f ? playerMass / sum : 0.0f;
                    if (!body->IsKinematic()) body->SetVelocity(body->Velocity() - n * (d * share / dt));
                    push = n * (d * (1.0f - share));
                }
                // Lift gained from the edge just stepped on goes into the camera offset too, so
                // the view rises smoothly over it.
                if (other == _steppedEdgeCollider.TryGet()) _verticalCameraOffset += push.y;
                if (mine == _playerHeadCollider.TryGet() && push.y < 0.0f) headHitRoof = true;
                // Applied at once, so the next collider is tested against the position already
                // corrected.
                position += push;
                collisionResponse += push;
                total += push;
            }
        }
        // Pushes that cancel out, as between two close walls, leave nothing to gain from another
        // pass.
        if (!overlapped || total.SqrLength() < kSquaredTolerance) break;
    }
    return position;
}

// A wall whose feature opts out of player collision is passable just when its bounds are lower
// than 2.5; at that height or above it still blocks.
bool PlayerMovement::CanCollide(const engine::Collider& collider) const {
    if (collider.Owner().Layer() != Layer::Wall) return true;
    const WallFeature* feature = collider.Owner().FindInParents<WallFeature>();
    if (feature == nullptr || feature->CollideWithPlayer()) return true;
    return !(collider.Bounds().Size().y < 2.5f);
}

bool PlayerMovement::CalculateHeightAboveGround(float& heightAboveGround, float castDistance) {
    heightAboveGround = std::numeric_limits<float>::infinity();
    const float r = Player::Radius() - 0.01f;
    const Vec3 halfExtents{r, kSlabHalfHeight, r * engine::math::kPi / 20.0f};
    const float yaw = GetTransform().EulerAngles().y;
    const Vec3 position = GetTransform().Position();
    const Vec3 origin = position + Vec3{0.0f, 0.005f, 0.0f};
    bool hitAny = false;
    float highest = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < static_cast<int>(kSlabCount); ++i) {
        const engine::Quat turn = engine::Quat::FromEuler(0.0f, yaw + (static_cast<float>(i) + 0.5f) * kSlabAngle, 0.0f);
        const int count = engine::Physics::BoxCastNonAlloc(origin, halfExtents, Vec3::Down(), _raycastHitBuffer, turn,
                                                           castDistance, _collisionMask, engine::TriggerMode::Ignore);
        for (int h = 0; h < count; ++h) {
            hitAny = true;
            const float y = _raycastHitBuffer[static_cast<size_t>(h)].point.y;
            if (y > highest) highest = y;
        }
    }
    if (hitAny) heightAboveGround = position.y - highest;
    return hitAny;
}

void PlayerMovement::OnLateFrame() {
    if (!_player || _player->ControlMode() != PlayerControlMode::PlayerControlled) return;
    PlaceCamera();
}

void PlayerMovement::PlaceCamera() {
    PlayerCamera* camera = _player->Camera();
    if (camera == nullptr) return;
    engine::Transform& rig = camera->GetTransform();
    // Frames fall between fixed steps, so the body is carried forward by the time since the last
    // one: 0.01 s at speed 3 puts the camera 0.03 ahead. The cap limits the guess after a long
    // stall.
    const float sinceStep = engine::Time::Now() - _lastPhysicsStepTime;
    const float maxStep = engine::Time::MaxStep();
    const float t = sinceStep < maxStep ? sinceStep : maxStep;
    const Vec3 body = GetTransform().Position();
    // Lateral speed is the measured one, so the view does not drift into a wall the body is held
    // by. Vertical speed is the simulated one, because a step-up would show as a huge measured
    // jump.
    const Vec3 B = body + Vec3{_measuredVelocity.x, _velocity.y, _measuredVelocity.z} * t;
    const float E = B.y + Player::Height() - 0.25f;

    if (_player->IsDead()) {
        const Vec3 D = B + Vec3{0.0f, DEAD_EYE_HEIGHT_OFFSET, 0.0f};
        const SecondWindAbility* secondWind = _player->GetAbility<SecondWindAbility>();
        // A second wind raises the view from the lying height to eye height in line with its
        // progress; before that, or without one, the view sinks to the lying height.
        const float p = secondWind && secondWind->IsResurrecting() ? secondWind->ResurrectionProgress() : 0.0f;
        if (p > 0.0f)
            rig.SetPosition(D + (Vec3{B.x, E, B.z} - D) * engine::math::Clamp01(p));
        else
            rig.SetPosition(Framework::MathUtils::Approach(rig.Position(), D, 10.0f));
        return;
    }

    float target = E - _verticalCameraOffset;
    // Just the way down is eased here. On the way up the height follows the target directly, since
    // the fading offset already smooths the rise.
    if (_cameraHeight > target) target = _cameraHeight + (target - _cameraHeight) * SmoothingFactor(_downwardCameraSmoothing);
    _cameraHeight = target;
    _verticalCameraOffset += (0.0f - _verticalCameraOffset) * SmoothingFactor(_upwardCameraSmoothing);
    // Bounds the lag, and also brings back a height that went stale while the dead branch was in
    // use.
    _cameraHeight = engine::math::Clamp(_cameraHeight, E - MAX_CAMERA_DISPLACEMENT, E + MAX_CAMERA_DISPLACEMENT);

    const Vec3 rigPosition = rig.Position();
    Vec3 c{rigPosition.x, 0.0f, rigPosition.z};
    const Vec3 p{B.x, 0.0f, B.z};
    const Vec3 away = c - p;
    // The lag is cut to its limit before easing, so a sudden long move does not leave the camera
    // far behind.
    if (away.Length() > MAX_CAMERA_DISPLACEMENT) c = p + away.Normalized() * MAX_CAMERA_DISPLACEMENT;
    const Vec3 next = c + (p - c) * SmoothingFactor(_lateralCameraSmoothing);
    rig.SetPosition(Vec3{next.x, _cameraHeight, next.z});
}

// The fields are the same ones the copy constructor carries over; a new tuning value belongs in
// both lists.
ENGINE_DESCRIBE(PlayerMovement) {
    ENGINE_FIELD(_upwardCameraSmoothing);
    ENGINE_FIELD(_downwardCameraSmoothing);
    ENGINE_FIELD(_lateralCameraSmoothing);
    ENGINE_FIELD(_groundFriction);
    ENGINE_FIELD(_groundAcceleration);
    ENGINE_FIELD(_maxVelocityGround);
    ENGINE_FIELD(_airAcceleration);
    ENGINE_FIELD(_maxVelocityAir);
    ENGINE_FIELD(_gravityMultiplier);
    ENGINE_FIELD(_terminalVelocity);
    ENGINE_FIELD(_jumpVelocity);
    ENGINE_FIELD(_jumpGraceTime);
    ENGINE_FIELD(_stepHeight);
    ENGINE_FIELD(_maxStepAngle);
    ENGINE_FIELD(_maxJumpAngle);
    ENGINE_FIELD(_minSlidingAngle);
    ENGINE_FIELD(_maxSlideVelocity);
    ENGINE_METHOD(Move);
    ENGINE_METHOD(TryJump);
    ENGINE_METHOD(StopMoving);
}

}  // namespace Game
