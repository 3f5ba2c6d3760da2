#pragma once
// 4x4 matrix for column vectors: m(row, col); stored column-major.
#include <array>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace engine {

struct Mat4 {
    std::array<float, 16> m{};  // column-major: index col * 4 + row

    constexpr float& operator()(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
    constexpr float operator()(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }

    static constexpr Mat4 Identity() {
        Mat4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
    static constexpr Mat4 Zero() { return Mat4{}; }

    static Mat4 Translate(const Vec3& t);
    static Mat4 Rotate(const Quat& q);
    static Mat4 Scale(const Vec3& s);
    // T * R * S.
    static Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s);
    // Left-handed perspective projection to GL clip space (fov in degrees).
    static Mat4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
    static Mat4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    Mat4 operator*(const Mat4& b) const;
    Vec4 operator*(const Vec4& v) const;
    friend bool operator==(const Mat4&, const Mat4&) = default;

    Mat4 Transposed() const;
    float Determinant() const;
    // Full inverse; a singular matrix gives the zero matrix.
    Mat4 Inverse() const;

    // Point transform ignoring the fourth row.
    Vec3 MulAffine(const Vec3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Point transform with the divide by w.
    Vec3 MulProjective(const Vec3& p) const;
    // Direction transform (no translation).
    Vec3 MulVector(const Vec3& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    Vec4 Column(int i) const { return {m[size_t(i * 4)], m[size_t(i * 4 + 1)], m[size_t(i * 4 + 2)], m[size_t(i * 4 + 3)]}; }
    Vec4 Row(int i) const { return {m[size_t(i)], m[size_t(4 + i)], m[size_t(8 + i)], m[size_t(12 + i)]}; }
    void SetColumn(int i, const Vec4& c);
    void SetRow(int i, const Vec4& r);
    Vec3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // The rotation of an orthogonal (possibly scaled) matrix.
    Quat GetRotation() const;
    // Column lengths.
    Vec3 GetLossyScale() const;
};

}  // namespace engine
