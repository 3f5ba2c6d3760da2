#pragma once
// Sound banks: data assets that describe one kind of sound the game makes.
//
// A bank is shared by every user and every playback: its shuffle cycle, sequence position
// and last-play record (the cooldown clock) are common to all of them while it is loaded.
// Each bank owns one filter of each of the ten kinds; only the enabled ones take part.
//
// The single-clip banks pick a clip by their selection mode and build an instance from a
// pool with Fetch; starting it and the cooldown belong to the play entry points
// (SoundBankExtenstions.h). A bank without a present clip still gives an instance, which
// finishes at its first update and goes back to the pool unheard.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/data/ShuffleBag.h"
#include "framework/math/FloatRange.h"
#include "platform/assets/DataAsset.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/SceneTypes.h"
#include "sound/EffectSoundInstance.h"
#include "sound/SoundBankFilter.h"
#include "sound/SoundInstance.h"

namespace SoundManager {

enum class ClipSelectionMode : int32_t { Random = 0, Shuffle = 1, ClampedSequence = 2, LoopingSequence = 3 };
ENGINE_ENUM(ClipSelectionMode, "SoundManager.ClipSelectionMode", Random, Shuffle, ClampedSequence, LoopingSequence)

class SoundBank : public engine::DataAsset {
    ENGINE_TYPE(SoundBank, engine::DataAsset, "SoundManager.SoundBank");

public:
    float LastPlayedTime() const { return _lastPlayedTime; }
    const engine::Ref<SoundInstance>& LastPlayedSound() const { return _lastPlayedSound; }
    // Unscaled seconds since the last play; positive infinity before the first.
    float TimeSinceLastPlayed() const;
    // The current unscaled time.
    static float GetCurrentTime();
    // Records a successful play.
    void OnPlayed(const engine::Ref<SoundInstance>& sound);
    // Offers the ten filters to the instance in their fixed order.
    void AddFilters(SoundInstance& sound) const;

    // Copies the project's defaults for this kind of bank.
    virtual void ApplyDefaultValues() = 0;

    // The bank's filters, for the editing tools and for code that tunes them at run time.
    DistortionSoundBankFilter& DistortionFilter() { return *_distortionFilter; }
    LowPassSoundBankFilter& LowPassFilter() { return *_lowPassFilter; }
    HighPassSoundBankFilter& HighPassFilter() { return *_highPassFilter; }
    ChorusSoundBankFilter& ChorusFilter() { return *_chorusFilter; }
    EchoSoundBankFilter& EchoFilter() { return *_echoFilter; }
    ReverbSoundBankFilter& ReverbFilter() { return *_reverbFilter; }
    StartFadeSoundBankFilter& StartFadeFilter() { return *_startFadeFilter; }
    EndFadeSoundBankFilter& EndFadeFilter() { return *_endFadeFilter; }
    VolumeCurveSoundBankFilter& VolumeCurveFilter() { return *_volumeCurveFilter; }
    PitchCurveSoundBankFilter& PitchCurveFilter() { return *_pitchCurveFilter; }

protected:
    SoundBank() = default;
    // Clears the last-play record.
    void OnEnabled() override;

    std::shared_ptr<DistortionSoundBankFilter> _distortionFilter = std::make_shared<DistortionSoundBankFilter>();
    std::shared_ptr<LowPassSoundBankFilter> _lowPassFilter = std::make_shared<LowPassSoundBankFilter>();
    std::shared_ptr<HighPassSoundBankFilter> _highPassFilter = std::make_shared<HighPassSoundBankFilter>();
    std::shared_ptr<ChorusSoundBankFilter> _chorusFilter = std::make_shared<ChorusSoundBankFilter>();
    std::shared_ptr<EchoSoundBankFilter> _echoFilter = std::make_shared<EchoSoundBankFilter>();
    std::shared_ptr<ReverbSoundBankFilter> _reverbFilter = std::make_shared<ReverbSoundBankFilter>();
    std::shared_ptr<StartFadeSoundBankFilter> _startFadeFilter = std::make_shared<StartFadeSoundBankFilter>();
    std::shared_ptr<EndFadeSoundBankFilter> _endFadeFilter = std::make_shared<EndFadeSoundBankFilter>();
    std::shared_ptr<VolumeCurveSoundBankFilter> _volumeCurveFilter = std::make_shared<VolumeCurveSoundBankFilter>();
    std::shared_ptr<PitchCurveSoundBankFilter> _pitchCurveFilter = std::make_shared<PitchCurveSoundBankFilter>();

    engine::Ref<SoundInstance> _lastPlayedSound;
    float _lastPlayedTime = -std::numeric_limits<float>::infinity();
};

class SingleSoundBank : public SoundBank {
    ENGINE_TYPE(SingleSoundBank, SoundBank, "SoundManager.SingleSoundBank");

public:
    float Cooldown() const { return _cooldown; }
    const std::vector<engine::AudioClipPtr>& Clips() const { return _audioClips; }
    // Replaces the clips; the shuffle cycle and the sequence position carry on.
    void SetClips(std::vector<engine::AudioClipPtr> clips) { _audioClips = std::move(clips); }

