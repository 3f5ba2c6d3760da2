// Pointer events on a small canvas, driven by scripted mouse and touches.
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/testing.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "tests/platform/ui/UiFixture.h"

namespace engine::uitest {
namespace {

// One list shared by all handlers, so the order of events across objects can be compared. It
// outlives a single test, which is why the fixture clears it.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Writes "name:event" for every pointer event it handles.
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    // Replaces the owner's name in the log. Needed when two recorders sit on one object, where the
    // name alone could not tell them apart.
    std::string tag;
    std::vector<int> clickCounts;
    std::vector<int> pointerIds;
    std::vector<PointerButton> buttons;
    void OnPointerEnter(PointerEventData&) override { Write("enter"); }
    void OnPointerExit(PointerEventData&) override { Write("exit"); }
    void OnPointerDown(PointerEventData& d) override {
        pointerIds.push_back(d.pointerId);
        buttons.push_back(d.button);
        Write("down");
    }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData& d) override {
        clickCounts.push_back(d.clickCount);
        Write("click");
    }

private:
    void Write(const char* what) { Log().push_back((tag.empty() ? Owner().Name() : tag) + ":" + what); }
};

// Drag events, with its own threshold.
class Dragger : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // A negative value leaves the choice to the event system's default threshold.
    float threshold = -1.0f;
    std::vector<Vec2> deltas;
    void OnBeginDrag(PointerEventData&) override { Log().push_back(Owner().Name() + ":begin"); }
    // Moves are kept out of the shared log, so expected logs do not depend on how many frames a
    // drag lasts.
    void OnDrag(PointerEventData& d) override { deltas.push_back(d.delta); }
    void OnEndDrag(PointerEventData&) override { Log().push_back(Owner().Name() + ":end"); }
    float DragThreshold() const override { return threshold; }
};

class EventsTest : public UiTest {
protected:
    EventsTest() { Log().clear(); }

    // A frame of 1/8 s.
    void Frames(int n = 1) { h.Run(n, {.unscaled = 0.125}); }

    // Adds an image with a recorder, directly on the canvas unless a parent is given. With {100,
    // 100, 100, 100} it covers 100 to 200 on both axes, so the point (150, 150) used in the tests
    // is its centre.
    Image& Target(const std::string& name, Rect pixels, Transform* parent = nullptr) {
        Image& image = MakeImage(parent ? *parent : canvas.GetTransform(), name, pixels);
        image.Owner().Add<Recorder>();
        return image;
    }

    // A member initialiser runs again for each test, so each one starts with a canvas of its own.
    Canvas& canvas = MakeCanvas();
};

using Strings = std::vector<std::string>;

TEST_F(EventsTest, UpGoesToThePressedObjectAndClicksNeedTheReleaseOverIt) {
    Target("A", {100, 100, 100, 100});
    Target("B", {300, 100, 100, 100});
    in.At(0).MoveMouse({150, 150});
    in.At(1).PressButton(0);
    in.At(2).MoveMouse({350, 150});
    in.At(3).ReleaseButton(0);
    in.At(4).MoveMouse({150, 150});
    in.At(5).PressButton(0);
    in.At(6).ReleaseButton(0);
    Frames(7);
    // The first press lands on A and is let go over B: A gets the up, but neither object gets a
    // click, and B sees no more than enter and exit. The second press and release both happen over
    // A, which completes a click.
    EXPECT_EQ(Log(), (Strings{"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit", "A:enter", "A:down", "A:up",
                              "A:click"}));
}

TEST_F(EventsTest, ClickCountRisesWithinTheIntervalOfUnscaledTime) {
    Recorder& r = *Target("A", {100, 100, 100, 100}).Owner().Get<Recorder>();
    // At scale 0 scaled time stands still, and all presses would seem to fall at the same moment.
    Time::SetScale(0);  // the count runs on unscaled time
    in.At(0).MoveMouse({150, 150}).PressButton(0);
    in.At(1).ReleaseButton(0);
    in.At(2).PressButton(0);  // 0.25 s after the first press
    in.At(3).ReleaseButton(0);
    in.At(6).PressButton(0);  // 0.5 s after the second
    in.At(7).ReleaseButton(0);
    in.At(8).PressButton(0);
    in.At(9).ReleaseButton(0);
    Frames(10);
    // The presses come in frames 0, 2, 6 and 8, which puts 0.25, 0.5 and 0.25 s between them. A
    // gap of 0.25 s raises the count and one of 0.5 s starts it again, hence 1, 2, 1, 2.
    EXPECT_EQ(r.clickCounts, (std::vector<int>{1, 2, 1, 2}));
    // The scale is global, so it is put back for the tests that run later.
    Time::SetScale(1);
}

