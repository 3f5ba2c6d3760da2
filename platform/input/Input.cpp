/*
 * Turns a stream of queued input events into per-frame state for queries to read. Push only
 * appends to the queue; Latch polls the sources, ends the last frame's edges and deltas, then
 * applies the queue in order, so key, button and touch answers change at a latch and not between.
 * This state sits in one State object that a reset hook replaces, while the sources, the installed
 * flag and the cursor handler sit in Globals, which the hook leaves alone. There is no locking, so
 * pushes and queries belong on the thread that latches.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/scene/FrameLoop.h"

namespace engine {
namespace {

// Bits of one key or button slot. Down and Up are edges that last one frame, and both can be set
// with Held clear: a press and release within one latch takes a slot from 0 to 3 to 6.
constexpr uint8_t kHeld = 1, kDown = 2, kUp = 4;
constexpr int kButtons = 3;

struct Source {
    int token;
    std::function<void()> poll;
};

struct State {
    std::array<uint8_t, kKeyCodeCount> keys{};
    std::array<uint8_t, kButtons> buttons{};
    int heldKeys = 0;  // keys and buttons held
    bool anyDown = false;
    Vec2 mouse;
    Vec2 mouseDelta;
    float wheel = 0.0f;
    bool mousePresent = true;
    std::string text;
    std::vector<Touch> touches;
    int64_t primaryFinger = -1;  // the source id of the touch that drives the mouse
    // Tells whether primaryFinger is live; the id itself is left in place when that finger lifts.
    bool hasPrimary = false;
    bool multiTouch = true;
    bool cursorLocked = false;
    bool cursorVisible = true;
    std::vector<InputEvent> queue;
    std::vector<InputEvent> frame;
    int64_t latches = 0;
};

State& S() {
    static State s;
    return s;
}

struct Globals {
    std::vector<Source> sources;
    // Starts at 1, so a caller can keep 0 for "no source", as SdlInput.cpp does with g_token.
    int nextToken = 1;
    bool installed = false;
    std::function<void(bool, bool)> cursorHandler;
};

// Like S(), built on first use, so static initialisers can reach it in whatever order they run.
Globals& G() {
    static Globals g;
    return g;
}

// The hook moves a fresh State over the old one in place, so references from S() still refer to
// the live object, while held keys, touches, queued events and the latch count are all dropped.
const int kReset = ResetHooks::Add([] {
    State fresh;
    fresh.queue.reserve(64);
    fresh.frame.reserve(64);
    fresh.touches.reserve(10);
    S() = std::move(fresh);
});

// Guards the index into State::keys: Key::None (0), negative codes and codes from 320 up are
// refused.
bool ValidKey(Key key) {
    const auto c = static_cast<int32_t>(key);
    return c > 0 && c < kKeyCodeCount;
}

// A press of a slot already held changes nothing, so keyboard repeats make no new Down edge and
// heldKeys counts a slot once.
void Press(uint8_t& slot, State& s) {
    if (slot & kHeld) return;
    slot = static_cast<uint8_t>(slot | kHeld | kDown);
    ++s.heldKeys;
    s.anyDown = true;
}

// Acts only on a held slot, which keeps heldKeys from falling below zero. The Down bit is kept, so
// a tap within one frame still shows its press.
void Release(uint8_t& slot, State& s) {
    if (!(slot & kHeld)) return;
    slot = static_cast<uint8_t>((slot & ~kHeld) | kUp);
    --s.heldKeys;
}

// Finished touches stay listed until the next latch but no longer match, so a device that reuses a
// finger id within the frame starts a new touch.
Touch* FindTouch(State& s, int64_t source) {
    for (Touch& t : s.touches)
        if (t.sourceId == source && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) return &t;
    return nullptr;
}

// Tries 0, 1, 2 and so on against the whole list, finished touches included: with 0 and 2 listed
// it gives 1. A lone finger that lifts and lands again in one frame goes from 0 to 1, as 0 is
// still listed.
int LowestFreeFinger(const State& s) {
    for (int id = 0;; ++id) {
        bool used = false;
        for (const Touch& t : s.touches) used |= t.fingerId == id;
        if (!used) return id;
    }
}

void Apply(State& s, const InputEvent& e) {
    switch (e.kind) {
        case InputEventKind::KeyDown:
            if (ValidKey(e.key)) Press(s.keys[static_cast<size_t>(e.key)], s);
            break;
        case InputEventKind::KeyUp:
            if (ValidKey(e.key)) Release(s.keys[static_cast<size_t>(e.key)], s);
            break;
        case InputEventKind::MouseButtonDown:
            if (e.button >= 0 && e.button < kButtons) Press(s.buttons[static_cast<size_t>(e.button)], s);
            break;
        case InputEventKind::MouseButtonUp:
            if (e.button >= 0 && e.button < kButtons) Release(s.buttons[static_cast<size_t>(e.button)], s);
            break;
        case InputEventKind::MouseMove:
            s.mouse = e.position;
            // Motion adds up over the frame while the position keeps the last value: deltas of 3
            // and 4 pixels give 7.
            s.mouseDelta += e.delta;
            break;
        case InputEventKind::MouseWheel:
            s.wheel += e.wheel;
            break;
        case InputEventKind::Text:
            s.text += e.text;
            break;
        case InputEventKind::TouchDown: {
            if (FindTouch(s, e.finger)) break;  // a repeated down for a live finger
            Touch t;
            t.fingerId = LowestFreeFinger(s);
            t.position = e.position;
            t.phase = TouchPhase::Began;
            t.sourceId = e.finger;
            s.touches.push_back(t);
            // A finger that lands while there is no primary plays the mouse. When it lifts,
            // fingers still down do not take over; the next new touch does.
            if (!s.hasPrimary) {
                s.hasPrimary = true;
                s.primaryFinger = e.finger;
                s.mouse = e.position;
                Press(s.buttons[0], s);
            }
            break;
        }
        case InputEventKind::TouchMove: {
            Touch* t = FindTouch(s, e.finger);
            if (!t) break;
            // Must come before the position is overwritten. Steps from x = 10 to 15 to 18 in one
            // frame add up to 8.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // Only Stationary turns into Moved, so a touch that lands and moves in one frame still
            // reads as Began.
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            if (s.hasPrimary && s.primaryFinger == e.finger) s.mouse = e.position;
            break;
        }
        case InputEventKind::TouchUp:
        case InputEventKind::TouchCancel: {
            Touch* t = FindTouch(s, e.finger);
            if (!t) break;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = e.kind == InputEventKind::TouchUp ? TouchPhase::Ended : TouchPhase::Cancelled;
            if (s.hasPrimary && s.primaryFinger == e.finger) {
                s.hasPrimary = false;
                s.mouse = e.position;
                Release(s.buttons[0], s);
            }
            break;
        }
    }
}

}  // namespace

void Input::Install() {
    // The flag is outside State, so calling this again after a state reset does not add a second
    // slot.
    if (G().installed) return;
    G().installed = true;
    FrameLoop::AddSlot(FrameSlot::Input, [] { Latch(); });
}

bool Input::GetKey(Key key) noexcept { return ValidKey(key) && (S().keys[static_cast<size_t>(key)] & kHeld); }
bool Input::GetKeyDown(Key key) noexcept { return ValidKey(key) && (S().keys[static_cast<size_t>(key)] & kDown); }
bool Input::GetKeyUp(Key key) noexcept { return ValidKey(key) && (S().keys[static_cast<size_t>(key)] & kUp); }
bool Input::AnyKey() noexcept { return S().heldKeys > 0; }
bool Input::AnyKeyDown() noexcept { return S().anyDown; }

bool Input::GetMouseButton(int b) noexcept { return b >= 0 && b < kButtons && (S().buttons[static_cast<size_t>(b)] & kHeld); }
bool Input::GetMouseButtonDown(int b) noexcept { return b >= 0 && b < kButtons && (S().buttons[static_cast<size_t>(b)] & kDown); }
bool Input::GetMouseButtonUp(int b) noexcept { return b >= 0 && b < kButtons && (S().buttons[static_cast<size_t>(b)] & kUp); }
Vec3 Input::MousePosition() noexcept { return {S().mouse.x, S().mouse.y, 0.0f}; }
bool Input::MousePresent() noexcept { return S().mousePresent; }
void Input::SetMousePresent(bool present) noexcept { S().mousePresent = present; }

// With the factors in Input.h, a move of 20 pixels to the right reads 2.0 on "Mouse X". Names must
// match exactly, case included.
float Input::GetAxis(std::string_view name) noexcept {
    if (name == "Mouse X") return S().mouseDelta.x * kMouseAxisPerPixel;
    if (name == "Mouse Y") return S().mouseDelta.y * kMouseAxisPerPixel;
    if (name == "Mouse ScrollWheel") return S().wheel * kScrollPerNotch;
    return 0.0f;
}

const std::string& Input::InputString() noexcept { return S().text; }

int Input::TouchCount() noexcept { return static_cast<int>(S().touches.size()); }

// The reference points into the touch list, which the next Latch edits; copy the Touch to keep it
// longer.
const Touch& Input::GetTouch(int index) {
    if (index < 0 || index >= TouchCount()) throw IndexOutOfRange();
    return S().touches[static_cast<size_t>(index)];
}

std::span<const Touch> Input::Touches() noexcept { return S().touches; }
bool Input::MultiTouchEnabled() noexcept { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool on) noexcept { S().multiTouch = on; }

bool Input::CursorLocked() noexcept { return S().cursorLocked; }
bool Input::CursorVisible() noexcept { return S().cursorVisible; }

void Input::SetCursorLocked(bool locked) {
    S().cursorLocked = locked;
    // The handler gets both values at either change, because what a window shows can depend on the
    // pair.
    if (G().cursorHandler) G().cursorHandler(S().cursorLocked, S().cursorVisible);
}

void Input::SetCursorVisible(bool visible) {
    S().cursorVisible = visible;
    if (G().cursorHandler) G().cursorHandler(S().cursorLocked, S().cursorVisible);
}

// An empty handler, as made from nullptr, turns the calls off. Setting one does not call it; it
// first hears of the state at the next SetCursorLocked or SetCursorVisible.
void Input::SetCursorHandler(std::function<void(bool, bool)> handler) { G().cursorHandler = std::move(handler); }

void Input::Push(InputEvent event) { S().queue.push_back(std::move(event)); }

int Input::AddSource(std::function<void()> poll) {
    const int token = G().nextToken++;
    G().sources.push_back({token, std::move(poll)});
    return token;
}

void Input::RemoveSource(int token) {
    std::erase_if(G().sources, [token](const Source& s) { return s.token == token; });
}

void Input::Latch() {
    // Sources go first, so what they push is applied in this same latch.
    for (size_t i = 0; i < G().sources.size(); ++i) {
        try {
            G().sources[i].poll();
        } catch (const std::exception& e) {
            // A source that throws a std::exception is logged, and the latch carries on with the
            // other sources and the queue.
            Log::Exception(e);
        }
    }
    State& s = S();
    // Counted after the polling: a source that reads LatchCount() gets the number of latches
    // before this one, and InputScript::Feed relies on that.
    ++s.latches;
    // Last frame's edges and deltas end; finished touches leave.
    for (auto& k : s.keys) k &= kHeld;
    for (auto& b : s.buttons) b &= kHeld;
    s.anyDown = false;
    s.mouseDelta = {};
    s.wheel = 0.0f;
    s.text.clear();
    // Must run before the loop below, which sets whatever is left to Stationary and would bring
    // finished touches back to life.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // frame now holds this latch's events, for Apply and for FrameEvents until the next latch. The
    // older events land in queue and are cleared there, so both buffers are reused.
    s.frame.swap(s.queue);
    s.queue.clear();
    for (const InputEvent& e : s.frame) Apply(s, e);
}

std::span<const InputEvent> Input::FrameEvents() noexcept { return S().frame; }
int64_t Input::LatchCount() noexcept { return S().latches; }

}  // namespace engine
