/*
 * Connects the audio components to the scene: it hooks audio into the frame loop, describes the
 * stored fields of sources, listeners and filters, and gathers an object's filters into a chain.
 * Constructing a source or listener installs the frame slot, whose callback runs Audio::Update.
 * SyncBeforeUpdate and SyncListener then copy transform data into the audio side, and the source's
 * sync also rebuilds its filter chain through CollectFilters. That scan relies on a table, shared
 * by all sources, that remembers which component types are filters.
 */
#include "platform/audio/AudioSource.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioFilter.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioTypes.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace engine {

// The static initialiser runs once per program, so a single Audio slot is added however many
// sources and listeners are constructed.
void InstallAudioFrameSlot() {
    static const bool installed = [] {
        FrameLoop::AddSlot(FrameSlot::Audio, [] { Audio::Update(); });
        return true;
    }();
    (void)installed;
}

// ---- AudioSource ----

AudioSource::AudioSource() { InstallAudioFrameSlot(); }

// The core is default-made rather than copied, so the new source takes from the other one only
// what CopySettingsFrom carries over.
AudioSource::AudioSource(const AudioSource& other) : Behaviour(other), AudioSourceCore() {
    InstallAudioFrameSlot();
    CopySettingsFrom(other);
}

AudioSource::~AudioSource() { Stop(); }

void AudioSource::OnDisabled() { Stop(); }

// Passes the transform's position and the owner's current filters to the core, so a moved object
// or a changed filter reaches it at the next sync.
void AudioSource::SyncBeforeUpdate() {
    SetPosition(GetTransform().Position());
    CollectFilters(Owner(), MutableFilters());
}

// Stored settings by the names of their setters; the playback position is not stored.
ENGINE_DESCRIBE(AudioSource) {
    // The strings are the field names and need not resemble the members: "outputAudioMixerGroup"
    // maps to group_.
    type.Field("clip", &AudioSourceCore::clip_);
    type.Field("outputAudioMixerGroup", &AudioSourceCore::group_);
    type.Field("volume", &AudioSourceCore::volume_);
    type.Field("pitch", &AudioSourceCore::pitch_);
    type.Field("loop", &AudioSourceCore::loop_);
    type.Field("playOnActivation", &AudioSourceCore::playOnActivation_);
    type.Field("spatialBlend", &AudioSourceCore::spatialBlend_);
    type.Field("minDistance", &AudioSourceCore::minDistance_);
    type.Field("maxDistance", &AudioSourceCore::maxDistance_);
    type.Field("rolloffMode", &AudioSourceCore::rolloffMode_);
    type.Field("priority", &AudioSourceCore::priority_);
    type.Field("panStereo", &AudioSourceCore::panStereo_);
    type.Field("reverbZoneMix", &AudioSourceCore::reverbZoneMix_);
    type.Field("dopplerLevel", &AudioSourceCore::dopplerLevel_);
    type.Field("spread", &AudioSourceCore::spread_);
    type.Field("mute", &AudioSourceCore::mute_);
    type.Field("bypassEffects", &AudioSourceCore::bypassEffects_);
    type.Field("bypassListenerEffects", &AudioSourceCore::bypassListenerEffects_);
    type.Field("bypassReverbZones", &AudioSourceCore::bypassReverbZones_);
}

// A listener describes no fields of its own: the volume is global and belongs to Audio, and the
// pose is read from the transform.
ENGINE_DESCRIBE(AudioListener) { (void)type; }

// ---- Filters ----

namespace {

// A float inside a filter's settings record, stored flat on the component.
template <class T, class S>
void SettingField(TypeBuilder<T>& type, std::string name, S T::*settings, float S::*member) {
    // C++ has no single member pointer to a field inside a member, so two are kept and applied in
    // turn: for the low-pass, first s_, then cutoffFrequency. The float then appears as a direct
    // field of the component.
    FieldInfo f;
    f.name = std::move(name);
    f.type = &TypeOf<float>();
    f.owner = &type.Info();
    // self must point to the T object itself, since a cast from void* makes no base-class
    // adjustment.
    f.address = [settings, member](void* self) -> void* { return &(static_cast<T*>(self)->*settings.*member); };
    TypeInfo::Builder{type.Info()}.AddField(std::move(f));
}

}  // namespace

ENGINE_DESCRIBE(AudioLowPassFilter) {
    SettingField(type, "cutoffFrequency", &AudioLowPassFilter::s_, &LowPassSettings::cutoffFrequency);
    SettingField(type, "lowpassResonanceQ", &AudioLowPassFilter::s_, &LowPassSettings::resonanceQ);
}

