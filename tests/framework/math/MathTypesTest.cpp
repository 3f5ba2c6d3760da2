/*
 * Checks the reflection data of the math types: which fields each record exposes, in what order,
 * and which numbers and names the enumerations carry. The record test registers the types and then
 * finds them by name in the registry; the enumeration test goes through TypeOf directly. A field
 * that is renamed, moved, added or removed in a listed record makes the comparison fail.
 */
#include "framework/math/MathTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/math/BlendMode.h"
#include "framework/math/Cardinal.h"
#include "framework/math/FloatModifier.h"
#include "platform/reflect/Reflect.h"

namespace {

// Collects names in the order AllFields yields them. The order is kept on purpose, because callers
// compare whole lists.
std::vector<std::string> FieldNames(const engine::TypeInfo& type) {
    std::vector<std::string> names;
    for (const engine::FieldInfo* f : type.AllFields()) names.push_back(f->name);
    return names;
}

}  // namespace

TEST(MathTypes, StoredRecordsListTheirFieldsInOrder) {
    // The lookups by name below depend on this registration, so it has to come first.
    Framework::RegisterMathTypes();
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    // Names must match exactly, leading underscore included, and so must their order. A deliberate
    // change to a record's fields needs the same change here.
    const Case cases[] = {
        {"Framework.Line2", {"_start", "_end"}},
        {"Framework.Line3", {"_start", "_end"}},
        {"Framework.Box3", {"_center", "_rotation", "_dimensions"}},
        {"Framework.Sphere3", {"_center", "_radius"}},
        {"Framework.Capsule3", {"_center", "_rotation", "_length", "_radius"}},
        {"Framework.Cylinder3", {"_center", "_rotation", "_length", "_radius"}},
        {"Framework.XYZColour", {"_x", "_y", "_z", "_a"}},
        {"Framework.LABColour", {"_l", "_a", "_b", "_alpha"}},
        {"Framework.HCLColour", {"_h", "_c", "_l", "_a"}},
        {"Framework.HSVColour", {"_h", "_s", "_v", "_a"}},
        {"Framework.ColourPair", {"_first", "_second"}},
        {"Framework.FloatRange", {"_min", "_max"}},
        {"Framework.IntRange", {"_min", "_max"}},
        {"Framework.FloatModifier",
         {"_operation", "_operand", "_variation", "_fixed", "_floatRange", "_intRange", "_alwaysRandomise"}},
        {"Framework.BoolFloatPair", {"_enabled", "_value"}},
        {"Framework.FloatTimeScalePair", {"_floatValue", "_isUnscaled"}},
        {"Framework.SceneObjectFloatPair", {"_sceneObject", "_number"}},
        {"Framework.SceneObjectIntPair", {"_sceneObject", "_number"}},
    };
    for (const Case& c : cases) {
        const engine::TypeInfo* type = engine::TypeRegistry::FindExact(c.type);
        // Stops the test on an unknown name, because the next line dereferences the pointer.
        ASSERT_NE(type, nullptr) << c.type;
        EXPECT_EQ(FieldNames(*type), c.fields) << c.type;
    }
    const engine::TypeInfo& modifier = engine::TypeOf<Framework::FloatModifier>();
    // Types are compared by address, which relies on one TypeInfo object standing for each type.
    EXPECT_EQ(modifier.FindField("_floatRange")->type, &engine::TypeOf<Framework::FloatRange>());
    // A nested enumeration carries its owner's name in its full name.
    EXPECT_EQ(modifier.FindField("_operation")->type->FullName(), "Framework.FloatModifier.OperationType");
}

TEST(MathTypes, EnumerationsKeepTheirNumbers) {
    const engine::EnumInfo* blend = engine::TypeOf<BlendMode>().Enum();
    // The pointer is used without further checks below, so a null ends the test here.
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(engine::TypeOf<BlendMode>().FullName(), "BlendMode");
    // The fixed count catches an added or dropped entry, while the checks below tie two names to
    // their numbers, 24 and 15.
    ASSERT_EQ(blend->Count(), 25);
    EXPECT_EQ(blend->NameOf(24), "Luminosity");
    EXPECT_EQ(blend->TryParse("PinLight"), 15);
    const engine::EnumInfo* eight = engine::TypeOf<Framework::Cardinal8>().Enum();
    ASSERT_EQ(eight->Count(), 8);
    EXPECT_EQ(eight->NameOf(7), "NorthWest");
    EXPECT_EQ(engine::TypeOf<Framework::Cardinal4>().Enum()->NameOf(2), "Down");
    const engine::EnumInfo* variation = engine::TypeOf<Framework::FloatModifier::VariationType>().Enum();
    EXPECT_EQ(variation->NameOf(2), "IntRange");
}
