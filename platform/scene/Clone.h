#pragma once
// Cloning object trees.
//
// Clone copies the source object with its whole hierarchy: names (unchanged), tags, layers,
// flags, active flags, local poses and every component's field values (each component type's
// copy; see ComponentType). Handles inside the copied components that point into the source
// tree are rewritten to the copies by the type's clone remapper; handles to anything outside
// are kept. The copies' creation hooks run inside the call once the whole tree exists, when
// the copy is active in the hierarchy; a clone of an inactive source is inactive.
#include <span>
#include <utility>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneObject.h"

namespace engine {

// Source-to-copy pairs of one clone: objects and components.
class CloneMap {
public:
    // The copy of `source` when it lies in the cloned tree, else `source` itself.
    Object* Map(Object* source) const noexcept {
        for (const auto& [from, to] : pairs_)
            if (from == source) return to;
        return source;
    }
    template <class T>
    Ref<T> Map(const Ref<T>& source) const noexcept {
        T* p = source.TryGet();
        if (!p) return source;
        return Ref<T>(static_cast<T*>(Map(static_cast<Object*>(p))));
    }
    void Add(Object* from, Object* to) { pairs_.emplace_back(from, to); }

private:
    std::vector<std::pair<Object*, Object*>> pairs_;
};

// Copies `source` and its hierarchy to world position and rotation (pos, rot), under
// `parent` (null: a root of the active scene). Throws NotSupported, before making anything,
// when a component cannot be copied.
SceneObject& Clone(const SceneObject& source, const Vec3& position, const Quat& rotation,
                   Transform* parent = nullptr);
// Keeps the source's world pose; the copy is a root of the active scene.
SceneObject& Clone(const SceneObject& source);

// Clones the component's object tree and returns the copy of that component.
template <class T>
T& Clone(const T& sourceComponent, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);

namespace detail {
SceneObject& CloneTree(const SceneObject& source, const Vec3& position, const Quat& rotation, Transform* parent,
                       const Component* find, Component** found);
// As Clone, with the copies' components attached, and so created and run, in `order`: every
// component of the source tree but the transforms, once, each object's in their own order.
// The copy's handle is taken before the creation hooks run.
Ref<SceneObject> CloneInOrder(const SceneObject& source, std::span<const Component* const> order, const Vec3& position,
                              const Quat& rotation, Transform* parent);
}  // namespace detail

template <class T>
T& Clone(const T& sourceComponent, const Vec3& position, const Quat& rotation, Transform* parent) {
    Component* found = nullptr;
    detail::CloneTree(sourceComponent.Owner(), position, rotation, parent, &sourceComponent, &found);
    return *static_cast<T*>(found);
}

}  // namespace engine
