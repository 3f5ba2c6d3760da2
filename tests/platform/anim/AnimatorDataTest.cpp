// Bad controller, clip and override data: an error line naming the file and the item, the
// item left out, the rest loaded.
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/core/testing.h"
#include "platform/scene/testing.h"
#include "tests/platform/anim/AnimRecorder.h"

namespace {

using namespace engine;
using animtest::kStep;

// A controller with one slot for a bad parameter, state or transition.
std::string ControllerText(const std::string& parameter, const std::string& state, const std::string& transition) {
    // The arguments are pasted straight after the last good item of each list, so a fragment has
    // to bring its own leading comma. A parameter added this way has index 1, because "Go" is 0.
    return R"({"name": "Case",
  "parameters": [{"name": "Go", "type": "Trigger"})" + parameter + R"(],
  "layers": [{"name": "Base",
    "states": [{"name": "Idle"}, {"name": "Walk"})" + state + R"(],
    "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"mode": "If", "parameter": "Go"}]})" +
           transition + "]}]}";
}

// One case of the table below: a JSON fragment for one of the three slots, and the text its error
// line must contain.
struct BadItem {
    const char* parameter;
    const char* state;
    const char* transition;
    const char* named;  // what the error line names besides the file
    // True only for the unknown behaviour type, where the behaviour is dropped but the state
    // around it can still be played.
    bool hopLoads = false;  // the bad item is inside the state "Hop", which stays
};

TEST(AnimatorData, ABadControllerItemIsAnErrorNamingFileAndItemAndTheRestLoads) {
    // JSON has no literal for NaN or infinity, so the cases that need one write it as a string.
    // "Greater" on "Go" is a known mode on a known parameter, refused because a trigger has no
    // value to compare.
    const BadItem cases[] = {
        {R"(, {"name": "Odd", "type": "Quaternion"})", "", "", "parameter 1"},
        {"", R"(, {"name": "Idle"})", "", "\"Idle\""},
        {"", R"(, {"name": "Hop", "behaviours": [{"type": "Tests.NoSuchBehaviour"}]})", "", "Tests.NoSuchBehaviour", true},
        {"", R"(, {"name": "Hop", "speed": -1})", "", "\"Hop\""},
        {"", R"(, {"name": "Hop", "speed": "NaN"})", "", "\"Hop\""},
        {"", "", R"(, {"from": "Idle", "to": "Nowhere"})", "\"Nowhere\""},
        {"", "", R"(, {"from": "Nowhere", "to": "Idle"})", "\"Nowhere\""},
        {"", "", R"(, {"from": "Walk", "to": "Idle", "conditions": [{"mode": "If", "parameter": "Ghost"}]})", "\"Ghost\""},
        {"", "", R"(, {"from": "Walk", "to": "Idle", "conditions": [{"mode": "Sometimes", "parameter": "Go"}]})",
         "\"Sometimes\""},
        {"", "", R"(, {"from": "Walk", "to": "Idle", "conditions": [{"mode": "Greater", "parameter": "Go"}]})",
         "\"Go\""},
        {"", "", R"(, {"from": "Walk", "to": "Idle", "exitTime": 1, "duration": -0.5})", "Walk -> Idle"},
        {"", "", R"(, {"from": "Walk", "to": "Idle", "exitTime": 1, "duration": "NaN"})", "Walk -> Idle"},
        {"", "", R"(, {"from": "Walk", "to": "Idle", "exitTime": 1, "offset": "-Infinity"})", "Walk -> Idle"},
    };
    int index = 0;
    for (const BadItem& c : cases) {
        SCOPED_TRACE(c.named);
        engine::testing::Harness h;
        Assets::Reset();
        // Each case gets its own path, so the path looked for in the error line belongs to this
        // case alone.
        const std::string path = "Anim/Case" + std::to_string(index++) + ".controller";
        Assets::AddFile(path, ControllerText(c.parameter, c.state, c.transition));
        // Opened after the file is added and just before the load, so the errors counted below
        // come from the load.
        engine::testing::ScopedLogCapture log;
        Ref<AnimatorControllerAsset> asset = Assets::Load<AnimatorControllerAsset>(path);
        // A bad item must not fail the whole load: the asset still has to be there.
        ASSERT_TRUE(asset);
        const std::vector<std::string> errors = log.Messages(LogLevel::Error);
        // Exactly one error, so a bad item must not cause follow-up errors. The assert also guards
        // the errors[0] reads below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];

        // The good parts run, and a bad state is not there.
        Animator& a = SceneObject::Create("Rig").Add<Animator>();
        a.SetController(asset->Controller());
        // Only "Go" is left, also in the case that adds the parameter of unknown type.
        EXPECT_EQ(a.ParameterCount(), 1);
        a.FireTrigger("Go");
        h.Frame({.unscaled = kStep});
        // The good transition has no duration, so in the frame that starts it Walk is still the
        // next state, not the current one.
        EXPECT_EQ(a.NextStateInfo(0).shortNameHash, AnimatorHash("Walk"));
        log.Clear();
        a.PlayState("Hop");
        // In cases that do not mention "Hop" the state does not exist either, so PlayState warns
        // there as well. Only a kept "Hop" plays without a warning.
        EXPECT_EQ(log.Count(LogLevel::Warning), c.hopLoads ? 0u : 1u);
    }
    Assets::Reset();
}

TEST(AnimatorData, BadClipItemsAreSkippedAndAClipOfNoLengthRunsAsOneSecond) {
    engine::testing::Harness h;
    Assets::Reset();
    engine::testing::ScopedLogCapture log;
    // Five faults in one file: the negative length, an event time beyond the clip's end, an event
    // with an empty method, a key with a tangent weight and an unknown property. One good event
    // and one good curve stand among them.
    Assets::AddFile("Anim/Broken.anim", R"({"name": "Broken", "length": -2, "loop": true,
      "events": [{"time": 0.5, "method": "Step"}, {"time": 2, "method": "Late"}, {"method": ""}],
      "curves": [
        {"path": "", "property": "PositionY", "keys": [{"t": 0, "v": 0, "in": 0, "out": 0}, {"t": 1, "v": 2, "in": 0, "out": 0}]},
        {"path": "", "property": "PositionX", "keys": [{"t": 0, "v": 1, "inWeight": 0.3}]},
        {"path": "", "property": "Colour", "keys": []}]})");
    Ref<AnimationClipAsset> clip = Assets::Load<AnimationClipAsset>("Anim/Broken.anim");
    ASSERT_TRUE(clip);
    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 5u);
    // rfind with position 0 can match only at the start, so this checks that each line begins with
    // the file's path.
    for (const std::string& e : errors) EXPECT_EQ(e.rfind("Anim/Broken.anim", 0), 0u) << e;
    // The errors are expected in a fixed order: the length, then the events, then the curves.
    // Event numbers count from 0, so the good "Step" is event 0 and the first bad one is event 1.
    EXPECT_NE(errors[0].find("\"length\""), std::string::npos);
    EXPECT_NE(errors[1].find("event 1"), std::string::npos);
    EXPECT_NE(errors[2].find("event 2"), std::string::npos);
    EXPECT_NE(errors[3].find("weighted tangents"), std::string::npos);
    EXPECT_NE(errors[4].find("\"Colour\""), std::string::npos);
    // What is left is the "Step" event and the PositionY curve.
    ASSERT_EQ(clip->Clip()->Events().size(), 1u);
    ASSERT_EQ(clip->Clip()->Curves().size(), 1u);

    // Zero length: one second long, and the curve it has still drives the pose.
    AnimatorControllerBuilder b("Clip");
    b.Layer("Base").State("Broken", clip->Clip());
    auto& o = SceneObject::Create("Rig");
    Animator& a = o.Add<Animator>();
    a.SetController(b.Build());
    h.Run(2, {.unscaled = kStep});
    // Two steps over the substitute length of 1 s give 0.25. The bad -2 from the file plays no
    // part in the time.
    EXPECT_EQ(a.CurrentStateInfo(0).normalizedTime, 2 * kStep);
    EXPECT_EQ(a.CurrentStateInfo(0).length, 1.0f);
    Assets::Reset();
}

TEST(AnimatorData, AnOverrideOfAClipTheControllerDoesNotPlayIsAnErrorAndTheOtherPairsApply) {
    engine::testing::Harness h;
    Assets::Reset();
    Assets::AddFile("Anim/Idle.anim", R"({"length": 1, "loop": true})");
    Assets::AddFile("Anim/Walk.anim", R"({"length": 1, "loop": true})");
    Assets::AddFile("Anim/Run.anim", R"({"length": 0.5, "loop": true})");
    // Exists as a clip, but no state of the walker plays it, so an override of it has nothing to
    // replace.
    Assets::AddFile("Anim/Swim.anim", R"({"length": 2, "loop": true})");
    Assets::AddFile("Anim/Walker.controller", R"({"layers": [{"name": "Base", "states": [
        {"name": "Idle", "clip": {"$asset": "Anim/Idle.anim"}},
        {"name": "Walk", "clip": {"$asset": "Anim/Walk.anim"}}]}]})");
    // The bad pair comes first, as override 0, so the pair after it shows that loading goes on
    // past an error.
    Assets::AddFile("Anim/Runner.overrideController", R"({"controller": {"$asset": "Anim/Walker.controller"},
      "overrides": [
        {"original": {"$asset": "Anim/Swim.anim"}, "override": {"$asset": "Anim/Run.anim"}},
        {"original": {"$asset": "Anim/Walk.anim"}, "override": {"$asset": "Anim/Run.anim"}}]})");
    engine::testing::ScopedLogCapture log;
    // Only the override file is loaded by name. The walker and the clips come in through the
    // "$asset" references.
    Ref<AnimatorControllerAsset> runner = Assets::Load<AnimatorControllerAsset>("Anim/Runner.overrideController");
    ASSERT_TRUE(runner);
    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Anim/Runner.overrideController: override 0"), std::string::npos) << errors[0];
    const AnimatorController& c = runner->Controller();
    EXPECT_TRUE(c.IsOverride());
    // One clip for each of the walker's two states. The assert guards the two index reads that
    // follow.
    ASSERT_EQ(c.AnimationClips().size(), 2u);
    // The clip files give no "name", so the expected names come from their file names.
    EXPECT_EQ(c.AnimationClips()[0]->Name(), "Idle");
    EXPECT_EQ(c.AnimationClips()[1]->Name(), "Run");
    Assets::Reset();
}

}  // namespace
