/*
 * Runs an enemy whose head is a bomb: it notices the player, chases, lights a fuse and explodes,
 * or leaves the head behind as a separate bomb. SuicideAttackState picks the moment and calls
 * Aggro and StartDetonation on SuicideBomber, whose OnFrame then burns the fuse down. _canExplode
 * is the shared guard: Explode and DetachHead both clear it, so the body either explodes or gives
 * up its head, once. After DetachHead, BombEnemyHead carries the explosive and goes off by bullet,
 * explosion, stomp or a hard impact after a kick.
 */
#include "game/enemies/SuicideBomber.h"

#include <algorithm>

#include "framework/engine/LayerMaskExtensions.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/HumanoidPart.h"
#include "game/enemies/HumanoidRig.h"
#include "game/player/Damage.h"
#include "game/player/EffectsManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerMeleeAttack.h"
#include "game/state/LayerMasks.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sound/EffectSoundInstance.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

using engine::Vec3;

namespace {

// Delay in seconds before the stopped fuse sparks are destroyed, giving particles already in the
// air time to fade.
constexpr float kSparksLifetime = 2.0f;
// Offset in the head part's local space at which DetachHead places the loose head.
const Vec3 kHeadLocalPoint(-0.1937f, 0.0336f, 0.0f);

bool IsType(const Damage& damage, std::string_view name) {
    const DamageType* type = damage.Type.TryGet();
    return type != nullptr && type->Name() == name;
}

void CreateExplosionEffect(const Vec3& position) {
    if (EffectsManager* effects = EffectsManager::Instance().TryGet()) effects->CreateExplosionEffect(position);
}

Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0.0f, v.z); }

}  // namespace

// ---- BombEnemyHead ----

void BombEnemyHead::OnCreate() { _rigidbody = Owner().Get<engine::Rigidbody>(); }

// Remembers the speed from before an impact. By the time OnContactBegin runs, the collision may
// already have slowed the body, and its current velocity alone would miss a hard hit.
void BombEnemyHead::OnFixedStep() {
    if (const engine::Rigidbody* body = _rigidbody.TryGet()) _lastVelocity = body->Velocity().Length();
}

void BombEnemyHead::OnDamageTaken(const Damage& damage, const Vec3&, const Vec3&, engine::Component*,
                                  engine::Collider*) {
    if (IsType(damage, "Bullet") || IsType(damage, "Explosion")) Explode();
}

// Arms the head for impact and either explodes at once on a stomp or sends it flying. The
// direction is flattened and given a small lift: (1, 0, 0) becomes about (0.98, 0.2, 0) times
// KICK_IMPULSE.
void BombEnemyHead::OnKicked(const PlayerMeleeAttack& attack, const Vec3&, const Vec3& direction, engine::Collider*) {
    _wasKicked = true;
    if (attack.Name() == "Stomp Kick") {
        Explode();
        return;
    }
    if (engine::Rigidbody* body = _rigidbody.TryGet())
        body->AddForce((Flat(direction) + Vec3(0.0f, 0.2f, 0.0f)).Normalized() * KICK_IMPULSE,
                       engine::ForceMode::Impulse);
}

// Only a kicked head explodes on impact, so one that merely drops from the body does not. The
// contact must be hard, and the head itself must be or have just been fast; something fast
// striking a resting head is not enough.
void BombEnemyHead::OnContactBegin(const engine::Collision& collision) {
    if (!_wasKicked || _hasExploded) return;
    if (collision.relativeVelocity.Length() <= IMPACT_VELOCITY_THRESHOLD) return;
    const engine::Rigidbody* body = _rigidbody.TryGet();
    const float speed = body != nullptr ? body->Velocity().Length() : 0.0f;
    if (speed > IMPACT_VELOCITY_THRESHOLD || _lastVelocity > IMPACT_VELOCITY_THRESHOLD) Explode();
}

