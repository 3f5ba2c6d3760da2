#include "game/world/LightBehaviour.h"

#include "framework/math/ColourExtensions.h"
#include "framework/math/MathUtilsScalar.h"
#include "framework/math/Noise.h"
#include "platform/core/Error.h"
#include "platform/core/Reset.h"
#include "platform/core/Time.h"
#include "platform/math/Scalar.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace Game {

namespace {

struct Flicker {
    float time = 0.0f;
    float bulbColourMultiplier = 0.0f;
    std::optional<engine::Color> dullBulbColour;
    int32_t frame = -1;
};

Flicker& Shared() {
    static Flicker flicker;
    return flicker;
}

[[maybe_unused]] const int kReset = engine::ResetHooks::Add([] { Shared() = Flicker{}; });

// The bulb's glowing material; the index is scene data and is checked.
engine::Material& BulbMaterial(engine::Renderer& bulb, int32_t index) {
    const auto& materials = bulb.Materials();
    if (index < 0 || static_cast<size_t>(index) >= materials.size() || !materials[static_cast<size_t>(index)])
        throw engine::IndexOutOfRange();
    return *materials[static_cast<size_t>(index)];
}

}  // namespace

engine::Light* LightBehaviour::GetLight() const {
    if (engine::Light* light = _light.TryGet()) return light;
    return Owner().FindInChildren<engine::Light>(engine::Inactive::Include);
}

void LightBehaviour::OnCreate() {
    if (!Shared().dullBulbColour) Shared().dullBulbColour = engine::Color(0.6f, 0.6f, 0.6f, 1.0f);
    _light = engine::Ref<engine::Light>(Owner().FindInChildren<engine::Light>(engine::Inactive::Include));
    const engine::Light* found = _light.TryGet();
    if (!found) return;
    const engine::Light& light = *found;
    _maxIntensity = light.intensity;
    if (engine::Renderer* bulb = _bulbRenderer.TryGet())
        BulbMaterial(*bulb, _bulbMaterialIndex)
            .SetColor("_EmissionColor", Framework::ColourExtensions::WithHDRIntensity(light.color, kBulbHdrIntensity));
    if (engine::Renderer* cone = _volumetricRenderer.TryGet())
        if (std::shared_ptr<engine::Material> material = cone->GetMaterial())
            material->SetColor("_LightColour", Framework::ColourExtensions::WithHDRIntensity(light.color, kConeHdrIntensity));
}

void LightBehaviour::UpdateFlicker(float t) {
    Flicker& f = Shared();
    const float s = Framework::MathUtils::NormalizedSin(t * 16.0f);
    const float n = Framework::MathUtils::Map(Framework::Noise::GetPerlin(t + 746.0f), -1.0f, 1.0f, 0.75f, 1.0f);
    f.time = s * n;
    f.bulbColourMultiplier = Framework::MathUtils::GetHDRColourIntensityMultiplier(f.time);
}

float LightBehaviour::FlickerTime() noexcept { return Shared().time; }
float LightBehaviour::FlickerBulbColourMultiplier() noexcept { return Shared().bulbColourMultiplier; }
std::optional<engine::Color> LightBehaviour::DullBulbColour() noexcept { return Shared().dullBulbColour; }

void LightBehaviour::OnFrame() {
    Flicker& shared = Shared();
    if (shared.frame != engine::Time::FrameCount()) {
        shared.frame = engine::Time::FrameCount();
        UpdateFlicker(engine::Time::Now());
    }
    engine::Light* found = _light.TryGet();
    if (!_flicker || !found) return;
    engine::Light& light = *found;
    const float f = engine::math::Saturate(shared.time);
    light.intensity = _minIntensity + (_maxIntensity - _minIntensity) * f;
    if (engine::Renderer* bulb = _bulbRenderer.TryGet()) {
        const float r = _minIntensity / _maxIntensity;
        const float k = r + (shared.bulbColourMultiplier - r) * f;
        engine::Material& material = BulbMaterial(*bulb, _bulbMaterialIndex);
        material.SetColor("_EmissionColor",
                          Framework::ColourExtensions::WithHDRIntensity(light.color * k, kBulbHdrIntensity));
        const engine::Color dull = shared.dullBulbColour.value_or(engine::Color(0.6f, 0.6f, 0.6f, 1.0f));
        material.SetMainColor(dull + (engine::Color::White() - dull) * f);
    }
    if (engine::Renderer* cone = _volumetricRenderer.TryGet())
        if (std::shared_ptr<engine::Material> material = cone->GetMaterial()) material->SetFloat("_Opacity", shared.time);
}

void LightBehaviour::OnDamageTaken(const Damage&, const engine::Vec3&, const engine::Vec3&, engine::Component*,
                                   engine::Collider*) {}

ENGINE_DESCRIBE(LightBehaviour) {
    ENGINE_FIELD(_bulbMaterialIndex);
    ENGINE_FIELD(_flicker);
    ENGINE_FIELD(_minIntensity);
    type.Implements<IDamagable>();
}

}  // namespace Game
