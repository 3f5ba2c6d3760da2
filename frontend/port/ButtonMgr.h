#pragma once
// A port menu button whose visibility the host decides: rewards, purchases, further games,
// the privacy policy, customer service, exit, the age rating and the language.
#include <cstdint>

#include "platform/object/Object.h"
#include "platform/scene/SceneTypes.h"

namespace engine {
class Button;
}

namespace Frontend {

class ButtonMgr final : public engine::Behaviour {
    ENGINE_TYPE(ButtonMgr, engine::Behaviour, "Game.ButtonMgr");

public:
    enum class BTN : int32_t {
        REWARD = 0,
        ORDER = 1,
        MOREGAME = 2,
        YINSI = 3,
        KEFU = 4,
        EXIT = 5,
        AGE = 6,
        LANG = 7,
        INSTALL = 8,
        NATIVEICON = 9,
    };
    ENGINE_NESTED_ENUM(BTN, "Game.ButtonMgr.BTN", REWARD, ORDER, MOREGAME, YINSI, KEFU, EXIT, AGE, LANG, INSTALL,
                       NATIVEICON);

    BTN name = BTN::REWARD;
    engine::Ref<engine::Button> btn;

    void clickReward();
    void clickBuy();
    void changeLang();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
};

}  // namespace Frontend
