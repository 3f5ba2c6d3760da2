// The world map: unlock states derived from the stored records, totals, selection and its
// input, labels, marker colours, the camera and the map's sounds.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "framework/math/MathUtilsGeometry.h"
#include "frontend/ui/WorldMapCamera.h"
#include "game/state/Cheats.h"
#include "game/state/LocalizationHelper.h"
#include "game/state/ShoeType.h"
#include "platform/core/Error.h"
#include "platform/input/Input.h"
#include "platform/input/testing.h"
#include "tests/frontend/ui/WorldMapFixture.h"

namespace map_test {
namespace {

using Frontend::LevelUnlockState;
using Frontend::LocationUnlockState;
using Frontend::WorldMap;
using Level = LevelUnlockState;
using Place = LocationUnlockState;

// One row of the table below. `levels[i]` is the state expected of `L(i)`, so the length of
// `levels` also sets how many levels are checked. `version` comes last and has a default, so that
// only the row about another version has to name it.
struct UnlockCase {
    const char* name;
    std::vector<int> records;  // indices of available levels with a record
    const char* startScene;    // sets the last played level
    std::vector<Level> levels;
    Place bayview;
    Place slums;
    const char* version = "1.0";
    // GoogleTest finds this through argument-dependent lookup and prints the row's name instead of
    // its raw bytes.
    friend void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }
};

class UnlockStates : public MapFixture, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockStates, FollowTheNewestRecordAndTheLastPlayedLevel) {
    const UnlockCase& c = GetParam();
    Start(c.startScene);
    // Infinity in the other two times means that no such run was made, so a row turns only on
    // which levels were completed and in which version. The records are stored before the map
    // opens, so they are there when it works out its states.
    for (int i : c.records) Record(L(static_cast<size_t>(i)), 30.0f, kInf, kInf, c.version);
    OpenMap();
    for (size_t i = 0; i < c.levels.size(); ++i) EXPECT_EQ(WorldMap::GetUnlockState(L(i)), c.levels[i]) << i;
    EXPECT_EQ(WorldMap::GetUnlockState(Game::Location::BayviewHeights()), c.bayview);
    EXPECT_EQ(WorldMap::GetUnlockState(Game::Location::TheSlums()), c.slums);
    // The marker has to agree with the static query: both Unlocked and JustUnlocked count as
    // unlocked, but a location is the next one only while it is JustUnlocked.
    EXPECT_EQ(bayview->IsUnlocked(), c.bayview != Place::Locked);
    EXPECT_EQ(slums->IsNextLocation(), c.slums == Place::JustUnlocked);
}

// The newest record settles what lies before it: with records {0, 2}, level 1 counts as completed
// and level 3 is next. In these rows the "Just" states need the last played level to hold the
// newest record. Melee Level is index 2, so {0, 2} gives JustCompleted and JustUnlocked there;
// First Gun Level is index 1, so it gives them with {1} but plain states with {0, 2}. With all
// four recorded no level is left to open, and records from 0.9 act like none. The last argument
// turns each row's name into the test's name, so names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Records, UnlockStates,
    ::testing::Values(
        UnlockCase{"none", {}, "Title Screen", {Level::Unlocked, Level::Locked, Level::Locked, Level::Locked},
                   Place::Unlocked, Place::Locked},
        // A gap counts as completed; the last played level has a record.
        UnlockCase{"gapJustPlayed", {0, 2}, "Melee Level",
                   {Level::Completed, Level::Completed, Level::JustCompleted, Level::JustUnlocked}, Place::Unlocked,
                   Place::JustUnlocked},
        // Left a level that was never completed.
        UnlockCase{"gapOtherPlayed", {0, 2}, "First Gun Level",
                   {Level::Completed, Level::Completed, Level::Completed, Level::Unlocked}, Place::Unlocked,
                   Place::Unlocked},
        UnlockCase{"nextInNewLocation", {1}, "First Gun Level",
                   {Level::Completed, Level::JustCompleted, Level::JustUnlocked, Level::Locked}, Place::Unlocked,
                   Place::JustUnlocked},
        UnlockCase{"allDone", {0, 1, 2, 3}, "Title Screen",
                   {Level::Completed, Level::Completed, Level::Completed, Level::Completed}, Place::Unlocked,
                   Place::Unlocked},
        UnlockCase{"otherVersion", {0, 2}, "Melee Level", {Level::Unlocked, Level::Locked, Level::Locked, Level::Locked},
                   Place::Unlocked, Place::Locked, "0.9"}),
    [](const ::testing::TestParamInfo<UnlockCase>& info) { return std::string(info.param.name); });

