/*
 * Turns each frame's touches or mouse buttons into calls on handler components. Dispatch brings
 * the cached graphics and their screen rectangles up to date, then hands each pointer to Process,
 * which hit-tests and runs hover, press, drag and release in that order. Pointers that got no
 * input are released afterwards. One static State holds the caches, the pointers, the selection
 * and the settings, and handlers may call back into it while a dispatch runs. Refresh has to come
 * before a hit test, because the three entry lists are only in step after it.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/FrameLoop.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

// One graphic that takes pointer events, in draw order. Its screen rectangle (while the poses
// stay put) sits in a list of its own, which the hit test walks.
struct Entry {
    // Raw pointers, so HitGraphic is called only after Refresh, which collects the list anew when
    // the graphic epoch or the canvas stamp has changed.
    Graphic* graphic;
    const RectTransform* rect;
    // Null means the world corners are already screen coordinates and need no projection.
    Camera* camera;
};
// Exact: being inside the rectangle is enough. Bounds: the rectangle is only a bounding box, so
// ContainsScreenPoint has the last word. Never: a corner is not in front of the camera, so the
// projection cannot be used.
enum class Fit : uint8_t { Exact, Bounds, Never };  // how the screen rectangle stands for it

// What has to outlive a frame for one pointer, beside the data that handlers see.
struct PointerState {
    PointerEventData data;
    // Click target of the previous press. Release leaves it alone, unlike pointerClick, so the
    // next press can be compared with it.
    Ref<SceneObject> lastPress;
    // Cleared when Dispatch starts and set by Process; still false at the end means no input came
    // for this pointer.
    bool seen = false;
    // Set by a press and cleared by a release, so a release without a press sends nothing.
    bool held = false;
    // False until the first position is known, which makes the first delta zero instead of the
    // distance from the origin.
    bool positioned = false;
};

// The first three vectors run in parallel: index k names the same graphic in each, and a later
// index is drawn later.
struct State {
    std::vector<Entry> entries;
    std::vector<Rect> screens;  // per entry
    std::vector<Fit> fits;      // per entry
    uint64_t epoch = 0;
    // All ones stands for "no rectangles computed yet" and forces the next Refresh to compute
    // them.
    uint64_t poseStamp = ~uint64_t{0};
    int screenW = 0, screenH = 0;
    uint64_t canvasSignature = 0;
    std::vector<Canvas*> canvases;
    std::vector<PointerState> pointers;
    // Used as a stack by nested Execute calls; each one removes only what it added.
    std::vector<Ref<Component>> scratch;
    Ref<SceneObject> selected;
    float clickInterval = EventSystem::kDefaultClickInterval;
    float dragThreshold = EventSystem::kDefaultDragThreshold;
    bool touchOwnsMouse = false;  // the mouse state comes from the first touch
    // The reset hook leaves this set, so a later Install does not add a second slot.
    bool installed = false;
};

// Built on the first call, so it does not depend on the order in which statics are initialized.
State& S() {
    static State s;
    return s;
}

// The constant exists for its initializer, which registers the hook during static initialization.
const int kReset = ResetHooks::Add([] {
    State& s = S();
    s.entries.clear();
    s.screens.clear();
    s.fits.clear();
    s.canvases.clear();
    s.pointers.clear();
    s.scratch.clear();
    s.selected.Reset();
    s.epoch = 0;
    s.poseStamp = ~uint64_t{0};
    s.clickInterval = EventSystem::kDefaultClickInterval;
    s.dragThreshold = EventSystem::kDefaultDragThreshold;
    s.touchOwnsMouse = false;
});

// ---- graphics in draw order ----------------------------------------------------------

// Graphics enabled on active objects, hit targets, not under a group with blocks-pointer off.
void Collect(const SceneObject& o, Camera* camera, std::vector<Entry>& out) {
    // Returning here skips the children too, so an inactive object hides its whole subtree.
    if (!o.IsActiveInTree()) return;
    // Checked before any graphic is added: a blocking-off group removes its own object's graphics
    // as well as those below it.
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        const auto* g = dynamic_cast<const CanvasGroup*>(&o.ComponentAt(i));
        if (g && g->IsEnabled() && !g->BlocksRaycasts()) return;
    }
    for (size_t i = 0; i < o.ComponentCount(); ++i)
        if (auto* g = dynamic_cast<Graphic*>(&o.ComponentAt(i)); g && g->IsEnabled() && g->RaycastTarget())
            if (const RectTransform* r = g->Rect()) out.push_back({g, r, camera});
    // Depth first, parent before children and siblings in order, so a child lands after its parent
    // and wins the backward walk in HitGraphic.
    for (Transform* child : o.GetTransform().Children()) Collect(child->Owner(), camera, out);
}

void Rebuild(State& s) {
    s.entries.clear();
    Canvas::RootsInDrawOrder(s.canvases);
    for (Canvas* c : s.canvases) {
        if (!c->HasValidRenderMode()) continue;
        Camera* camera = c->EventCamera();
        // Without a camera the corners of a world canvas cannot be turned into screen points.
        if (c->RenderMode() == Canvas::kWorld && !camera) continue;
        Collect(c->Owner(), camera, s.entries);
    }
    // Resizing keeps old values in the slots, so the pose stamp is invalidated below to have each
    // one recomputed.
    s.screens.resize(s.entries.size());
    s.fits.resize(s.entries.size());
    s.poseStamp = ~uint64_t{0};
}

// Projects the four corners of each entry and stores their bounding box, with a note on how far
// that box can be relied on.
void RefreshScreenRects(State& s) {
    for (size_t k = 0; k < s.entries.size(); ++k) {
        const Entry& e = s.entries[k];
        const std::array<Vec3, 4> w = e.rect->WorldCorners();
        Vec2 p[4];
        bool inFront = true;
        for (size_t i = 0; i < 4; ++i) {
            if (e.camera) {
                const Vec3 sp = e.camera->WorldToScreenPoint(w[i]);
                // One corner with z at or below zero is enough to rule the whole graphic out.
                inFront = inFront && sp.z > 0.0f;
                p[i] = {sp.x, sp.y};
            } else {
                p[i] = {w[i].x, w[i].y};
            }
        }
        float xmin = p[0].x, xmax = p[0].x, ymin = p[0].y, ymax = p[0].y;
        for (const Vec2& q : p) {
            xmin = std::min(xmin, q.x);
            xmax = std::max(xmax, q.x);
            ymin = std::min(ymin, q.y);
            ymax = std::max(ymax, q.y);
        }
        s.screens[k] = Rect::MinMax(xmin, ymin, xmax, ymax);
        // Lower-left, upper-left, upper-right, lower-right: upright when the sides are.
        const bool upright = p[0].x == p[1].x && p[2].x == p[3].x && p[0].y == p[3].y && p[1].y == p[2].y;
        // Corners (10,10), (10,30), (50,30), (50,10) pair up and give Exact. A rotated square such
        // as (0,10), (10,20), (20,10), (10,0) does not, and gives Bounds, since its box also holds
        // points outside the square.
        s.fits[k] = !inFront ? Fit::Never : upright ? Fit::Exact : Fit::Bounds;
    }
}

// Two levels of caching: the list is rebuilt when graphics or canvas order change, the rectangles
// when a pose or the screen size changes or a rebuild invalidated them.
void Refresh(State& s) {
    const uint64_t signature = Canvas::OrderStamp();
    if (s.epoch != Graphic::Epoch() || s.canvasSignature != signature) {
        s.epoch = Graphic::Epoch();
        s.canvasSignature = signature;
        Rebuild(s);
    }
    // Layout comes before the pose comparison, so poses it writes are picked up by this same
    // refresh.
    detail::EnsureLayout();
    if (s.poseStamp != Transform::PoseWrites() || s.screenW != Screen::Width() || s.screenH != Screen::Height()) {
        RefreshScreenRects(s);
        s.poseStamp = Transform::PoseWrites();
        s.screenW = Screen::Width();
        s.screenH = Screen::Height();
    }
}

// Topmost first: the last in draw order whose rectangle holds the point.
Graphic* HitGraphic(const State& s, Vec2 p) {
    // The walk reads the compact rectangles first and touches an entry only when the point is
    // inside one.
    const Rect* screens = s.screens.data();
    for (size_t i = s.screens.size(); i-- > 0;) {
        if (!screens[i].Contains(p)) continue;
        const Entry& e = s.entries[i];
        // When the finer test fails the walk goes on, so a click beside a rotated graphic but
        // inside its box reaches what lies beneath.
        if (s.fits[i] == Fit::Exact || (s.fits[i] == Fit::Bounds && ContainsScreenPoint(*e.rect, p, e.camera)))
            return e.graphic;
    }
    return nullptr;
}

// A graphic wins over any collider. On a miss `world` keeps the caller's value.
SceneObject* HitObject(State& s, Vec2 p, Vec3& world) {
    if (Graphic* g = HitGraphic(s, p)) {
        // For a graphic the reported position is the screen point with z 0, not a point in the
        // scene.
        world = {p.x, p.y, 0.0f};
        return &g->Owner();
    }
    Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    // The ray ends at the far clip distance, so colliders beyond it are not hit.
    const Ray ray = camera->ScreenPointToRay({p.x, p.y, 0.0f});
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, camera->FarClip()) || !hit.collider) return nullptr;
    world = hit.point;
    return &hit.collider->Owner();
}

// ---- dispatch ------------------------------------------------------------------------

bool Runs(Component& c) {
    // A Behaviour must be enabled itself; other components need only an active object.
    if (auto* b = dynamic_cast<Behaviour*>(&c)) return b->IsEnabledInTree();
    return c.Owner().IsActiveInTree();
}

// Walks from `start` up through the parents. An object whose handlers of this type cannot run is
// passed over, and a null start gives null.
template <class I>
SceneObject* FindHandler(SceneObject* start) {
    for (SceneObject* o = start; o; o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->Owner() : nullptr)
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            Component& c = o->ComponentAt(i);
            if (dynamic_cast<I*>(&c) && Runs(c)) return o;
        }
    return nullptr;
}

// Calls every handler of the first object from `start` up that has one; returns it.
template <class I, class F>
SceneObject* Execute(SceneObject* start, PointerEventData& data, F call) {
    SceneObject* target = FindHandler<I>(start);
    if (!target) return nullptr;
    // The handlers are gathered before the first call, because a handler may add or remove
    // components on the target.
    auto& scratch = S().scratch;
    // A handler can start another Execute, for example through SetSelected; that call works above
    // this mark and cuts back to its own.
    const size_t begin = scratch.size();
    for (size_t i = 0; i < target->ComponentCount(); ++i) {
        Component& c = target->ComponentAt(i);
        if (dynamic_cast<I*>(&c) && Runs(c)) scratch.emplace_back(&c);
    }
    const size_t end = scratch.size();
    for (size_t i = begin; i < end; ++i) {
        // Indexed afresh each time, since a nested call may have grown the vector and moved its
        // elements.
        Component* c = scratch[i].TryGet();
        if (!c || c->IsDoomed()) continue;
        // An exception is logged against its component, and the remaining handlers still run.
        try {
            call(*dynamic_cast<I*>(c), data);
        } catch (const std::exception& e) {
            Log::Exception(e, c);
        } catch (...) {
            Log::Write(LogLevel::Exception, "unknown exception", c);
        }
    }
    scratch.resize(begin);
    return target;
}

// A null `hit` means the pointer leaves. Nothing is sent while the object stays the same.
void Hover(PointerEventData& data, SceneObject* hit) {
    SceneObject* old = data.pointerEnter.TryGet();
    if (old == hit) return;
    SceneObject* oldHandler = FindHandler<IPointerExitHandler>(old);
    SceneObject* newHandler = FindHandler<IPointerEnterHandler>(hit);
    // Stored before the calls, so an exit handler already sees the new object here.
    data.pointerEnter = hit;
    // Moving between two children of a button that handles both events sends neither, as both
    // walks end at the button.
    if (oldHandler == newHandler && oldHandler) return;
    Execute<IPointerExitHandler>(old, data, [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); });
    Execute<IPointerEnterHandler>(hit, data, [](IPointerEnterHandler& h, PointerEventData& d) { h.OnPointerEnter(d); });
}

// The first drag handler on the object decides; a negative answer, or no target, gives the system
// setting.
float ThresholdOf(SceneObject* dragTarget) {
    if (dragTarget)
        for (size_t i = 0; i < dragTarget->ComponentCount(); ++i)
            if (auto* h = dynamic_cast<IDragHandler*>(&dragTarget->ComponentAt(i))) {
                const float t = h->DragThreshold();
                if (t >= 0.0f) return t;
                break;
            }
    return S().dragThreshold;
}

// Fixes the click, drag and press targets for the whole gesture; Drag and Release work from these
// and do not look for new ones at the current position.
void Press(PointerState& p, SceneObject* hit) {
    PointerEventData& d = p.data;
    d.pressPosition = d.position;
    d.eligibleForClick = true;
    d.dragging = false;
    d.rawPointerPress = hit;
    SceneObject* click = FindHandler<IPointerClickHandler>(hit);
    const float now = Time::UnscaledNow();
    // Measured from press to press. With an interval of 0.3, presses on one target at 1.0, 1.2 and
    // 1.6 seconds count 1, 2 and 1.
    if (click && p.lastPress.TryGet() == click && now - d.clickTime < S().clickInterval)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    p.lastPress = click;
    d.pointerClick = click;
    d.pointerDrag = FindHandler<IDragHandler>(hit);
    SceneObject* press =
        Execute<IPointerDownHandler>(hit, d, [](IPointerDownHandler& h, PointerEventData& e) { h.OnPointerDown(e); });
    // Without a down handler the click target counts as pressed, so a drag starting on another
    // object can still cancel its click.
    d.pointerPress = press ? press : click;
}

void Drag(PointerState& p) {
    PointerEventData& d = p.data;
    SceneObject* target = d.pointerDrag.TryGet();
    if (!target) return;
    if (!d.dragging) {
        const float t = ThresholdOf(target);
        const Vec2 moved = d.position - d.pressPosition;
        // Squares are compared to avoid a root. At threshold 10 a move of (6,7) gives 85 < 100 and
        // waits, while (6,8) gives 100 and starts. Threshold 0 starts at once.
        if (moved.x * moved.x + moved.y * moved.y < t * t) return;
        d.dragging = true;
        Execute<IBeginDragHandler>(target, d, [](IBeginDragHandler& h, PointerEventData& e) { h.OnBeginDrag(e); });
        // A drag that another object handles ends the press: up now, and no click.
        if (SceneObject* press = d.pointerPress.TryGet(); press && press != target) {
            Execute<IPointerUpHandler>(press, d, [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
            d.eligibleForClick = false;
            d.pointerPress.Reset();
        }
    }
    // A resting pointer gets no drag event. The target is read again because the calls above may
    // have destroyed it.
    if (d.delta.x != 0.0f || d.delta.y != 0.0f)
        Execute<IDragHandler>(d.pointerDrag.TryGet(), d, [](IDragHandler& h, PointerEventData& e) { h.OnDrag(e); });
}

// Order is up, click, select, end-drag. `dragging` stays true until after them, so up and click
// handlers can tell that a drag took place.
void Release(PointerState& p, SceneObject* hit) {
    PointerEventData& d = p.data;
    Execute<IPointerUpHandler>(d.pointerPress.TryGet(), d, [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
    SceneObject* click = d.pointerClick.TryGet();
    // Both ends of the gesture must lead to the same click target; sliding off before letting go
    // gives no click.
    if (click && d.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == click) {
        Execute<IPointerClickHandler>(click, d, [](IPointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); });
        // Read again because the click handler may have destroyed its object. If no selectable is
        // found, the selection stays as it is.
        if (SceneObject* selectable = FindHandler<ISelectHandler>(d.pointerClick.TryGet()))
            EventSystem::SetSelected(selectable);
    }
    if (d.dragging)
        Execute<IEndDragHandler>(d.pointerDrag.TryGet(), d, [](IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); });
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.pointerClick.Reset();
    d.pointerDrag.Reset();
    d.rawPointerPress.Reset();
}

// Finds the pointer or adds it. The reference holds only until the vector grows or is erased from.
PointerState& PointerFor(State& s, int32_t id) {
    for (PointerState& p : s.pointers)
        if (p.data.pointerId == id) return p;
    s.pointers.emplace_back();
    PointerState& p = s.pointers.back();
    p.data.pointerId = id;
    return p;
}

// One pointer's frame.
void Process(State& s, int32_t id, PointerButton button, Vec2 position, bool pressed, bool released, bool held,
             bool hovers, bool touch) {
    Refresh(s);  // a handler may have changed the UI
    PointerState& p = PointerFor(s, id);
    p.seen = true;
    PointerEventData& d = p.data;
    d.button = button;
    // Has to be taken before the position is overwritten on the next line.
    d.delta = p.positioned ? position - d.position : Vec2{};
    d.position = position;
    p.positioned = true;
    Vec3 world{};
    SceneObject* hit = HitObject(s, position, world);
    d.hit = hit;
    d.worldPosition = world;
    // Enter comes before down (a touch enters at its press).
    if (hovers || (pressed && touch)) Hover(d, hit);
    if (pressed) {
        Press(p, hit);
        p.held = true;
    }
    // Runs on the release frame too, so the last movement is delivered before up. A press and
    // release within one frame passes through all three steps.
    if (p.held && (held || released)) Drag(p);
    if (released && p.held) {
        Release(p, hit);
        p.held = false;
        // A lifted finger is over nothing, so exit follows its up and click.
        if (touch) Hover(d, nullptr);
    }
}

}  // namespace

void EventSystem::Install() {
    State& s = S();
    Input::Install();
    // Input is installed on each call, the slot only on the first.
    if (s.installed) return;
    s.installed = true;
    s.pointers.reserve(16);
    s.scratch.reserve(64);
    FrameLoop::AddSlot(FrameSlot::UiDispatch, [] { Dispatch(); });
}

void EventSystem::Dispatch() {
    State& s = S();
    Refresh(s);
    // Pointers left unmarked after the input below are the ones to wind up at the end.
    for (PointerState& p : s.pointers) p.seen = false;
    const std::span<const Touch> touches = Input::Touches();
    if (!touches.empty()) {
        s.touchOwnsMouse = true;
    } else if (s.touchOwnsMouse) {
        // Once the fingers are gone the mouse stays silent until one of these events shows it is
        // really in use.
        for (const InputEvent& e : Input::FrameEvents())
            if (e.kind == InputEventKind::MouseMove || e.kind == InputEventKind::MouseButtonDown ||
                e.kind == InputEventKind::MouseButtonUp || e.kind == InputEventKind::MouseWheel)
                s.touchOwnsMouse = false;
    }
    if (!touches.empty()) {
        for (const Touch& t : touches) {
            const bool began = t.phase == TouchPhase::Began;
            const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
            // Touches do not hover on their own; Process sends their enter at the press.
            Process(s, t.fingerId, PointerButton::Left, t.position, began, ended, !ended, false, true);
        }
    } else if (Input::MousePresent() && !s.touchOwnsMouse) {
        const Vec3 m = Input::MousePosition();
        // Buttons 0, 1, 2 become ids -1, -2, -3. Only the left one hovers, so a single mouse does
        // not send enter three times.
        for (int b = 0; b < 3; ++b)
            Process(s, -1 - b, static_cast<PointerButton>(b), {m.x, m.y}, Input::GetMouseButtonDown(b),
                    Input::GetMouseButtonUp(b), Input::GetMouseButton(b), b == 0, false);
    }
    // Pointers gone without a release (a touch swallowed by the device, the mouse while
    // touches run): released where they were.
    for (PointerState& p : s.pointers) {
        if (p.seen) continue;
        if (p.held) {
            // The last hit object stands in for the current one, so an unmoved press can still end
            // in a click.
            Release(p, p.data.hit.TryGet());
            p.held = false;
        }
        if (p.data.pointerId >= 0 || p.data.pointerEnter != nullptr) Hover(p.data, nullptr);
    }
    // Touch pointers go once their input stops. Mouse pointers stay, and with them their click
    // history.
    std::erase_if(s.pointers, [](const PointerState& p) { return !p.seen && p.data.pointerId >= 0; });
}

float EventSystem::ClickInterval() noexcept { return S().clickInterval; }
void EventSystem::SetClickInterval(float seconds) {
    // NaN, infinity and negatives leave the old value in force. Zero is accepted and keeps the
    // count at 1, as no gap between presses is below zero.
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Error("The click interval must be a finite, non-negative number of seconds; the value is ignored");
        return;
    }
    S().clickInterval = seconds;
}
float EventSystem::DragThreshold() noexcept { return S().dragThreshold; }
void EventSystem::SetDragThreshold(float pixels) {
    // Zero is accepted and makes drags begin at the press.
    if (!std::isfinite(pixels) || pixels < 0.0f) {
        Log::Error("The drag threshold must be a finite, non-negative number of pixels; the value is ignored");
        return;
    }
    S().dragThreshold = pixels;
}

SceneObject* EventSystem::Selected() noexcept { return S().selected.TryGet(); }

void EventSystem::SetSelected(SceneObject* object) {
    State& s = S();
    SceneObject* old = s.selected.TryGet();
    if (old == object) return;
    // Selection has no pointer behind it, so handlers get default data with the id -1000. It lives
    // on this stack frame and must not be kept.
    PointerEventData data;
    // Written before the calls, so Selected() inside OnDeselect already gives the new object.
    s.selected = object;
    Execute<IDeselectHandler>(old, data, [](IDeselectHandler& h, PointerEventData& d) { h.OnDeselect(d); });
    Execute<ISelectHandler>(object, data, [](ISelectHandler& h, PointerEventData& d) { h.OnSelect(d); });
}

const PointerEventData* EventSystem::Pointer(int32_t pointerId) noexcept {
    // The result points into the pointer vector and is good only until pointers are added or
    // removed.
    for (const PointerState& p : S().pointers)
        if (p.data.pointerId == pointerId) return &p.data;
    return nullptr;
}

bool EventSystem::IsPointerOverGraphic(int32_t pointerId) noexcept {
    for (const PointerState& p : S().pointers) {
        if (pointerId != kInvalidPointerId && p.data.pointerId != pointerId) continue;
        // Uses the hit stored by the last dispatch instead of testing again; an object hit through
        // its collider counts only if it also has a Graphic.
        const SceneObject* hit = p.data.hit.TryGet();
        if (hit && hit->Get<Graphic>()) return true;
    }
    return false;
}

Graphic* EventSystem::HitTest(Vec2 screenPoint) {
    State& s = S();
    // Callers may come at any time in the frame, so the caches are brought up to date first.
    // Colliders are not considered.
    Refresh(s);
    return HitGraphic(s, screenPoint);
}

}  // namespace engine