TEST_F(EventsTest, DragsBeginPastTheHandlersThreshold) {
    struct Case {
        float handlerThreshold;  // negative: the system's
        float move;              // pixels right, one frame after the press
        bool begins;
    };
    // A move of exactly the default threshold already begins a drag, one pixel less does not. A
    // threshold of 0 begins it with no movement at all, and 30 overrides the default in both
    // directions.
    const Case cases[] = {{-1, EventSystem::kDefaultDragThreshold - 1, false},
                          {-1, EventSystem::kDefaultDragThreshold, true},
                          {0, 0, true},
                          {30, 20, false},
                          {30, 31, true}};
    for (const Case& c : cases) {
        // Each case has its own harness, script and canvas, so no press or drag carries over from
        // the case before.
        testing::Harness fresh;
        testing::InputScript script;
        Screen::SetSize(800, 600);
        Log().clear();
        Canvas& own = MakeCanvas();
        Image& pad = MakeImage(own.GetTransform(), "Pad", {100, 100, 300, 300});
        Dragger& d = pad.Owner().Add<Dragger>();
        d.threshold = c.handlerThreshold;
        script.At(0).MoveMouse({150, 150}).PressButton(0);
        script.At(1).MoveMouse({150 + c.move, 150});
        script.At(2).ReleaseButton(0);
        fresh.Run(3, {.unscaled = 0.125});
        const Strings expected = c.begins ? Strings{"Pad:begin", "Pad:end"} : Strings{};
        EXPECT_EQ(Log(), expected) << c.handlerThreshold << " " << c.move;
        if (c.begins && c.move > 0) {
            // The whole move arrives as one delta: the pixels covered before the threshold was
            // passed are not lost, and the release adds no further drag event.
            EXPECT_EQ(d.deltas, (std::vector<Vec2>{{c.move, 0}}));
        }
    }
}

