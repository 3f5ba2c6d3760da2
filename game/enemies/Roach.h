#pragma once
// A roach: sits where it was placed until something squashes it, leaving its corpse and a
// blood splat. Counts toward the run's statistics.
#include "game/player/IDamagable.h"
#include "game/world/ICullable.h"
#include "platform/math/Color.h"
#include "platform/scene/SceneTypes.h"
#include "sound/SoundBank.h"

namespace SoundManager {
class EffectSoundInstance;
}

namespace Game {

class Roach final : public engine::Behaviour, public IDamagable, public ICullable {
    ENGINE_TYPE(Roach, engine::Behaviour, "Game.Roach");

public:
    Roach() = default;
    Roach(const Roach& other);

    // Anything but a door kills it once.
    void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider* target) override;
    engine::Vec3 GetCullingPosition() override;
    float GetCullingRadius() override { return 1.0f; }
    void OnCullingChanged(bool isVisible, Room* room, CullingDistance distance) override;

    bool IsDead() const noexcept { return _isDead; }

    engine::Ref<SoundManager::EffectSoundBank> _scuttleSound;
    engine::Ref<SoundManager::EffectSoundBank> _deathSound;
    engine::Color _bloodColour = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    engine::Ref<engine::SceneObject> _corpse;
    engine::Ref<engine::Transform> _bloodTransform;

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<SoundManager::EffectSoundInstance> _scuttleSoundInstance;
    bool _isDead = false;
};

// The culling rule of the small level inhabitants: whether the object should be on.
bool IsInhabitantOn(bool isVisible, const Room* room, CullingDistance distance, bool fallenOut);

}  // namespace Game
