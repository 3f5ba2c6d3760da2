#pragma once
// Pointer events for the UI and for 3D objects.
//
// Pointers: a touch is a pointer with id = its finger id (0, 1, ...); the mouse buttons are
// −1 (left), −2 (right) and −3 (middle); kInvalidPointerId (−1000) names no pointer. The first
// touch also drives the mouse (Input), so once touches come the mouse makes no pointer until
// a real mouse event arrives: one tap is one pointer. A touch reports the left button.
//
// Each frame (the UiDispatch slot) every pointer is hit-tested: the graphics that are hit
// targets, enabled, on active objects, not under a group with blocks-pointer off and whose
// rectangle contains the point, topmost first (canvas sort order, then later in draw order);
// else a physics ray from the main camera. Then, per pointer:
//   enter / exit  when the object under it changes (a touch: enter on down, exit on up);
//   down          on press, to the nearest object with a down handler;
//   up            on release, to the object that got the down;
//   click         on release, when the click target (the nearest object with a click
//                 handler) under the pointer is the one found at the press, with the click
//                 count (it rises while presses come within ClickInterval() seconds of
//                 unscaled time on one target);
//   begin-drag    once the pointer moved DragThreshold() pixels from the press (a handler's
//                 own threshold wins; 0 starts at the press), to the handler found at down;
//   drag          each frame it moves while dragging; end-drag on release;
//   select        a click selects the nearest selectable and deselects the previous one.
// Bubbling: an event goes to every handler component of the first object, walking up from
// the hit, that has one. Handlers run one by one inside try/catch; one that destroys objects
// is safe (the rest skip destroyed targets).
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

class Camera;
class Graphic;

enum class PointerButton : int32_t { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
    int32_t pointerId = -1000;
    PointerButton button = PointerButton::Left;
    Vec2 position{};
    Vec2 delta{};
    Vec2 pressPosition{};
    int32_t clickCount = 0;
    float clickTime = 0.0f;  // unscaled time of the last click
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<SceneObject> pointerEnter;     // the object under the pointer that got enter
    Ref<SceneObject> pointerPress;     // the object that got down
    Ref<SceneObject> pointerClick;     // the click target found at the press
    Ref<SceneObject> rawPointerPress;  // the object hit at the press
    Ref<SceneObject> pointerDrag;      // the drag target found at down
    Ref<SceneObject> hit;              // what the hit test found this frame
    Vec3 worldPosition{};              // where the hit test found it
};

class IPointerEnterHandler {
    ENGINE_INTERFACE(IPointerEnterHandler, "Engine.IPointerEnterHandler");

public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
    ENGINE_INTERFACE(IPointerExitHandler, "Engine.IPointerExitHandler");

public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
    ENGINE_INTERFACE(IPointerDownHandler, "Engine.IPointerDownHandler");

public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
    ENGINE_INTERFACE(IPointerUpHandler, "Engine.IPointerUpHandler");

public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
    ENGINE_INTERFACE(IPointerClickHandler, "Engine.IPointerClickHandler");

public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
    ENGINE_INTERFACE(IBeginDragHandler, "Engine.IBeginDragHandler");

public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
// A drag handler may set its own threshold in pixels (negative: the system default).
class IDragHandler {
    ENGINE_INTERFACE(IDragHandler, "Engine.IDragHandler");

public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
    virtual float DragThreshold() const { return -1.0f; }
};
class IEndDragHandler {
    ENGINE_INTERFACE(IEndDragHandler, "Engine.IEndDragHandler");

public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class ISelectHandler {
    ENGINE_INTERFACE(ISelectHandler, "Engine.ISelectHandler");

public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(PointerEventData& data) = 0;
};
class IDeselectHandler {
    ENGINE_INTERFACE(IDeselectHandler, "Engine.IDeselectHandler");

public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(PointerEventData& data) = 0;
};

class EventSystem {
public:
    static constexpr int32_t kInvalidPointerId = -1000;
    static constexpr int32_t kMouseLeft = -1, kMouseRight = -2, kMouseMiddle = -3;
    // Pixels a pointer moves from the press before a drag begins, unless the handler says.
    static constexpr float kDefaultDragThreshold = 10.0f;
    static constexpr float kDefaultClickInterval = 0.3f;

    // Adds the dispatch to the frame loop's UiDispatch slot (once) and installs input.
    static void Install();
    // One dispatch (the slot calls it).
    static void Dispatch();

    static float ClickInterval() noexcept;
    static void SetClickInterval(float seconds);
    static float DragThreshold() noexcept;
    static void SetDragThreshold(float pixels);

    static SceneObject* Selected() noexcept;
    // Selects (null deselects), sending deselect and select.
    static void SetSelected(SceneObject* object);

    // The data of an active pointer, or null.
    static const PointerEventData* Pointer(int32_t pointerId) noexcept;
    // True when the pointer (any pointer for kInvalidPointerId) is over a UI graphic.
    static bool IsPointerOverGraphic(int32_t pointerId = kInvalidPointerId) noexcept;

    // The topmost graphic at a screen point, or null (the dispatch's own test).
    static Graphic* HitTest(Vec2 screenPoint);
};

}  // namespace engine
