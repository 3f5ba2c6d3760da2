/*
 * Implements the parts of the scene-object helpers that need no template: layers, activity, world
 * bounds, scene tests and component ordering. GetBounds turns its mode into three flags, collects
 * active renderers and colliders through ActiveInChildren and merges their boxes one at a time
 * through Enclose; GetBoundingSphere builds on that box. The collecting lists are static and
 * unsynchronised, so bounds must not be computed on two threads at once. SceneExists also depends
 * on the shutdown flag kept by Runtime.
 */
#include "framework/engine/SceneObjectExtensions.h"

#include "framework/engine/MiscExtensionsEngine.h"
#include "framework/engine/Runtime.h"
#include "platform/core/Log.h"
#include "platform/core/Unicode.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SubtreeWalk.h"

namespace Framework {

using engine::SceneObject;

void SceneObjectExtensions::SetLayerRecursively(SceneObject& sceneObject, int32_t layer) {
    // The test saves only the write. The descent goes on below an object that already has the
    // layer, since its children may differ.
    if (sceneObject.Layer() != layer) sceneObject.SetLayer(layer);
    for (engine::Transform* child : sceneObject.GetTransform().Children()) SetLayerRecursively(child->Owner(), layer);
}

bool SceneObjectExtensions::IsInLayerMask(const SceneObject& sceneObject, uint32_t layerMask) {
    // Masking with 31 keeps the shift below the width of the type, where a larger one would be
    // undefined. Layer 5 tests bit value 32, and layer 33 would wrap to layer 1.
    return (layerMask & (1u << (static_cast<uint32_t>(sceneObject.Layer()) & 31u))) != 0;
}

const std::string& SceneObjectExtensions::GetLayerName(const SceneObject& sceneObject) {
    return engine::Physics::LayerToName(sceneObject.Layer());
}

void SceneObjectExtensions::SetActive(std::span<const engine::Ref<SceneObject>> sceneObjects, bool active) {
    for (const auto& o : sceneObjects) o->SetActive(active);
}

void SceneObjectExtensions::SetActive(std::span<SceneObject* const> sceneObjects, bool active) {
    // Wrapped in a Ref so that absent entries are treated as in the overload above.
    for (SceneObject* o : sceneObjects) engine::Ref<SceneObject>(o)->SetActive(active);
}

void SceneObjectExtensions::SetChildrenActive(SceneObject& sceneObject, bool active) {
    // Writes to immediate children only; the object itself and deeper descendants keep their own
    // setting.
    for (engine::Transform* child : sceneObject.GetTransform().Children()) child->Owner().SetActive(active);
}

namespace {

// Squared extents below the single-precision value nearest 1e-10 count as zero.
bool IsZeroSized(const engine::Aabb& box) { return box.extents.SqrLength() < 9.99999944e-11f; }

void Enclose(engine::Aabb& result, const engine::Aabb& part, const engine::Component& source, const char* kind) {
    // Only the overall length of the extents counts, so a flat box with extents (1, 1, 0) is still
    // valid.
    if (IsZeroSized(part)) {
        std::string line = kind;
        line += " has invalid bounds: ";
        line += source.Name();
        line += '\n';
        line += MiscExtensions::GetPath(source);
        engine::Log::Error(line, &source);
        return;
    }
    // The starting box must be replaced, not grown, or the world origin would be drawn in: a first
    // part spanning x from 9 to 11 would give 0 to 11.
    if (IsZeroSized(result))
        result = part;
    else
        result.Encapsulate(part);
}

// The T components of the object and its descendants in active subtrees, in pre-order. One
// list per type, reused, so settled calls allocate nothing; not re-entrant.
template <class T>
const std::vector<T*>& ActiveInChildren(const SceneObject& root) {
    // Callers get a reference to this list, which the next call for the same T overwrites, so it
    // must be used up before then.
    static std::vector<T*> found;
    found.clear();
    engine::WalkSubtree(root.GetTransform(), [](engine::Transform& t) {
        const SceneObject& o = t.Owner();
        // Skip drops the whole subtree, which loses nothing: below an inactive object no
        // descendant is active in the tree.
        if (!o.IsActiveInTree()) return engine::WalkStep::Skip;
        o.AppendAll(found);
        return engine::WalkStep::Into;
    });
    return found;
}

}  // namespace

engine::Aabb SceneObjectExtensions::GetBounds(const SceneObject& sceneObject, GetBoundsMode mode) {
    engine::Aabb result;
    bool renderers = false, colliders = false, triggers = false;
    switch (mode) {
        case GetBoundsMode::RenderersOnly: renderers = true; break;
        case GetBoundsMode::CollidersOnly: colliders = true; break;
        case GetBoundsMode::TriggersOnly: triggers = true; break;
        case GetBoundsMode::CollidersAndTriggers: colliders = triggers = true; break;
        case GetBoundsMode::CollidersAndRenderers: colliders = renderers = true; break;
        case GetBoundsMode::RenderersAndTriggers: renderers = triggers = true; break;
        case GetBoundsMode::CollidersTriggerAndRenderers: renderers = colliders = triggers = true; break;
        default: return result;
    }
    if (renderers) {
        const bool templateAsset = IsTemplateAsset(sceneObject);
        for (engine::Renderer* r : ActiveInChildren<engine::Renderer>(sceneObject)) {
            if (!r->IsEnabled() || (!r->Owner().IsActiveInTree() && !templateAsset)) continue;
            Enclose(result, r->Bounds(), *r, "Renderer");
        }
    }
    if (colliders || triggers) {
        for (engine::Collider* c : ActiveInChildren<engine::Collider>(sceneObject)) {
            if (!c->IsEnabled() || !c->Owner().IsActiveInTree()) continue;
            // Picks the flag that matches the collider's kind. With TriggersOnly a trigger gives
            // !true and is kept, while a solid collider gives !false and is passed over.
            if (c->IsTrigger() ? !triggers : !colliders) continue;
            Enclose(result, c->Bounds(), *c, "Collider");
        }
    }
    return result;
}

engine::BoundSphere SceneObjectExtensions::GetBoundingSphere(const SceneObject& sceneObject, GetBoundsMode mode) {
    // The sphere comes from the merged box, not from the single parts, so the box's rules on modes
    // and zero-sized parts carry over.
    return MiscExtensions::GetBoundingSphere(GetBounds(sceneObject, mode));
}

bool SceneObjectExtensions::IsTemplateAsset(const SceneObject& sceneObject) { return !sceneObject.GetScene().IsValid(); }

bool SceneObjectExtensions::SceneExists(const SceneObject& sceneObject) {
    const engine::Scene scene = sceneObject.GetScene();
    // The shutdown test runs last, only for a valid, loaded scene. Before Runtime::Initialize it
    // logs an error and counts as not shutting down.
    return scene.IsValid() && scene.IsLoaded() && !Runtime::IsShuttingDown();
}

int32_t SceneObjectExtensions::GetComponentOrderIndex(const engine::Component& component,
                                                      std::span<const engine::TypeInfo* const> types) {
    const engine::TypeInfo* exact = engine::TypeOfInstance(component);
    if (!exact) return -1;
    // A full pass for the exact type comes first, so it beats a base type listed earlier: for a
    // Derived component, {Base, Derived} gives 1, not 0.
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i] == exact) return static_cast<int32_t>(i);
    // Null entries cannot match in the first pass, because exact is not null, but here they would
    // be dereferenced without the test.
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i] && types[i]->IsAssignableFrom(*exact)) return static_cast<int32_t>(i);
    return -1;
}

