#include "platform/render/RenderTypes.h"

#include "platform/render/Camera.h"
#include "platform/render/LensFlare.h"

namespace engine {

void RegisterRenderTypes() {
    (void)TypeOf<Camera>();
    (void)TypeOf<LensFlare>();
}

ENGINE_DESCRIBE(LensFlare) {
    ENGINE_FIELD(brightness);
    ENGINE_FIELD(color);
}

}  // namespace engine
