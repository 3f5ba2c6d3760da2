#pragma once

namespace engine {

// Registers the render component types that data refers to.
void RegisterRenderTypes();

}  // namespace engine
