#include "framework/engine/DebugUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/testing.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Rendering.h"
#include "platform/scene/testing.h"

namespace {

using Framework::DebugUtils;

std::string Thrown(const std::function<void()>& f) {
    try {
        f();
    } catch (const engine::EngineError& e) {
        return e.what();
    }
    return "";
}

TEST(DebugUtils, AssertionsPassOrThrowTheirFixedTexts) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<int> three{1, 2, 3};
    const std::vector<int> none;
    struct Case {
        std::function<void()> call;
        std::string message;  // empty: passes
    };
    const Case cases[] = {
        {[] { DebugUtils::AssertNormalized(1.0f); }, ""},
        {[] { DebugUtils::AssertNormalized(0.0f); }, ""},
        {[] { DebugUtils::AssertNormalized(1.5f); }, "Assert failed, value not normalized: 1.5"},
        {[] { DebugUtils::AssertNormalized(1.5f, "volume"); }, "Assert failed: volume"},
        {[nan] { DebugUtils::AssertNormalized(nan); }, "Assert failed, value not normalized: NaN"},
        {[&] { DebugUtils::AssertValidIndex(3, three); }, "Assert failed, index is invalid: 3"},
        {[&] { DebugUtils::AssertValidIndex(-1, three); }, "Assert failed, index is invalid: -1"},
        {[&] { DebugUtils::AssertValidIndex(2, three); }, ""},
        {[&] { DebugUtils::AssertNotEmpty(none); }, "Assert failed, list is empty."},
        {[&] { DebugUtils::AssertNotEmpty(three); }, ""},
        {[] { DebugUtils::AssertInRange(5, 5, 5); }, ""},
        {[] { DebugUtils::AssertInRange(6, 5, 5); }, "Assert failed, value not in range: 6"},
        {[] { DebugUtils::AssertInRange(0.25f, 0.5f, 1.0f); }, "Assert failed, value not in range: 0.25"},
        {[nan] { DebugUtils::AssertInRange(nan, -1.0f, 1.0f); }, "Assert failed, value not in range: NaN"},
        {[] { DebugUtils::AssertIsEnumType<int>(); }, "Assert failed, Type is not an enum!"},
        {[] { DebugUtils::AssertIsEnumType<engine::Axis>(); }, ""},
        {[] { DebugUtils::AssertIsEnumType(engine::TypeOf<engine::Axis>()); }, ""},
        {[] { DebugUtils::AssertIsEnumType(engine::TypeOf<float>(), "axis"); }, "Assert failed: axis"},
    };
    for (const Case& c : cases) EXPECT_EQ(Thrown(c.call), c.message);
}

TEST(DebugUtils, LogCollectionWritesOneLineOrOneLinePerElement) {
    engine::testing::ScopedLogCapture log;
    DebugUtils::LogCollection(std::vector<int>{1, 2, 3});
    DebugUtils::LogCollection(std::vector<int>{1, 2, 3}, false);
    DebugUtils::LogCollection(std::vector<int>{});
    DebugUtils::LogCollection(std::vector<int>{}, false);
    const std::vector<const char*> words{"a", nullptr, "c"};
    DebugUtils::LogCollection(words);
    DebugUtils::LogCollection(std::vector<float>{0.1f});
    EXPECT_EQ(log.Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"1, 2, 3", "1", "2", "3", "Empty collection.", "Empty collection.", "a, , c",
                                        "0.1"}));
}

TEST(DebugUtils, OnlyTheColouredLineAndRayDraw) {
    engine::testing::Harness h;
    const engine::Vec3 a{0, 0, 0}, b{1, 2, 3};
    const engine::Color red{1, 0, 0, 1};
    DebugUtils::DrawLine(a, b);
    DebugUtils::DrawRay(a, b);
    DebugUtils::DrawSphere(a, 1.0f, red);
    DebugUtils::DrawBox(Framework::Box3(a, b), red);
    DebugUtils::DrawArrow(a, b, red);
    DebugUtils::DrawText(a, 42, red);
    EXPECT_TRUE(engine::Debug::Lines().empty());
    DebugUtils::DrawLine(a, b, red);
    DebugUtils::DrawRay(a, b, red);
    ASSERT_EQ(engine::Debug::Lines().size(), 2u);
    EXPECT_EQ(engine::Debug::Lines()[0].end, b);
    EXPECT_EQ(engine::Debug::Lines()[1].color, red);
}

}  // namespace
