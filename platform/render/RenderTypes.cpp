#include "platform/render/RenderTypes.h"

#include "platform/render/Camera.h"

namespace engine {

void RegisterRenderTypes() { (void)TypeOf<Camera>(); }

}  // namespace engine