ENGINE_DESCRIBE(AudioHighPassFilter) {
    SettingField(type, "cutoffFrequency", &AudioHighPassFilter::s_, &HighPassSettings::cutoffFrequency);
    SettingField(type, "highpassResonanceQ", &AudioHighPassFilter::s_, &HighPassSettings::resonanceQ);
}

ENGINE_DESCRIBE(AudioEchoFilter) {
    SettingField(type, "delay", &AudioEchoFilter::s_, &EchoSettings::delay);
    SettingField(type, "decayRatio", &AudioEchoFilter::s_, &EchoSettings::decayRatio);
    SettingField(type, "wetMix", &AudioEchoFilter::s_, &EchoSettings::wetMix);
    SettingField(type, "dryMix", &AudioEchoFilter::s_, &EchoSettings::dryMix);
}

ENGINE_DESCRIBE(AudioChorusFilter) {
    SettingField(type, "dryMix", &AudioChorusFilter::s_, &ChorusSettings::dryMix);
    SettingField(type, "wetMix1", &AudioChorusFilter::s_, &ChorusSettings::wetMix1);
    SettingField(type, "wetMix2", &AudioChorusFilter::s_, &ChorusSettings::wetMix2);
    SettingField(type, "wetMix3", &AudioChorusFilter::s_, &ChorusSettings::wetMix3);
    SettingField(type, "delay", &AudioChorusFilter::s_, &ChorusSettings::delay);
    SettingField(type, "rate", &AudioChorusFilter::s_, &ChorusSettings::rate);
    SettingField(type, "depth", &AudioChorusFilter::s_, &ChorusSettings::depth);
}

ENGINE_DESCRIBE(AudioDistortionFilter) {
    SettingField(type, "distortionLevel", &AudioDistortionFilter::s_, &DistortionSettings::distortionLevel);
}

ENGINE_DESCRIBE(AudioReverbFilter) {
    // Built by hand because SettingField describes floats only and this field is an enum.
    FieldInfo preset;
    preset.name = "reverbPreset";
    preset.type = &TypeOf<ReverbPreset>();
    preset.owner = &type.Info();
    preset.address = [](void* self) -> void* { return &static_cast<AudioReverbFilter*>(self)->s_.preset; };
    TypeInfo::Builder{type.Info()}.AddField(std::move(preset));
    SettingField(type, "dryLevel", &AudioReverbFilter::s_, &ReverbSettings::dryLevel);
    SettingField(type, "room", &AudioReverbFilter::s_, &ReverbSettings::room);
    SettingField(type, "roomHF", &AudioReverbFilter::s_, &ReverbSettings::roomHF);
    SettingField(type, "roomLF", &AudioReverbFilter::s_, &ReverbSettings::roomLF);
    SettingField(type, "decayTime", &AudioReverbFilter::s_, &ReverbSettings::decayTime);
    SettingField(type, "decayHFRatio", &AudioReverbFilter::s_, &ReverbSettings::decayHFRatio);
    SettingField(type, "reflectionsLevel", &AudioReverbFilter::s_, &ReverbSettings::reflectionsLevel);
    SettingField(type, "reflectionsDelay", &AudioReverbFilter::s_, &ReverbSettings::reflectionsDelay);
    SettingField(type, "reverbLevel", &AudioReverbFilter::s_, &ReverbSettings::reverbLevel);
    SettingField(type, "reverbDelay", &AudioReverbFilter::s_, &ReverbSettings::reverbDelay);
    SettingField(type, "hfReference", &AudioReverbFilter::s_, &ReverbSettings::hfReference);
    SettingField(type, "lfReference", &AudioReverbFilter::s_, &ReverbSettings::lfReference);
    SettingField(type, "diffusion", &AudioReverbFilter::s_, &ReverbSettings::diffusion);
    SettingField(type, "density", &AudioReverbFilter::s_, &ReverbSettings::density);
}

