/*
 * Plays scripted input into Input, one frame's batch per latch. The script calls build events for
 * the frame chosen with At and store them by frame number; Feed, registered as an input source,
 * pushes a batch when its latch comes, so the events take the same path as a device's. mouse_ and
 * fingers_ follow the script as it is written and not the live state, so calls belong in playing
 * order.
 */
#include "platform/input/testing.h"

namespace engine::testing {

InputScript::InputScript() : firstLatch_(Input::LatchCount()), mouse_(Input::MousePosition().x, Input::MousePosition().y) {
    Input::Install();
    // The source keeps a pointer to this object, so the object must stay at its address until the
    // destructor removes the source.
    token_ = Input::AddSource([this] { Feed(); });
}

InputScript::~InputScript() { Input::RemoveSource(token_); }

InputScript& InputScript::At(int frame) {
    frame_ = frame;
    return *this;
}

void InputScript::Add(InputEvent e) { frames_[frame_].push_back(std::move(e)); }

// Latch polls before it counts itself, so the first latch after construction is frame 0. A script
// built at count 7 sends its At(2) events at count 9.
void InputScript::Feed() {
    // The latch that is about to run has number LatchCount(); relative to the script's start.
    const int64_t frame = Input::LatchCount() - firstLatch_;
    auto it = frames_.find(frame);
    if (it == frames_.end()) return;
    for (InputEvent& e : it->second) Input::Push(std::move(e));
    frames_.erase(it);
}

InputScript& InputScript::Press(Key key) {
    Add({.kind = InputEventKind::KeyDown, .key = key});
    return *this;
}
InputScript& InputScript::Release(Key key) {
    Add({.kind = InputEventKind::KeyUp, .key = key});
    return *this;
}
// Both events fall in one frame: a key that was up reads as down and up there, but not as held.
InputScript& InputScript::Tap(Key key) { return Press(key).Release(key); }
InputScript& InputScript::PressButton(int button) {
    Add({.kind = InputEventKind::MouseButtonDown, .button = button, .position = mouse_});
    return *this;
}
InputScript& InputScript::ReleaseButton(int button) {
    Add({.kind = InputEventKind::MouseButtonUp, .button = button, .position = mouse_});
    return *this;
}
InputScript& InputScript::MoveMouse(Vec2 position) {
    // From (100, 100) to (130, 90) the delta is (30, -10).
    Add({.kind = InputEventKind::MouseMove, .position = position, .delta = position - mouse_});
    mouse_ = position;
    return *this;
}
// Leaves mouse_ alone, so the axes move but the position does not, as with a locked cursor.
InputScript& InputScript::MoveMouseBy(Vec2 delta) {
    Add({.kind = InputEventKind::MouseMove, .position = mouse_, .delta = delta});
    return *this;
}
InputScript& InputScript::Scroll(float notches) {
    Add({.kind = InputEventKind::MouseWheel, .position = mouse_, .wheel = notches});
    return *this;
}
InputScript& InputScript::Type(std::string text) {
    Add({.kind = InputEventKind::Text, .text = std::move(text)});
    return *this;
}
InputScript& InputScript::TouchBegin(int64_t finger, Vec2 position) {
    fingers_[finger] = position;
    Add({.kind = InputEventKind::TouchDown, .position = position, .finger = finger});
    return *this;
}
InputScript& InputScript::TouchMove(int64_t finger, Vec2 position) {
    fingers_[finger] = position;
    Add({.kind = InputEventKind::TouchMove, .position = position, .finger = finger});
    return *this;
}
InputScript& InputScript::TouchEnd(int64_t finger, Vec2 position) {
    fingers_[finger] = position;
    Add({.kind = InputEventKind::TouchUp, .position = position, .finger = finger});
    return *this;
}
// Lifts the finger where the script last put it.
InputScript& InputScript::TouchEnd(int64_t finger) { return TouchEnd(finger, fingers_[finger]); }
InputScript& InputScript::TouchCancel(int64_t finger) {
    Add({.kind = InputEventKind::TouchCancel, .position = fingers_[finger], .finger = finger});
    return *this;
}

}  // namespace engine::testing
