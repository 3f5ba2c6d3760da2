/*
 * Moves a snake with forces and velocities from crawling through charge and lunge to death, and
 * runs the bucket and attack state that supply snakes. Snake::OnFixedStep follows the path until
 * the target is in range, fills the charge timer, then Launch hands over to SnakeHead, whose
 * OnFrame bites and counts the cooldown. The head's attacking flag and cooldown hold the body
 * back, while the snake's charge timer shows the tongue. SnakeBucketAttackState pulls the
 * carrier's weapon trigger at growing intervals, and SnakeBucket tries to release one more snake
 * after the carrier dies. The owner set on a snake's Projectile exempts that carrier from its
 * bite.
 */
#include "game/enemies/Snake.h"

#include <array>
#include <cmath>
#include <string_view>

#include "framework/engine/MiscExtensionsEngine.h"
#include "framework/engine/MiscExtensionsInvoke.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyCoverPoints.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/HumanoidRig.h"
#include "game/player/BloodCamera.h"
#include "game/player/Player.h"
#include "game/player/PlayerCamera.h"
#include "game/player/Projectile.h"
#include "game/player/Weapon.h"
#include "game/state/GameplayManager.h"
#include "game/state/Layer.h"
#include "game/state/LayerMasks.h"
#include "game/world/CullingManager.h"
#include "game/world/Room.h"
#include "game/world/WorldMaterial.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sound/EffectSoundInstance.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

using engine::Vec3;

namespace {

// Shared by SetTarget and RunForCover, so changing it moves both the tolerance for path ends and
// the one for cover points.
constexpr float kSnapDistance = 1.0f;
// Degrees. The span of 2000 covers more than five full turns, so the sine in MoveAlongPath can
// start anywhere on the circle.
constexpr float kWiggleRange = 1000.0f;
// Upward part of the crawl push, beside a horizontal part no longer than 1; it is scaled by
// _acceleration like the rest.
constexpr float kClimb = 0.2f;
constexpr float kChargeDamping = 0.975f;
constexpr float kLaunchHeight = 2.0f;
// Share of the launch speed lost along the chain; Launch shows the resulting factors.
constexpr float kLaunchFalloff = 0.5f;
constexpr float kFallenOutHeight = -10.0f;
constexpr float kMovingSpeed = 0.1f;
constexpr float kBucketSwing = 20.0f;
constexpr float kBucketTwist = 45.0f;
constexpr size_t kBiteBufferSize = 32;

// Shared by every head, main thread only.
std::array<engine::Collider*, kBiteBufferSize> gBiteBuffer{};

Vec3 Ground(const Vec3& v) { return {v.x, 0.0f, v.z}; }

// Damage without a type matches no name, so callers treat it as an ordinary hit: neither a kick, a
// bullet nor toxic.
bool IsType(const Damage& damage, std::string_view name) {
    const DamageType* type = damage.Type.TryGet();
    return type != nullptr && type->Name() == name;
}

void PlayAt(const engine::Ref<SoundManager::EffectSoundBank>& bank, const Vec3& at) {
    SoundManager::EffectSoundBankExtenstions::Play(bank, at);
}

// Recurses through the whole subtree, because setting the layer on the root object alone would
// leave the children on their old layers.
void SetLayerInTree(engine::Transform& t, int layer) {
    t.Owner().SetLayer(layer);
    for (size_t i = 0; i < t.ChildCount(); ++i) SetLayerInTree(t.Child(i), layer);
}

}  // namespace

// ---- SnakeHead ----

void SnakeHead::OnCreate() { _snake = Owner().FindInParents<Snake>(engine::Inactive::Include); }

// The cooldown is filled here but stands still during the lunge, since OnFrame returns before
// counting it down. The full wait therefore begins only when the attack ends, however long the
// flight took.
void SnakeHead::StartAttack() {
    _isAttacking = true;
    _attackCooldownTimer = _attackCooldown;
}

// Called when the snake dies. Bite and OnContactBegin clear the flag themselves and rely on the
// cooldown that StartAttack already filled.
void SnakeHead::StopAttack() {
    _isAttacking = false;
    _attackCooldownTimer = _attackCooldown;
}

