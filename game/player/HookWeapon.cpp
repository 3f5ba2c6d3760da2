/*
 * Turns a trigger pull into a flying Hook and answers that hook's reports with sounds, hand
 * motions and re-arming. PullTrigger starts a routine for the player or the enemy holder, which
 * waits and then calls FireHook. FireHook creates the hook, casts for a target, sorts the hit into
 * a Shot and launches it. From then on the hook asks for GetCableOrigin and GetHookDestination and
 * calls the OnHook methods: started, landed or missed, retracting, perhaps caught, finished.
 * _triggerReady and _cooldownTimer together gate the next shot.
 */
#include "game/player/HookWeapon.h"

#include "framework/engine/MiscExtensionsEngine.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAim.h"
#include "game/enemies/EnemyRig.h"
#include "game/enemies/HumanoidPart.h"
#include "game/enemies/HumanoidRig.h"
#include "game/enemies/TentacleRig.h"
#include "game/player/AmmoStorage.h"
#include "game/player/HandRig.h"
#include "game/player/Health.h"
#include "game/player/Hook.h"
#include "game/player/Player.h"
#include "game/player/PlayerCamera.h"
#include "game/state/Cheats.h"
#include "game/state/GameplayManager.h"
#include "game/state/LayerMasks.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

using engine::Vec3;

namespace {

const Vec3 kPlayerCableOrigin{0.15f, -0.08f, 0.0f};
const Vec3 kEnemyHookDestination{0.0f, 1.0f, 1.5f};
constexpr float kAimTransformOffset = 0.25f;
// In the hook's frame: the dropped weapon is placed 0.4 behind the plunger head.
const Vec3 kDroppedPlungerOffset{0.0f, 0.0f, -0.4f};

void Play2D(const engine::Ref<SoundManager::EffectSoundBank>& sound) {
    if (sound) SoundManager::EffectSoundBankExtenstions::Play(sound);
}

}  // namespace

struct HookWeaponRoutines {
    // Sound, shake and hand motion come at once, the hook only after START_DELAY. The ray is
    // therefore taken from where the camera looks after the wait. Weapon and player are tested
    // again because either may be gone by then.
    static engine::Routine PlayerFire(engine::Ref<HookWeapon> self) {
        Player* player = Player::Instance().TryGet();
        if (HandRig* hands = self->PlayerHands()) hands->CastPlunger(*self);
        Play2D(self->_playerFireSound);
        if (PlayerCamera* camera = player != nullptr ? player->Camera() : nullptr)
            if (CameraShake* shake = camera->GetCameraShake()) {
                shake->AddShake(self->_cameraShake);
                shake->AddRecoil(self->_cameraRecoil, engine::math::kInfinity);
            }
        if (GameplayManager* manager = GameplayManager::Instance().TryGet()) manager->OnWeaponUsed();
        co_yield engine::WaitSeconds{HookWeapon::START_DELAY};
        if (!self || !Player::Instance()) co_return;
        self->FireHook(Player::CameraPosition(), Player::CameraForward(), LayerMasks::ThingsPlayerCanHook,
                       self->_maxRange, true);
        if (AmmoStorage* storage = self->GetAmmoStorage()) storage->ConsumeAmmo();
    }

    static engine::Routine EnemyThrow(engine::Ref<HookWeapon> self, engine::Ref<Enemy> enemy) {
        if (self->_enemyFireSound)
            SoundManager::EffectSoundBankExtenstions::Play(self->_enemyFireSound, self->GetTransform().Position());
        if (const EnemyRig* rig = enemy ? enemy->Rig() : nullptr) rig->FireTrigger("ThrowPlunger");
        co_yield engine::WaitSeconds{HookWeapon::kEnemyThrowTime};
        // The weapon or the enemy may have been destroyed during the wait. A weapon dropped in
        // that time has this routine stopped by OnDropped.
        if (!self || !enemy) co_return;
        if (engine::SceneObject* model = self->_renderModel.TryGet()) model->SetActive(false);
        EnemyAim* aim = enemy->Owner().Get<EnemyAim>();
        const Vec3 from = self->GetTransform().Position();
        // Without an EnemyAim the target is a point one unit ahead of the enemy. The random offset
        // moves the target point, so it turns a near shot by a larger angle than a far one.
        const Vec3 target = (aim != nullptr ? aim->AdjustedTarget() : from + enemy->GetTransform().Forward()) +
                            engine::Random::PointInUnitBall() * HookWeapon::kEnemyAimSpread;
        // Remembered for enemy throws so that OnDropped can turn the hook back into the weapon. A
        // player's hook is not stored and notices the drop itself through WasDropped.
        self->_firedHook = self->FireHook(from, (target - from).Normalized(), LayerMasks::ThingsEnemiesCanHook,
                                          HookWeapon::MAX_ENEMY_RANGE, false);
        if (aim != nullptr) aim->Fire();
        if (const EnemyRig* rig = enemy->Rig()) rig->FireTrigger("RetractPlunger");
        self->_enemyThrowRoutine = nullptr;
    }
};

