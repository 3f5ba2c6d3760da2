#pragma once
// Keyboard, mouse and touch input, latched once per frame.
//
// Sources (the SDL window, testing::InputScript) push events at any time; the frame loop's
// input phase applies the queued events in order, so every query in a frame sees the same
// state and edges. Screen coordinates are pixels with the origin at the bottom-left
// (ScreenSpace.h converts from top-left sources).
//
// Touches: each finger gets the lowest free id (0, 1, ...) for its life. A touch is Began in
// the frame it arrived, Moved in a frame it moved, Stationary otherwise, and Ended or
// Cancelled in its last frame. The first touch also drives mouse button 0 and the mouse
// position.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/input/Key.h"
#include "platform/math/Vec.h"

namespace engine {

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
    int64_t sourceId = 0;  // the device's own finger id
};

enum class InputEventKind : uint8_t {
    KeyDown,
    KeyUp,
    MouseButtonDown,
    MouseButtonUp,
    MouseMove,   // position: new absolute position; delta: raw relative motion in pixels
    MouseWheel,  // wheel: notches, positive away from the user
    Text,        // text: UTF-8
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
};

struct InputEvent {
    InputEventKind kind = InputEventKind::KeyDown;
    Key key = Key::None;
    bool repeat = false;  // a key-down repeated by the keyboard (not a new press)
    int button = 0;
    Vec2 position{};
    Vec2 delta{};
    float wheel = 0.0f;
    int64_t finger = 0;
    std::string text{};
};

class Input {
public:
    // "Mouse X"/"Mouse Y" per pixel of raw motion.
    static constexpr float kMouseAxisPerPixel = 0.1f;
    // "Mouse ScrollWheel" per wheel notch.
    static constexpr float kScrollPerNotch = 1.0f;

    // Adds the latch to the frame loop's input phase (once; later calls do nothing).
    static void Install();

    static bool GetKey(Key key) noexcept;
    static bool GetKeyDown(Key key) noexcept;
    static bool GetKeyUp(Key key) noexcept;
    // Keys and mouse buttons count; touches do not.
    static bool AnyKey() noexcept;
    static bool AnyKeyDown() noexcept;

    // Buttons 0 (left), 1 (right), 2 (middle); others read false.
    static bool GetMouseButton(int button) noexcept;
    static bool GetMouseButtonDown(int button) noexcept;
    static bool GetMouseButtonUp(int button) noexcept;
    // Pixels, bottom-left origin, z = 0.
    static Vec3 MousePosition() noexcept;
    static bool MousePresent() noexcept;
    static void SetMousePresent(bool present) noexcept;

    // "Mouse X", "Mouse Y", "Mouse ScrollWheel"; other names read 0. Unsmoothed, so the raw
    // form is the same.
    static float GetAxis(std::string_view name) noexcept;
    static float GetAxisRaw(std::string_view name) noexcept { return GetAxis(name); }

    // The text typed this frame, UTF-8.
    static const std::string& InputString() noexcept;

    static int TouchCount() noexcept;
    // Throws IndexOutOfRange.
    static const Touch& GetTouch(int index);
    static std::span<const Touch> Touches() noexcept;
    static bool MultiTouchEnabled() noexcept;
    static void SetMultiTouchEnabled(bool on) noexcept;

    // Cursor state; a window applies it, headless it is recorded.
    static bool CursorLocked() noexcept;
    static void SetCursorLocked(bool locked);
    static bool CursorVisible() noexcept;
    static void SetCursorVisible(bool visible);
    static void SetCursorHandler(std::function<void(bool locked, bool visible)> handler);

    // Queues an event for the next latch.
    static void Push(InputEvent event);
    // Adds a source asked for its events at the start of every latch; returns a token.
    static int AddSource(std::function<void()> poll);
    static void RemoveSource(int token);
    // Applies the queued events: the input phase calls it.
    static void Latch();
    // The events applied by the latest latch, in order (the GUI's event passes use them).
    static std::span<const InputEvent> FrameEvents() noexcept;
    // Number of latches since the start (or the last reset).
    static int64_t LatchCount() noexcept;
};

}  // namespace engine
