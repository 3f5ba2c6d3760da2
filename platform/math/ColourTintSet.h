#pragma once
// The tint colours of a UI control's states, a colour multiplier and a fade duration.
// Everything defaults to zero (transparent black colours).
#include "platform/math/Color.h"

namespace engine {

struct ColourTintSet {
    Color normal{0, 0, 0, 0};
    Color highlighted{0, 0, 0, 0};
    Color pressed{0, 0, 0, 0};
    Color selected{0, 0, 0, 0};
    Color disabled{0, 0, 0, 0};
    float multiplier = 0;
    float fadeDuration = 0;

    friend constexpr bool operator==(const ColourTintSet&, const ColourTintSet&) = default;
};

}  // namespace engine
