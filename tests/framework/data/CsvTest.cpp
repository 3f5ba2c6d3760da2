#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/data/CSV.h"
#include "platform/core/Error.h"
#include "platform/core/testing.h"

using Framework::CSV;
using Fields = std::vector<std::optional<std::string>>;

TEST(CSV, SplittingLines) {
    struct Case { const char* line; Fields fields; };
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,c", {"a", std::nullopt, "c"}},
        {"a,b,", {"a", "b"}},
        {"", {}},
        {",", {std::nullopt}},
        {"x, \"y, z\" ,w", {"x", "y, z", "w"}},
        {"\"He said \"\"hi\"\"\"", {"He said \"hi\""}},
        {"\"\",b", {"", "b"}},  // two quotation marks give an empty text, not a missing field
        {" a ,\tb\u00A0", {"a", "b"}},
        {"\"a,b\"\"c\",d", {"a,b\"c", "d"}},
        {"\"é\",\"ü", {"é", ""}},  // the last character is dropped whole, never half of it
    };
    for (const auto& c : cases) EXPECT_EQ(CSV::ParseLine(c.line), c.fields) << c.line;
}

TEST(CSV, FixedColumnsKeepTheFirstFieldsAndLogTheRest) {
    engine::testing::ScopedLogCapture log;
    EXPECT_EQ(CSV::ParseLine("a,b,c", 2), (Fields{"a", "b"}));
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), (std::vector<std::string>{"More fields than expected in CSV line."}));
    log.Clear();
    EXPECT_EQ(CSV::ParseLine("a,b,c", 4), (Fields{"a", "b", "c", std::nullopt}));
    EXPECT_EQ(CSV::ParseLine("a,b,", 2), (Fields{"a", "b"}));  // the trailing comma logs nothing
    EXPECT_EQ(CSV::ParseLine("", 0), Fields{});
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_THROW(CSV::ParseLine("a", -1), engine::OverflowError);
}

TEST(CSV, ALoneQuotationMarkIsAnError) {
    EXPECT_THROW(CSV::ParseField(" \" "), engine::ArgumentOutOfRange);
    EXPECT_THROW(CSV::ParseLine("a,\""), engine::ArgumentOutOfRange);
    EXPECT_EQ(CSV::ParseLine("a,\",b"), (Fields{"a", ","}));  // the quotation mark holds the comma
    EXPECT_EQ(CSV::ParseField("   "), std::nullopt);
    EXPECT_EQ(CSV::ParseField("\"x"), "");
    EXPECT_EQ(CSV::ParseField("a\"b"), "a\"b");  // a single quotation mark stays
}

TEST(CSV, BuildingLinesQuotesWhereNeededAndReadsBack) {
    EXPECT_EQ(CSV::CreateLine({"a", std::nullopt, "b,c", "say \"x\""}), "a,,\"b,c\",\"say \"\"x\"\"\"");
    EXPECT_EQ(CSV::CreateLine({"  padded  ", " \"q\" "}), "padded,\" \"\"q\"\" \"");
    EXPECT_EQ(CSV::CreateLine(std::vector<float>{1.5f, -2.0f}), "1.5,-2");
    const Fields values{"one", "two, three", "", "say \"hi\"", "end"};
    const Fields back = CSV::ParseLine(CSV::CreateLine(values));
    EXPECT_EQ(back, (Fields{"one", "two, three", std::nullopt, "say \"hi\"", "end"}));
}
