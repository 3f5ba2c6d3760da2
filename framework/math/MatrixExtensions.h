#pragma once
// Splitting translation-rotation-scale matrices, called as MatrixExtensions::GetScale(m).
#include "platform/math/Mat4.h"

namespace Framework::MatrixExtensions {

// Column 3.
engine::Vec3 GetTranslation(const engine::Mat4& m);
// The look rotation of column 2 (forward) with column 1 as up.
engine::Quat GetRotation(const engine::Mat4& m);
// The lengths of columns 0, 1 and 2, each over all four rows.
engine::Vec3 GetScale(const engine::Mat4& m);
engine::Mat4 WithTranslation(const engine::Mat4& TRSMatrix, const engine::Vec3& translation);
engine::Mat4 WithRotation(const engine::Mat4& TRSMatrix, const engine::Quat& rotation);
engine::Mat4 WithScale(const engine::Mat4& TRSMatrix, const engine::Vec3& scale);

}  // namespace Framework::MatrixExtensions
