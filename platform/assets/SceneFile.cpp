/*
 * Turns scene-file JSON into live object trees and object trees back into JSON. Text is parsed
 * once into shared data, and BuildObjects makes a tree from it in fixed stages: read the entries,
 * settle the hierarchy, make the objects, make the components, fill their fields, attach them.
 * Scenes use that tree directly, while a template keeps it as a prototype to clone, or builds
 * afresh per instance when a component cannot be copied. Writing numbers the objects and
 * components first, then emits them with references expressed through those numbers.
 */
#include "platform/assets/SceneFile.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/assets/Assets.h"
#include "platform/assets/LoadedText.h"
#include "platform/core/FileReport.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/reflect/JsonCodec.h"
#include "platform/scene/Clone.h"
#include "platform/scene/SubtreeWalk.h"
#include "platform/scene/World.h"

namespace engine {

using detail::Json;

// Parsed form of one file, shared by whoever builds from it. It must outlive a running build,
// which keeps pointers into the JSON instead of copying names of types, tags and field blocks.
struct SceneFileData {
    std::string fileName;
    Json root;
    // Mutable so that builds from const data can mark it. Scene builds and template builds share
    // the flag, so whichever runs first logs the file's problems and later ones stay quiet.
    mutable bool reported = false;
};

namespace {

using text::Quote;

// Reads "$ref" (objects and components of the same file) and "$asset" (stored assets).
class FileRefs final : public detail::RefCodec {
public:
    FileRefs(std::string fileName, std::function<void(const std::string&)> report)
        : fileName_(std::move(fileName)), report_(std::move(report)) {}

    // Objects and components share this one id space. The pointers own nothing: the components
    // among them still belong to the pending list while fields are read.
    std::unordered_map<int64_t, Object*> byId;
    // Components are read before they are attached; their objects are known here.
    std::unordered_map<const Object*, SceneObject*> ownerOf;
    bool usedAssets = false;

    // Reading is this codec's whole job; IdRefs below does the writing.
    Json WriteRef(const TypeInfo&, const void*) override { return nullptr; }

