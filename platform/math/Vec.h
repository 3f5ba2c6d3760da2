/*
 * Small value types for float and integer vectors. Operators work component by component, and the
 * geometry helpers are static functions that take their operands and return a new value. In the
 * float types SqrLength feeds Length, Length feeds Normalized, and Lerp passes its factor through
 * math::Saturate before handing over to LerpUnclamped. Normalising can answer a zero vector, so
 * callers that need a direction have to allow for that. The integer types keep components in
 * int32, widen them to compute lengths, and convert to float vectors only on an explicit cast.
 */
#pragma once
// 2D, 3D and 4D float vectors and 2D/3D int32 vectors. +x right, +y up, +z forward.
// operator== is exact; ApproxEqual is |a - b|^2 < 1e-10. Normalising a vector of length
// 1e-5 or less gives zero.
#include <cmath>
#include <cstdint>

#include "platform/math/Scalar.h"

namespace engine {

// Compared with the length itself, not with its square. Dividing by a shorter length would blow
// rounding noise up into an arbitrary direction, and a zero length would give NaN.
inline constexpr float kNormalizeEpsilon = 1e-5f;
// The square of 1e-5, so ApproxEqual can test a distance without a square root. The tolerance is
// absolute: near 1000 neighbouring floats are about 6e-5 apart, so there two components that
// differ at all already fail the test.
inline constexpr float kVectorEqualitySqr = 1e-10f;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    // Returns a reference, so v[1] = 3 writes y. The index is not range checked: anything other
    // than 0 selects y.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Divides each component on its own instead of multiplying by 1 / s, so each quotient is
    // rounded once. A zero divisor does not trap under IEEE rules: {1, 0} / 0 gives {infinity,
    // NaN}.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vec2& operator/=(float s) { x /= s; y /= s; return *this; }
    friend constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
    // Member by member float comparison: 0 equals -0, and a vector holding NaN is not equal even
    // to itself.
    friend constexpr bool operator==(Vec2, Vec2) = default;

