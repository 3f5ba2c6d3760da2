/*
 * Builds a tube mesh around a smooth curve through given points. Generate wraps the points in a
 * CatmullRomCurve, and Build samples it at evenly spaced arc lengths, with GetUtoTmapping turning
 * a length fraction u into the curve parameter t through a cached table. ComputeFrenetFrames
 * supplies the axes of each ring, carried from one ring to the next to avoid twist. Vertices are
 * written ring by ring, and the texture coordinates and triangle indices rely on that order.
 */
#include "game/world/TubeGenerator.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "platform/core/Error.h"
#include "platform/math/Quat.h"
#include "platform/math/Scalar.h"

namespace Game {

using engine::Vec3;

namespace {
constexpr int kDefaultDivisions = 200;
constexpr float kTangentDelta = 0.001f;
constexpr float kTension = 0.5f;

// Maps an index onto 0 to count - 1, negatives included: with 5 points, -1 gives (-1 + 5) % 5 = 4.
// The count must not be 0.
size_t Wrap(int32_t i, size_t count) {
    const int64_t n = static_cast<int64_t>(count);
    return static_cast<size_t>(((static_cast<int64_t>(i) % n) + n) % n);
}

// The clamp matters because rounding can push the dot product of two unit vectors slightly past 1,
// where acos gives NaN.
float AcosDegrees(float cosine) {
    return static_cast<float>(std::acos(static_cast<double>(engine::math::Clamp(cosine, -1.0f, 1.0f)))) * engine::math::kRad2Deg;
}

bool Approximately(float a, float b) {
    const float tolerance = engine::math::Max(1e-6f * engine::math::Max(std::fabs(a), std::fabs(b)),
                                              8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

void RequireSegments(int count, const char* what) {
    if (count < 1) throw engine::ArgumentOutOfRange(what, std::to_string(count), "At least one segment is needed");
}
}  // namespace

Vec3 TubeGenerator::Curve::GetTangent(float t) const {
    const float t1 = engine::math::Max(t - kTangentDelta, 0.0f);
    const float t2 = engine::math::Min(t + kTangentDelta, 1.0f);
    return (GetPoint(t2) - GetPoint(t1)).Normalized();
}

Vec3 TubeGenerator::Curve::GetPointAt(float u) { return GetPoint(GetUtoTmapping(u)); }

Vec3 TubeGenerator::Curve::GetTangentAt(float u) { return GetTangent(GetUtoTmapping(u)); }

const std::vector<float>& TubeGenerator::Curve::GetLengths(int divisions) {
    if (divisions < 0) divisions = kDefaultDivisions;
    // The table is rebuilt when the division count changes or needsUpdate is set, so code that
    // moves the points must set it. A rebuild overwrites what earlier returned references see.
    if (cacheArcLengths.size() == static_cast<size_t>(divisions) + 1 && !needsUpdate) return cacheArcLengths;
    needsUpdate = false;
    cacheArcLengths.assign(static_cast<size_t>(divisions) + 1, 0.0f);
    Vec3 last = GetPoint(0.0f);
    float sum = 0.0f;
    for (int k = 1; k <= divisions; ++k) {
        const Vec3 current = GetPoint(static_cast<float>(k) / static_cast<float>(divisions));
        sum += Vec3::Distance(current, last);
        cacheArcLengths[static_cast<size_t>(k)] = sum;
        last = current;
    }
    return cacheArcLengths;
}

// Finds the t at which the fraction u of the total length is reached. With lengths 0, 1, 4 and u =
// 0.5 the target is 2; the search ends on index 1, and the result is (1 + (2 - 1) / (4 - 1)) / 2,
// about 0.67.
float TubeGenerator::Curve::GetUtoTmapping(float u) {
    // Outside 0..1 the search would leave the table.
    u = engine::math::Saturate(u);
    const std::vector<float>& lengths = GetLengths();
    const int n = static_cast<int>(lengths.size()) - 1;
    if (n <= 0) return 0.0f;
    const float target = u * lengths[static_cast<size_t>(n)];
    int low = 0, high = n;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        const float comparison = lengths[static_cast<size_t>(mid)] - target;
        if (comparison < 0.0f) {
            low = mid + 1;
        } else if (comparison > 0.0f) {
            high = mid - 1;
        } else {
            high = mid;
            break;
        }
    }
    const int index = engine::math::Clamp(high, 0, n);
    const float before = lengths[static_cast<size_t>(index)];
    // Returning here for the last index keeps the read of index + 1 inside the table.
    if (Approximately(before, target) || index == n) return static_cast<float>(index) / static_cast<float>(n);
    const float after = lengths[static_cast<size_t>(index) + 1];
    return (static_cast<float>(index) + (target - before) / (after - before)) / static_cast<float>(n);
}

std::vector<TubeGenerator::FrenetFrame> TubeGenerator::Curve::ComputeFrenetFrames(int segments, bool closedFrames) {
    RequireSegments(segments, "Segments");
    const size_t count = static_cast<size_t>(segments) + 1;
    std::vector<Vec3> tangents(count), normals(count), binormals(count);
    for (size_t k = 0; k < count; ++k)
        tangents[k] = GetTangentAt(static_cast<float>(k) / static_cast<float>(segments)).Normalized();

    // The first normal leans on the axis the first tangent points along least.
    float least = std::numeric_limits<float>::max();
    // Ties go to the later axis: a tangent of (0, 0, 1) picks Up. An axis far from the tangent
    // keeps the cross product from vanishing.
    Vec3 axis;
    const Vec3 t0 = tangents[0];
    if (std::fabs(t0.x) <= least) {
        least = std::fabs(t0.x);
        axis = Vec3::Right();
    }
    if (std::fabs(t0.y) <= least) {
        least = std::fabs(t0.y);
        axis = Vec3::Up();
    }
    if (std::fabs(t0.z) <= least) axis = Vec3::Forward();
    const Vec3 v0 = Vec3::Cross(t0, axis).Normalized();
    normals[0] = Vec3::Cross(t0, v0);
    binormals[0] = Vec3::Cross(t0, normals[0]);

    for (size_t k = 1; k < count; ++k) {
        normals[k] = normals[k - 1];
        const Vec3 v = Vec3::Cross(tangents[k - 1], tangents[k]);
        // Applies to the normal the rotation that takes the previous tangent to this one. On a
        // straight stretch the cross product is near zero and gives no axis, so the copied normal
        // stays.
        if (v.Length() > engine::kNormalizeEpsilon) {
            const float degrees = AcosDegrees(Vec3::Dot(tangents[k - 1], tangents[k]));
            normals[k] = engine::Quat::FromAxisAngle(v.Normalized(), degrees) * normals[k];
        }
        binormals[k] = Vec3::Cross(tangents[k], normals[k]).Normalized();
    }

    // The carried normal need not return to its start after a full loop. The gap is spread evenly:
    // 20 degrees over 10 segments turns frame 5 by 10 and frame 10 by the full 20.
    if (closedFrames) {
        float theta = AcosDegrees(Vec3::Dot(normals[0], normals[count - 1])) / static_cast<float>(segments);
        // The arc cosine has no sign, so the triple product tells which way the last normal has
        // drifted about the tangent.
        if (Vec3::Dot(tangents[0], Vec3::Cross(normals[0], normals[count - 1])) > 0.0f) theta = -theta;
        for (size_t k = 1; k < count; ++k) {
            normals[k] = engine::Quat::FromAxisAngle(tangents[k], theta * static_cast<float>(k)) * normals[k];
            binormals[k] = Vec3::Cross(tangents[k], normals[k]);
        }
    }

    std::vector<FrenetFrame> frames(count);
    for (size_t k = 0; k < count; ++k) frames[k] = {tangents[k], normals[k], binormals[k]};
    return frames;
}

TubeGenerator::CatmullRomCurve::CatmullRomCurve(std::vector<Vec3> curvePoints, bool isClosed)
    : Curve(std::move(curvePoints), isClosed) {
    // Tests the member, as the parameter has been moved from. An open curve needs two points
    // because GetPoint extends each end from its neighbour.
    if (points.size() < (closed ? 1u : 2u)) throw engine::ArgumentError("A curve needs more points");
}

Vec3 TubeGenerator::CatmullRomCurve::GetPoint(float t) const {
    const size_t l = points.size();
    const float p = static_cast<float>(closed ? l : l - 1) * t;
    int32_t i = engine::math::FloorToInt(p);
    float w = p - static_cast<float>(i);
    const int32_t count = static_cast<int32_t>(l);
    if (closed) {
        if (i <= 0) i += (engine::math::FloorToInt(static_cast<float>(std::abs(i)) / static_cast<float>(l)) + 1) * count;
    } else if (w == 0.0f && i == count - 1) {
        // This is t = 1 on an open curve: with 4 points p is 3, taken as the end of span 2 since
        // no span 3 exists.
        i = count - 2;
        w = 1.0f;
    }
    // Open ends get a mirrored outer point: coordinates 1 and 3 give 2 * 1 - 3 = -1.
    const Vec3 p0 = (closed || i > 0) ? points[Wrap(i - 1, l)] : points[0] * 2.0f - points[1];
    const Vec3 p1 = points[Wrap(i, l)];
    const Vec3 p2 = points[Wrap(i + 1, l)];
    const Vec3 p3 = (closed || i + 2 < count) ? points[Wrap(i + 2, l)] : points[l - 1] * 2.0f - points[l - 2];
    return CubicPoly3D(p0, p1, p2, p3, kTension).Calculate(w);
}

// Hermite form: the cubic gives p1 at 0 and p2 at 1, with slopes t1 and t2 there, so neighbouring
// spans meet with the same slope.
TubeGenerator::CubicPoly3D::CubicPoly3D(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float tension) {
    const Vec3 t1 = (p2 - p0) * tension;
    const Vec3 t2 = (p3 - p1) * tension;
    c0 = p1;
    c1 = t1;
    c2 = p2 * 3.0f - p1 * 3.0f - t1 * 2.0f - t2;
    c3 = p1 * 2.0f - p2 * 2.0f + t1 + t2;
}

Vec3 TubeGenerator::CubicPoly3D::Calculate(float t) const {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return c0 + c1 * t + c2 * t2 + c3 * t3;
}

std::shared_ptr<engine::Mesh> TubeGenerator::Generate(const std::vector<Vec3>& points, int tubularSegments, float radius,
                                                      int radialSegments, bool closed) {
    CatmullRomCurve curve(points, closed);
    return Build(curve, tubularSegments, radius, radialSegments, closed);
}

// The closed flag is separate from the curve's own, and Generate passes one value to both. The
// curve is not const because sampling fills its length cache.
std::shared_ptr<engine::Mesh> TubeGenerator::Build(Curve& curve, int tubularSegments, float radius, int radialSegments,
                                                   bool closed) {
    RequireSegments(tubularSegments, "Tubular segments");
    RequireSegments(radialSegments, "Radial segments");
    const std::vector<FrenetFrame> frames = curve.ComputeFrenetFrames(tubularSegments, closed);
    auto mesh = std::make_shared<engine::Mesh>();
    // The seam vertex is doubled so that u can run from 0 to 1. With 8 radial and 10 tubular
    // segments this makes 9 * 11 = 99 vertices.
    const size_t ring = static_cast<size_t>(radialSegments) + 1;
    const size_t total = ring * (static_cast<size_t>(tubularSegments) + 1);
    mesh->vertices.reserve(total);
    mesh->normals.reserve(total);
    mesh->tangents.reserve(total);
    mesh->uv.reserve(total);

    const auto generateSegment = [&](int k) {
        const Vec3 point = curve.GetPointAt(static_cast<float>(k) / static_cast<float>(tubularSegments));
        const FrenetFrame& frame = frames[static_cast<size_t>(k)];
        for (int j = 0; j <= radialSegments; ++j) {
            const double a = static_cast<double>(j) / radialSegments * 2.0 * std::numbers::pi;
            const float sin = static_cast<float>(std::sin(a));
            const float cos = static_cast<float>(std::cos(a));
            const Vec3 normal = (frame.normal * cos + frame.binormal * sin).Normalized();
            mesh->vertices.push_back(point + normal * radius);
            mesh->normals.push_back(normal);
            mesh->tangents.push_back({frame.tangent.x, frame.tangent.y, frame.tangent.z, 0.0f});
        }
    };
    for (int k = 0; k < tubularSegments; ++k) generateSegment(k);
    // A closed tube repeats ring 0 exactly, as separate vertices so that v can reach 1 there.
    generateSegment(closed ? 0 : tubularSegments);

    for (int k = 0; k <= tubularSegments; ++k)
        for (int j = 0; j <= radialSegments; ++j)
            mesh->uv.push_back({static_cast<float>(j) / static_cast<float>(radialSegments),
                                static_cast<float>(k) / static_cast<float>(tubularSegments)});

    std::vector<int32_t> triangles;
    triangles.reserve(static_cast<size_t>(tubularSegments) * static_cast<size_t>(radialSegments) * 6);
    const int32_t r = radialSegments + 1;
    for (int32_t k = 1; k <= tubularSegments; ++k) {
        for (int32_t j = 1; j <= radialSegments; ++j) {
            // Corners of the quad between two rings: with 8 radial segments, k = 1 and j = 1 give
            // a = 0, b = 9, c = 10, d = 1, so the triangles are 0, 1, 9 and 9, 1, 10. Their order
            // sets which side faces out.
            const int32_t a = r * (k - 1) + (j - 1);
            const int32_t b = r * k + (j - 1);
            const int32_t c = r * k + j;
            const int32_t d = r * (k - 1) + j;
            triangles.insert(triangles.end(), {a, d, b, b, d, c});
        }
    }
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

}  // namespace Game
