#include "framework/engine/FieldAttributes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/scene/SceneTypes.h"

namespace attributes_test {

class Door final : public engine::Behaviour {
    ENGINE_TYPE(Door, engine::Behaviour, "AttrTest.Door");

public:
    bool locked = false;
    int32_t hinges = 2;
    int32_t Panels() const { return 4; }
};
ENGINE_DESCRIBE(Door) {
    ENGINE_FIELD(locked);
    ENGINE_FIELD(hinges);
    type.Property("Panels", &Door::Panels);
}

struct Spring {
    ENGINE_TYPE(Spring, engine::NoBase, "AttrTest.Spring");
    float stiffness = 1.0f;
};
ENGINE_DESCRIBE(Spring) { ENGINE_FIELD(stiffness); }

}  // namespace attributes_test

namespace {

using namespace Framework;
using attributes_test::Door;
using attributes_test::Spring;

TEST(FieldAttributes, ClampRangesAndTheirIntegerForms) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        ClampAttribute clamp;
        float minFloat, maxFloat;
        int minInt, maxInt;
    } cases[] = {
        {ClampAttribute(), 0.0f, 1.0f, 0, 1},
        {ClampAttribute(-0.5f, 2.5f), -0.5f, 2.5f, 0, 2},
        {ClampAttribute(-2.5f, 3.5f), -2.5f, 3.5f, -2, 4},
        {MinValueAttribute(1.0f), 1.0f, inf, 1, INT_MAX},
        {ClampAttribute(-inf, 3e9f), -inf, 3e9f, INT_MIN, INT_MAX},
        {ClampAttribute(-3e9f, 0.4f), -3e9f, 0.4f, INT_MIN, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.clamp.MinFloat(), c.minFloat);
        EXPECT_EQ(c.clamp.MaxFloat(), c.maxFloat);
        EXPECT_EQ(c.clamp.MinInt(), c.minInt) << c.minFloat;
        EXPECT_EQ(c.clamp.MaxInt(), c.maxInt) << c.maxFloat;
    }
    EXPECT_EQ(ClampAttribute(std::nanf(""), 0.0f).MinInt(), 0);
}

TEST(FieldAttributes, TemplateDropdownPathsAndTypeTest) {
    EXPECT_FALSE(TemplateDropdownAttribute("").Paths().has_value());
    EXPECT_FALSE(TemplateDropdownAttribute(static_cast<const char*>(nullptr)).Paths().has_value());
    EXPECT_EQ(TemplateDropdownAttribute(true).Paths(), (std::vector<std::string>{"Assets/Templates"}));
    EXPECT_EQ(TemplateDropdownAttribute().Paths(), (std::vector<std::string>{"Assets/Templates"}));
    const TemplateDropdownAttribute one("Templates/Enemies", false);
    EXPECT_EQ(one.Paths(), (std::vector<std::string>{"Templates/Enemies"}));
    EXPECT_FALSE(one.AllowNull());
    EXPECT_EQ(TemplateDropdownAttribute(true, {"A", "B"}).Paths(), (std::vector<std::string>{"A", "B"}));

    const engine::TypeInfo& door = engine::TypeOf<Door>();
    const TemplateDropdownAttribute typed(&door, "Templates/Doors");
    EXPECT_EQ(typed.Type(), &door);
    EXPECT_TRUE(typed.AllowNull());
    EXPECT_FALSE(TemplateDropdownAttribute(&door).Paths().has_value());

    try {
        TemplateDropdownAttribute(&engine::TypeOf<Spring>(), "Templates");
        FAIL();
    } catch (const engine::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Type is not a component type: Spring");
    }
    EXPECT_THROW(TemplateDropdownAttribute(static_cast<const engine::TypeInfo*>(nullptr)), engine::ArgumentError);
}

TEST(FieldAttributes, ExposeIfComparesTheNamedMember) {
    Door door;
    EXPECT_FALSE(ExposeIfAttribute("locked").EvaluateCondition(door));
    door.locked = true;
    EXPECT_TRUE(ExposeIfAttribute("locked").EvaluateCondition(door));
    EXPECT_TRUE(ExposeIfAttribute("nothing").EvaluateCondition(door));
    EXPECT_TRUE(ExposeIfAttribute("hinges", engine::Value(int32_t{2})).EvaluateCondition(door));
    EXPECT_FALSE(ExposeIfAttribute("hinges", engine::Value(2.0f)).EvaluateCondition(door));  // exact kinds
    EXPECT_TRUE(ExposeIfAttribute("Panels", engine::Value(int32_t{4})).EvaluateCondition(door));

    Spring spring;
    EXPECT_TRUE(ExposeIfAttribute("stiffness", engine::Value(1.0f)).EvaluateCondition(engine::TypeOf<Spring>(), &spring));
}

TEST(FieldAttributes, InlineDataFieldDefaults) {
    const InlineDataFieldAttribute label("Hold");
    EXPECT_EQ(label.Label, "Hold");
    EXPECT_EQ(label.Width, -1.0f);
    const InlineDataFieldAttribute width(40.0f);
    EXPECT_FALSE(width.Label.has_value());
    EXPECT_EQ(width.Width, 40.0f);
}

}  // namespace
