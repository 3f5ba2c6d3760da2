/*
 * Builds transform and projection matrices, multiplies and inverts them, and reads rotation and
 * scale back out. Vectors are columns on the right, so in a * b the transform b applies first.
 * Translation sits in elements 12 to 14, the last column. Determinant and Inverse share one
 * cofactor routine that works in double and leaves the division to its caller.
 */
#include "platform/math/Mat4.h"

#include <cmath>

namespace engine {

Mat4 Mat4::Translate(const Vec3& t) {
    Mat4 r = Identity();
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

// Expects a unit quaternion, as nothing here normalises it; any other length gives a matrix that
// is not a pure rotation. The doubled products are shared between entries to save multiplications.
Mat4 Mat4::Rotate(const Quat& q) {
    const float x2 = q.x + q.x, y2 = q.y + q.y, z2 = q.z + q.z;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Mat4 r = Identity();
    r(0, 0) = 1.0f - (yy + zz);
    r(1, 0) = xy + wz;
    r(2, 0) = xz - wy;
    r(0, 1) = xy - wz;
    r(1, 1) = 1.0f - (xx + zz);
    r(2, 1) = yz + wx;
    r(0, 2) = xz + wy;
    r(1, 2) = yz - wx;
    r(2, 2) = 1.0f - (xx + yy);
    return r;
}

Mat4 Mat4::Scale(const Vec3& s) {
    Mat4 r = Identity();
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

// Gives the same matrix as Translate(t) * Rotate(q) * Scale(s) without the two full products.
// Scaling on the right multiplies whole columns, so column 0 takes s.x, column 1 s.y and column 2
// s.z; translation is written unscaled.
Mat4 Mat4::TRS(const Vec3& t, const Quat& q, const Vec3& s) {
    Mat4 r = Rotate(q);
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= s.x;
        r(row, 1) *= s.y;
        r(row, 2) *= s.z;
    }
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

// The field of view is vertical, and aspect is width over height. The near and far planes land on
// -1 and 1 after the divide: with near 1 and far 3 the z row is 2z - 3, so z = 1 gives -1 / 1 and
// z = 3 gives 3 / 3. Near and far must differ, and aspect must not be 0.
Mat4 Mat4::Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
    const float f = 1.0f / math::Tan(fovDegrees * math::kDeg2Rad * 0.5f);
    Mat4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // Forward is +z; GL clip space looks down -z, so z is flipped here.
    r(2, 2) = -(farPlane + nearPlane) / (nearPlane - farPlane);
    r(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
    // Copies view z into w, which is what makes the later divide shrink distant things. Element
    // (3, 3) stays 0 because the matrix starts as zero, not identity.
    r(3, 2) = 1.0f;
    return r;
}

// Maps each range linearly onto -1..1 and leaves w at 1. With left 0 and right 800, the x scale is
// 0.0025 and the offset -1, so 400 lands on 0. Each pair of limits must differ.
Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    Mat4 r = Identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (farPlane - nearPlane);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

Mat4 Mat4::operator*(const Mat4& b) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int rr = 0; rr < 4; ++rr)
            r(rr, c) = (*this)(rr, 0) * b(0, c) + (*this)(rr, 1) * b(1, c) + (*this)(rr, 2) * b(2, c) +
                       (*this)(rr, 3) * b(3, c);
    return r;
}

Vec4 Mat4::operator*(const Vec4& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Mat4 Mat4::Transposed() const {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r(i, j) = (*this)(j, i);
    return r;
}

namespace {

// Cofactor expansion in double; returns the determinant.
double InverseD(const Mat4& a, double out[16]) {
    // Same column-major order as the matrix. Widening to double limits the error when the nearly
    // equal products below cancel.
    double s[16];
    for (size_t i = 0; i < 16; ++i) s[i] = static_cast<double>(a.m[i]);
    // These sixteen terms form the adjugate, already transposed, so dividing them by the
    // determinant gives the inverse directly.
    out[0] = s[5] * s[10] * s[15] - s[5] * s[11] * s[14] - s[9] * s[6] * s[15] + s[9] * s[7] * s[14] +
             s[13] * s[6] * s[11] - s[13] * s[7] * s[10];
    out[4] = -s[4] * s[10] * s[15] + s[4] * s[11] * s[14] + s[8] * s[6] * s[15] - s[8] * s[7] * s[14] -
             s[12] * s[6] * s[11] + s[12] * s[7] * s[10];
    out[8] = s[4] * s[9] * s[15] - s[4] * s[11] * s[13] - s[8] * s[5] * s[15] + s[8] * s[7] * s[13] +
             s[12] * s[5] * s[11] - s[12] * s[7] * s[9];
    out[12] = -s[4] * s[9] * s[14] + s[4] * s[10] * s[13] + s[8] * s[5] * s[14] - s[8] * s[6] * s[13] -
              s[12] * s[5] * s[10] + s[12] * s[6] * s[9];
    out[1] = -s[1] * s[10] * s[15] + s[1] * s[11] * s[14] + s[9] * s[2] * s[15] - s[9] * s[3] * s[14] -
             s[13] * s[2] * s[11] + s[13] * s[3] * s[10];
    out[5] = s[0] * s[10] * s[15] - s[0] * s[11] * s[14] - s[8] * s[2] * s[15] + s[8] * s[3] * s[14] +
             s[12] * s[2] * s[11] - s[12] * s[3] * s[10];
    out[9] = -s[0] * s[9] * s[15] + s[0] * s[11] * s[13] + s[8] * s[1] * s[15] - s[8] * s[3] * s[13] -
             s[12] * s[1] * s[11] + s[12] * s[3] * s[9];
    out[13] = s[0] * s[9] * s[14] - s[0] * s[10] * s[13] - s[8] * s[1] * s[14] + s[8] * s[2] * s[13] +
              s[12] * s[1] * s[10] - s[12] * s[2] * s[9];
    out[2] = s[1] * s[6] * s[15] - s[1] * s[7] * s[14] - s[5] * s[2] * s[15] + s[5] * s[3] * s[14] +
             s[13] * s[2] * s[7] - s[13] * s[3] * s[6];
    out[6] = -s[0] * s[6] * s[15] + s[0] * s[7] * s[14] + s[4] * s[2] * s[15] - s[4] * s[3] * s[14] -
             s[12] * s[2] * s[7] + s[12] * s[3] * s[6];
    out[10] = s[0] * s[5] * s[15] - s[0] * s[7] * s[13] - s[4] * s[1] * s[15] + s[4] * s[3] * s[13] +
              s[12] * s[1] * s[7] - s[12] * s[3] * s[5];
    out[14] = -s[0] * s[5] * s[14] + s[0] * s[6] * s[13] + s[4] * s[1] * s[14] - s[4] * s[2] * s[13] -
              s[12] * s[1] * s[6] + s[12] * s[2] * s[5];
    out[3] = -s[1] * s[6] * s[11] + s[1] * s[7] * s[10] + s[5] * s[2] * s[11] - s[5] * s[3] * s[10] -
             s[9] * s[2] * s[7] + s[9] * s[3] * s[6];
    out[7] = s[0] * s[6] * s[11] - s[0] * s[7] * s[10] - s[4] * s[2] * s[11] + s[4] * s[3] * s[10] +
             s[8] * s[2] * s[7] - s[8] * s[3] * s[6];
    out[11] = -s[0] * s[5] * s[11] + s[0] * s[7] * s[9] + s[4] * s[1] * s[11] - s[4] * s[3] * s[9] -
              s[8] * s[1] * s[7] + s[8] * s[3] * s[5];
    out[15] = s[0] * s[5] * s[10] - s[0] * s[6] * s[9] - s[4] * s[1] * s[10] + s[4] * s[2] * s[9] +
              s[8] * s[1] * s[6] - s[8] * s[2] * s[5];
    // Multiplies the first column of the matrix by the first row of the adjugate, which gives the
    // determinant without further cofactors.
    return s[0] * out[0] + s[1] * out[4] + s[2] * out[8] + s[3] * out[12];
}

}  // namespace

float Mat4::Determinant() const {
    double inv[16];
    return static_cast<float>(InverseD(*this, inv));
}

Mat4 Mat4::Inverse() const {
    double inv[16];
    const double det = InverseD(*this, inv);
    Mat4 r;
    // Only an exact zero, infinity or NaN counts as singular. A tiny determinant still goes
    // through and can give very large entries.
    if (det == 0.0 || !std::isfinite(det)) return r;
    for (size_t i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
    return r;
}

// There is no check for w = 0, which gives non-finite results. With a Perspective matrix that
// happens for points at view z = 0.
Vec3 Mat4::MulProjective(const Vec3& p) const {
    const Vec4 v = *this * Vec4(p, 1.0f);
    const float w = 1.0f / v.w;
    return {v.x * w, v.y * w, v.z * w};
}

void Mat4::SetColumn(int i, const Vec4& c) {
    for (int r = 0; r < 4; ++r) (*this)(r, i) = c[r];
}

void Mat4::SetRow(int i, const Vec4& row) {
    for (int c = 0; c < 4; ++c) (*this)(i, c) = row[c];
}

// Rebuilds the rotation from where the forward and up axes end up. LookAlong normalises them, so
// positive scale drops out, but a mirrored axis can't be expressed as a rotation.
Quat Mat4::GetRotation() const {
    const Vec3 f = MulVector(Vec3::Forward());
    const Vec3 u = MulVector(Vec3::Up());
    return Quat::LookAlong(f, u);
}

// Lengths are never negative, so a scale of -2 reads back as 2.
Vec3 Mat4::GetLossyScale() const { return {Column(0).XYZ().Length(), Column(1).XYZ().Length(), Column(2).XYZ().Length()}; }

}  // namespace engine