// Either bites or cools down in a frame, never both. The timer may run below zero, which is
// harmless because Snake::OnFixedStep only asks whether it is above zero.
void SnakeHead::OnFrame() {
    const Snake* snake = GetSnake();
    // The tongue shows only while a charge is building. Launch, death and a target leaving the
    // range all put the charge timer back to zero, which hides it again without further calls.
    if (engine::SceneObject* tongue = _tongue.TryGet())
        tongue->SetActive(snake != nullptr && snake->AttackChargeTimer() > 0.0f);
    if (_isAttacking) {
        Bite();
        return;
    }
    _attackCooldownTimer -= engine::Time::Step();
}

// Tests a sphere at the attack point, then filters what it finds and damages the rest. A frame
// without a hit leaves the attack running, so the sphere is tested again next frame until
// something is bitten or the head touches something.
void SnakeHead::Bite() {
    const Snake* snake = GetSnake();
    const engine::Component* owner = snake != nullptr ? snake->GetOwner() : nullptr;
    const Vec3 head = GetTransform().Position();
    // Results are limited to the 32 slots of the shared buffer, and just the first count entries
    // belong to this query.
    const int count = engine::Physics::OverlapSphereNonAlloc(GetTransform().LocalToWorldPoint(_attackPointOffset),
                                                             _attackPointRadius, gBiteBuffer,
                                                             LayerMasks::ThingsThatSnakesCanHit);
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = gBiteBuffer[static_cast<size_t>(i)];
        if (collider == nullptr) continue;
        // Skips this snake's own segments and also those of other snakes, so snakes do not bite
        // one another.
        if (collider->Owner().FindInParents<Snake>(engine::Inactive::Include) != nullptr) continue;
        const Enemy* enemy = collider->Owner().FindInParents<Enemy>(engine::Inactive::Include);
        // The carrier that threw the snake is spared. Both pointers are compared as Component, the
        // type GetOwner returns; a snake without an owner spares no enemy.
        if (owner != nullptr && enemy != nullptr && static_cast<const engine::Component*>(enemy) == owner) continue;
        const Vec3 point = collider->ClosestPoint(head);
        const Vec3 direction = (point - head).Normalized();
        // One collider can have several damage receivers above it, and each is told of the hit.
        for (IDamagable* damagable : collider->Owner().FindAllInParents<IDamagable>(engine::Inactive::Include)) {
            damagable->OnDamageTaken(_damage, point, direction, this, collider);
            PlayAt(_hitSound, head);
            // Ends the attack for later frames only; the loops still finish, so other colliders in
            // the same sphere are bitten too.
            _isAttacking = false;
        }
    }
    // Drops the collider pointers so the shared buffer holds none of them between bites, when
    // their objects may be destroyed.
    gBiteBuffer.fill(nullptr);
}

// Contact of any kind ends a lunge, including one that misses and lands on the floor. Without
// this, a head that bit nothing would stay in attack and the body would never move again, as the
// cooldown would not start to run.
void SnakeHead::OnContactBegin(const engine::Collision&) { _isAttacking = false; }

// ---- Snake ----

void Snake::OnCreate() {
    // The player is looked up here because OnFirstFrame may need it as the first target.
    _player = Player::Instance();
    _path.Clear();
    // Null when the object has no Projectile component; GetOwner then reports no carrier.
    _projectile = Owner().Get<Projectile>();
    _wiggleAngle = engine::Random::Range(-kWiggleRange, kWiggleRange);
}

void Snake::OnFirstFrame() {
    // The loop is started once and paused at once, then kept for the snake's life: MoveAlongPath
    // resumes it, TryToCharge pauses it and death destroys it.
    _movementSoundInstance =
        SoundManager::EffectSoundBankExtenstions::Play(_movementSound, engine::Ref<engine::Transform>(&GetTransform()));
    if (SoundManager::EffectSoundInstance* sound = _movementSoundInstance.TryGet()) {
        sound->SetLooping(true);
        sound->Pause();
    }
    if (_targetPlayerOnSpawn)
        if (const Player* player = _player.TryGet()) SetTarget(engine::Ref<engine::Transform>(&player->GetTransform()));
    if (EnemyManager* manager = EnemyManager::Instance().TryGet()) manager->RegisterSnake(*this);
}

