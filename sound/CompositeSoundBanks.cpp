/*
 * Builds playable instances from three kinds of bank that combine other sounds. Each Fetch first
 * checks that some entry holds a sound, then hands FetchComposite a callback that adds the usable
 * entries; FetchComposite does the shared work of pooling, naming, cleanup on failure, mixer and
 * filters. The output mixers can also be preset from the sound manager's settings.
 */
#include "sound/CompositeSoundBanks.h"

#include "platform/audio/AudioTypes.h"
#include "sound/SoundManagerSettings.h"

namespace SoundManager {

namespace {

// Works for any entry type with a Sound member. An empty list gives false, and the search stops at
// the first sound found.
template <class Entry>
bool AnyHasSound(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries)
        if (entry.Sound.HasValue()) return true;
    return false;
}

// The shared steps of the three fetches. `fill` adds the entries; when it throws (a nested
// bank of a kind that cannot be played), what was fetched goes back to the pool first.
template <class Instance, class Fill>
engine::Ref<Instance> FetchComposite(SoundBank& bank, ISoundPool& soundPool, const engine::AudioMixerGroup& mixer,
                                     Fill fill) {
    Instance& sound = soundPool.FetchFromPool<Instance>();
    sound.SetName(bank.Name());
    try {
        fill(sound);
    } catch (...) {
        sound.StopAndDestroy();
        throw;
    }
    // An empty mixer leaves each child's own.
    if (mixer) sound.SetMixerGroup(mixer);
    // Filters come last, so they are added to a finished instance and never to one that `fill`
    // gave up on.
    bank.AddFilters(sound);
    return engine::Ref<Instance>(sound);
}

// Null when there is no settings object; the ApplyDefaultValues methods test for that and then
// leave the bank unchanged.
const SoundManagerSettings* Settings() {
    const engine::Ref<SoundManagerSettings> settings = SoundManagerSettings::Instance();
    return settings.TryGet();
}

}  // namespace

// ---- SequenceSoundBank ----

bool SequenceSoundBank::IsPlayable() const { return AnyHasSound(_sections); }

engine::Ref<SequenceSoundInstance> SequenceSoundBank::Fetch(ISoundPool& soundPool) {
    if (!IsPlayable()) return {};
    // The callback captures `this` but runs before FetchComposite returns, so it never outlives
    // the bank. Sections holding a clip, nothing and a bank yield two children, in list order.
    return FetchComposite<SequenceSoundInstance>(*this, soundPool, _outputMixer, [this](SequenceSoundInstance& s) {
        for (const SectionData& section : _sections)
            if (section.Sound.HasValue()) s.AddSection(section);
    });
}

// Only the mixer has a default; the sections stay as they are.
void SequenceSoundBank::ApplyDefaultValues() {
    if (const SoundManagerSettings* s = Settings()) _outputMixer = s->SequenceBank().OutputMixer;
}

// ---- BlendSoundBank ----

bool BlendSoundBank::IsPlayable() const { return AnyHasSound(_layers); }

engine::Ref<BlendSoundInstance> BlendSoundBank::Fetch(ISoundPool& soundPool) {
    if (!IsPlayable()) return {};
    // Same steps as the sequence, with layers added in list order. Should AddLayer throw, the
    // half-built instance is released and the exception still reaches the caller.
    return FetchComposite<BlendSoundInstance>(*this, soundPool, _outputMixer, [this](BlendSoundInstance& s) {
        for (const LayerData& layer : _layers)
            if (layer.Sound.HasValue()) s.AddLayer(layer);
    });
}

void BlendSoundBank::ApplyDefaultValues() {
    if (const SoundManagerSettings* s = Settings()) _outputMixer = s->BlendBank().OutputMixer;
}

// ---- AmbienceSoundBank ----

bool AmbienceSoundBank::IsPlayable() const { return AnyHasSound(_effects) || AnyHasSound(_loops); }

engine::Ref<AmbienceSoundInstance> AmbienceSoundBank::Fetch(ISoundPool& soundPool) {
    if (!IsPlayable()) return {};
    // One kind of entry is enough: with a single loop and no effects, the first pass adds nothing
    // and the second adds the loop.
    return FetchComposite<AmbienceSoundInstance>(*this, soundPool, _outputMixer, [this](AmbienceSoundInstance& s) {
        for (const EffectData& effect : _effects)
            if (effect.Sound.HasValue()) s.AddEffect(effect);
        for (const LoopData& loop : _loops)
            if (loop.Sound.HasValue()) s.AddLoop(loop);
    });
}

void AmbienceSoundBank::ApplyDefaultValues() {
    if (const SoundManagerSettings* s = Settings()) _outputMixer = s->AmbienceBank().OutputMixer;
}

// ---- Registration ----

ENGINE_DESCRIBE(SequenceSoundBank) {
    ENGINE_FIELD(_outputMixer);
    ENGINE_FIELD(_sections);
}

ENGINE_DESCRIBE(BlendSoundBank) {
    ENGINE_FIELD(_outputMixer);
    ENGINE_FIELD(_layers);
}

ENGINE_DESCRIBE(AmbienceSoundBank) {
    ENGINE_FIELD(_outputMixer);
    ENGINE_FIELD(_loops);
    ENGINE_FIELD(_effects);
}

}  // namespace SoundManager
