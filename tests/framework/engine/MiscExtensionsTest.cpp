/*
 * Checks the reflection helpers and small value helpers, which work without a running scene. Three
 * described types form a chain, Base, Middle and Leaf: field and attribute lookups climb it from
 * Leaf, while the subtype listing goes down from Base. A field name repeated in Base and Leaf
 * shows which declaration a lookup prefers and that a full listing keeps both.
 */
#include "framework/engine/MiscExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/math/Random.h"
#include "platform/scene/SceneTypes.h"

namespace misc_test {

class Base : public engine::Behaviour {
    ENGINE_TYPE(Base, engine::Behaviour, "MiscTest.Base");

protected:
    // Protected, so a lookup finds it only when non-public fields are asked for.
    float _hidden = 1.0f;
    int32_t _shared = 1;
};
ENGINE_DESCRIBE(Base) {
    ENGINE_FIELD(_hidden).Attribute(Framework::MakeFieldAttribute<Framework::MinValueAttribute>(0.0f));
    ENGINE_FIELD(_shared);
}

// Abstract through its pure virtual method and without fields of its own, so it adds nothing to
// field listings and drops out of subtype listings by default.
class Middle : public Base {
    ENGINE_TYPE_NO_MEMBERS(Middle, Base, "MiscTest.Middle");

public:
    virtual void Act() = 0;
};

class Leaf final : public Middle {
    ENGINE_TYPE(Leaf, Middle, "MiscTest.Leaf");

public:
    void Act() override {}
    // Hides the field of the same name in Base; a Leaf object carries both.
    int32_t _shared = 2;
    float _speed = 0.0f;
};
ENGINE_DESCRIBE(Leaf) {
    ENGINE_FIELD(_shared);
    ENGINE_FIELD(_speed).Range(0, 10);
}

}  // namespace misc_test

namespace {

using namespace Framework;
using namespace misc_test;
namespace ME = Framework::MiscExtensions;
// Instance fields of either access, which the protected fields of Base need.
constexpr BindingFlags kAll = BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic;

TEST(MiscExtensions, FieldLookupsClimbTheBaseChain) {
    const engine::TypeInfo& leaf = engine::TypeOf<Leaf>();
    const engine::FieldInfo* hidden = ME::GetFieldIncludingParentTypes(leaf, "_hidden", kAll);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->owner, &engine::TypeOf<Base>());
    EXPECT_EQ(ME::GetFieldIncludingParentTypes(leaf, "_shared", kAll)->owner, &leaf);  // most derived wins
    EXPECT_EQ(ME::GetFieldIncludingParentTypes(leaf, "_nothing", kAll), nullptr);
    // The field is neither static nor public, so these flags give null rather than an exception.
    EXPECT_EQ(ME::GetFieldIncludingParentTypes(leaf, "_hidden", BindingFlags::Static | BindingFlags::Public), nullptr);

    std::vector<std::string> names;
    for (const engine::FieldInfo* f : ME::GetFieldsIncludingParentTypes(leaf, kAll)) names.push_back(f->name);
    // Fields of the derived type come first, then those of its bases. The repeated name is not
    // merged.
    EXPECT_EQ(names, (std::vector<std::string>{"_shared", "_speed", "_hidden", "_shared"}));
}

TEST(MiscExtensions, AttributesAreFoundByTheirOwnAndBaseTypes) {
    const engine::TypeInfo& leaf = engine::TypeOf<Leaf>();
    const engine::FieldInfo* hidden = ME::GetFieldIncludingParentTypes(leaf, "_hidden", kAll);
    // The field was given a MinValueAttribute; asking for its base type has to find that same
    // attribute.
    const ClampAttribute* clamp = ME::GetAttribute<ClampAttribute>(*hidden);
    ASSERT_NE(clamp, nullptr);
    EXPECT_EQ(clamp->MinFloat(), 0.0f);
    EXPECT_NE(ME::GetAttribute<MinValueAttribute>(*hidden), nullptr);
    EXPECT_EQ(ME::GetAttribute<HideFieldAttribute>(*hidden), nullptr);

    const engine::FieldInfo* speed = ME::GetFieldIncludingParentTypes(leaf, "_speed", kAll);
    ASSERT_NE(ME::GetAttribute<engine::RangeAttribute>(*speed), nullptr);
    EXPECT_EQ(ME::GetAttribute<engine::RangeAttribute>(*speed)->max, 10.0f);
}

