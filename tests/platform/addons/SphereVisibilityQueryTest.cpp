// The sphere visibility query: in view against the camera's frustum, distance bands to the
// sphere's surface, change-only callbacks and resets on a new array or count.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/addons/SphereVisibilityQuery.h"
#include "platform/render/Camera.h"
#include "platform/scene/testing.h"

namespace engine {
namespace {

constexpr float kInf = math::kInfinity;

// A camera at the origin looking along +z: 60 degrees vertical field, square aspect, near 0.3,
// far 1000.
Camera& MakeCamera() {
    Camera& c = SceneObject::Create("Camera").Add<Camera>();
    c.SetAspect(1.0f);
    return c;
}

struct Recorded {
    std::vector<VisibilityChange> changes;
    void Hook(SphereVisibilityQuery& q) {
        q.SetChangeCallback([this](const VisibilityChange& c) { changes.push_back(c); });
    }
};

TEST(SphereVisibilityQuery, ViewAndBandTable) {
    testing::Harness h;
    Camera& camera = MakeCamera();
    struct Case {
        BoundingSphere sphere;
        std::vector<float> bands;
        bool visible;
        int band;
    };
    const float nan = std::nanf("");
    const std::vector<Case> cases = {
        {{{0, 0, 10}, 1}, {}, true, 0},
        {{{0, 0, -10}, 1}, {}, false, 0},            // behind
        {{{10, 0, 10}, 1}, {}, false, 0},            // right of the 30-degree half field
        {{{10, 0, 10}, 5}, {}, true, 0},             // reaches into it
        {{{0, 0, 0.1f}, 0.1f}, {}, false, 0},        // before the near plane
        {{{0, 0, 0.1f}, 0.25f}, {}, true, 0},
        {{{0, 0, 2000}, 1}, {}, false, 0},           // beyond the far plane
        {{{0, 0, 3}, 1}, {5, kInf}, true, 0},
        {{{0, 0, 10}, 1}, {5, kInf}, true, 1},
        {{{0, 0, 5.5f}, 1}, {5, kInf}, true, 0},     // surface within 5 m, centre beyond
        {{{0, 0, 1e20f}, 1}, {5, kInf}, false, 1},   // an infinite band is never passed
        {{{0, 0, 12}, 1}, {5, 20}, true, 1},
        {{{0, 0, 30}, 1}, {5, 20}, true, 2},
        {{{0, -30, 30}, 1}, {5, 20}, false, 2},
        {{{nan, 0, 10}, 1}, {5, 20}, false, 2},      // not finite: out, last band
        {{{0, 0, 10}, nan}, {5, kInf}, false, 2},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        std::array<BoundingSphere, 1> spheres{c.sphere};
        SphereVisibilityQuery q;
        q.SetCamera(&camera);
        q.SetSpheres(spheres);
        q.SetCount(1);
        q.SetBands(c.bands);
        q.SetEnabled(true);
        h.Frame({.unscaled = 0.125});
        EXPECT_EQ(q.IsVisible(0), c.visible) << "case " << i;
        EXPECT_EQ(q.Band(0), c.band) << "case " << i;
    }
}

TEST(SphereVisibilityQuery, CallbacksComeOnlyOnChangeAndResetsReportEveryIndex) {
    testing::Harness h;
    Camera& camera = MakeCamera();
    std::array<BoundingSphere, 4> spheres{{{{0, 0, 10}, 1}, {{0, 0, -10}, 1}, {{0, 0, 30}, 1}, {{0, 0, 3}, 1}}};
    const float bands[] = {5, 20};
    SphereVisibilityQuery q;
    Recorded r;
    r.Hook(q);
    q.SetCamera(&camera);
    q.SetBands(bands);
    q.SetSpheres(spheres);
    q.SetCount(3);
    // Before the first evaluation: in view, band 0.
    EXPECT_TRUE(q.IsVisible(1));
    EXPECT_EQ(q.Band(2), 0);
    EXPECT_THROW(q.IsVisible(3), IndexOutOfRange);
    q.SetEnabled(true);

    h.Frame({.unscaled = 0.125});
    ASSERT_EQ(r.changes.size(), 3u);  // the first evaluation after a reset reports all
    EXPECT_EQ(r.changes[1].index, 1);
    EXPECT_FALSE(r.changes[1].visible);
    EXPECT_EQ(r.changes[2].band, 2);
    int buffer[4];
    ASSERT_EQ(q.QueryVisible(buffer), 2);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[1], 2);
    EXPECT_EQ(q.QueryVisible(std::span<int>(buffer, 1)), 1);

