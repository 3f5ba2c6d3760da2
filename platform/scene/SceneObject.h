#pragma once
// Scene objects: named, tagged, layered nodes with a transform and an ordered component list.
//
// Lookups are is-a (dynamic_cast), so a plain abstract interface such as IKickListener
// matches every component that implements it. Results come in component order; the
// hierarchy forms walk depth-first, self first (children) or self then ancestors nearest
// first (parents).
//
// Destruction is deferred to the end of the frame: Destroy() marks the object doomed (no
// further hooks), and the destruction phase runs OnDisabled, then OnDestroyed (only where
// OnCreate ran), ends its routines and makes every Ref to it absent. Destroying twice is
// harmless.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Error.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SubtreeWalk.h"
#include "platform/scene/Transform.h"

namespace engine {

enum class Inactive { Exclude, Include };

class SceneObject final : public Object {
public:
    // A new object with only a transform, at the root of the active scene, active.
    static SceneObject& Create(std::string name = "New Object");
    // A new object in no scene, for trees kept as the source of clones (templates). Such a
    // tree is on no root list, no global lookup finds it, and it is never active in the
    // hierarchy whatever its flags, so its components get no hooks. Parenting it under an
    // object of a scene, or moving it to a scene, brings it in. It lives until destroyed or
    // until the world is reset.
    static SceneObject& CreateOutsideScenes(std::string name = "New Object");
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Transform& GetTransform() const noexcept { return *transform_; }

    // Kept here, not out of line as for other objects: every scene object has one.
    const std::string& Name() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }

