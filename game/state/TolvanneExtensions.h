#pragma once
// Text forms of the game's times.
#include <string>

namespace Game::TolvanneExtensions {

// "mm:ss.hh" of a time in seconds, from the nearest whole millisecond (halves away from
// zero); whole hours are dropped and hundredths floored. Times past the 64-bit millisecond
// range saturate; NaN reads as 0.
std::string ToStopwatchString(float time);

}  // namespace Game::TolvanneExtensions
