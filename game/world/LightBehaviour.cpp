/*
 * Each lamp keeps its own light and intensity range, but the flicker value is static and worked
 * out once a frame by whichever flickering lamp updates first. The others reuse it, so the order
 * of updates does not matter. Creation must come first, as it finds the light and records its full
 * intensity; a lamp without a light does nothing per frame.
 */
#include "game/world/LightBehaviour.h"

#include <string>

#include "framework/math/ColourExtensions.h"
#include "framework/math/MathUtilsScalar.h"
#include "framework/math/Noise.h"
#include "platform/core/Error.h"
#include "platform/core/Time.h"
#include "platform/math/Scalar.h"
#include "platform/render/Light.h"
#include "platform/scene/SceneObject.h"

namespace Game {

namespace {
constexpr float kFlickerSpeed = 16.0f;
constexpr float kFlickerNoiseOffset = 746.0f;
constexpr engine::Color kDullBulbColour{0.6f, 0.6f, 0.6f, 1.0f};
}  // namespace

void LightBehaviour::UpdateSharedFlicker(float gameTime) {
    namespace M = Framework::MathUtils;
    const float s = M::NormalizedSin(gameTime * kFlickerSpeed);
    // Noise from -1 to 1 becomes a factor from 0.75 to 1, so it dims the peaks by a quarter at
    // most. With the sine at 1 and noise at 0 the flicker is 0.875.
    const float n = M::Map(Framework::Noise::GetPerlin(gameTime + kFlickerNoiseOffset), -1.0f, 1.0f, 0.75f, 1.0f);
    _flickerTime = s * n;
    _flickerBulbColourMultiplier = M::GetHDRColourIntensityMultiplier(_flickerTime);
    _flickerFrame = engine::Time::FrameCount();
}

void LightBehaviour::ResetShared() {
    _flickerTime = 0.0f;
    _flickerBulbColourMultiplier = 0.0f;
    _dullBulbColour.reset();
    // No real frame has the number -1, so the next flickering lamp is made to compute a new value.
    _flickerFrame = -1;
}

engine::Material* LightBehaviour::BulbMaterial() const {
    engine::Renderer* bulb = _bulbRenderer.TryGet();
    if (bulb == nullptr) return nullptr;
    const auto& materials = bulb->Materials();
    // The sign is tested first, because a negative index cast to size_t would turn into a huge
    // number.
    if (_bulbMaterialIndex < 0 || static_cast<size_t>(_bulbMaterialIndex) >= materials.size())
        throw engine::IndexOutOfRange("Bulb material index " + std::to_string(_bulbMaterialIndex) + " out of range");
    return materials[static_cast<size_t>(_bulbMaterialIndex)].get();
}

engine::Material* LightBehaviour::VolumetricMaterial() const {
    engine::Renderer* cone = _volumetricRenderer.TryGet();
    if (cone == nullptr) return nullptr;
    const auto& materials = cone->Materials();
    return materials.empty() ? nullptr : materials[0].get();
}

void LightBehaviour::OnCreate() {
    engine::Light* light = Owner().FindInChildren<engine::Light>();
    _light = light;
    if (light == nullptr) return;
    // The intensity set in the scene serves as the upper limit. It must be read here, before the
    // flicker starts to overwrite it.
    _maxIntensity = light->intensity;
    if (engine::Material* bulb = BulbMaterial())
        bulb->SetColor("_EmissionColor", Framework::ColourExtensions::WithHDRIntensity(light->color, 2.0f));
    if (engine::Material* cone = VolumetricMaterial())
        cone->SetColor("_LightColour", Framework::ColourExtensions::WithHDRIntensity(light->color, 1.0f));
    if (!_dullBulbColour) _dullBulbColour = kDullBulbColour;
}

void LightBehaviour::OnFrame() {
    if (!_flicker) return;
    engine::Light* light = _light.TryGet();
    if (light == nullptr) return;
    if (_flickerFrame != engine::Time::FrameCount()) UpdateSharedFlicker(engine::Time::Now());
    const float f = engine::math::Saturate(_flickerTime);
    // Blends from minimum to maximum: with limits 1 and 3, a flicker of 0.5 gives 2.
    light->intensity = _minIntensity + (_maxIntensity - _minIntensity) * f;
    if (engine::Material* bulb = BulbMaterial()) {
        // The glow starts from the ratio of minimum to maximum intensity, so at flicker 0 the bulb
        // is as dim, relative to its full level, as the light is.
        const float r = _minIntensity / _maxIntensity;
        const float k = r + (_flickerBulbColourMultiplier - r) * f;
        bulb->SetColor("_EmissionColor", Framework::ColourExtensions::WithHDRIntensity(light->color * k, 2.0f));
        const engine::Color dull = _dullBulbColour.value_or(kDullBulbColour);
        // Moves from the dull colour to white: a dull channel of 0.6 at flicker 0.5 becomes 0.8.
        bulb->SetMainColor(dull + (engine::Color::White() - dull) * f);
    }
    if (engine::Material* cone = VolumetricMaterial()) cone->SetFloat("_Opacity", _flickerTime);
}

void LightBehaviour::OnDamageTaken(const Damage&, const engine::Vec3&, const engine::Vec3&, engine::Component*,
                                   engine::Collider*) {}

ENGINE_DESCRIBE(LightBehaviour) {
    ENGINE_FIELD(_volumetricRenderer);
    ENGINE_FIELD(_bulbRenderer);
    ENGINE_FIELD(_bulbMaterialIndex);
    ENGINE_FIELD(_flicker);
    ENGINE_FIELD(_minIntensity);
    type.Implements<IDamagable>();
}

}  // namespace Game