    const std::string& Tag() const noexcept { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const noexcept { return tag_ == tag; }

    int Layer() const noexcept { return layer_; }
    // 0..31; throws ArgumentOutOfRange otherwise. The layer observer (physics) is told at once.
    void SetLayer(int layer);
    // One observer of layer changes; null removes it.
    static void SetLayerObserver(void (*observer)(SceneObject&)) noexcept;
    // One observer of added components (physics), told after each add; null removes it.
    static void SetComponentObserver(void (*observer)(Component&)) noexcept;

    // The object's own flag.
    bool IsActiveFlag() const noexcept { return activeSelf_; }
    // The flag of this object and of every ancestor; false outside every scene.
    bool IsActiveInTree() const noexcept { return activeInTree_; }
    void SetActive(bool active);

    // Invalid for an object outside every scene.
    Scene GetScene() const noexcept;
    bool IsPersistent() const noexcept;

    size_t ComponentCount() const noexcept { return components_.size(); }
    // Throws IndexOutOfRange.
    Component& ComponentAt(size_t index) const;

    // Adds a component. On an object active in the hierarchy its OnCreate and OnEnabled run
    // before this returns. On an object doomed by Destroy the component gets no hooks and
    // goes with it; inside the object's destruction the add is refused (InvalidOperation).
    template <class T>
    T& Add() {
        const ComponentType& type = ComponentType::Of<T>();
        return static_cast<T&>(Attach(std::unique_ptr<Component>(new T()), type));
    }
    // For types chosen at run time; throws NotSupported when the type cannot be made.
    Component& Add(const ComponentType& type);
    // Attaches a component made elsewhere (clones, loaders). `type` must be its type.
    Component& Attach(std::unique_ptr<Component> component, const ComponentType& type);

    // The first component that is a T (any state), or null.
    template <class T>
    T* Get() const {
        for (const auto& c : components_)
            if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        AppendAll(out);
        return out;
    }
    // Appends this object's T components to `out`.
    template <class T>
    void AppendAll(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }

    // Depth-first pre-order over this object and its descendants.
    template <class T>
    T* FindInChildren(Inactive inactive = Inactive::Exclude) const;
    template <class T>
    std::vector<T*> FindAllInChildren(Inactive inactive = Inactive::Exclude) const;
    // This object, then its ancestors nearest first.
    template <class T>
    T* FindInParents(Inactive inactive = Inactive::Exclude) const;
    template <class T>
    std::vector<T*> FindAllInParents(Inactive inactive = Inactive::Exclude) const;

private:
    friend class detail::World;
    friend class detail::RootList;
    explicit SceneObject(std::string name);

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    std::string tag_ = "Untagged";
    std::string name_;
    uint32_t scene_ = 0;
    uint32_t rootSlot_ = UINT32_MAX;  // place on its root list
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInTree_ = true;
    bool dying_ = false;
};

// Deferred destruction of a scene object (with its hierarchy) or a component; other objects
// lose their handle at the end of the frame. Absent handles are ignored.
void Destroy(const Ref<Object>& object);
// Destroys after `seconds` of game time, whether or not the object is active by then.
void DestroyAfter(const Ref<Object>& object, float seconds);
// Destroys now, with the hooks. For tools, tests and assets; not for game code in a frame.
void DestroyNow(const Ref<Object>& object);

// Holds back the creation hooks of the components attached while it is open (scene loads,
// clones) and runs each one's OnCreate and OnEnabled when the outermost batch closes:
// ordered by execution-order key, then attach order, or in attach order only.
class ScopedCreationBatch {
public:
    enum class Order { ByKey, Attach };
    explicit ScopedCreationBatch(Order order);
    ~ScopedCreationBatch() { Close(); }
    ScopedCreationBatch(const ScopedCreationBatch&) = delete;
    ScopedCreationBatch& operator=(const ScopedCreationBatch&) = delete;
    // Closes early; later calls do nothing.
    void Close();

private:
    bool open_ = true;
};

// Moves the object's root into the persistent scene. Repeating it is harmless.
void MarkPersistent(SceneObject& object);

// The first object active in the hierarchy with this exact name, searched over the loaded
// scenes in order, then the persistent scene; null if none.
SceneObject* FindActiveByName(std::string_view name);

namespace detail {
// Visits every object of the loaded scenes, then of the persistent scene, depth-first.
// The visitor returns false to stop.
void VisitAllObjects(bool (*visit)(SceneObject&, void*), void* context);
}  // namespace detail

// The first T on an object active in the hierarchy, over all loaded scenes and the
// persistent one; null if none.
template <class T>
T* FindFirstActive() {
    T* found = nullptr;
    detail::VisitAllObjects(
        [](SceneObject& o, void* ctx) {
            if (!o.IsActiveInTree()) return true;
            if (T* t = o.Get<T>()) {
                *static_cast<T**>(ctx) = t;
                return false;
            }
            return true;
        },
        &found);
    return found;
}

// Every T over all loaded scenes and the persistent one, in hierarchy order.
template <class T>
std::vector<T*> FindAll(Inactive inactive = Inactive::Exclude) {
    struct Ctx {
        std::vector<T*> out;
        bool include;
    } ctx{{}, inactive == Inactive::Include};
    detail::VisitAllObjects(
        [](SceneObject& o, void* p) {
            auto* c = static_cast<Ctx*>(p);
            if (c->include || o.IsActiveInTree()) o.AppendAll(c->out);
            return true;
        },
        &ctx);
    return std::move(ctx.out);
}

template <class T>
T* SceneObject::FindInChildren(Inactive inactive) const {
    T* found = nullptr;
    WalkSubtree(*transform_, [&](Transform& t) {
        const SceneObject& o = t.Owner();
        if (inactive == Inactive::Exclude && !o.IsActiveInTree()) return WalkStep::Skip;
        found = o.Get<T>();
        return found ? WalkStep::Stop : WalkStep::Into;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::FindAllInChildren(Inactive inactive) const {
    std::vector<T*> out;
    WalkSubtree(*transform_, [&](Transform& t) {
        const SceneObject& o = t.Owner();
        if (inactive == Inactive::Exclude && !o.IsActiveInTree()) return WalkStep::Skip;
        o.AppendAll(out);
        return WalkStep::Into;
    });
    return out;
}

template <class T>
T* SceneObject::FindInParents(Inactive inactive) const {
    for (const Transform* t = transform_; t; t = t->Parent()) {
        const SceneObject& o = t->Owner();
        if (inactive == Inactive::Exclude && !o.IsActiveInTree()) continue;
        if (T* found = o.Get<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::FindAllInParents(Inactive inactive) const {
    std::vector<T*> out;
    for (const Transform* t = transform_; t; t = t->Parent()) {
        const SceneObject& o = t->Owner();
        if (inactive == Inactive::Exclude && !o.IsActiveInTree()) continue;
        o.AppendAll(out);
    }
    return out;
}

template <class T>
T* Component::Get() const {
    return owner_->Get<T>();
}
template <class T>
T* Component::FindInChildren() const {
    return owner_->FindInChildren<T>();
}
template <class T>
T* Component::FindInParents() const {
    return owner_->FindInParents<T>();
}

}  // namespace engine
