#pragma once
// Test and benchmark support for navigation: levels made of boxes.
#include <string>

#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace engine::testing {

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

}  // namespace engine::testing