// A killed snake has already left the enemy manager in OnDamageTaken, so that call comes a second
// time here. A snake destroyed alive was never registered for culling by this code, yet is
// deregistered all the same.
void Snake::OnDestroyed() {
    if (EnemyManager* manager = EnemyManager::Instance().TryGet()) manager->DeregisterSnake(*this);
    if (CullingManager* culling = CullingManager::Instance().TryGet()) culling->DeregisterCullable(this);
}

engine::Rigidbody* Snake::HeadBody() const noexcept { return _headRigidbody.TryGet(); }

// Falls back to the object's own transform when the head body is gone, so callers need no null
// check.
Vec3 Snake::HeadPosition() const {
    const engine::Rigidbody* head = HeadBody();
    return head != nullptr ? head->Position() : GetTransform().Position();
}

engine::Component* Snake::GetOwner() const noexcept {
    const Projectile* projectile = _projectile.TryGet();
    return projectile != nullptr ? projectile->GetOwner() : nullptr;
}

// Null is allowed: it empties the path and leaves the snake idle, still held upright. The path
// keeps the target's position as it is now, whereas TryToCharge reads the live position each step,
// so a target that walks into range is attacked even off the path.
void Snake::SetTarget(const engine::Ref<engine::Transform>& target) {
    _target = target;
    _path.Clear();
    const engine::Transform* t = _target.TryGet();
    if (t == nullptr) return;
    Vec3 from = HeadPosition();
    Vec3 to = t->Position();
    Vec3 snapped;
    // An end with no mesh close enough keeps its raw position, and the path is requested from
    // there anyway.
    if (engine::NavMesh::SamplePosition(from, kSnapDistance, snapped)) from = snapped;
    if (engine::NavMesh::SamplePosition(to, kSnapDistance, snapped)) to = snapped;
    engine::NavMesh::CalculatePath(from, to, _path);
}

// Steering and charging run only for a living snake with a target and a head that is neither
// attacking nor cooling down. A lunge is thus left to physics until it ends and the cooldown has
// passed.
void Snake::OnFixedStep() {
    const SnakeHead* head = Head();
    const bool busy = head != nullptr && (head->IsAttacking() || head->AttackCooldownTimer() > 0.0f);
    if (_isAlive && _target && !busy) {
        // A charge that has begun stops the crawl. On the step that enters the range both calls
        // run, since the timer leaves zero only inside TryToCharge.
        if (!(_attackChargeTimer > 0.0f)) MoveAlongPath();
        TryToCharge();
    }
    // Runs for dead snakes too, with the sign reversed, which rolls the body belly up.
    KeepUpright(_isAlive ? 1.0f : -1.0f);
}

// Pushes the head toward the next corner and caps its speed; no force is applied to the other
// segments, which are left to follow. With fewer than two corners there is nowhere to go, and
// nothing happens.
void Snake::MoveAlongPath() {
    engine::Rigidbody* head = HeadBody();
    if (head == nullptr || _path.CornerCount() < 2) return;
    // Corner 0 is the start of the path, so corner 1 is the first one to head for.
    const Vec3 d = (_path.Corners()[1] - head->Position()).Normalized();
    // The sine turns the stored phase into a sideways turn between minus and plus _wiggleMaxAngle.
    // With a maximum of 30, a phase of 90 gives 30 degrees and a phase of 180 gives none.
    const float turn = _wiggleMaxAngle * std::sin(_wiggleAngle * engine::math::kDeg2Rad);
    const Vec3 turned = engine::Quat::FromAxisAngle(Vec3::Up(), turn) * d;
    const float length = turned.Length();
    // The height of the direction is dropped and kClimb takes its place. A turned direction of
    // (0.6, 0, 0.8) with an acceleration of 10 gives a push of (6, 2, 8). The length test avoids
    // dividing by zero when the head is exactly on the corner.
    const float hx = length > 0.0f ? turned.x / length : 0.0f;
    const float hz = length > 0.0f ? turned.z / length : 0.0f;
    head->AddForce(Vec3(hx, kClimb, hz) * _acceleration, engine::ForceMode::Acceleration);
    const Vec3 v = head->Velocity();
    const Vec3 flat = Ground(v);
    // Only the horizontal speed is capped, so falling and climbing stay untouched. With a maximum
    // of 3, a velocity of (6, 1, 8) has a flat length of 10 and becomes (1.8, 1, 2.4).
    if (flat.Length() > _maxSpeed) {
        const Vec3 capped = flat.Normalized() * _maxSpeed;
        head->SetVelocity(Vec3(capped.x, v.y, capped.z));
    }
    if (SoundManager::EffectSoundInstance* sound = _movementSoundInstance.TryGet())
        if (!sound->IsPlaying()) sound->Resume();
}