    // Needs no square root, so it suits comparisons against a squared limit: to test for closer
    // than 5, compare with 25. Components beyond about 1.8e19 overflow the square to infinity.
    constexpr float SqrLength() const { return x * x + y * y; }
    float Length() const { return std::sqrt(SqrLength()); }
    // {3, 4} has length 5 and gives {0.6, 0.8}. A NaN length fails the comparison, so it yields
    // zero as well.
    Vec2 Normalized() const {
        const float len = Length();
        return len > kNormalizeEpsilon ? *this / len : Vec2{};
    }
    void Normalize() { *this = Normalized(); }

    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
    static constexpr Vec2 Up() { return {0, 1}; }
    static constexpr Vec2 Down() { return {0, -1}; }
    static constexpr Vec2 Left() { return {-1, 0}; }
    static constexpr Vec2 Right() { return {1, 0}; }
    static constexpr Vec2 PositiveInfinity() { return {math::kInfinity, math::kInfinity}; }
    static constexpr Vec2 NegativeInfinity() { return {-math::kInfinity, -math::kInfinity}; }

    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr Vec2 Min(Vec2 a, Vec2 b) { return {math::Min(a.x, b.x), math::Min(a.y, b.y)}; }
    static constexpr Vec2 Max(Vec2 a, Vec2 b) { return {math::Max(a.x, b.x), math::Max(a.y, b.y)}; }
    // Differs from LerpUnclamped only in t, which goes through math::Saturate first.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, math::Saturate(t)); }
    // Extrapolates for t outside 0..1: from 0 to 10 with t = 1.5 gives 15. At t = 1 the result is
    // a + (b - a), which rounding can move off b: a = 1e8 and b = 1 give 0, because b - a rounds
    // to -1e8.
    static constexpr Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    // A quarter turn counter-clockwise with the length kept: Right {1, 0} becomes Up {0, 1}.
    static constexpr Vec2 Perpendicular(Vec2 v) { return {-v.y, v.x}; }
    // The normal must have unit length. {1, -1} against {0, 1} has a dot product of -1, so the
    // result is {1, -1} + {0, 2} = {1, 1}. A normal of length 2 would enter twice, in the dot
    // product and in the product with it, and scale the correction by 4.
    static Vec2 Reflect(Vec2 dir, Vec2 normal) { return dir - normal * (2.0f * Dot(normal, dir)); }
    static Vec2 ClampLength(Vec2 v, float maxLength);
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta);
    // Unsigned angle in degrees.
    static float Angle(Vec2 from, Vec2 to);
    static float SignedAngle(Vec2 from, Vec2 to);
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // (x, y, 0).
    constexpr explicit Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}

    // No range check: any index other than 0 and 1 selects z.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    // (x, y).
    constexpr Vec2 XY() const { return {x, y}; }
    // Explicit, so a Vec3 cannot lose its z unnoticed when passed where a Vec2 is expected.
    constexpr explicit operator Vec2() const { return {x, y}; }

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    friend constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }
    friend constexpr bool operator==(const Vec3&, const Vec3&) = default;

    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(SqrLength()); }
    Vec3 Normalized() const {
        const float len = Length();
        // Written as a negated "greater than" so that a NaN length takes this exit too; len <=
        // kNormalizeEpsilon would be false for NaN and let it through to the divide.
        if (!(len > kNormalizeEpsilon)) return Vec3{};
        // One packed divide: the same correctly rounded quotients as three scalar ones.
        typedef float Lanes __attribute__((vector_size(16)));
        // The fourth lane is padding. It divides 0 by the same len, which is above the threshold
        // here, so it cannot produce 0 / 0; its quotient is dropped.
        const Lanes q = Lanes{x, y, z, 0.0f} / Lanes{len, len, len, len};
        return {q[0], q[1], q[2]};
    }
    void Normalize() { *this = Normalized(); }

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
    static constexpr Vec3 PositiveInfinity() { return {math::kInfinity, math::kInfinity, math::kInfinity}; }
    static constexpr Vec3 NegativeInfinity() { return {-math::kInfinity, -math::kInfinity, -math::kInfinity}; }

    static constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: swapping a and b flips the sign. Right x Up gives {0, 0, 1}, which is
    // Forward. Parallel vectors, or a zero operand, give zero, so check the result before using it
    // as an axis.
    static constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 Scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vec3& a, const Vec3& b) { return (a - b).Length(); }
    static constexpr Vec3 Min(const Vec3& a, const Vec3& b) {
        return {math::Min(a.x, b.x), math::Min(a.y, b.y), math::Min(a.z, b.z)};
    }
    static constexpr Vec3 Max(const Vec3& a, const Vec3& b) {
        return {math::Max(a.x, b.x), math::Max(a.y, b.y), math::Max(a.z, b.z)};
    }
    static constexpr Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return LerpUnclamped(a, b, math::Saturate(t)); }
    // Moves along the straight line between the end points, so the length dips between two
    // directions: halfway from Right to Up is {0.5, 0.5, 0} with length about 0.71. Directions
    // blended this way need normalising afterwards.
    static constexpr Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Needs a unit normal, as in Vec2. Which side the normal points to does not matter: negating
    // it flips both the dot product and the vector it scales, and the two signs cancel.
    static Vec3 Reflect(const Vec3& dir, const Vec3& normal) { return dir - normal * (2.0f * Dot(normal, dir)); }
    static Vec3 Project(const Vec3& v, const Vec3& onNormal);
    static Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
    static Vec3 ClampLength(const Vec3& v, float maxLength);
    static Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
    // Unsigned angle in degrees: 0 when either vector is (nearly) zero.
    static float Angle(const Vec3& from, const Vec3& to);
    // Angle in degrees signed by the turn about `axis`.
    static float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
    // Spherical interpolation of directions and lengths.
    static Vec3 Slerp(const Vec3& a, const Vec3& b, float t);
    static Vec3 SlerpUnclamped(const Vec3& a, const Vec3& b, float t);
    // Turns `current` towards `target` by at most maxRadians and changes its length by at most maxLengthDelta.
    static Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxLengthDelta);
    static Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float maxSpeed,
                           float deltaTime);
    static Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime);
    // Makes `normal` unit length and `tangent` unit length and perpendicular to it.
    static void OrthoNormalize(Vec3& normal, Vec3& tangent);
};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vec4(const Vec3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    // No range check: any index other than 0, 1 and 2 selects w, negative ones included.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr Vec3 XYZ() const { return {x, y, z}; }

    constexpr Vec4 operator+(const Vec4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vec4 operator-(const Vec4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vec4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vec4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    friend constexpr Vec4 operator*(float s, const Vec4& v) { return v * s; }
    friend constexpr bool operator==(const Vec4&, const Vec4&) = default;

    constexpr float SqrLength() const { return x * x + y * y + z * z + w * w; }
    float Length() const { return std::sqrt(SqrLength()); }
    // w counts towards the length and is scaled with the rest, so this is not a divide by w: {0,
    // 0, 3, 4} gives {0, 0, 0.6, 0.8}.
    Vec4 Normalized() const {
        const float len = Length();
        return len > kNormalizeEpsilon ? *this / len : Vec4{};
    }
    static constexpr float Dot(const Vec4& a, const Vec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Vec4 Scale(const Vec4& a, const Vec4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static constexpr Vec4 Lerp(const Vec4& a, const Vec4& b, float t) { return LerpUnclamped(a, b, math::Saturate(t)); }
    static constexpr Vec4 LerpUnclamped(const Vec4& a, const Vec4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vec4 Min(const Vec4& a, const Vec4& b) {
        return {math::Min(a.x, b.x), math::Min(a.y, b.y), math::Min(a.z, b.z), math::Min(a.w, b.w)};
    }
    static constexpr Vec4 Max(const Vec4& a, const Vec4& b) {
        return {math::Max(a.x, b.x), math::Max(a.y, b.y), math::Max(a.z, b.z), math::Max(a.w, b.w)};
    }
    static float Distance(const Vec4& a, const Vec4& b) { return (a - b).Length(); }
};

// Arithmetic stays in int32, where signed overflow is undefined behaviour, so callers keep sums,
// differences and products in range. Negation has one such case too: INT32_MIN has no positive
// counterpart.
struct Vec2i {
    int32_t x = 0, y = 0;
    constexpr Vec2i() = default;
    constexpr Vec2i(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    constexpr Vec2i operator+(Vec2i o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2i operator-(Vec2i o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2i operator-() const { return {-x, -y}; }
    constexpr Vec2i operator*(int32_t s) const { return {x * s, y * s}; }
    constexpr Vec2i& operator+=(Vec2i o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2i& operator-=(Vec2i o) { x -= o.x; y -= o.y; return *this; }
    friend constexpr bool operator==(Vec2i, Vec2i) = default;
    // Floats hold integers exactly up to 16777216 (2^24); beyond that the cast rounds, so 16777217
    // becomes 16777216.
    constexpr explicit operator Vec2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    // Widening the first factor makes each product 64 bits wide. In int32 a component of 50000
    // would already overflow, as its square is 2500000000.
    constexpr int64_t SqrLength() const { return int64_t{x} * x + int64_t{y} * y; }
    // Squares and adds in double, where the full int32 range cannot overflow, and narrows to float
    // only at the end.
    float Length() const { return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y)); }
    // The difference is taken in int32 before any widening, so it has to fit: points at
    // -2000000000 and 2000000000 on one axis are too far apart.
    static float Distance(Vec2i a, Vec2i b) { return (a - b).Length(); }
    static constexpr Vec2i Min(Vec2i a, Vec2i b) { return {math::Min(a.x, b.x), math::Min(a.y, b.y)}; }
    static constexpr Vec2i Max(Vec2i a, Vec2i b) { return {math::Max(a.x, b.x), math::Max(a.y, b.y)}; }
    // Uses math::FloorToInt for each component rather than a plain cast, which truncates towards
    // zero and would put both -0.5 and 0.5 into cell 0.
    static Vec2i FloorToInt(Vec2 v) { return {math::FloorToInt(v.x), math::FloorToInt(v.y)}; }
    static Vec2i CeilToInt(Vec2 v) { return {math::CeilToInt(v.x), math::CeilToInt(v.y)}; }
    static Vec2i RoundToInt(Vec2 v) { return {math::RoundToInt(v.x), math::RoundToInt(v.y)}; }
    static constexpr Vec2i Zero() { return {0, 0}; }
    static constexpr Vec2i One() { return {1, 1}; }
    static constexpr Vec2i Up() { return {0, 1}; }
    static constexpr Vec2i Down() { return {0, -1}; }
    static constexpr Vec2i Left() { return {-1, 0}; }
    static constexpr Vec2i Right() { return {1, 0}; }
};

struct Vec3i {
    int32_t x = 0, y = 0, z = 0;
    constexpr Vec3i() = default;
    constexpr Vec3i(int32_t x_, int32_t y_, int32_t z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3i operator+(const Vec3i& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3i operator-(const Vec3i& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3i operator-() const { return {-x, -y, -z}; }
    constexpr Vec3i operator*(int32_t s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3i& operator+=(const Vec3i& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3i& operator-=(const Vec3i& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    friend constexpr bool operator==(const Vec3i&, const Vec3i&) = default;
    // Rounds components beyond 2^24 in magnitude, as the Vec2i cast does, so converting back need
    // not give the same cell.
    constexpr explicit operator Vec3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    // Each product is 64 bits wide. The sum of three squares fits int64 as long as every component
    // stays below about 1.75e9 in magnitude.
    constexpr int64_t SqrLength() const { return int64_t{x} * x + int64_t{y} * y + int64_t{z} * z; }
    // Works from the components in double instead of calling SqrLength, so the int64 limit there
    // does not apply.
    float Length() const {
        return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y +
                                            static_cast<double>(z) * z));
    }
    static float Distance(const Vec3i& a, const Vec3i& b) { return (a - b).Length(); }
    static constexpr Vec3i Min(const Vec3i& a, const Vec3i& b) {
        return {math::Min(a.x, b.x), math::Min(a.y, b.y), math::Min(a.z, b.z)};
    }
    static constexpr Vec3i Max(const Vec3i& a, const Vec3i& b) {
        return {math::Max(a.x, b.x), math::Max(a.y, b.y), math::Max(a.z, b.z)};
    }
    static Vec3i FloorToInt(const Vec3& v) { return {math::FloorToInt(v.x), math::FloorToInt(v.y), math::FloorToInt(v.z)}; }
    static Vec3i CeilToInt(const Vec3& v) { return {math::CeilToInt(v.x), math::CeilToInt(v.y), math::CeilToInt(v.z)}; }
    static Vec3i RoundToInt(const Vec3& v) { return {math::RoundToInt(v.x), math::RoundToInt(v.y), math::RoundToInt(v.z)}; }
    static constexpr Vec3i Zero() { return {0, 0, 0}; }
    static constexpr Vec3i One() { return {1, 1, 1}; }
};

// Not transitive: a can match b and b match c while a and c are too far apart, so it cannot serve
// as a key or ordering test. NaN matches nothing, and two equal infinities do not match either,
// since their difference is NaN, although operator== accepts them.
inline bool ApproxEqual(Vec2 a, Vec2 b) { return (a - b).SqrLength() < kVectorEqualitySqr; }
inline bool ApproxEqual(const Vec3& a, const Vec3& b) { return (a - b).SqrLength() < kVectorEqualitySqr; }
// w weighs as much as the other components, so equal positions with different w do not match.
inline bool ApproxEqual(const Vec4& a, const Vec4& b) { return (a - b).SqrLength() < kVectorEqualitySqr; }

}  // namespace engine
