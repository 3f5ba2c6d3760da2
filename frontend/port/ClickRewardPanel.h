#pragma once
// A tap-to-fill panel: each tap on its button raises the fill, which drains over game time;
// a fill above one half closes the panel and asks the host for a rewarded video.
#include "platform/anim/ClipPlayer.h"
#include "platform/object/Object.h"
#include "platform/scene/SceneTypes.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Frontend {

class ClickRewardPanel final : public engine::Behaviour {
    ENGINE_TYPE(ClickRewardPanel, engine::Behaviour, "Game.ClickRewardPanel");

public:
    static constexpr float kTapFill = 0.08f;
    static constexpr float kDrainPerSecond = 0.08f;
    static constexpr float kRewardFill = 0.5f;

    engine::Ref<engine::ClipPlayer> playAnim;
    engine::Ref<engine::Image> sliderValue;
    engine::Ref<engine::Button> clickBtn;
    float ClickValue = 0.0f;

    float clickValue() const noexcept { return ClickValue; }
    // Kept at 0 or above and shown as the image's fill; above one half the panel closes and
    // a rewarded video is asked for.
    void setClickValue(float value);

    // Empty fill, shown.
    void OpenPanel();
    // Animation stopped, hidden.
    void ClosePanel();
    void Init() { setClickValue(0.0f); }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void OnClicked();
};

}  // namespace Frontend