// A state query for something the map does not list throws instead of answering Locked, so a wrong
// key cannot pass for a locked level. A listed level without a record is no error: its save is
// just an empty optional.
TEST_F(MapFixture, AskingForWhatTheMapDoesNotListIsAnErrorUnlessEverythingIsUnlocked) {
    Start("Title Screen");
    EXPECT_THROW(WorldMap::GetUnlockState(L(0)), engine::KeyNotFound);  // no map yet
    OpenMap();
    const Game::Level& notInBuild = CatalogueLevel(2);
    EXPECT_THROW(WorldMap::GetUnlockState(notInBuild), engine::KeyNotFound);
    EXPECT_THROW(WorldMap::GetUnlockState(Game::Location::SewerTown()), engine::KeyNotFound);
    EXPECT_FALSE(WorldMap::GetLevelSave(L(0)).has_value());

    // The cheat answers Unlocked even for a level that has no entry and would throw otherwise. The
    // flag is global and outlives the map, so it is cleared again at the end.
    Game::Cheats::UnlockAllLevels = true;
    EXPECT_EQ(WorldMap::GetUnlockState(notInBuild), Level::Unlocked);
    EXPECT_EQ(WorldMap::GetUnlockState(L(3)), Level::Unlocked);
    EXPECT_EQ(WorldMap::GetUnlockState(Game::Location::TheSlums()), Place::Unlocked);
    Game::Cheats::UnlockAllLevels = false;
}

TEST_F(MapFixture, TheTotalsCountRecordsMedalsAndShoesAndTheSelectedShoeIsShown) {
    Start("Title Screen");
    std::vector<int32_t> hostStates;
    // The callback is installed before the map opens because the one expected call, with state 5,
    // happens during opening. Comparing the whole vector also catches a second call.
    slots->changeHostState = [&hostStates](int32_t state) { hostStates.push_back(state); };
    Game::ShoeType::DefaultShoe()->DisplayName = "普通鞋";
    Record(L(0), 30.0f, 40.0f);              // kills left: no; feet only: no -> 2 medals
    Record(L(1), 30.0f);                     // completed only -> 1
    Record(L(2), 30.0f, 35.0f, 50.0f);       // all three -> 3
    Record(L(3), 30.0f, kInf, kInf, "0.1");  // another version: no record
    OpenMap();
    EXPECT_EQ(levelsText->GetText(), "3 <i>I</i> 4");
    // The sum is 2 + 1 + 3 = 6 medals, out of 4 levels with 3 medals each. The fourth level adds
    // to both maxima but, with its record from another version, to neither count.
    EXPECT_EQ(medalsText->GetText(), "6 <i>I</i> 12");
    EXPECT_EQ(shoesText->GetText(), "1 <i>I</i> 1");  // the default shoe needs no achievement
    EXPECT_EQ(shoeName->GetText(), "普通鞋");
    EXPECT_EQ(hostStates, std::vector<int32_t>{5});
    // An ASSERT, because the next line dereferences the optional and must not run when it is
    // empty.
    ASSERT_TRUE(WorldMap::GetLevelSave(L(2)).has_value());
    EXPECT_EQ(WorldMap::GetLevelSave(L(2))->BestFeetOnlyTime, 50.0f);
}

