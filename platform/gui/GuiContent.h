#pragma once
// What an immediate-mode GUI control shows: a label, a tooltip and an optional image.
#include <string>

namespace engine {

class Texture;

struct GuiContent {
    std::string text;
    std::string tooltip;
    const Texture* image = nullptr;
};

}  // namespace engine
