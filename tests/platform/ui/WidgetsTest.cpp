// Buttons with run-time and scene-file listeners, and sliders.
#include <cmath>
#include <string>
#include <vector>

#include "platform/assets/SceneFile.h"
#include "platform/core/testing.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "tests/platform/ui/UiFixture.h"

namespace widgets_test {

using namespace engine;

// Records each call as text, so a test can check which listeners ran, in what order and with which
// argument.
class Music : public Behaviour {
    ENGINE_TYPE(Music, Behaviour, "Test.Ui.Music");

public:
    std::vector<std::string> calls;
    void setMusic(int32_t n) { calls.push_back("setMusic " + std::to_string(n)); }
    void clickReward() { calls.push_back("clickReward"); }
    void volume(float v) { calls.push_back("volume " + std::to_string(v)); }
    // Not described below, so scene files have no name for it; tests bind it by member pointer.
    void Tap() { calls.push_back("tap"); }
};

// The methods named here can be found by the strings in a scene file's listener entries.
ENGINE_DESCRIBE(Music) {
    ENGINE_METHOD(setMusic);
    ENGINE_METHOD(clickReward);
    ENGINE_METHOD(volume);
}

}  // namespace widgets_test

namespace engine::uitest {
namespace {

using widgets_test::Music;

// A canvas with a button (an image at 100..200 × 100..150) whose listeners call the music
// object: one with an int, one naming no object, one naming a missing method.
const char* kMenu = R"({"objects":[
  {"id":1,"name":"Canvas","rect":{},"components":[{"type":"Engine.Canvas","fields":{"camera":{"$ref":5}}}]},
  {"id":2,"name":"Music","components":[{"id":3,"type":"Test.Ui.Music"}]},
  {"id":4,"name":"Sound Button","parent":1,
   "rect":{"anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],"anchoredPosition":[100,100],"sizeDelta":[100,50]},
   "components":[{"type":"Engine.Image","fields":{"color":[1,1,1,0.5]}},
     {"type":"Engine.Button","fields":{"onClick":[
       {"target":{"$ref":3},"component":"Test.Ui.Music","method":"setMusic","argument":"Int","intArgument":3},
       {"target":null,"component":"Test.Ui.Music","method":"clickReward"},
       {"target":{"$ref":2},"component":"Test.Ui.Music","method":"nothing"},
       {"target":{"$ref":2},"component":"Test.Ui.Music","method":"clickReward"}]}}]},
  {"id":5,"name":"UI Camera"}
]})";

// Adds a mouse click helper that keeps its own count of the frames run so far.
class WidgetsTest : public UiTest {
protected:
    // Touches the type so that it is registered before a scene file names "Test.Ui.Music".
    WidgetsTest() { (void)TypeOf<Music>(); }
    // Presses in one frame and releases in the next, then runs both. The pointer stays at the
    // given place afterwards, so hover effects remain.
    void Click(Vec2 at) {
        const int64_t f = frame_;
        in.At(static_cast<int>(f)).MoveMouse(at).PressButton(0);
        in.At(static_cast<int>(f + 1)).ReleaseButton(0);
        h.Run(2);
        frame_ += 2;
    }
    // Index of the next frame to script. A test that runs frames outside Click must advance it
    // too, or later input would be scripted for frames already past.
    int64_t frame_ = 0;
};

// Listeners from the file and listeners added in code live side by side on one button: both run on
// a click, but RemoveAllListeners drops just those added in code.
TEST_F(WidgetsTest, SceneFileListenersCallTheirMethodsAndSurviveRemoveAll) {
    testing::ScopedLogCapture log;
    auto data = SceneFile::Parse(kMenu, "menu.scene");
    ASSERT_NE(data, nullptr);
    auto roots = SceneFile::Build(*data, h.StartingScene());
    // The button is a child of the canvas, which leaves three roots in file order: canvas, music,
    // camera object.
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Messages()[0];
    // An object named where a camera is expected stands for its camera.
    Camera& camera = roots[2]->Add<Camera>();
    // The camera was added after the scene was built, so the canvas finds it through the object
    // named in the file.
    EXPECT_EQ(roots[0]->Get<Canvas>()->WorldCamera(), &camera);
    // Both broken listeners are reported while the scene is built, before any click.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);  // no target; no such method
    Music& music = *roots[1]->Get<Music>();
    Button& button = *FindActiveByName("Sound Button")->Get<Button>();
    EXPECT_EQ(&button.GetTransform(), FindActiveByName("Sound Button")->Get<RectTransform>());

    int runtime = 0;
    button.OnClick().AddListener([&] { ++runtime; });
    Click({150, 125});
    // The first entry targets the component (id 3), the last its object (id 2); both reach the
    // same Music, and the broken entries between them do not stop the last one.
    EXPECT_EQ(music.calls, (std::vector<std::string>{"setMusic 3", "clickReward"}));
    EXPECT_EQ(runtime, 1);

    button.OnClick().RemoveAllListeners();
    Click({150, 125});
    // Two calls from the first click plus two from this one.
    EXPECT_EQ(music.calls.size(), 4u);  // the data-bound ones stay
    EXPECT_EQ(runtime, 1);

    Click({250, 125});  // beside the button
    EXPECT_EQ(music.calls.size(), 4u);
    button.SetInteractable(false);
    Click({150, 125});
    EXPECT_EQ(music.calls.size(), 4u);
}

