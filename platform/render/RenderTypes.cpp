/*
 * Asks for the types of four render components so that they are registered, and lists the
 * LensFlare fields open to reflection.
 */
#include "platform/render/RenderTypes.h"

#include "platform/render/Camera.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"

namespace engine {

void RegisterRenderTypes() {
    (void)TypeOf<Camera>();
    (void)TypeOf<Light>();
    (void)TypeOf<Renderer>();
    (void)TypeOf<LensFlare>();
}

ENGINE_DESCRIBE(LensFlare) {
    ENGINE_FIELD(brightness);
    ENGINE_FIELD(color);
}

}  // namespace engine
