/*
 * Binds a button to its host action on the first frame, then decides from the host bridge's
 * answers whether it is seen at all. The name field selects both: ClickOf maps it to a HostBridge
 * method and IsShown to a visibility rule. The decision is taken once, so a later change in the
 * host's answers does not alter the button.
 */
#include "frontend/port/ButtonMgr.h"

#include <string>

#include "frontend/port/Constant.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace Frontend {

namespace {

// In the bridge's test mode the channel is "none" and the reward and order answers are false,
// which leaves only EXIT and AGE shown.
bool IsShown(ButtonMgr::BTN kind, HostBridge& bridge) {
    using BTN = ButtonMgr::BTN;
    switch (kind) {
        case BTN::REWARD: return bridge.getReward();
        case BTN::ORDER: return bridge.getOrder();
        case BTN::MOREGAME: return bridge.getChannel() == "oppo";
        case BTN::YINSI: {
            const std::string channel = bridge.getChannel();
            return channel != "none" && channel != "overseas";
        }
        case BTN::KEFU: {
            const std::string channel = bridge.getChannel();
            return channel == "oppo" || channel == "vivo" || channel == "hwedu";
        }
        case BTN::EXIT: return true;
        case BTN::AGE: return bridge.getChannel() != "overseas";
        case BTN::LANG: return bridge.getChannel() == "hw";
        case BTN::INSTALL:
        case BTN::NATIVEICON: return false;
    }
    // Covers a stored value that matches no enumerator.
    return false;
}

// The host action of a kind; null for the kinds bound in the scene or without a click.
void (HostBridge::*ClickOf(ButtonMgr::BTN kind))() {
    using BTN = ButtonMgr::BTN;
    switch (kind) {
        case BTN::MOREGAME: return &HostBridge::moreGame;
        case BTN::YINSI: return &HostBridge::clickYS;
        case BTN::KEFU: return &HostBridge::clickKF;
        case BTN::EXIT: return &HostBridge::exit;
        default: return nullptr;
    }
}

}  // namespace

void ButtonMgr::OnCreate() { btn = Owner().Get<engine::Button>(); }

void ButtonMgr::OnFirstFrame() {
    if (btn) {
        if (auto click = ClickOf(name)) {
            // The listener captures only the method pointer and fetches the bridge at click time,
            // so it holds no bridge pointer that could go stale; without a bridge the click does
            // nothing.
            btn->OnClick().AddListener([click] {
                if (HostBridge* bridge = Constant::instance()) (bridge->*click)();
            });
        }
    }
    // Hiding comes first so that each early return below leaves the button hidden.
    Owner().SetActive(false);
    HostBridge* bridge = Constant::instance();
    if (!bridge) {
        engine::Log::Error("ButtonMgr: no host bridge; the button stays hidden", this);
        return;
    }
    if (!IsShown(name, *bridge)) return;
    Owner().SetActive(true);
    if (name == BTN::AGE) {
        if (engine::Image* image = Owner().Get<engine::Image>()) {
            // The age itself is the asset name, so 18 loads "My/Textrues/18"; if nothing loads,
            // the image keeps its current sprite.
            const engine::Ref<engine::Sprite> sprite =
                engine::Assets::Load<engine::Sprite>("My/Textrues/" + std::to_string(bridge->getAge()));
            if (sprite) image->SetOverrideSprite(sprite.TryGet());
        }
    }
}

void ButtonMgr::clickReward() {
    if (HostBridge* bridge = Constant::instance()) bridge->openVideo([] { engine::Log::Info("激励回调成功"); });
}

void ButtonMgr::clickBuy() {
    if (HostBridge* bridge = Constant::instance()) bridge->pay(0, [] { engine::Log::Info("计费回调成功"); });
}

void ButtonMgr::changeLang() {
    // Any value other than "zh" switches to "zh", so repeated calls alternate between the two.
    // Only the preference is written here.
    const bool chinese = engine::Preferences::Get("lang", "") == "zh";
    engine::Preferences::Set("lang", chinese ? "en" : "zh");
}

ENGINE_DESCRIBE(ButtonMgr) {
    ENGINE_FIELD(name);
    ENGINE_FIELD(btn);
    ENGINE_METHOD(clickReward);
    ENGINE_METHOD(clickBuy);
    ENGINE_METHOD(changeLang);
}

}  // namespace Frontend
