/*
 * Optimize makes a single pass over the scene: each enabled switch strips one kind of cost, and
 * batching follows at the end. The searches include inactive objects, so those activated later
 * have been treated as well. Objects created after the pass are not touched. Outside the web
 * platform OnCreate does nothing, but Optimize is also registered for calls by name.
 */
#include "frontend/port/PerformanceOptimizer.h"

#include <memory>
#include <vector>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"

namespace Frontend {

void PerformanceOptimizer::OnCreate() {
    if (engine::App::Platform() == engine::AppPlatform::Web) Optimize();
}

void PerformanceOptimizer::Optimize() {
    using engine::Inactive;
    if (disableShadows) {
        engine::Quality::SetShadows(0);
        for (engine::Light* light : engine::FindAll<engine::Light>(Inactive::Include))
            light->shadows = engine::LightShadows::None;
    }
    if (disableRealtimeLights) {
        // Lights of other types, such as directional ones, stay on, so the scene keeps its main
        // lighting.
        for (engine::Light* light : engine::FindAll<engine::Light>(Inactive::Include))
            if (light->type == engine::LightType::Point || light->type == engine::LightType::Spot)
                light->SetEnabled(false);
    }
    if (disableParticles) {
        // The whole scene object is switched off, not just the particle component, so its children
        // and other components stop with it.
        for (engine::ParticleSystem* particles : engine::FindAll<engine::ParticleSystem>(Inactive::Include))
            particles->Owner().SetActive(false);
    }
    if (lowerQuality) {
        engine::Quality::SetLevel(0, true);
        engine::Quality::SetAnisotropic(0);
        engine::Quality::SetAntiAliasing(0);
        engine::Quality::SetRealtimeReflectionProbes(false);
        engine::Quality::SetBillboardsFaceCameraPosition(false);
    }
    if (disableTransparentObjects) {
        for (engine::Renderer* renderer : engine::FindAll<engine::Renderer>(Inactive::Include)) {
            const std::shared_ptr<engine::Material> material = renderer->SharedMaterial();
            // Renderers without a material are left alone. With the limit at 3000, a queue of 2999
            // stays visible, while 3000 and 3100 are disabled.
            if (material && material->renderQueue >= kTransparentQueue) renderer->SetEnabled(false);
        }
    }
    // This step depends on no switch and runs last, after the lights, particles and renderers
    // above have been turned off.
    for (engine::Transform* transform : engine::FindAll<engine::Transform>(Inactive::Include))
        engine::StaticBatching::Combine(transform->Owner());
    engine::Log::Info("✅ 性能优化已生效！");
}

ENGINE_DESCRIBE(PerformanceOptimizer) {
    ENGINE_FIELD(disableShadows);
    ENGINE_FIELD(disableRealtimeLights);
    ENGINE_FIELD(disableParticles);
    ENGINE_FIELD(lowerQuality);
    ENGINE_FIELD(disablePostProcessing);
    ENGINE_FIELD(disableTransparentObjects);
    ENGINE_FIELD(limitFPS);
    ENGINE_METHOD(Optimize);
}

}  // namespace Frontend
