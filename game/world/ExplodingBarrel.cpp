/*
 * Runs the burn and blast of barrels and propane tanks. Damage leads to Ignite, which starts
 * _burnTimer; OnFrame advances it and calls Explode once it passes the maximum burn time. Later
 * hits, stomp kicks and impacts can reach Explode earlier, and _hasExploded lets only the first
 * call through. The tank extends the barrel's handlers by calling them first and then adding its
 * thrust, torque and gas jets, except for contacts, which it replaces.
 */
#include "game/world/ExplodingBarrel.h"

#include <string>

#include "game/player/Damage.h"
#include "game/player/EffectsManager.h"
#include "game/player/PlayerMeleeAttack.h"
#include "game/state/GameSlots.h"
#include "game/state/GameplayManager.h"
#include "platform/core/Error.h"
#include "platform/math/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "sound/EffectSoundInstance.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

using engine::Vec3;

// Copies the settings only. Burning state, timer, sound and body reference keep their defaults, so
// a copy of a burning barrel starts unlit and finds its own body in OnCreate. A new setting has to
// be added here or copies lose it.
ExplodingBarrel::ExplodingBarrel(const ExplodingBarrel& other)
    : engine::Behaviour(other),
      _explosion(other._explosion),
      _burnTime(other._burnTime),
      _fireEffectTemplate(other._fireEffectTemplate),
      _burnSound(other._burnSound),
      _debris(other._debris) {}

void ExplodingBarrel::OnCreate() {
    for (const engine::Ref<engine::SceneObject>& piece : _debris)
        if (engine::SceneObject* o = piece.TryGet()) o->SetActive(false);
    _rigidbody = Owner().Get<engine::Rigidbody>();
}

Vec3 ExplodingBarrel::CenterOfMass() const {
    if (const engine::Rigidbody* body = _rigidbody.TryGet()) return body->WorldCenterOfMass();
    return GetTransform().Position();
}

void ExplodingBarrel::Ignite(const Damage& damage) {
    if (const engine::Template* fire = _fireEffectTemplate.TryGet())
        fire->Instantiate(CenterOfMass(), engine::Quat::Identity(), &GetTransform());
    _burnSoundInstance =
        SoundManager::EffectSoundBankExtenstions::Play(_burnSound, engine::Ref<engine::Transform>(&GetTransform()));
    if (SoundManager::EffectSoundInstance* sound = _burnSoundInstance.TryGet()) sound->SetLooping(true);
    _isBurning = true;
    // Fire caught from an explosion starts near the end of the burn: with a maximum of 4 s the
    // timer begins between 3.5 and 3.75, leaving about 0.25 to 0.5 s. The random part staggers
    // neighbours lit by the same blast.
    if (damage.Type && damage.Type == DamageType::Explosion())
        _burnTimer = _burnTime.Max() - engine::Random::Range(0.25f, 0.5f);
}

void ExplodingBarrel::OnDamageTaken(const Damage& damage, const Vec3&, const Vec3&, engine::Component*,
                                    engine::Collider*) {
    // Damage of exactly 10 is still ignored; it has to be more.
    if (!(damage.EnemyAmount > kMinDamageToIgnite)) return;
    // The hit that lights the barrel never reaches the switch below, so even a type that explodes
    // burning barrels instantly needs a second hit.
    if (!_isBurning) {
        Ignite(damage);
        return;
    }
    const DamageType* type = damage.Type.TryGet();
    const DamageType::BarrelEffect effect = type ? type->BurningBarrelEffect : DamageType::BarrelEffect::LeaveBurning;
    switch (effect) {
        case DamageType::BarrelEffect::LeaveBurning:
            return;
        case DamageType::BarrelEffect::ExplodeInstantly:
            Explode();
            return;
        case DamageType::BarrelEffect::ExplodeIfMinBurnTimeExceeded:
            // Before the minimum burn time the hit shortens the fuse so that the barrel goes off
            // at about that minimum. With 2 to 4 s and a hit at 1.5, the timer jumps to 4 - (2 -
            // 1.5) = 3.5, leaving 0.5 s. As 3.5 is above the minimum, another such hit explodes it
            // at once.
            if (_burnTimer > _burnTime.Min())
                Explode();
            else
                _burnTimer = _burnTime.Max() - (_burnTime.Min() - _burnTimer);
            return;
        default:
            throw engine::ArgumentOutOfRange("BurningBarrelEffect", std::to_string(static_cast<int32_t>(effect)));
    }
}