void BombEnemyHead::Explode() {
    // The flag is set before the blast because explosion damage reaching this head would call
    // Explode again through OnDamageTaken.
    if (_hasExploded) return;
    _hasExploded = true;
    const Vec3 position = GetTransform().Position();
    CreateExplosionEffect(position);
    _explosion.Explode(position, this, Explosion::EXPLOSION_DAMAGE, Explosion::EXPLOSION_DAMAGE);
    engine::Destroy(engine::Ref<engine::Object>(&Owner()));
}

// ---- SuicideBomber ----

SuicideBomber::SuicideBomber(const SuicideBomber& other)
    : engine::Behaviour(other),
      _head(other._head),
      _headRenderer(other._headRenderer),
      _wickRenderer(other._wickRenderer),
      _fuseSparks(other._fuseSparks),
      _headBone(other._headBone),
      _explosion(other._explosion),
      _detonationTime(other._detonationTime),
      _headEmissiveColour(other._headEmissiveColour),
      _colourChangeCurve(other._colourChangeCurve),
      _headScaleCurve(other._headScaleCurve),
      _maxHeadSize(other._maxHeadSize),
      _aggroSound(other._aggroSound),
      _detonateSound(other._detonateSound) {}

void SuicideBomber::OnCreate() {
    // The fuse is filled here but burns only after StartDetonation.
    _detonateTimer = _detonationTime;
    _enemy = Owner().FindInChildren<Enemy>(engine::Inactive::Include);
    _rig = Owner().FindInChildren<HumanoidRig>(engine::Inactive::Include);
}

// Null when the rig, its chest part or that part's body is missing; callers then treat the chest
// as not moving fast.
engine::Rigidbody* SuicideBomber::ChestBody() const {
    const HumanoidRig* rig = _rig.TryGet();
    const HumanoidPart* chest = rig != nullptr ? rig->Chest() : nullptr;
    return chest != nullptr ? chest->PartRigidbody() : nullptr;
}

// The sound follows the head where there is one, as the bomber starts to run.
void SuicideBomber::Aggro() {
    _isAggro = true;
    const BombEnemyHead* head = _head.TryGet();
    engine::Transform& follow = head != nullptr ? head->GetTransform() : GetTransform();
    SoundManager::EffectSoundBankExtenstions::Play(_aggroSound, engine::Ref<engine::Transform>(&follow));
}

// Only lights the fuse; OnFrame counts it down and explodes. The sound instance is kept so that
// OnDeath can cut it short.
void SuicideBomber::StartDetonation() {
    _hasBeenDetonated = true;
    const BombEnemyHead* head = _head.TryGet();
    const Vec3 at = head != nullptr ? head->GetTransform().Position() : GetTransform().Position();
    _detonateSoundInstance = SoundManager::EffectSoundBankExtenstions::Play(_detonateSound, at);
}

void SuicideBomber::OnFrame() {
    const float dt = engine::Time::Step();
    // Counts down ahead of the early return, because the delay is set by a kick that kills and
    // must run out on a dead bomber.
    _dontExplodeTimer -= dt;
    const Enemy* enemy = _enemy.TryGet();
    // Once exploded the fuse is spent, even when the blast left the bomber alive.
    if (!_hasBeenDetonated || !_canExplode || enemy == nullptr || !enemy->IsAlive()) return;
    _detonateTimer -= dt;
    // Fuse progress from 0 to 1: with a time of 2 and 1.5 left it is 0.25. A fuse time of zero
    // counts as finished. On the last frame it can pass 1 slightly, as the timer drops below zero.
    const float p = _detonationTime > 0.0f ? 1.0f - _detonateTimer / _detonationTime : 1.0f;
    if (engine::Renderer* renderer = _headRenderer.TryGet())
        if (const std::shared_ptr<engine::Material> material = renderer->GetMaterial()) {
            engine::Color colour = _headEmissiveColour;
            // The glow is carried by the alpha channel alone; the colour itself stays as
            // configured.
            colour.a = _colourChangeCurve.Evaluate(p);
            material->SetColor("_EmissiveColour", colour);
        }
    if (engine::Transform* bone = _headBone.TryGet()) {
        // The clamp keeps the head between normal and full size whatever the curve returns. With
        // _maxHeadSize at 1.5, a curve value of 0.5 gives a scale of 1.25.
        const float size = 1.0f + (_maxHeadSize - 1.0f) * std::clamp(_headScaleCurve.Evaluate(p), 0.0f, 1.0f);
        bone->SetLocalScale(Vec3(size, size, size));
    }
    if (_detonateTimer <= 0.0f) Explode();
}

