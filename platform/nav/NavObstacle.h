#pragma once
// An obstacle on the navigation mesh: a box (centre and size in its object's frame) whose
// footprint, widened by the agent radius, is marked into the shared obstacle area at every
// bake, enabled or not. Enabled, it blocks the mesh polygons under its footprint for every
// query and for the crowd; disabled or destroyed, it frees them. A polygon stays blocked
// while any enabled obstacle covers it. An obstacle made after the bake blocks nothing until
// the next bake.
#include <cstdint>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

class NavObstacle final : public Behaviour {
    ENGINE_TYPE(NavObstacle, Behaviour, "Engine.Nav.NavObstacle");

public:
    NavObstacle() = default;
    NavObstacle(const NavObstacle& other) : Behaviour(other), center_(other.center_), size_(other.size_) {}
    ~NavObstacle() override;

    Vec3 Center() const noexcept { return center_; }
    void SetCenter(const Vec3& c) noexcept { center_ = c; }
    Vec3 Size() const noexcept { return size_; }
    void SetSize(const Vec3& s) noexcept { size_ = s; }

    // The footprint's polygons on the current mesh.
    size_t PolygonCount() const noexcept { return polys_.size(); }
    // True while it blocks its polygons.
    bool IsBlocking() const noexcept { return blocking_; }

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend struct NavState;
    Vec3 center_;
    Vec3 size_{1, 1, 1};
    std::vector<uint32_t> polys_;
    bool blocking_ = false;
    bool registered_ = false;
};

}  // namespace engine
