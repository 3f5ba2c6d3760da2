#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/data/Dictionary.h"
#include "platform/core/Error.h"

using Framework::Dictionary;

namespace {
std::vector<std::string> KeysOf(const Dictionary<std::string, int>& d) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : d) keys.push_back(k);
    return keys;
}
}  // namespace

TEST(Dictionary, EnumeratesInInsertionOrderAndReaddedKeysGoLast) {
    Dictionary<std::string, int> d;
    for (const char* k : {"delta", "alpha", "charlie", "bravo"}) d.Add(k, static_cast<int>(d.Count()));
    EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"delta", "alpha", "charlie", "bravo"}));

    EXPECT_TRUE(d.Remove("alpha"));
    EXPECT_FALSE(d.Remove("alpha"));
    d.Set("delta", 10);  // replacing keeps the place
    d.Set("alpha", 11);  // re-adding goes to the end
    EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"delta", "charlie", "bravo", "alpha"}));
    EXPECT_EQ(d.Get("delta"), 10);

    std::vector<int> values(d.Values().begin(), d.Values().end());
    EXPECT_EQ(values, (std::vector<int>{10, 2, 3, 11}));
}

TEST(Dictionary, ReferencesSurviveGrowthAndErrorsLeaveItUnchanged) {
    Dictionary<int, std::string> d;
    std::string& first = d.Add(0, "zero");
    for (int i = 1; i < 2000; ++i) d.Add(i, std::to_string(i));
    EXPECT_EQ(&first, &d.Get(0));
    EXPECT_EQ(first, "zero");

    EXPECT_THROW(d.Add(5, "again"), engine::ArgumentError);
    EXPECT_EQ(d.Get(5), "5");
    EXPECT_EQ(d.Count(), 2000);
    EXPECT_THROW(d.Get(-1), engine::KeyNotFound);
    EXPECT_EQ(d.TryGetValue(-1), nullptr);
    EXPECT_FALSE(d.TryAdd(1, "x"));
}

TEST(Dictionary, ChangesDuringEnumerationAreReported) {
    Dictionary<std::string, int> d{{"a", 1}, {"b", 2}, {"c", 3}};
    auto changeWhileWalking = [&](auto change) {
        for (const auto& entry : d) {
            (void)entry;
            change();
        }
    };
    EXPECT_THROW(changeWhileWalking([&] { d.Remove("b"); }), engine::InvalidOperation);
    EXPECT_THROW(changeWhileWalking([&] { d.Set("z", 0); }), engine::InvalidOperation);
    EXPECT_THROW(changeWhileWalking([&] { d.Clear(); }), engine::InvalidOperation);

    d.Set("k", 1);
    auto keys = d.Keys();
    auto it = keys.begin();
    d.Set("k", 2);
    EXPECT_THROW(++it, engine::InvalidOperation);

    // Reading values in place is not a change.
    int sum = 0;
    for (auto& [k, v] : d) sum += v;
    EXPECT_EQ(sum, 2);
}

TEST(Dictionary, CopiesAreIndependent) {
    Dictionary<int, int> a{{1, 1}, {2, 2}};
    Dictionary<int, int> b = a;
    b.Set(1, 100);
    b.Remove(2);
    EXPECT_EQ(a.Get(1), 1);
    EXPECT_TRUE(a.ContainsKey(2));
    Dictionary<int, int> c = std::move(b);
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(c.Get(1), 100);
}
