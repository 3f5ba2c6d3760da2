#pragma once
// Scenery that pulses with the sound: AudioSpectrum reads the loudness of the lowest band of
// everything the listener outputs each frame; AudioSynch components watch that value and
// beat when it crosses their bias (no sooner than `timestep` after the last beat). A beat
// moves a colour or scale towards a beat target over `timeToBeat`; between beats it eases
// back to rest.
#include <vector>

#include "platform/core/Reset.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/Graphic.h"

namespace Game {

class AudioSpectrum final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(AudioSpectrum, engine::Behaviour, "Game.AudioSpectrum");

public:
    static constexpr int kBins = 128;
    // The current loudness value shared by every audio-synchronised component.
    static float spectrumValue;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    std::vector<float> m_audioSpectrum;
};

class AudioSynch : public engine::Behaviour {
    ENGINE_TYPE(AudioSynch, engine::Behaviour, "Game.AudioSynch");

public:
    virtual void OnUpdate();
    virtual void OnBeat();

    bool IsBeat() const noexcept { return m_isBeat; }

    float bias = 0.0f;
    float timestep = 0.0f;
    float timeToBeat = 0.0f;
    float restSmoothTime = 0.0f;

protected:
    void OnFrame() override { OnUpdate(); }

    float m_previousAudioValue = 0.0f;
    float m_audioValue = 0.0f;
    float m_timer = 0.0f;
    bool m_isBeat = false;
};

class AudioSynchColor final : public AudioSynch {
    ENGINE_TYPE(AudioSynchColor, AudioSynch, "Game.AudioSynchColor");

public:
    void OnUpdate() override;
    void OnBeat() override;

    std::vector<engine::Color> beatColors;
    engine::Color restColor = engine::Color::White();

protected:
    void OnFirstFrame() override;

private:
    static engine::Routine MoveToColor(engine::Ref<AudioSynchColor> self, engine::Color target);

    int m_randomIndx = 0;
    engine::Ref<engine::Image> m_img;
};

class AudioSynchScaler final : public AudioSynch {
    ENGINE_TYPE(AudioSynchScaler, AudioSynch, "Game.AudioSynchScaler");

public:
    void OnUpdate() override;
    void OnBeat() override;

    engine::Vec3 beatScale{1, 1, 1};
    engine::Vec3 RestScale{1, 1, 1};

private:
    static engine::Routine MoveToScale(engine::Ref<AudioSynchScaler> self, engine::Vec3 target);
};

}  // namespace Game