// Covers listener identity, a target together with a method, and the colour tint, which takes
// effect only once a transition is chosen.
TEST_F(WidgetsTest, RemoveThenAddRegistersOnceAndTintsOnlyWhenAskedFor) {
    Canvas& canvas = MakeCanvas();
    Image& image = MakeImage(canvas.GetTransform(), "Play", {100, 100, 100, 50});
    image.SetColor({0.2f, 0.4f, 0.6f, 1});
    Button& button = image.Owner().Add<Button>();
    button.SetTargetGraphic(&image);
    auto& target = SceneObject::Create("Target").Add<Music>();
    const Ref<Music> ref(&target);
    // Removing a listener that was never added does nothing.
    button.OnClick().RemoveListener(ref, &Music::Tap);
    button.OnClick().AddListener(ref, &Music::Tap);
    button.OnClick().RemoveListener(ref, &Music::Tap);
    button.OnClick().AddListener(ref, &Music::Tap);
    // The pair is already registered, so this adds no second entry and the click below yields a
    // single "tap".
    button.OnClick().AddListener(ref, &Music::Tap);
    Click({150, 125});
    EXPECT_EQ(target.calls, (std::vector<std::string>{"tap"}));
    // No tint set: the button leaves its graphic's colour alone.
    EXPECT_EQ(image.GetColor(), (Color{0.2f, 0.4f, 0.6f, 1}));

    ColourTintSet tint;
    tint.normal = {1, 1, 1, 1};
    tint.highlighted = {0.8f, 0.8f, 0.8f, 1};
    tint.pressed = {0.5f, 0.5f, 0.5f, 1};
    tint.multiplier = 1;
    button.SetTransition(Selectable::Transition::ColorTint);
    button.SetColors(tint);
    // Setting the colours applies the current state at once, without a frame. The tint replaces
    // the image's own colour: red is 0.8, not 0.2 · 0.8 = 0.16.
    EXPECT_EQ(image.GetColor(), (Color{0.8f, 0.8f, 0.8f, 1}));  // the mouse still hovers
    in.At(static_cast<int>(frame_)).MoveMouse({500, 500});
    h.Frame();
    // This frame ran outside Click, so the counter is moved by hand.
    ++frame_;
    EXPECT_EQ(image.GetColor(), Color::White());
    in.At(static_cast<int>(frame_)).MoveMouse({150, 125});
    // Pointer arrival and press fall in the same frame; the pressed colour wins over the
    // highlighted one.
    in.At(static_cast<int>(frame_)).PressButton(0);
    h.Frame();
    EXPECT_EQ(image.GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
}

// Builds a bar at 100..300 × 100..120 pixels with a fill inside it, and records each notified
// value.
class SliderTest : public WidgetsTest {
protected:
    SliderTest() {
        RectTransform& bar = MakeRect(canvas.GetTransform(), "Volume",
                                      {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .anchored = {100, 100}, .size = {200, 20}});
        bar.Owner().Add<Image>();
        slider = &bar.Owner().Add<Slider>();
        // Stretched with no margin, so its right edge follows the maximum anchor that the slider
        // sets from its value.
        fill = &MakeRect(bar, "Fill", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
        slider->SetFillRect(fill);
        slider->OnValueChanged().AddListener([this](float v) { values.push_back(v); });
    }
    // Member initialisers run before the constructor body and after the base classes, so the
    // canvas is ready when the bar is attached and the screen is already set up.
    Canvas& canvas = MakeCanvas();
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> values;
};

// Notifications depend on the stored value after clamping and rounding, not on the number passed
// in.
TEST_F(SliderTest, SetsNotifyOnEveryChangeButNotOnTheSameValueOrSilently) {
    slider->SetValue(0.25f);
    slider->SetValue(0.25f);
    slider->SetValueSilently(0.5f);
    // The range starts as 0 to 1, so 7 is stored and reported as 1.
    slider->SetValue(7);  // clamped
    EXPECT_EQ(values, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1.0f);
    slider->SetValueSilently(0.5f);
    // Half of the 200 pixel bar, starting at x = 100, ends at x = 200.
    EXPECT_FLOAT_EQ(fill->WorldCorners()[2].x, 200.0f);  // the fill covers half the bar

    slider->SetMaxValue(10);
    // Rounding changes the stored value, so this setter notifies as well, with 0.
    slider->SetWholeNumbers(true);  // 0.5 rounds half to even: 0
    // Ties go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
    slider->SetValue(2.5f);
    slider->SetValue(3.5f);
    EXPECT_EQ(values, (std::vector<float>{0.25f, 1.0f, 0.0f, 2.0f, 4.0f}));

    testing::ScopedLogCapture log;
    // NaN and infinity are refused with one error each, and the value stays 4.
    slider->SetValue(std::nanf(""));
    slider->SetMinValue(std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_FLOAT_EQ(slider->Value(), 4.0f);
    slider->SetMinValue(20);  // above the maximum: the value still lands on a bound
    EXPECT_FLOAT_EQ(slider->Value(), 20.0f);
    // The bounds are now reversed, 20 and 10; the normalized value must still be a finite number
    // for the fill to use.
    EXPECT_TRUE(std::isfinite(slider->NormalizedValue()));
}

// The value is the pointer's share of the bar's width: (150 - 100) / 200 = 0.25, then 0.75. At x =
// 400 the share is 1.5, clamped to 1, so a drag goes on outside the bar. The release adds no
// notification.
TEST_F(SliderTest, PressingAndDraggingSetTheValue) {
    in.At(0).MoveMouse({150, 110}).PressButton(0);
    in.At(1).MoveMouse({250, 110});
    in.At(2).MoveMouse({400, 110});  // past the end
    in.At(3).ReleaseButton(0);
    h.Run(4);
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1.0f}));
}

}  // namespace
}  // namespace engine::uitest
