/*
 * Checks how matrices are composed, inverted and applied to points, with angles in degrees.
 */
#include <gtest/gtest.h>

#include "platform/math/Mat4.h"

using engine::ApproxEqual;
using engine::Mat4;
using engine::Quat;
using engine::Vec3;
using engine::Vec4;

TEST(Mat4, TrsAppliesScaleThenRotationThenTranslation) {
    const Mat4 m = Mat4::TRS({10, 0, 0}, Quat::FromAxisAngle(Vec3::Up(), 90), {2, 2, 2});
    // Forward is scaled to (0, 0, 2), turned to (2, 0, 0), then moved to (12, 0, 0). MulVector
    // leaves out the move.
    EXPECT_TRUE(ApproxEqual(m.MulAffine(Vec3::Forward()), Vec3(12, 0, 0)));
    EXPECT_TRUE(ApproxEqual(m.MulVector(Vec3::Forward()), Vec3(2, 0, 0)));
    EXPECT_EQ(m.GetPosition(), Vec3(10, 0, 0));
    EXPECT_TRUE(ApproxEqual(m.GetLossyScale(), Vec3(2, 2, 2)));
    EXPECT_LT(Quat::Angle(m.GetRotation(), Quat::FromAxisAngle(Vec3::Up(), 90)), 1e-2f);
}

TEST(Mat4, InverseIsAFullInverseAndSingularGivesZero) {
    // The second case mirrors x, and the third has a last row that is not affine, so a shortcut
    // for rigid or affine matrices would fail.
    const Mat4 cases[] = {
        Mat4::TRS({1, 2, 3}, Quat::FromEuler(10, 20, 30), {1, 2, 3}),
        Mat4::TRS({-5, 0, 7}, Quat::FromEuler(80, 0, 45), {-1, 1, 0.5f}),
        Mat4::Perspective(60, 1.5f, 0.1f, 100),
    };
    for (const Mat4& m : cases) {
        const Mat4 p = m * m.Inverse();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(p(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
    }
    EXPECT_EQ(Mat4::Scale({1, 0, 1}).Inverse(), Mat4::Zero());
}

TEST(Mat4, ProjectivePointsDivideByWAndAffineIgnoresTheLastRow) {
    Mat4 m = Mat4::Identity();
    // Makes w equal 2 for these points, so the projective result is halved.
    m(3, 3) = 2.0f;
    EXPECT_EQ(m.MulAffine({2, 4, 6}), Vec3(2, 4, 6));
    EXPECT_EQ(m.MulProjective({2, 4, 6}), Vec3(1, 2, 3));
    const Mat4 proj = Mat4::Perspective(90, 1, 1, 10);
    // Depth runs from -1 at the near plane to 1 at the far plane, for points along positive z.
    EXPECT_NEAR(proj.MulProjective({0, 0, 1}).z, -1.0f, 1e-6f);
    EXPECT_NEAR(proj.MulProjective({0, 0, 10}).z, 1.0f, 1e-6f);
    EXPECT_EQ(Mat4::Identity().Column(3), Vec4(0, 0, 0, 1));
}