void ExplodingBarrel::OnFrame() {
    if (!_isBurning) return;
    _burnTimer += engine::Time::Step();
    if (_burnTimer > _burnTime.Max()) Explode();
}

void ExplodingBarrel::OnKicked(const PlayerMeleeAttack& attack, const Vec3&, const Vec3& direction,
                               engine::Collider*) {
    // Compared by address: only the shared stomp kick object itself matches, not an attack with
    // equal values.
    if (&attack == PlayerMeleeAttack::StompKick().TryGet()) {
        Explode();
        return;
    }
    // The kick's own vertical part is dropped for a fixed lift. A direction of (1, -0.5, 0)
    // becomes (1, 0.2, 0), and normalized an impulse of about (196, 39, 0). The lift also keeps
    // the vector from being zero when the kick points straight down.
    if (engine::Rigidbody* body = _rigidbody.TryGet())
        body->AddForce((Vec3(direction.x, 0.0f, direction.z) + Vec3(0.0f, 0.2f, 0.0f)).Normalized() * kKickImpulse,
                       engine::ForceMode::Impulse);
}

// Keeps the speed from the latest fixed step for OnContactBegin, where the collision may already
// have slowed the body.
void ExplodingBarrel::OnFixedStep() {
    if (const engine::Rigidbody* body = _rigidbody.TryGet()) _lastVelocity = body->Velocity().Length();
}

void ExplodingBarrel::OnContactBegin(const engine::Collision& collision) {
    if (!(collision.relativeVelocity.Length() > kImpactExplodeSpeed)) return;
    const engine::Rigidbody* body = _rigidbody.TryGet();
    const float speed = body ? body->Velocity().Length() : 0.0f;
    // The barrel itself must have been fast. One that hits a wall at 12 and stops dead still
    // explodes through _lastVelocity, while one at rest struck by something quick passes the first
    // test but not this one, unless the hit has already driven it above 10.
    if (speed > kImpactExplodeSpeed || _lastVelocity > kImpactExplodeSpeed) Explode();
}

void ExplodingBarrel::Explode() {
    if (_hasExploded) return;
    // Set before the blast goes out, so that damage coming back to this barrel from its own
    // explosion cannot start a second one.
    _hasExploded = true;
    const Vec3 center = CenterOfMass();
    if (EffectsManager* effects = EffectsManager::FindInstance().TryGet())
        effects->CreateExplosionEffect(center, {}, {}, {}, 1.0f);
    for (const engine::Ref<engine::SceneObject>& piece : _debris)
        if (engine::SceneObject* o = piece.TryGet()) {
            o->SetActive(true);
            // Detached before the owner is destroyed, since pieces left as its children would go
            // with it; keeping the world pose leaves them where the barrel stood.
            o->GetTransform().SetParent(nullptr, engine::KeepWorld::Yes);
        }
    _explosion.Explode(center, this, Explosion::EXPLOSION_DAMAGE, Explosion::EXPLOSION_DAMAGE);
    if (SoundManager::EffectSoundInstance* sound = _burnSoundInstance.TryGet()) sound->StopAndDestroy();
    _burnSoundInstance = {};
    engine::Destroy(engine::Ref<engine::Object>(&Owner()));
    if (GameplayManager* manager = GameplayManager::Instance().TryGet()) manager->OnBarrelExploded();
}

void ExplodingBarrel::ConnectSlots() {
    // Looks at the source's whole object, so another component beside the barrel counts as well; a
    // null source gives false.
    GameSlots::Get().isExplodingBarrel = [](const engine::Component* source) {
        return source != nullptr && source->Owner().Get<ExplodingBarrel>() != nullptr;
    };
}

