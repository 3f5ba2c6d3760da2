#pragma once
// The screen after the game is finished: the title grows in, then lines appear one by one,
// and once all are up Return, Space or the left mouse button returns to the title screen.
#include <vector>

#include "framework/math/Easing.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneTypes.h"
#include "platform/scene/Transform.h"
#include "sound/SoundBank.h"

namespace Frontend {

class EndGameScreen final : public engine::Behaviour {
    ENGINE_TYPE(EndGameScreen, engine::Behaviour, "Game.EndGameScreen");

public:
    bool CanContinue() const noexcept { return _canContinue; }

    engine::Ref<SoundManager::EffectSoundBank> _startSound;
    engine::Ref<SoundManager::EffectSoundBank> _appearSound;
    std::vector<engine::Ref<engine::SceneObject>> _appearObjects;
    float _appearDelay = 0.0f;
    float _appearInterval = 0.0f;
    engine::Ref<engine::Transform> _title;
    float _titleAppearDuration = 0.0f;
    Framework::EasingType _titleCurve = Framework::EasingType::Linear;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    static engine::Routine AppearSequence(engine::Ref<EndGameScreen> screen);
    void PlayStartSound();

    bool _canContinue = false;
};

}  // namespace Frontend