TEST_F(MapFixture, LabelsNameUnlockedLocationsAndMoveToTheCityLabelWhenSelected) {
    Start("Title Screen");
    OpenMap();
    const Frontend::LocationLabel* bayLabel = map->LabelAt(0);
    const Frontend::LocationLabel* slumsLabel = map->LabelAt(1);
    ASSERT_NE(bayLabel, nullptr);
    ASSERT_NE(slumsLabel, nullptr);
    // The test map has two markers, so index 2 is past the last label and yields null.
    EXPECT_EQ(map->LabelAt(2), nullptr);
    std::string name = Game::LocalizationHelper::LocalizeLocation("Bayview Heights");
    // Each space becomes a line break, so a name of two words is drawn on two lines. The expected
    // text starts from the localized name, which keeps the check independent of the language.
    std::replace(name.begin(), name.end(), ' ', '\n');
    EXPECT_EQ(bayLabel->GetText()->GetText(), name);
    EXPECT_EQ(slumsLabel->GetText()->GetText(), "");
    EXPECT_FALSE(bayLabel->_lockedIcon->Owner().IsActiveFlag());
    EXPECT_TRUE(slumsLabel->_lockedIcon->Owner().IsActiveFlag());
    const engine::Vec3 markerPoint = bayview->GetLabelPosition();
    EXPECT_NEAR(markerPoint.x, -3.0f, 1e-3f);  // the canvas plane is the markers' plane
    EXPECT_EQ(bayLabel->GetTransform().Position(), markerPoint);

    Click(*bayview);
    ASSERT_EQ(map->SelectedLocation(), bayview);
    // At 0.125 s a frame this is 5 s, long enough for every glide and fade to settle within the
    // tolerances below.
    Frames(40);
    EXPECT_NEAR(bayLabel->GetTransform().Position().y, city->GetTransform().Position().y, 1e-3f);
    EXPECT_NEAR(bayLabel->SmoothedFontSize(), 120.0f, 1e-2f);
    // The selected label takes the place of the city label, so it stays opaque while the city
    // label, the other location's text and its lock icon all fade out.
    EXPECT_NEAR(bayLabel->GetText()->GetColor().a, 1.0f, 1e-3f);
    EXPECT_NEAR(slumsLabel->GetText()->GetColor().a, 0.0f, 1e-3f);
    EXPECT_NEAR(slumsLabel->_lockedIcon->Alpha(), 0.0f, 1e-3f);
    EXPECT_NEAR(city->GetColor().a, 0.0f, 1e-3f);

    // Deselected, the label glides back; its font size returns to the location's.
    map->DeselectLocation();
    Frames(1);
    // After a single frame the label is still well above its marker, which shows that it glides
    // and does not jump. The height is compared with the marker point read before the selection.
    EXPECT_GT(bayLabel->GetTransform().Position().y, markerPoint.y + 0.1f);
    Frames(40);
    EXPECT_NEAR(bayLabel->GetTransform().Position().y, markerPoint.y, 1e-3f);
    EXPECT_NEAR(bayLabel->SmoothedFontSize(), Game::Location::BayviewHeights()->FontSize, 1e-2f);
    EXPECT_NEAR(city->GetColor().a, 1.0f, 1e-3f);
}

TEST_F(MapFixture, TheNextLocationsLabelPulsesUnlessEverythingIsUnlocked) {
    Start("First Gun Level");
    // First Gun Level is both the last played level and the one with the newest record, which
    // makes the Slums the location that was just unlocked, and so the one whose label pulses.
    Record(L(1), 30.0f);
    OpenMap();
    const engine::Text& slumsText = *map->LabelAt(1)->GetText();
    std::vector<float> sizes;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        sizes.push_back(slumsText.FontSize());
        // The pulsing size is cut to a whole number before it reaches the text.
        EXPECT_EQ(sizes.back(), std::trunc(sizes.back()));
    }
    // The eight samples cover one second. Comparing the largest with the smallest proves a change
    // without fixing the phase or the depth of the pulse.
    EXPECT_GT(*std::max_element(sizes.begin(), sizes.end()), *std::min_element(sizes.begin(), sizes.end()));
    const engine::Text& bayText = *map->LabelAt(0)->GetText();
    // Bayview was open before, so its label keeps the location's own size exactly.
    EXPECT_EQ(bayText.FontSize(), 90.0f);
}

TEST_F(MapFixture, OnlyAnUnlockedMarkerIsSelectedAndASecondOneWaitsForTheFirstToBeDeselected) {
    Start("Title Screen");
    OpenMap();
    Click(*slums);  // locked
    EXPECT_FALSE(map->IsLocationSelected());
    Click(*bayview, engine::PointerButton::Right);
    EXPECT_FALSE(map->IsLocationSelected());

    // With the cheat on, the Slums marker is no longer locked, so the refused second click can
    // only be due to Bayview still being selected.
    Game::Cheats::UnlockAllLevels = true;
    Click(*bayview);
    EXPECT_EQ(map->SelectedLocation(), bayview);
    EXPECT_TRUE(bayview->IsSelected());
    EXPECT_TRUE(Played(sound->_selectLocation));
    Click(*slums);
    EXPECT_EQ(map->SelectedLocation(), bayview);

    // The right mouse button deselects.
    engine::testing::InputScript in;
    in.At(0).PressButton(1);
    // The scripted press is seen only when a frame runs, so the selection is checked after one.
    Frames(1);
    EXPECT_FALSE(map->IsLocationSelected());
    EXPECT_FALSE(bayview->IsSelected());
    // The marker that was let go stays available as the previous selection.
    EXPECT_EQ(map->PreviouslySelectedLocation(), bayview);

    // A label passes the click to its marker.
    Click(*map->LabelAt(1));
    EXPECT_EQ(map->SelectedLocation(), slums);
    Game::Cheats::UnlockAllLevels = false;
}

