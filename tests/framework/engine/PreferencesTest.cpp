// Preference entries and the editor-settings accessors of the game build.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/engine/EditorSettingsUtils.h"
#include "framework/engine/PreferenceEntry.h"
#include "platform/core/Error.h"
#include "platform/core/testing.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/testing.h"

using Framework::EditorSettingsUtils;
using Framework::PreferenceEntry;
using Framework::PreferenceValueType;
using ::testing::ElementsAre;

namespace {

// The test passes Doors as the default and expects None, so the zero value cannot be mistaken for
// the default.
enum class LogChannel : int32_t { None = 0, Enemies = 1, Doors = 2 };

// Reading never converts between kinds: an integer entry throws when read as a float, just as it
// does when read as text.
TEST(PreferenceEntryTest, ValuesReadOnlyAsTheirOwnKind) {
    const PreferenceEntry i("Volume", 3), f("Sensitivity", 0.5f), s("Resolution", std::string("1920 x 1080 (60Hz)"));
    EXPECT_EQ(i.Type(), PreferenceValueType::Int);
    EXPECT_EQ(i.IntValue(), 3);
    EXPECT_THROW((void)i.FloatValue(), engine::InvalidCast);
    EXPECT_THROW((void)i.StringValue(), engine::InvalidCast);

    EXPECT_EQ(f.Type(), PreferenceValueType::Float);
    EXPECT_EQ(f.FloatValue(), 0.5f);
    EXPECT_THROW((void)f.IntValue(), engine::InvalidCast);

    EXPECT_EQ(s.Type(), PreferenceValueType::String);
    EXPECT_EQ(s.Key(), "Resolution");
    EXPECT_EQ(s.StringValue(), "1920 x 1080 (60Hz)");
    EXPECT_THROW((void)s.IntValue(), engine::InvalidCast);
}

TEST(PreferenceEntryTest, AbsentTextStaysAbsentAndHasNoNumber) {
    // Both ways of giving no text must end in the same state. The cast makes the null a character
    // pointer, so it selects the text constructor.
    const PreferenceEntry absent("Name", std::nullopt), fromNull("Name", static_cast<const char*>(nullptr));
    for (const PreferenceEntry* e : {&absent, &fromNull}) {
        EXPECT_EQ(e->Type(), PreferenceValueType::String);
        EXPECT_EQ(e->StringValue(), std::nullopt);
        // Absent text throws NullReference where present text throws InvalidCast, so a caller can
        // tell a missing value from one of the wrong kind.
        EXPECT_THROW((void)e->IntValue(), engine::NullReference);
        EXPECT_THROW((void)e->FloatValue(), engine::NullReference);
    }
}

TEST(EditorSettingsUtilsTest, GettersAnswerTheDefaultsAndTouchNoStore) {
    // The two scoped objects stand in for the preference store and the log until the test ends,
    // and come first so that every call below is observed.
    engine::testing::ScopedMemoryPreferences store;
    engine::testing::ScopedLogCapture log;
    EXPECT_FALSE(EditorSettingsUtils::GetBool("GodMode", false));
    EXPECT_TRUE(EditorSettingsUtils::GetBool("GodMode", true));
    // Left out, the default is false for a bool and, further down, white for a colour.
    EXPECT_FALSE(EditorSettingsUtils::GetBool("GodMode"));
    EXPECT_EQ(EditorSettingsUtils::GetString("Player", "Player One"), "Player One");
    EXPECT_EQ(EditorSettingsUtils::GetInt("Level", 4), 4);
    EXPECT_EQ(EditorSettingsUtils::GetFloat("Speed", 1.5f), 1.5f);
    EXPECT_EQ(EditorSettingsUtils::GetColour("Tint", engine::Color::Red()), engine::Color::Red());
    EXPECT_EQ(EditorSettingsUtils::GetColour("Tint"), engine::Color::White());
    // The zero value, whatever the default.
    EXPECT_EQ(EditorSettingsUtils::GetEnum("Log", LogChannel::Doors), LogChannel::None);
    EXPECT_TRUE(log.Entries().empty());
    // Answering with a default must not write that default back to the store.
    EXPECT_FALSE(engine::Preferences::Has("GodMode"));
    EXPECT_EQ(store.FlushCount(), 0u);
}

TEST(EditorSettingsUtilsTest, AssetAndListAccessorsLogEveryCallAndStoreNothing) {
    engine::testing::ScopedMemoryPreferences store;
    engine::testing::ScopedLogCapture log;
    EXPECT_EQ(EditorSettingsUtils::GetAsset("StartWeapon"), nullptr);
    // Repeated on purpose: the error is logged for each call, not once per key.
    EXPECT_EQ(EditorSettingsUtils::GetAsset("StartWeapon"), nullptr);
    EditorSettingsUtils::SetAsset("StartWeapon", {});
    EXPECT_TRUE(EditorSettingsUtils::GetAssetList<engine::Object>("Levels").empty());
    EditorSettingsUtils::SetAssetList<engine::Object>("Levels", {});
    // The given default still comes back, although the call is logged as an error.
    EXPECT_THAT(EditorSettingsUtils::GetStringList("Tags", {"a", "b"}), ElementsAre("a", "b"));
    EditorSettingsUtils::SetStringList("Tags", {"c"});
    const std::string prefix = "Trying to use editor preference in build: ";
    // Seven calls give seven messages in call order: three for the asset, two for the asset list
    // and two for the strings. The match is exact, so a missing or extra message fails.
    EXPECT_THAT(log.Messages(engine::LogLevel::Error),
                ElementsAre(prefix + "StartWeapon", prefix + "StartWeapon", prefix + "StartWeapon", prefix + "Levels",
                            prefix + "Levels", prefix + "Tags", prefix + "Tags"));
    EXPECT_FALSE(engine::Preferences::Has("Tags"));
    EXPECT_EQ(store.FlushCount(), 0u);
}

}  // namespace