Hook* HookWeapon::FiredHook() const noexcept { return _firedHook.TryGet(); }

// Null unless a player holds the weapon, so callers can test the result without asking who the
// holder is.
HandRig* HookWeapon::PlayerHands() const {
    const Player* player = HeldByPlayer() ? dynamic_cast<const Player*>(HoldingPlayer()) : nullptr;
    return player != nullptr ? player->GetHandRig() : nullptr;
}

void HookWeapon::OnFrame() { _cooldownTimer -= engine::Time::Step(); }

void HookWeapon::PullTrigger() {
    if ((HeldByEnemy() && Cheats::PassiveEnemies) || _cooldownTimer > 0.0f || !_triggerReady || !HasSomeAmmo()) return;
    engine::Ref<HookWeapon> self(this);
    if (HeldByPlayer())
        StartRoutine(HookWeaponRoutines::PlayerFire(self));
    else
        _enemyThrowRoutine = StartRoutine(HookWeaponRoutines::EnemyThrow(self, engine::Ref<Enemy>(HoldingEnemy())));
    // One pull gives one shot. ReleaseTrigger re-arms the weapon for a player, and OnHookFinished
    // does so for either holder; the cooldown has to run out as well.
    _triggerReady = false;
    _cooldownTimer = _fireCooldown;
    _lastFireTime = engine::Time::Now();
}

void HookWeapon::ReleaseTrigger() {
    if (HeldByPlayer()) _triggerReady = true;
}

// Creates the aim transform on first use, as a child of the enemy's chest, and returns the stored
// one afterwards. Its forward axis follows the chest's up axis, and it sits 0.25 along it. Without
// a humanoid chest the result is null, and the error is logged once.
engine::Transform* HookWeapon::GetAimTransform() {
    const Enemy* enemy = HoldingEnemy();
    if (enemy == nullptr || _ikTransform) return _ikTransform.TryGet();
    const HumanoidRig* rig = dynamic_cast<const HumanoidRig*>(enemy->Rig());
    const HumanoidPart* chestPart = rig != nullptr ? rig->Chest() : nullptr;
    const engine::Transform* chest = chestPart != nullptr ? &chestPart->GetTransform() : nullptr;
    if (chest == nullptr) {
        engine::Log::Once("hook-aim-without-chest", engine::LogLevel::Error,
                          "Plunger held by an enemy without a humanoid chest: " + enemy->Owner().Name(), this);
        return nullptr;
    }
    engine::SceneObject& ik = engine::SceneObject::Create("IK Transform");
    ik.GetTransform().SetParent(const_cast<engine::Transform*>(chest), engine::KeepWorld::No);
    ik.GetTransform().SetRotation(engine::Quat::LookAlong(chest->Up()));
    ik.GetTransform().SetPosition(chest->Position() + chest->Up() * kAimTransformOffset);
    _ikTransform = &ik.GetTransform();
    return _ikTransform.TryGet();
}

Vec3 HookWeapon::GetCableOrigin() const {
    if (HeldByPlayer())
        if (const engine::Camera* camera = engine::Camera::Main())
            return camera->GetTransform().LocalToWorldPoint(kPlayerCableOrigin);
    return GetTransform().Position();
}

Vec3 HookWeapon::GetHookDestination(float objectRadius) const {
    if (const Enemy* enemy = HoldingEnemy()) return enemy->GetTransform().LocalToWorldPoint(kEnemyHookDestination);
    if (const engine::Camera* camera = engine::Camera::Main())
        return camera->GetTransform().LocalToWorldPoint(
            Vec3(0.0f, -0.1f, engine::math::Min(objectRadius, 0.75f) + 0.5f));
    return GetTransform().Position();
}

bool HookWeapon::InOwnTree(const engine::Collider& collider) const {
    for (const engine::Transform* t = &collider.GetTransform(); t != nullptr; t = t->Parent())
        if (t == &GetTransform()) return true;
    return false;
}

