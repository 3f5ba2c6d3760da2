#pragma once
// A ceiling lamp: its light, a glowing bulb and an optional volumetric light cone. Flickering
// lamps follow one flicker shared by every lamp, a function of game time, so they all pulse
// together and freeze while the game is paused. Damage does nothing to a lamp. A lamp without
// a light does nothing.
#include <cstdint>
#include <optional>

#include "game/player/IDamagable.h"
#include "platform/math/Color.h"
#include "platform/scene/SceneTypes.h"

namespace engine {
class Light;
class Renderer;
}  // namespace engine

namespace Game {

class LightBehaviour final : public engine::Behaviour, public IDamagable {
    ENGINE_TYPE(LightBehaviour, engine::Behaviour, "Game.LightBehaviour");

public:
    // The HDR intensity of the lit bulb and of the light cone.
    static constexpr float kBulbHdrIntensity = 2.0f;
    static constexpr float kConeHdrIntensity = 1.0f;

    LightBehaviour() = default;
    LightBehaviour(const LightBehaviour& other)
        : engine::Behaviour(other),
          _volumetricRenderer(other._volumetricRenderer),
          _bulbRenderer(other._bulbRenderer),
          _bulbMaterialIndex(other._bulbMaterialIndex),
          _flicker(other._flicker),
          _minIntensity(other._minIntensity) {}

    // The first light on this object or below it: found at creation, looked up before.
    engine::Light* GetLight() const;
    float MaxIntensity() const noexcept { return _maxIntensity; }

    void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider* target) override;

    // The shared flicker at game time t: a 16 rad/s sine in 0..1 times a slow noise in
    // 0.75..1, and the bulb's colour multiplier for it. Every lamp works it out once a frame.
    static void UpdateFlicker(float t);
    static float FlickerTime() noexcept;
    static float FlickerBulbColourMultiplier() noexcept;
    static std::optional<engine::Color> DullBulbColour() noexcept;

    engine::Ref<engine::Renderer> _volumetricRenderer;
    engine::Ref<engine::Renderer> _bulbRenderer;
    int32_t _bulbMaterialIndex = 0;
    bool _flicker = false;
    // The light's intensity at the bottom of the flicker.
    float _minIntensity = 0.0f;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Light> _light;
    // The light's intensity at creation, the top of the flicker.
    float _maxIntensity = 0.0f;
};

}  // namespace Game