// Builds the charge while the target stays in range and launches when it is full. Distance is
// measured on the ground plane, so a target on a ledge straight above counts as near.
void Snake::TryToCharge() {
    const engine::Transform* target = _target.TryGet();
    if (target == nullptr) return;
    const Vec3 toTarget = Ground(target->Position() - HeadPosition());
    const float d = toTarget.Length();
    // Leaving the range throws the whole charge away; the next approach starts from zero, and the
    // crawl resumes on the next step.
    if (d > _attackRange) {
        _attackChargeTimer = 0.0f;
        return;
    }
    const Vec3 u = toTarget.Normalized();
    // Flat direction plus an equal part downward: the raised head looks 45 degrees down toward the
    // target.
    KeepHeadRaised(_attackingHeadHeight, (u - Vec3(0.0f, 1.0f, 0.0f)).Normalized());
    for (const engine::Ref<engine::Rigidbody>& ref : _segmentRigidbodies)
        if (engine::Rigidbody* body = ref.TryGet()) body->SetVelocity(body->Velocity() * kChargeDamping);
    if (SoundManager::EffectSoundInstance* sound = _movementSoundInstance.TryGet())
        if (sound->IsPlaying()) sound->Pause();
    // Exactly zero means this is the first step of a charge, so the sound plays once. It must be
    // tested before the timer advances.
    if (_attackChargeTimer == 0.0f) PlayAt(_attackChargeSound, GetTransform().Position());
    _attackChargeTimer += engine::Time::Step();
    if (_attackChargeTimer >= _attackChargeDuration) {
        // Reset before the launch so that the next charge, after the cooldown, starts afresh and
        // plays its sound again.
        _attackChargeTimer = 0.0f;
        // Aims above the target's position to give the lunge some height.
        Launch(target->Position() + Vec3(0.0f, kLaunchHeight, 0.0f));
    }
}

// Turns the head and holds one segment at a height above the floor, like a spring. The push grows
// with the error and changes sign: for a height of 0.5 over a floor at 0, a segment at 0.2 is
// pushed up by 0.3 times _headRaiseForce, one at 0.7 down by 0.2 times. Without floor below there
// is no push.
void Snake::KeepHeadRaised(float height, const Vec3& lookDirection) {
    if (engine::Rigidbody* head = HeadBody())
        Framework::MiscExtensions::AddAlignmentTorque(*head, lookDirection, _headFaceForce, engine::ForceMode::Impulse);
    engine::Rigidbody* raised = _attackPoseRaisedSegment.TryGet();
    if (raised == nullptr) return;
    engine::RaycastHit hit;
    const Vec3 from = raised->Position();
    if (engine::Physics::Raycast(from, Vec3::Down(), hit, engine::math::kInfinity, LayerMasks::Floor,
                                 engine::TriggerMode::Ignore))
        raised->AddForce(Vec3(0.0f, _headRaiseForce * (hit.point.y + height - from.y), 0.0f),
                         engine::ForceMode::Impulse);
}

// Overwrites velocities instead of adding force, so earlier motion does not affect the lunge.
// Without a head body nothing is launched and no attack starts.
void Snake::Launch(const Vec3& point) {
    engine::Rigidbody* head = HeadBody();
    if (head == nullptr) return;
    const Vec3 v = (point - head->Position()).Normalized() * _attackLaunchSpeed;
    head->SetVelocity(v);
    const size_t n = _segmentRigidbodies.size();
    // The rear gets less speed than the front. With five segments the factors are 1.0, 0.9, 0.8,
    // 0.7 and 0.6, so list order must run from head to tail.
    for (size_t i = 0; i < n; ++i)
        if (engine::Rigidbody* body = _segmentRigidbodies[i].TryGet())
            body->SetVelocity(v * (1.0f - kLaunchFalloff * static_cast<float>(i) / static_cast<float>(n)));
    if (SnakeHead* snakeHead = Head()) snakeHead->StartAttack();
    PlayAt(_attackSound, head->Position());
}