// Notes when the chest was last fast, so that ShouldCollisionCauseExplosion can still recognise a
// throw after the impact has stopped the body.
void SuicideBomber::OnFixedStep() {
    if (!_canExplode) return;
    const engine::Rigidbody* chest = ChestBody();
    if (chest != nullptr && chest->Velocity().Length() > IMPACT_VELOCITY_THRESHOLD)
        _lastOverImpactThresholdTime = engine::Time::Now();
}

void SuicideBomber::OnPartCollision(const engine::Collision& collision, IEnemyPart& part) {
    if (_canExplode && ShouldCollisionCauseExplosion(collision, part)) Explode();
}

// Needs the kick delay to be over, a listed layer, a hard contact and a chest that is fast now or
// was so within RECENT_IMPACT_TIME. It does not ask whether the bomber is alive, so a body kicked
// to death can explode against a wall.
bool SuicideBomber::ShouldCollisionCauseExplosion(const engine::Collision& collision, IEnemyPart&) const {
    if (_dontExplodeTimer > 0.0f || !_canExplode) return false;
    if (!Framework::LayerMaskExtensions::Contains(LayerMasks::ThingsThatSuicideBombersExplodeAgainst, collision.layer))
        return false;
    if (collision.relativeVelocity.Length() <= IMPACT_VELOCITY_THRESHOLD) return false;
    const engine::Rigidbody* chest = ChestBody();
    if (chest != nullptr && chest->Velocity().Length() > IMPACT_VELOCITY_THRESHOLD) return true;
    return engine::Time::Now() - _lastOverImpactThresholdTime < RECENT_IMPACT_TIME;
}

// Shared by Explode and DetachHead. The collider shrinks along with the visuals, so that the body
// does not keep colliding as if the head were still there.
void SuicideBomber::HideHead() {
    if (engine::Renderer* wick = _wickRenderer.TryGet()) wick->SetEnabled(false);
    if (engine::Renderer* head = _headRenderer.TryGet()) head->SetEnabled(false);
    HumanoidRig* rig = _rig.TryGet();
    HumanoidPart* headPart = rig != nullptr ? rig->Head() : nullptr;
    if (headPart != nullptr)
        if (auto* capsule = headPart->Owner().FindInChildren<engine::CapsuleCollider>(engine::Inactive::Include))
            capsule->SetRadius(CAPSULE_RADIUS_WITHOUT_HEAD);
}

// Does nothing after the first explosion or once the head has been detached.
void SuicideBomber::Explode() {
    if (!_canExplode) return;
    // Undoes the swelling from OnFrame, which no longer touches the bone after this point.
    if (engine::Transform* bone = _headBone.TryGet()) bone->SetLocalScale(Vec3(1.0f, 1.0f, 1.0f));
    HideHead();
    // Must be cleared before the blast: explosion damage to this living bomber comes back through
    // OnDamageTaken and would explode it again.
    _canExplode = false;
    HumanoidRig* rig = _rig.TryGet();
    HumanoidPart* headPart = rig != nullptr ? rig->Head() : nullptr;
    const engine::Rigidbody* headBody = headPart != nullptr ? headPart->PartRigidbody() : nullptr;
    // Centred on the head body if there is one, else on the bomber's own transform.
    const Vec3 at = headBody != nullptr ? headBody->WorldCenterOfMass() : GetTransform().Position();
    CreateExplosionEffect(at);
    // A bomber killed by a kick passes KICKED_PLAYER_DAMAGE as its first damage value; the second
    // is the same in both cases.
    _explosion.Explode(at, this, _wasKicked ? KICKED_PLAYER_DAMAGE : Explosion::EXPLOSION_DAMAGE,
                       Explosion::EXPLOSION_DAMAGE);
}

