/*
 * Splits a transform matrix into translation, rotation and scale, and rebuilds it with one of them
 * replaced; the other two are read back from the matrix, so shear does not survive.
 */
#include "framework/math/MatrixExtensions.h"

namespace Framework::MatrixExtensions {

using engine::Mat4;
using engine::Quat;
using engine::Vec3;

Vec3 GetTranslation(const Mat4& m) { return {m(0, 3), m(1, 3), m(2, 3)}; }

Quat GetRotation(const Mat4& m) {
    return Quat::LookAlong(Vec3{m(0, 2), m(1, 2), m(2, 2)}, Vec3{m(0, 1), m(1, 1), m(2, 1)});
}

// Lengths carry no sign, so an axis scaled by -2 comes back as 2.
Vec3 GetScale(const Mat4& m) {
    return {m.Column(0).Length(), m.Column(1).Length(), m.Column(2).Length()};
}

Mat4 WithTranslation(const Mat4& TRSMatrix, const Vec3& translation) {
    return Mat4::TRS(translation, GetRotation(TRSMatrix), GetScale(TRSMatrix));
}

Mat4 WithRotation(const Mat4& TRSMatrix, const Quat& rotation) {
    return Mat4::TRS(GetTranslation(TRSMatrix), rotation, GetScale(TRSMatrix));
}

Mat4 WithScale(const Mat4& TRSMatrix, const Vec3& scale) {
    return Mat4::TRS(GetTranslation(TRSMatrix), GetRotation(TRSMatrix), scale);
}

}  // namespace Framework::MatrixExtensions
