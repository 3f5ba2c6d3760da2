#pragma once
// A visibility query over bounding spheres: for each sphere of a caller-owned array, whether
// it is in a camera's view and which distance band it is in, with a callback on each change.
//
// The query holds the array by reference and reads its first `count` spheres at every
// evaluation (the caller writes positions in place); a new array or count resets every state
// to in view, band 0 and reports every index at the next evaluation. Bands: with band
// distances d0 < d1 < ..., band i holds the spheres whose surface lies nearer than d[i] to
// the reference point and not nearer than d[i-1]; beyond the last distance is band
// `BandCount()` (an infinite distance is never passed). A sphere with a coordinate or radius
// that is not finite is out of view in the last band.
//
// Evaluation runs in the frame's visibility phase for enabled queries that have a camera; it
// allocates nothing. In view = the sphere meets the camera's frustum.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/math/Plane.h"
#include "platform/math/Vec.h"
#include "platform/object/Object.h"

namespace engine {

class Camera;

struct BoundingSphere {
    Vec3 position;
    float radius = 0.0f;
};

struct VisibilityChange {
    int index = 0;
    bool visible = true;
    int band = 0;
};

class SphereVisibilityQuery {
public:
    SphereVisibilityQuery();
    ~SphereVisibilityQuery();
    SphereVisibilityQuery(const SphereVisibilityQuery&) = delete;
    SphereVisibilityQuery& operator=(const SphereVisibilityQuery&) = delete;

    void SetCamera(Camera* camera);
    Camera* GetCamera() const;

    // The array stays the caller's and must outlive its use here. Resets the states.
    void SetSpheres(std::span<const BoundingSphere> spheres);
    // The spheres in use, from the start of the array. A negative count, or one beyond the
    // array, is refused with an error line. Resets the states.
    void SetCount(int count);
    int Count() const noexcept { return count_; }

    // Ascending distances; +infinity allowed.
    void SetBands(std::span<const float> distances);
    int BandCount() const noexcept { return static_cast<int>(bands_.size()); }
    void SetReferencePoint(const Vec3& point) noexcept { reference_ = point; }

    bool IsEnabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled) noexcept { enabled_ = enabled; }

    // Called with each change at evaluation, for indices below the count in force.
    void SetChangeCallback(std::function<void(const VisibilityChange&)> callback) { callback_ = std::move(callback); }

    // Throw IndexOutOfRange beyond the count.
    bool IsVisible(int index) const;
    int Band(int index) const;
    // Writes the indices in view, in order, up to the buffer's length; returns how many.
    int QueryVisible(std::span<int> buffer) const;

    // Stops evaluation for good and drops the array, camera and callback.
    void Dispose();
    bool IsDisposed() const noexcept { return disposed_; }

    // Evaluates now (the visibility phase calls this).
    void Evaluate();

private:
    void Reset();
    void Evaluate(const std::array<Plane, 6>& planes);

    Ref<Camera> camera_;
    std::span<const BoundingSphere> spheres_;
    int count_ = 0;
    std::vector<float> bands_;
    int passable_ = 0;  // the bands before the first that is not finite
    Vec3 reference_;
    bool enabled_ = false;
    bool disposed_ = false;
    bool reportAll_ = false;
    uint64_t generation_ = 0;  // moves on with every reset
    // Per sphere: band * 2 + in view.
    static constexpr int32_t kInitialState = 1;
    std::vector<int32_t> state_;
    std::function<void(const VisibilityChange&)> callback_;
};

}  // namespace engine