TEST_F(MapFixture, PointerOverAMarkerPlaysOnlyWhileNothingIsSelected) {
    Start("Title Screen");
    OpenMap();
    Enter(*slums);  // locked: nothing
    EXPECT_FALSE(slums->IsMouseOver());
    // Entering the label marks Bayview's marker as hovered, just as a click on a label selects its
    // marker.
    Enter(*map->LabelAt(0));
    EXPECT_TRUE(bayview->IsMouseOver());
    EXPECT_TRUE(Played(sound->_mouseOverLocation));
    Exit(*bayview);
    EXPECT_FALSE(bayview->IsMouseOver());

    Click(*bayview);
    // The time is read before a frame passes. Had the second Enter replayed the sound, its time
    // since playing would have started again near zero; a larger value afterwards proves that it
    // stayed silent.
    const float sinceOver = sound->_mouseOverLocation->TimeSinceLastPlayed();
    Frames(1);
    Enter(*bayview);  // the selected marker: marked, but silent
    EXPECT_TRUE(bayview->IsMouseOver());
    EXPECT_GT(sound->_mouseOverLocation->TimeSinceLastPlayed(), sinceOver);
}

TEST_F(MapFixture, MarkersTakeTheColourOfTheirState) {
    Start("Title Screen");
    OpenMap();
    auto colour = [](const Frontend::WorldMapLocation* marker) {
        return marker->Owner().Get<engine::MeshRenderer>()->GetMaterial()->MainColor();
    };
    // Compares red, green and blue with a small tolerance and leaves alpha out; `what` tells in a
    // failure which state was being checked.
    auto expectNear = [](const engine::Color& a, const engine::Color& b, const char* what) {
        EXPECT_NEAR(a.r, b.r, 2e-3f) << what;
        EXPECT_NEAR(a.g, b.g, 2e-3f) << what;
        EXPECT_NEAR(a.b, b.b, 2e-3f) << what;
    };
    Frames(1);  // a frame of 0.125 s moves the whole way
    expectNear(colour(bayview), kNormal, "normal");
    expectNear(colour(slums), kLocked, "locked");
    Enter(*bayview);
    Frames(1);
    expectNear(colour(bayview), kOver, "over");
    Click(*bayview);
    Frames(1);
    expectNear(colour(bayview), kSelected, "selected");
    expectNear(bayview->Owner().Get<engine::MeshRenderer>()->GetMaterial()->GetColor("_EmissionColor"), kSelected,
               "selected emission");
    Game::Cheats::UnlockAllLevels = true;
    // Bayview has to be deselected first, since a click on a second marker is ignored while
    // another one is selected.
    map->DeselectLocation();
    Click(*slums);
    Frames(1);
    expectNear(colour(slums), kSelected, "selected with the cheat");
    // While another location is selected, an unlocked marker takes the same colour as a locked
    // one.
    expectNear(colour(bayview), kLocked, "another is selected");
    Game::Cheats::UnlockAllLevels = false;
}

TEST_F(MapFixture, TheBackButtonDeselectsFirstThenStopsTheMapSoundsAndLeaves) {
    Start("World Map");
    OpenMap();
    ASSERT_TRUE(WorldMap::HasInstance());
    Click(*bayview);
    map->OnClick_BackBtn();
    EXPECT_FALSE(map->IsLocationSelected());
    // Lets a scene change that may have been requested run to its end; without it, the next check
    // would pass even if the first press had already asked to leave.
    FinishChange();
    EXPECT_EQ(ActiveScene(), "World Map");
    ASSERT_TRUE(Frontend::WorldMapSound::MusicInstance());
    ASSERT_TRUE(Frontend::WorldMapSound::AmbienceInstance());
    map->OnClick_BackBtn();
    // The sounds are gone as soon as the button is handled, before the scene change has finished.
    EXPECT_FALSE(Frontend::WorldMapSound::MusicInstance());
    EXPECT_FALSE(Frontend::WorldMapSound::AmbienceInstance());
    FinishChange();
    EXPECT_EQ(ActiveScene(), "Title Screen");
}

