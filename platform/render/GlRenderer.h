#pragma once
// The OpenGL 3.3 forward renderer (internal to the render module).
#include <memory>

#include "platform/render/Rendering.h"

namespace engine::detail {

// Null when the context cannot run it (an error line says why).
std::unique_ptr<RenderBackend> MakeGlRenderer();

}  // namespace engine::detail
