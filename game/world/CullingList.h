#pragma once
// The objects of one kind that the culling manager tracks: one visibility sphere each in a
// query aimed at the camera, with distance bands by mode. Each update moves the spheres and
// tells an object when its room or its room's visibility changed; the query's state changes
// tell it of its view state and band.
#include <cstdint>
#include <limits>
#include <vector>

#include "game/world/ICullable.h"
#include "platform/addons/SphereVisibilityQuery.h"
#include "platform/object/Object.h"

namespace engine {
class Camera;
}

namespace Game {

class Room;

class CullingList {
public:
    enum class DistanceMode : int32_t { NoDistanceCulling = 0, MinimumDistance = 1, MinAndMaxDistance = 2 };

    struct Element {
        ICullable* CullableOject = nullptr;
        // Tells whether the cullable's object still exists (when it is an engine object).
        engine::Ref<engine::Object> Owner;
        bool HasOwner = false;
        CullingDistance Distance = CullingDistance::NeverCull;
        bool IsVisible = true;
        bool RoomWasVisible = false;
        Game::Room* Room = nullptr;
    };

    static constexpr int kInitialCapacity = 16;

    // Bands at both distances.
    CullingList(engine::Camera* camera, float neverCullDistance, float alwaysCullDistance);
    // Bands at the distance and infinity.
    CullingList(engine::Camera* camera, float neverCullDistance);
    // No bands.
    explicit CullingList(engine::Camera* camera);
    ~CullingList();
    CullingList(const CullingList&) = delete;
    CullingList& operator=(const CullingList&) = delete;

    DistanceMode Mode() const noexcept { return _distanceMode; }
    const std::vector<Element>& Elements() const noexcept { return _list; }
    int Count() const noexcept { return static_cast<int>(_list.size()); }
    engine::SphereVisibilityQuery& Query() noexcept { return _query; }

    void Add(ICullable* cullableObject);
    // Swaps the last element into the freed slot; the list counts as changed even when the
    // object was not in it.
    void Remove(ICullable* cullableObject);
    // The culling pass of one frame (the camera's position is the distance reference).
    void UpdateCulling();
    void DisposeGroup();

    // A state change of the query for one sphere; indices beyond the list are ignored.
    void OnStateChanged(const engine::VisibilityChange& change);

private:
    CullingList(engine::Camera* camera, DistanceMode mode, std::vector<float> bands);
    static bool IsAlive(const Element& element);

    engine::SphereVisibilityQuery _query;
    engine::Ref<engine::Camera> _camera;
    std::vector<Element> _list;
    DistanceMode _distanceMode = DistanceMode::NoDistanceCulling;
    bool _listChanged = false;
    std::vector<engine::BoundingSphere> _spheres;
};

namespace CullingListExtensions {
// Disposes the list's query when there is a list.
void Dispose(CullingList* list);
}  // namespace CullingListExtensions

}  // namespace Game