// Applies equal and opposite vertical impulses at two points on either side of the head. They
// cancel as a push and leave only a turning effect, which vanishes once the head's local up axis
// is vertical. With direction -1 the points swap places and the same impulses turn it upside down.
void Snake::KeepUpright(float direction) {
    const engine::Rigidbody* head = HeadBody();
    if (head == nullptr) return;
    const engine::Transform& h = head->GetTransform();
    const Vec3 top = h.LocalToWorldPoint(Vec3(0.0f, direction, 0.0f));
    const Vec3 bottom = h.LocalToWorldPoint(Vec3(0.0f, -direction, 0.0f));
    // The two points come from the head, so each listed body is turned by the head's tilt and not
    // by its own.
    for (const engine::Ref<engine::Rigidbody>& ref : _keepUprightRigidbodies)
        if (engine::Rigidbody* body = ref.TryGet()) {
            body->AddForceAtPosition(Vec3::Up() * _uprightForce, top, engine::ForceMode::Impulse);
            body->AddForceAtPosition(Vec3::Down() * _uprightForce, bottom, engine::ForceMode::Impulse);
        }
}

// Impact sounds and blood come first and also play for a corpse; everything after the alive test
// happens once per snake. Toxic waste kills without blood or knockback.
void Snake::OnDamageTaken(const Damage& damage, const Vec3&, const Vec3& direction, engine::Component*,
                          engine::Collider*) {
    const bool kick = IsType(damage, "Kick");
    const bool toxic = IsType(damage, "Toxic Waste");
    if (const WorldMaterial* material = _worldMaterial.TryGet()) {
        if (kick) PlayAt(material->KickImpactSound, GetTransform().Position());
        if (IsType(damage, "Bullet")) PlayAt(material->BulletImpactSound, GetTransform().Position());
    }
    if (!toxic) {
        const PlayerCamera* camera = PlayerCamera::Instance().TryGet();
        if (BloodCamera* blood = camera != nullptr ? camera->Blood() : nullptr)
            blood->SpawnBlood(HeadPosition(), direction, _bloodColour, true, nullptr);
    }
    if (!_isAlive) return;

    // Culling starts at death, so a living snake is never switched off through this registration.
    if (CullingManager* culling = CullingManager::Instance().TryGet()) culling->RegisterCullable(this);
    // Cleared before the other objects are called, so that further damage arriving during those
    // calls ends at the alive test and cannot count the kill twice.
    _isAlive = false;
    _attackChargeTimer = 0.0f;
    // Without this, a snake killed in mid-lunge would go on biting.
    if (SnakeHead* head = Head()) head->StopAttack();
    PlayAt(_deathSound, HeadPosition());
    if (SoundManager::EffectSoundInstance* sound = _movementSoundInstance.TryGet()) sound->StopAndDestroy();
    _movementSoundInstance = {};

    for (const engine::Ref<engine::Renderer>& eye : _eyeRenderers)
        if (engine::Renderer* renderer = eye.TryGet()) renderer->SetSharedMaterial(_deadEyesMaterial);
    // Gives every collider found on a body's object the dead surface material; empty references
    // are passed over.
    const auto deaden = [this](const engine::Rigidbody* body) {
        if (body == nullptr) return;
        for (engine::Collider* c : body->Owner().GetAll<engine::Collider>()) c->SetMaterial(_deadPhysicMaterial);
    };
    for (const engine::Ref<engine::Rigidbody>& ref : _segmentRigidbodies) deaden(ref.TryGet());
    // The head is reached through SnakeHead, so it gets the material whether or not it is also
    // listed as a segment.
    if (const SnakeHead* head = Head()) deaden(head->Owner().Get<engine::Rigidbody>());

    if (!toxic) {
        // The hit's vertical part is replaced by 1, so the body is thrown upward even by a
        // downward hit: a direction of (1, 0, 0) becomes about (0.71, 0.71, 0).
        const Vec3 k = Vec3(direction.x, 1.0f, direction.z).Normalized();
        // Kicks use 0.3 of the force: with _deathKnockbackForce at 10, each segment gets 3 instead
        // of 10.
        const float force = _deathKnockbackForce * (kick ? KICK_KNOCKBACK_SCALE : 1.0f);
        for (const engine::Ref<engine::Rigidbody>& ref : _segmentRigidbodies)
            if (engine::Rigidbody* body = ref.TryGet()) body->AddForce(k * force, engine::ForceMode::Impulse);
    }
    if (GameplayManager* gameplay = GameplayManager::Instance().TryGet()) gameplay->OnSnakeKilled();
    if (EnemyManager* manager = EnemyManager::Instance().TryGet()) manager->DeregisterSnake(*this);
}

