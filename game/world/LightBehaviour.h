#pragma once
// A ceiling lamp: a light with an optional glowing bulb and volumetric cone. Flickering lamps
// follow one shared flicker value of game time, so they all pulse together. Lamps take hits
// and ignore them.
#include <optional>

#include "game/player/IDamagable.h"
#include "platform/core/Reset.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneTypes.h"

namespace engine {
class Light;
}

namespace Game {

class LightBehaviour final : public engine::Behaviour, public IDamagable {
    ENGINE_TYPE(LightBehaviour, engine::Behaviour, "Game.LightBehaviour");

public:
    // The first light on this object or below it, found at creation; none without one.
    engine::Light* Light() const { return _light.TryGet(); }
    engine::Light* GetLight() const { return Light(); }

    void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider* target) override;

    // The shared flicker at game time t: a fast sine scaled by slow noise, in 0..1.
    static void UpdateSharedFlicker(float gameTime);
    static float FlickerTime() noexcept { return _flickerTime; }
    static float FlickerBulbColourMultiplier() noexcept { return _flickerBulbColourMultiplier; }
    static std::optional<engine::Color> DullBulbColour() noexcept { return _dullBulbColour; }

    // Parts
    engine::Ref<engine::Renderer> _volumetricRenderer;
    engine::Ref<engine::Renderer> _bulbRenderer;
    int _bulbMaterialIndex = 0;
    // Flickering
    bool _flicker = false;
    float _minIntensity = 0.0f;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    // The bulb's glowing material (a per-renderer copy); throws on a bad index.
    engine::Material* BulbMaterial() const;
    engine::Material* VolumetricMaterial() const;

    engine::Ref<engine::Light> _light;
    float _maxIntensity = 0.0f;

    static inline float _flickerTime = 0.0f;
    static inline float _flickerBulbColourMultiplier = 0.0f;
    static inline std::optional<engine::Color> _dullBulbColour;
    static inline int _flickerFrame = -1;
    static void ResetShared();
    static inline const int _resetToken = engine::ResetHooks::Add(&LightBehaviour::ResetShared);
};

}  // namespace Game