// Lets one explosion set off the next bomber. The alive test leaves the dead to OnDeath and the
// collision rules.
void SuicideBomber::OnDamageTaken(const Damage& damage, const Vec3&, const Vec3&, engine::Component*,
                                  engine::Collider*) {
    const Enemy* enemy = _enemy.TryGet();
    if (IsType(damage, "Explosion") && enemy != nullptr && enemy->IsAlive()) Explode();
}

// Puts out the fuse, then decides what becomes of the bomb: a bullet in the head explodes it, a
// kick keeps it on the flying body, and other deaths drop the head. A bomber that has already
// exploded has _canExplode cleared, so no head is detached from it.
void SuicideBomber::OnDeath(const Damage& damage, const Vec3&, const Vec3&, engine::Component*,
                            engine::Collider* target) {
    if (engine::SceneObject* sparks = _fuseSparks.TryGet()) {
        if (engine::ParticleSystem* effect = sparks->Get<engine::ParticleSystem>()) effect->Stop(true);
        engine::DestroyAfter(engine::Ref<engine::Object>(sparks), kSparksLifetime);
    }
    if (SoundManager::EffectSoundInstance* fuse = _detonateSoundInstance.TryGet())
        if (fuse->IsPlaying()) fuse->StopAndDestroy();
    _detonateSoundInstance = {};

    const HumanoidRig* rig = _rig.TryGet();
    const HumanoidPart* headPart = rig != nullptr ? rig->Head() : nullptr;
    // Compares the part above the struck collider with the rig's head; a death without a target
    // collider never counts as a head hit.
    const bool hitHead = target != nullptr && headPart != nullptr &&
                         target->Owner().FindInParents<HumanoidPart>() == headPart;
    if (hitHead && IsType(damage, "Bullet")) {
        Explode();
    } else if (IsType(damage, "Kick")) {
        _wasKicked = true;
        // Without this pause, the contacts around the kick itself could explode the bomber right
        // at the player's foot.
        _dontExplodeTimer = KICKED_DONT_EXPLODE_TIME;
    } else if (_canExplode) {
        DetachHead();
    }
}

void SuicideBomber::DetachHead() {
    // From here the body can no longer explode; the loose head carries its own explosion and its
    // own guard.
    _canExplode = false;
    HideHead();
    BombEnemyHead* head = _head.TryGet();
    if (head == nullptr) return;
    HumanoidRig* rig = _rig.TryGet();
    const HumanoidPart* headPart = rig != nullptr ? rig->Head() : nullptr;
    head->Owner().SetActive(true);
    // Unparented with its world pose kept, so the body's later motion does not drag the head
    // along; the position is set afterwards in world space.
    head->GetTransform().SetParent(nullptr, engine::KeepWorld::Yes);
    if (headPart != nullptr) head->GetTransform().SetPosition(headPart->GetTransform().LocalToWorldPoint(kHeadLocalPoint));
}

// ---- SuicideAttackState ----

void SuicideAttackState::OnCreate() {
    EnemyFsmState::OnCreate();
    _bomber = Owner().Get<SuicideBomber>();
}

// A bomber already made aggressive before this state starts goes straight to the chase, without
// the aggro animation.
void SuicideAttackState::OnFirstFrame() {
    EnemyFsmState::OnFirstFrame();
    if (HumanoidRig* rig = GetHumanoidRig()) rig->SetWeaponDrawn(false);
    if (const SuicideBomber* bomber = _bomber.TryGet(); bomber != nullptr && bomber->IsAggro())
        ChangeState(Substate::Chasing);
}