    // Resolves one reference field. Null and id 0 both clear it; a bad form, an unknown id, a
    // wrong type or a missing asset is reported and the field is not set.
    void ReadRef(const Json& j, const TypeInfo& refType, void* ref, const std::string& where) override {
        const TypeInfo& target = *refType.Element();
        if (j.is_null()) {
            refType.Ref().set(ref, nullptr);
            return;
        }
        // The size check rejects an object carrying both keys, or an extra one, so the lookups
        // below never have to choose between them.
        if (!j.is_object() || j.size() != 1) return Report(where + ": expected {\"$ref\": id} or {\"$asset\": path}");
        if (auto it = j.find("$ref"); it != j.end()) {
            int64_t id = 0;
            if (!detail::ReadWholeNumber(*it, id)) return Report(where + ": \"$ref\" takes an object or component id");
            if (id == 0) {
                refType.Ref().set(ref, nullptr);
                return;
            }
            auto found = byId.find(id);
            if (found == byId.end()) return Report(where + ": unknown reference " + std::to_string(id));
            Object* o = found->second;
            // The setter's result doubles as the type test: it refuses an object that does not fit
            // the field, and the fallbacks below then look for a related one that does.
            if (refType.Ref().set(ref, o)) return;
            // An object id stands for its first component of the wanted type, a component id
            // for its object.
            if (auto* so = dynamic_cast<SceneObject*>(o)) {
                for (size_t i = 0; i < so->ComponentCount(); ++i)
                    if (refType.Ref().set(ref, &so->ComponentAt(i))) return;
            } else if (auto owner = ownerOf.find(o); owner != ownerOf.end()) {
                if (refType.Ref().set(ref, owner->second)) return;
            }
            return Report(where + ": reference " + std::to_string(id) + " is not a " + target.FullName());
        }
        if (auto it = j.find("$asset"); it != j.end()) {
            if (!it->is_string()) return Report(where + ": \"$asset\" takes a path");
            // Set before the load, so a path that finds nothing counts too. A template then
            // rebuilds when the asset paths change, which gives the missing asset another chance.
            usedAssets = true;
            const std::string& path = it->get_ref<const std::string&>();
            Ref<Object> asset = Assets::Load(path, target);
            if (!asset) return Report(where + ": no " + target.FullName() + " asset at " + Quote(path));
            refType.Ref().set(ref, asset.TryGet());
            return;
        }
        Report(where + ": expected {\"$ref\": id} or {\"$asset\": path}");
    }

private:
    void Report(const std::string& s) {
        if (report_) report_(s);
    }
    std::string fileName_;
    std::function<void(const std::string&)> report_;
};

// Writes the result only once all three numbers have been read, so a bad entry leaves the caller's
// value as it was.
bool ReadVec3(const Json& j, Vec3& out) {
    float f[3];
    if (!j.is_array() || j.size() != 3) return false;
    for (size_t i = 0; i < 3; ++i)
        if (!detail::ReadFloat(j[i], f[i])) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool ReadQuat(const Json& j, Quat& out) {
    float f[4];
    if (!j.is_array() || j.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i)
        if (!detail::ReadFloat(j[i], f[i])) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

// An object is named by its id as written, or by its place in the list when it has none.
std::string ObjectLabel(const Json& entry, size_t index) {
    // Label used in error lines. An entry with id 7 is called "object 7"; one without a usable id
    // at place 2 is called "objects[2]". A string name is added, quoted, in both cases.
    std::string label;
    int64_t id = 0;
    if (auto it = entry.find("id"); entry.is_object() && it != entry.end() && detail::ReadWholeNumber(*it, id) && id > 0)
        label = "object " + std::to_string(id);
    else
        label = "objects[" + std::to_string(index) + "]";
    if (!entry.is_object()) return label;
    if (auto n = entry.find("name"); n != entry.end() && n->is_string()) {
        label += ' ';
        label += Quote(n->get_ref<const std::string&>());
    }
    return label;
}

// A component that exists but is not yet attached. It is owned here until Attach takes it over;
// the fields pointer refers into the parsed JSON and is null when there is nothing to read.
struct PendingComponent {
    std::unique_ptr<Component> component;
    const ComponentType* type = nullptr;
    const TypeInfo* info = nullptr;
    SceneObject* owner = nullptr;
    const Json* fields = nullptr;
    std::string label;
};

// What a template's build records besides its roots.
struct BuildRecord {
    // Filled as each object is made, not at the end, so that the objects made before an exception
    // can still be destroyed by the caller.
    std::vector<Ref<SceneObject>> objects;  // every object made
    std::vector<Component*> attached;       // components other than transforms, in attach order
    std::vector<std::string> unknownTypes;
    bool usedAssets = false;
};

// Builds the tree into the active scene; the caller holds a creation batch open. With a
// record, the objects are made outside every scene instead.
std::vector<Ref<SceneObject>> BuildObjects(const SceneFileData& data, bool report, BuildRecord* record = nullptr) {
    FileReport problems(data.fileName, report);
    auto error = [&problems](const std::string& what) { problems.Error(what); };
    std::vector<Ref<SceneObject>> roots;
    const Json& objects = data.root["objects"];
    constexpr size_t kNone = static_cast<size_t>(-1);

    // One accepted entry, checked and decoded but not yet turned into an object. Defaults stand
    // for "not given": layer -1, a null tag or an empty optional leaves the new object's own
    // setting alone, and id 0 means nothing can refer to it.
    struct Built {
        SceneObject* object = nullptr;
        int64_t parent = 0;
        const Json* entry = nullptr;
        std::string label;
        // Read before the objects are made, so that each is made under its parent.
        std::string name = "New Object";
        const std::string* tag = nullptr;
        int layer = -1;
        bool active = true;
        std::optional<Vec3> position, scale;
        std::optional<Quat> rotation;
        int64_t id = 0;
        size_t parentIndex = kNone;
    };
    std::vector<Built> built;
    std::unordered_map<int64_t, size_t> indexById;
    FileRefs refs(data.fileName, error);

    // Objects, their flags and poses.
    for (size_t i = 0; i < objects.size(); ++i) {
        const Json& e = objects[i];
        if (!e.is_object()) {
            error(ObjectLabel(e, i) + " is not a JSON object; skipped");
            continue;
        }
        Built b;
        b.entry = &e;
        b.label = ObjectLabel(e, i);
        const std::string& label = b.label;
        if (auto it = e.find("id"); it != e.end()) {
            // A skipped entry never reaches the id index. Children naming it as parent are
            // therefore not lost with it: they are reported as having an unknown parent and stay
            // at the root.
            if (!detail::ReadWholeNumber(*it, b.id) || b.id <= 0) {
                error(label + ": the id must be a positive integer; skipped");
                continue;
            }
            // The first entry with an id keeps it, so children and references that name the id go
            // to that one.
            if (indexById.count(b.id)) {
                error(label + ": id " + std::to_string(b.id) + " is used twice; skipped");
                continue;
            }
        }
        if (auto it = e.find("name"); it != e.end()) {
            if (it->is_string())
                b.name = it->get<std::string>();
            else
                error(label + ": the name must be a string");
        }
        if (auto it = e.find("tag"); it != e.end()) {
            if (it->is_string())
                b.tag = &it->get_ref<const std::string&>();
            else
                error(label + ": the tag must be a string");
        }
        if (auto it = e.find("layer"); it != e.end()) {
            int64_t layer = -1;
            if (detail::ReadWholeNumber(*it, layer) && layer >= 0 && layer <= 31)
                b.layer = static_cast<int>(layer);
            else
                error(label + ": the layer must be an integer from 0 to 31");
        }
        if (auto it = e.find("active"); it != e.end()) {
            if (it->is_boolean())
                b.active = it->get<bool>();
            else
                error(label + ": \"active\" must be true or false");
        }
        if (auto it = e.find("transform"); it != e.end()) {
            if (!it->is_object()) {
                error(label + ": the transform must be a JSON object");
            } else {
                Vec3 v;
                Quat q;
                if (auto p = it->find("p"); p != it->end()) {
                    if (ReadVec3(*p, v))
                        b.position = v;
                    else
                        error(label + ": the position must be three numbers");
                }
                if (auto r = it->find("r"); r != it->end()) {
                    if (ReadQuat(*r, q))
                        b.rotation = q;
                    else
                        error(label + ": the rotation must be four numbers");
                }
                if (auto sc = it->find("s"); sc != it->end()) {
                    if (ReadVec3(*sc, v))
                        b.scale = v;
                    else
                        error(label + ": the scale must be three numbers");
                }
            }
        }
        if (auto it = e.find("parent"); it != e.end()) {
            // An explicit null is accepted quietly and means the same as no parent.
            if (!detail::ReadWholeNumber(*it, b.parent) && !it->is_null())
                error(label + ": the parent must be an object id");
        }
        // The index is the place in the built list, which differs from the place in the file once
        // an entry was skipped: if objects[1] is dropped, objects[2] gets index 1.
        if (b.id) indexById[b.id] = built.size();
        built.push_back(std::move(b));
    }

    // The hierarchy. Links are taken in file order, and a link that would close a cycle is
    // refused: of each cycle, that is the link of its member latest in the file.
    std::vector<uint8_t> refused(built.size(), 0);  // 1: unknown parent, 2: cycle
    // Parents are looked up only after all entries have been read, so a child may stand before its
    // parent in the file.
    for (size_t i = 0; i < built.size(); ++i) {
        Built& b = built[i];
        if (b.parent == 0) continue;
        auto it = indexById.find(b.parent);
        if (it == indexById.end())
            refused[i] = 1;
        else
            b.parentIndex = it->second;
    }
    {
        // 0: not seen, 1: on the current path, 2: done.
        std::vector<uint8_t> state(built.size(), 0);
        std::vector<size_t> path;
        // Follows parent links upward from each entry. An entry has at most one parent, so each
        // walk is a single path, and it stops at a root or at an entry seen before. Meeting one
        // marked 1 means this walk has closed a loop; meeting one marked 2 means the rest was
        // already checked.
        for (size_t start = 0; start < built.size(); ++start) {
            path.clear();
            size_t n = start;
            while (n != kNone && state[n] == 0) {
                state[n] = 1;
                path.push_back(n);
                n = built[n].parentIndex;
            }
            if (n != kNone && state[n] == 1) {
                // Goes once round the loop for its highest index. With entries 0, 1 and 2 whose
                // parents are 1, 2 and 0, the walk from 0 returns to 0 and latest becomes 2, so 2
                // turns into a root with 1 below it and 0 below 1. An entry that is its own parent
                // skips the inner loop and is refused itself.
                size_t latest = n;
                for (size_t m = built[n].parentIndex; m != n; m = built[m].parentIndex) latest = std::max(latest, m);
                refused[latest] = 2;
            }
            // Marking the path as done keeps a later walk from mistaking it for its own loop, and
            // means each entry is stepped through once.
            for (size_t m : path) state[m] = 2;
        }
        for (size_t i = 0; i < built.size(); ++i)
            if (refused[i] == 2) built[i].parentIndex = kNone;
    }
    for (size_t i = 0; i < built.size(); ++i) {
        if (refused[i] == 1)
            error(built[i].label + ": unknown parent " + std::to_string(built[i].parent) + "; kept at the root");
        else if (refused[i] == 2)
            error(built[i].label + ": parent " + std::to_string(built[i].parent) + " would make a cycle; kept at the root");
        if (refused[i]) built[i].parent = 0;
    }

    // Each object is made under its parent, parents first and children in file order.
    std::vector<std::vector<size_t>> children(built.size());
    for (size_t i = 0; i < built.size(); ++i)
        if (built[i].parentIndex != kNone) children[built[i].parentIndex].push_back(i);
    // Makes one object and applies its settings. A child is given its active flag at creation,
    // while an inactive root is switched off right afterwards. The id is registered here, so all
    // object ids are known before any component is read.
    auto make = [&](Built& b, SceneObject* parent) {
        SceneObject& o = parent   ? detail::World::Get().CreateObject(b.name, parent->GetTransform(), b.active)
                         : record ? SceneObject::CreateOutsideScenes(b.name)
                                  : SceneObject::Create(b.name);
        if (!parent && !b.active) o.SetActive(false);
        if (record) record->objects.emplace_back(&o);
        b.object = &o;
        if (b.id) refs.byId[b.id] = &o;
        if (b.tag) o.SetTag(*b.tag);
        if (b.layer >= 0) o.SetLayer(b.layer);
        Transform& t = o.GetTransform();
        if (b.position) t.SetLocalPosition(*b.position);
        if (b.rotation) t.SetLocalRotation(*b.rotation);
        if (b.scale) t.SetLocalScale(*b.scale);
    };
    // An explicit stack replaces recursion, so deeply nested files do not use up the call stack.
    // For a root A with children B and C, and D under B, the order is A, B, D, C.
    std::vector<std::pair<size_t, size_t>> stack;  // object, next child
    for (size_t r = 0; r < built.size(); ++r) {
        // Starting from roots reaches each entry because the loops were broken above; members of
        // an unbroken loop would never be made.
        if (built[r].parentIndex != kNone) continue;
        make(built[r], nullptr);
        roots.emplace_back(built[r].object);
        stack.push_back({r, 0});
        while (!stack.empty()) {
            // These are references into the stack's last element. They must not be used after the
            // push below, which may move the elements; that is why the child index is copied out
            // first.
            auto& [at, next] = stack.back();
            if (next >= children[at].size()) {
                stack.pop_back();
                continue;
            }
            const size_t child = children[at][next++];
            make(built[child], built[at].object);
            stack.push_back({child, 0});
        }
    }

    // Components, made first so that fields can refer to any of them.
    std::vector<PendingComponent> pending;
    for (Built& b : built) {
        // A "rect" block turns the object's transform into a UI rectangle with those fields.
        if (auto rect = b.entry->find("rect"); rect != b.entry->end()) {
            // The UI type is looked up by name, so a program that has not registered it gets an
            // error line for the block and still loads the object.
            const TypeInfo* info = TypeRegistry::Find("Engine.RectTransform");
            const ComponentType* ctype = info ? ComponentTypeOf(*info) : nullptr;
            if (!ctype || !ctype->CanCreate()) {
                error(b.label + ": \"rect\" needs the UI types registered; ignored");
            } else if (!rect->is_object()) {
                error(b.label + ": \"rect\" must be a JSON object");
            } else {
                PendingComponent p;
                p.component = ctype->Create();
                p.type = ctype;
                p.info = info;
                p.owner = b.object;
                p.fields = &*rect;
                p.label = b.label + ", rect";
                refs.ownerOf[p.component.get()] = b.object;
                // Queued ahead of the object's listed components, so the rectangle is also
                // attached before them.
                pending.push_back(std::move(p));
            }
        }
        auto comps = b.entry->find("components");
        if (comps == b.entry->end()) continue;
        if (!comps->is_array()) {
            error(b.label + ": \"components\" must be an array");
            continue;
        }
        for (size_t ci = 0; ci < comps->size(); ++ci) {
            const Json& c = (*comps)[ci];
            std::string label = b.label + ", component " + std::to_string(ci);
            if (!c.is_object()) {
                error(label + " is not a JSON object; skipped");
                continue;
            }
            auto typeIt = c.find("type");
            if (typeIt == c.end() || !typeIt->is_string()) {
                error(label + ": no type; skipped");
                continue;
            }
            const std::string& typeName = typeIt->get_ref<const std::string&>();
            label = b.label + ", component " + typeName;
            const TypeInfo* info = TypeRegistry::Find(typeName);
            const ComponentType* ctype = info ? ComponentTypeOf(*info) : nullptr;
            if (!info) {
                error(label + ": unknown type; skipped");
                if (record) record->unknownTypes.push_back(typeName);
                continue;
            }
            // Transform types are refused in the list because an object already has its transform;
            // the "rect" block is the way to get a UI rectangle.
            if (!ctype || info->Has(TypeFlags::Transform) || !ctype->CanCreate() || info->IsAbstract()) {
                error(label + ": not a component type that can be added; skipped");
                continue;
            }
            int64_t id = 0;
            if (auto it = c.find("id"); it != c.end()) {
                // All objects exist by now, so a component id is checked against the ids of
                // objects later in the file as well as earlier ones. On a clash the component is
                // dropped and the holder keeps the id.
                if (!detail::ReadWholeNumber(*it, id) || id <= 0 || refs.byId.count(id)) {
                    error(label + ": the id must be a positive integer not used before; skipped");
                    continue;
                }
            }
            PendingComponent p;
            p.component = ctype->Create();
            p.type = ctype;
            p.info = info;
            p.owner = b.object;
            p.label = label;
            if (auto it = c.find("enabled"); it != c.end()) {
                if (!it->is_boolean())
                    error(label + ": \"enabled\" must be true or false");
                else if (auto* beh = dynamic_cast<Behaviour*>(p.component.get()))
                    beh->SetEnabled(it->get<bool>());
                else
                    error(label + ": only behaviours have \"enabled\"");
            }
            if (auto it = c.find("fields"); it != c.end()) {
                if (it->is_object())
                    p.fields = &*it;
                else
                    error(label + ": \"fields\" must be a JSON object");
            }
            // Registered before any fields are read, so a component can refer to one further down
            // the file, or on another object.
            if (id) refs.byId[id] = p.component.get();
            refs.ownerOf[p.component.get()] = b.object;
            pending.push_back(std::move(p));
        }
    }

    detail::JsonReadContext ctx;
    ctx.report = error;
    ctx.refs = &refs;
    ctx.reportUnknownFields = true;
    ctx.clampRanges = true;
    // A separate pass from the one above: reading fields while components were still being made
    // would report references to later ones as unknown.
    for (PendingComponent& p : pending) {
        if (!p.fields) continue;
        void* instance = p.info->FromObject(p.component.get());
        detail::ReadFields(*p.fields, *p.info, instance, ctx, p.label);
    }
    // Attaching waits until all fields are read, so no component joins its object with references
    // still to be filled. The order is that of the entries in the file, then of the components in
    // each entry, not that of the tree walk.
    for (PendingComponent& p : pending) {
        Component& c = p.owner->Attach(std::move(p.component), *p.type);
        if (record) record->attached.push_back(&c);
    }
    if (record) record->usedAssets = refs.usedAssets;
    return roots;
}

// An empty array qualifies, and builds no objects.
bool IsSceneFile(const Json& j) { return j.is_object() && j.contains("objects") && j["objects"].is_array(); }

}  // namespace

// Checks only the outer shape; the entries are checked at build time, where a bad one can be
// skipped on its own. The file name and JSON are moved into the result last, because the error
// lines and the text report still need them.
std::shared_ptr<const SceneFileData> SceneFile::Parse(std::string_view text, std::string fileName) {
    RegisterAssetTypes();
    detail::JsonSyntaxError syntax;
    Json j = detail::ParseJson(text, &syntax);
    if (j.is_discarded()) {
        Log::Error(fileName + ": not JSON: " + syntax.Describe());
        return nullptr;
    }
    if (!IsSceneFile(j)) {
        Log::Error(fileName + ": not a scene file (expected a JSON object with an \"objects\" array)");
        return nullptr;
    }
    detail::ReportLoadedTexts(j);
    auto data = std::make_shared<SceneFileData>();
    data->fileName = std::move(fileName);
    data->root = std::move(j);
    return data;
}

std::vector<Ref<SceneObject>> SceneFile::Build(const SceneFileData& data, Scene scene) {
    const bool report = !data.reported;
    data.reported = true;
    std::vector<Ref<SceneObject>> roots;
    {
        // Declared first so that it closes last: the former active scene is back and the roots are
        // in their target scene before the batch ends.
        ScopedCreationBatch batch(ScopedCreationBatch::Order::ByKey);
        const Scene previous = Scenes::Active();
        // New objects go to the active scene, so the target is made active for the build. If that
        // is refused, the roots are built where they are and moved over afterwards.
        const bool switched = scene.IsValid() && scene != previous && Scenes::SetActive(scene);
        roots = BuildObjects(data, report);
        if (switched) Scenes::SetActive(previous);
        if (scene.IsValid() && !switched && scene != previous)
            for (auto& r : roots)
                if (SceneObject* o = r.TryGet()) Scenes::MoveObject(*o, scene);
    }
    return roots;
}

Template::~Template() { Release(); }

// Drops the prototype together with the data describing it. The order list holds plain pointers
// into that tree, so it must not outlive it. The state is left alone, for the caller to set.
void Template::Release() const {
    if (prototype_) DestroyNow(Ref<Object>(prototype_));
    prototype_.Reset();
    order_.clear();
    unknownTypes_.clear();
}

// Decides whether the prototype can still be used. It is stale when it no longer exists, when it
// used assets and the path epoch has moved on, or when a type name that was unknown can now be
// found. Failed and FromData are final: neither is tried again.
void Template::Prepare() const {
    if (state_ == State::Built) {
        bool stale = !prototype_ || (usesAssets_ && pathEpoch_ != Assets::PathEpoch());
        for (const std::string& name : unknownTypes_) stale = stale || TypeRegistry::Find(name) != nullptr;
        if (!stale) return;
        Release();
        state_ = State::Unbuilt;
    }
    if (state_ == State::Unbuilt) Build();
}

void Template::Build() const {
    const bool report = !data_->reported;
    data_->reported = true;
    // Taken before the build. If loading an asset changes the epoch meanwhile, the older number is
    // the one stored, and the next Prepare sees a mismatch and rebuilds.
    const uint64_t pathEpoch = Assets::PathEpoch();
    BuildRecord record;
    std::vector<Ref<SceneObject>> roots;
    try {
        roots = BuildObjects(*data_, report, &record);
    } catch (const std::exception& e) {
        Log::Error(data_->fileName + ": " + e.what());
        // The returned roots are lost when the build throws, so the half-made tree is cleaned up
        // from the record.
        for (const Ref<SceneObject>& o : record.objects) DestroyNow(Ref<Object>(o));
        state_ = State::Failed;
        return;
    }
    if (roots.empty()) {
        state_ = State::Failed;
        return;
    }
    if (roots.size() > 1 && report) Log::Error(data_->fileName + ": a template has one root; only the first is kept");
    SceneObject& root = *roots.front();
    std::vector<const Component*> order;
    bool copyable = true;
    // The components under the first root (found without climbing each one's chain).
    std::unordered_set<const SceneObject*> underRoot;
    // Needed only with several roots; with a single one, all recorded components belong to it.
    if (roots.size() > 1) WalkSubtree(root.GetTransform(), [&](Transform& t) { underRoot.insert(&t.Owner()); });
    // Must run before the extra roots are destroyed, since the record's component pointers into
    // those trees are dangling afterwards. Components of dropped roots do not count against
    // copying.
    for (Component* c : record.attached)
        if (roots.size() == 1 || underRoot.count(&c->Owner())) {
            order.push_back(c);
            copyable = copyable && c->Type().CanCopy();
        }
    for (size_t i = 1; i < roots.size(); ++i) DestroyNow(Ref<Object>(roots[i]));
    Release();  // an asset's enable hook may have instantiated this template meanwhile
    // One component that cannot be copied rules out cloning, so the tree just built is thrown away
    // and instances come from BuildFromData.
    if (!copyable) {
        DestroyNow(Ref<Object>(&root));
        state_ = State::FromData;
        return;
    }
    prototype_ = Ref<SceneObject>(&root);
    order_ = std::move(order);
    unknownTypes_ = std::move(record.unknownTypes);
    usesAssets_ = record.usedAssets;
    pathEpoch_ = pathEpoch;
    state_ = State::Built;
}

// The slower path: runs the whole build for each instance. Problems are not reported here because
// Build has already been through the same data.
Ref<SceneObject> Template::BuildFromData(const Vec3& position, const Quat& rotation, Transform* parent) const {
    Ref<SceneObject> root;
    {
        ScopedCreationBatch batch(ScopedCreationBatch::Order::Attach);
        std::vector<Ref<SceneObject>> roots = BuildObjects(*data_, false);
        if (roots.empty()) return {};
        for (size_t i = 1; i < roots.size(); ++i)
            if (roots[i]) DestroyNow(Ref<Object>(roots[i]));
        root = roots.front();
        Transform& t = root->GetTransform();
        // The parent is set before the pose. The position and rotation are in world space, so
        // setting them first would let the change of parent move the root away from them.
        if (parent) t.SetParent(parent, KeepWorld::No);
        t.SetWorldPose(position, rotation);
    }
    return root;
}

// Prepare leaves one of the three settled states, so Unbuilt is listed only to complete the
// switch. A template without data gives an absent reference before any of this.
Ref<SceneObject> Template::Instantiate(const Vec3& position, const Quat& rotation, Transform* parent) const {
    if (!data_) return {};
    Prepare();
    switch (state_) {
        case State::Built:
            return detail::CloneInOrder(*prototype_, order_, position, rotation, parent);
        case State::FromData:
            return BuildFromData(position, rotation, parent);
        case State::Unbuilt:
        case State::Failed:
            break;
    }
    return {};
}

namespace {

// Keeps a reference to the id map, not a copy, so the map must outlive it.
class IdRefs final : public detail::RefCodec {
public:
    explicit IdRefs(const std::unordered_map<const Object*, int64_t>& ids) : ids_(ids) {}
    Json WriteRef(const TypeInfo& refType, const void* ref) override {
        Object* o = refType.Ref().get(ref);
        if (!o) return nullptr;
        // Ids win over asset paths: something inside the written set is referred to by number even
        // if it also has a path.
        if (auto it = ids_.find(o); it != ids_.end()) return Json{{"$ref", it->second}};
        const std::string path = Assets::PathOf(*o);
        if (!path.empty()) return Json{{"$asset", path}};
        Log::Warning("A reference to \"" + o->Name() + "\" outside the written objects is written as null");
        return nullptr;
    }
    void ReadRef(const Json&, const TypeInfo&, void*, const std::string&) override {}

private:
    const std::unordered_map<const Object*, int64_t>& ids_;
};

void Collect(SceneObject& o, std::vector<SceneObject*>& out) {
    WalkSubtree(o.GetTransform(), [&out](Transform& t) { out.push_back(&t.Owner()); });
}

Json WriteArray3(const Vec3& v) {
    return Json::array({detail::WriteFloat(v.x), detail::WriteFloat(v.y), detail::WriteFloat(v.z)});
}

}  // namespace

// Works in two passes: the first numbers all objects and components, the second writes them. A
// reference can thus point to something written later. Null roots are skipped.
std::string SceneFile::Write(std::span<SceneObject* const> roots) {
    std::vector<SceneObject*> all;
    for (SceneObject* r : roots)
        if (r) Collect(*r, all);
    std::unordered_map<const Object*, int64_t> ids;
    int64_t next = 1;
    for (SceneObject* o : all) {
        // For an object with a transform and two more components, the object and its transform
        // share id 1, the components get 2 and 3, and the next object starts at 4.
        ids[&o->GetTransform()] = next;  // a transform is named by its object's id
        ids[o] = next++;
        for (size_t i = 1; i < o->ComponentCount(); ++i) ids[&o->ComponentAt(i)] = next++;
    }
    IdRefs refs(ids);
    detail::JsonWriteContext ctx;
    ctx.refs = &refs;
    Json objects = Json::array();
    for (SceneObject* o : all) {
        Json e = Json::object();
        e["id"] = ids[o];
        e["name"] = o->Name();
        e["tag"] = o->Tag();
        e["active"] = o->IsActiveFlag();
        e["layer"] = o->Layer();
        const Transform& t = o->GetTransform();
        // A parent outside the written set becomes 0, which the reader takes as no parent, so
        // writing part of a tree yields objects at the root.
        e["parent"] = t.Parent() && ids.count(&t.Parent()->Owner()) ? ids[&t.Parent()->Owner()] : 0;
        const Quat r = t.LocalRotation();
        e["transform"] = Json{{"p", WriteArray3(t.LocalPosition())},
                              {"r", Json::array({detail::WriteFloat(r.x), detail::WriteFloat(r.y),
                                                 detail::WriteFloat(r.z), detail::WriteFloat(r.w)})},
                              {"s", WriteArray3(t.LocalScale())}};
        // A transform of another type than the plain one has its fields written as the "rect"
        // block, which the reader turns back into that component. It is left out of the component
        // list, which starts at index 1.
        if (&t.Type() != &ComponentType::Of<Transform>())
            if (const TypeInfo* info = TypeOfInstance(o->ComponentAt(0)))
                e["rect"] = detail::WriteFields(*info, info->FromObject(&o->ComponentAt(0)), ctx);
        Json comps = Json::array();
        for (size_t i = 1; i < o->ComponentCount(); ++i) {
            Component& c = o->ComponentAt(i);
            const TypeInfo* info = TypeOfInstance(c);
            if (!info) {
                Log::Warning("A component of \"" + o->Name() + "\" has no registered type and is not written");
                continue;
            }
            Json ce = Json::object();
            ce["id"] = ids[&c];
            ce["type"] = info->FullName();
            if (auto* b = dynamic_cast<Behaviour*>(&c)) ce["enabled"] = b->IsEnabled();
            ce["fields"] = detail::WriteFields(*info, info->FromObject(&c), ctx);
            comps.push_back(std::move(ce));
        }
        e["components"] = std::move(comps);
        objects.push_back(std::move(e));
    }
    Json root = Json::object();
    root["objects"] = std::move(objects);
    // Text beyond ASCII is kept as it is, and invalid UTF-8 is replaced; the library's default
    // handler would throw on it.
    return root.dump(1, '\t', false, Json::error_handler_t::replace);
}

}  // namespace engine