namespace {

// None is 0, so the real kinds run from 1 to 6 and serve as indices into the seen array of
// CollectFilters.
enum class FilterKind : uint8_t { None, LowPass, HighPass, Echo, Chorus, Distortion, Reverb };
// Has to equal the number of kinds other than None: it sizes the seen array and ends the scan
// early once each kind has turned up.
constexpr int kFilterKinds = 6;

// The filter kind of one component, by dynamic cast in the order the kinds are looked up.
FilterKind KindByCast(const Component& c) {
    if (dynamic_cast<const AudioLowPassFilter*>(&c)) return FilterKind::LowPass;
    if (dynamic_cast<const AudioHighPassFilter*>(&c)) return FilterKind::HighPass;
    if (dynamic_cast<const AudioEchoFilter*>(&c)) return FilterKind::Echo;
    if (dynamic_cast<const AudioChorusFilter*>(&c)) return FilterKind::Chorus;
    if (dynamic_cast<const AudioDistortionFilter*>(&c)) return FilterKind::Distortion;
    if (dynamic_cast<const AudioReverbFilter*>(&c)) return FilterKind::Reverb;
    return FilterKind::None;
}

// Every component of one type has the same kind, so the cast runs once per component type:
// a small open-addressed table keyed by the type's descriptor (which lives for the program).
// When the table is full the cast runs every time. Main thread.
class FilterKindCache {
public:
    FilterKind Of(const Component& c) {
        const ComponentType* type = &c.Type();
        // The low four bits are dropped because aligned addresses hardly differ there, and the
        // mask folds the rest into the table. An address ending in 0x1230 starts at slot 0x23,
        // which is 35.
        size_t i = (reinterpret_cast<uintptr_t>(type) >> 4) & (kSlots - 1);
        for (size_t probe = 0; probe < kSlots; ++probe, i = (i + 1) & (kSlots - 1)) {
            if (keys_[i] == type) return kinds_[i];
            // Entries are not removed, so an empty slot proves that the type isn't in the table
            // yet. A result of None is cached as well, which spares non-filter components the
            // casts next time.
            if (keys_[i] == nullptr) {
                keys_[i] = type;
                kinds_[i] = KindByCast(c);
                return kinds_[i];
            }
        }
        return KindByCast(c);
    }

private:
    // Must stay a power of two, or masking with kSlots - 1 would leave some slots out of reach.
    static constexpr size_t kSlots = 256;
    std::array<const ComponentType*, kSlots> keys_{};
    std::array<FilterKind, kSlots> kinds_{};
};

FilterKindCache& Kinds() {
    static FilterKindCache cache;
    return cache;
}

template <class F, class S>
void Take(const Component& c, std::optional<S>& slot) {
    // Needs no check, because the kind that selected F came from a dynamic cast to F on this
    // component type. A disabled filter leaves the slot empty.
    const auto& f = static_cast<const F&>(c);
    if (f.IsEnabled()) slot = f.Settings();
}

}  // namespace

// One pass over the components. The first component of each kind decides that kind, enabled
// or not (a disabled first filter hides a later one of the same kind).
void CollectFilters(const SceneObject& object, AudioFilterChain& out) {
    // The caller may pass a chain filled by an earlier call; without this reset a removed or
    // disabled filter would linger in it.
    out = AudioFilterChain{};
    FilterKindCache& kinds = Kinds();
    // Indexed by the enum value, hence one extra element for None, which stays unused.
    bool seen[kFilterKinds + 1] = {};
    int found = 0;
    const size_t n = object.ComponentCount();
    for (size_t i = 0; i < n && found < kFilterKinds; ++i) {
        const Component& c = object.ComponentAt(i);
        const FilterKind kind = kinds.Of(c);
        if (kind == FilterKind::None) continue;
        const auto k = static_cast<size_t>(kind);
        if (seen[k]) continue;
        // Marked before Take looks at the enabled state, and that gives the first filter its say:
        // a disabled low-pass at 800 Hz followed by an enabled one at 2000 Hz leaves out.lowPass
        // empty.
        seen[k] = true;
        ++found;
        switch (kind) {
            case FilterKind::LowPass: Take<AudioLowPassFilter>(c, out.lowPass); break;
            case FilterKind::HighPass: Take<AudioHighPassFilter>(c, out.highPass); break;
            case FilterKind::Echo: Take<AudioEchoFilter>(c, out.echo); break;
            case FilterKind::Chorus: Take<AudioChorusFilter>(c, out.chorus); break;
            case FilterKind::Distortion: Take<AudioDistortionFilter>(c, out.distortion); break;
            case FilterKind::Reverb: Take<AudioReverbFilter>(c, out.reverb); break;
            default: break;
        }
    }
}

AudioFilterChain CollectFilters(const SceneObject& object) {
    AudioFilterChain chain;
    CollectFilters(object, chain);
    return chain;
}

// ---- AudioListener ----

AudioListener::AudioListener() { InstallAudioFrameSlot(); }

// Copying doesn't register the new listener with Audio; that is left to its own OnEnabled.
AudioListener::AudioListener(const AudioListener& other) : Behaviour(other), AudioListenerTarget() {
    InstallAudioFrameSlot();
}

// Audio is handed this object's pointer, and OnDisabled withdraws the same pointer, so the two
// calls must stay paired.
void AudioListener::OnEnabled() { Audio::RegisterListener(this); }
void AudioListener::OnDisabled() { Audio::UnregisterListener(this); }

// Reads the pose afresh on each call, so a moving object needs no change notification, but the two
// values are only as recent as the last sync.
void AudioListener::SyncListener() {
    listenerPosition = GetTransform().Position();
    listenerRotation = GetTransform().Rotation();
}

}  // namespace engine