TEST_F(MapFixture, TheMapSoundsSurviveTheShoeScreenAndTheMusicBlendsWithTheSelection) {
    Start("World Map");
    OpenMap();
    // The references are held across the scene changes, so that the end of the test can tell the
    // same two sounds from newly started ones.
    const engine::Ref<SoundManager::EffectSoundInstance> ambience = Frontend::WorldMapSound::AmbienceInstance();
    const engine::Ref<SoundManager::BlendSoundInstance> music = Frontend::WorldMapSound::MusicInstance();
    ASSERT_TRUE(ambience);
    ASSERT_TRUE(music);
    EXPECT_TRUE(ambience->IsPersistant());
    EXPECT_TRUE(ambience->IsLooping());
    EXPECT_TRUE(music->IsPersistant());
    EXPECT_EQ(music->BlendParameter(), 0.0f);
    Click(*bayview);
    // The blend moves over time from 0 without a selection to 1 with one, and has arrived after
    // 3.75 s.
    Frames(30);
    EXPECT_NEAR(music->BlendParameter(), 1.0f, 1e-3f);

    map->LoadShoeSelectionScreen();
    FinishChange();
    EXPECT_EQ(ActiveScene(), "Shoe Selection Screen");
    EXPECT_TRUE(ambience->IsPlaying());
    Game::GameState::LoadWorldMap();
    FinishChange();
    OpenMap();
    // The reopened map takes up the running sounds. New instances would restart the music, or play
    // it twice over.
    EXPECT_EQ(Frontend::WorldMapSound::AmbienceInstance(), ambience);
    EXPECT_EQ(Frontend::WorldMapSound::MusicInstance(), music);
}

TEST_F(MapFixture, TheCameraFitsItsViewAndFliesToTheSelectedLocation) {
    // A wider picture gets a smaller angle: 75 at 4:3, 60 at 16:9 and 50 at 3:1.
    EXPECT_EQ(Frontend::WorldMapCamera::FieldOfViewFor(16.0f / 9.0f), 60.0f);
    EXPECT_EQ(Frontend::WorldMapCamera::FieldOfViewFor(4.0f / 3.0f), 75.0f);
    EXPECT_EQ(Frontend::WorldMapCamera::FieldOfViewFor(3.0f), 50.0f);

    Start("Title Screen");
    BuildMap();
    // The flyer is added before the first frame, after which the view must already be fitted: 800
    // / 600 is 4:3, hence 75.
    Frontend::WorldMapCamera& flyer = camera->Owner().Add<Frontend::WorldMapCamera>();
    Frames(1);
    EXPECT_EQ(camera->FieldOfView(), 75.0f);  // 800 × 600
    EXPECT_FALSE(WorldMap::IsTransitioning());
    EXPECT_EQ(camera->GetTransform().Position(), (engine::Vec3{0.0f, 0.0f, -10.0f}));  // no drift amount

    const Game::Location& place = *Game::Location::BayviewHeights();
    Click(*bayview);
    Frames(1);
    EXPECT_TRUE(WorldMap::IsTransitioning());
    Frames(60);
    EXPECT_FALSE(WorldMap::IsTransitioning());
    const engine::Vec3 focus = bayview->GetTransform().Position();
    // The expected end point is rebuilt from the location's own distance and two angles around the
    // marker, so the test follows changes to that data.
    const engine::Vec3 orbit =
        Framework::MathUtils::GetOrbitalPosition(focus, place.CameraDistance, place.CameraAngle.x, place.CameraAngle.y);
    const engine::Vec3 at = camera->GetTransform().Position();
    EXPECT_NEAR(at.x, orbit.x, 1e-2f);
    EXPECT_NEAR(at.y, orbit.y, 1e-2f);
    EXPECT_NEAR(at.z, orbit.z, 1e-2f);
    const engine::Vec3 forward = camera->GetTransform().Forward();
    // At the end of the flight the camera must look from its orbit point back at the marker.
    const engine::Vec3 toFocus = (focus - orbit).Normalized();
    EXPECT_NEAR(forward.x, toFocus.x, 1e-2f);
    EXPECT_NEAR(forward.y, toFocus.y, 1e-2f);
    // The offset is scaled down to a quarter while a location is selected and returns to full once
    // the camera is back at its starting depth.
    EXPECT_NEAR(flyer.OffsetMultiplier(), 0.25f, 1e-3f);

    map->DeselectLocation();
    Frames(60);
    EXPECT_NEAR(camera->GetTransform().Position().z, -10.0f, 1e-2f);
    EXPECT_NEAR(flyer.OffsetMultiplier(), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace map_test
