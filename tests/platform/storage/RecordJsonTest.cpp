/*
 * Tests turning described structs into JSON text with Json::Write and back with Json::Read. The
 * sample types name their fields in ENGINE_DESCRIBE blocks, and the text holds just those fields.
 * Read fills a record that already exists: a field that is missing or has the wrong type keeps its
 * value, while text that is not a JSON object makes Read return false and leaves the record as it
 * was. Hooks on a type run after its fields are read and when it is written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/testing.h"
#include "platform/storage/RecordJson.h"

namespace record_test {

// The values skip 2, so Gold's number 3 differs from its position 2 and the written text shows
// which of them is used.
enum class Grade : int32_t { None = 0, Bronze = 1, Gold = 3 };
ENGINE_ENUM(Grade, "Test.Grade", None, Bronze, Gold)

struct Counters {
    ENGINE_TYPE(Counters, engine::NoBase, "Test.Counters");
    int32_t Kills = 0;
    int32_t Deaths = 0;
};

struct RunRecord {
    ENGINE_TYPE(RunRecord, engine::NoBase, "Test.Run");
    std::string Version;
    float BestTime = 0;
    // Starts at infinity, a value JSON has no number for.
    float BestAllTime = std::numeric_limits<float>::infinity();
    bool Pacifist = false;
    double Precise = 0;
    Counters Stats;
    std::vector<std::string> Shown;
    Grade Medal = Grade::None;
    engine::Vec3 Spot;
};

// The two counters are left out of the description below. They record how often the hooks ran and
// never appear in the text.
struct Checked {
    ENGINE_TYPE(Checked, engine::NoBase, "Test.Checked");
    int32_t Index = 0;
    int written = 0;
    int loaded = 0;
    // Repairs the record once its fields are filled in; run any earlier, the clamp would be
    // overwritten by the value read.
    void AfterLoad() {
        if (Index < 0) Index = 0;
        ++loaded;
    }
    void PrepareForWrite() { ++written; }
};

ENGINE_DESCRIBE(Checked) { ENGINE_FIELD(Index); }

ENGINE_DESCRIBE(Counters) {
    ENGINE_FIELD(Kills);
    ENGINE_FIELD(Deaths);
}

// Lists the fields in the same order as the struct, which is also the order the written text is
// checked for.
ENGINE_DESCRIBE(RunRecord) {
    ENGINE_FIELD(Version);
    ENGINE_FIELD(BestTime);
    ENGINE_FIELD(BestAllTime);
    ENGINE_FIELD(Pacifist);
    ENGINE_FIELD(Precise);
    ENGINE_FIELD(Stats);
    ENGINE_FIELD(Shown);
    ENGINE_FIELD(Medal);
    ENGINE_FIELD(Spot);
}

}  // namespace record_test

namespace {

using engine::Json;
using record_test::RunRecord;
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(RecordJson, WritesFieldsInDeclarationOrderAndRoundTrips) {
    RunRecord r;
    r.Version = "1.2";
    r.BestTime = 0.1f;
    r.BestAllTime = kInf;
    r.Pacifist = true;
    r.Precise = 0.1;
    r.Stats.Kills = 8;
    r.Shown = {"Normal Shoes", "Rocket \"Boots\""};
    r.Medal = record_test::Grade::Gold;
    r.Spot = {-0.0f, 1e-7f, 3.4028235e38f};
    // Floats are written in the shortest form that reads back the same, infinity as a string, the
    // enum as its number and the vector as an array. Deaths is written although it still has its
    // default.
    const std::string text = Json::Write(r);
    EXPECT_EQ(text,
              R"({"Version":"1.2","BestTime":0.1,"BestAllTime":"Infinity","Pacifist":true,"Precise":0.1,)"
              R"("Stats":{"Kills":8,"Deaths":0},"Shown":["Normal Shoes","Rocket \"Boots\""],"Medal":3,)"
              R"("Spot":[-0.0,1e-07,3.4028235e+38]})");

    RunRecord back;
    ASSERT_TRUE(Json::Read(text, back));
    EXPECT_EQ(back.Version, "1.2");
    EXPECT_EQ(back.BestTime, 0.1f);
    EXPECT_EQ(back.BestAllTime, kInf);
    EXPECT_TRUE(back.Pacifist);
    EXPECT_EQ(back.Precise, 0.1);
    EXPECT_EQ(back.Stats.Kills, 8);
    EXPECT_EQ(back.Shown, r.Shown);
    EXPECT_EQ(back.Medal, record_test::Grade::Gold);
    EXPECT_EQ(back.Spot, r.Spot);
    // The comparison above treats -0.0 and 0.0 as equal, so the sign is checked separately.
    EXPECT_TRUE(std::signbit(back.Spot.x));
    EXPECT_EQ(Json::Write(back), text);
}

TEST(RecordJson, InfinityIsReadFromEveryAcceptedForm) {
    struct Case {
        const char* json;
        float expected;
    };
    // 1e39 is too large for a float but fits a double, while 1e400 is too large for both; either
    // becomes infinity. 3.4028235e38 is the largest finite float and must stay finite.
    const Case cases[] = {
        {R"({"BestTime":null})", kInf},
        {R"({"BestTime":"Infinity"})", kInf},
        {R"({"BestTime":"-Infinity"})", -kInf},
        {R"({"BestTime":1e39})", kInf},
        {R"({"BestTime":-1e300})", -kInf},
        {R"({"BestTime":1e400})", kInf},
        {R"({"BestTime":3.4028235e38})", 3.4028235e38f},
        {R"({"BestTime":41.5})", 41.5f},
    };
    for (const Case& c : cases) {
        RunRecord r;
        ASSERT_TRUE(Json::Read(c.json, r)) << c.json;
        EXPECT_EQ(r.BestTime, c.expected) << c.json;
    }
}

TEST(RecordJson, UnknownMissingAndWrongTypedFields) {
    engine::testing::ScopedLogCapture log;
    RunRecord r;
    // A value other than the default, so that a kept field can be told from one that was reset.
    r.Stats.Deaths = 7;
    // Fields that cannot be used do not make the read fail; it still returns true and fills in the
    // others.
    ASSERT_TRUE(Json::Read(
        R"({"Extra":{"deep":[1,2]},"BestTime":"soon","Pacifist":1,"Stats":{"Kills":3.0},"Medal":"Gold","Shown":"x"})", r));
    EXPECT_EQ(r.Stats.Kills, 3);    // an integral number reads into an int
    EXPECT_EQ(r.Stats.Deaths, 7);   // missing: kept
    EXPECT_EQ(r.BestTime, 0.0f);    // wrong type: kept
    EXPECT_FALSE(r.Pacifist);       // a number is not a bool
    EXPECT_EQ(r.Medal, record_test::Grade::Gold);  // enums also by name
    EXPECT_TRUE(r.Shown.empty());
    // One warning each for BestTime, Pacifist and Shown.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
    EXPECT_FALSE(log.Contains("Extra"));  // unknown fields are ignored quietly

    RunRecord ints;
    // 2.5 has a fraction, and 4294967296 is beyond the int32_t maximum of 2147483647. Neither is
    // an int32_t, so both fields keep their 0.
    ASSERT_TRUE(Json::Read(R"({"Stats":{"Kills":2.5,"Deaths":4294967296}})", ints));
    EXPECT_EQ(ints.Stats.Kills, 0);
    EXPECT_EQ(ints.Stats.Deaths, 0);
}

TEST(RecordJson, LoadAndWriteHooksRunAroundTheFields) {
    record_test::Checked c;
    ASSERT_TRUE(Json::Read(R"({"Index":-4})", c));
    EXPECT_EQ(c.Index, 0);
    EXPECT_EQ(c.loaded, 1);
    // Writes the clamped 0, not the -4 that was read.
    EXPECT_EQ(Json::Write(c), R"({"Index":0})");
    EXPECT_EQ(c.written, 1);
}

TEST(RecordJson, MalformedTextIsNoRecordAndLeavesTheRecordAlone) {
    // Some of these are not JSON at all, others are valid JSON but no object, such as 42 and null.
    const char* bad[] = {"", "   ", "{", "[1,2]", "\"text\"", "42", "null", R"({"Version":"1.0",})",
                         R"({"Version":"1.0"} trailing)", "\xff\xfe"};
    for (const char* text : bad) {
        engine::testing::ScopedLogCapture log;
        RunRecord r;
        // Two of the texts carry a Version before the point where they go wrong. A reader that
        // stored fields while still parsing would have replaced this value.
        r.Version = "kept";
        EXPECT_FALSE(Json::Read(text, r)) << text;
        EXPECT_EQ(r.Version, "kept");
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << text;
    }
}

}  // namespace