namespace {
bool IsScriptComponent(const engine::Component& c) {
    const engine::TypeInfo* type = engine::TypeOfInstance(c);
    // A type missing from the registry is judged by the component's own type information instead.
    return type ? !type->Has(engine::TypeFlags::BuiltIn) : !c.Type().IsBuiltIn();
}
// The registered name; a type the registry does not know counts as the empty name.
std::string TypeName(const engine::Component& c) {
    const engine::TypeInfo* type = engine::TypeOfInstance(c);
    return type ? type->Name() : std::string();
}
}  // namespace

int32_t SceneObjectExtensions::DefaultComponentComparison(const engine::Component& x, const engine::Component& y) {
    // A negative result puts x before y, so a Transform goes after everything else. This must
    // precede the script test, which would otherwise place it among the other components.
    if (dynamic_cast<const engine::Transform*>(&x)) return 1;
    if (dynamic_cast<const engine::Transform*>(&y)) return -1;
    const bool xScript = IsScriptComponent(x), yScript = IsScriptComponent(y);
    // By these signs a built-in component goes ahead of a script component.
    if (yScript && !xScript) return -1;
    if (xScript && !yScript) return 1;
    // Components of the same kind with equal type names compare as 0, so only a stable sort keeps
    // their existing order.
    return engine::unicode::CompareCollated(TypeName(x), TypeName(y));
}

}  // namespace Framework
