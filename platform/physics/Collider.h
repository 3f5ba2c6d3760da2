#pragma once
// Collider components. A collider takes part in physics while it is enabled on an active
// object; it joins the compound of the nearest Rigidbody on its object or above (a compound
// body), and is static otherwise. Its pose and scale follow its transform (the lossy world
// scale), pushed at each fixed step and before queries.
#include <memory>

#include "platform/math/Bounds.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
    ENGINE_TYPE(Collider, Behaviour, "Engine.Physics.Collider");

public:
    ~Collider() override;

    bool IsTrigger() const noexcept { return trigger_; }
    void SetTrigger(bool trigger);
    PhysicsMaterial Material() const noexcept { return material_; }
    void SetMaterial(const PhysicsMaterial& material);

    // The body whose compound holds this collider, or null (static or not in the world).
    Rigidbody* AttachedRigidbody() const;
    // World bounds from the geometry, with no margin; empty at the transform when not in the world.
    Aabb Bounds() const;
    // World centre of the shape.
    Vec3 Center() const;
    Vec3 ClosestPoint(const Vec3& p) const;
    Vec3 ClosestPointOnBounds(const Vec3& p) const;

    virtual ColliderShape Shape() const = 0;

    // The world's handle while in the world, else absent.
    ColliderId Handle() const;
    // The component behind a world handle, or null.
    static Collider* FromHandle(ColliderId id);

protected:
    Collider() = default;
    Collider(const Collider& other);

    void OnEnabled() override;
    void OnDisabled() override;
    // Subclasses call this after a shape field changed.
    void ShapeChanged();

private:
    friend class Rigidbody;
    friend struct PhysicsSync;
    void Join();
    void Leave();
    // Contact events are on while a component of this object or of its body's object
    // listens for contacts.
    bool Listens() const;
    void UpdateContactEvents();

    bool trigger_ = false;
    bool registered_ = false;
    PhysicsMaterial material_;
    ColliderId id_;
    uint64_t serial_ = 0;
    Rigidbody* body_ = nullptr;
};

class BoxCollider final : public Collider {
    ENGINE_TYPE(BoxCollider, Collider, "Engine.Physics.BoxCollider");

public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;
    Vec3 CenterOffset() const noexcept { return center_; }
    void SetCenterOffset(const Vec3& c);
    Vec3 Size() const noexcept { return size_; }
    void SetSize(const Vec3& s);
    ColliderShape Shape() const override { return ColliderShape::Box(center_, size_); }

private:
    Vec3 center_;
    Vec3 size_{1, 1, 1};
};

class SphereCollider final : public Collider {
    ENGINE_TYPE(SphereCollider, Collider, "Engine.Physics.SphereCollider");

public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;
    Vec3 CenterOffset() const noexcept { return center_; }
    void SetCenterOffset(const Vec3& c);
    float Radius() const noexcept { return radius_; }
    void SetRadius(float r);
    ColliderShape Shape() const override { return ColliderShape::Sphere(center_, radius_); }

private:
    Vec3 center_;
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
    ENGINE_TYPE(CapsuleCollider, Collider, "Engine.Physics.CapsuleCollider");

public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;
    Vec3 CenterOffset() const noexcept { return center_; }
    void SetCenterOffset(const Vec3& c);
    float Radius() const noexcept { return radius_; }
    void SetRadius(float r);
    // Including both caps.
    float Height() const noexcept { return height_; }
    void SetHeight(float h);
    // 0 = x, 1 = y, 2 = z; other values are refused with ArgumentOutOfRange.
    int Direction() const noexcept { return static_cast<int>(axis_); }
    void SetDirection(int axis);
    ColliderShape Shape() const override { return ColliderShape::Capsule(center_, radius_, height_, axis_); }

private:
    Vec3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis axis_ = Axis::Y;
};

// The mesh itself is set in code (from a mesh asset); only the convex flag is stored data.
class MeshCollider final : public Collider {
    ENGINE_TYPE(MeshCollider, Collider, "Engine.Physics.MeshCollider");

public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider&) = default;
    const std::shared_ptr<const PhysicsMesh>& Mesh() const noexcept { return mesh_; }
    void SetMesh(std::shared_ptr<const PhysicsMesh> mesh);
    bool Convex() const noexcept { return convex_; }
    void SetConvex(bool convex);
    ColliderShape Shape() const override { return ColliderShape::Mesh(mesh_, convex_); }

private:
    std::shared_ptr<const PhysicsMesh> mesh_;
    bool convex_ = false;
};

}  // namespace engine
