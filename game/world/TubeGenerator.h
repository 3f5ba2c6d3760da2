#pragma once
// Tube meshes: a circle swept along a smooth Catmull-Rom curve through given points, with
// rotation-minimising frames so the tube does not twist. Level tools use it for cables,
// pipes and hanging wires.
#include <memory>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/render/Mesh.h"

namespace Game {

class TubeGenerator {
public:
    struct FrenetFrame {
        engine::Vec3 tangent, normal, binormal;

        engine::Vec3 Tangent() const noexcept { return tangent; }
        engine::Vec3 Normal() const noexcept { return normal; }
        engine::Vec3 Binormal() const noexcept { return binormal; }
    };

    // A parametric curve. t is the curve's own parameter, u the proportion of its arc length,
    // both 0..1.
    class Curve {
    public:
        Curve() = default;
        Curve(std::vector<engine::Vec3> curvePoints, bool isClosed) : points(std::move(curvePoints)), closed(isClosed) {}
        virtual ~Curve() = default;

        virtual engine::Vec3 GetPoint(float t) const = 0;
        // The direction between points just before and after t (zero on a degenerate curve).
        virtual engine::Vec3 GetTangent(float t) const;

        engine::Vec3 GetPointAt(float u);
        engine::Vec3 GetTangentAt(float u);
        // The curve parameter at the proportion u (clamped to 0..1) of the arc length.
        float GetUtoTmapping(float u);
        // The arc length from the start at each of divisions + 1 even steps of t (200 when
        // negative); cached until the division count changes or needsUpdate is set.
        const std::vector<float>& GetLengths(int divisions = -1);
        // Frames at segments + 1 even steps of u; throws ArgumentOutOfRange for fewer than 1.
        std::vector<FrenetFrame> ComputeFrenetFrames(int segments, bool closedFrames);

        std::vector<engine::Vec3> points;
        bool closed = false;
        std::vector<float> cacheArcLengths;
        bool needsUpdate = false;
    };

    class CatmullRomCurve final : public Curve {
    public:
        // An open curve needs two points, a closed one one; fewer throw ArgumentError.
        CatmullRomCurve(std::vector<engine::Vec3> curvePoints, bool isClosed);
        engine::Vec3 GetPoint(float t) const override;
    };

    // One cubic piece between p1 and p2 of four control points.
    class CubicPoly3D {
    public:
        CubicPoly3D(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2, const engine::Vec3& p3,
                    float tension);
        engine::Vec3 Calculate(float t) const;

        engine::Vec3 c0, c1, c2, c3;
    };

    static std::shared_ptr<engine::Mesh> Generate(const std::vector<engine::Vec3>& points, int tubularSegments, float radius,
                                                  int radialSegments, bool closed);
    // Throws ArgumentOutOfRange for fewer than one tubular or radial segment.
    static std::shared_ptr<engine::Mesh> Build(Curve& curve, int tubularSegments, float radius, int radialSegments,
                                               bool closed);
};

}  // namespace Game
