#pragma once
// Plays a list of sprites on an image, one frame step per game frame at most, and stops on
// the last frame.
#include <cstdint>
#include <vector>

#include "platform/scene/SceneTypes.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"


namespace Frontend {

class UIImageAnimator final : public engine::Behaviour {
    ENGINE_TYPE(UIImageAnimator, engine::Behaviour, "Game.UIImageAnimator");

public:
    // Timer and index 0, frame 0 shown, playing.
    void Play();
    // Timer and index 0, not playing.
    void Stop();
    // Stops and shows frame 0.
    void Reset();
    // Stops and shows the last frame.
    void ShowLastFrame();
    // The image shows that frame; an index outside the frames raises ArgumentOutOfRange.
    void ShowFrame(int32_t index);

    bool IsPlaying() const noexcept { return _isPlaying; }
    int32_t FrameIndex() const noexcept { return _frameIndex; }

    engine::Ref<engine::Image> _image;
    bool _playOnCreation = false;
    float _frameInterval = 0.0333f;
    std::vector<engine::Ref<engine::Sprite>> _frames;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    bool _isPlaying = false;
    float _timer = 0.0f;
    int32_t _frameIndex = 0;
};

}  // namespace Frontend
