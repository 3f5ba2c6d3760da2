/*
 * Checks the free functions Equals, Compare, Hash and ToText against plain values, pointers,
 * optionals and a struct with its own rules. The three tests hold these functions to one another:
 * values that compare equal must also hash alike, and an absent value has a defined place in
 * equality, order, hash and text. Named supplies the member functions that the templates are
 * expected to pick up, directly or through a pointer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "framework/data/Equality.h"

namespace {

// A class with its own equality, order, hash and text that ignore the `note` field.
struct Named {
    int id = 0;
    std::string note;
    bool Equals(const Named& other) const { return id == other.id; }
    // The result is 5 rather than 1 so that the order test can tell a reduced sign from a
    // passed-on value: ids 1 and 3 give -5 here, and Compare must return -1.
    int CompareTo(const Named& other) const { return id < other.id ? -5 : (id > other.id ? 5 : 0); }
    std::size_t GetHashCode() const { return static_cast<std::size_t>(id); }
    std::string ToString() const { return "Named" + std::to_string(id); }
};

}  // namespace

TEST(Equality, OwnEqualityIsHonouredThroughPointersNotIdentity) {
    // a and b differ in address and note but share id 1, so they are equal just when Named::Equals
    // decides.
    auto a = std::make_shared<Named>(Named{1, "a"});
    auto b = std::make_shared<Named>(Named{1, "b"});
    auto c = std::make_shared<Named>(Named{2, "c"});
    std::shared_ptr<Named> none;
    EXPECT_TRUE(Framework::Equals(a, b));
    EXPECT_FALSE(Framework::Equals(a, c));
    EXPECT_TRUE(Framework::Equals(a.get(), b.get()));
    EXPECT_FALSE(Framework::Equals(a, none));
    EXPECT_FALSE(Framework::Equals(none, a));
    EXPECT_TRUE(Framework::Equals(none, none));
    EXPECT_EQ(Framework::Hash(a), Framework::Hash(b));
    EXPECT_EQ(Framework::Hash(none), 0u);

    // Plain pointers to types without their own equality compare by identity.
    int x = 1, y = 1;
    EXPECT_FALSE(Framework::Equals(&x, &y));
    EXPECT_TRUE(Framework::Equals(&x, &x));
}

TEST(Equality, OrderIsTotalAndMissingComesFirst) {
    // With the built-in operators each comparison against NaN is false, which would break sorting;
    // here NaN equals itself and lies below even negative infinity.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { float a, b; int expected; };
    const Case cases[] = {{1, 2, -1}, {2, 1, 1}, {0.0f, -0.0f, 0}, {nan, 1, -1}, {1, nan, 1}, {nan, nan, 0},
                          {-std::numeric_limits<float>::infinity(), nan, 1}};
    for (const auto& c : cases) EXPECT_EQ(Framework::Compare(c.a, c.b), c.expected) << c.a << " " << c.b;
    EXPECT_TRUE(Framework::Equals(nan, nan));
    // The two zeros compare equal but differ in their sign bit, so hashing the raw bits would
    // separate equal keys.
    EXPECT_EQ(Framework::Hash(0.0f), Framework::Hash(-0.0f));

    EXPECT_EQ(Framework::Compare(Named{1, ""}, Named{3, ""}), -1);  // sign only
    EXPECT_EQ(Framework::Compare(std::optional<int>{}, std::optional<int>{3}), -1);
    EXPECT_EQ(Framework::Compare(std::optional<int>{}, std::optional<int>{}), 0);
    EXPECT_LT(Framework::Compare(std::string("B"), std::string("a")), 0);  // ordinal
    EXPECT_GT(Framework::Compare(std::string("ab"), std::string("a")), 0);
}

TEST(Equality, TextFormsAreCultureInvariant) {
    EXPECT_EQ(Framework::ToText(1.5f), "1.5");
    EXPECT_EQ(Framework::ToText(-3), "-3");
    EXPECT_EQ(Framework::ToText(true), "True");
    EXPECT_EQ(Framework::ToText(std::string("x")), "x");
    EXPECT_EQ(Framework::ToText(Named{4, ""}), "Named4");
    EXPECT_EQ(Framework::ToText(std::shared_ptr<Named>{}), "null");
    // The second argument replaces the default text "null" for a missing value.
    EXPECT_EQ(Framework::ToText(std::shared_ptr<Named>{}, ""), "");
    EXPECT_EQ(Framework::ToText(std::optional<int>{7}), "7");
    EXPECT_EQ(Framework::ToText(U'é'), "é");
}
