/*
 * Turns a bank's authored values into a pooled instance that is ready to start. Fetch takes an
 * instance, Configure gives it a name and the next clip, and ConfigureLevels adds distances,
 * mixer, volume, pitch and filters. GetNextClip repeats ChooseClip until it meets a present clip,
 * moving the bank's shuffle cycle or sequence position on as it goes. ClipOrBank sits on top and
 * routes a fetch either to a plain clip or to the Fetch of the nested bank's class.
 */
#include "sound/SoundBank.h"

#include <limits>
#include <typeinfo>

#include "framework/math/MathUtilsScalar.h"
#include "framework/math/RandomUtils.h"
#include "platform/core/Error.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Time.h"
#include "platform/math/Scalar.h"
#include "sound/CompositeSoundBanks.h"

namespace SoundManager {

// ---- SoundBank ----

float SoundBank::GetCurrentTime() { return engine::Time::UnscaledNow(); }

float SoundBank::TimeSinceLastPlayed() const { return GetCurrentTime() - _lastPlayedTime; }

void SoundBank::OnPlayed(const engine::Ref<SoundInstance>& sound) {
    _lastPlayedSound = sound;
    _lastPlayedTime = GetCurrentTime();
}

void SoundBank::AddFilters(SoundInstance& sound) const {
    // Each filter is handed over without a check here of whether it is enabled.
    sound.AddFilter(_distortionFilter);
    sound.AddFilter(_lowPassFilter);
    sound.AddFilter(_highPassFilter);
    sound.AddFilter(_chorusFilter);
    sound.AddFilter(_echoFilter);
    sound.AddFilter(_reverbFilter);
    sound.AddFilter(_startFadeFilter);
    sound.AddFilter(_endFadeFilter);
    sound.AddFilter(_volumeCurveFilter);
    sound.AddFilter(_pitchCurveFilter);
}

void SoundBank::OnEnabled() {
    _lastPlayedSound.Reset();
    // Negative infinity makes TimeSinceLastPlayed come out as positive infinity, longer than any
    // finite cooldown, so a bank that has not played needs no separate flag.
    _lastPlayedTime = -std::numeric_limits<float>::infinity();
}

// ---- SingleSoundBank ----

void SingleSoundBank::OnEnabled() {
    // The first two steps repeat SoundBank::OnEnabled, which is not called from here, so a step
    // added there is needed here as well.
    _lastPlayedSound.Reset();
    _lastPlayedTime = -std::numeric_limits<float>::infinity();
    _shuffleBag.reset();
    _clipIndex = 0;
}

void SingleSoundBank::OnValuesEdited() {
    // An empty bag is filled from the current clips at the next shuffle pick.
    _shuffleBag.reset();
    _clipIndex = 0;
}

engine::AudioClipPtr SingleSoundBank::GetNextClip() {
    bool anyPresent = false;
    for (const auto& clip : _audioClips) anyPresent = anyPresent || clip != nullptr;
    // The loop below retries until a clip turns up; with nothing but empty entries, a random,
    // shuffled or looping pick would never end.
    if (!anyPresent) return nullptr;
    switch (_clipSelection) {
        case ClipSelectionMode::Random:
        case ClipSelectionMode::Shuffle:
        case ClipSelectionMode::ClampedSequence:
        case ClipSelectionMode::LoopingSequence:
            break;
        default:
            // Every pick of an unknown mode is empty: there is nothing to wait for.
            return nullptr;
    }
    const auto last = static_cast<int32_t>(_audioClips.size()) - 1;
    while (true) {
        // Read before the pick, because ChooseClip moves the position on. With a clamped list of
        // one empty entry and then a clip, index 0 gives nothing, 0 is below last (1), and the
        // second turn returns the clip. With the two swapped, the second call picks at index 1,
        // finds it empty and gives up.
        const int32_t index = _clipIndex;
        engine::AudioClipPtr clip = ChooseClip(_audioClips);
        if (clip) return clip;
        // A clamped sequence that has reached an empty last entry stays on it for good.
        if (_clipSelection == ClipSelectionMode::ClampedSequence && index >= last) return nullptr;
    }
}

engine::AudioClipPtr SingleSoundBank::ChooseClip(std::span<const engine::AudioClipPtr> clips) {
    const auto count = static_cast<int32_t>(clips.size());
    if (count == 0) return nullptr;
    // The position only grows; it stops short of overflowing.
    const auto takeIndex = [this] {
        const int32_t i = _clipIndex;
        if (_clipIndex < std::numeric_limits<int32_t>::max()) ++_clipIndex;
        return i;
    };
    switch (_clipSelection) {
        case ClipSelectionMode::Random:
            return Framework::RandomUtils::ChooseOne(clips);
        case ClipSelectionMode::Shuffle:
            // Built at the first shuffle pick and then kept, so that later picks continue the same
            // cycle.
            if (!_shuffleBag) _shuffleBag.emplace(clips);
            return _shuffleBag->GetNext();
        case ClipSelectionMode::ClampedSequence: {
            const int32_t i = takeIndex();
            // With three clips, positions 0, 1, 2, 3 give entries 0, 1, 2, 2: the last clip
            // repeats from then on.
            return clips[static_cast<size_t>(engine::math::Min(i, count - 1))];
        }
        case ClipSelectionMode::LoopingSequence: {
            const int32_t i = takeIndex();
            // The stored position is not wrapped, only the index used for this pick: with three
            // clips, position 3 is the first entry again.
            return clips[static_cast<size_t>(Framework::MathUtils::WrapIndex(i, count))];
        }
        default:
            return nullptr;
    }
}

void SingleSoundBank::Configure(EffectSoundInstance& sound) {
    sound.SetName(Name());
    // The clip is chosen at fetch time, so an instance that is fetched but never started has still
    // used up its turn in the shuffle or sequence. The clip may be null.
    sound.SetClip(GetNextClip());
}

void SingleSoundBank::ConfigureLevels(EffectSoundInstance& sound) {
    sound.SetRolloffDistance(_rolloffDistance.Min(), _rolloffDistance.Max());
    sound.SetMixerGroup(_outputMixer);
    // Volume and pitch are drawn once for each fetch. The default ranges have equal ends, 0.5 for
    // volume and 1.0 for pitch, so they bring no variation until widened.
    sound.SetBaseVolume(_volumeRange.ChooseRandom());
    sound.SetBasePitch(_pitchRange.ChooseRandom());
    AddFilters(sound);
}

// ---- EffectSoundBank ----

engine::Ref<EffectSoundInstance> EffectSoundBank::Fetch(ISoundPool& soundPool) {
    EffectSoundInstance& sound = soundPool.FetchFromPool<EffectSoundInstance>();
    Configure(sound);
    ConfigureLevels(sound);
    return engine::Ref<EffectSoundInstance>(sound);
}

// ---- ImpactSoundBank ----

engine::Ref<ImpactSoundInstance> ImpactSoundBank::Fetch(ISoundPool& soundPool, float impactVelocity) {
    ImpactSoundInstance& sound = soundPool.FetchFromPool<ImpactSoundInstance>();
    Configure(sound);
    sound.SetImpactVelocity(impactVelocity);
    // The bank only passes on the speed and its range, 2 to 5 by default; no volume is worked out
    // from them here.
    sound.SetVelocityRange(_velocityRange.Min(), _velocityRange.Max());
    ConfigureLevels(sound);
    return engine::Ref<ImpactSoundInstance>(sound);
}

// ---- ClipOrBank ----

bool ClipOrBank::HasValue() const { return _isBank ? static_cast<bool>(_soundBank) : _audioClip != nullptr; }

std::string ClipOrBank::GetName() const {
    if (!HasValue()) return "Empty";
    return _isBank ? _soundBank->Name() : _audioClip->Name();
}

engine::Ref<SoundInstance> ClipOrBank::Fetch(ISoundPool& pool) const {
    if (IsEmpty()) return {};
    if (!_isBank) {
        EffectSoundInstance& sound = pool.FetchFromPool<EffectSoundInstance>();
        // Only the clip is set: a plain clip has no bank to supply levels, mixer, name or filters.
        sound.SetClip(_audioClip);
        return engine::Ref<SoundInstance>(sound);
    }
    SoundBank& bank = *_soundBank;
    // SoundBank has no virtual Fetch, so the class is matched by hand. The match is exact: a class
    // derived from EffectSoundBank, for example, would reach the throw below, and each new bank
    // class needs its own line here.
    const std::type_info& type = typeid(bank);
    if (type == typeid(AmbienceSoundBank)) return static_cast<AmbienceSoundBank&>(bank).Fetch(pool);
    if (type == typeid(BlendSoundBank)) return static_cast<BlendSoundBank&>(bank).Fetch(pool);
    if (type == typeid(EffectSoundBank)) return static_cast<EffectSoundBank&>(bank).Fetch(pool);
    // A slot carries no impact speed, so a nested impact bank is fetched as for a speed of zero.
    if (type == typeid(ImpactSoundBank)) return static_cast<ImpactSoundBank&>(bank).Fetch(pool, 0.0f);
    if (type == typeid(SequenceSoundBank)) return static_cast<SequenceSoundBank&>(bank).Fetch(pool);
    const engine::TypeInfo* info = engine::TypeOfInstance(bank);
    throw engine::NotImplemented("SoundBank type not implemented: " + (info ? info->FullName() : std::string("?")));
}

// ---- Registration ----

ENGINE_DESCRIBE(SoundBank) { (void)type; }

// The shuffle bag and sequence position are not listed: they are run-time state that OnEnabled
// starts afresh.
ENGINE_DESCRIBE(SingleSoundBank) {
    ENGINE_FIELD(_outputMixer);
    ENGINE_FIELD(_audioClips);
    ENGINE_FIELD(_volumeRange);
    ENGINE_FIELD(_pitchRange);
    ENGINE_FIELD(_rolloffDistance);
    ENGINE_FIELD(_cooldown);
    ENGINE_FIELD(_clipSelection);
}

ENGINE_DESCRIBE(EffectSoundBank) { (void)type; }

ENGINE_DESCRIBE(ImpactSoundBank) { ENGINE_FIELD(_velocityRange); }

ENGINE_DESCRIBE(ClipOrBank) {
    ENGINE_FIELD(_isBank);
    ENGINE_FIELD(_audioClip);
    ENGINE_FIELD(_soundBank);
}

}  // namespace SoundManager
