#pragma once
// SceneReference: a stored name of a scene of the build list, loaded through the scene
// manager (which never turns a name into a path). SceneUtils: the cached main camera,
// searches over the loaded-scene list (which leaves out the persistent scene) and ancestor
// tests.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace Framework {

class SceneReference {
public:
    ENGINE_TYPE(SceneReference, engine::NoBase, "Framework.SceneReference");

    SceneReference() = default;
    explicit SceneReference(std::string sceneName) : _sceneName(std::move(sceneName)) {}
    virtual ~SceneReference() = default;
    SceneReference(const SceneReference&) = default;
    SceneReference& operator=(const SceneReference&) = default;

    // The serialiser's callbacks; nothing to do on either side.
    virtual void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize() {}

    bool IsValid() const { return !_sceneName.empty(); }
    const std::string& SceneName() const { return _sceneName; }

    // Names outside the build list are refused by the scene manager with an error line.
    void Load(engine::LoadMode mode = engine::LoadMode::Single) const;
    engine::Ref<engine::SceneLoadOp> LoadAsync(engine::LoadMode mode = engine::LoadMode::Single) const;
    // False for an empty name or a scene that is not loaded.
    bool SetAsActiveScene() const;
    bool IsLoaded() const;

    // Typed equality: the names (ordinal).
    virtual bool Equals(const SceneReference* other) const;
    // Equality as objects: also false when the run-time types differ.
    bool EqualsObject(const SceneReference* other) const;
    // The name's hash; 0 without a name.
    size_t GetHashCode() const;

    friend bool operator==(const SceneReference& left, const SceneReference& right) { return left.EqualsObject(&right); }
    friend bool operator!=(const SceneReference& left, const SceneReference& right) { return !(left == right); }

private:
    std::string _sceneName;
};

// == for references held by pointer: two nulls are equal, one null is not.
bool SceneReferencesEqual(const SceneReference* left, const SceneReference* right);

class SceneUtils {
public:
    // The engine's main camera, cached until it is absent or stops being active and enabled.
    static engine::Camera* MainCamera();
    // Drops the cached camera (between tests).
    static void ForgetMainCamera();

    // Each object with a component of the type, once, in first-found order.
    static std::vector<engine::SceneObject*> FindSceneObjectsWithType(const engine::TypeInfo& type,
                                                                      bool includeInactive);
    template <class T>
    static std::vector<engine::SceneObject*> FindSceneObjectsWithType(bool includeInactive) {
        std::vector<engine::SceneObject*> out;
        Walk(includeInactive, [&](engine::SceneObject& root) {
            for (T* t : root.FindAllInChildren<T>(Inactive(includeInactive))) AddOnce(out, &t->Owner());
        });
        return out;
    }

    static std::vector<engine::Component*> FindObjectsOfType(const engine::TypeInfo& type, bool includeInactive);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive) {
        std::vector<T*> out;
        Walk(includeInactive, [&](engine::SceneObject& root) {
            for (T* t : root.FindAllInChildren<T>(Inactive(includeInactive))) out.push_back(t);
        });
        return out;
    }

    // Without includeInactive the engine's global find (it also searches the persistent
    // scene); with it, the first T under each root of the loaded scenes.
    static engine::Component* FindObjectOfType(const engine::TypeInfo& type, bool includeInactive);
    template <class T>
    static T* FindObjectOfType(bool includeInactive) {
        if (!includeInactive) return engine::FindFirstActive<T>();
        T* found = nullptr;
        Walk(true, [&](engine::SceneObject& root) {
            if (!found) found = root.FindInChildren<T>(engine::Inactive::Include);
        });
        return found;
    }

    // parent is a proper ancestor of child.
    static bool IsAncestor(const engine::Transform& parent, const engine::Transform& child);
    // Every transform is a proper descendant of parent; true for none.
    static bool IsCommonAncestor(const engine::Transform& parent, std::span<engine::Transform* const> transforms);
    // Walking up from the first transform's parent, the first common ancestor of all; null when none.
    static engine::Transform* GetCommonAncestor(std::span<engine::Transform* const> transforms);
    // 0 for the same transform, the number of steps up otherwise, -1 when unrelated.
    static int32_t GetChildDepth(const engine::Transform& parent, const engine::Transform& child);

private:
    static engine::Inactive Inactive(bool includeInactive) {
        return includeInactive ? engine::Inactive::Include : engine::Inactive::Exclude;
    }
    static void AddOnce(std::vector<engine::SceneObject*>& out, engine::SceneObject* o);
    // Each root of each loaded scene, in order; inactive roots only with includeInactive.
    static void Walk(bool includeInactive, const std::function<void(engine::SceneObject&)>& visit);

    static engine::Ref<engine::Camera> _mainCamera;
};

}  // namespace Framework

template <>
struct std::hash<Framework::SceneReference> {
    size_t operator()(const Framework::SceneReference& reference) const { return reference.GetHashCode(); }
};
