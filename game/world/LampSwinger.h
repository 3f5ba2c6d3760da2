#pragma once
// A hanging lamp that swings: a push in a random horizontal direction in its first frame,
// then again after every random wait of 2 to 3 s.
#include "platform/scene/SceneTypes.h"

namespace Game {

class LampSwinger final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(LampSwinger, engine::Behaviour, "Game.LampSwinger");

public:
    static constexpr float kPush = 20.0f;
    static constexpr float kMinWait = 2.0f;
    static constexpr float kMaxWait = 3.0f;

protected:
    void OnFirstFrame() override;

private:
    void Push();
};

}  // namespace Game