void PropaneTank::OnCreate() {
    ExplodingBarrel::OnCreate();
    // The barrel's copy constructor does not cover this list, so a copied tank could arrive
    // holding its source's jets.
    _gasJets.clear();
    if (engine::Rigidbody* body = _rigidbody.TryGet()) body->SetMaxAngularVelocity(kMaxAngularVelocity);
}

void PropaneTank::OnFrame() {
    ExplodingBarrel::OnFrame();
    if (!_isBurning) return;
    _blastTorqueChangeTimer += engine::Time::Step();
    if (_blastTorqueChangeTimer >= _blastTorqueChangeInterval) {
        // Subtracting keeps the overshoot: with an interval of 1 s, a timer at 1.02 carries 0.02
        // over, so the changes do not drift. Until the first change the configured _blastTorque
        // applies.
        _blastTorqueChangeTimer -= _blastTorqueChangeInterval;
        _blastTorque = engine::Random::PointOnUnitSphere();
    }
}

void PropaneTank::OnDamageTaken(const Damage& damage, const Vec3& position, const Vec3& direction,
                                engine::Component* source, engine::Collider* target) {
    ExplodingBarrel::OnDamageTaken(damage, position, direction, source, target);
    // The barrel's handler may just have exploded the tank, so this is tested after it and no jet
    // is opened on a tank that is gone.
    if (_hasExploded) {
        StopGasJets();
        return;
    }
    // Ignition does not matter here: the bullet that lights the tank also opens a jet, as does
    // each later one above the threshold.
    if (damage.EnemyAmount > kMinDamageToIgnite && damage.Type && damage.Type == DamageType::Bullet())
        CreateGasJet(position, direction);
}

void PropaneTank::CreateGasJet(const Vec3& point, const Vec3& normal) {
    const engine::Template* jet = _gasJetTemplate.TryGet();
    if (!jet) return;
    if (engine::Ref<engine::SceneObject> made = jet->Instantiate(point, engine::Quat::LookAlong(normal), &GetTransform()))
        _gasJets.push_back(made);
}

void PropaneTank::StopGasJets() {
    for (const engine::Ref<engine::SceneObject>& jet : _gasJets)
        if (engine::SceneObject* o = jet.TryGet())
            if (engine::ParticleSystem* particles = o->FindInChildren<engine::ParticleSystem>(engine::Inactive::Include))
                particles->Stop(true);
    _gasJets.clear();
}

void PropaneTank::OnFixedStep() {
    ExplodingBarrel::OnFixedStep();
    if (!_isBurning) return;
    engine::Rigidbody* body = _rigidbody.TryGet();
    if (!body) return;
    // Pushes along the blast point's up axis at that point, so a line of force missing the centre
    // of mass also turns the tank. The torque below is relative to the body and works without a
    // blast point.
    if (const engine::Transform* blast = _blastPosition.TryGet())
        body->AddForceAtPosition(blast->Up() * _blastForce, blast->Position(), engine::ForceMode::Force);
    body->AddRelativeTorque(_blastTorque * _blastTorqueMultiplier, engine::ForceMode::Force);
}

// Left empty to replace the barrel's impact test; the burn timer, damage and stomp kicks still
// explode a tank.
void PropaneTank::OnContactBegin(const engine::Collision&) {}

ENGINE_DESCRIBE(ExplodingBarrel) {
    ENGINE_FIELD(_explosion);
    ENGINE_FIELD(_burnTime);
    ENGINE_FIELD(_fireEffectTemplate);
    ENGINE_FIELD(_burnSound);
    ENGINE_FIELD(_debris);
    ENGINE_METHOD(Explode);
    type.Implements<IDamagable>();
    type.Implements<IKickListener>();
}

ENGINE_DESCRIBE(PropaneTank) {
    ENGINE_FIELD(_blastPosition);
    ENGINE_FIELD(_blastForce);
    ENGINE_FIELD(_blastTorque);
    ENGINE_FIELD(_blastTorqueMultiplier);
    ENGINE_FIELD(_blastTorqueChangeInterval);
    ENGINE_FIELD(_gasJetTemplate);
    ENGINE_METHOD(StopGasJets);
}

}  // namespace Game