    // The next present clip by the selection mode, or empty when there is none to give.
    virtual engine::AudioClipPtr GetNextClip();
    // One pick by the selection mode; may give an empty entry. `clips` is not empty.
    virtual engine::AudioClipPtr ChooseClip(std::span<const engine::AudioClipPtr> clips);

    // The authored values, for the editing tools, data loaders and tests.
    const Framework::FloatRange& VolumeRange() const { return _volumeRange; }
    const Framework::FloatRange& PitchRange() const { return _pitchRange; }
    const Framework::FloatRange& RolloffDistance() const { return _rolloffDistance; }
    const engine::AudioMixerGroup& OutputMixer() const { return _outputMixer; }
    ClipSelectionMode ClipSelection() const { return _clipSelection; }
    void SetVolumeRange(const Framework::FloatRange& range) { _volumeRange = range; }
    void SetPitchRange(const Framework::FloatRange& range) { _pitchRange = range; }
    void SetRolloffDistance(const Framework::FloatRange& range) { _rolloffDistance = range; }
    void SetCooldown(float cooldown) { _cooldown = cooldown; }
    void SetOutputMixer(engine::AudioMixerGroup mixer) { _outputMixer = std::move(mixer); }
    void SetClipSelection(ClipSelectionMode mode) { _clipSelection = mode; }
    // After the values were edited: the shuffle cycle and the sequence start again.
    void OnValuesEdited();

    int32_t ClipIndex() const { return _clipIndex; }

protected:
    SingleSoundBank() = default;
    // Clears the last-play record and starts the shuffle cycle and the sequence again.
    void OnEnabled() override;
    // Names the instance after the bank and sets what every single-clip sound takes.
    void Configure(EffectSoundInstance& sound);
    void ConfigureLevels(EffectSoundInstance& sound);

    Framework::FloatRange _volumeRange{0.5f, 0.5f};
    Framework::FloatRange _pitchRange{1.0f, 1.0f};
    Framework::FloatRange _rolloffDistance{1.0f, 100.0f};
    float _cooldown = 0.0f;
    engine::AudioMixerGroup _outputMixer;
    ClipSelectionMode _clipSelection = ClipSelectionMode::Random;
    std::vector<engine::AudioClipPtr> _audioClips;
    std::optional<Framework::ShuffleBag<engine::AudioClipPtr>> _shuffleBag;
    int32_t _clipIndex = 0;
};

class EffectSoundBank : public SingleSoundBank {
    ENGINE_TYPE(EffectSoundBank, SingleSoundBank, "SoundManager.EffectSoundBank");

public:
    EffectSoundBank() = default;
    // A configured instance from the pool, in state Fetched (not started).
    engine::Ref<EffectSoundInstance> Fetch(ISoundPool& soundPool);
    void ApplyDefaultValues() override;
};

class ImpactSoundBank : public SingleSoundBank {
    ENGINE_TYPE(ImpactSoundBank, SingleSoundBank, "SoundManager.ImpactSoundBank");

public:
    ImpactSoundBank() = default;
    // As the effect bank's, with the impact speed (<= 0 counts as 0) scaling the volume.
    engine::Ref<ImpactSoundInstance> Fetch(ISoundPool& soundPool, float impactVelocity);
    void ApplyDefaultValues() override;

    const Framework::FloatRange& VelocityRange() const { return _velocityRange; }
    void SetVelocityRange(const Framework::FloatRange& range) { _velocityRange = range; }

private:
    Framework::FloatRange _velocityRange{2.0f, 5.0f};
};

// A slot that holds either a clip or a nested bank; the one not selected stays stored but
// is ignored.
class ClipOrBank {
    ENGINE_TYPE(ClipOrBank, engine::NoBase, "SoundManager.ClipOrBank");

public:
    ClipOrBank() = default;
    explicit ClipOrBank(bool isBank) : _isBank(isBank) {}

    bool IsBank() const { return _isBank; }
    bool IsClip() const { return !_isBank; }
    const engine::AudioClipPtr& Clip() const { return _audioClip; }
    const engine::Ref<SoundBank>& Bank() const { return _soundBank; }
    void SetClip(engine::AudioClipPtr clip) { _audioClip = std::move(clip); }
    void SetBank(engine::Ref<SoundBank> bank) { _soundBank = std::move(bank); }

    // The selected reference is present (a destroyed bank counts as absent).
    bool HasValue() const;
    bool IsEmpty() const { return !HasValue(); }
    // "Empty", or the name of the selected clip or bank.
    std::string GetName() const;

    // Empty when there is no value. A clip gives a bare effect instance with that clip; a bank
    // gives its own Fetch. Throws NotImplemented for a bank class it does not know.
    engine::Ref<SoundInstance> Fetch(ISoundPool& pool) const;

private:
    bool _isBank = true;
    engine::AudioClipPtr _audioClip;
    engine::Ref<SoundBank> _soundBank;
};

}  // namespace SoundManager
