#pragma once
// The HUD's screen fades: to black, or from black back to the picture.
#include <cstdint>

#include "platform/reflect/Reflect.h"

namespace Game {

enum class FadeMode : int32_t { FadeToBlack = 0, FadeFromBlack = 1 };
ENGINE_ENUM(FadeMode, "Game.HUD.FadeMode", FadeToBlack, FadeFromBlack)

}  // namespace Game
