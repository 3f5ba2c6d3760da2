#pragma once
// How alert an enemy is; it only rises.
#include <cstdint>

#include "platform/reflect/Reflect.h"

namespace Game {

enum class AlertLevel : int32_t { Calm = 0, Curious = 1, Alerted = 2 };
ENGINE_ENUM(AlertLevel, "Game.AlertLevel", Calm, Curious, Alerted)

}  // namespace Game