// Finds the nearest usable hit among the first count entries of _hits, without relying on their
// order. Colliders of the weapon itself are skipped. A hit is also dropped when a ray along the
// aim direction meets a blocking layer within the hit's distance. best is written only for an
// accepted hit, so it means nothing when the result is false.
bool HookWeapon::CheckHits(int count, const Vec3& origin, const Vec3& direction, engine::RaycastHit& best) const {
    bool found = false;
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = _hits[static_cast<size_t>(i)];
        if (hit.collider == nullptr || InOwnTree(*hit.collider)) continue;
        if (found && !(hit.distance < best.distance)) continue;
        if (engine::Physics::Raycast(origin, direction, hit.distance, LayerMasks::ThingsThatBlockHookLOS)) continue;
        best = hit;
        // A sweep that starts inside reports no point: take the ray's origin.
        if (best.distance == 0.0f && best.point == Vec3::Zero()) best.point = origin;
        found = true;
    }
    return found;
}

// The ray starts at origin, but the hook is created at the cable origin and flies from there.
// Setup has to succeed before Launch; on failure the new object is destroyed and null returned.
// With guideAim the search widens when the exact ray finds nothing.
Hook* HookWeapon::FireHook(const Vec3& origin, const Vec3& direction, engine::LayerMask mask, float range,
                           bool guideAim) {
    if (!_hookTemplate) {
        engine::Log::Error("Plunger without a hook template: " + Owner().Name(), this);
        return nullptr;
    }
    engine::Ref<engine::SceneObject> made = _hookTemplate->Instantiate(GetCableOrigin(), engine::Quat::LookAlong(direction));
    if (!made) return nullptr;
    Hook* hook = made->FindInChildren<Hook>(engine::Inactive::Include);
    if (hook == nullptr || !hook->Setup(*this)) {
        if (hook == nullptr) engine::Log::Error("Hook template without a hook: " + Owner().Name(), this);
        engine::Destroy(engine::Ref<engine::Object>(made.TryGet()));
        return nullptr;
    }

    // A full buffer may have dropped the nearest hit: grow it and cast again.
    const auto cast = [&](float radius) {
        // A count equal to the buffer's size may mean that hits were cut off, so a full buffer of
        // 8 would grow to 16 and the cast run again. _hits must start with at least one slot,
        // since doubling zero gains nothing. The larger size is kept for later shots.
        while (true) {
            const int count = radius > 0.0f
                                  ? engine::Physics::SphereCastNonAlloc(origin, radius, direction, _hits, range, mask)
                                  : engine::Physics::RaycastNonAlloc(origin, direction, _hits, range, mask);
            if (count < static_cast<int>(_hits.size())) return count;
            _hits.resize(_hits.size() * 2);
        }
    };
    engine::RaycastHit best;
    bool found = CheckHits(cast(0.0f), origin, direction, best);
    if (!found && guideAim)
        for (const float radius : {0.25f, CAST_RADIUS}) {
            found = CheckHits(cast(radius), origin, direction, best);
            if (found) break;
        }

    Hook::Shot shot;
    if (found) {
        engine::Collider& collider = *best.collider;
        shot.collider = &collider;
        shot.localPoint = collider.GetTransform().WorldToLocalPoint(best.point);
        shot.point = best.point;
        Player* player = collider.Owner().FindInParents<Player>(engine::Inactive::Include);
        engine::Rigidbody* body = collider.Owner().FindInParents<engine::Rigidbody>(engine::Inactive::Include);
        Enemy* enemy = body != nullptr ? body->Owner().FindInParents<Enemy>(engine::Inactive::Include) : nullptr;
        // The order of the cases matters. A dead player, or one within the cooldown, stays Nothing
        // and is not tried as a loose object. A dead enemy does fall through and can be pulled as
        // an object if its body is not kinematic.
        if (player != nullptr) {
            if (!player->IsDead() &&
                engine::Time::Now() - Hook::LastTimePlayerWasHooked() > PLAYER_CAN_BE_HOOKED_COOLDOWN) {
                shot.target = Hook::Target::Player;
                shot.player = player;
                shot.body = body;
            }
        } else if (enemy != nullptr && enemy->IsAlive()) {
            shot.target = Hook::Target::Enemy;
            shot.enemy = enemy;
            shot.body = body;
        } else if (body != nullptr && !body->IsKinematic()) {
            shot.target = Hook::Target::Object;
            shot.body = body;
            shot.staticRoot = HasStaticJoint(*body);
        }
        if (shot.target == Hook::Target::Nothing) {
            // Without a collider the hook flies to the fixed point of the hit instead of following
            // the surface.
            shot.collider = nullptr;
            shot.bounceOff = true;
        }
    } else {
        engine::RaycastHit wall;
        if (engine::Physics::Raycast(origin, direction, wall, range, LayerMasks::ThingsHooksCanBounceOff)) {
            shot.point = wall.point;
            shot.bounceOff = true;
        } else {
            // Nothing was hit within range, so the hook flies its full length and bounceOff stays
            // false.
            shot.point = origin + direction * range;
        }
    }
    hook->Launch(shot);
    OnHookStarted(false);
    return hook;
}