// An empty reference in that slot also falls back to the head.
Vec3 Snake::GetCullingPosition() {
    const engine::Rigidbody* body =
        CULLING_SEGMENT < _segmentRigidbodies.size() ? _segmentRigidbodies[CULLING_SEGMENT].TryGet() : nullptr;
    return body != nullptr ? body->Position() : HeadPosition();
}

// The first matching rule wins, and the order matters. A body below the fall limit is switched off
// before its speed is looked at, or one falling out of the level would stay active for as long as
// it fell. A corpse still moving is kept on so that it is not frozen in mid-air, and a visible
// room overrides isVisible.
void Snake::OnCullingChanged(bool isVisible, Room* room, CullingDistance distance) {
    const engine::Rigidbody* head = HeadBody();
    bool active;
    if (distance == CullingDistance::NeverCull)
        active = true;
    else if (distance == CullingDistance::AlwaysCull || GetCullingPosition().y < kFallenOutHeight)
        active = false;
    else if (head != nullptr && !head->IsSleeping() && head->Velocity().Length() > kMovingSpeed)
        active = true;
    else if (room != nullptr && room->IsCullingVisible())
        active = true;
    else
        active = isVisible;
    Owner().SetActive(active);
}

// ---- SnakeBucket ----

void SnakeBucket::OnCreate() { _rigidbody = Owner().Get<engine::Rigidbody>(); }

void SnakeBucket::OnFirstFrame() {
    // While carried, the bucket must not collide with its carrier or the scene; OnDeath turns
    // collisions back on.
    if (engine::Rigidbody* body = _rigidbody.TryGet()) body->SetDetectCollisions(false);
    // The carrier has to be found while the bucket is still its child. OnFrame unparents the
    // bucket, after which a search upward would not reach the enemy.
    _enemy = Owner().FindInParents<Enemy>(engine::Inactive::Include);
}

engine::Joint* SnakeBucket::HandJoint() const noexcept { return _handJoint.TryGet(); }
Enemy* SnakeBucket::Carrier() const noexcept { return _enemy.TryGet(); }

// Does its work once, then returns at the flag. It turns the bucket from a child of the hand into
// a free body hung from it by a joint.
void SnakeBucket::OnFrame() {
    if (_hasHandJoint) return;
    _hasHandJoint = true;
    engine::Transform* parent = GetTransform().Parent();
    // The search starts at the parent because the bucket has a rigidbody of its own, which is not
    // the one to hang from. It must come before SetParent clears the parent.
    engine::Rigidbody* hand =
        parent != nullptr ? parent->Owner().FindInParents<engine::Rigidbody>(engine::Inactive::Include) : nullptr;
    SetLayerInTree(GetTransform(), Layer::PropNonColliding);
    engine::Rigidbody* body = _rigidbody.TryGet();
    if (body != nullptr) body->SetKinematic(false);
    // Keeping the world pose leaves the bucket at the hand when the joint is made.
    GetTransform().SetParent(nullptr, engine::KeepWorld::Yes);
    auto& joint = Owner().Add<engine::SixDofJoint>();
    engine::SixDofJointSettings settings = engine::SixDofJointSettings::Character(
        Vec3(), Vec3(1.0f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), -kBucketSwing, kBucketSwing, kBucketSwing, kBucketTwist);
    joint.SetSettings(settings);
    joint.SetConnectedBody(hand);
    _handJoint = engine::Ref<engine::Joint>(&joint);
}