    r.changes.clear();
    h.Frame({.unscaled = 0.125});
    EXPECT_TRUE(r.changes.empty());

    // Moving a sphere in place changes only its own state.
    spheres[0].position = {0, 0, -10};
    h.Frame({.unscaled = 0.125});
    ASSERT_EQ(r.changes.size(), 1u);
    EXPECT_EQ(r.changes[0].index, 0);
    EXPECT_FALSE(r.changes[0].visible);
    EXPECT_EQ(r.changes[0].band, 1);

    // A new count resets and reports every index in force, and none beyond it.
    r.changes.clear();
    q.SetCount(4);
    EXPECT_TRUE(q.IsVisible(0));
    h.Frame({.unscaled = 0.125});
    ASSERT_EQ(r.changes.size(), 4u);
    r.changes.clear();
    q.SetCount(2);
    h.Frame({.unscaled = 0.125});
    ASSERT_EQ(r.changes.size(), 2u);
    for (const auto& c : r.changes) EXPECT_LT(c.index, 2);

    // Disabled: no evaluation; disposed: nothing more, ever.
    r.changes.clear();
    q.SetEnabled(false);
    spheres[0].position = {0, 0, 10};
    h.Frame({.unscaled = 0.125});
    EXPECT_TRUE(r.changes.empty());
    q.Dispose();
    q.SetEnabled(true);
    h.Frame({.unscaled = 0.125});
    EXPECT_TRUE(r.changes.empty());
    EXPECT_EQ(q.Count(), 0);
}

TEST(SphereVisibilityQuery, ShrinkingInsideTheCallbackStopsTheReport) {
    testing::Harness h;
    Camera& camera = MakeCamera();
    std::array<BoundingSphere, 3> spheres{{{{0, 0, -10}, 1}, {{0, 0, -10}, 1}, {{0, 0, -10}, 1}}};
    SphereVisibilityQuery q;
    std::vector<int> seen;
    q.SetChangeCallback([&](const VisibilityChange& c) {
        seen.push_back(c.index);
        if (c.index == 0) q.SetCount(1);  // swap-remove by the caller
    });
    q.SetCamera(&camera);
    q.SetSpheres(spheres);
    q.SetCount(3);
    q.SetEnabled(true);
    h.Frame({.unscaled = 0.125});
    EXPECT_EQ(seen, std::vector<int>{0});
    h.Frame({.unscaled = 0.125});
    EXPECT_EQ(seen, (std::vector<int>{0, 0}));
}

TEST(SphereVisibilityQuery, RefusesBadCountsAndWaitsForACamera) {
    testing::Harness h;
    testing::ScopedLogCapture log;
    std::array<BoundingSphere, 2> spheres{{{{0, 0, -10}, 1}, {{0, 0, 10}, 1}}};
    SphereVisibilityQuery q;
    q.SetSpheres(spheres);
    q.SetCount(2);
    q.SetCount(-1);
    q.SetCount(3);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(q.Count(), 2);
    q.SetEnabled(true);
    h.Frame({.unscaled = 0.125});
    EXPECT_TRUE(q.IsVisible(0));  // no camera yet: untouched
    Camera& camera = MakeCamera();
    q.SetCamera(&camera);
    h.Frame({.unscaled = 0.125});
    EXPECT_FALSE(q.IsVisible(0));
    Destroy(Ref<Object>(&camera.Owner()));
    h.Frame({.unscaled = 0.125});
    h.Frame({.unscaled = 0.125});
    EXPECT_EQ(q.GetCamera(), nullptr);
}

}  // namespace
}  // namespace engine
