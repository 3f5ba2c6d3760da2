#pragma once
// Plays one bank of any kind when the component starts, for sounds that need no code: a
// level's ambience or a jingle placed in a scene. The sound is not kept: it ends by itself
// or at the next change of the active scene.
#include <cstdint>

#include "platform/scene/SceneTypes.h"
#include "sound/SoundBank.h"

namespace SoundManager {

enum class SoundPosition : int32_t { TwoDimensional = 0, TransformPosition = 1, FollowTransform = 2 };
ENGINE_ENUM(SoundPosition, "SoundManager.SoundPosition", TwoDimensional, TransformPosition, FollowTransform)

class PlaySoundOnStart : public engine::Behaviour {
    ENGINE_TYPE(PlaySoundOnStart, engine::Behaviour, "SoundManager.PlaySoundOnStart");

public:
    PlaySoundOnStart() = default;
    PlaySoundOnStart(const PlaySoundOnStart&) = default;

    // The authored values, for scene data and set-up in code.
    void SetSoundBank(engine::Ref<SoundBank> bank) { _soundBank = std::move(bank); }
    void SetPosition(SoundPosition position) { _position = position; }
    void SetLoop(bool loop) { _loop = loop; }
    void SetFadeInDuration(float seconds) { _fadeInDuration = seconds; }

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<SoundBank> _soundBank;
    SoundPosition _position = SoundPosition::TwoDimensional;
    bool _loop = false;
    float _fadeInDuration = 0.0f;
};

}  // namespace SoundManager
