/*
 * Routes taps, the drain over time and the reset on opening through setClickValue, so clamping,
 * drawing and the reward check happen in one place.
 */
#include "frontend/port/ClickRewardPanel.h"

#include <cmath>

#include "frontend/port/Constant.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace Frontend {

void ClickRewardPanel::setClickValue(float value) {
    // NaN and infinity also become 0, as a stored NaN would survive all later additions.
    ClickValue = std::isfinite(value) && value > 0.0f ? value : 0.0f;
    if (engine::Image* image = sliderValue.TryGet()) image->SetFillAmount(ClickValue);
    // The test is strict. Without drain six taps give 0.48 and the seventh 0.56, which passes; the
    // drain undoes one tap per second.
    if (ClickValue <= kRewardFill) return;
    ClosePanel();
    if (HostBridge* bridge = Constant::instance()) bridge->openVideo([] {});
}

void ClickRewardPanel::OpenPanel() {
    // ClosePanel leaves the fill as it was, so a panel reopened without this could still be above
    // the threshold.
    setClickValue(0.0f);
    Owner().SetActive(true);
}

void ClickRewardPanel::ClosePanel() {
    if (engine::ClipPlayer* animation = playAnim.TryGet()) animation->Stop();
    Owner().SetActive(false);
}

void ClickRewardPanel::OnFirstFrame() {
    if (engine::Button* button = clickBtn.TryGet())
        button->OnClick().AddListener(engine::Ref<ClickRewardPanel>(this), &ClickRewardPanel::OnClicked);
}

void ClickRewardPanel::OnClicked() {
    setClickValue(ClickValue + kTapFill);
    if (engine::ClipPlayer* animation = playAnim.TryGet()) {
        animation->Rewind();
        animation->Play();
    }
}

void ClickRewardPanel::OnFrame() {
    if (ClickValue > 0.0f) setClickValue(ClickValue - kDrainPerSecond * engine::Time::Step());
}

ENGINE_DESCRIBE(ClickRewardPanel) {
    ENGINE_FIELD(playAnim);
    ENGINE_FIELD(sliderValue);
    ENGINE_FIELD(clickBtn);
    ENGINE_FIELD(ClickValue);
    ENGINE_METHOD(OpenPanel);
    ENGINE_METHOD(ClosePanel);
    ENGINE_METHOD(Init);
}

}  // namespace Frontend
