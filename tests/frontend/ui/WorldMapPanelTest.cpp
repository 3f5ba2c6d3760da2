// The selected location's panel on the world map: its level buttons and lines, the details
// panel with times and medals, and the play button.
#include <string>

#include "framework/engine/CanvasExtensions.h"
#include "framework/math/VectorExtensions.h"
#include "game/state/Cheats.h"
#include "game/state/TolvanneExtensions.h"
#include "platform/storage/RecordJson.h"
#include "sound/RuntimeSoundPool.h"
#include "tests/frontend/ui/WorldMapFixture.h"

namespace map_test {
namespace {

using Frontend::LevelUnlockState;
using Frontend::WorldMap;

// The tests here mostly follow one path: Start, Record, OpenMap, then a click on a marker, which
// fills the panel with that location's buttons.
class PanelTest : public MapFixture {
protected:
    // i must be below the panel's ButtonCount, so a location has to have been opened first. The
    // check is an EXPECT because the ASSERT macros of GoogleTest work only in functions that
    // return void.
    Frontend::LevelButton& Button(int i) {
        Frontend::LevelButton* button = panel->ButtonAt(i);
        EXPECT_NE(button, nullptr) << i;
        return *button;
    }
    static std::string Text(const engine::Ref<engine::Text>& text) { return text->GetText(); }
    // Alpha is left out, so a part matches its state colour whatever its transparency. The text
    // names the part in the failure message.
    static void ExpectColour(const engine::Color& a, const engine::Color& b, const char* what) {
        EXPECT_NEAR(a.r, b.r, 1e-3f) << what;
        EXPECT_NEAR(a.g, b.g, 1e-3f) << what;
        EXPECT_NEAR(a.b, b.b, 1e-3f) << what;
    }
};

// With Melee Level completed and First Gun Level newly open, the second button is the last
// playable one and becomes selected without a click.
TEST_F(PanelTest, OpeningALocationBuildsItsButtonsAndSelectsTheLastPlayableLevelQuietly) {
    Start("Melee Level");
    // Two different times, so that a mix-up of the completion and all-goons fields would show.
    Record(L(0), 75.5f, 80.25f);  // all enemies, never feet only
    OpenMap();
    Click(*bayview);
    ASSERT_EQ(panel->ButtonCount(), 2);
    EXPECT_EQ(Button(0).UnlockState(), LevelUnlockState::JustCompleted);
    EXPECT_EQ(Button(1).UnlockState(), LevelUnlockState::JustUnlocked);
    EXPECT_EQ(Button(0).GetText()->GetText(), "1");
    EXPECT_EQ(Button(1).GetText()->GetText(), "2");
    EXPECT_EQ(panel->SelectedLevelButton(), &Button(1));
    EXPECT_TRUE(Button(1).IsSelected());
    // Also the baseline for the click further down: only because nothing has played yet does the
    // later check prove that the click made the sound.
    EXPECT_FALSE(Played(sound->_selectLevel));

    // The new level: nothing achieved yet, and the play button.
    EXPECT_EQ(Text(levelPanel->_titleText), "关卡2");
    // A level never completed shows dashes in all three fields. Once it is completed, a medal
    // still missing shows its name instead, as the feet-only text does below.
    EXPECT_EQ(Text(levelPanel->_completionTimeText), "--");
    EXPECT_EQ(Text(levelPanel->_allGoonsTimeText), "--");
    EXPECT_EQ(Text(levelPanel->_feetOnlyTimeText), "--");
    ExpectColour(levelPanel->_completionIcon->GetColor(), kNotDone, "completion icon");
    // Play and replay exclude each other: an uncompleted level offers play, a completed one
    // replay.
    EXPECT_TRUE(playButton->Owner().IsActiveFlag());
    EXPECT_FALSE(levelPanel->_replayButton->Owner().IsActiveFlag());

    // The completed level: its times, "仅用脚" for the medal not earned, and the replay button.
    Click(Button(0));
    EXPECT_EQ(panel->SelectedLevelButton(), &Button(0));
    EXPECT_TRUE(Played(sound->_selectLevel));
    EXPECT_EQ(Text(levelPanel->_titleText), "关卡1");
    // The expected text comes from the game's own formatter, so this checks which time lands in
    // which field and not how it is written.
    EXPECT_EQ(Text(levelPanel->_completionTimeText), Game::TolvanneExtensions::ToStopwatchString(75.5f));
    EXPECT_EQ(Text(levelPanel->_allGoonsTimeText), Game::TolvanneExtensions::ToStopwatchString(80.25f));
    EXPECT_EQ(Text(levelPanel->_feetOnlyTimeText), "仅用脚");
    ExpectColour(levelPanel->_completionIcon->GetColor(), kDone, "completion icon");
    ExpectColour(levelPanel->_allGoonsIcon->GetColor(), kDone, "all enemies icon");
    ExpectColour(levelPanel->_feetOnlyIcon->GetColor(), kNotDone, "feet only icon");
    ExpectColour(levelPanel->_feetOnlyTimeText->GetColor(), kNotDone, "feet only text");
    ExpectColour(levelPanel->_allGoonsTimeText->GetColor(), kDone, "all enemies text");
    EXPECT_FALSE(playButton->Owner().IsActiveFlag());
    EXPECT_TRUE(levelPanel->_replayButton->Owner().IsActiveFlag());

    // Selecting the selected one again plays nothing.
    const float since = sound->_selectLevel->TimeSinceLastPlayed();
    // The frame lets the clock move on. Without a new play the time since the last one has then
    // grown, while a replay would have set it back and failed the strict comparison.
    Frames(1);
    Click(Button(0));
    EXPECT_GT(sound->_selectLevel->TimeSinceLastPlayed(), since);
}

// Without any record only the first level is playable, so the second button is the locked one and
// the first is selected.
TEST_F(PanelTest, LockedLevelsShowNoNumberAndTakeNoPointer) {
    Start("Title Screen");
    OpenMap();
    Click(*bayview);
    ASSERT_EQ(panel->ButtonCount(), 2);
    EXPECT_EQ(Button(1).GetText()->GetText(), "");
    EXPECT_EQ(panel->SelectedLevelButton(), &Button(0));
    // The event is handed over directly, so it is the locked button itself that must ignore both
    // pointer and click.
    Enter(Button(1));
    EXPECT_FALSE(Button(1).IsMouseOver());
    Click(Button(1));
    EXPECT_EQ(panel->SelectedLevelButton(), &Button(0));
    Enter(Button(0));  // the selected one: marked, but silent
    EXPECT_TRUE(Button(0).IsMouseOver());
    // Covers both Enter calls above: the one on the locked button and the one on the selected
    // button.
    EXPECT_FALSE(Played(sound->_mouseOverLevel));
    Exit(Button(0));
    EXPECT_FALSE(Button(0).IsMouseOver());

    // Gives the colours time to settle before they are compared.
    Frames(30);
    // Ring and lock exclude each other: the playable level shows the ring, the locked one the
    // lock.
    EXPECT_TRUE(Button(0)._ringImageUnderlay->Owner().IsActiveFlag());
    EXPECT_FALSE(Button(0)._lockImageUnderlay->Owner().IsActiveFlag());
    EXPECT_FALSE(Button(1)._ringImageUnderlay->Owner().IsActiveFlag());
    EXPECT_TRUE(Button(1)._lockImageUnderlay->Owner().IsActiveFlag());
    ExpectColour(Button(1).GetText()->GetColor(), kLocked, "locked text");
    ExpectColour(panel->LineAt(1)->Colour(), kLocked, "locked line");
    ExpectColour(panel->LineAt(0)->Colour(), kSelected, "selected line");
}

// Level 2 is selected on opening, so level 1 can be under the pointer without being selected, and
// both enlarged states are seen side by side.
TEST_F(PanelTest, ButtonsSitBesideTheirAnchorAndGrowWhenSelected) {
    Start("Melee Level");
    Record(L(0), 30.0f);
    OpenMap();
    Click(*bayview);
    Enter(Button(0));
    EXPECT_TRUE(Played(sound->_mouseOverLevel));
    // Long enough for sizes and positions to settle. The font sizes below are compared exactly, so
    // they must have arrived at 60 and 50 and not merely be close.
    Frames(40);
    const engine::Vec3 marker = WorldMap::WorldSpaceToCanvasSpace(bayview->GetTransform().Position());
    // Both offsets are zero, so the marker point is not left of the anchor: the label sits left.
    EXPECT_NEAR(Button(1).GetTransform().Position().x, marker.x - 2.0f, 1e-3f);  // selected margin
    // With the marker at x = -3 this button ends at about -4.5 and the selected one, with its
    // larger margin, at about -5.
    EXPECT_NEAR(Button(0).GetTransform().Position().x, marker.x - 1.5f, 1e-3f);  // mouse-over margin
    EXPECT_EQ(Button(1).GetText()->FontSize(), 60.0f);
    EXPECT_EQ(Button(0).GetText()->FontSize(), 50.0f);
    ExpectColour(Button(1).GetText()->GetColor(), kSelected, "selected text");
    ExpectColour(Button(0).GetText()->GetColor(), kOver, "mouse-over text");
    ExpectColour(Button(1)._ringImage->GetColor(), kSelected, "ring");
    const engine::RectTransform* ring = Button(1)._ringImageUnderlay->Owner().Get<engine::RectTransform>();
    EXPECT_NEAR(ring->SizeDelta().x, 150.0f, 1e-2f);
    EXPECT_NEAR(ring->SizeDelta().y, 150.0f, 1e-2f);
    ExpectColour(panel->LineAt(0)->Colour(), kOver, "mouse-over line");
}

TEST_F(PanelTest, EachButtonSitsOnTheFarSideOfItsAnchorFromItsMarkerSpot) {
    // The offsets are changed in the catalogue before the game starts and the map opens, so the
    // panel is laid out with them. Level 2 gets no marker offset, so its spot is the marker
    // itself.
    ASSERT_TRUE(engine::Json::Read(R"({"_markerOffset":[0,1,0],"_labelOffset":[1,0.5]})",
                                   configRef->Levels[0]));
    ASSERT_TRUE(engine::Json::Read(R"({"_labelOffset":[-1,0.5]})", configRef->Levels[1]));
    // Stops here if the text was read without reaching the field; the positions below would
    // otherwise fail for an unclear reason.
    ASSERT_EQ(configRef->Levels[1].WorldMapLabelOffset(), (engine::Vec2{-1.0f, 0.5f}));
    Start("Title Screen");
    // The record makes level 2 the selected one, which is why its margin below is 2 while level 1
    // keeps the normal 1.
    Record(L(1), 30.0f);
    OpenMap();
    Click(*bayview);
    Frames(40);
    const engine::Vec3 marker = WorldMap::WorldSpaceToCanvasSpace(bayview->GetTransform().Position());
    // Level 1's marker offset moves its spot one up from the marker.
    const engine::Vec3 spot = WorldMap::WorldSpaceToCanvasSpace(bayview->GetTransform().Position() + engine::Vec3{0, 1, 0});
    // Anchors are label offsets from the marker, not from the spot. With the marker at x = -3,
    // level 1's anchor is at -2 and its spot at -3, so the button goes right by 1 to -1. Level 2's
    // anchor is at -4, left of its spot, so the button goes left by 2 to -6.
    struct Case {
        int index;
        engine::Vec2 anchor;
        float x;  // the button's x
    };
    // Level 1's spot lies left of its anchor: the button goes right; level 2's lies right.
    for (const Case& c : {Case{0, {marker.x + 1.0f, marker.y + 0.5f}, marker.x + 1.0f + 1.0f},
                          Case{1, {marker.x - 1.0f, marker.y + 0.5f}, marker.x - 1.0f - 2.0f}}) {
        const engine::Vec3 at = Button(c.index).GetTransform().Position();
        EXPECT_NEAR(at.x, c.x, 1e-3f) << c.index;
        EXPECT_NEAR(at.y, c.anchor.y, 1e-3f) << c.index;
        // The line ends on the anchor, not on the button, so the margin stays as a gap between
        // them.
        const engine::Vec3 end = panel->LineAt(c.index)->EndPoint()->GetTransform().Position();
        EXPECT_NEAR(end.x, c.anchor.x, 1e-3f) << c.index;
        EXPECT_NEAR(end.y, c.anchor.y, 1e-3f) << c.index;
    }
    // Only level 1 has a spot apart from its marker, so only its line can show that lines start
    // from the spot.
    const engine::Vec3 start = panel->LineAt(0)->StartPoint()->GetTransform().Position();
    EXPECT_NEAR(start.x, spot.x, 1e-3f);
    EXPECT_NEAR(start.y, spot.y, 1e-3f);
}

TEST_F(PanelTest, ThePanelFadesWithTheSelectionAndKeepsItsLinesWhileFading) {
    Start("Title Screen");
    OpenMap();
    const engine::CanvasGroup* group = panel->Owner().Get<engine::CanvasGroup>();
    Frames(1);
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_NEAR(levelPanel->GetTransform().LocalPosition().x, levelPanel->HiddenPosition().x, 1e-3f);
    // Hidden lies 900 local units to the right of visible, so the details panel slides in from the
    // right as the location is selected.
    EXPECT_EQ(levelPanel->HiddenPosition().x, levelPanel->VisiblePosition().x + 900.0f);
    Click(*bayview);
    Frames(40);
    EXPECT_TRUE(group->BlocksRaycasts());
    EXPECT_NEAR(group->Alpha(), 1.0f, 1e-3f);
    EXPECT_NEAR(levelPanel->GetTransform().LocalPosition().x, levelPanel->VisiblePosition().x, 1e-2f);
    const engine::Vec3 start = panel->LineAt(0)->StartPoint()->GetTransform().Position();

    // The selection is dropped at once, but the buttons and lines stay until another location
    // needs them. Clearing them here would make them vanish before the panel has faded out.
    map->DeselectLocation();
    EXPECT_EQ(panel->SelectedLevelButton(), nullptr);
    Frames(40);
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_NEAR(group->Alpha(), 0.0f, 1e-3f);
    EXPECT_EQ(panel->ButtonCount(), 2);
    EXPECT_EQ(panel->LineAt(0)->StartPoint()->GetTransform().Position(), start);
    EXPECT_NEAR(levelPanel->GetTransform().LocalPosition().x, levelPanel->HiddenPosition().x, 1e-2f);

    // Another location reuses the pooled buttons.
    Game::Cheats::UnlockAllLevels = true;
    // The cheat opens both levels of The Slums, so the last one is selected. The count is 2 again
    // and not 4, since the buttons of the first location are refilled rather than joined by new
    // ones.
    Click(*slums);
    EXPECT_EQ(panel->ButtonCount(), 2);
    EXPECT_TRUE(Button(0).Level() == L(2));
    EXPECT_EQ(panel->SelectedLevelButton(), &Button(1));
    // The flag is static and would outlast this test, so it is set back. Only EXPECT checks stand
    // between the two assignments, because a failing ASSERT would return before this line.
    Game::Cheats::UnlockAllLevels = false;
}

TEST_F(PanelTest, PlayStartsTheSelectedLevelAndStopsTheMapSounds) {
    Start("Melee Level");
    Record(L(0), 30.0f);
    OpenMap();
    Click(*bayview);
    ASSERT_EQ(panel->SelectedLevelButton(), &Button(1));
    engine::PointerEventData click = Pointer();
    // Goes straight to the behaviour on the parent object, passing by the engine button on its
    // child.
    playButton->OnPointerEvent(click, Frontend::ButtonBehaviour::PointerEventType::Click);
    EXPECT_TRUE(Played(sound->_playLevel));
    // Music and ambience must be gone as soon as the click is handled, before the scene change is
    // finished by the next step.
    EXPECT_FALSE(Frontend::WorldMapSound::MusicInstance());
    EXPECT_FALSE(Frontend::WorldMapSound::AmbienceInstance());
    // Completes the change of scene. After it only the scene and level names are read, not the
    // map's parts.
    FinishChange();
    EXPECT_EQ(ActiveScene(), "First Gun Level");
    EXPECT_EQ(CurrentLevelName(), L(1).ToString());
}

// Sets up a single line directly on the canvas, without a panel, so its geometry can be worked out
// from the two end points alone.
TEST_F(PanelTest, ALineRunsOutOfEachEndAndJoinsTheBends) {
    Start("Title Screen");
    OpenMap();
    engine::SceneObject& o = Object(canvas->Owner(), "Test Line");
    Frontend::DiagramLine& line = o.Add<Frontend::DiagramLine>();
    line._endWidth = 12.0f;
    line._lineWidth = 4.0f;
    line._insetDistance = 1.0f;
    line._lockedColour = kLocked;
    line._underlayOffset = {0.5f, -0.5f};
    // The inset is given in canvas units but the points are world points, so it is converted
    // before it is added to them.
    const float inset = Framework::CanvasExtensions::CanvasUnitsToWorldUnits(*canvas, 1.0f);
    ASSERT_GT(inset, 0.0f);

    struct Case {
        engine::Vec2 start, end;
        float a, b;  // the bends' offsets from start and end
    };
    // The same line in both directions. The bends move only in x and towards the other end: from
    // (0, 0) to (10, 5) they lie at (inset, 0) and (10 - inset, 5), and with the ends swapped both
    // signs turn round.
    for (const Case& c : {Case{{0, 0}, {10, 5}, inset, -inset}, Case{{10, 5}, {0, 0}, -inset, inset}}) {
        line.Setup(c.start, c.end, false, true, false);
        const engine::Vec2 bendA = c.start + engine::Vec2{c.a, 0.0f};
        const engine::Vec2 bendB = c.end + engine::Vec2{c.b, 0.0f};
        auto at = [](const engine::Image* image) {
            const engine::Vec3 p = image->GetTransform().Position();
            return engine::Vec2{p.x, p.y};
        };
        auto near = [](engine::Vec2 a, engine::Vec2 b) { return engine::Vec2::Distance(a, b) < 1e-3f; };
        EXPECT_TRUE(near(at(line.StartPoint()), c.start));
        EXPECT_TRUE(near(at(line.EndPoint()), c.end));
        EXPECT_TRUE(near(at(line.Corner(0)), bendA));
        EXPECT_TRUE(near(at(line.Corner(1)), bendB));
        // Section 1 is the long middle piece. It is centred between the bends, and its width is
        // their distance turned back into canvas units, the unit of SizeDelta; its height is the
        // line width of 4.
        EXPECT_TRUE(near(at(line.Section(1)), (bendA + bendB) * 0.5f));
        const float width = Framework::CanvasExtensions::WorldUnitsToCanvasUnits(*canvas, engine::Vec2::Distance(bendA, bendB));
        EXPECT_NEAR(line.Section(1)->Rect()->SizeDelta().x, width, 1e-3f);
        EXPECT_NEAR(line.Section(1)->Rect()->SizeDelta().y, 4.0f, 1e-6f);
        const float angle = Framework::VectorExtensions::Angle(bendB - bendA) + 90.0f;
        const engine::Quat expected = engine::Quat::FromAxisAngle(engine::Vec3::Forward(), angle);
        // Compares the angle between the rotations rather than their components, since a
        // quaternion and its negative are the same rotation.
        EXPECT_LT(engine::Quat::Angle(line.Section(1)->GetTransform().LocalRotation(), expected), 0.01f);
    }

    // Pieces in creation order, each with an underlay placed first among the line's children.
    ASSERT_EQ(line.Images().size(), 7u);
    // Seven pieces: two ends, three sections and two corners, in that order. Sections take indexes
    // 2 to 4, so underlay 3 below belongs to Section(1), and index 6 is the second corner.
    ASSERT_EQ(line.Underlays().size(), 7u);
    EXPECT_EQ(line.Images()[0]->Owner().Name(), "Start");
    EXPECT_EQ(line.Images()[2]->Owner().Name(), "Line Section");
    EXPECT_EQ(line.Images()[6]->Owner().Name(), "Line Corner");
    // Siblings are drawn in child order, so with all seven underlays first none of them can cover
    // a piece of the line, not even one made earlier.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(o.GetTransform().Child(static_cast<size_t>(i)).Owner().Name(), "Underlay") << i;
    EXPECT_EQ(line.StartPoint()->Rect()->SizeDelta(), (engine::Vec2{12.0f, 12.0f}));
    const engine::Image& startUnder = *line.Underlays()[0];
    const engine::Image& sectionUnder = *line.Underlays()[3];
    const engine::Vec3 endShift{0.5f, -0.5f, 0.0f};
    // A section's underlay takes only the y part of the offset, while that of an end takes both:
    // (0.5, -0.5) becomes (0, -0.5).
    const engine::Vec3 sectionShift{0.0f, -0.5f, 0.0f};
    EXPECT_EQ(startUnder.GetTransform().LocalPosition(), line.StartPoint()->GetTransform().LocalPosition() + endShift);
    EXPECT_EQ(sectionUnder.GetTransform().LocalPosition(), line.Section(1)->GetTransform().LocalPosition() + sectionShift);
    EXPECT_EQ(sectionUnder.Rect()->SizeDelta(), line.Section(1)->Rect()->SizeDelta());

    // Locked wins over the pointer.
    for (int i = 0; i < 30; ++i) line.Setup({0, 0}, {10, 5}, false, true, false);
    // No panel updates this line, so the repeated Setup calls above are what bring its colour to
    // rest before it is compared.
    ExpectColour(line.Colour(), kLocked, "locked under the pointer");
    // The last section stands for the others: the pieces must follow the line's colour.
    ExpectColour(line.Section(2)->GetColor(), kLocked, "every piece");
}

}  // namespace
}  // namespace map_test
