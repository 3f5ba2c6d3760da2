// The buttons' virtual operations, the colour switcher and the sprite player.
#include <cmath>
#include <string>
#include <vector>

#include "frontend/ui/ButtonBehaviour.h"
#include "frontend/ui/ImageWithUnderlay.h"
#include "frontend/ui/ScaleOnSelect.h"
#include "frontend/ui/ScalePulse.h"
#include "frontend/ui/TextPulse.h"
#include "frontend/ui/UIColorChanger.h"
#include "frontend/ui/UIImageAnimator.h"
#include "platform/core/Error.h"
#include "platform/core/Time.h"
#include "platform/input/Key.h"
#include "platform/scene/Clone.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "sound/RuntimeSoundPool.h"
#include "tests/frontend/ui/MenusFixture.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace menus_test {
namespace {

using Strings = std::vector<std::string>;
using Type = Frontend::ButtonBehaviour::PointerEventType;

// Writes every operation it receives.
class RecordingButton : public Frontend::ButtonBehaviour {
public:
    // One shared list for operations, sounds and the clicked event, so tests can check their order
    // as well as their presence.
    Strings log;
    void PlayClickSound() override {
        log.push_back("sound");
        // Passes on to the base so that the sound is really played; the other overrides only write
        // to the log.
        ButtonBehaviour::PlayClickSound();
    }

protected:
    void OnMouseDown() override { log.push_back("down"); }
    void OnRightMouseDown() override { log.push_back("right down"); }
    void OnRightMouseUp() override { log.push_back("right up"); }
    void OnMouseUp() override { log.push_back("up"); }
    // The base is not called, yet tests still find "clicked" after "click" in the log. The event
    // is thus raised by whoever calls this operation, not by the operation itself.
    void OnClick() override { log.push_back("click"); }
    void OnDoubleClick() override { log.push_back("double"); }
    void OnRightClick() override { log.push_back("right click"); }
    void OnMouseEnter() override { log.push_back("enter"); }
    void OnMouseExit() override { log.push_back("exit"); }
};

class ButtonTest : public MenusTest {
protected:
    RecordingButton& Make(const std::string& name = "Play") {
        RecordingButton& b = ButtonObject(name).Add<RecordingButton>();
        // Captures the button by reference, which works because the event is a member of that same
        // button.
        b.OnClicked.AddListener([&b] { b.log.push_back("clicked"); });
        return b;
    }
    // Moves over the button, clicks it with the left mouse button and leaves it.
    void ClickAndLeave() {
        // The point (150, 150) lies on the button and (500, 500) outside it. Each step has its own
        // frame, 0 to 3, which is why four frames are run.
        in.At(0).MoveMouse({150, 150});
        in.At(1).PressButton(0);
        in.At(2).ReleaseButton(0);
        in.At(3).MoveMouse({500, 500});
        Frames(4);
    }
};

TEST_F(ButtonTest, PointerEventsBecomeOperationsWithASoundOnThePress) {
    RecordingButton& b = Make();
    b._clickSound = player_test::SoundBank("Click");
    ASSERT_NE(b.GetButton(), nullptr);
    EXPECT_NE(b.GetButton()->Owner().Get<Frontend::ButtonBehaviour::EventListener>(), nullptr);
    int32_t clickFrame = -1;
    // Notes the frame in which the event arrives, to be compared with the frame that the button
    // itself recorded.
    b.OnClicked.AddListener([&clickFrame] { clickFrame = engine::Time::FrameCount(); });
    ClickAndLeave();
    // The sound comes with the press, ahead of the down operation, and the click follows the
    // release in the same order for operation and event.
    EXPECT_EQ(b.log, (Strings{"enter", "sound", "down", "up", "click", "clicked", "exit"}));
    EXPECT_EQ(b.LastClickFrame(), clickFrame);

    // The click sound survives the scene change the click may cause.
    const auto& playing = SoundManager::RuntimeSoundPool::Instance()->ActiveInstances();
    ASSERT_FALSE(playing.empty());
    EXPECT_TRUE(playing.back()->IsPersistant());
}

TEST_F(ButtonTest, ANonInteractableButtonReachesNoOperation) {
    RecordingButton& b = Make();
    b.SetInteractable(false);
    EXPECT_FALSE(b.GetButton()->IsInteractable());
    ClickAndLeave();
    // Not even enter and exit are passed on, unlike with a held Alt key, which holds back only the
    // presses and clicks.
    EXPECT_TRUE(b.log.empty());
}

TEST_F(ButtonTest, AnAltClickDoesNothingButEnterAndExitStillArrive) {
    RecordingButton& b = Make();
    // Never released in this test, so the key is held during the whole click.
    in.At(0).Press(engine::Key::RightAlt);
    ClickAndLeave();
    EXPECT_EQ(b.log, (Strings{"enter", "exit"}));
    // The value a button reports when it has not been clicked yet.
    EXPECT_EQ(b.LastClickFrame(), -1000);
}

TEST_F(ButtonTest, ADoubleClickRunsTheDoubleClickThenTheClick) {
    RecordingButton& b = Make();
    in.At(0).MoveMouse({150, 150});
    in.At(1).PressButton(0);
    in.At(2).ReleaseButton(0);
    in.At(3).PressButton(0);  // 0.25 s later, within the click interval
    in.At(4).ReleaseButton(0);
    Frames(5);
    // The first click is not held back to wait for a second one: it runs in full, and the second
    // press then gives its own sound, the double click and another click. A listener to the
    // clicked event therefore hears two.
    EXPECT_EQ(b.log, (Strings{"enter", "sound", "down", "up", "click", "clicked", "sound", "down", "up", "double", "click",
                              "clicked"}));
}

TEST_F(ButtonTest, EachButtonAndEventTypeReachesItsOperation) {
    struct Case {
        engine::PointerButton button;
        Type type;
        Strings expected;
    };
    // Events are handed in directly, without mouse input. A right press sounds like a left one,
    // the middle button takes part only in enter and exit, and a type outside the enumeration
    // reaches nothing.
    const Case cases[] = {
        {engine::PointerButton::Right, Type::Click, {"right click"}},
        {engine::PointerButton::Right, Type::Down, {"sound", "right down"}},
        {engine::PointerButton::Right, Type::Up, {"right up"}},
        {engine::PointerButton::Middle, Type::Click, {}},
        {engine::PointerButton::Middle, Type::Down, {}},
        {engine::PointerButton::Middle, Type::Up, {}},
        {engine::PointerButton::Middle, Type::Enter, {"enter"}},
        {engine::PointerButton::Right, Type::Exit, {"exit"}},
        {engine::PointerButton::Left, static_cast<Type>(9), {}},
    };
    RecordingButton& b = Make();
    for (const Case& c : cases) {
        // Emptied for each case, so that a case sees only its own entries.
        b.log.clear();
        engine::PointerEventData data;
        data.button = c.button;
        data.clickCount = 2;  // only a left click counts it
        b.OnPointerEvent(data, c.type);
        EXPECT_EQ(b.log, c.expected) << static_cast<int>(c.button) << " " << static_cast<int>(c.type);
    }
    // A right click is not recorded as a click frame.
    EXPECT_EQ(b.LastClickFrame(), -1000);
}

TEST_F(ButtonTest, WaitForClickEndsOnlyOnAClickInALaterFrame) {
    RecordingButton& b = Make();
    engine::RoutineHandle early;
    engine::RoutineHandle late;
    b.OnClicked.AddListener([&] {
        // Runs inside the click's own frame, so this wait must not be ended by the click that
        // started it. The check on the handle keeps the second click from starting another wait
        // over the running one.
        if (!early) early = b.WaitForClick();  // started in the frame of the first click
    });
    in.At(0).MoveMouse({150, 150});
    in.At(1).PressButton(0);
    in.At(2).ReleaseButton(0);
    Frames(3);
    ASSERT_TRUE(early);
    // Begun between the clicks, while the other wait is still running; one later click must end
    // both.
    late = b.WaitForClick();
    // Frames 3 and 4 have no input, and passing time alone ends no wait.
    Frames(2);
    EXPECT_TRUE(early);
    EXPECT_TRUE(late);
    in.At(5).PressButton(0);
    in.At(6).ReleaseButton(0);
    // Frame 5 has only the press. The waits go on until the release in frame 6 makes it a click.
    Frames(1);
    EXPECT_TRUE(early);
    Frames(1);
    EXPECT_FALSE(early);
    EXPECT_FALSE(late);
}

TEST_F(ButtonTest, TheLabelIsTheButtonsElseItsOwn) {
    // Built in a function called on the spot, because the label has to be in place before the
    // button behaviour is added and looks for it.
    RecordingButton& withButtonLabel = [&]() -> RecordingButton& {
        engine::SceneObject& root = ButtonObject("Labelled");
        root.Add<engine::Text>();  // its own label loses to the button's
        engine::Button& button = *root.FindInChildren<engine::Button>();
        engine::SceneObject& label = engine::SceneObject::Create("Label");
        label.GetTransform().SetParent(&button.GetTransform(), engine::KeepWorld::No);
        // Inactive on purpose: the label must be found all the same.
        label.SetActive(false);
        label.Add<engine::Text>();
        return root.Add<RecordingButton>();
    }();
    ASSERT_NE(withButtonLabel.GetText(), nullptr);
    EXPECT_EQ(withButtonLabel.GetText()->Owner().Name(), "Label");

    engine::SceneObject& plain = ButtonObject("Plain");
    engine::Text& own = plain.Add<engine::Text>();
    EXPECT_EQ(plain.Add<RecordingButton>().GetText(), &own);

    // Without a button nothing is interactable and nothing is forwarded.
    engine::SceneObject& bare = engine::SceneObject::Create("Bare");
    RecordingButton& none = bare.Add<RecordingButton>();
    EXPECT_FALSE(none.IsInteractable());
    // Asking for it changes nothing, since there is no button to carry the state.
    none.SetInteractable(true);
    EXPECT_FALSE(none.IsInteractable());
}

// A clone of a button that has come alive finds its own button and label, and leaves the
// original's listener alone.
TEST_F(ButtonTest, ACloneOfALiveButtonUsesItsOwnParts) {
    engine::SceneObject& root = ButtonObject("Prototype");
    engine::Button& button = *root.FindInChildren<engine::Button>();
    engine::SceneObject& label = engine::SceneObject::Create("Label");
    label.GetTransform().SetParent(&button.GetTransform(), engine::KeepWorld::No);
    label.Add<engine::Text>();
    Frontend::ButtonBehaviour& prototype = root.Add<Frontend::ButtonBehaviour>();
    // Confirms that the prototype has already found its parts, so the clone is taken from a button
    // with live references that could wrongly be carried over.
    ASSERT_EQ(prototype.GetButton(), &button);
    ASSERT_EQ(prototype.GetText(), label.Get<engine::Text>());

    Frontend::ButtonBehaviour& clone =
        engine::Clone(prototype, engine::Vec3::Zero(), engine::Quat::Identity(), &canvas.GetTransform());
    engine::Button* own = clone.Owner().FindInChildren<engine::Button>();
    // Guards the checks below: they would mean little if the search returned the prototype's
    // button.
    ASSERT_NE(own, &button);
    EXPECT_EQ(clone.GetButton(), own);
    EXPECT_EQ(clone.GetText(), own->Owner().FindInChildren<engine::Text>());
    using Listener = Frontend::ButtonBehaviour::EventListener;
    // Each listener must lead back to its own behaviour, or a click on one button would run the
    // other's operations.
    EXPECT_EQ(button.Owner().Get<Listener>()->_buttonBehaviour.TryGet(), &prototype);
    EXPECT_EQ(own->Owner().Get<Listener>()->_buttonBehaviour.TryGet(), &clone);
    // Switching off the prototype shows that the two do not share a button's state.
    prototype.SetInteractable(false);
    EXPECT_TRUE(clone.IsInteractable());
}

class ColorChangerTest : public MenusTest {};

TEST_F(ColorChangerTest, ChangesKeepTheDefaultAlphaAndValueAsAsked) {
    using engine::Color;
    // The HSV value is the largest channel, here 0.8 from blue; the cases that preserve the value
    // rely on it.
    const Color start{0.2f, 0.4f, 0.8f, 0.5f};
    struct Case {
        bool preserveValue, preserveAlpha;
        Color asked;
        Color expected;
    };
    // Asked for red (1, 0, 0) with the value kept, the result is scaled down to 0.8; asked for
    // green 0.5, it is raised to 0.8. Alpha is handled apart from this: the default's 0.5 when
    // preserved, else the alpha asked for.
    const Case cases[] = {
        {false, true, Color{1, 0, 0, 0}, Color{1, 0, 0, 0.5f}},   // transparent asked, default alpha kept
        {false, false, Color{1, 0, 0, 0}, Color{1, 0, 0, 0}},
        {true, true, Color{1, 0, 0, 1}, Color{0.8f, 0, 0, 0.5f}},  // the default's HSV value 0.8
        {true, false, Color{0, 0.5f, 0, 0.25f}, Color{0, 0.8f, 0, 0.25f}},
    };
    for (const Case& c : cases) {
        engine::SceneObject& o = engine::SceneObject::Create("Box");
        engine::Image& image = o.Add<engine::Image>();
        image.SetColor(start);
        engine::Text& label = o.Add<engine::Text>();
        // Differs from the image's colour to show which of the two gives the default: it is the
        // image, and the label follows it.
        label.SetColor(Color::White());
        auto& changer = o.Add<Frontend::UIColorChanger>();
        changer._preserveValue = c.preserveValue;
        changer._preserveAlpha = c.preserveAlpha;
        changer.ChangeColor(c.asked);
        // The conversion to HSV and back rounds, so channels are compared within a small
        // tolerance.
        const auto expectNear = [](const Color& got, const Color& expected) {
            EXPECT_NEAR(got.r, expected.r, 1e-5f);
            EXPECT_NEAR(got.g, expected.g, 1e-5f);
            EXPECT_NEAR(got.b, expected.b, 1e-5f);
            EXPECT_NEAR(got.a, expected.a, 1e-5f);
        };
        expectNear(image.GetColor(), c.expected);
        expectNear(label.GetColor(), c.expected);
        changer.ResetColor();
        expectNear(image.GetColor(), start);
        // The label ends with the image's start colour, not with the white it had before.
        expectNear(label.GetColor(), start);
    }
}

TEST_F(ColorChangerTest, ALabelAloneGivesTheDefaultAndNothingAtAllIsHarmless) {
    engine::SceneObject& o = engine::SceneObject::Create("Label");
    engine::Text& label = o.Add<engine::Text>();
    label.SetColor({0, 1, 0, 1});
    auto& changer = o.Add<Frontend::UIColorChanger>();
    EXPECT_EQ(changer.DefaultColor(), (engine::Color{0, 1, 0, 1}));
    changer.ChangeColor({1, 0, 0, 0.5f});
    // Alpha is preserved without being asked for: 0.5 was passed and the label's 1 remains.
    EXPECT_EQ(label.GetColor(), (engine::Color{1, 0, 0, 1}));

    // With neither image nor label there is nothing to colour, and both calls must pass without an
    // error.
    auto& empty = engine::SceneObject::Create("Empty").Add<Frontend::UIColorChanger>();
    empty.ChangeColor({1, 0, 0, 1});
    empty.ResetColor();
}

// Owns the sprites through unique pointers, so their addresses hold while the list grows and the
// animators keep pointing at them.
class ImageAnimatorTest : public MenusTest {
protected:
    engine::Sprite& MakeSprite(const std::string& name) {
        sprites.push_back(std::make_unique<engine::Sprite>(nullptr, engine::Rect{0, 0, 1, 1}, name));
        return *sprites.back();
    }
    // Builds the animator while inactive, because playing on creation needs the image and frames
    // at the moment it comes alive. The image member is replaced on each call, so Shown() speaks
    // of the animator made last.
    Frontend::UIImageAnimator& Make(int frames, bool playOnCreation) {
        engine::SceneObject& o = engine::SceneObject::Create("Animator");
        o.SetActive(false);
        image = &o.Add<engine::Image>();
        auto& animator = o.Add<Frontend::UIImageAnimator>();
        animator._image = image;
        animator._playOnCreation = playOnCreation;
        animator._frameInterval = 0.25f;  // two frames of the test
        for (int i = 0; i < frames; ++i) {
            std::string name = "F";
            name += std::to_string(i);
            animator._frames.emplace_back(&MakeSprite(name));
        }
        o.SetActive(true);
        return animator;
    }
    // A missing sprite is given a name of its own, so that tests can compare plain strings.
    std::string Shown() const { return image->GetSprite() ? image->GetSprite()->Name() : "none"; }

    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    engine::Image* image = nullptr;
};

TEST_F(ImageAnimatorTest, PlaysEachFrameAfterTheIntervalAndStopsOnTheLast) {
    Frontend::UIImageAnimator& a = Make(3, true);
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_EQ(Shown(), "F0");
    Strings shown;
    // At 1/8 s a frame the 0.25 s interval passes every second frame: F1 comes at frame 2, F2 at
    // frame 4. The last sprite also gets its full interval, so playing stops at frame 6.
    for (int i = 0; i < 7; ++i) {
        Frames(1);
        shown.push_back(Shown() + (a.IsPlaying() ? "" : " stopped"));
    }
    // The first frame's step is the 1/8 s of the harness' first frame as well.
    EXPECT_EQ(shown, (Strings{"F0", "F1", "F1", "F2", "F2", "F2 stopped", "F2 stopped"}));
    // The index is back at the start although the last sprite is still on display.
    EXPECT_EQ(a.FrameIndex(), 0);
}

TEST_F(ImageAnimatorTest, OneFrameStopsOnTheFirstStepAndShowsIt) {
    Frontend::UIImageAnimator& a = Make(1, false);
    EXPECT_FALSE(a.IsPlaying());
    // Without playing on creation the image is left untouched until Play, which shows the first
    // sprite at once.
    EXPECT_EQ(Shown(), "none");
    a.Play();
    EXPECT_EQ(Shown(), "F0");
    // Three frames are 0.375 s, more than the one interval the single sprite needs.
    Frames(3);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_EQ(Shown(), "F0");
}

TEST_F(ImageAnimatorTest, StopResetAndLastFrameAndBadIndices) {
    Frontend::UIImageAnimator& a = Make(3, true);
    // After 0.375 s one interval has passed, and the second would end at 0.5 s.
    Frames(3);
    EXPECT_EQ(Shown(), "F1");
    a.Stop();
    EXPECT_FALSE(a.IsPlaying());
    // Stopping leaves the current sprite in place; only Reset goes back to the first.
    EXPECT_EQ(Shown(), "F1");
    a.ShowLastFrame();
    EXPECT_EQ(Shown(), "F2");
    a.Reset();
    EXPECT_EQ(Shown(), "F0");
    // Three frames allow the indices 0 to 2, so 3 and -1 are the nearest values out of range on
    // either side.
    EXPECT_THROW(a.ShowFrame(3), engine::ArgumentOutOfRange);
    EXPECT_THROW(a.ShowFrame(-1), engine::ArgumentOutOfRange);
    // An empty list has no first and no last frame, so both calls fail as a bad index does.
    Frontend::UIImageAnimator& empty = Make(0, false);
    EXPECT_THROW(empty.Play(), engine::ArgumentOutOfRange);
    EXPECT_THROW(empty.ShowLastFrame(), engine::ArgumentOutOfRange);
}

class SmallWidgetsTest : public MenusTest {};

TEST_F(SmallWidgetsTest, AnImageWithUnderlayMakesItsTwoImagesOnceAndFollowsItsProperties) {
    engine::Sprite sprite(nullptr, engine::Rect{0, 0, 4, 4}, "Badge");
    engine::RectTransform& root = engine::uitest::MakeRect(canvas.GetTransform(), "Badge");
    // Kept inactive while the properties are set, as the two images are made from them when the
    // widget comes alive.
    root.Owner().SetActive(false);
    auto& widget = root.Owner().Add<Frontend::ImageWithUnderlay>();
    widget._sprite = &sprite;
    widget._colour = {1, 0, 0, 1};
    widget._underlayColour = {0, 0, 0, 0.5f};
    root.Owner().SetActive(true);
    ASSERT_EQ(root.ChildCount(), 2u);
    EXPECT_EQ(root.Child(0).Owner().Name(), "Underlay Image");  // drawn first, below
    EXPECT_EQ(root.Child(1).Owner().Name(), "Top Image");
    engine::Image& top = *widget.TopImage();
    engine::Image& under = *widget.UnderlayImage();
    // Both images stretch over the whole root through anchors 0 and 1, and neither takes part in
    // raycasts, so they do not catch clicks meant for something else.
    for (engine::Image* image : {&top, &under}) {
        EXPECT_EQ(image->GetSprite(), &sprite);
        EXPECT_FALSE(image->RaycastTarget());
        EXPECT_EQ(image->Rect()->AnchorMin(), (engine::Vec2{0, 0}));
        EXPECT_EQ(image->Rect()->AnchorMax(), (engine::Vec2{1, 1}));
        EXPECT_EQ(image->Rect()->Size(), root.Size());
    }
    EXPECT_EQ(top.GetColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(under.GetColor(), (engine::Color{0, 0, 0, 0.5f}));

    widget.SetUnderlayOffset({3, -2});
    // The underlay started centred on the root, so its local position equals the offset.
    EXPECT_EQ(under.GetTransform().LocalPosition(), (engine::Vec3{3, -2, 0}));
    widget.SetColour({0, 1, 0, 1});
    widget.SetUnderlayColour({0, 0, 1, 1});
    EXPECT_EQ(top.GetColor(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(under.GetColor(), (engine::Color{0, 0, 1, 1}));
    // Clearing the sprite has to reach both images, or the underlay would remain as a shadow of
    // nothing.
    widget.SetSprite(nullptr);
    EXPECT_EQ(top.GetSprite(), nullptr);
    EXPECT_EQ(under.GetSprite(), nullptr);
    // The changes above went to the existing images; no further children were made.
    EXPECT_EQ(root.ChildCount(), 2u);
}

TEST_F(SmallWidgetsTest, ScaleOnSelectGrowsWhileSelectedAndOnHighlightOnlyWhenAsked) {
    struct Case {
        bool onHighlight;
        bool select;  // else the pointer enters
        float grown;
    };
    // Selecting grows the option to 1.1 whatever the flag says. The pointer does so only with the
    // flag set; in the last case the scale stays at 1.
    for (const Case& c : {Case{true, true, 1.1f}, Case{false, true, 1.1f}, Case{true, false, 1.1f}, Case{false, false, 1.0f}}) {
        auto& scaler = engine::SceneObject::Create("Option").Add<Frontend::ScaleOnSelect>();
        scaler._scaleOnHighlight = c.onHighlight;
        engine::PointerEventData data;
        // The conditional only picks which call to make; the way back below picks the matching
        // one.
        c.select ? scaler.OnSelect(data) : scaler.OnPointerEnter(data);
        // Two frames are enough to reach the target scale, in both directions.
        Frames(2);
        EXPECT_NEAR(scaler.GetTransform().LocalScale().x, c.grown, 1e-5f);
        c.select ? scaler.OnDeselect(data) : scaler.OnPointerExit(data);
        Frames(2);
        EXPECT_NEAR(scaler.GetTransform().LocalScale().y, 1.0f, 1e-5f);
    }
}

TEST_F(SmallWidgetsTest, AScalePulseSwingsBetweenItsBoundsAndStopsAtTheShrinkBound) {
    engine::SceneObject& o = engine::SceneObject::Create("Pulse");
    o.SetActive(false);
    auto& pulse = o.Add<Frontend::ScalePulse>();
    // Eighths and quarters are exact in binary, so the scales below can be compared without a
    // tolerance.
    pulse.approachSpeed = 0.375f;
    pulse.growthBound = 1.5f;
    pulse.shrinkBound = 0.75f;
    o.SetActive(true);
    std::vector<float> scales{o.GetTransform().LocalScale().z};  // the first step runs at creation
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        scales.push_back(o.GetTransform().LocalScale().z);
    }
    // Each step moves by the full 0.375 and is held at the bound: 1 + 0.375 = 1.375, then 1.75 is
    // cut to 1.5, and the direction turns. Two steps down reach 0.75, and the swing starts upwards
    // again.
    EXPECT_EQ(scales, (std::vector<float>{1.375f, 1.5f, 1.125f, 0.75f, 1.125f, 1.5f}));
    pulse.keepGoing = false;
    // From 1.5 two steps down reach the shrink bound; the other four frames show that it rests
    // there.
    Frames(6);
    EXPECT_EQ(pulse.currentRatio, 0.75f);
    EXPECT_EQ(o.GetTransform().LocalScale().x, 0.75f);
}

TEST_F(SmallWidgetsTest, ATextPulseBlendsFromItsLabelsColourToThePulseColour) {
    engine::SceneObject& o = engine::SceneObject::Create("Press Start");
    auto& pulse = o.Add<Frontend::TextPulse>();
    pulse._pulseColour = {1, 1, 0, 1};
    // The sine of time times speed first reaches 1 after one second and -1 after three, the two
    // moments checked below.
    pulse._puslseSpeed = 1.5707963f;  // a quarter turn per second of game time
    engine::SceneObject& child = engine::SceneObject::Create("Label");
    child.GetTransform().SetParent(&o.GetTransform(), engine::KeepWorld::No);
    // Added after the pulse and coloured before the first frame; the pulse still has to find it
    // and take this blue as its own end of the blend.
    engine::Text& label = child.Add<engine::Text>();
    label.SetColor({0, 0, 1, 1});
    const auto near = [](const engine::Color& a, const engine::Color& b) {
        return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f &&
               std::fabs(a.a - b.a) < 1e-3f;
    };
    while (engine::Time::Now() < 1.0f) Frames(1);  // sin = 1: the pulse colour
    EXPECT_TRUE(near(label.GetColor(), {1, 1, 0, 1}));
    while (engine::Time::Now() < 3.0f) Frames(1);  // sin = -1: the label's own colour
    EXPECT_TRUE(near(label.GetColor(), {0, 0, 1, 1}));
}

}  // namespace
}  // namespace menus_test
