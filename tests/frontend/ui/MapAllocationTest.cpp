// The world map's frames allocate nothing once settled: labels, markers, the camera, the
// music blend, the level buttons and their lines, with a location selected and without.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

#include "frontend/ui/WorldMapCamera.h"
#include "game/state/Cheats.h"
#include "tests/frontend/ui/WorldMapFixture.h"

namespace map_test {
namespace {

using testsupport::CountAllocations;

class MapAllocationTest : public MapFixture {};

TEST_F(MapAllocationTest, SettledMapFramesAllocateNothing) {
    ASSERT_TRUE(testsupport::CounterSeesAllocations());
    Start("First Gun Level");
    Record(L(1), 30.0f);  // the next location pulses
    BuildMap();
    camera->Owner().Add<Frontend::WorldMapCamera>()._offsetAmount = 0.5f;
    Frames(1);
    Click(*bayview);
    Enter(*panel->ButtonAt(0));
    Frames(16);  // the one-second select and mouse-over sounds end (the audio spy records that)
    EXPECT_EQ(CountAllocations([this] { Frames(16); }), 0);

    map->DeselectLocation();
    Frames(8);
    EXPECT_EQ(CountAllocations([this] { Frames(16); }), 0);
}

}  // namespace
}  // namespace map_test
