#pragma once
// Composite banks: sounds made of several sounds, each a clip or another bank.
//
// - A sequence bank plays its sections one after the other.
// - A blend bank plays all its layers at once, mixed by one blend parameter.
// - An ambience bank keeps loops running and scatters effects around itself.
//
// They have no cooldown and no volume or pitch range of their own. Fetch builds the
// composite instance from the pool, in state Fetched, with a child for every section, layer
// and loop (an effect takes its sound when it plays); entries without a sound are skipped,
// and a bank with no entry holding a sound gives nothing and leaves the pool untouched.
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "sound/CompositeSoundEntries.h"
#include "sound/MultiSoundInstance.h"
#include "sound/SoundBank.h"

namespace SoundManager {

class SequenceSoundBank : public SoundBank {
    ENGINE_TYPE(SequenceSoundBank, SoundBank, "SoundManager.SequenceSoundBank");

public:
    SequenceSoundBank() = default;

    bool IsPlayable() const;
    engine::Ref<SequenceSoundInstance> Fetch(ISoundPool& soundPool);
    void ApplyDefaultValues() override;

    const engine::AudioMixerGroup& OutputMixer() const { return _outputMixer; }
    void SetOutputMixer(engine::AudioMixerGroup mixer) { _outputMixer = std::move(mixer); }
    // Played in this order.
    const std::vector<SectionData>& Sections() const { return _sections; }
    void SetSections(std::vector<SectionData> sections) { _sections = std::move(sections); }

private:
    engine::AudioMixerGroup _outputMixer;
    std::vector<SectionData> _sections;
};

class BlendSoundBank : public SoundBank {
    ENGINE_TYPE(BlendSoundBank, SoundBank, "SoundManager.BlendSoundBank");

public:
    BlendSoundBank() = default;

    bool IsPlayable() const;
    engine::Ref<BlendSoundInstance> Fetch(ISoundPool& soundPool);
    void ApplyDefaultValues() override;

    const engine::AudioMixerGroup& OutputMixer() const { return _outputMixer; }
    void SetOutputMixer(engine::AudioMixerGroup mixer) { _outputMixer = std::move(mixer); }
    const std::vector<LayerData>& Layers() const { return _layers; }
    void SetLayers(std::vector<LayerData> layers) { _layers = std::move(layers); }

private:
    engine::AudioMixerGroup _outputMixer;
    std::vector<LayerData> _layers;
};

class AmbienceSoundBank : public SoundBank {
    ENGINE_TYPE(AmbienceSoundBank, SoundBank, "SoundManager.AmbienceSoundBank");

public:
    AmbienceSoundBank() = default;

    // Playable with any effect or any loop holding a sound.
    bool IsPlayable() const;
    engine::Ref<AmbienceSoundInstance> Fetch(ISoundPool& soundPool);
    void ApplyDefaultValues() override;

    const engine::AudioMixerGroup& OutputMixer() const { return _outputMixer; }
    void SetOutputMixer(engine::AudioMixerGroup mixer) { _outputMixer = std::move(mixer); }
    const std::vector<LoopData>& Loops() const { return _loops; }
    void SetLoops(std::vector<LoopData> loops) { _loops = std::move(loops); }
    const std::vector<EffectData>& Effects() const { return _effects; }
    void SetEffects(std::vector<EffectData> effects) { _effects = std::move(effects); }

private:
    engine::AudioMixerGroup _outputMixer;
    std::vector<LoopData> _loops;
    std::vector<EffectData> _effects;
};

}  // namespace SoundManager
