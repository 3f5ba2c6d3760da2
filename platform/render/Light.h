#pragma once
// Lights and the scene-wide render settings (fog and ambient light).
#include <cstdint>

#include "platform/math/Color.h"
#include "platform/render/LiveSet.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

enum class LightType : int32_t { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows : int32_t { None = 0, Hard = 1, Soft = 2 };

// A light shines along its transform's forward (directional and spot).
class Light : public Behaviour {
    ENGINE_TYPE_NO_MEMBERS(Light, Behaviour, "Engine.Light");

public:
    Light() = default;
    Light(const Light&) = default;
    ~Light() override;

    LightType type = LightType::Point;
    float range = 10.0f;
    float spotAngle = 30.0f;  // full cone angle in degrees
    Color color = Color::White();
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    LivePlace livePlace_;
};

enum class FogMode : int32_t { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
// Where ambient light comes from (recorded; the renderer uses the flat colour).
enum class AmbientMode : int32_t { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

class RenderSettings {
public:
    static bool fog;
    static FogMode fogMode;
    static Color fogColor;
    static float fogDensity;
    static float fogStartDistance;
    static float fogEndDistance;
    static AmbientMode ambientMode;
    static Color ambientLight;
    static float ambientIntensity;

    // How much of the surface colour stays at this view distance (1 = no fog).
    static float FogFactor(float distance);
};

}  // namespace engine
