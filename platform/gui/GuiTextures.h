#pragma once
// Internal to the GUI: textures for its draw lists. With the OpenGL back-end each texture is
// uploaded on first use and kept while it is drawn (dropped after kKeepFrames frames unused);
// headless its id only names it.
#include <imgui.h>

namespace engine {
class Texture;
}

namespace engine::detail {

ImTextureID GuiTextureId(const Texture& texture);
// Once per GUI frame: drops the uploads no draw used for a while.
void EndGuiTextureFrame();
// Uploads go to the GPU (the back-end is running) or are named only.
void SetGuiTexturesOnDevice(bool onDevice);

}  // namespace engine::detail
