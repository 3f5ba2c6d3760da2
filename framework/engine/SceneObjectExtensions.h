#pragma once
// Operations on scene objects: component searches the engine does not offer (children only,
// immediate children only, parents only, by predicate), get-or-add, recursive layers,
// activity over several objects, world bounds of renderers and colliders, and scene tests.
// Editor-only operations (icons, component order) do nothing in the game.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Material.h"
#include "platform/scene/SceneObject.h"

namespace Framework {

// Which parts GetBounds encloses; any other value encloses nothing.
enum class GetBoundsMode : int32_t {
    RenderersOnly = 0,
    CollidersOnly = 1,
    TriggersOnly = 2,
    CollidersAndTriggers = 3,
    CollidersAndRenderers = 4,
    RenderersAndTriggers = 5,
    CollidersTriggerAndRenderers = 6,
};
ENGINE_ENUM(GetBoundsMode, "Framework.GetBoundsMode", RenderersOnly, CollidersOnly, TriggersOnly,
            CollidersAndTriggers, CollidersAndRenderers, RenderersAndTriggers, CollidersTriggerAndRenderers)

enum class SceneObjectLabelIcon : int32_t { Gray, Blue, Teal, Green, Yellow, Orange, Red, Purple };
ENGINE_ENUM(SceneObjectLabelIcon, "Framework.SceneObjectLabelIcon", Gray, Blue, Teal, Green, Yellow, Orange, Red,
            Purple)

enum class SceneObjectShapeIcon : int32_t {
    CircleGray, CircleBlue, CircleTeal, CircleGreen, CircleYellow, CircleOrange, CircleRed, CirclePurple,
    DiamondGray, DiamondBlue, DiamondTeal, DiamondGreen, DiamondYellow, DiamondOrange, DiamondRed, DiamondPurple,
};
ENGINE_ENUM(SceneObjectShapeIcon, "Framework.SceneObjectShapeIcon", CircleGray, CircleBlue, CircleTeal, CircleGreen,
            CircleYellow, CircleOrange, CircleRed, CirclePurple, DiamondGray, DiamondBlue, DiamondTeal, DiamondGreen,
            DiamondYellow, DiamondOrange, DiamondRed, DiamondPurple)

class SceneObjectExtensions {
public:
    using SceneObject = engine::SceneObject;

    // The first T; one is added when there is none.
    template <class T>
    static T& GetOrAddComponent(SceneObject& sceneObject) {
        if (T* found = Present(sceneObject.Get<T>())) return *found;
        return sceneObject.Add<T>();
    }

    // The first own T, in component order, that the predicate accepts.
    template <class T>
    static T* GetComponent(const SceneObject& sceneObject, const std::function<bool(T&)>& predicate) {
        for (size_t i = 0; i < sceneObject.ComponentCount(); ++i)
            if (T* t = dynamic_cast<T*>(&sceneObject.ComponentAt(i)); Present(t) && predicate(*t)) return t;
        return nullptr;
    }

    // The first T of the engine's children search (the object first) that the predicate
    // accepts. One component, despite the name.
    template <class T>
    static T* GetComponentsInChildren(const SceneObject& sceneObject, const std::function<bool(T&)>& predicate,
                                      bool includeInactive = false) {
        for (T* t : sceneObject.FindAllInChildren<T>(Inactive(includeInactive)))
            if (Present(t) && predicate(*t)) return t;
        return nullptr;
    }

    // The children search of each immediate child in turn; the object's own components never count.
    template <class T>
    static T* GetComponentInChildrenOnly(const SceneObject& sceneObject, bool includeInactive = false) {
        for (engine::Transform* child : sceneObject.GetTransform().Children())
            if (T* t = Present(child->Owner().FindInChildren<T>(Inactive(includeInactive)))) return t;
        return nullptr;
    }

    template <class T>
    static std::vector<T*> GetComponentsInChildrenOnly(const SceneObject& sceneObject, bool includeInactive = false) {
        std::vector<T*> out;
        for (engine::Transform* child : sceneObject.GetTransform().Children())
            for (T* t : child->Owner().FindAllInChildren<T>(Inactive(includeInactive))) out.push_back(t);
        return out;
    }

