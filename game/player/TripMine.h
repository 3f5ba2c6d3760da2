#pragma once
// An explosive the trip-mine kick places on a surface. After arming it watches its laser and
// explodes when the laser's distance changes by half a metre or more; once damage is allowed,
// any hit but a kick sets it off, armed or not.
#include "game/player/Explosion.h"
#include "game/player/IDamagable.h"
#include "platform/scene/SceneTypes.h"
#include "sound/SoundBank.h"

namespace engine {
class LineRenderer;
}

namespace Game {

class TripMine final : public engine::Behaviour, public IDamagable {
    ENGINE_TYPE(TripMine, engine::Behaviour, "Game.TripMine");

public:
    static constexpr float kTripDistance = 0.5f;

    // From now on hits may set the mine off.
    void AllowDamage() noexcept { _canBeDamaged = true; }
    void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider* target) override;
    // Once: the default effect, the blast, then the object goes.
    void Explode();
    // The distance the laser reaches now: its first hit, or its range.
    float GetLaserDistance() const;

    bool CanBeDamaged() const noexcept { return _canBeDamaged; }
    bool IsArmed() const noexcept { return _isArmed; }
    bool HasExploded() const noexcept { return _hasExploded; }
    float ArmedLaserDistance() const noexcept { return _armedLaserDistance; }

    Explosion _explosion;
    float _armDuration = 1.0f;
    engine::Ref<engine::Transform> _laserOrigin;
    float _laserRange = 10.0f;
    // Found among the children when unset (line renderers are not stored data).
    engine::Ref<engine::LineRenderer> _laserRenderer;
    engine::Ref<SoundManager::EffectSoundBank> _armingSound;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void DrawLaser(float distance);

    bool _canBeDamaged = false;
    bool _isArmed = false;
    float _armTimer = 0.0f;
    float _armedLaserDistance = 0.0f;
    bool _hasExploded = false;
};

}  // namespace Game
