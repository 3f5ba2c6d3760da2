// Registration of the animation types, the data forms of clips and controllers and the
// store's loaders for their files.
#include "platform/anim/AnimTypes.h"

#include <cmath>
#include <unordered_map>

#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/ColorGradient.h"
#include "platform/anim/IkSolvers.h"
#include "platform/anim/StateBehaviour.h"
#include "platform/assets/Assets.h"
#include "platform/core/FileReport.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/reflect/JsonCodec.h"

namespace engine {

namespace {

using text::Quote;

using detail::Json;

// Leads from a bare clip pointer back to the asset it was loaded with, which is how WriteClip
// finds a path. The key is only an address and keeps no clip alive; the value is a handle that is
// tested before use.
std::unordered_map<const AnimationClip*, Ref<AnimationClipAsset>>& ClipAssets() {
    static std::unordered_map<const AnimationClip*, Ref<AnimationClipAsset>> assets;
    return assets;
}
// Controllers loaded from files, in load order. WriteController walks this list and passes over
// handles whose asset no longer exists.
std::vector<Ref<AnimatorControllerAsset>>& ControllerAssets() {
    static std::vector<Ref<AnimatorControllerAsset>> assets;
    return assets;
}

// The file name without its directories and last extension, used when a file gives no name of its
// own. "anim/walk.fast.anim" gives "walk.fast"; a dot in first place does not count as an
// extension, so ".anim" stays whole.
std::string Stem(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string stem = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
    return stem;
}

// Absent and not a string both read as an empty string, without an error line. Callers that cannot
// do without the value test for empty and report it with their own position in the file.
std::string Text(const Json& item, const char* key) {
    auto it = item.find(key);
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A number, or `fallback` when absent; false (after an error line) for another form. NaN and
// infinities read as such (the builder refuses them where they do not belong).
bool Number(const Json& item, const char* key, float fallback, float& out, const std::string& where,
            FileReport& problems) {
    auto it = item.find(key);
    if (it == item.end()) {
        out = fallback;
        return true;
    }
    if (!detail::ReadFloat(*it, out)) {
        problems.Error(where + ": \"" + key + "\" must be a number; skipped");
        return false;
    }
    return true;
}

// Unlike Number, a value of another form is not reported: "loop": 1 quietly takes the fallback.
bool Flag(const Json& item, const char* key, bool fallback) {
    auto it = item.find(key);
    return it != item.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Null means there is nothing to walk, either because the key is absent, which is silent, or
// because it holds another form, which is reported. The pointer leads into `root`, so it must not
// be used after that JSON is gone.
const Json* List(const Json& root, const char* key, const std::string& where, FileReport& problems) {
    auto it = root.find(key);
    if (it == root.end()) return nullptr;
    if (!it->is_array()) {
        problems.Error(where + ": \"" + key + "\" must be an array; it is skipped");
        return nullptr;
    }
    return &*it;
}

// The callback holds `problems` by reference, so the context must not outlive the report it was
// made for.
detail::JsonReadContext ReportingContext(FileReport& problems) {
    detail::JsonReadContext ctx;
    ctx.report = [&problems](const std::string& problem) { problems.Error(problem); };
    ctx.reportUnknownFields = true;
    return ctx;
}

// ---- Value codecs ----

std::string AssetPath(const Json& j, detail::JsonReadContext& ctx, const std::string& where) {
    // The object must have exactly one member, so an extra key next to "$asset" is refused rather
    // than ignored. Refusal returns an empty path, which the readers below take as a sign to leave
    // their value untouched.
    if (!j.is_object() || j.size() != 1 || !j.contains("$asset") || !j["$asset"].is_string()) {
        if (ctx.report) ctx.report(where + ": expected {\"$asset\": path} or null, found " + detail::KindName(j) + "; the value is kept");
        return {};
    }
    return j["$asset"].get<std::string>();
}

// A clip is written only as a reference to its file, never by its contents. One that was built in
// code has no entry in the map and is written as null.
Json WriteClip(const void* value, detail::JsonWriteContext&) {
    const AnimationClipPtr& clip = *static_cast<const AnimationClipPtr*>(value);
    if (!clip) return nullptr;
    auto it = ClipAssets().find(clip.get());
    if (it == ClipAssets().end() || !it->second) return nullptr;
    // The double braces build an object with one member, the only form besides null that the
    // reader accepts.
    return Json{{"$asset", Assets::PathOf(*it->second)}};
}

// Null in the file clears the clip, while a malformed reference or a failed load keeps what was
// there. Callers that pass in a null pointer can therefore use one null test afterwards for every
// case that gave no clip.
void ReadClip(const Json& j, void* value, detail::JsonReadContext& ctx, const std::string& where) {
    AnimationClipPtr& clip = *static_cast<AnimationClipPtr*>(value);
    if (j.is_null()) {
        clip.reset();
        return;
    }
    const std::string path = AssetPath(j, ctx, where);
    if (path.empty()) return;
    Ref<AnimationClipAsset> asset = Assets::Load<AnimationClipAsset>(path);
    if (!asset) {
        if (ctx.report) ctx.report(where + ": no animation clip at " + Quote(path) + "; the value is kept");
        return;
    }
    clip = asset->Clip();
}

// Finds the file by comparing controllers, since no map leads back from one to its asset. The
// first equal entry gives the path, and a controller that did not come from a file is written as
// null.
Json WriteController(const void* value, detail::JsonWriteContext&) {
    const AnimatorController& c = *static_cast<const AnimatorController*>(value);
    if (!c) return nullptr;
    for (const Ref<AnimatorControllerAsset>& a : ControllerAssets())
        if (const AnimatorControllerAsset* p = a.TryGet(); p && p->Controller() == c)
            return Json{{"$asset", Assets::PathOf(*p)}};
    return nullptr;
}

// Follows the same rules as ReadClip. Override files read their base controller through here as
// well, so the base is requested from the store while the override is still being parsed.
void ReadController(const Json& j, void* value, detail::JsonReadContext& ctx, const std::string& where) {
    AnimatorController& c = *static_cast<AnimatorController*>(value);
    if (j.is_null()) {
        c = {};
        return;
    }
    const std::string path = AssetPath(j, ctx, where);
    if (path.empty()) return;
    Ref<AnimatorControllerAsset> asset = Assets::Load<AnimatorControllerAsset>(path);
    if (!asset) {
        if (ctx.report) ctx.report(where + ": no animator controller at " + Quote(path) + "; the value is kept");
        return;
    }
    c = asset->Controller();
}

std::optional<Value> ReadArgument(const Json& a, const std::string& where, bool& ok, FileReport& problems) {
    ok = true;
    if (a.is_object() && a.size() == 1) {
        const auto& [key, v] = *a.items().begin();
        if (key == "float" && v.is_number()) return Value(v.get<float>());
        if (key == "int" && v.is_number_integer()) return Value(v.get<int32_t>());
        if (key == "string" && v.is_string()) return Value(v.get<std::string>());
        if (key == "bool" && v.is_boolean()) return Value(v.get<bool>());
    }
    problems.Error(where + ": \"argument\" is one of {\"float\": n}, {\"int\": n}, {\"string\": s}, {\"bool\": b}; skipped");
    ok = false;
    return std::nullopt;
}

// The clip is shared between the asset and the fields that later receive it from ReadClip. The
// returned pointer hands the asset to the store; the map keeps only a handle to it.
std::unique_ptr<Object> LoadClip(const std::string& path, const std::string& contents) {
    AnimationClipPtr clip = AnimationClipAsset::Parse(path, contents);
    if (!clip) return nullptr;
    auto asset = std::make_unique<AnimationClipAsset>(clip);
    // Without this entry the clip would still play, but any field holding it would be written as
    // null.
    ClipAssets()[clip.get()] = Ref<AnimationClipAsset>(asset.get());
    return asset;
}

// One body serves both controller extensions, with `isOverride` choosing the form that Parse
// expects. An asset is listed only after a successful parse, so WriteController has no empty
// controllers to compare with.
std::unique_ptr<Object> LoadController(const std::string& path, const std::string& contents, bool isOverride) {
    AnimatorController c = AnimatorControllerAsset::Parse(path, contents, isOverride);
    if (!c) return nullptr;
    auto asset = std::make_unique<AnimatorControllerAsset>(std::move(c));
    ControllerAssets().push_back(Ref<AnimatorControllerAsset>(asset.get()));
    return asset;
}

}  // namespace

// ---- Clip files ----

AnimationClipPtr AnimationClipAsset::Parse(const std::string& path, const std::string& text) {
    const Json root = detail::ParseJson(text);
    // Text that is not JSON arrives as a discarded value and ends the load here. From this point
    // on a problem costs only the event, curve or value it sits in, and a clip is still returned.
    if (root.is_discarded() || !root.is_object()) {
        Log::Error(path + ": not a clip file (expected a JSON object)");
        return nullptr;
    }
    FileReport problems(path);
    const std::string name = root.contains("name") && root["name"].is_string() ? root["name"].get<std::string>() : Stem(path);
    float length = 0;
    // Number lets NaN and infinities through, hence the test for a finite value. An absent length
    // becomes 0 without an error line; -1 or a string is reported and then becomes 0 as well.
    if (!Number(root, "length", 0, length, "clip", problems) || !std::isfinite(length) || length < 0) {
        problems.Error("\"length\" must be a finite number of 0 or more; the clip runs as one second long");
        length = 0;
    }
    auto clip = std::make_shared<AnimationClip>(name, length, Flag(root, "loop", false));
    if (const Json* events = List(root, "events", "clip", problems)) {
        for (size_t i = 0; i < events->size(); ++i) {
            const Json& e = (*events)[i];
            const std::string where = "event " + std::to_string(i);
            AnimationEvent ev;
            // An entry that is not an object gets an empty method, so the one test below covers
            // that, a missing name and a name that is not a string.
            ev.method = e.is_object() ? Text(e, "method") : std::string();
            if (ev.method.empty()) {
                problems.Error(where + ": expected {\"time\": t, \"method\": name}; skipped");
                continue;
            }
            if (!Number(e, "time", 0, ev.time, where, problems)) continue;
            // Times are fractions of the clip, not seconds: in a clip 2 seconds long, 0.25 stands
            // for the moment at 0.5 seconds. Both ends are allowed, and 1.2 is refused rather than
            // wrapped or clamped. An absent time has already become 0.
            if (!std::isfinite(ev.time) || ev.time < 0 || ev.time > 1) {
                problems.Error(where + " " + Quote(ev.method) + ": \"time\" is a normalised time from 0 to 1; skipped");
                continue;
            }
            if (e.contains("argument")) {
                // A refused argument drops the whole event; keeping it would call the method
                // without the value the file meant to pass.
                bool ok = true;
                ev.argument = ReadArgument(e["argument"], where + " " + Quote(ev.method), ok, problems);
                if (!ok) continue;
            }
            clip->AddEvent(std::move(ev));
        }
    }
    if (const Json* curves = List(root, "curves", "clip", problems)) {
        // Property names are matched by the enum's own type information, so this parser keeps no
        // second list that could fall out of step with it.
        const TypeInfo& propertyType = TypeOf<PoseProperty>();
        for (size_t i = 0; i < curves->size(); ++i) {
            const Json& c = (*curves)[i];
            const std::string where = "curve " + std::to_string(i);
            if (!c.is_object() || !c.contains("keys")) {
                problems.Error(where + ": expected {\"path\": ..., \"property\": ..., \"keys\": [...]}; skipped");
                continue;
            }
            ClipCurve curve;
            // An absent path is not an error; it stays empty.
            curve.path = Text(c, "path");
            const std::optional<int32_t> property = propertyType.Enum()->TryParse(Text(c, "property"));
            if (!property) {
                problems.Error(where + ": unknown \"property\" " + Quote(Text(c, "property")) + "; skipped");
                continue;
            }
            curve.property = static_cast<PoseProperty>(*property);
            // Looks for weights before the keys are decoded, so the curve gets one clear error
            // line instead of being played in a different shape with its weights ignored. Presence
            // alone decides: a key with "inWeight": 0 is enough to refuse the curve.
            bool weighted = false;
            if (c["keys"].is_array())
                for (const Json& k : c["keys"])
                    weighted = weighted || (k.is_object() && (k.contains("weightedMode") || k.contains("inWeight") ||
                                                              k.contains("outWeight")));
            if (weighted) {
                problems.Error(where + ": weighted tangents are not supported; skipped");
                continue;
            }
            // Starts afresh for each curve, so that one bad curve does not condemn those after it.
            bool bad = false;
            detail::JsonReadContext ctx = ReportingContext(problems);
            // Replaces the plain callback with one that also remembers that something was
            // reported, because the outcome of ReadValue is judged only through its reports.
            // Unknown fields are reported in this context too, so a single misspelt field in one
            // key drops the whole curve, not just that key.
            ctx.report = [&bad, &problems](const std::string& problem) {
                bad = true;
                problems.Error(problem);
            };
            detail::ReadValue(c["keys"], TypeOf<Curve>(), &curve.curve, ctx, where + ".keys");
            if (bad) {
                problems.Error(where + ": the curve is skipped");
                continue;
            }
            // Reached only with a property that parsed and keys that read without a report, so the
            // clip holds no partly read curves.
            clip->AddCurve(std::move(curve));
        }
    }
    return clip;
}

// ---- Controller files ----

AnimatorController AnimatorControllerAsset::Parse(const std::string& path, const std::string& text, bool isOverride) {
    const Json root = detail::ParseJson(text);
    const char* kind = isOverride ? "an override controller file" : "a controller file";
    // Here and for an override without a base the result is an empty controller, which
    // LoadController turns into a null asset.
    if (root.is_discarded() || !root.is_object()) {
        Log::Error(path + ": not " + kind + " (expected a JSON object)");
        return {};
    }
    const std::string name = root.contains("name") && root["name"].is_string() ? root["name"].get<std::string>() : Stem(path);
    FileReport problems(path);
    // Shared by the asset references of the whole file, so problems found inside ReadClip and
    // ReadController end up in the same report as the ones found here.
    detail::JsonReadContext ctx = ReportingContext(problems);

    if (isOverride) {
        // Starts empty and is left empty by ReadController when it fails, so the test below covers
        // a missing key, a null and a base that could not be loaded. Without a base there is
        // nothing to override, and the load ends.
        AnimatorController base;
        if (root.contains("controller")) ReadController(root["controller"], &base, ctx, "controller");
        if (!base) {
            problems.Error("an override controller needs \"controller\": {\"$asset\": path}");
            return {};
        }
        // Taken once before the loop, as every pair is checked against the clips the base plays.
        const std::vector<AnimationClipPtr> clips = base.AnimationClips();
        std::vector<std::pair<AnimationClipPtr, AnimationClipPtr>> pairs;
        if (const Json* list = List(root, "overrides", "controller", problems)) {
            for (size_t i = 0; i < list->size(); ++i) {
                const Json& o = (*list)[i];
                const std::string where = "override " + std::to_string(i);
                if (!o.is_object() || !o.contains("original") || !o.contains("override")) {
                    problems.Error(where + ": expected {\"original\": clip, \"override\": clip}; skipped");
                    continue;
                }
                // Both must be new in each round. ReadClip keeps the old value on failure, so
                // pointers declared outside the loop would carry the previous pair's clips into a
                // broken one.
                AnimationClipPtr from, to;
                ReadClip(o["original"], &from, ctx, where + ".original");
                ReadClip(o["override"], &to, ctx, where + ".override");
                // Clips are compared by address, not by name or contents: a clip with the same
                // curves from another file does not match. Only the original is checked; the
                // replacement is passed on as it was read, null included.
                if (!from || std::find(clips.begin(), clips.end(), from) == clips.end()) {
                    problems.Error(where + ": the original clip is not one the controller plays; skipped");
                    continue;
                }
                pairs.emplace_back(std::move(from), std::move(to));
            }
        }
        return AnimatorController::Override(base, std::move(pairs), name);
    }

    // The code below checks the form of each entry and feeds it to the builder. State and
    // parameter names used by transitions are handed on as text, without being looked up here.
    AnimatorControllerBuilder b(name, path);
    const TypeInfo& paramType = TypeOf<AnimatorParameterType>();
    const TypeInfo& modeType = TypeOf<ConditionMode>();
    if (const Json* params = List(root, "parameters", "controller", problems)) {
        for (size_t i = 0; i < params->size(); ++i) {
            const Json& p = (*params)[i];
            const std::string where = "parameter " + std::to_string(i);
            const std::string pname = p.is_object() ? Text(p, "name") : std::string();
            // Entries that are not objects yield an empty name and an empty type, and so fall
            // under the same error line as incomplete ones.
            const std::optional<int32_t> type = paramType.Enum()->TryParse(p.is_object() ? Text(p, "type") : "");
            if (pname.empty() || !type) {
                problems.Error(where + ": expected {\"name\": ..., \"type\": \"Float\"|\"Int\"|\"Bool\"|\"Trigger\"}; skipped");
                continue;
            }
            const auto it = p.find("default");
            switch (static_cast<AnimatorParameterType>(*type)) {
                case AnimatorParameterType::Float: {
                    float v = 0;
                    // The `continue` belongs to the parameter loop, not to the switch, so a Float
                    // whose default has the wrong form is not added at all.
                    if (!Number(p, "default", 0, v, where + " " + Quote(pname), problems)) continue;
                    b.Float(pname, v);
                    break;
                }
                case AnimatorParameterType::Int:
                    // Only a whole number is taken: a default of 2.5 or "3" gives 0 without an
                    // error line, and the parameter is still added. Bool treats other forms in the
                    // same way and takes false.
                    b.Int(pname, it != p.end() && it->is_number_integer() ? it->get<int32_t>() : 0);
                    break;
                case AnimatorParameterType::Bool: b.Bool(pname, Flag(p, "default", false)); break;
                case AnimatorParameterType::Trigger: b.Trigger(pname); break;
            }
        }
    }
    if (const Json* layers = List(root, "layers", "controller", problems)) {
        for (size_t li = 0; li < layers->size(); ++li) {
            const Json& l = (*layers)[li];
            const std::string lwhere = "layer " + std::to_string(li);
            if (!l.is_object()) {
                problems.Error(lwhere + ": expected an object; skipped");
                continue;
            }
            // When the file gives no weight, the first layer gets 1 and later ones 0. A weight of
            // the wrong form gives 0 whatever the layer's place, and the layer itself is kept.
            float weight = 1;
            if (!Number(l, "weight", li == 0 ? 1.0f : 0.0f, weight, lwhere, problems)) weight = 0;
            auto& layer = b.Layer(Text(l, "name"), weight);
            // Mask and default state are set only when their keys are there, so an absent key
            // leaves the builder's own setting alone.
            if (l.contains("mask")) layer.Mask(Text(l, "mask"));
            if (l.contains("defaultState")) layer.DefaultState(Text(l, "defaultState"));
            if (const Json* states = List(l, "states", lwhere, problems)) {
                for (size_t si = 0; si < states->size(); ++si) {
                    const Json& s = (*states)[si];
                    const std::string swhere = lwhere + ", state " + std::to_string(si);
                    const std::string sname = s.is_object() ? Text(s, "name") : std::string();
                    if (sname.empty()) {
                        problems.Error(swhere + ": expected {\"name\": ...}; skipped");
                        continue;
                    }
                    // A state may go without a clip: if the reference is absent, null or cannot be
                    // loaded, the pointer stays null and the state is added all the same. Dropping
                    // the state would leave transitions that name it without a target.
                    AnimationClipPtr clip;
                    if (s.contains("clip")) ReadClip(s["clip"], &clip, ctx, swhere + " " + Quote(sname) + ".clip");
                    float speed = 1;
                    if (!Number(s, "speed", 1, speed, swhere, problems)) speed = -1;  // refused by the builder
                    auto& state = layer.State(sname, std::move(clip)).Speed(speed);
                    if (const Json* behaviours = List(s, "behaviours", swhere, problems)) {
                        for (size_t bi = 0; bi < behaviours->size(); ++bi) {
                            const Json& bj = (*behaviours)[bi];
                            const std::string bwhere = swhere + " " + Quote(sname) + ", behaviour " + std::to_string(bi);
                            const std::string typeName = bj.is_object() ? Text(bj, "type") : std::string();
                            // The type name comes from the file and may match any registered type,
                            // so the lookup alone is not enough. The type must also derive from
                            // StateBehaviour, because the callback below receives it as one, and
                            // it must be possible to create it.
                            const TypeInfo* type = typeName.empty() ? nullptr : TypeRegistry::Find(typeName);
                            if (!type || !TypeOf<StateBehaviour>().IsAssignableFrom(*type) || !type->CanCreate()) {
                                problems.Error(bwhere + ": unknown state behaviour type " + Quote(typeName) + "; skipped");
                                continue;
                            }
                            // A copy, because the callback that uses it can run after `root` has
                            // been destroyed. Without the key it is an empty object, which sets no
                            // fields.
                            Json fields = bj.contains("fields") ? bj["fields"] : Json::object();
                            // The behaviour does not exist yet; the builder keeps this callback,
                            // which fills in the fields of one that has been made. Everything it
                            // needs is therefore captured by value, including the position text
                            // with the file's path.
                            state.Behaviour(*type, [type, fields = std::move(fields), at = path + ": " + bwhere](StateBehaviour& made) {
                                detail::JsonReadContext fctx;
                                // Logs directly, since `problems` is a local of Parse and could be
                                // gone by the time this runs. That is also why `at` carries the
                                // path itself.
                                fctx.report = [](const std::string& problem) { Log::Error(problem); };
                                fctx.reportUnknownFields = true;
                                // ReadFields works on an untyped pointer, so `made` goes through
                                // the conversion of its concrete type instead of being passed as
                                // the address of its base.
                                detail::ReadFields(fields, *type, type->FromObject(&made), fctx, at);
                            });
                        }
                    }
                }
            }
            // Serves both transition lists of a layer. With `any` set, no "from" is asked for and
            // one that is present is not read; otherwise both ends must be there.
            auto readTransitions = [&](const char* key, bool any) {
                const Json* list = List(l, key, lwhere, problems);
                if (!list) return;
                for (size_t ti = 0; ti < list->size(); ++ti) {
                    const Json& t = (*list)[ti];
                    const std::string twhere = lwhere + ", " + key + " " + std::to_string(ti);
                    if (!t.is_object() || !t.contains("to") || (!any && !t.contains("from"))) {
                        problems.Error(twhere + ": expected {" + (any ? "" : "\"from\": state, ") + "\"to\": state, ...}; skipped");
                        continue;
                    }
                    using Cond = AnimatorControllerBuilder::TransitionBuilder::Condition;
                    std::vector<Cond> conds;
                    // One unreadable condition drops the whole transition. If only the condition
                    // were left out, the transition would have fewer tests to pass and could fire
                    // when the file says it must not.
                    bool ok = true;
                    if (const Json* cl = List(t, "conditions", twhere, problems)) {
                        for (size_t ci = 0; ci < cl->size() && ok; ++ci) {
                            const Json& c = (*cl)[ci];
                            const std::optional<int32_t> mode = modeType.Enum()->TryParse(c.is_object() ? Text(c, "mode") : "");
                            if (!mode) {
                                problems.Error(twhere + ", condition " + std::to_string(ci) + ": unknown condition mode " +
                                           Quote(c.is_object() ? Text(c, "mode") : "") + "; the transition is skipped");
                                ok = false;
                                break;
                            }
                            // The threshold may be absent and is then 0, so a condition that
                            // compares with nothing can leave it out.
                            float threshold = 0;
                            if (!Number(c, "threshold", 0, threshold, twhere, problems)) {
                                ok = false;
                                break;
                            }
                            conds.push_back({static_cast<ConditionMode>(*mode), Text(c, "parameter"), threshold});
                        }
                    }
                    float duration = 0, offset = 0, exitTime = 0;
                    // All numbers are read before the layer is asked for a transition. A bad one
                    // can then skip the entry cleanly, while a check made after that call would
                    // leave a half-configured transition in the builder.
                    if (!ok || !Number(t, "duration", 0, duration, twhere, problems) || !Number(t, "offset", 0, offset, twhere, problems) ||
                        !Number(t, "exitTime", 0, exitTime, twhere, problems))
                        continue;
                    auto& tb = any ? layer.AnyStateTransition(Text(t, "to")) : layer.Transition(Text(t, "from"), Text(t, "to"));
                    for (const Cond& c : conds) tb.When(c.mode, c.parameter, c.threshold);
                    // The key's presence decides, not the value: Number turns an absent exit time
                    // into 0, and passing that on would give an exit time to a transition whose
                    // file asks for none.
                    if (t.contains("exitTime")) tb.ExitTime(exitTime);
                    // Without "fixedDuration" the flag passed is true, so a file has to write
                    // false to get the other meaning.
                    tb.Duration(duration, Flag(t, "fixedDuration", true)).Offset(offset);
                    // Set only for transitions from any state, as the other list names its source
                    // state itself. It is allowed unless the file says false.
                    if (any) tb.CanTransitionToSelf(Flag(t, "canTransitionToSelf", true));
                }
            };
            readTransitions("anyState", true);
            readTransitions("transitions", false);
        }
    }
    // The builder adds what it finds to the same report, so its lines stand with those from the
    // parsing above.
    return b.Build(&problems);
}

namespace detail {

// Describes the shared pointer as a value type: the factory creates and deletes an empty pointer,
// not a clip. The codec then makes fields of this type read and write as asset references.
void FillAnimationClipType(TypeInfo& t) {
    TypeInfo::Builder b{t};
    b.SetFactory([]() -> void* { return new AnimationClipPtr(); }, [](void* p) { delete static_cast<AnimationClipPtr*>(p); });
    SetCustomJsonCodec(t, CustomJsonCodec{&WriteClip, &ReadClip});
    // ReadClip can only load a path once the loader for its extension is registered, so setting up
    // the type brings the loaders with it and needs no separate start-up call.
    RegisterAnimTypes();
}

// The counterpart for controllers. A new value is an empty controller, the same state that a null
// in a file produces.
void FillAnimatorControllerType(TypeInfo& t) {
    TypeInfo::Builder b{t};
    b.SetFactory([]() -> void* { return new AnimatorController(); }, [](void* p) { delete static_cast<AnimatorController*>(p); });
    SetCustomJsonCodec(t, CustomJsonCodec{&WriteController, &ReadController});
    RegisterAnimTypes();
}

}  // namespace detail

// May be called repeatedly and from within itself: the two fill functions above call it, and the
// TypeOf calls at its end name the types they fill. Each flag is set before the work it guards, so
// a nested call finds it set and returns instead of starting the work again.
void RegisterAnimTypes() {
    static bool loaders = false;
    if (!loaders) {
        loaders = true;
        // Loaders come before the types, so they are in place by the time a type's setup could
        // need to read an asset.
        Assets::RegisterLoader(".anim", &LoadClip);
        // The two controller forms differ by extension alone; the contents are not examined to
        // tell them apart. An override saved as ".controller" would be parsed as a full
        // controller, and its "overrides" list would not be read.
        Assets::RegisterLoader(".controller",
                               [](const std::string& p, const std::string& c) { return LoadController(p, c, false); });
        Assets::RegisterLoader(".overrideController",
                               [](const std::string& p, const std::string& c) { return LoadController(p, c, true); });
    }
    // The calls below discard their results: asking for each type is what matters, so that types
    // named only in files, such as a state behaviour's base, are known before any lookup.
    static bool types = false;
    if (types) return;
    types = true;
    (void)TypeOf<PoseProperty>();
    (void)TypeOf<AnimatorParameterType>();
    (void)TypeOf<ConditionMode>();
    (void)TypeOf<AnimationClipAsset>();
    (void)TypeOf<AnimatorControllerAsset>();
    (void)TypeOf<AnimationClipPtr>();
    (void)TypeOf<AnimatorController>();
    (void)TypeOf<StateBehaviour>();
    (void)TypeOf<Animator>();
    (void)TypeOf<ClipPlayer>();
    (void)TypeOf<ColorGradient>();
    (void)TypeOf<AimSolver>();
    (void)TypeOf<ChainSolver>();
    (void)TypeOf<AngleLimit>();
}

}  // namespace engine
