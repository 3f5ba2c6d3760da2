/*
 * Connects audio values to the asset system and the JSON codec. Loading a sound or mixer file
 * records a handle to its asset in a process-wide table, and the Write functions search those
 * tables to turn a live clip, mixer, group or snapshot back into an asset path. The Read functions
 * go the other way through Assets::Load, which can itself run the loaders here.
 * AudioMixerAsset::Parse builds a mixer from its file in the order groups, parameters, snapshots,
 * since the later two refer to groups. RegisterAudioTypes hooks up the loaders and reflected types
 * and may be entered again from the Fill functions.
 */
#include "platform/audio/AudioTypes.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioFilter.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FileReport.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/math/Scalar.h"
#include "platform/reflect/JsonCodec.h"

namespace engine {

namespace {

using detail::Json;

using text::Quote;

// Loaded clip and mixer assets, so that a value in memory can be written back as its path.
// Entries of dropped assets read as absent handles and are skipped.
std::unordered_map<uint64_t, Ref<AudioClipAsset>>& ClipAssets() {
    // A function-local static is built on first use, so the table is ready even when the first
    // call comes from another file's static initialisation. The key is the clip's Id.
    static std::unordered_map<uint64_t, Ref<AudioClipAsset>> assets;
    return assets;
}
std::vector<Ref<AudioMixerAsset>>& MixerAssets() {
    static std::vector<Ref<AudioMixerAsset>> assets;
    return assets;
}

// The caller owns the returned asset; the table keeps just a Ref to it. Null means the bytes did
// not decode, and then nothing is recorded.
std::unique_ptr<Object> LoadClip(const std::string& path, const std::string& contents) {
    const auto bytes = std::as_bytes(std::span<const char>(contents.data(), contents.size()));
    const size_t slash = path.rfind('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // Strips only the last extension, and not a dot in first place: "sfx/step.left.wav" becomes
    // "step.left", while ".wav" stays ".wav".
    if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    std::shared_ptr<AudioClip> clip = AudioClip::Decode(name, bytes);
    if (!clip) return nullptr;
    auto asset = std::make_unique<AudioClipAsset>(std::move(clip));
    // The Id is read through the asset because the local clip pointer was moved from on the line
    // above. A second asset with the same clip Id replaces the earlier entry.
    ClipAssets()[asset->Clip()->Id()] = Ref<AudioClipAsset>(asset.get());
    return asset;
}

// A file that Parse rejects as a whole adds no entry, so MixerPath and WriteSnapshot see only
// mixers that were built.
std::unique_ptr<Object> LoadMixer(const std::string& path, const std::string& contents) {
    std::unique_ptr<AudioMixerAsset> asset = AudioMixerAsset::Parse(path, contents);
    if (!asset) return nullptr;
    MixerAssets().push_back(Ref<AudioMixerAsset>(asset.get()));
    return asset;
}

// Scans linearly for a live asset whose mixer equals this one. An empty result means none was
// found, for example for a mixer created in code, and the writers turn that into null.
std::string MixerPath(const AudioMixer& mixer) {
    for (const Ref<AudioMixerAsset>& a : MixerAssets())
        if (const AudioMixerAsset* p = a.TryGet(); p && p->Mixer() == mixer) return Assets::PathOf(*p);
    return {};
}

// The report callback is optional. Without one the message is dropped, but the readers still leave
// the old value in place.
void Report(detail::JsonReadContext& ctx, const std::string& problem) {
    if (ctx.report) ctx.report(problem);
}

// The asset path of {"$asset": path, <extra>: ...}; empty (after a report) for another form.
std::string AssetPathOf(const Json& j, std::string_view extra, detail::JsonReadContext& ctx, const std::string& where) {
    // The key count must match exactly. With extra "group", {"$asset": "a.mixer", "group":
    // "Master/Music"} has size 2 and passes; a third key or a missing "group" fails.
    const bool shape = j.is_object() && j.contains("$asset") && j.size() == (extra.empty() ? 1u : 2u) &&
                       (extra.empty() || j.contains(std::string(extra)));
    const std::string form = extra.empty() ? "{\"$asset\": path}" : "{\"$asset\": path, \"" + std::string(extra) + "\": name}";
    // The shape test must come first: the indexing after it is on a const object, where looking up
    // an absent key is not allowed.
    if (!shape || !j["$asset"].is_string() || (!extra.empty() && !j[std::string(extra)].is_string())) {
        Report(ctx, where + ": expected " + form + " or null, found " + detail::KindName(j) + "; the value is kept");
        return {};
    }
    return j["$asset"].get<std::string>();
}

// Returns an empty mixer after reporting a failed load, so callers only test the result and must
// not report again.
AudioMixer ReadMixerAsset(const std::string& path, detail::JsonReadContext& ctx, const std::string& where) {
    Ref<AudioMixerAsset> asset = Assets::Load<AudioMixerAsset>(path);
    if (!asset) {
        Report(ctx, where + ": no audio mixer at " + Quote(path) + "; the value is kept");
        return {};
    }
    return asset->Mixer();
}

// ---- Clips ----

Json WriteClip(const void* value, detail::JsonWriteContext&) {
    const AudioClipPtr& clip = *static_cast<const AudioClipPtr*>(value);
    if (!clip) return nullptr;
    // A clip with no live loaded asset, such as one built in code, has no path to name and is
    // written as null. Reading that null back clears the field.
    auto it = ClipAssets().find(clip->Id());
    if (it == ClipAssets().end() || !it->second) return nullptr;
    return Json{{"$asset", Assets::PathOf(*it->second)}};
}

// Null clears the clip, while a malformed value or a failed load leaves it untouched. The
// assignment therefore comes last, after the checks have passed.
void ReadClip(const Json& j, void* value, detail::JsonReadContext& ctx, const std::string& where) {
    AudioClipPtr& clip = *static_cast<AudioClipPtr*>(value);
    if (j.is_null()) {
        clip.reset();
        return;
    }
    const std::string path = AssetPathOf(j, "", ctx, where);
    if (path.empty()) return;
    Ref<AudioClipAsset> asset = Assets::Load<AudioClipAsset>(path);
    if (!asset) return Report(ctx, where + ": no audio clip at " + Quote(path) + "; the value is kept");
    clip = asset->Clip();
}

// ---- Mixers, groups, snapshots ----

Json WriteMixer(const void* value, detail::JsonWriteContext&) {
    const AudioMixer& mixer = *static_cast<const AudioMixer*>(value);
    if (!mixer) return nullptr;
    const std::string path = MixerPath(mixer);
    if (path.empty()) return nullptr;
    return Json{{"$asset", path}};
}

void ReadMixer(const Json& j, void* value, detail::JsonReadContext& ctx, const std::string& where) {
    AudioMixer& mixer = *static_cast<AudioMixer*>(value);
    if (j.is_null()) {
        mixer = {};
        return;
    }
    const std::string path = AssetPathOf(j, "", ctx, where);
    if (path.empty()) return;
    // Assigns only a non-empty mixer, so a failed load, already reported by ReadMixerAsset, keeps
    // the old one.
    if (AudioMixer m = ReadMixerAsset(path, ctx, where)) mixer = m;
}

// A group is stored as its mixer's asset path plus its own path inside that mixer. If the mixer
// has no known asset the whole value becomes null, as the group path alone could not be resolved.
Json WriteGroup(const void* value, detail::JsonWriteContext&) {
    const AudioMixerGroup& group = *static_cast<const AudioMixerGroup*>(value);
    if (!group) return nullptr;
    const std::string path = MixerPath(group.Mixer());
    if (path.empty()) return nullptr;
    return Json{{"$asset", path}, {"group", group.Path()}};
}

void ReadGroup(const Json& j, void* value, detail::JsonReadContext& ctx, const std::string& where) {
    AudioMixerGroup& group = *static_cast<AudioMixerGroup*>(value);
    if (j.is_null()) {
        group = {};
        return;
    }
    const std::string path = AssetPathOf(j, "group", ctx, where);
    if (path.empty()) return;
    const AudioMixer mixer = ReadMixerAsset(path, ctx, where);
    if (!mixer) return;
    // Needs no type check here: AssetPathOf returned a path, which it does only when "group" is
    // present and a string.
    const std::string name = j["group"].get<std::string>();
    AudioMixerGroup found = mixer.FindGroup(name);
    if (!found) return Report(ctx, where + ": the mixer " + Quote(path) + " has no group " + Quote(name) + "; the value is kept");
    group = found;
}

Json WriteSnapshot(const void* value, detail::JsonWriteContext&) {
    const AudioMixerSnapshot& snapshot = *static_cast<const AudioMixerSnapshot*>(value);
    if (!snapshot) return nullptr;
    for (const Ref<AudioMixerAsset>& a : MixerAssets()) {
        const AudioMixerAsset* p = a.TryGet();
        // Different mixers can have snapshots of the same name, so finding the name is not enough.
        // The found snapshot must also equal the value, which picks the mixer it really belongs
        // to.
        if (p && p->Mixer().FindSnapshot(snapshot.Name()) == snapshot)
            return Json{{"$asset", Assets::PathOf(*p)}, {"snapshot", snapshot.Name()}};
    }
    return nullptr;
}

// Follows the same rule as ReadGroup: null clears, and a bad form, an unknown mixer or an unknown
// snapshot name keeps the current value.
void ReadSnapshot(const Json& j, void* value, detail::JsonReadContext& ctx, const std::string& where) {
    AudioMixerSnapshot& snapshot = *static_cast<AudioMixerSnapshot*>(value);
    if (j.is_null()) {
        snapshot = {};
        return;
    }
    const std::string path = AssetPathOf(j, "snapshot", ctx, where);
    if (path.empty()) return;
    const AudioMixer mixer = ReadMixerAsset(path, ctx, where);
    if (!mixer) return;
    const std::string name = j["snapshot"].get<std::string>();
    AudioMixerSnapshot found = mixer.FindSnapshot(name);
    if (!found)
        return Report(ctx, where + ": the mixer " + Quote(path) + " has no snapshot " + Quote(name) + "; the value is kept");
    snapshot = found;
}

// Lets reflection create and destroy a T through void*. The two lambdas must use the same T, since
// the deleter casts back to it before deleting.
template <class T>
void SetFactory(TypeInfo& t) {
    TypeInfo::Builder b{t};
    b.SetFactory([]() -> void* { return new T(); }, [](void* p) { delete static_cast<T*>(p); });
}

// ---- Mixer files ----

// A finite number, or the default when absent; false (after an error line) otherwise.
bool ReadNumber(const Json& item, const char* key, float fallback, float& out, const std::string& where,
                FileReport& problems) {
    auto it = item.find(key);
    if (it == item.end()) {
        out = fallback;
        return true;
    }
    // Only an absent key gets the default. A key that is present with null, a string or another
    // kind is an error, and out is then left unset.
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        problems.Error(where + ": \"" + key + "\" must be a finite number; the item is skipped");
        return false;
    }
    out = static_cast<float>(it->get<double>());
    return true;
}

// An absent key and a non-string value both give an empty string, so callers handle them as one
// case.
std::string Text(const Json& item, const char* key) {
    auto it = item.find(key);
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Failures come at two levels. Text that is not JSON, or whose root is not an object, yields null;
// a bad item inside a valid file is reported and skipped, and the asset is still returned with the
// rest.
std::unique_ptr<AudioMixerAsset> AudioMixerAsset::Parse(const std::string& path, const std::string& text) {
    detail::JsonSyntaxError syntax;
    const Json root = detail::ParseJson(text, &syntax);
    if (root.is_discarded()) {
        Log::Error(path + ": not JSON: " + syntax.Describe());
        return nullptr;
    }
    if (!root.is_object()) {
        Log::Error(path + ": not a mixer file (expected a JSON object)");
        return nullptr;
    }
    FileReport problems(path);
    const size_t slash = path.rfind('/');
    std::string stem = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
    // The file's own "name" wins if it is a string; otherwise "audio/main.mixer" is named "main".
    const std::string name = root.contains("name") && root["name"].is_string() ? root["name"].get<std::string>() : stem;
    AudioMixer mixer = AudioMixer::Create(name);
    // Volume and pitch a group was listed with, kept aside as the defaults for snapshot entries
    // that leave one of them out.
    struct Base {
        float volume, pitch;
    };
    std::vector<Base> base{{0.0f, 1.0f}};  // by group index; the root first

    // The group of exactly this full path.
    auto exact = [&mixer](std::string_view full) -> AudioMixerGroup {
        // FindMatchingGroups can return groups whose path is not the one asked for, so the full
        // path is compared. Parent and duplicate checks depend on this exactness.
        for (const AudioMixerGroup& g : mixer.FindMatchingGroups(full))
            if (g.Path() == full) return g;
        return {};
    };
    // Returns null both for an absent section, which is fine and silent, and for one that is not
    // an array, which is reported. The pointer refers into root and is valid as long as root
    // lives.
    auto list = [&](const char* key) -> const Json* {
        auto it = root.find(key);
        if (it == root.end()) return nullptr;
        if (!it->is_array()) {
            std::string problem = "\"";
            problem += key;
            problem += "\" must be an array; it is skipped";
            problems.Error(problem);
            return nullptr;
        }
        return &*it;
    };

    if (const Json* groups = list("groups")) {
        for (size_t i = 0; i < groups->size(); ++i) {
            const Json& g = (*groups)[i];
            const std::string where = "group " + std::to_string(i);
            const std::string full = g.is_object() ? Text(g, "path") : std::string();
            const size_t cut = full.rfind('/');
            // Requires a slash with a name after it. "Master" alone is refused because the root
            // already exists, and "Master/Music/" because its last part is empty.
            if (full.empty() || cut == std::string::npos || cut + 1 == full.size()) {
                problems.Error(where + ": expected {\"path\": \"Master/...\"} under the root \"Master\"; skipped");
                continue;
            }
            // "Master/Music/Drums" splits into the parent "Master/Music" and the leaf "Drums". The
            // parent must already be in the mixer, so parents are listed before children, and
            // skipping a parent also skips what is under it.
            const std::string parentPath = full.substr(0, cut);
            const AudioMixerGroup parent = exact(parentPath);
            if (!parent) {
                problems.Error(where + " " + Quote(full) + ": its parent " + Quote(parentPath) + " is not listed before it; skipped");
                continue;
            }
            if (exact(full)) {
                problems.Error(where + " " + Quote(full) + ": listed twice; skipped");
                continue;
            }
            float volume = 0, pitch = 1;
            // Both numbers are checked before the mixer is touched, so a skipped group leaves
            // neither a group nor a base entry behind.
            if (!ReadNumber(g, "volume", 0.0f, volume, where, problems) || !ReadNumber(g, "pitch", 1.0f, pitch, where, problems)) continue;
            mixer.AddGroup(full.substr(cut + 1), parent, volume, pitch);
            // Must stay paired with AddGroup: position in base is the group's index in the mixer,
            // with the root at 0 and the first added group at 1. Only the volume is clamped; the
            // pitch is stored as read.
            base.push_back({math::Clamp(volume, kMixerMinDecibels, kMixerMaxDecibels), pitch});
        }
    }

    if (const Json* parameters = list("parameters")) {
        const TypeInfo& propertyType = TypeOf<MixerProperty>();
        for (size_t i = 0; i < parameters->size(); ++i) {
            const Json& p = (*parameters)[i];
            const std::string where = "parameter " + std::to_string(i);
            const std::string pname = p.is_object() ? Text(p, "name") : std::string();
            if (pname.empty()) {
                problems.Error(where + ": expected {\"name\": ..., \"group\": ..., \"property\": ...}; skipped");
                continue;
            }
            const std::string groupPath = Text(p, "group");
            // An empty path gives an empty group without asking the mixer, so a missing "group" is
            // reported like an unknown one.
            const AudioMixerGroup group = groupPath.empty() ? AudioMixerGroup{} : mixer.FindGroup(groupPath);
            if (!group) {
                problems.Error(where + " " + Quote(pname) + ": no group " + Quote(groupPath) + "; skipped");
                continue;
            }
            // An absent "property" means Volume. One that is present is taken from the file and
            // must parse as a MixerProperty name through the enum's reflection data.
            const std::string propertyName = p.contains("property") ? Text(p, "property") : "Volume";
            const std::optional<int32_t> property = propertyType.Enum()->TryParse(propertyName);
            if (!property) {
                problems.Error(where + " " + Quote(pname) + ": \"property\" is one of \"Volume\", \"Pitch\", \"Stored\"; skipped");
                continue;
            }
            // The first parameter of a name is kept and later ones are skipped. Snapshots follow
            // the same rule below.
            if (mixer.GetParameter(pname)) {
                problems.Error(where + " " + Quote(pname) + ": exposed twice; skipped");
                continue;
            }
            mixer.ExposeParameter(pname, group, static_cast<MixerProperty>(*property));
        }
    }

    if (const Json* snapshots = list("snapshots")) {
        for (size_t i = 0; i < snapshots->size(); ++i) {
            const Json& s = (*snapshots)[i];
            const std::string where = "snapshot " + std::to_string(i);
            const std::string sname = s.is_object() ? Text(s, "name") : std::string();
            if (sname.empty()) {
                problems.Error(where + ": expected {\"name\": ..., \"groups\": {...}}; skipped");
                continue;
            }
            if (mixer.FindSnapshot(sname)) {
                problems.Error(where + " " + Quote(sname) + ": listed twice; skipped");
                continue;
            }
            // Added before its groups are read, so a snapshot with no "groups", or with a
            // malformed one, still exists and can be found by name.
            const AudioMixerSnapshot snapshot = mixer.AddSnapshot(sname);
            auto values = s.find("groups");
            if (values == s.end()) continue;
            if (!values->is_object()) {
                problems.Error(where + " " + Quote(sname) + ": \"groups\" must be an object of group paths");
                continue;
            }
            for (auto it = values->begin(); it != values->end(); ++it) {
                const std::string item = where + " " + Quote(sname) + ", group " + Quote(it.key());
                const AudioMixerGroup group = mixer.FindGroup(it.key());
                if (!group) {
                    problems.Error(item + ": no such group; skipped");
                    continue;
                }
                if (!it->is_object()) {
                    problems.Error(item + ": expected {\"volume\": dB, \"pitch\": factor}; skipped");
                    continue;
                }
                // Finds the group's index by comparing handles, to look up its base entry. The
                // group came from this same mixer, so the search ends on a match, and base has an
                // entry there because the two grow together.
                int32_t index = 0;
                while (index < mixer.GroupCount() && !(mixer.Group(index) == group)) ++index;
                const Base& b = base[static_cast<size_t>(index)];
                float volume = 0, pitch = 1;
                // A value left out falls back to the group's own, not to 0 and 1. For a group
                // listed with pitch 1.5, the entry {"volume": -10} sets volume -10 and pitch 1.5.
                if (!ReadNumber(*it, "volume", b.volume, volume, item, problems) ||
                    !ReadNumber(*it, "pitch", b.pitch, pitch, item, problems))
                    continue;
                snapshot.Set(group, volume, pitch);
            }
        }
    }
    return std::make_unique<AudioMixerAsset>(std::move(mixer));
}

namespace detail {

// RegisterAudioTypes runs last in these Fill functions, so the type already has its factory and
// codec when the others are described. Calling it from here means that describing one of these
// types also brings in the loaders and the remaining audio types.
void FillAudioClipType(TypeInfo& t) {
    SetFactory<AudioClipPtr>(t);
    SetCustomJsonCodec(t, CustomJsonCodec{&WriteClip, &ReadClip});
    RegisterAudioTypes();
}
void FillAudioMixerType(TypeInfo& t) {
    SetFactory<AudioMixer>(t);
    SetCustomJsonCodec(t, CustomJsonCodec{&WriteMixer, &ReadMixer});
    RegisterAudioTypes();
}
void FillAudioMixerGroupType(TypeInfo& t) {
    SetFactory<AudioMixerGroup>(t);
    SetCustomJsonCodec(t, CustomJsonCodec{&WriteGroup, &ReadGroup});
    RegisterAudioTypes();
}
void FillAudioMixerSnapshotType(TypeInfo& t) {
    SetFactory<AudioMixerSnapshot>(t);
    SetCustomJsonCodec(t, CustomJsonCodec{&WriteSnapshot, &ReadSnapshot});
    RegisterAudioTypes();
}

}  // namespace detail

// Can be called repeatedly; the work is done once. Loaders come before the types, and the clip
// loader serves both sound extensions.
void RegisterAudioTypes() {
    static bool loaders = false;
    if (!loaders) {
        loaders = true;
        Assets::RegisterLoader(".wav", &LoadClip);
        Assets::RegisterLoader(".ogg", &LoadClip);
        Assets::RegisterLoader(".mixer", &LoadMixer);
    }
    static bool types = false;
    if (types) return;
    // Set before the TypeOf calls, not after: describing the clip, mixer, group and snapshot types
    // can lead back here through the Fill functions, and the flag makes that inner call return at
    // once instead of recursing.
    types = true;
    (void)TypeOf<AudioClipAsset>();
    (void)TypeOf<AudioMixerAsset>();
    (void)TypeOf<AudioClipPtr>();
    (void)TypeOf<AudioMixer>();
    (void)TypeOf<AudioMixerGroup>();
    (void)TypeOf<AudioMixerSnapshot>();
    (void)TypeOf<AudioRolloffMode>();
    (void)TypeOf<ReverbPreset>();
    (void)TypeOf<MixerProperty>();
    (void)TypeOf<AudioSource>();
    (void)TypeOf<AudioListener>();
    (void)TypeOf<AudioLowPassFilter>();
    (void)TypeOf<AudioHighPassFilter>();
    (void)TypeOf<AudioEchoFilter>();
    (void)TypeOf<AudioChorusFilter>();
    (void)TypeOf<AudioDistortionFilter>();
    (void)TypeOf<AudioReverbFilter>();
}

}  // namespace engine
