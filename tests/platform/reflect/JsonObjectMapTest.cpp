#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reflect/JsonCodec.h"

namespace {

using engine::detail::Json;

std::vector<std::string> Keys(const Json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

// The i-th key: distinct for i below 1000, and not in sorted order.
std::string Key(int i) {
    std::string key(1, 'k');
    key += std::to_string(i * 7 % 1000);
    return key;
}

// Sizes on both sides of the point where an object starts keeping an index.
class JsonObjectSizes : public ::testing::TestWithParam<int> {};

TEST_P(JsonObjectSizes, KeepMemberOrderThroughParseLookupEraseAndWrite) {
    const int n = GetParam();
    std::string text = "{";
    std::vector<std::string> expected;
    for (int i = n; i > 0; --i) {
        const std::string key = Key(i);
        if (text.size() > 1) text += ',';
        text += "\"" + key + "\":" + std::to_string(i);
        expected.push_back(key);
    }
    text += "}";
    Json j = engine::detail::ParseJson(text);
    ASSERT_TRUE(j.is_object());
    ASSERT_EQ(Keys(j), expected);
    EXPECT_EQ(j.dump(), text);
    for (int i = n; i > 0; --i) {
        auto it = j.find(Key(i));
        ASSERT_NE(it, j.end());
        EXPECT_EQ(it->get<int>(), i);
    }
    EXPECT_EQ(j.find("absent"), j.end());

    // Erasing the front keeps the rest in order and still found.
    j.erase(expected.front());
    expected.erase(expected.begin());
    EXPECT_EQ(Keys(j), expected);
    for (const std::string& k : expected) EXPECT_TRUE(j.contains(k)) << k;
    EXPECT_FALSE(j.contains(Key(n)));

    // Added members go last; assigning to an existing key keeps its place.
    j["zz"] = 1;
    j[expected.front()] = 2;
    expected.push_back("zz");
    EXPECT_EQ(Keys(j), expected);
    EXPECT_EQ(j[expected.front()].get<int>(), 2);
    Json copy = j;
    EXPECT_EQ(copy, j);
    EXPECT_EQ(copy.at("zz").get<int>(), 1);
}

INSTANTIATE_TEST_SUITE_P(Json, JsonObjectSizes, ::testing::Values(2, 8, 9, 40, 600));

TEST(JsonObjectMap, ADuplicateKeyKeepsItsFirstPlaceAndLastValue) {
    std::string text = "{";
    for (int i = 0; i < 20; ++i) {
        text += "\"k";
        text += std::to_string(i);
        text += "\":";
        text += std::to_string(i);
        text += ',';
    }
    text += "\"k3\":99}";
    const Json j = engine::detail::ParseJson(text);
    EXPECT_EQ(j.size(), 20u);
    EXPECT_EQ(j.at("k3").get<int>(), 99);
    EXPECT_EQ(Keys(j)[3], "k3");
}

}  // namespace
