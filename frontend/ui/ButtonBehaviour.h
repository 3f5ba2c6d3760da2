#pragma once
// The base of the game's own buttons: turns the pointer events of the UI button under it into
// a fixed set of virtual operations, with a click sound on every press.
//
// At creation it finds its button (the first under it, inactive ones included) and its label
// (the first rich-text label under the button, else under itself), and puts an EventListener
// on the button's object that forwards click, down, up, enter and exit while the button is
// interactable. Left and right clicks, presses and releases do nothing while an Alt key is
// held; enter and exit always arrive. Without a button nothing is forwarded.
#include <cstdint>
#include <vector>

#include "platform/scene/SceneTypes.h"
#include "platform/ui/Graphic.h"
#include "sound/SoundBank.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"


namespace Frontend {

class ButtonBehaviour : public engine::Behaviour {
    ENGINE_TYPE(ButtonBehaviour, engine::Behaviour, "Game.ButtonBehaviour");

public:
    enum class PointerEventType : int32_t { Click = 0, Down = 1, Up = 2, Enter = 3, Exit = 4 };
    ENGINE_NESTED_ENUM(PointerEventType, "Game.ButtonBehaviour.PointerEventType", Click, Down, Up, Enter, Exit)

    // Put on the button's object; forwards its pointer events to the owner while the button
    // is interactable.
    class EventListener final : public engine::Behaviour,
                                public engine::IPointerClickHandler,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler,
                                public engine::IPointerEnterHandler,
                                public engine::IPointerExitHandler {
        ENGINE_TYPE(EventListener, engine::Behaviour, "Game.ButtonBehaviour.EventListener");

    public:
        void Setup(ButtonBehaviour* owner);

        void OnPointerClick(engine::PointerEventData& data) override;
        void OnPointerDown(engine::PointerEventData& data) override;
        void OnPointerUp(engine::PointerEventData& data) override;
        void OnPointerEnter(engine::PointerEventData& data) override;
        void OnPointerExit(engine::PointerEventData& data) override;

        engine::Ref<ButtonBehaviour> _buttonBehaviour;

    private:
        void Forward(engine::PointerEventData& data, PointerEventType type);
    };

    ButtonBehaviour() = default;
    // Copies the settings only: a clone finds its own button and label.
    ButtonBehaviour(const ButtonBehaviour& other);

    // Run after a left click (data-bound ones from _onClicked first).
    engine::UiEvent<> OnClicked;

    // The button's interactable flag; false (and writes ignored) without a button.
    bool IsInteractable();
    void SetInteractable(bool on);

    engine::Button* GetButton();
    engine::Text* GetText() const noexcept { return _text.TryGet(); }
    int32_t LastClickFrame() const noexcept { return _lastClickFrame; }

    // Plays the click sound as a persistent sound, so a scene change the click causes keeps it.
    virtual void PlayClickSound();
    virtual void OnPointerEvent(engine::PointerEventData& eventData, PointerEventType eventType);

    // Ends on the first frame on which a left click happened in a frame after the one the wait
    // began in. Empty when the object is inactive.
    engine::RoutineHandle WaitForClick();

    engine::Ref<SoundManager::EffectSoundBank> _clickSound;
    std::vector<engine::PersistentListener> _onClicked;  // data-bound OnClicked listeners

protected:
    void OnCreate() override;
    virtual void OnMouseDown() {}
    virtual void OnRightMouseDown() {}
    virtual void OnRightMouseUp() {}
    virtual void OnMouseUp() {}
    virtual void OnClick() {}
    virtual void OnDoubleClick() {}
    virtual void OnRightClick() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _text;
    int32_t _lastClickFrame = -1000;
};

}  // namespace Frontend
