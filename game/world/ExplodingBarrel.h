#pragma once
// Props that burn and blow up. An exploding barrel catches fire when hurt hard enough, burns
// for a while and explodes; a burning barrel can be set off sooner by the right hits, a stomp
// kick sets it off at once, and so does a hard impact. A propane tank burns the same way but
// never goes off on impact: a gas blast and a wandering torque drive it around, and bullets
// open gas jets in it.
#include <vector>

#include "framework/math/FloatRange.h"
#include "game/player/Explosion.h"
#include "game/player/IDamagable.h"
#include "platform/assets/SceneFile.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"
#include "sound/SoundBank.h"

namespace engine {
class Rigidbody;
struct Collision;
}  // namespace engine

namespace SoundManager {
class EffectSoundInstance;
}

namespace Game {

class ExplodingBarrel : public engine::Behaviour, public IDamagable, public IKickListener {
    ENGINE_TYPE(ExplodingBarrel, engine::Behaviour, "Game.ExplodingBarrel");

public:
    static constexpr float kMinDamageToIgnite = 10.0f;
    static constexpr float kImpactExplodeSpeed = 10.0f;
    static constexpr float kKickImpulse = 200.0f;

    ExplodingBarrel() = default;
    ExplodingBarrel(const ExplodingBarrel& other);

    void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider* target) override;
    void OnKicked(const PlayerMeleeAttack& attack, const engine::Vec3& position, const engine::Vec3& direction,
                  engine::Collider* collider) override;
    // Once, and only while the game runs: the effect, the debris, the blast, then the object goes.
    void Explode();

    bool IsBurning() const noexcept { return _isBurning; }
    bool HasExploded() const noexcept { return _hasExploded; }
    float BurnTimer() const noexcept { return _burnTimer; }

    // Points the game-state slot that asks whether a source is an exploding barrel here.
    static void ConnectSlots();

    Explosion _explosion;
    Framework::FloatRange _burnTime{2.0f, 4.0f};
    engine::Ref<engine::Template> _fireEffectTemplate;
    engine::Ref<SoundManager::EffectSoundBank> _burnSound;
    std::vector<engine::Ref<engine::SceneObject>> _debris;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnFixedStep() override;
    void OnContactBegin(const engine::Collision& collision) override;

    // The body's world centre of mass; the object's position without a body.
    engine::Vec3 CenterOfMass() const;

    engine::Ref<engine::Rigidbody> _rigidbody;
    float _lastVelocity = 0.0f;
    bool _isBurning = false;
    bool _hasExploded = false;
    float _burnTimer = 0.0f;
    engine::Ref<SoundManager::EffectSoundInstance> _burnSoundInstance;

private:
    void Ignite(const Damage& damage);
};

class PropaneTank final : public ExplodingBarrel {
    ENGINE_TYPE(PropaneTank, ExplodingBarrel, "Game.PropaneTank");

public:
    static constexpr float kMaxAngularVelocity = 30.0f;

    // A gas jet at the point, facing along the normal, as a child of the tank.
    void CreateGasJet(const engine::Vec3& point, const engine::Vec3& normal);
    // Stops the particles of every jet, then forgets the jets.
    void StopGasJets();

    const std::vector<engine::Ref<engine::SceneObject>>& GasJets() const noexcept { return _gasJets; }
    const engine::Vec3& BlastTorque() const noexcept { return _blastTorque; }

    engine::Ref<engine::Transform> _blastPosition;
    float _blastForce = 0.0f;
    engine::Vec3 _blastTorque;
    float _blastTorqueMultiplier = 1.0f;
    float _blastTorqueChangeInterval = 1.0f;
    engine::Ref<engine::Template> _gasJetTemplate;

    // As the barrel; then stops the jets once exploded, or opens a jet where a hard bullet hit.
    void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider* target) override;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnFixedStep() override;
    // Impacts never set a tank off.
    void OnContactBegin(const engine::Collision& collision) override;

private:
    std::vector<engine::Ref<engine::SceneObject>> _gasJets;
    float _blastTorqueChangeTimer = 0.0f;
};

}  // namespace Game
