/*
 * Puts the public calls on objects, components and scenes in front of the World singleton, which
 * holds the scene list and the active scene's id. A Scene value is queried through its id, looked
 * up afresh in each call, so one whose scene is gone gives an empty answer. Contact, trigger and
 * camera hooks come in through the Raise functions, which pass over components not in a state to
 * hear them. Two static observer pointers, shared by the whole process, report layer changes and
 * added components.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>

#include "platform/core/Text.h"
#include "platform/scene/World.h"

namespace engine {

using detail::World;

// ---- Component -----------------------------------------------------------------------

Component::~Component() = default;

// The owner is left out of the copy, so a copied component belongs to no object until it is
// attached.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

// Precondition: the component is attached. Unlike Name(), this does not test owner_.
Transform& Component::GetTransform() const noexcept { return owner_->GetTransform(); }

const std::string& Component::Name() const {
    if (owner_) return owner_->Name();
    return Object::Name();
}

// An attached component has no name of its own: renaming it renames the object, and so changes
// what its sibling components return from Name() too.
void Component::SetName(std::string name) {
    if (owner_)
        owner_->SetName(std::move(name));
    else
        Object::SetName(std::move(name));
}

void Component::SetEnabledFlag(bool enabled) {
    if (!owner_) {
        enabled_ = enabled;
        return;
    }
    World::Get().SetEnabled(*this, enabled);
}

bool Behaviour::IsEnabledInTree() const noexcept { return EnabledFlag() && Owner().IsActiveInTree(); }

std::unique_ptr<Component> ComponentType::Create() const {
    if (!create_) throw NotSupported("This component type cannot be created without arguments.");
    return create_();
}

std::unique_ptr<Component> ComponentType::Copy(const Component& source) const {
    if (!copy_) throw NotSupported("This component type cannot be copied.");
    return copy_(source);
}

namespace {
// Calls f if the component's type implements the hook and the component is started, not doomed and
// active. The cheap type test comes first, since contacts can be frequent and many components
// ignore them.
template <class F>
void RaiseIfRunning(Component& c, Hook hook, F&& f) {
    if (!c.Type().Implements(hook) || !c.IsStarted() || c.IsDoomed()) return;
    // A Behaviour must be enabled as well as on an active object; a component of another kind has
    // no such test and needs just the active object.
    if (auto* b = dynamic_cast<Behaviour*>(&c); b ? !b->IsEnabledInTree() : !c.Owner().IsActiveInTree()) return;
    detail::Guarded(&c, f);
}
}  // namespace

void RaiseContactBegin(Component& c, const Collision& collision) {
    RaiseIfRunning(c, Hook::ContactBegin, [&] { detail::HookAccess::ContactBegin(c, collision); });
}
void RaiseTriggerBegin(Component& c, Collider& other) {
    RaiseIfRunning(c, Hook::TriggerBegin, [&] { detail::HookAccess::TriggerBegin(c, other); });
}
void RaiseTriggerStay(Component& c, Collider& other) {
    RaiseIfRunning(c, Hook::TriggerStay, [&] { detail::HookAccess::TriggerStay(c, other); });
}
void RaiseTriggerEnd(Component& c, Collider& other) {
    RaiseIfRunning(c, Hook::TriggerEnd, [&] { detail::HookAccess::TriggerEnd(c, other); });
}

void RaiseCameraHook(SceneObject& cameraObject, Hook hook) {
    if (hook != Hook::BeforeCull && hook != Hook::BeforeRender && hook != Hook::AfterRender) return;
    // Handles are gathered before any hook runs, because a hook may add or destroy components and
    // so change the list being walked. A component gone by its turn resolves to null and is
    // skipped; one added meanwhile is not called in this pass.
    std::vector<Ref<Component>> targets;
    for (size_t i = 0; i < cameraObject.ComponentCount(); ++i) targets.push_back(&cameraObject.ComponentAt(i));
    for (auto& r : targets) {
        Component* c = r.TryGet();
        if (!c || !c->IsStarted() || c->IsDoomed()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->IsEnabledInTree()) continue;
        World::Get().Invoke(*c, hook);
    }
}

// ---- SceneObject ---------------------------------------------------------------------

namespace {
void (*g_layerObserver)(SceneObject&) = nullptr;
void (*g_componentObserver)(Component&) = nullptr;
}

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {
    // The transform and a couple of components in one block, no bigger than one slot's.
    components_.reserve(3);
}

// The explicit loop fixes the order, which the vector's own destructor does not promise. The
// transform therefore still exists while the other components are destroyed.
SceneObject::~SceneObject() {
    // Components go in reverse order, the transform last.
    while (!components_.empty()) components_.pop_back();
}

SceneObject& SceneObject::Create(std::string name) { return World::Get().CreateObject(std::move(name)); }

SceneObject& SceneObject::CreateOutsideScenes(std::string name) {
    return World::Get().CreateObjectOutsideScenes(std::move(name));
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw ArgumentOutOfRange("layer", text::IntToText(layer), "A layer must be in the range 0 to 31.");
    // Setting the current layer again ends here, so the observer hears real changes only. The new
    // value is stored before the call, so the observer reads it from the object.
    if (layer_ == layer) return;
    layer_ = layer;
    if (g_layerObserver) detail::Guarded(this, [this] { g_layerObserver(*this); });
}

void SceneObject::SetLayerObserver(void (*observer)(SceneObject&)) noexcept { g_layerObserver = observer; }
void SceneObject::SetComponentObserver(void (*observer)(Component&)) noexcept { g_componentObserver = observer; }

void SceneObject::SetActive(bool active) { World::Get().SetActive(*this, active); }

Scene SceneObject::GetScene() const noexcept {
    World& w = World::Get();
    const detail::SceneData* s = w.FindScene(scene_);
    return s ? Scene(s->id) : Scene();
}

bool SceneObject::IsPersistent() const noexcept {
    // The zero test keeps an object that is in no scene from counting as persistent should
    // persistentScene be zero as well.
    return scene_ != 0 && scene_ == World::Get().persistentScene;
}

Component& SceneObject::ComponentAt(size_t index) const {
    if (index >= components_.size()) throw IndexOutOfRange();
    return *components_[index];
}

Component& SceneObject::Add(const ComponentType& type) { return Attach(type.Create(), type); }

Component& SceneObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
    if (!component) throw ArgumentError("A component to attach must be given.", "component");
    Component& c = World::Get().Attach(*this, std::move(component), type);
    // Creation hooks may already have run inside World::Attach and doomed the component, in which
    // case the observer is not told about it.
    if (g_componentObserver && !c.IsDoomed()) detail::Guarded(&c, [&c] { g_componentObserver(c); });
    return c;
}

void Destroy(const Ref<Object>& object) {
    if (Object* o = object.TryGet()) World::Get().Destroy(*o);
}

// The handle itself is passed on, not a resolved pointer, since the object may be gone before the
// delay ends.
void DestroyAfter(const Ref<Object>& object, float seconds) { World::Get().DestroyAfter(object, seconds); }

void DestroyNow(const Ref<Object>& object) {
    if (Object* o = object.TryGet()) World::Get().DestroyNow(*o);
}

ScopedCreationBatch::ScopedCreationBatch(Order order) {
    World::Get().BeginCreationBatch(order == Order::ByKey);
}

void ScopedCreationBatch::Close() {
    if (!open_) return;
    // Cleared before the batch ends, so that a second Close(), or the destructor after an early
    // one, cannot end an enclosing batch by mistake.
    open_ = false;
    World::Get().EndCreationBatch();
}

void MarkPersistent(SceneObject& object) { World::Get().MarkPersistent(object); }

SceneObject* FindActiveByName(std::string_view name) {
    struct Ctx {
        std::string_view name;
        SceneObject* found;
    } ctx{name, nullptr};
    // The visitor is a plain function pointer, so its lambda cannot capture; the name and the
    // result travel through ctx. With duplicate names the first one visited wins.
    detail::VisitAllObjects(
        [](SceneObject& o, void* p) {
            auto* c = static_cast<Ctx*>(p);
            if (o.IsActiveInTree() && o.Name() == c->name) {
                c->found = &o;
                return false;
            }
            return true;
        },
        &ctx);
    return ctx.found;
}

// ---- Scene ---------------------------------------------------------------------------

namespace {
// Scene::Name() returns a reference, so an unknown scene needs a string that outlives the call.
const std::string kEmpty;
}

bool Scene::IsValid() const noexcept { return World::Get().FindScene(id_) != nullptr; }
bool Scene::IsLoaded() const noexcept {
    const auto* s = World::Get().FindScene(id_);
    return s && s->loaded;
}
const std::string& Scene::Name() const noexcept {
    const auto* s = World::Get().FindScene(id_);
    return s ? s->name : kEmpty;
}
int Scene::BuildIndex() const noexcept {
    const auto* s = World::Get().FindScene(id_);
    return s ? s->buildIndex : -1;
}
bool Scene::IsPersistent() const noexcept {
    const auto* s = World::Get().FindScene(id_);
    return s && s->persistent;
}
std::vector<SceneObject*> Scene::RootObjects() const {
    const auto* s = World::Get().FindScene(id_);
    if (!s) return {};
    std::vector<SceneObject*> out;
    s->roots.ForEach([&out](SceneObject& o) {
        if (o.IsAlive()) out.push_back(&o);
    });
    return out;
}
// Size of the root list as it stands, without the IsAlive() filter of RootObjects(), so the two
// can differ.
size_t Scene::RootCount() const noexcept {
    const auto* s = World::Get().FindScene(id_);
    return s ? s->roots.Size() : 0;
}

Scene Scenes::Create(std::string name, int buildIndex) {
    return Scene(World::Get().CreateScene(std::move(name), buildIndex, false).id);
}

void Scenes::Unload(Scene scene) { World::Get().UnloadScene(scene.Id()); }

size_t Scenes::LoadedCount() noexcept {
    size_t n = 0;
    for (auto& s : World::Get().scenes) n += (!s->persistent && s->loaded) ? 1 : 0;
    return n;
}

// The counter advances just for scenes that pass both tests. With persistent, A (loaded), B (not
// loaded) and C (loaded), index 1 skips to C and index 2 throws.
Scene Scenes::LoadedAt(size_t index) {
    size_t n = 0;
    for (auto& s : World::Get().scenes)
        if (!s->persistent && s->loaded && n++ == index) return Scene(s->id);
    throw IndexOutOfRange();
}

Scene Scenes::FindLoaded(const std::string& name) noexcept {
    for (auto& s : World::Get().scenes)
        if (!s->persistent && s->loaded && s->name == name) return Scene(s->id);
    return Scene();
}

Scene Scenes::Persistent() { return Scene(World::Get().PersistentScene().id); }

Scene Scenes::Active() noexcept {
    World& w = World::Get();
    const auto* s = w.FindScene(w.activeScene);
    return s && s->loaded ? Scene(s->id) : Scene();
}

// Stores the id and raises no signal here. On refusal the previous active scene stays.
bool Scenes::SetActive(Scene scene) {
    World& w = World::Get();
    const auto* s = w.FindScene(scene.Id());
    if (!s || !s->loaded || s->persistent) return false;
    w.activeScene = s->id;
    return true;
}

void Scenes::MoveObject(SceneObject& root, Scene scene) {
    World& w = World::Get();
    auto* s = w.FindScene(scene.Id());
    // On failure the object stays where it was. The persistent scene is accepted, unlike in
    // SetActive().
    if (!s || !s->loaded) {
        Log::Error("An object can only move to a loaded scene.", &root);
        return;
    }
    w.MoveToScene(root, *s);
}

}  // namespace engine