// Tells whether the object is held in place: a joint with no connected body, a tentacle rig above
// it, or a kinematic root body other than itself. Hook::Fly then sets the pull's time limit to 0,
// so the hook lets go after one tug.
bool HookWeapon::HasStaticJoint(engine::Rigidbody& body) {
    for (const engine::Rigidbody* connected : body.ConnectedBodies())
        if (connected == nullptr) return true;
    if (body.Owner().FindInParents<TentacleRig>(engine::Inactive::Include) != nullptr) return true;
    engine::Rigidbody& root = Framework::MiscExtensions::GetRootBody(body);
    return &root != &body && root.IsKinematic();
}

// Stopping the routine keeps a throw still in its wait from firing out of a dropped weapon. If an
// enemy's hook is already flying, the weapon takes its place: it moves to the plunger head, turns
// 90 degrees and gets half the hook's velocity, so 30 becomes 15. The hook is destroyed last,
// since its transform and velocity are read first.
void HookWeapon::OnDropped() {
    Weapon::OnDropped();
    if (_enemyThrowRoutine) StopRoutine(_enemyThrowRoutine);
    _enemyThrowRoutine = nullptr;
    if (Hook* hook = _firedHook.TryGet()) {
        const engine::Transform& at = hook->GetTransform();
        GetTransform().SetPosition(at.LocalToWorldPoint(kDroppedPlungerOffset));
        GetTransform().SetRotation(at.Rotation() * engine::Quat::FromAxisAngle(Vec3::Right(), 90.0f));
        if (engine::Rigidbody* body = RigidBody()) body->SetVelocity(hook->Velocity() * 0.5f);
        engine::Destroy(engine::Ref<engine::Object>(&hook->Owner()));
        _firedHook = nullptr;
    }
}

void HookWeapon::OnHookStarted(bool) {
    if (const Enemy* enemy = HoldingEnemy())
        if (const EnemyRig* rig = enemy->Rig()) rig->FireTrigger("RetractPlunger");
}

void HookWeapon::OnHookLanded() {
    if (!HeldByPlayer()) return;
    Play2D(_attachSound);
    if (HandRig* hands = PlayerHands()) hands->GrabPlungerCable(*this);
}

void HookWeapon::OnHookMissed(bool bounceOff) {
    if (!HeldByPlayer()) return;
    // Silent when the hook reached its full range without touching anything.
    if (bounceOff) Play2D(_dudHitSound);
    if (HandRig* hands = PlayerHands()) hands->GrabPlungerCable(*this);
}

void HookWeapon::OnHookRetracting() {
    if (HandRig* hands = PlayerHands()) hands->RetractPlunger(*this);
}

void HookWeapon::OnHookCaught() {
    if (HeldByPlayer()) Play2D(_catchSound);
}

// Comes from a pull that arrived; one that ran out of time makes no detach sound.
void HookWeapon::OnObjectRetracted(engine::Collider&) {
    if (HeldByPlayer()) Play2D(_detachSound);
}

// The model shown again here was hidden by EnemyThrow when the hook left. With no holder nothing
// is re-armed. The false passed to the hands marks the end of the flight, where Hook::ReportCaught
// passes true.
void HookWeapon::OnHookFinished() {
    if (HeldByPlayer()) {
        if (HandRig* hands = PlayerHands()) hands->FinishCatchingPlunger(*this, false);
        _triggerReady = true;
    } else if (HeldByEnemy()) {
        if (engine::SceneObject* model = _renderModel.TryGet()) model->SetActive(true);
        _triggerReady = true;
    }
}

ENGINE_DESCRIBE(HookWeapon) {
    ENGINE_FIELD(_playerFireSound);
    ENGINE_FIELD(_enemyFireSound);
    ENGINE_FIELD(_attachSound);
    ENGINE_FIELD(_detachSound);
    ENGINE_FIELD(_catchSound);
    ENGINE_FIELD(_dudHitSound);
    // Played by Hook::Fly at the end of a pull on the player, not by this class.
    ENGINE_FIELD(_hitPlayerSound);
    ENGINE_FIELD(_hookTemplate);
    ENGINE_FIELD(_fireCooldown);
    ENGINE_FIELD(_maxRange);
    ENGINE_FIELD(_cameraShake);
    ENGINE_FIELD(_cameraRecoil);
    type.Implements<IAimableWeapon>();
}

}  // namespace Game
