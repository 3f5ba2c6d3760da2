/*
 * Fixes the conventions of the quaternion and matrix helpers: which way positive angles turn, the
 * order of composition, and what degenerate input gives. Rotations are built from known angles,
 * passed through a helper and compared by the rotation they stand for, while results that need no
 * arithmetic are compared exactly. The matrix tests build a transform, then read or replace one
 * part and check others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/math/MatrixExtensions.h"
#include "framework/math/QuaternionExtensions.h"

using namespace Framework;
using engine::Mat4;
using engine::Quat;
using engine::Vec3;
namespace QE = Framework::QuaternionExtensions;

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// For unit quaternions the absolute dot product is the cosine of half the angle between them. A
// tolerance of 1e-5 therefore accepts about half a degree of difference.
void ExpectSameRotation(const Quat& a, const Quat& b, float tolerance = 1e-5f) {
    // q and -q are the same rotation.
    const float d = std::fabs(Quat::Dot(a, b));
    EXPECT_NEAR(d, 1.0f, tolerance) << a.x << " " << a.y << " " << a.z << " " << a.w << " vs " << b.x << " " << b.y
                                    << " " << b.z << " " << b.w;
}

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
}  // namespace

TEST(QuaternionExtensions, AxisVectorsFollowTheRotation) {
    const Quat yaw = Quat::FromAxisAngle(Vec3::Up(), 90);  // +z turns toward +x
    ExpectNear(QE::GetForwardVector(yaw), Vec3{1, 0, 0});
    ExpectNear(QE::GetBackVector(yaw), Vec3{-1, 0, 0});
    // The yaw that takes +z to +x takes +x to -z.
    ExpectNear(QE::GetRightVector(yaw), Vec3{0, 0, -1});
    ExpectNear(QE::GetLeftVector(yaw), Vec3{0, 0, 1});
    ExpectNear(QE::GetUpVector(yaw), Vec3{0, 1, 0});
    ExpectNear(QE::GetDownVector(yaw), Vec3{0, -1, 0});
    const Quat pitch = Quat::FromAxisAngle(Vec3::Right(), 90);  // positive pitch looks down
    ExpectNear(QE::GetForwardVector(pitch), Vec3{0, -1, 0});
    ExpectNear(QE::GetUpVector(pitch), Vec3{0, 0, 1});
}

TEST(QuaternionExtensions, NormalizedHasNoGuardAndIsValidNeedsUnitLength) {
    const Quat n = QE::Normalized(Quat{0, 0, 0, 2});
    EXPECT_EQ(n, (Quat{0, 0, 0, 1}));
    // Dividing by a length of 0 gives NaN rather than identity, so callers must rule out zero
    // input themselves.
    const Quat zero = QE::Normalized(Quat{0, 0, 0, 0});
    EXPECT_TRUE(std::isnan(zero.w));

    EXPECT_TRUE(QE::IsValid(Quat{0, 0, 0, 1}));
    EXPECT_TRUE(QE::IsValid(Quat::FromAxisAngle(Vec3{1, 2, 3}, 77)));
    EXPECT_FALSE(QE::IsValid(Quat{0, 0, 0, 2}));
    EXPECT_FALSE(QE::IsValid(Quat{0, 0, 0, 0}));
    EXPECT_FALSE(QE::IsValid(Quat{kNaN, 0, 0, 1}));
}

TEST(QuaternionExtensions, AddAndSubtractRotationsCompose) {
    const Quat a = Quat::FromAxisAngle(Vec3::Up(), 30), b = Quat::FromAxisAngle(Vec3::Right(), 20);
    ExpectSameRotation(QE::AddRotation(a, b), a * b);
    // The inverse of b has to be multiplied on the right, as in a * b * inverse(b); on the left it
    // would not cancel.
    ExpectSameRotation(QE::SubtractRotation(QE::AddRotation(a, b), b), a);
    ExpectSameRotation(QE::Inverse(a) * a, Quat::Identity());
}

TEST(QuaternionExtensions, ConstrainLimitsTheAngleAndKeepsTheAxis) {
    const float quarterPi = 0.7853982f;
    // The limit is in radians and applies to the whole rotation angle, while FromAxisAngle takes
    // degrees: a 90 degree turn is cut to 45.
    ExpectSameRotation(QE::Constrain(Quat::FromAxisAngle(Vec3::Up(), 90), quarterPi),
                       Quat::FromAxisAngle(Vec3::Up(), 45));
    const Quat small = Quat::FromAxisAngle(Vec3::Up(), 30);
    EXPECT_EQ(QE::Constrain(small, quarterPi), small);
    // A negative w keeps its sign: the same rotation written the other way.
    const Quat big = Quat::FromAxisAngle(Vec3::Up(), 120);
    const Quat negated{-big.x, -big.y, -big.z, -big.w};
    // The input w is -cos(60) = -0.5, so the limited w should be -cos(22.5), about -0.924.
    const Quat c = QE::Constrain(negated, quarterPi);
    EXPECT_LT(c.w, 0.0f);
    ExpectSameRotation(c, Quat::FromAxisAngle(Vec3::Up(), 45));
}

TEST(QuaternionExtensions, ReflectMirrorsForwardAndUp) {
    // Mirror in the plane x = 0: a yaw of +40 becomes a yaw of -40.
    const Quat r = QE::Reflect(Quat::FromAxisAngle(Vec3::Up(), 40), Vec3{1, 0, 0});
    ExpectSameRotation(r, Quat::FromAxisAngle(Vec3::Up(), -40));
    // Mirror in the ground plane: looking up 30 becomes looking down 30 with up flipped.
    const Quat lookUp = Quat::FromAxisAngle(Vec3::Right(), -30);
    // Looking up 30 has forward (0, 0.5, 0.866) and up (0, 0.866, -0.5); the mirror negates each
    // y. A mirror swaps handedness, so no rotation can carry all three mirrored axes, and right is
    // left out.
    const Quat m = QE::Reflect(lookUp, Vec3{0, 1, 0});
    ExpectNear(QE::GetForwardVector(m), Vec3{0, -0.5f, 0.8660254f});
    ExpectNear(QE::GetUpVector(m), Vec3{0, -0.8660254f, -0.5f});
}

TEST(QuaternionExtensions, DecomposeSplitsIntoSwingTimesTwist) {
    Quat swing, twist;
    const Quat turn = Quat::FromAxisAngle(Vec3::Up(), 70);
    // The direction need not have unit length. A turn about it is all twist, which leaves the
    // swing at identity.
    QE::Decompose(turn, Vec3{0, 2, 0}, swing, twist);
    ExpectSameRotation(swing, Quat::Identity());
    ExpectSameRotation(twist, turn);

    const Quat q = Quat::FromAxisAngle(Vec3::Up(), 50) * Quat::FromAxisAngle(Vec3::Right(), 25);
    QE::Decompose(q, Vec3::Forward(), swing, twist);
    ExpectSameRotation(swing * twist, q);
    EXPECT_NEAR(twist.x, 0.0f, 1e-7f);
    EXPECT_NEAR(twist.y, 0.0f, 1e-7f);
    // The swing moves the twist axis exactly where q does.
    ExpectNear(swing * Vec3::Forward(), q * Vec3::Forward());

    // A turn at right angles to the direction has no twist at all.
    QE::Decompose(Quat::FromAxisAngle(Vec3::Right(), 180), Vec3::Up(), swing, twist);
    // At 180 degrees w is almost 0 and nothing of the axis lies along up, so there is next to
    // nothing to normalize; the result must still be exactly identity.
    EXPECT_EQ(twist, Quat::Identity());
    // A zero direction projects to nothing.
    QE::Decompose(Quat::FromAxisAngle(Vec3::Right(), 180), Vec3{}, swing, twist);
    EXPECT_EQ(twist, Quat::Identity());
}

TEST(MatrixExtensions, SplitsAndRebuildsTransformMatrices) {
    const Vec3 t{1, 2, 3}, s{2, 3, 4};
    const Quat r = Quat::FromEuler(10, 20, 30);
    const Mat4 m = Mat4::TRS(t, r, s);
    EXPECT_EQ(MatrixExtensions::GetTranslation(m), t);
    // Rotation can be read only once the column scale is divided out, hence a tolerance here and
    // an exact match for translation.
    ExpectSameRotation(MatrixExtensions::GetRotation(m), r);
    ExpectNear(MatrixExtensions::GetScale(m), s);

    const Mat4 moved = MatrixExtensions::WithTranslation(m, Vec3{-5, 0, 5});
    EXPECT_EQ(MatrixExtensions::GetTranslation(moved), (Vec3{-5, 0, 5}));
    ExpectNear(MatrixExtensions::GetScale(moved), s);
    const Quat other = Quat::FromAxisAngle(Vec3::Up(), -60);
    const Mat4 turned = MatrixExtensions::WithRotation(m, other);
    ExpectSameRotation(MatrixExtensions::GetRotation(turned), other);
    EXPECT_EQ(MatrixExtensions::GetTranslation(turned), t);
    const Mat4 scaled = MatrixExtensions::WithScale(m, Vec3{1, 1, 1});
    ExpectNear(MatrixExtensions::GetScale(scaled), Vec3{1, 1, 1});
    ExpectSameRotation(MatrixExtensions::GetRotation(scaled), r);
}

TEST(MatrixExtensions, ScaleIncludesTheFourthRow) {
    Mat4 m = Mat4::Identity();
    m(3, 0) = 1;  // a projective entry under column 0
    // Column 0 is (1, 0, 0, 1), of length sqrt(2). In an affine matrix the fourth entry is 0 and
    // changes nothing.
    EXPECT_FLOAT_EQ(MatrixExtensions::GetScale(m).x, std::sqrt(2.0f));
    EXPECT_EQ(MatrixExtensions::GetScale(m).y, 1.0f);
}