// Drops the bucket: collisions on, joint gone, per-frame work off. The last snake follows after a
// short delay.
void SnakeBucket::OnDeath(const Damage&, const Vec3&, const Vec3&, engine::Component*, engine::Collider*) {
    // The callback holds a Ref and looks it up when it runs, so a bucket destroyed during the
    // delay is skipped.
    Framework::MiscExtensions::InvokeDelayed(*this, FINAL_SNAKE_DELAY, [self = engine::Ref<SnakeBucket>(this)] {
        if (SnakeBucket* bucket = self.TryGet()) bucket->ReleaseFinalSnake();
    });
    if (engine::Rigidbody* body = _rigidbody.TryGet()) body->SetDetectCollisions(true);
    if (engine::Joint* joint = HandJoint()) engine::Destroy(engine::Ref<engine::Object>(joint));
    _handJoint = {};
    // Set even if no joint was ever made, so that OnFrame cannot hang the bucket on a dead
    // carrier's hand.
    _hasHandJoint = true;
    SetEnabled(false);
}

Vec3 SnakeBucket::SpawnPoint() const { return GetTransform().LocalToWorldPoint(_snakeSpawnPointOffset); }

bool SnakeBucket::CanSpawnSnake() const {
    return !engine::Physics::CheckSphere(SpawnPoint(), _snakeSpawnPointRadius, LayerMasks::ThingsEnemiesCanCollideWith,
                                         engine::TriggerMode::Ignore);
}

// The prop snakes vanish in any case, but a blocked spawn point or a missing template means no
// live snake, and there is no second try.
void SnakeBucket::ReleaseFinalSnake() {
    if (engine::SceneObject* props = _propSnakes.TryGet()) props->SetActive(false);
    const engine::Template* snake = _snakeProjectileTemplate.TryGet();
    if (snake == nullptr || !CanSpawnSnake()) return;
    // Created a little above the point that was tested for room.
    const engine::Ref<engine::SceneObject> made =
        snake->Instantiate(SpawnPoint() + Vec3(0.0f, FINAL_SNAKE_HEIGHT, 0.0f), GetTransform().Rotation());
    // Recording the carrier here is what lets Snake::GetOwner, and through it the bite filter,
    // recognise it.
    if (engine::SceneObject* object = made.TryGet())
        if (Projectile* projectile = object->Get<Projectile>()) projectile->SetOwner(_enemy.TryGet());
}

// ---- SnakeBucketAttackState ----

void SnakeBucketAttackState::OnCreate() {
    EnemyState::OnCreate();
    _enemyCoverPoints = Owner().FindInChildren<EnemyCoverPoints>(engine::Inactive::Include);
}

// Starts the surprise animation and sets the first wait. That wait is not counted until the
// surprise is over and any run to cover has ended.
void SnakeBucketAttackState::OnFirstFrame() {
    if (HumanoidRig* rig = GetHumanoidRig()) rig->Surprise();
    _snakeReleaseCooldown = _snakeReleaseInterval;
}

// Three phases, each returning before the next: wait for the surprise animation, run to cover,
// then face the player and throw. Without a rig the first phase does not end.
void SnakeBucketAttackState::OnFrame() {
    EnemyMovement* movement = Movement();
    if (!_hasFinishedSurprise) {
        const EnemyRig* rig = Rig();
        if (rig != nullptr && rig->IsTransitioningFromAnimatorState("Surprised")) {
            _hasFinishedSurprise = true;
            RunForCover();
        }
        return;
    }
    if (_isRunningForCover) {
        if (movement != nullptr) {
            movement->RunTowards(_coverPoint);
            movement->FaceTowardsPoint(_coverPoint);
        }
        // Height is ignored, so a cover point slightly above or below the transform still counts
        // as reached.
        if (Ground(_coverPoint - GetTransform().Position()).Length() < COVER_REACHED_DISTANCE) {
            if (movement != nullptr) movement->Stop();
            _isRunningForCover = false;
        }
        return;
    }
    if (movement != nullptr && Player::Instance()) movement->FaceTowardsPoint(Player::Position());
    _snakeReleaseCooldown -= engine::Time::Step();
    if (_snakeReleaseCooldown <= 0.0f) {
        ReleaseSnake();
        const Enemy* enemy = GetEnemy();
        // After a throw the carrier changes cover only if it can see the player; otherwise it
        // stays and throws again from the same place.
        if (enemy != nullptr && enemy->CanSeePlayer()) RunForCover();
    }
}