    // The own first T of each immediate child (active ones unless includeInactive).
    template <class T>
    static T* GetComponentInImmediateChildren(const SceneObject& sceneObject, bool includeInactive = false) {
        for (engine::Transform* child : sceneObject.GetTransform().Children()) {
            const SceneObject& o = child->Owner();
            if (!includeInactive && !o.IsActiveInTree()) continue;
            if (T* t = Present(o.Get<T>())) return t;
        }
        return nullptr;
    }

    // Proper ancestors nearest first; without includeInactive the walk ends at an ancestor
    // that is not active in the hierarchy.
    template <class T>
    static T* GetComponentInParentOnly(const SceneObject& sceneObject, bool includeInactive = false) {
        for (const engine::Transform* t = sceneObject.GetTransform().Parent(); t; t = t->Parent()) {
            const SceneObject& o = t->Owner();
            if (!includeInactive && !o.IsActiveInTree()) return nullptr;
            if (T* found = Present(o.Get<T>())) return found;
        }
        return nullptr;
    }

    // Every T on the parent and its ancestors; empty for a root or an inactive parent
    // (unless includeInactive).
    template <class T>
    static std::vector<T*> GetComponentsInParentOnly(const SceneObject& sceneObject, bool includeInactive = false) {
        const engine::Transform* parent = sceneObject.GetTransform().Parent();
        if (!parent || (!includeInactive && !parent->Owner().IsActiveInTree())) return {};
        return parent->Owner().FindAllInParents<T>(Inactive(includeInactive));
    }

    // Depth first, pre-order; a layer is written only where it differs.
    static void SetLayerRecursively(SceneObject& sceneObject, int32_t layer);
    static bool IsInLayerMask(const SceneObject& sceneObject, uint32_t layerMask);
    static const std::string& GetLayerName(const SceneObject& sceneObject);
    // Absent entries are passed over.
    static void SetActive(std::span<const engine::Ref<SceneObject>> sceneObjects, bool active);
    static void SetActive(std::span<SceneObject* const> sceneObjects, bool active);
    static void SetChildrenActive(SceneObject& sceneObject, bool active);

    // The world box of the chosen parts, renderers first; zero-sized parts are logged and
    // left out, and the first valid part replaces the starting zero box.
    static engine::Aabb GetBounds(const SceneObject& sceneObject,
                                  GetBoundsMode mode = GetBoundsMode::CollidersAndRenderers);
    static engine::BoundSphere GetBoundingSphere(const SceneObject& sceneObject,
                                                 GetBoundsMode mode = GetBoundsMode::CollidersAndRenderers);

    // True for a stored template's object, which belongs to no scene.
    static bool IsTemplateAsset(const SceneObject& sceneObject);
    static bool SceneExists(const SceneObject& sceneObject);

    // The first entry equal to the component's exact type, else the first it derives from; -1.
    static int32_t GetComponentOrderIndex(const engine::Component& component,
                                          std::span<const engine::TypeInfo* const> types);
    // Transforms last, then script components before built-in ones, then the type names in
    // the root collation.
    static int32_t DefaultComponentComparison(const engine::Component& x, const engine::Component& y);

    // Editor-time; nothing happens in the game.
    static void ClearIcon(SceneObject&) {}
    static void SetIcon(SceneObject&, const std::shared_ptr<engine::Texture>&) {}
    static void SetIcon(SceneObject&, SceneObjectLabelIcon) {}
    static void SetIcon(SceneObject&, SceneObjectShapeIcon) {}
    static void ReorderComponents(SceneObject&) {}
    static void ReorderComponents(SceneObject&,
                                  const std::function<int32_t(const engine::Component&, const engine::Component&)>&) {}
    static void ReorderComponents(SceneObject&, std::span<const engine::TypeInfo* const>) {}
    static void ReorderComponents(SceneObject&, std::span<const engine::TypeInfo* const>,
                                  const std::function<int32_t(const engine::Component&, const engine::Component&)>&) {}

private:
    static engine::Inactive Inactive(bool includeInactive) {
        return includeInactive ? engine::Inactive::Include : engine::Inactive::Exclude;
    }
    // Null for a component whose destruction has run.
    template <class T>
    static T* Present(T* t) {
        return t && t->IsAlive() ? t : nullptr;
    }
};

}  // namespace Framework
