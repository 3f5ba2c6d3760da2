/*
 * Keeps a mixer's groups, parameters and snapshots in one shared state that the three handle
 * classes reach through a shared pointer and an index. Groups sit in a flat vector, each with the
 * index of its parent, and path values come from walking those indices up to the root. A group's
 * level is worked out when asked for: a set parameter wins, otherwise the blend is evaluated
 * against the unscaled clock. BlendTo only records start and end values, so no per-frame update is
 * needed. Groups and snapshots are added but not removed, which keeps the indices in handles
 * valid.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>

#include "platform/core/Error.h"
#include "platform/core/Time.h"
#include "platform/math/Scalar.h"

namespace engine {
namespace detail {

struct MixerValues {
    float volumeDb = 0.0f;
    float pitch = 1.0f;
};

struct MixerGroupData {
    std::string name;
    // Index into the groups vector, -1 for the root. A parent exists before its children, so this
    // index is lower than the group's own and a walk upwards has to end.
    int32_t parent = -1;
    // Snapshot blend: from `from` at `start` to `to` over `duration` unscaled seconds.
    MixerValues from, to;
    double start = 0.0;
    double duration = 0.0;
    // Set exposed parameters.
    std::optional<float> volumeOverride, pitchOverride;
};

struct MixerParameter {
    std::string name;
    int32_t group = 0;
    MixerProperty property = MixerProperty::Volume;
    std::optional<float> value;
};

struct MixerSnapshotData {
    std::string name;
    // Runs parallel to MixerState::groups: AddSnapshot fills it, AddGroup extends it, and BlendTo
    // indexes it by group without a check.
    std::vector<MixerValues> values;  // one per group
};

struct MixerState {
    std::string name;
    std::vector<MixerGroupData> groups;
    std::vector<MixerParameter> parameters;
    std::vector<MixerSnapshotData> snapshots;

    // From 0 to -20 dB over 2 s, a call 0.5 s after the start gets f = 0.25 and returns -5 dB. A
    // zero duration returns the target before the division is reached.
    MixerValues Blended(int32_t index) const {
        const MixerGroupData& g = groups[static_cast<size_t>(index)];
        if (g.duration <= 0.0) return g.to;
        const double t = (Time::UnscaledNowDouble() - g.start) / g.duration;
        if (t >= 1.0) return g.to;
        const float f = t <= 0.0 ? 0.0f : static_cast<float>(t);
        return {math::LerpUnclamped(g.from.volumeDb, g.to.volumeDb, f), math::LerpUnclamped(g.from.pitch, g.to.pitch, f)};
    }
    // A set parameter hides the blend, which goes on underneath; once it is cleared, the group
    // shows wherever the blend has got to.
    float Volume(int32_t index) const {
        const auto& o = groups[static_cast<size_t>(index)].volumeOverride;
        return o ? *o : Blended(index).volumeDb;
    }
    float Pitch(int32_t index) const {
        const auto& o = groups[static_cast<size_t>(index)].pitchOverride;
        return o ? *o : Blended(index).pitch;
    }
    MixerParameter* FindParameter(std::string_view n) {
        for (auto& p : parameters) if (p.name == n) return &p;
        return nullptr;
    }
};

}  // namespace detail

namespace {
float ClampDb(float db) { return math::Clamp(db, kMixerMinDecibels, kMixerMaxDecibels); }
}  // namespace

float MixerDecibelsToGain(float decibels) {
    // The floor is exact silence rather than a gain of 0.0001, and the negated test sends NaN the
    // same way. Above it, -6 dB gives about 0.5 and 20 dB gives 10.
    if (!(decibels > kMixerMinDecibels)) return 0.0f;
    return static_cast<float>(std::pow(10.0, static_cast<double>(ClampDb(decibels)) / 20.0));
}

// ---- AudioMixerGroup ----

detail::MixerState& AudioMixerGroup::State() const {
    if (!state_) throw MissingObject();
    return *state_;
}

// The reference points into the groups vector, so it holds only until AddGroup makes that vector
// grow.
const std::string& AudioMixerGroup::Name() const { return State().groups[static_cast<size_t>(index_)].name; }

std::string AudioMixerGroup::Path() const {
    const auto& s = State();
    std::string path = s.groups[static_cast<size_t>(index_)].name;
    for (int32_t p = s.groups[static_cast<size_t>(index_)].parent; p >= 0; p = s.groups[static_cast<size_t>(p)].parent) {
        path = s.groups[static_cast<size_t>(p)].name + "/" + path;
    }
    return path;
}

AudioMixerGroup AudioMixerGroup::Parent() const {
    const int32_t p = State().groups[static_cast<size_t>(index_)].parent;
    return p < 0 ? AudioMixerGroup{} : AudioMixerGroup{state_, p};
}

AudioMixer AudioMixerGroup::Mixer() const {
    // Called for its exception: an empty handle throws here instead of yielding an empty mixer.
    State();
    return AudioMixer{state_};
}

float AudioMixerGroup::VolumeDecibels() const { return State().Volume(index_); }
float AudioMixerGroup::Pitch() const { return State().Pitch(index_); }

float AudioMixerGroup::PathGain() const {
    const auto& s = State();
    float gain = 1.0f;
    // Multiplying gains amounts to adding decibels: -6 dB under a parent at -6 dB gives about
    // 0.25. One silent group on the path makes the whole product 0.
    for (int32_t i = index_; i >= 0; i = s.groups[static_cast<size_t>(i)].parent) gain *= MixerDecibelsToGain(s.Volume(i));
    return gain;
}

float AudioMixerGroup::PathPitch() const {
    const auto& s = State();
    float pitch = 1.0f;
    for (int32_t i = index_; i >= 0; i = s.groups[static_cast<size_t>(i)].parent) pitch *= s.Pitch(i);
    return pitch;
}

// ---- AudioMixerSnapshot ----

detail::MixerState& AudioMixerSnapshot::State() const {
    if (!state_) throw MissingObject();
    return *state_;
}

const std::string& AudioMixerSnapshot::Name() const { return State().snapshots[static_cast<size_t>(index_)].name; }

void AudioMixerSnapshot::Set(const AudioMixerGroup& group, float volumeDecibels, float pitch) const {
    auto& s = State();
    // Also catches an empty group handle, whose null state can't equal this one.
    if (group.state_ != state_) throw ArgumentError("The group belongs to another mixer.", "group");
    // Only the snapshot changes. A blend already begun holds its own copy of the targets and needs
    // another BlendTo to pick this up.
    s.snapshots[static_cast<size_t>(index_)].values[static_cast<size_t>(group.index_)] = {ClampDb(volumeDecibels), pitch};
}

void AudioMixerSnapshot::BlendTo(float seconds) const {
    auto& s = State();
    const double now = Time::UnscaledNowDouble();
    const auto& target = s.snapshots[static_cast<size_t>(index_)].values;
    for (size_t i = 0; i < s.groups.size(); ++i) {
        auto& g = s.groups[i];
        // Has to come before the fields below are overwritten, because Blended reads them. A blend
        // cut short thus continues from its present value without a jump. Set parameters are left
        // out of that value.
        g.from = s.Blended(static_cast<int32_t>(i));
        g.to = target[i];
        g.start = now;
        g.duration = seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
    }
}

// ---- AudioMixer ----

AudioMixer AudioMixer::Create(std::string name) {
    auto state = std::make_shared<detail::MixerState>();
    state->name = std::move(name);
    detail::MixerGroupData master;
    master.name = "Master";
    state->groups.push_back(std::move(master));
    return AudioMixer{std::move(state)};
}

detail::MixerState& AudioMixer::State() const {
    if (!state_) throw MissingObject();
    return *state_;
}

const std::string& AudioMixer::Name() const { return State().name; }
AudioMixerGroup AudioMixer::Master() const {
    State();
    return AudioMixerGroup{state_, 0};
}

AudioMixerGroup AudioMixer::AddGroup(std::string name, const AudioMixerGroup& parent, float volumeDecibels, float pitch) {
    auto& s = State();
    if (parent.state_ != state_) throw ArgumentError("The parent group belongs to another mixer.", "parent");
    detail::MixerGroupData g;
    g.name = std::move(name);
    g.parent = parent.index_;
    g.to = g.from = {ClampDb(volumeDecibels), pitch};
    s.groups.push_back(std::move(g));
    // Keeps each snapshot at one entry per group; without it BlendTo would read past the end for
    // the new group.
    for (auto& snap : s.snapshots) snap.values.push_back(s.groups.back().to);
    return AudioMixerGroup{state_, static_cast<int32_t>(s.groups.size() - 1)};
}

int32_t AudioMixer::GroupCount() const { return static_cast<int32_t>(State().groups.size()); }

AudioMixerGroup AudioMixer::Group(int32_t index) const {
    if (index < 0 || index >= GroupCount()) throw IndexOutOfRange();
    return AudioMixerGroup{state_, index};
}

std::vector<AudioMixerGroup> AudioMixer::FindMatchingGroups(std::string_view path) const {
    std::vector<AudioMixerGroup> found;
    // An empty path returns before the state is touched, so this call doesn't throw even on an
    // empty handle.
    if (path.empty()) return found;
    const int32_t n = GroupCount();
    for (int32_t i = 0; i < n; ++i) {
        AudioMixerGroup g{state_, i};
        const std::string full = g.Path();
        const bool exact = full == path;
        // The slash check ties a match to whole names: "Music" finds "Master/Music" but not
        // "Master/MenuMusic".
        const bool suffix = full.size() > path.size() && full.compare(full.size() - path.size(), path.size(), path) == 0 &&
                            full[full.size() - path.size() - 1] == '/';
        if (exact || suffix) found.push_back(g);
    }
    return found;
}

AudioMixerGroup AudioMixer::FindGroup(std::string_view path) const {
    auto all = FindMatchingGroups(path);
    return all.empty() ? AudioMixerGroup{} : all.front();
}

void AudioMixer::ExposeParameter(std::string name, const AudioMixerGroup& group, MixerProperty property) {
    auto& s = State();
    if (group.state_ != state_) throw ArgumentError("The group belongs to another mixer.", "group");
    if (s.FindParameter(name)) throw ArgumentError("A parameter with this name is already exposed.", "name");
    s.parameters.push_back({std::move(name), group.index_, property, std::nullopt});
}

bool AudioMixer::SetParameter(std::string_view name, float value) {
    auto& s = State();
    auto* p = s.FindParameter(name);
    if (p == nullptr || std::isnan(value)) return false;
    auto& g = s.groups[static_cast<size_t>(p->group)];
    switch (p->property) {
        case MixerProperty::Volume:
            // Group and parameter both keep the clamped value, so setting 50 reads back as 20.
            // Pitch is taken as given.
            value = ClampDb(value);
            g.volumeOverride = value;
            break;
        case MixerProperty::Pitch:
            g.pitchOverride = value;
            break;
        default:
            break;
    }
    p->value = value;
    return true;
}

std::optional<float> AudioMixer::GetParameter(std::string_view name) const {
    auto& s = State();
    auto* p = s.FindParameter(name);
    if (p == nullptr) return std::nullopt;
    if (p->value) return p->value;
    switch (p->property) {
        case MixerProperty::Volume: return s.Volume(p->group);
        case MixerProperty::Pitch: return s.Pitch(p->group);
        // A Stored parameter without a value has no group property to fall back on and reads as 0.
        default: return 0.0f;
    }
}

bool AudioMixer::ClearParameter(std::string_view name) {
    auto& s = State();
    auto* p = s.FindParameter(name);
    if (p == nullptr) return false;
    auto& g = s.groups[static_cast<size_t>(p->group)];
    if (p->property == MixerProperty::Volume) g.volumeOverride.reset();
    if (p->property == MixerProperty::Pitch) g.pitchOverride.reset();
    p->value.reset();
    return true;
}

AudioMixerSnapshot AudioMixer::AddSnapshot(std::string name) {
    auto& s = State();
    detail::MixerSnapshotData snap;
    snap.name = std::move(name);
    // Takes the blend targets, not the momentary values: halfway from 0 to -20 dB the snapshot
    // records -20. Set parameters are not captured.
    for (const auto& g : s.groups) snap.values.push_back(g.to);
    s.snapshots.push_back(std::move(snap));
    return AudioMixerSnapshot{state_, static_cast<int32_t>(s.snapshots.size() - 1)};
}

AudioMixerSnapshot AudioMixer::FindSnapshot(std::string_view name) const {
    auto& s = State();
    for (size_t i = 0; i < s.snapshots.size(); ++i) {
        // AddSnapshot accepts duplicate names; the one added first is found.
        if (s.snapshots[i].name == name) return AudioMixerSnapshot{state_, static_cast<int32_t>(i)};
    }
    return {};
}

bool AudioMixer::TransitionTo(std::string_view snapshot, float seconds) {
    auto snap = FindSnapshot(snapshot);
    if (!snap) return false;
    snap.BlendTo(seconds);
    return true;
}

}  // namespace engine