// Pulls and releases the trigger in one call. The count and the wait advance even when there is no
// weapon.
void SnakeBucketAttackState::ReleaseSnake() {
    if (HumanoidRig* rig = GetHumanoidRig()) rig->ReleaseSnake();
    const Enemy* enemy = GetEnemy();
    if (Weapon* weapon = enemy != nullptr ? enemy->GetWeapon() : nullptr) {
        weapon->PullTrigger();
        weapon->ReleaseTrigger();
    }
    // Counted before the wait is worked out, so the first wait is not zero: with an interval of 1
    // and a multiplier of 2.5 the waits are 2.5, 5 and 7.5 seconds.
    ++_numSnakesReleased;
    _snakeReleaseCooldown =
        _snakeReleaseInterval * _snakeReleaseIntervalMultiplier * static_cast<float>(_numSnakesReleased);
}

// Starts a run only once a point on the navigation mesh is known. On either failure the state is
// left as it was, and the carrier throws from where it stands.
void SnakeBucketAttackState::RunForCover() {
    const EnemyCoverPoints* cover = _enemyCoverPoints.TryGet();
    Vec3 point;
    if (cover == nullptr || !cover->FindCoverPoint(point)) return;
    Vec3 onMesh;
    if (!engine::NavMesh::SamplePosition(point, kSnapDistance, onMesh)) {
        const Enemy* enemy = GetEnemy();
        engine::Log::Warning("Couldn't find a viable position on the navmesh for a cover point",
                             enemy != nullptr ? &enemy->Owner() : nullptr);
        return;
    }
    _coverPoint = onMesh;
    _isRunningForCover = true;
}

// Lists the settings only; the attack flag, the cooldown and the found snake are run state and
// stay out.
ENGINE_DESCRIBE(SnakeHead) {
    ENGINE_FIELD(_attackCooldown);
    ENGINE_FIELD(_damage);
    ENGINE_FIELD(_attackPointOffset);
    ENGINE_FIELD(_attackPointRadius);
    ENGINE_FIELD(_hitSound);
    ENGINE_FIELD(_tongue);
}

ENGINE_DESCRIBE(Snake) {
    ENGINE_FIELD(_headRigidbody);
    ENGINE_FIELD(_segmentRigidbodies);
    ENGINE_FIELD(_keepUprightRigidbodies);
    ENGINE_FIELD(_attackPoseRaisedSegment);
    ENGINE_FIELD(_snakeHead);
    ENGINE_FIELD(_deadPhysicMaterial);
    ENGINE_FIELD(_uprightForce);
    ENGINE_FIELD(_headRaiseForce);
    ENGINE_FIELD(_headFaceForce);
    ENGINE_FIELD(_acceleration);
    ENGINE_FIELD(_maxSpeed);
    ENGINE_FIELD(_wiggleMaxAngle);
    ENGINE_FIELD(_deathKnockbackForce);
    ENGINE_FIELD(_targetPlayerOnSpawn);
    ENGINE_FIELD(_attackRange);
    ENGINE_FIELD(_attackChargeDuration);
    ENGINE_FIELD(_attackLaunchSpeed);
    ENGINE_FIELD(_attackingHeadHeight);
    ENGINE_FIELD(_worldMaterial);
    ENGINE_FIELD(_movementSound);
    ENGINE_FIELD(_attackChargeSound);
    ENGINE_FIELD(_attackSound);
    ENGINE_FIELD(_deathSound);
    ENGINE_FIELD(_bloodColour);
    ENGINE_FIELD(_eyeRenderers);
    ENGINE_METHOD(SetTarget);
    type.Implements<IDamagable>();
    type.Implements<ICullable>();
}

ENGINE_DESCRIBE(SnakeBucket) {
    ENGINE_FIELD(_snakeSpawnPointOffset);
    ENGINE_FIELD(_snakeSpawnPointRadius);
    ENGINE_FIELD(_snakeProjectileTemplate);
    ENGINE_FIELD(_propSnakes);
    ENGINE_METHOD(ReleaseFinalSnake);
    type.Implements<IDeathListener>();
}

}  // namespace Game