TEST(MiscExtensions, SubtypesLeaveOutTheTypeItselfAndAbstractOnesUnlessAsked) {
    const engine::TypeInfo& base = engine::TypeOf<Base>();
    // Asks for Leaf's type information before the listing is made; the result itself is not
    // needed.
    engine::TypeOf<Leaf>();
    auto names = [](const std::vector<const engine::TypeInfo*>& types) {
        std::vector<std::string> out;
        for (const engine::TypeInfo* t : types) out.push_back(t->FullName());
        // Sorted so that the comparison does not depend on the order in which types are listed.
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(ME::GetAllSubtypesInProgramModules(base)), std::vector<std::string>{"MiscTest.Leaf"});
    EXPECT_EQ(names(ME::GetAllSubtypesInProgramModules(base, true)),
              (std::vector<std::string>{"MiscTest.Leaf", "MiscTest.Middle"}));
    // A zero from rfind at position 0 would mean the name starts with "Engine.", so the engine's
    // own components must be left out of the listing.
    for (const std::string& n : names(ME::GetAllSubtypesInProgramModules(engine::TypeOf<engine::Component>(), true)))
        EXPECT_NE(n.rfind("Engine.", 0), 0u) << n;
}

TEST(MiscExtensions, TypeTests) {
    Leaf leaf;
    // The reference has an engine type, so the first check passes only if the object's run-time
    // type is looked at.
    const engine::Behaviour& asBehaviour = leaf;
    EXPECT_TRUE(ME::IsTypeOf<Base>(asBehaviour));
    EXPECT_FALSE(ME::IsTypeOf<engine::Transform>(asBehaviour));
    EXPECT_TRUE(ME::IsTypeOf<Middle>(engine::TypeOf<Leaf>()));
    EXPECT_FALSE(ME::IsTypeOf<Leaf>(engine::TypeOf<Base>()));
    EXPECT_TRUE(ME::IsTypeOf(engine::TypeOf<Leaf>(), engine::TypeOf<engine::Component>()));
    EXPECT_THROW(ME::IsTypeOf<Base>(static_cast<const engine::Behaviour*>(nullptr)), engine::NullReference);
}

TEST(MiscExtensions, ValueHelpers) {
    EXPECT_TRUE(ME::IsBetween(5, 5, 10));
    // The lower bound is included and the upper one is not.
    EXPECT_FALSE(ME::IsBetween(10, 5, 10));
    EXPECT_FALSE(ME::IsBetween(4.9f, 5.0f, 10.0f));

    const std::vector<uint8_t> empty, other, a{1, 2, 3}, b{1, 2, 3}, c{1, 2, 4}, d{1, 2};
    EXPECT_TRUE(ME::AreBytesTheSame(empty, other));
    EXPECT_TRUE(ME::AreBytesTheSame(a, b));
    EXPECT_FALSE(ME::AreBytesTheSame(a, c));
    EXPECT_FALSE(ME::AreBytesTheSame(a, d));
    // Two null pointers count as equal, but a single null throws instead of comparing as
    // different.
    EXPECT_TRUE(ME::AreBytesTheSame(nullptr, nullptr));
    EXPECT_THROW(ME::AreBytesTheSame(&a, nullptr), engine::NullReference);

    EXPECT_TRUE(ME::ContainsCaseInsensitive("Kick the Door", "DOOR"));
    // Case is ignored beyond ASCII, but letters are matched one for one, so the sharp s does not
    // match a double S.
    EXPECT_TRUE(ME::ContainsCaseInsensitive("ÉCOLE", "école"));
    EXPECT_FALSE(ME::ContainsCaseInsensitive("Straße", "STRASSE"));
    EXPECT_TRUE(ME::ContainsCaseInsensitive("anything", ""));

    EXPECT_EQ(ME::ToStringUnformatted(engine::Guid{}), std::string(32, '0'));
    engine::Guid g;
    // 17 is 0x11, so the bytes run 00, 11, 22 up to ff, and the text must show them in stored
    // order.
    for (size_t i = 0; i < 16; ++i) g.bytes[i] = static_cast<uint8_t>(i * 17);
    EXPECT_EQ(ME::ToStringUnformatted(g), "00112233445566778899aabbccddeeff");

    // (35 - 10) / 100 = 0.25 and (45 - 20) / 50 = 0.5.
    const engine::Vec2 p = ME::GetNormalizedPosition(engine::Rect{10, 20, 100, 50}, {35, 45});
    EXPECT_EQ(p.x, 0.25f);
    EXPECT_EQ(p.y, 0.5f);
    EXPECT_EQ(ME::Squared(-3.0f), 9.0f);

    engine::GuiContent content{"Jump", "", nullptr};
    // The content is changed in place and returned by reference, so calls can be chained without a
    // copy.
    EXPECT_EQ(&ME::WithTooltip(content, "Space bar"), &content);
    EXPECT_EQ(content.tooltip, "Space bar");
}

TEST(MiscExtensions, UseTemporarilyReplaysASavedGeneratorState) {
    engine::Random::Seed(7);
    // Saved before the first draw, so replaying this state must yield that first value again.
    const engine::RandomState saved = engine::Random::GetState();
    const float first = engine::Random::Value();
    const float after = engine::Random::Value();
    {
        // Held in a named variable because the borrowed state lasts as long as this object.
        auto scope = ME::UseTemporarily(saved);
        EXPECT_EQ(engine::Random::Value(), first);
    }
    engine::Random::Seed(7);
    engine::Random::Value();
    EXPECT_EQ(engine::Random::Value(), after);
}

}  // namespace
