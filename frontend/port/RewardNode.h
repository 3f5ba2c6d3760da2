#pragma once
// The receiver of the host's messages: a rewarded video or a purchase finished, or an order
// to note. It survives scene changes. In debug builds the Delete key erases every stored
// preference.
#include <string>

#include "platform/scene/SceneTypes.h"

namespace Frontend {

class RewardNode final : public engine::Behaviour {
    ENGINE_TYPE(RewardNode, engine::Behaviour, "Game.RewardNode");

public:
    void RewardSuccess();
    void buySuccess();
    void budan(std::string sNum);

protected:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace Frontend