TEST_F(EventsTest, AnEventGoesToEveryHandlerOfTheNearestObjectThatHasOne) {
    RectTransform& panel = MakeRect(canvas.GetTransform(), "Panel", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    panel.Owner().Add<Recorder>().tag = "Panel";
    RectTransform& button = MakeRect(panel, "Button", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    button.Owner().Add<Recorder>().tag = "Button 1";
    button.Owner().Add<Recorder>().tag = "Button 2";  // a listener beside the button
    MakeImage(button, "Label", {100, 100, 100, 20});  // the hit, no handler of its own
    in.At(0).MoveMouse({150, 110}).PressButton(0);
    in.At(1).ReleaseButton(0);
    Frames(2);
    // The event climbs from the label to the first object with a handler and stops there. Both
    // recorders on the button get it, in the order they were added. The panel further up handles
    // the same events but gets none, not even an enter.
    EXPECT_EQ(Log(), (Strings{"Button 1:enter", "Button 2:enter", "Button 1:down", "Button 2:down", "Button 1:up",
                              "Button 2:up", "Button 1:click", "Button 2:click"}));
}

TEST_F(EventsTest, GroupsWithBlockingOffLeaveTheHitTestAndAlphaZeroStillHits) {
    Target("Below", {100, 100, 200, 200});
    RectTransform& group = MakeRect(canvas.GetTransform(), "Group", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    auto& g = group.Owner().Add<CanvasGroup>();
    Image& above = Target("Above", {100, 100, 200, 200}, &group);
    above.SetColor({1, 1, 1, 0});  // invisible, still a hit area
    // Made after "Above" in the same place, so it would be hit first if it were still a raycast
    // target.
    Image& off = Target("NoTarget", {100, 100, 200, 200}, &group);
    off.SetRaycastTarget(false);
    EXPECT_EQ(EventSystem::HitTest({150, 150}), &above);
    g.SetBlocksRaycasts(false);
    // Child 0 is "Below", the first object put on the canvas. With its group out of the hit test,
    // "Above" no longer covers it.
    EXPECT_EQ(&EventSystem::HitTest({150, 150})->Owner(), &canvas.GetTransform().Child(0).Owner());
    g.SetAlpha(0.5f);
    // This is the fade coming from the group; the zero alpha in the image's own colour plays no
    // part in it.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaFor(above.Owner()), 0.5f);
    g.SetBlocksRaycasts(true);
    g.SetEnabled(false);  // a disabled group neither blocks nor fades
    EXPECT_EQ(EventSystem::HitTest({150, 150}), &above);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaFor(above.Owner()), 1.0f);
    // An inactive object cannot be hit, so the point falls through to "Below" even though the
    // image remains a raycast target.
    above.Owner().SetActive(false);
    EXPECT_EQ(EventSystem::HitTest({150, 150})->Owner().Name(), "Below");
}

TEST_F(EventsTest, HigherSortOrderCanvasesAreHitFirst) {
    Canvas& top = MakeCanvas("Ctrl");
    top.SetSortingOrder(10);
    Image& ctrl = MakeImage(top.GetTransform(), "Back", {0, 0, 100, 100});
    MakeImage(canvas.GetTransform(), "Level", {0, 0, 100, 100});  // later, but on the lower canvas
    EXPECT_EQ(EventSystem::HitTest({50, 50}), &ctrl);
}

TEST_F(EventsTest, ObjectsWithCollidersGetEventsThroughTheMainCamera) {
    MakeCamera({0, 0, -10});
    auto& marker = SceneObject::Create("Marker");
    marker.Add<BoxCollider>().SetSize({2, 2, 2});
    marker.Add<Recorder>();
    Target("Covers the corner", {0, 0, 100, 100});
    in.At(0).MoveMouse({400, 300}).PressButton(0);
    in.At(1).ReleaseButton(0);
    in.At(2).MoveMouse({700, 300});
    in.At(3).MoveMouse({50, 50});
    Frames(4);
    // The collider follows the same rules as an image: press and release over it make a click, and
    // pointing away from it gives an exit. In the last frame the pointer is over the canvas image,
    // which gets the enter instead.
    EXPECT_EQ(Log(), (Strings{"Marker:enter", "Marker:down", "Marker:up", "Marker:click", "Marker:exit",
                              "Covers the corner:enter"}));
}

TEST_F(EventsTest, TwoFingersPressTwoButtonsAtOnceAndATapIsOnePointer) {
    Recorder& a = *Target("A", {100, 100, 100, 100}).Owner().Get<Recorder>();
    Recorder& b = *Target("B", {300, 100, 100, 100}).Owner().Get<Recorder>();
    in.At(0).TouchBegin(11, {150, 150});
    in.At(1).TouchBegin(12, {350, 150});
    in.At(2).TouchEnd(11);
    in.At(3).TouchEnd(12);
    Frames(6);  // the emulated mouse rests where the first touch ended
    // Each finger has its own press, so A's click comes while B is still held. Lifting a finger
    // also ends its hover, which gives the exit after each click.
    EXPECT_EQ(Log(), (Strings{"A:enter", "A:down", "B:enter", "B:down", "A:up", "A:click", "A:exit", "B:up",
                              "B:click", "B:exit"}));
    // Pointer ids are 0 and 1, not the touch ids 11 and 12. A single entry also shows that the
    // mouse emulated from the first touch did not press A a second time.
    EXPECT_EQ(a.pointerIds, (std::vector<int>{0}));
    EXPECT_EQ(b.pointerIds, (std::vector<int>{1}));
    EXPECT_EQ(a.buttons, (std::vector<PointerButton>{PointerButton::Left}));
    // A real mouse takes over again.
    Log().clear();
    // The six frames above were 0 to 5, so this is the very next one.
    in.At(6).MoveMouse({350, 150});
    Frames();
    EXPECT_EQ(Log(), (Strings{"B:enter"}));
}

// Destroys the other button and itself when clicked.
class Destroyer : public Behaviour, public IPointerClickHandler {
public:
    Ref<SceneObject> other;
    void OnPointerClick(PointerEventData&) override {
        // The other object goes first: destroying the owner takes this component with it, and its
        // members must not be used after that.
        DestroyNow(Ref<Object>(other));
        DestroyNow(Ref<Object>(&Owner()));
    }
};

TEST_F(EventsTest, AHandlerMayDestroyObjectsAndAThrowingOneIsContained) {
    Image& a = Target("A", {100, 100, 100, 100});
    Image& b = Target("B", {300, 100, 100, 100});
    // Target has already added a recorder to each object, so A has two click handlers and one of
    // them destroys the object they sit on.
    a.Owner().Add<Destroyer>().other = &b.Owner();
    struct Thrower : Behaviour, IPointerDownHandler {
        void OnPointerDown(PointerEventData&) override { throw std::runtime_error("handler failed"); }
    };
    // The thrower comes after C's recorder and fails on the press, so what is checked is whether C
    // still gets its later events.
    Target("C", {500, 100, 100, 100}).Owner().Add<Thrower>();
    testing::ScopedLogCapture log;
    in.At(0).TouchBegin(1, {150, 150}).TouchBegin(2, {350, 150}).TouchBegin(3, {550, 150});
    // All three fingers lift in the same frame, so A's click can destroy B while B is still
    // pressed by a finger of its own.
    in.At(1).TouchEnd(1).TouchEnd(2).TouchEnd(3);
    Frames(3);
    EXPECT_TRUE(log.Contains("handler failed"));
    EXPECT_EQ(Log().back(), "C:exit");  // C's own recorder still ran after the throw
    // The exception must not cancel the press either: C still gets its click on release.
    EXPECT_NE(std::find(Log().begin(), Log().end(), "C:click"), Log().end());
}

}  // namespace
}  // namespace engine::uitest
