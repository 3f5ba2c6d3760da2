#pragma once
// An occlusion portal: an opening that hides what lies behind it while closed. Drawing does
// not read it yet; it records its state for the code that opens and closes it.
#include "platform/scene/SceneTypes.h"

namespace engine {

class OcclusionPortal final : public Component {
    ENGINE_TYPE(OcclusionPortal, Component, "Engine.Render.OcclusionPortal");

public:
    bool IsOpen() const noexcept { return open; }
    void SetOpen(bool isOpen) noexcept { open = isOpen; }

    bool open = true;
};

}  // namespace engine
