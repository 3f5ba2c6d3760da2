/*
 * Runs a grenade from its fuse to its blast, with damage and contact after a kick as other
 * triggers that end in the same one-shot Explode. A kick starts from the camera's aim, swings it
 * toward an enemy if one qualifies, turns it into a target point by ray cast and gives the body a
 * velocity toward that point. The kicked flag ties the kick to what follows: contacts with enemies
 * count only once it is set, and the game-state slot reports it to other code.
 */
#include "game/player/Grenade.h"

#include <cmath>

#include "framework/math/MathUtilsBallistics.h"
#include "framework/math/MathUtilsGeometry.h"
#include "framework/math/MathUtilsScalar.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyRig.h"
#include "game/player/Ability.h"
#include "game/player/Damage.h"
#include "game/player/EffectsManager.h"
#include "game/player/Player.h"
#include "game/player/ServiceSlots.h"
#include "game/state/GameSlots.h"
#include "game/state/GameplayManager.h"
#include "game/state/Layer.h"
#include "game/state/LayerMasks.h"
#include "game/world/WorldMaterial.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "sound/EffectSoundInstance.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

using engine::Vec3;

namespace {

// Below this length a vector is taken to have no direction, since normalising it would divide by
// almost zero.
constexpr float kMinLaunchDistance = 1e-5f;

bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void Grenade::OnCreate() {
    _rigidbody = Owner().Get<engine::Rigidbody>();
    // A missing body is only logged: the fuse still runs, and OnKicked skips the velocity.
    if (!_rigidbody) engine::Log::Error("Grenade without a rigid body: " + Owner().Name(), this);
}

void Grenade::OnFirstFrame() {
    // Until this line the timer holds 0, which OnFrame would read as a burnt-out fuse.
    _fuseTimer = _fuseTime;
    if (_beepSound) {
        _beepSoundInstance = SoundManager::EffectSoundBankExtenstions::Play(
            _beepSound, engine::Ref<engine::Transform>(&GetTransform()));
        if (SoundManager::EffectSoundInstance* beep = _beepSoundInstance.TryGet()) beep->SetDelay(_beepSoundDelay);
    }
}

void Grenade::OnFrame() {
    _fuseTimer -= engine::Time::Step();
    if (_fuseTimer <= 0.0f) Explode();
}

void Grenade::Explode() {
    if (_hasExploded) return;
    const Vec3 position = GetTransform().Position();
    if (EffectsManager* effects = EffectsManager::FindInstance().TryGet())
        effects->CreateExplosionEffect(position, {}, {}, _explosionSound, 1.0f);
    // Set before the blast, because a blast that damages this grenade would come back through
    // OnDamageTaken; the nested Explode then returns at once.
    _hasExploded = true;
    _explosion.Explode(position, this);
    engine::Destroy(engine::Ref<engine::Object>(&Owner()));
}

void Grenade::OnDamageTaken(const Damage& damage, const Vec3&, const Vec3&, engine::Component*, engine::Collider*) {
    // Damage without a type is ignored, and the amount of damage plays no part.
    if (const DamageType* type = damage.Type.TryGet(); type != nullptr && type->CauseGrendadesToExplode) Explode();
}

void Grenade::OnContactBegin(const engine::Collision& collision) {
    if (!_hasBeenKicked || collision.layer != Layer::Enemy || collision.collider == nullptr) return;
    // The collider touched may belong to a child object, so the enemy is looked for up the parent
    // chain.
    const Enemy* enemy = collision.collider->Owner().FindInParents<Enemy>(engine::Inactive::Include);
    if (enemy != nullptr && enemy->IsAlive()) Explode();
}

void Grenade::OnKicked(const PlayerMeleeAttack&, const Vec3&, const Vec3&, engine::Collider*) {
    const Vec3 from = Player::CameraPosition();
    Vec3 aim = Player::CameraForward();
    // The line from the camera to the enemy's centre replaces the view direction. The ray below
    // can still stop on something nearer than the enemy.
    if (const Enemy* target = FindAimAssitTarget())
        if (const EnemyRig* rig = target->Rig()) aim = (rig->GetCenterPosition() - from).Normalized();
    const float range = _kickBackRange.Max();
    engine::RaycastHit hit;
    // On a miss the target is the point at full range along the aim, 20 units out by default, so
    // there is always a point to launch at.
    const Vec3 point = engine::Physics::Raycast(from, aim, hit, range, LayerMasks::ThingsPlayerProjectilesCanHit)
                           ? hit.point
                           : from + aim * range;
    // The ray began at the camera but the grenade flies from its own position, so the velocity is
    // worked out from the body to the point.
    if (engine::Rigidbody* body = _rigidbody.TryGet()) body->SetVelocity(GetLaunchVelocity(body->Position(), point));
    if (const WorldMaterial* material = GrenadeMaterial())
        if (material->KickImpactSound) SoundManager::EffectSoundBankExtenstions::Play(material->KickImpactSound);
    _hasBeenKicked = true;
    if (GameplayManager* manager = GameplayManager::Instance().TryGet()) manager->OnGrenadeKicked();
}

const WorldMaterial* Grenade::GrenadeMaterial() const {
    try {
        // The lookup can throw. Catching it here costs only the impact sound; OnKicked still goes
        // on to set the kicked flag and tell the manager.
        return WorldMaterial::Grenade().TryGet();
    } catch (const engine::Error&) {
        engine::Log::Once("world material:Grenade", engine::LogLevel::Error,
                          "Grenade without the world material \"Grenade\": " + Owner().Name(), this);
        return nullptr;
    }
}

Enemy* Grenade::FindAimAssitTarget() const {
    const ServiceSlots& services = ServiceSlots::Get();
    const engine::Camera* camera = engine::Camera::Main();
    if (!services.activeEnemies || camera == nullptr) return nullptr;
    const Vec3 eye = camera->GetTransform().Position();
    const Vec3 forward = camera->GetTransform().Forward();
    Enemy* best = nullptr;
    float bestScore = 0.0f;
    for (const engine::Ref<Enemy>& ref : services.activeEnemies()) {
        Enemy* enemy = ref.TryGet();
        const EnemyRig* rig = enemy != nullptr ? enemy->Rig() : nullptr;
        if (rig == nullptr) continue;
        const Vec3 to = rig->GetCenterPosition() - eye;
        const float distance = to.Length();
        float h = 0.0f, v = 0.0f;
        Framework::MathUtils::GetComponentAngles(forward, to, h, v);
        // An enemy within the blast's damage radius of the camera is passed over. Written as a
        // negated whole, the test also rejects an enemy whose distance or angles come out as NaN.
        if (!(distance < kAimAssistRange && h < kAimAssistHorizontalAngle && v < kAimAssistVerticalAngle &&
              distance > _explosion.DamageRadius))
            continue;
        // Horizontal angle weighs about three times as much as the other two. At distance 10, 5
        // degrees across and 7 up, the score is 0.165 + 0.25 + 0.066 = 0.481.
        const float score = distance / kAimAssistRange * 0.33f + h / kAimAssistHorizontalAngle +
                            v / kAimAssistVerticalAngle * 0.33f;
        if (best == nullptr || score < bestScore) {
            best = enemy;
            bestScore = score;
        }
    }
    return best;
}

Vec3 Grenade::GetLaunchVelocity(const Vec3& launchPosition, const Vec3& target) const {
    namespace mu = Framework::MathUtils;
    const Vec3 toTarget = target - launchPosition;
    const Vec3 direction = toTarget.Length() < kMinLaunchDistance ? Vec3::Zero() : toTarget.Normalized();
    const Player* player = Player::Instance().TryGet();
    // With the low-gravity ability the arc is skipped: the grenade goes straight at the target at
    // the minimum force.
    if (player != nullptr && player->HasAbility<LowGravityAbility>()) return direction * _kickBackForce.Min();
    // Height is left out, so a target straight overhead counts as distance 0 when the speed is
    // chosen.
    const float distance = Vec3(toTarget.x, 0.0f, toTarget.z).Length();
    // Farther targets get a faster launch: with the default ranges, 5 units away gives speed 10
    // and 20 units away gives speed 20.
    const float speed =
        mu::Map(distance, _kickBackRange.Min(), _kickBackRange.Max(), _kickBackForce.Min(), _kickBackForce.Max());
    return ArcLaunchVelocity(launchPosition, target, speed);
}

Vec3 Grenade::ArcLaunchVelocity(const Vec3& launchPosition, const Vec3& target, float speed) {
    namespace mu = Framework::MathUtils;
    const Vec3 toTarget = target - launchPosition;
    const float distance = Vec3(toTarget.x, 0.0f, toTarget.z).Length();
    // A target exactly at the greatest range takes the second branch, as the comparison is strict.
    Vec3 velocity = distance < mu::CalculateMaxProjectileRange(launchPosition, target, speed)
                        ? mu::CalculateProjectileLaunchVelocity(launchPosition, target, speed)
                        : mu::CalculateMaxRangeProjectileLaunchVelocity(launchPosition, target, speed);
    // Out of reach the formulas give NaN; no NaN may reach the body.
    if (!IsFinite(velocity)) velocity = mu::CalculateMaxRangeProjectileLaunchVelocity(launchPosition, target, speed);
    // Last resort when both formulas fail. A target on top of the launch point has no direction,
    // so the velocity becomes zero.
    if (!IsFinite(velocity))
        velocity = (toTarget.Length() < kMinLaunchDistance ? Vec3::Zero() : toTarget.Normalized()) * speed;
    return velocity;
}

void Grenade::ConnectSlots() {
    GameSlots::Get().isKickedGrenade = [](const engine::Component* source) {
        // Callers may pass no source. Only the source's own object is searched for a grenade, not
        // its parents.
        if (source == nullptr) return false;
        const Grenade* grenade = source->Owner().Get<Grenade>();
        return grenade != nullptr && grenade->HasBeenKicked();
    };
}

ENGINE_DESCRIBE(Grenade) {
    // Only the settings are described. The timer and flags start from their initialisers, and the
    // body is looked up in OnCreate.
    ENGINE_FIELD(_explosion);
    ENGINE_FIELD(_fuseTime);
    ENGINE_FIELD(_kickBackForce);
    ENGINE_FIELD(_kickBackRange);
    ENGINE_FIELD(_explosionSound);
    ENGINE_FIELD(_beepSound);
    ENGINE_FIELD(_beepSoundDelay);
    type.Implements<IKickListener>();
    type.Implements<IDamagable>();
}

}  // namespace Game
