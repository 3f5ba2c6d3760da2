/*
 * Routes a UI button's pointer events into virtual hooks for subclasses to override. OnCreate
 * attaches a listener to the button's object; the listener drops events while the button is not
 * interactable and hands the rest to OnPointerEvent, which sorts them by event type and mouse
 * button. A left click also stamps the frame number and invokes OnClicked. WaitForClick relies on
 * that stamp: its routine compares frame numbers instead of subscribing to the event.
 */
#include "frontend/ui/ButtonBehaviour.h"

#include <memory>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "sound/SoundBankExtenstions.h"

namespace Frontend {

namespace {

bool AltHeld() { return engine::Input::GetKey(engine::Key::LeftAlt) || engine::Input::GetKey(engine::Key::RightAlt); }

// Waits until the button's last left click is in a frame after `startFrame`.
class ClickWait final : public engine::IWaitCondition {
public:
    ClickWait(engine::Ref<ButtonBehaviour> button, int32_t startFrame) : button_(std::move(button)), start_(startFrame) {}
    // The wait also ends when the reference no longer resolves to a button, so a waiter is not
    // left hanging. With a start frame of 100, a click stamped 100 keeps it waiting and one
    // stamped 101 ends it.
    bool StillWaiting() override {
        const ButtonBehaviour* button = button_.TryGet();
        return button && button->LastClickFrame() <= start_;
    }

private:
    engine::Ref<ButtonBehaviour> button_;
    int32_t start_;
};

// The condition is taken by value, so the coroutine shares its ownership for as long as the
// routine is suspended.
engine::Routine WaitForClickRoutine(std::shared_ptr<engine::IWaitCondition> wait) { co_yield wait; }

}  // namespace

void ButtonBehaviour::EventListener::Setup(ButtonBehaviour* owner) { _buttonBehaviour = owner; }

// The flag is read for each event, so a change applies from the next one on. Enter and exit are
// filtered too: a pointer that leaves while the button is disabled gives no OnMouseExit, so hooks
// can't count on the two coming in pairs.
void ButtonBehaviour::EventListener::Forward(engine::PointerEventData& data, PointerEventType type) {
    ButtonBehaviour* owner = _buttonBehaviour.TryGet();
    if (owner && owner->IsInteractable()) owner->OnPointerEvent(data, type);
}

void ButtonBehaviour::EventListener::OnPointerClick(engine::PointerEventData& data) { Forward(data, PointerEventType::Click); }
void ButtonBehaviour::EventListener::OnPointerDown(engine::PointerEventData& data) { Forward(data, PointerEventType::Down); }
void ButtonBehaviour::EventListener::OnPointerUp(engine::PointerEventData& data) { Forward(data, PointerEventType::Up); }
void ButtonBehaviour::EventListener::OnPointerEnter(engine::PointerEventData& data) { Forward(data, PointerEventType::Enter); }
void ButtonBehaviour::EventListener::OnPointerExit(engine::PointerEventData& data) { Forward(data, PointerEventType::Exit); }

// Listeners added to OnClicked in code are not carried over. The data-bound list is, and OnCreate
// resolves it again for the copy.
ButtonBehaviour::ButtonBehaviour(const ButtonBehaviour& other)
    : engine::Behaviour(other),
      _clickSound(other._clickSound),
      _onClicked(other._onClicked) {}

void ButtonBehaviour::OnCreate() {
    OnClicked.ResolvePersistent(_onClicked, this);
    engine::Button* button = GetButton();
    engine::Text* text = button ? button->Owner().FindInChildren<engine::Text>(engine::Inactive::Include) : nullptr;
    if (!text) text = Owner().FindInChildren<engine::Text>(engine::Inactive::Include);
    // Stored before the return below, so GetText works even when there is no button.
    _text = text;
    if (!button) return;
    // A listener already on the object is reused and pointed at this owner; adding a second one
    // would forward each event twice.
    EventListener* listener = button->Owner().Get<EventListener>();
    if (!listener) listener = &button->Owner().Add<EventListener>();
    listener->Setup(this);
}

// Searches on first use and again whenever the cached reference is empty, so it can be called
// before OnCreate. Returns null while there is no button to find.
engine::Button* ButtonBehaviour::GetButton() {
    if (!_button) _button = Owner().FindInChildren<engine::Button>(engine::Inactive::Include);
    return _button.TryGet();
}

bool ButtonBehaviour::IsInteractable() {
    const engine::Button* button = GetButton();
    return button && button->IsInteractable();
}

void ButtonBehaviour::SetInteractable(bool on) {
    if (engine::Button* button = GetButton()) button->SetInteractable(on);
}

void ButtonBehaviour::PlayClickSound() {
    const engine::Ref<SoundManager::EffectSoundInstance> sound = SoundManager::EffectSoundBankExtenstions::Play(_clickSound);
    if (sound) sound->SetPersistant(true);
}

void ButtonBehaviour::OnPointerEvent(engine::PointerEventData& eventData, PointerEventType eventType) {
    const bool left = eventData.button == engine::PointerButton::Left;
    const bool right = eventData.button == engine::PointerButton::Right;
    switch (eventType) {
        case PointerEventType::Click:
            if ((!left && !right) || AltHeld()) return;
            if (right) {
                OnRightClick();
                return;
            }
            // A click with a count of 2 runs OnDoubleClick and then the ordinary click path as
            // well; a count of 3 runs only the ordinary path.
            if (eventData.clickCount == 2) OnDoubleClick();
            // Stamped before the handlers, so code in OnClick or OnClicked already reads this
            // frame from LastClickFrame. Right clicks return earlier and therefore don't end a
            // WaitForClick.
            _lastClickFrame = engine::Time::FrameCount();
            OnClick();
            OnClicked.Invoke();
            return;
        case PointerEventType::Down:
            if ((!left && !right) || AltHeld()) return;
            PlayClickSound();
            if (left)
                OnMouseDown();
            else
                OnRightMouseDown();
            return;
        case PointerEventType::Up:
            if ((!left && !right) || AltHeld()) return;
            if (left)
                OnMouseUp();
            else
                OnRightMouseUp();
            return;
        case PointerEventType::Enter:
            OnMouseEnter();
            return;
        case PointerEventType::Exit:
            OnMouseExit();
            return;
        default:
            return;
    }
}

// The current frame becomes the threshold. Called from inside OnClick, this waits for a later
// click instead of ending on the one being handled.
engine::RoutineHandle ButtonBehaviour::WaitForClick() {
    return StartRoutine(
        WaitForClickRoutine(std::make_shared<ClickWait>(engine::Ref<ButtonBehaviour>(this), engine::Time::FrameCount())));
}

ENGINE_DESCRIBE(ButtonBehaviour) {
    ENGINE_FIELD(_onClicked).Alias("OnClicked");
    ENGINE_FIELD(_clickSound);
}

ENGINE_DESCRIBE(ButtonBehaviour::EventListener) { ENGINE_FIELD(_buttonBehaviour); }

}  // namespace Frontend
