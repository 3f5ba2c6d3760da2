#pragma once
// A simple clip player: plays one clip on its object. Nothing samples the clip; IsPlaying()
// is what tests and waits read, and SetPlaying lets a test settle it.
#include "platform/anim/AnimTypes.h"

namespace engine {

class ClipPlayer : public Behaviour {
    ENGINE_TYPE(ClipPlayer, Behaviour, "Engine.Animation.ClipPlayer");

public:
    AnimationClipPtr clip;
    bool playAutomatically = true;

    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    // Back to the clip's start; playing or not stays as it was.
    void Rewind() { time_ = 0; }
    bool IsPlaying() const noexcept { return playing_; }
    void SetPlaying(bool playing) noexcept { playing_ = playing; }
    float Time() const noexcept { return time_; }

protected:
    void OnEnabled() override {
        if (playAutomatically && clip) playing_ = true;
    }

private:
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace engine
