#pragma once
// Named levels for tests and the fixture writer.
//
// "One Room": a 4 × 4 room.
// "Two Rooms": two 4 × 4 rooms side by side (x 0..4 and 4..8), a solid door between them.
// "Three Rooms": three 4 × 4 rooms in a row; the first two share a see-through window
//   (z 0..2) and a solid door (z 2..4), the last two a locked door (z 1..3).
// "Corridor": a corridor two tiles wide and eight long (x 0..2, z 0..8), walled on both
//   long sides, with the entrance at its z = 0 end and the exit at its z = 8 end.
#include <string>
#include <vector>

#include "tools/level/LevelPlan.h"

namespace LevelTools {

LevelPlan OneRoomLevel();
LevelPlan TwoRoomLevel();
LevelPlan ThreeRoomLevel();
LevelPlan CorridorLevel();

struct Fixture {
    std::string name;
    LevelPlan (*make)();
};
// Every fixture; a fixture's file is "Levels/<name>.scene".
const std::vector<Fixture>& Fixtures();

}  // namespace LevelTools
