#pragma once
// Test and benchmark support for navigation: levels made of boxes.
#include <string>
#include <vector>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace engine::testing {

// Allocations Detour has made since the navigation module was first used.
long DetourAllocations() noexcept;

// A box of bake geometry, axis-aligned at `center`.
inline NavBuildSource NavBox(const Vec3& center, const Vec3& size) {
    return {ColliderShape::Box({}, size), Mat4::Translate(center)};
}

// A scene object at `center` with a box collider of `size`.
inline BoxCollider& AddBoxObject(std::string name, const Vec3& center, const Vec3& size, int layer = 0) {
    SceneObject& o = SceneObject::Create(std::move(name));
    o.GetTransform().SetPosition(center);
    o.SetLayer(layer);
    BoxCollider& box = o.Add<BoxCollider>();
    box.SetSize(size);
    return box;
}

// A level of `rooms` x `rooms` square rooms of `size` metres, centred on the origin, with a
// 1.5 m doorway in the middle of every inner wall and a door obstacle in each doorway (all
// enabled: call NavMesh::Rebuild, then open the doors wanted).
struct RoomGrid {
    explicit RoomGrid(int rooms = 4, float size = 10.0f) : half(float(rooms) * size * 0.5f) {
        constexpr float kDoorway = 1.5f, kWall = 0.2f, kHeight = 3.0f;
        SceneObject::Create("Level").Add<NavMeshSettings>();
        AddBoxObject("Floor", {0, -0.25f, 0}, {2 * half, 0.5f, 2 * half});
        const float piece = (size - kDoorway) * 0.5f;
        for (int line = 1; line < rooms; ++line) {
            const float at = -half + float(line) * size;
            for (int cell = 0; cell < rooms; ++cell) {
                const float mid = -half + (float(cell) + 0.5f) * size;
                for (int side : {-1, 1}) {
                    const float c = mid + float(side) * (kDoorway + piece) * 0.5f;
                    AddBoxObject("Wall", {at, kHeight * 0.5f, c}, {kWall, kHeight, piece});
                    AddBoxObject("Wall", {c, kHeight * 0.5f, at}, {piece, kHeight, kWall});
                }
                for (int across = 0; across < 2; ++across) {
                    SceneObject& door = SceneObject::Create("Door");
                    door.GetTransform().SetPosition(across ? Vec3{mid, 1, at} : Vec3{at, 1, mid});
                    NavObstacle& o = door.Add<NavObstacle>();
                    o.SetSize(across ? Vec3{kDoorway, 2, 0.1f} : Vec3{0.1f, 2, kDoorway});
                    doors.push_back(&o);
                }
            }
        }
    }
    float half;
    std::vector<NavObstacle*> doors;
};

}  // namespace engine::testing
