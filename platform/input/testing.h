#pragma once
// Scripted input for tests and headless runs.
//
//     engine::testing::InputScript in;      // installs the input latch
//     in.At(0).Press(engine::Key::LeftShift);
//     in.At(1).Press(engine::Key::F);
//     in.At(2).TouchBegin(7, {100, 50}).TouchBegin(8, {300, 50});
//     in.At(3).TouchMove(7, {110, 60}).Release(engine::Key::F);
//     h.Frame();                             // latch 0 sees the shift press...
//
// Frame numbers count the input latches after the script was made, from 0. Actions at one
// frame are applied in the order written. Fingers are the device's ids; the latch gives each
// touch its own small finger id.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace engine::testing {

class InputScript {
public:
    InputScript();
    ~InputScript();
    InputScript(const InputScript&) = delete;
    InputScript& operator=(const InputScript&) = delete;

    // Chooses the frame the following actions happen on.
    InputScript& At(int frame);

    InputScript& Press(Key key);
    InputScript& Release(Key key);
    // Press and release in the same frame.
    InputScript& Tap(Key key);
    InputScript& PressButton(int button);
    InputScript& ReleaseButton(int button);
    // Moves the mouse to a screen point (bottom-left origin); the raw motion is the difference.
    InputScript& MoveMouse(Vec2 position);
    // Raw relative motion without moving the pointer (a locked cursor).
    InputScript& MoveMouseBy(Vec2 delta);
    InputScript& Scroll(float notches);
    InputScript& Type(std::string text);
    InputScript& TouchBegin(int64_t finger, Vec2 position);
    InputScript& TouchMove(int64_t finger, Vec2 position);
    InputScript& TouchEnd(int64_t finger, Vec2 position);
    InputScript& TouchEnd(int64_t finger);
    InputScript& TouchCancel(int64_t finger);

private:
    void Add(InputEvent e);
    void Feed();

    std::map<int64_t, std::vector<InputEvent>> frames_;
    std::map<int64_t, Vec2> fingers_;  // last scripted position of each finger
    int64_t frame_ = 0;
    int64_t firstLatch_ = 0;
    Vec2 mouse_;
    int token_ = 0;
};

}  // namespace engine::testing
