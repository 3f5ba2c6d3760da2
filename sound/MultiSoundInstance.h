#pragma once
// Composite sounds: instances that own child instances taken from the same pool and pass
// their commands on to them. A composite has no audio source of its own; every sound is
// heard through a child (an effect instance for a clip or a single bank, a further composite
// for a composite bank).
//
// - A sequence plays its sections in order, each a number of times or looping until moved on
//   by hand; a section with a negative delay starts that long before the previous one ends
//   and lets it play out.
// - A blend keeps all its layers playing and sets each layer's volume from one blend
//   parameter through the layer's curve.
// - An ambience keeps its loops playing with a volume that wanders by noise, and spawns its
//   effects around itself at random intervals.
//
// Children are started by the composite's first playing update, in the composite's position
// mode. They never return themselves to the pool on finishing; stopping the composite stops
// them first. A child the pool has taken back (or handed out again for another sound) is no
// longer the composite's: it is dropped, and never paused, stopped or driven again.
//
// Composites update before single-clip sounds in the late pass, so a child the composite
// starts begins in the same frame.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "sound/CompositeSoundEntries.h"
#include "sound/EffectSoundInstance.h"
#include "sound/SoundInstance.h"

namespace SoundManager {

class MultiSoundInstance : public SoundInstance {
    ENGINE_TYPE_NO_MEMBERS(MultiSoundInstance, SoundInstance, "SoundManager.MultiSoundInstance");

public:
    // Empties the child list; the children are not stopped here.
    void Reset() override;
    // Keeps the filter and passes an enabled one on to every child.
    MultiSoundInstance& AddFilter(const SoundFilterPtr& filter) override;
    MultiSoundInstance& Rewind() override;
    // The children present now are marked too; ones added later are not.
    MultiSoundInstance& SetPersistant(bool persistant) override;
    MultiSoundInstance& SetMixerGroup(const engine::AudioMixerGroup& mixerGroup) override;
    // Replaces every child's own delay (a sequence's section delays included).
    MultiSoundInstance& SetDelay(float delayDuration) override;
    // Stops every child, then returns itself.
    std::nullptr_t StopAndDestroy() override;
    // Pauses every child, then itself whatever its state.
    MultiSoundInstance& Pause() override;
    // Resumes every child, then plays itself whatever its state (so a fetched composite starts).
    MultiSoundInstance& Resume() override;

    void RegisterChildSound(SoundInstance& sound);
    void DeregisterChildSound(const SoundInstance& sound);

    // The children still owned, in the order added.
    int32_t ChildCount();
    engine::Ref<SoundInstance> ChildAt(int32_t index);

protected:
    MultiSoundInstance() = default;
    MultiSoundInstance(const MultiSoundInstance& other) = default;

    // A child as registered: the handle and the fetch it belongs to.
    struct OwnedSound {
        engine::Ref<SoundInstance> sound;
        uint32_t fetchCount = 0;

        // The child while it is still in the same use; null once the pool took it back.
        SoundInstance* Get() const;
    };
    static OwnedSound Own(SoundInstance& sound) { return {engine::Ref<SoundInstance>(sound), sound.FetchCount()}; }

    // Forgets children the pool has taken back.
    void DropLostChildren();
    // Plays the child in this sound's position mode, follow transform and current position.
    void StartChild(SoundInstance& child);
    // Fetches an entry's sound from this sound's pool, sets the delay, clears auto-destroy and
    // gives a clip its rolloff distances. Null when the entry yields nothing.
    SoundInstance* FetchChild(const ClipOrBank& sound, float delay, const Framework::FloatRange& rolloffDistance);

    std::vector<OwnedSound> _childSounds;
};

class SequenceSoundInstance : public MultiSoundInstance {
    ENGINE_TYPE_NO_MEMBERS(SequenceSoundInstance, MultiSoundInstance, "SoundManager.SequenceSoundInstance");

public:
    SequenceSoundInstance() = default;

    // Fetches the section's sound at once; an entry that yields nothing is skipped.
    SequenceSoundInstance& AddSection(const SectionData& sectionData);
    // The sum of the sections' effective repetitions.
    int32_t GetEffectiveSectionCount() const;
    bool HasNextSection() const { return _effectiveSectionIndex < GetEffectiveSectionCount() - 1; }
    bool HasPreviousSection() const { return _effectiveSectionIndex > 0; }
    int32_t EffectiveSectionIndex() const { return _effectiveSectionIndex; }
    int32_t SectionCount() const { return static_cast<int32_t>(_sectionData.size()); }