// Waits until the enemy sees the player, then starts the substate, the sound and the animation
// together. A bomber that is already aggressive is not triggered again.
void SuicideAttackState::IdleUpdate() {
    const Enemy* enemy = GetEnemy();
    SuicideBomber* bomber = _bomber.TryGet();
    if (enemy == nullptr || !enemy->CanSeePlayer() || (bomber != nullptr && bomber->IsAggro())) return;
    ChangeState(Substate::Aggro);
    if (bomber != nullptr) bomber->Aggro();
    if (HumanoidRig* rig = GetHumanoidRig()) rig->TriggerAggro();
}

// The end of the animation, seen as the rig leaving its "Aggro" state, starts the chase. Until
// then the bomber only turns to the player.
void SuicideAttackState::AggroUpdate() {
    const EnemyRig* rig = Rig();
    if (rig != nullptr && rig->IsTransitioningFromAnimatorState("Aggro")) {
        ChangeState(Substate::Chasing);
        return;
    }
    if (EnemyMovement* movement = Movement(); movement != nullptr && Player::Instance())
        movement->FaceTowardsPoint(Player::Position());
}

void SuicideAttackState::ChasingUpdate() {
    const Enemy* enemy = GetEnemy();
    EnemyMovement* movement = Movement();
    if (enemy == nullptr || !Player::Instance()) return;
    const Vec3 player = Player::Position();
    // Height is left out, so a player directly above or below on another level counts as close.
    if (Flat(player - GetTransform().Position()).Length() < DETONATE_DISTANCE) {
        if (movement != nullptr) movement->Stop();
        ChangeState(Substate::Detonating);
        if (HumanoidRig* rig = GetHumanoidRig()) rig->Detonate();
        if (SuicideBomber* bomber = _bomber.TryGet()) bomber->StartDetonation();
    }
    // Out of sight, the bomber runs to where the player was last seen, not to the real position.
    const Vec3 target = enemy->CanSeePlayer() ? player : enemy->LastSeenPlayerPosition();
    if (movement != nullptr) {
        movement->FaceTowardsPoint(target);
        movement->RunTowards(target);
    }
}

// Holds the bomber in place and facing the player while the fuse burns. The explosion itself comes
// from the timer in SuicideBomber::OnFrame.
void SuicideAttackState::DetonatingUpdate() {
    EnemyMovement* movement = Movement();
    if (movement == nullptr) return;
    movement->Stop();
    if (Player::Instance()) movement->FaceTowardsPoint(Player::Position());
}

ENGINE_DESCRIBE(BombEnemyHead) {
    ENGINE_FIELD(_explosion);
    ENGINE_METHOD(Explode);
    type.Implements<IDamagable>();
    type.Implements<IKickListener>();
}

// These are the same fields the copy constructor takes over; a new setting has to be added in both
// places, or copies will lose it.
ENGINE_DESCRIBE(SuicideBomber) {
    ENGINE_FIELD(_head);
    ENGINE_FIELD(_headRenderer);
    ENGINE_FIELD(_wickRenderer);
    ENGINE_FIELD(_fuseSparks);
    ENGINE_FIELD(_headBone);
    ENGINE_FIELD(_explosion);
    ENGINE_FIELD(_detonationTime);
    ENGINE_FIELD(_headEmissiveColour);
    ENGINE_FIELD(_colourChangeCurve);
    ENGINE_FIELD(_headScaleCurve);
    ENGINE_FIELD(_maxHeadSize);
    ENGINE_FIELD(_aggroSound);
    ENGINE_FIELD(_detonateSound);
    ENGINE_METHOD(Aggro);
    ENGINE_METHOD(StartDetonation);
    ENGINE_METHOD(Explode);
    ENGINE_METHOD(DetachHead);
    type.Implements<IDamagable>();
    type.Implements<IDeathListener>();
}

ENGINE_DESCRIBE(SuicideAttackState) {
    ENGINE_METHOD(IdleUpdate);
    ENGINE_METHOD(AggroUpdate);
    ENGINE_METHOD(ChasingUpdate);
    ENGINE_METHOD(DetonatingUpdate);
}

}  // namespace Game
