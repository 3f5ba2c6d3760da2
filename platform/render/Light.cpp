/*
 * Keeps a light in the shared set of live lights while it is enabled, and holds the scene's fog
 * and ambient settings with their reset to defaults. The settings are static, so one set of values
 * serves the whole program, and FogFactor reads them afresh on each call.
 */
#include "platform/render/Light.h"

#include <cmath>

#include "platform/core/Reset.h"
#include "platform/math/Scalar.h"
#include "platform/render/Rendering.h"

namespace engine {

Light::~Light() { detail::LeaveLiveSet(&detail::RenderSets::lights, livePlace_); }
void Light::OnEnabled() { detail::EnterLiveSet(&detail::RenderSets::lights, *this, livePlace_); }
void Light::OnDisabled() { detail::LeaveLiveSet(&detail::RenderSets::lights, livePlace_); }

bool RenderSettings::fog = false;
FogMode RenderSettings::fogMode = FogMode::ExponentialSquared;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1.0f};
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 0.0f;
float RenderSettings::fogEndDistance = 300.0f;
AmbientMode RenderSettings::ambientMode = AmbientMode::Skybox;
Color RenderSettings::ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
float RenderSettings::ambientIntensity = 1.0f;

namespace {
// These values repeat the initial ones above, so the two lists have to change together; a setting
// left out here would keep its last value through a reset.
const int kReset = ResetHooks::Add([] {
    RenderSettings::fog = false;
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    RenderSettings::fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    RenderSettings::fogDensity = 0.01f;
    RenderSettings::fogStartDistance = 0.0f;
    RenderSettings::fogEndDistance = 300.0f;
    RenderSettings::ambientMode = AmbientMode::Skybox;
    RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
    RenderSettings::ambientIntensity = 1.0f;
});
}  // namespace

float RenderSettings::FogFactor(float d) {
    if (!fog) return 1.0f;
    switch (fogMode) {
        case FogMode::Linear: {
            const float span = fogEndDistance - fogStartDistance;
            // With the end at or before the start there is no ramp to divide by, so the fog
            // becomes a hard edge at the end distance.
            if (span <= 0.0f) return d >= fogEndDistance ? 0.0f : 1.0f;
            // With fog from 0 to 300, a distance of 75 gives (300 - 75) / 300 = 0.75.
            return math::Clamp01((fogEndDistance - d) / span);
        }
        case FogMode::Exponential:
            return math::Clamp01(static_cast<float>(std::exp(-static_cast<double>(fogDensity * d))));
        case FogMode::ExponentialSquared:
        default: {
            // At density 0.01 and distance 100, x is 1 and e^-1 leaves about 0.37 of the colour.
            const double x = static_cast<double>(fogDensity * d);
            return math::Clamp01(static_cast<float>(std::exp(-x * x)));
        }
    }
}

}  // namespace engine
