#pragma once
// The audio types in the type registry, and the data forms of the audio values that scene,
// template and data-asset files name (see docs/data-files.md):
//
//   AudioClipPtr        {"$asset": "Sounds/Door Break.wav"}   a .wav or .ogg file of the store
//   AudioMixer          {"$asset": "Audio/Main.mixer"}         a mixer file of the store
//   AudioMixerGroup     {"$asset": "Audio/Main.mixer", "group": "Master/Music Master/Music"}
//   AudioMixerSnapshot  {"$asset": "Audio/Main.mixer", "snapshot": "Bullet Time"}
//
// null (or a missing field) is none. A group path is matched as AudioMixer::FindGroup does
// (the full path, or its end after a '/'). Include this header wherever a registered type has
// a field of one of these types (lists of them too):
//
//     ENGINE_DESCRIBE(SoundBank) {
//         ENGINE_FIELD(_audioClips);    // std::vector<engine::AudioClipPtr>
//         ENGINE_FIELD(_outputMixer);   // engine::AudioMixerGroup
//     }
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFilters.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSourceCore.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

// Registers the audio components, the audio value kinds and the store's loaders for clips
// (".wav", ".ogg") and mixers (".mixer"). Registering a type with an audio field does it too.
void RegisterAudioTypes();

ENGINE_ENUM(AudioRolloffMode, "Engine.Audio.AudioRolloffMode", Logarithmic, Linear, Custom)
ENGINE_ENUM(ReverbPreset, "Engine.Audio.AudioReverbPreset", Off, Generic, PaddedCell, Room, Bathroom, LivingRoom,
            StoneRoom, Auditorium, ConcertHall, Cave, Arena, Hangar, CarpetedHallway, Hallway, StoneCorridor, Alley,
            Forest, City, Mountains, Quarry, Plain, ParkingLot, SewerPipe, Underwater, Drugged, Dizzy, Psychotic, User)
ENGINE_ENUM(MixerProperty, "Engine.Audio.MixerProperty", Volume, Pitch, Stored)

// A clip as a stored asset (what the ".wav" and ".ogg" loaders make).
class AudioClipAsset : public Object {
    ENGINE_TYPE_NO_MEMBERS(AudioClipAsset, Object, "Engine.Audio.AudioClipAsset");

public:
    AudioClipAsset() = default;
    explicit AudioClipAsset(AudioClipPtr clip) : clip_(std::move(clip)) {}
    const AudioClipPtr& Clip() const { return clip_; }

private:
    AudioClipPtr clip_;
};

// A mixer as a stored asset (what the ".mixer" loader makes). The file:
//
//   {"name": "Main",
//    "groups": [{"path": "Master/Music Master", "volume": 0, "pitch": 1},
//               {"path": "Master/Music Master/Music", "volume": -3}],
//    "parameters": [{"name": "MusicVolume", "group": "Master/Music Master", "property": "Volume"}],
//    "snapshots": [{"name": "Normal"},
//                  {"name": "Bullet Time", "groups": {"Master/Music Master/Music": {"volume": -10, "pitch": 0.5}}}]}
//
// The root "Master" is always there; every other group names its full path, after its
// parent. Volumes are decibels, pitch a factor (defaults 0 and 1). A parameter drives
// "Volume", "Pitch" or nothing ("Stored"). A snapshot starts from the groups' own values and
// overrides those it lists. Bad items are error lines naming the file and are skipped.
class AudioMixerAsset : public Object {
    ENGINE_TYPE_NO_MEMBERS(AudioMixerAsset, Object, "Engine.Audio.AudioMixerAsset");

public:
    AudioMixerAsset() = default;
    explicit AudioMixerAsset(AudioMixer mixer) : mixer_(std::move(mixer)) {}
    const AudioMixer& Mixer() const { return mixer_; }

    // Reads a mixer file; `path` names it in error lines. Null when the text is not a mixer.
    static std::unique_ptr<AudioMixerAsset> Parse(const std::string& path, const std::string& text);

private:
    AudioMixer mixer_;
};

namespace detail {

void FillAudioClipType(TypeInfo& t);
void FillAudioMixerType(TypeInfo& t);
void FillAudioMixerGroupType(TypeInfo& t);
void FillAudioMixerSnapshotType(TypeInfo& t);

template <>
struct Describer<AudioClipPtr> {
    static TypeInfo& New() { return NewTypeInfo("Engine.Audio.AudioClip", TypeKind::Custom, typeid(AudioClipPtr)); }
    static void Fill(TypeInfo& t) { FillAudioClipType(t); }
};
template <>
struct Describer<AudioMixer> {
    static TypeInfo& New() { return NewTypeInfo("Engine.Audio.AudioMixer", TypeKind::Custom, typeid(AudioMixer)); }
    static void Fill(TypeInfo& t) { FillAudioMixerType(t); }
};
template <>
struct Describer<AudioMixerGroup> {
    static TypeInfo& New() {
        return NewTypeInfo("Engine.Audio.AudioMixerGroup", TypeKind::Custom, typeid(AudioMixerGroup));
    }
    static void Fill(TypeInfo& t) { FillAudioMixerGroupType(t); }
};
template <>
struct Describer<AudioMixerSnapshot> {
    static TypeInfo& New() {
        return NewTypeInfo("Engine.Audio.AudioMixerSnapshot", TypeKind::Custom, typeid(AudioMixerSnapshot));
    }
    static void Fill(TypeInfo& t) { FillAudioMixerSnapshotType(t); }
};

}  // namespace detail
}  // namespace engine