    // The section covering the current position; empty when none does or its sound is gone.
    engine::Ref<SoundInstance> GetCurrentSound() const;
    const SectionData* GetCurrentData() const;
    const SectionData* GetNextData() const;

    // Moves on (or back) by hand, replaying the section from its beginning after its delay;
    // a looping section is left only this way.
    void PlayNextSection();
    void PlayPreviousSection();

    void Reset() override;
    void UpdateSound(float deltaTime) override;
    std::string GetStatusString() override;

protected:
    SequenceSoundInstance(const SequenceSoundInstance& other) = default;

private:
    // The section covering an effective index, or -1.
    int32_t SectionAt(int32_t effectiveIndex) const;
    SoundInstance* CurrentSound() const;
    void StepSection(int32_t step);

    std::vector<OwnedSound> _sectionSounds;
    std::vector<SectionData> _sectionData;
    int32_t _effectiveSectionIndex = 0;
};

class BlendSoundInstance : public MultiSoundInstance {
    ENGINE_TYPE_NO_MEMBERS(BlendSoundInstance, MultiSoundInstance, "SoundManager.BlendSoundInstance");

public:
    BlendSoundInstance() = default;

    float BlendParameter() const { return _blendParameter; }
    // Stored clamped to 0..1.
    BlendSoundInstance& SetBlendParameter(float value);

    // Layer sounds in order (empty where the pool took one back), their entries and count.
    std::vector<engine::Ref<SoundInstance>> Layers() const;
    const std::vector<SoundManager::LayerData>& LayerData() const { return _layerData; }
    int32_t NumLayers() const { return static_cast<int32_t>(_layerSounds.size()); }

    // Fetches the layer's sound at once, looping; an entry that yields nothing is skipped.
    BlendSoundInstance& AddLayer(const SoundManager::LayerData& layerData);

    void Reset() override;
    void UpdateSound(float deltaTime) override;
    std::string GetStatusString() override;

protected:
    BlendSoundInstance(const BlendSoundInstance& other) = default;

private:
    std::vector<OwnedSound> _layerSounds;
    std::vector<SoundManager::LayerData> _layerData;
    float _blendParameter = 0.0f;
};

class AmbienceSoundInstance : public MultiSoundInstance {
    ENGINE_TYPE_NO_MEMBERS(AmbienceSoundInstance, MultiSoundInstance, "SoundManager.AmbienceSoundInstance");

public:
    AmbienceSoundInstance() = default;

    // Fetches the loop's sound at once, looping, with a random place in the noise; an entry
    // that yields nothing is skipped.
    AmbienceSoundInstance& AddLoop(const LoopData& loopData);
    // Records the effect and the time until its first play; its sounds are made as it plays.
    AmbienceSoundInstance& AddEffect(const EffectData& effectData);

    // A random point around `center` by the entry's spawn mode and distance.
    static engine::Vec3 GetEffectPosition(const EffectData& effectData, const engine::Vec3& center);
    // Forgets a spawned effect (called when it finishes).
    void DeregisterEffect(const SoundInstance& effect);

    int32_t LoopCount() const { return static_cast<int32_t>(_loopSounds.size()); }
    int32_t PlayingEffectCount() const { return static_cast<int32_t>(_effectSounds.size()); }
    engine::Ref<SoundInstance> LoopAt(int32_t index) const;
    engine::Ref<SoundInstance> PlayingEffectAt(int32_t index) const;
    // Seconds until each effect entry plays next.
    const std::vector<float>& EffectCooldowns() const { return _effectCooldowns; }

    void Reset() override;
    void UpdateSound(float deltaTime) override;
    std::string GetStatusString() override;

protected:
    AmbienceSoundInstance(const AmbienceSoundInstance& other) = default;

private:
    void SpawnEffect(const EffectData& effectData);

    std::vector<OwnedSound> _effectSounds;
    std::vector<OwnedSound> _loopSounds;
    std::vector<EffectData> _effectData;
    std::vector<LoopData> _loopData;
    std::vector<float> _loopSeeds;
    std::vector<float> _effectCooldowns;
};

ENGINE_EXECUTION_ORDER(SequenceSoundInstance, -1);
ENGINE_EXECUTION_ORDER(BlendSoundInstance, -1);
ENGINE_EXECUTION_ORDER(AmbienceSoundInstance, -1);

}  // namespace SoundManager
