#pragma once
// Where text or a block of children sits in its rectangle, and font styles; shared by UI
// labels, layout groups and the immediate-mode GUI.
#include <cstdint>

#include "platform/reflect/Reflect.h"

namespace engine {

// Upper-left, upper-centre, upper-right, middle-left, ... lower-right (0..8).
enum class TextAnchor : int32_t {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
ENGINE_ENUM(TextAnchor, "Engine.TextAnchor", UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
            LowerLeft, LowerCenter, LowerRight)

enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
ENGINE_ENUM(FontStyle, "Engine.FontStyle", Normal, Bold, Italic, BoldAndItalic)

}  // namespace engine
