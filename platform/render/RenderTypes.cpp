#include "platform/render/RenderTypes.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"

namespace engine {

void RegisterRenderTypes() {
    (void)TypeOf<Camera>();
    (void)TypeOf<Light>();
    (void)TypeOf<Renderer>();
}

}  // namespace engine
