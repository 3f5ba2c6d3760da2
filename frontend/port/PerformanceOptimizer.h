#pragma once
// Strips a scene for web builds: shadows, point and spot lights, particle systems, quality
// and transparent renderers, then combines the scene for static batching. It acts only on the
// web platform, once, at creation.
#include "platform/scene/SceneTypes.h"

namespace Frontend {

class PerformanceOptimizer final : public engine::Behaviour {
    ENGINE_TYPE(PerformanceOptimizer, engine::Behaviour, "Game.PerformanceOptimizer");

public:
    // Render queue from which a material counts as transparent.
    static constexpr int kTransparentQueue = 3000;

    bool disableShadows = true;
    bool disableRealtimeLights = true;
    bool disableParticles = true;
    bool lowerQuality = true;
    // Read by nothing.
    bool disablePostProcessing = true;
    bool disableTransparentObjects = true;
    // Read by nothing.
    bool limitFPS = true;

    void Optimize();

protected:
    void OnCreate() override;
};

}  // namespace Frontend
