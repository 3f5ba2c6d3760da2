#pragma once
// The streak an enemy's bullet leaves: a line of evenly spaced points from the muzzle to the
// last hit that flares in a short burst, then fades and widens, driving its material through
// named shader properties, and then goes.
#include <memory>

#include "platform/anim/ColorGradient.h"
#include "platform/math/Vec.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneTypes.h"

namespace engine {
class LineRenderer;
class Material;
}  // namespace engine

namespace Game {

class ProjectileTrail final : public engine::Behaviour {
    ENGINE_TYPE(ProjectileTrail, engine::Behaviour, "Game.ProjectileTrail");

public:
    static constexpr int32_t maxVertexCount = 300;

    // Called once by the bullet; the trail then runs by itself and destroys its object.
    void SetupTrail(const engine::Vec3& startPoint, const engine::Vec3& endPoint);
    // The number of whole spacing steps in the length, at most maxVertexCount; a spacing of 0
    // gives the most.
    static int32_t PointCount(float length, float spacing);

    float maxDistance = 100.0f;
    // Found on the object when unset (our line renderer and material are not stored data).
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::shared_ptr<engine::Material> lineMaterial;
    float vertexSpacing = 0.3f;
    engine::ColorGradient burstColorLife;
    engine::ColorGradient burstColorLength;
    float burstLife = 0.3f;
    float burstBrightnessMultiplier = 5.0f;
    float startWidth = 0.15f;
    float noiseScaleBurst = 1.0f;
    float noiseStrengthBurst = 0.0f;
    float noisePanningSpeedBurst = 10.0f;
    engine::ColorGradient fadeColorLife;
    engine::ColorGradient fadeColorLength;
    float fadeLife = 3.0f;
    float fadeBrightnessMultiplier = 5.0f;
    float endWidth = 0.4f;
    float windStrength = 2.0f;
    float noiseScaleTrail = 1.0f;
    float noiseStrengthTrail = 3.0f;
    float noisePanningSpeedTrail = 0.5f;

protected:
    void OnCreate() override;

private:
    static engine::Routine Run(engine::Ref<ProjectileTrail> self, float length, engine::Vec3 direction);
};

}  // namespace Game
