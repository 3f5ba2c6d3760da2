#include "framework/engine/SceneReference.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/Reset.h"

namespace Framework {

ENGINE_DESCRIBE(SceneReference) { ENGINE_FIELD(_sceneName); }

void SceneReference::Load(engine::LoadMode mode) const { engine::SceneManager::Load(_sceneName, mode); }

engine::Ref<engine::SceneLoadOp> SceneReference::LoadAsync(engine::LoadMode mode) const {
    return engine::SceneManager::LoadAsync(_sceneName, mode);
}

bool SceneReference::SetAsActiveScene() const {
    if (_sceneName.empty()) return false;
    return engine::SceneManager::SetActiveScene(engine::SceneManager::FindLoaded(_sceneName));
}

bool SceneReference::IsLoaded() const {
    for (size_t i = 0; i < engine::SceneManager::LoadedCount(); ++i)
        if (engine::SceneManager::LoadedAt(i).Name() == _sceneName) return true;
    return false;
}

bool SceneReference::Equals(const SceneReference* other) const {
    if (!other) return false;
    if (other == this) return true;
    return _sceneName == other->_sceneName;
}

bool SceneReference::EqualsObject(const SceneReference* other) const {
    if (!other) return false;
    if (other == this) return true;
    if (typeid(*other) != typeid(*this)) return false;
    return _sceneName == other->_sceneName;
}

size_t SceneReference::GetHashCode() const { return _sceneName.empty() ? 0 : std::hash<std::string>{}(_sceneName); }

bool SceneReferencesEqual(const SceneReference* left, const SceneReference* right) {
    if (left == right) return true;
    if (!left || !right) return false;
    return left->EqualsObject(right);
}

engine::Ref<engine::Camera> SceneUtils::_mainCamera;

namespace {
[[maybe_unused]] const int kResetMainCamera = engine::ResetHooks::Add([] { SceneUtils::ForgetMainCamera(); });
}  // namespace

void SceneUtils::ForgetMainCamera() { _mainCamera = {}; }

engine::Camera* SceneUtils::MainCamera() {
    engine::Camera* cached = _mainCamera.TryGet();
    if (!cached || !cached->IsEnabledInTree()) _mainCamera = engine::Camera::Main();
    return _mainCamera.TryGet();
}

void SceneUtils::AddOnce(std::vector<engine::SceneObject*>& out, engine::SceneObject* o) {
    if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
}

void SceneUtils::Walk(bool includeInactive, const std::function<void(engine::SceneObject&)>& visit) {
    for (size_t i = 0; i < engine::Scenes::LoadedCount(); ++i) {
        const engine::Scene scene = engine::Scenes::LoadedAt(i);
        if (!scene.IsLoaded()) continue;
        for (engine::SceneObject* root : scene.RootObjects())
            if (includeInactive || root->IsActiveInTree()) visit(*root);
    }
}

namespace {
// The components of the object and its descendants that are of the type, in search order.
void Collect(const engine::SceneObject& o, const engine::TypeInfo& type, bool includeInactive,
             const std::function<void(engine::Component&)>& found) {
    if (!includeInactive && !o.IsActiveInTree()) return;
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        engine::Component& c = o.ComponentAt(i);
        if (const engine::TypeInfo* t = engine::TypeOfInstance(c); t && type.IsAssignableFrom(*t)) found(c);
    }
    for (engine::Transform* child : o.GetTransform().Children()) Collect(child->Owner(), type, includeInactive, found);
}
}  // namespace

std::vector<engine::SceneObject*> SceneUtils::FindSceneObjectsWithType(const engine::TypeInfo& type,
                                                                       bool includeInactive) {
    std::vector<engine::SceneObject*> out;
    Walk(includeInactive, [&](engine::SceneObject& root) {
        Collect(root, type, includeInactive, [&](engine::Component& c) { AddOnce(out, &c.Owner()); });
    });
    return out;
}

std::vector<engine::Component*> SceneUtils::FindObjectsOfType(const engine::TypeInfo& type, bool includeInactive) {
    std::vector<engine::Component*> out;
    Walk(includeInactive, [&](engine::SceneObject& root) {
        Collect(root, type, includeInactive, [&](engine::Component& c) { out.push_back(&c); });
    });
    return out;
}

engine::Component* SceneUtils::FindObjectOfType(const engine::TypeInfo& type, bool includeInactive) {
    engine::Component* found = nullptr;
    if (!includeInactive) {
        struct Context {
            const engine::TypeInfo* type;
            engine::Component* found;
        } context{&type, nullptr};
        engine::detail::VisitAllObjects(
            [](engine::SceneObject& o, void* p) {
                auto* ctx = static_cast<Context*>(p);
                if (!o.IsActiveInTree()) return true;
                for (size_t i = 0; i < o.ComponentCount(); ++i) {
                    engine::Component& c = o.ComponentAt(i);
                    if (const engine::TypeInfo* t = engine::TypeOfInstance(c); t && ctx->type->IsAssignableFrom(*t)) {
                        ctx->found = &c;
                        return false;
                    }
                }
                return true;
            },
            &context);
        return context.found;
    }
    Walk(true, [&](engine::SceneObject& root) {
        if (found) return;
        Collect(root, type, true, [&](engine::Component& c) {
            if (!found) found = &c;
        });
    });
    return found;
}

bool SceneUtils::IsAncestor(const engine::Transform& parent, const engine::Transform& child) {
    return &parent != &child && child.IsDescendantOf(parent, engine::IncludeSelf::No);
}

bool SceneUtils::IsCommonAncestor(const engine::Transform& parent, std::span<engine::Transform* const> transforms) {
    for (const engine::Transform* t : transforms)
        if (!IsAncestor(parent, *t)) return false;
    return true;
}

engine::Transform* SceneUtils::GetCommonAncestor(std::span<engine::Transform* const> transforms) {
    if (transforms.empty()) return nullptr;
    for (engine::Transform* t = transforms[0]->Parent(); t; t = t->Parent())
        if (IsCommonAncestor(*t, transforms)) return t;
    return nullptr;
}

int32_t SceneUtils::GetChildDepth(const engine::Transform& parent, const engine::Transform& child) {
    int32_t depth = 0;
    for (const engine::Transform* t = &child; t; t = t->Parent(), ++depth)
        if (t == &parent) return depth;
    return -1;
}

}  // namespace Framework
