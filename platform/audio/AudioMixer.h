#pragma once
// The audio mixer: a data asset with a tree of groups under "Master", exposed parameters
// and snapshots. Our own software graph: a source's gain is multiplied by every group's
// gain on its path to the root, and its pitch by every group's pitch.
//
// Volumes are in decibels, clamped to [-80, 20]; -80 dB and below is silence. Snapshots hold
// a volume and a pitch per group; BlendTo moves every group linearly (in dB) from where it
// is to the snapshot over the given seconds of unscaled time (0 = at once). A set exposed
// parameter overrides its group's property whatever the snapshots do, until cleared.
//
// AudioMixer, AudioMixerGroup and AudioMixerSnapshot are handles: copies share one mixer and
// compare by identity. A default-made handle is empty; using it throws MissingObject.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
struct MixerState;
}

inline constexpr float kMixerMinDecibels = -80.0f;
inline constexpr float kMixerMaxDecibels = 20.0f;

// Decibels to a gain factor: 0 at or below -80 dB.
float MixerDecibelsToGain(float decibels);

// Which group property an exposed parameter drives. `Stored` keeps the value and drives
// nothing (a parameter the game writes that has no audible meaning here).
enum class MixerProperty { Volume, Pitch, Stored };

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup() = default;
    explicit operator bool() const { return state_ != nullptr; }

    const std::string& Name() const;
    // Names from the root down, joined by '/': "Master/Music Master/Music".
    std::string Path() const;
    // Empty for the root.
    AudioMixerGroup Parent() const;
    AudioMixer Mixer() const;

    // This group's own volume and pitch now: the snapshot blend, or a set parameter.
    float VolumeDecibels() const;
    float Pitch() const;
    // Products of the gains and pitches from this group up to the root.
    float PathGain() const;
    float PathPitch() const;

    friend bool operator==(const AudioMixerGroup&, const AudioMixerGroup&) = default;

private:
    friend class AudioMixer;
    friend class AudioMixerSnapshot;
    AudioMixerGroup(std::shared_ptr<detail::MixerState> state, int32_t index)
        : state_(std::move(state)), index_(index) {}
    detail::MixerState& State() const;

    std::shared_ptr<detail::MixerState> state_;
    int32_t index_ = -1;
};

class AudioMixerSnapshot {
public:
    AudioMixerSnapshot() = default;
    explicit operator bool() const { return state_ != nullptr; }

    const std::string& Name() const;
    // The snapshot's values for one group of its mixer (ArgumentError for another mixer's group).
    void Set(const AudioMixerGroup& group, float volumeDecibels, float pitch = 1.0f) const;
    // Moves the mixer to this snapshot over `seconds` of unscaled time; <= 0 is at once.
    void BlendTo(float seconds) const;

    friend bool operator==(const AudioMixerSnapshot&, const AudioMixerSnapshot&) = default;

private:
    friend class AudioMixer;
    AudioMixerSnapshot(std::shared_ptr<detail::MixerState> state, int32_t index)
        : state_(std::move(state)), index_(index) {}
    detail::MixerState& State() const;

    std::shared_ptr<detail::MixerState> state_;
    int32_t index_ = -1;
};

class AudioMixer {
public:
    AudioMixer() = default;
    // A mixer with its root group "Master" at 0 dB and pitch 1.
    static AudioMixer Create(std::string name);
    explicit operator bool() const { return state_ != nullptr; }

    const std::string& Name() const;
    AudioMixerGroup Master() const;
    // Adds a group under `parent` (a group of this mixer; ArgumentError otherwise).
    AudioMixerGroup AddGroup(std::string name, const AudioMixerGroup& parent, float volumeDecibels = 0.0f,
                             float pitch = 1.0f);
    int32_t GroupCount() const;
    AudioMixerGroup Group(int32_t index) const;  // IndexOutOfRange
    // Groups whose path is `path`, or ends with "/" + `path`, in creation order.
    std::vector<AudioMixerGroup> FindMatchingGroups(std::string_view path) const;
    // The first of FindMatchingGroups, or empty.
    AudioMixerGroup FindGroup(std::string_view path) const;

    // Names a group property for SetParameter; ArgumentError for a duplicate name.
    void ExposeParameter(std::string name, const AudioMixerGroup& group, MixerProperty property);
    // False for an unknown name or a NaN value. Volumes are clamped to [-80, 20] dB.
    bool SetParameter(std::string_view name, float value);
    // The set value, or the group's current snapshot value when unset; empty if unknown.
    std::optional<float> GetParameter(std::string_view name) const;
    // Returns the parameter to the snapshots; false if unknown.
    bool ClearParameter(std::string_view name);

    // A snapshot holding the groups' values as they were added (or as set since).
    AudioMixerSnapshot AddSnapshot(std::string name);
    AudioMixerSnapshot FindSnapshot(std::string_view name) const;
    // BlendTo on the named snapshot; false if there is none.
    bool TransitionTo(std::string_view snapshot, float seconds);

    friend bool operator==(const AudioMixer&, const AudioMixer&) = default;

private:
    friend class AudioMixerGroup;
    explicit AudioMixer(std::shared_ptr<detail::MixerState> state) : state_(std::move(state)) {}
    detail::MixerState& State() const;

    std::shared_ptr<detail::MixerState> state_;
};

}  // namespace engine
