#pragma once
// Scene handles and the low-level scene table. Loading, the build list and the scene events
// are SceneManager's; this is the substrate it works on.
//
// The persistent scene holds the objects marked to survive scene loads. It is loaded but it
// is not in the loaded-scene list; global lookups still search it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    Scene() = default;

    // A scene that exists in the table (loaded or not yet unloaded).
    bool IsValid() const noexcept;
    bool IsLoaded() const noexcept;
    // Empty for an invalid scene.
    const std::string& Name() const noexcept;
    // -1 when the scene did not come from the build list.
    int BuildIndex() const noexcept;
    bool IsPersistent() const noexcept;

    // Root objects in order. The pointers are good for this call only.
    std::vector<SceneObject*> RootObjects() const;
    size_t RootCount() const noexcept;

    uint32_t Id() const noexcept { return id_; }
    friend bool operator==(const Scene&, const Scene&) = default;

private:
    friend class Scenes;
    friend class SceneObject;
    explicit Scene(uint32_t id) : id_(id) {}
    uint32_t id_ = 0;
};

class Scenes {
public:
    // Adds a loaded scene at the end of the loaded-scene list. It becomes active when no
    // scene is active.
    static Scene Create(std::string name, int buildIndex = -1);
    // Destroys the scene's objects now, with their hooks, and drops the scene from the list.
    // The persistent scene cannot be unloaded (refused with an error line).
    static void Unload(Scene scene);

    // The loaded-scene list, in load order, without the persistent scene.
    static size_t LoadedCount() noexcept;
    // Throws IndexOutOfRange.
    static Scene LoadedAt(size_t index);
    static Scene FindLoaded(const std::string& name) noexcept;

    static Scene Persistent();
    // New objects are created in the active scene. If none is active, an unnamed scene is
    // created on demand.
    static Scene Active() noexcept;
    // False when the scene is not loaded or is the persistent scene.
    static bool SetActive(Scene scene);

    // Moves a root object (and its hierarchy) to another loaded scene; a child object is
    // refused with an error line.
    static void MoveObject(SceneObject& root, Scene scene);
};

}  // namespace engine
