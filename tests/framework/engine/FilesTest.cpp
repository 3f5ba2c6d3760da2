// Path text helpers, checksums, the stored byte form of records, label styles and the
// render-state scopes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "framework/engine/FileUtils.h"
#include "framework/engine/FontStyles.h"
#include "framework/engine/IOUtils.h"
#include "framework/engine/TemporaryRenderState.h"
#include "platform/core/Error.h"
#include "platform/core/Paths.h"
#include "platform/gui/GuiStyle.h"
#include "platform/render/RenderState.h"
#include "platform/scene/SceneTypes.h"

using Framework::FileUtils;
using Framework::IOUtils;

namespace filetest {

enum class Grade : int32_t { None = 0, Bronze = 1, Gold = 3 };
ENGINE_ENUM(Grade, "FileTest.Grade", None, Bronze, Gold)

struct Split {
    ENGINE_TYPE(Split, engine::NoBase, "FileTest.Split");
    float seconds = 0;
    std::string room;
};

struct LevelRun {
    ENGINE_TYPE(LevelRun, engine::NoBase, "FileTest.LevelRun");
    int32_t kills = 0;
    bool perfect = false;
    double total = 0;
    Grade grade = Grade::None;
    engine::Vec3 exit{};
    engine::Quat facing = engine::Quat::Identity();
    engine::Color tint{};
    std::vector<Split> splits;
    std::vector<std::string> notes;
};

struct Other {
    ENGINE_TYPE(Other, engine::NoBase, "FileTest.Other");
    int32_t kills = 0;
};

struct Bag {
    ENGINE_TYPE(Bag, engine::NoBase, "FileTest.Bag");
    std::vector<int32_t> items;
};

struct Flag {
    ENGINE_TYPE(Flag, engine::NoBase, "FileTest.Flag");
    bool on = false;
};

struct WithHandle {
    ENGINE_TYPE(WithHandle, engine::NoBase, "FileTest.WithHandle");
    engine::Ref<engine::SceneObject> target;
};

ENGINE_DESCRIBE(Split) {
    ENGINE_FIELD(seconds);
    ENGINE_FIELD(room);
}
ENGINE_DESCRIBE(LevelRun) {
    ENGINE_FIELD(kills);
    ENGINE_FIELD(perfect);
    ENGINE_FIELD(total);
    ENGINE_FIELD(grade);
    ENGINE_FIELD(exit);
    ENGINE_FIELD(facing);
    ENGINE_FIELD(tint);
    ENGINE_FIELD(splits);
    ENGINE_FIELD(notes);
}
ENGINE_DESCRIBE(Other) { ENGINE_FIELD(kills); }
ENGINE_DESCRIBE(Bag) { ENGINE_FIELD(items); }
ENGINE_DESCRIBE(Flag) { ENGINE_FIELD(on); }
ENGINE_DESCRIBE(WithHandle) { ENGINE_FIELD(target); }

}  // namespace filetest

namespace {

using filetest::LevelRun;

TEST(FileUtilsTest, PathTextOperations) {
    struct Case {
        std::string got, expected;
    };
    for (const Case& c : {
             Case{FileUtils::SanitizeFilePath("\\dir\\file.txt\\"), "dir/file.txt"},
             Case{FileUtils::SanitizeFilePath("//a/b//"), "a/b"},
             Case{FileUtils::SanitizeFilePath("///"), ""},
             Case{FileUtils::GetFileName("Assets/Sub/name.png", true), "name.png"},
             Case{FileUtils::GetFileName("Assets/Sub/name.png"), "name"},
             Case{FileUtils::GetFileName("Assets/Sub/name"), "name"},
             Case{FileUtils::GetFileName("Assets/Sub/.hidden"), ".hidden"},
             Case{FileUtils::GetFileName("archive.tar.gz"), "archive.tar"},
             Case{FileUtils::GetFileName("a.b\\c\\"), "c"},
             Case{FileUtils::GetFolderPath("name.png"), "name.png"},
             Case{FileUtils::GetFolderPath("a/b/c.txt"), "a/b"},
             Case{FileUtils::GetFolderPath("\\a\\b\\"), "a"},
             Case{FileUtils::GetFileExtension("Assets/Sub/name.png"), "png"},
             Case{FileUtils::GetFileExtension("a/b.c/d"), ""},
             Case{FileUtils::GetFileExtension("a/b/readme"), ""},
             Case{FileUtils::GetLocalPath("/home/dev/Game/Assets/Textures/a.png"), "Assets/Textures/a.png"},
             Case{FileUtils::GetLocalPath("C:\\Game\\Assets\\a.png"), "Assets/a.png"},
             Case{FileUtils::GetResourcePath("/p/Assets/Resources/Sounds/Door Break.asset"), "Sounds/Door Break"},
             Case{FileUtils::GetResourcePath("/p/Assets/Resources/v1.2/clip"), "v1.2/clip"},
         })
        EXPECT_EQ(c.got, c.expected);
    EXPECT_THROW(FileUtils::GetLocalPath("/home/dev/Textures/a.png"), engine::ArgumentOutOfRange);
    EXPECT_THROW(FileUtils::GetResourcePath("/p/Assets/Textures/a.png"), engine::ArgumentOutOfRange);
}

TEST(FileUtilsTest, AbsolutePathsJoinTheDataFolderAndTheLocalPath) {
    const std::string saved = engine::paths::ApplicationDataPath();
    engine::paths::SetApplicationDataPath("/opt/game/Data/");
    EXPECT_EQ(FileUtils::GetAbsolutePath("Assets/Textures/a.png"), "/opt/game/Data/Textures/a.png");
    EXPECT_EQ(FileUtils::GetAbsolutePath("Assets/Old/Assets/b.png"), "/opt/game/Data/b.png");
    EXPECT_EQ(FileUtils::GetAbsolutePath("\\Levels\\one.scene"), "/opt/game/Data/Levels/one.scene");
    EXPECT_EQ(FileUtils::GetAbsolutePath("a..b/c"), "/opt/game/Data/a..b/c");
    EXPECT_EQ(FileUtils::GetAbsolutePath("Assets/../Other/c.txt"), "/opt/game/Data/../Other/c.txt");
    engine::paths::SetApplicationDataPath(saved);
}

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(IOUtilsTest, ChecksumIsTheStandardCrc32) {
    EXPECT_EQ(IOUtils::GetCRCChecksum(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(IOUtils::GetCRCChecksum({}), 0u);
    EXPECT_EQ(IOUtils::GetCRCChecksum(Bytes("The quick brown fox jumps over the lazy dog")), 0x414FA339u);
    const auto bytes = IOUtils::GetCRCChecksumBytes(Bytes("123456789"));
    EXPECT_THAT(bytes, ::testing::ElementsAre(0x26, 0x39, 0xF4, 0xCB));  // little-endian machine
}

LevelRun SampleRun() {
    LevelRun run;
    run.kills = -12;
    run.perfect = true;
    run.total = 83.25;
    run.grade = filetest::Grade::Gold;
    run.exit = {1.5f, -2.0f, 1e30f};
    run.facing = {0.0f, 0.70710677f, 0.0f, 0.70710677f};
    run.tint = {1.0f, 0.5f, 0.25f, 0.0f};
    run.splits = {{12.5f, "Hall"}, {40.0f, ""}, {80.75f, "Röof"}};
    run.notes = {"first", ""};
    return run;
}

void ExpectSame(const LevelRun& a, const LevelRun& b) {
    EXPECT_EQ(a.kills, b.kills);
    EXPECT_EQ(a.perfect, b.perfect);
    EXPECT_EQ(a.total, b.total);
    EXPECT_EQ(a.grade, b.grade);
    EXPECT_EQ(a.exit, b.exit);
    EXPECT_EQ(a.facing.y, b.facing.y);
    EXPECT_EQ(a.facing.w, b.facing.w);
    EXPECT_EQ(a.tint, b.tint);
    ASSERT_EQ(a.splits.size(), b.splits.size());
    for (size_t i = 0; i < a.splits.size(); ++i) {
        EXPECT_EQ(a.splits[i].seconds, b.splits[i].seconds);
        EXPECT_EQ(a.splits[i].room, b.splits[i].room);
    }
    EXPECT_EQ(a.notes, b.notes);
}

TEST(IOUtilsTest, RegisteredRecordsRoundTripAndAbsentStaysAbsent) {
    const LevelRun run = SampleRun();
    const std::vector<uint8_t> bytes = IOUtils::ObjectToBytes(run);
    const std::optional<LevelRun> back = IOUtils::BytesToObject<LevelRun>(bytes);
    ASSERT_TRUE(back.has_value());
    ExpectSame(*back, run);

    const std::vector<uint8_t> none = IOUtils::ObjectToBytes(static_cast<const LevelRun*>(nullptr));
    EXPECT_EQ(IOUtils::BytesToObject<LevelRun>(none), std::nullopt);
    // An absent object of any type reads as absent.
    EXPECT_EQ(IOUtils::BytesToObject<filetest::Other>(none).has_value(), false);
}

TEST(IOUtilsTest, ForeignTruncatedAndMalformedBytesAreRejected) {
    const std::vector<uint8_t> bytes = IOUtils::ObjectToBytes(SampleRun());
    // The caller's type decides; a record of another type is an invalid cast.
    EXPECT_THROW(IOUtils::BytesToObject<filetest::Other>(bytes), engine::InvalidCast);

    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        const std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(IOUtils::BytesToObject<LevelRun>(truncated), Framework::SerializationError) << cut;
    }
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_THROW(IOUtils::BytesToObject<LevelRun>(longer), Framework::SerializationError);
    EXPECT_THROW(IOUtils::BytesToObject<LevelRun>(Bytes("not stored data at all")), Framework::SerializationError);

    // A list count far beyond the data is not trusted, and a stored bool is 0 or 1: both
    // records end with the value that is changed here.
    std::vector<uint8_t> bag = IOUtils::ObjectToBytes(filetest::Bag{});
    std::fill(bag.end() - 4, bag.end() - 1, uint8_t{0xFF});
    bag.back() = 0x7F;
    EXPECT_THROW(IOUtils::BytesToObject<filetest::Bag>(bag), Framework::SerializationError);
    std::vector<uint8_t> flag = IOUtils::ObjectToBytes(filetest::Flag{true});
    ASSERT_EQ(flag.back(), 1);
    flag.back() = 2;
    EXPECT_THROW(IOUtils::BytesToObject<filetest::Flag>(flag), Framework::SerializationError);
}

TEST(IOUtilsTest, HandlesAreNotStored) {
    EXPECT_THROW(IOUtils::ObjectToBytes(filetest::WithHandle{}), engine::NotSupported);
}

class TempDir {
public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() / ("io-utils-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

TEST(IOUtilsTest, FilesHoldExactlyTheObjectBytes) {
    TempDir dir;
    const std::string file = dir.File("run.bin");
    IOUtils::ObjectToFile(SampleRun(), file);
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(onDisk, IOUtils::ObjectToBytes(SampleRun()));
    const std::optional<LevelRun> back = IOUtils::FileToObject<LevelRun>(file);
    ASSERT_TRUE(back.has_value());
    ExpectSame(*back, SampleRun());

    // A truncated file is rejected, a missing one is an error, and neither leaves a value.
    std::filesystem::resize_file(file, onDisk.size() / 2);
    EXPECT_THROW(IOUtils::FileToObject<LevelRun>(file), Framework::SerializationError);
    EXPECT_THROW(IOUtils::FileToObject<LevelRun>(dir.File("missing.bin")), engine::EngineError);
    EXPECT_THROW(IOUtils::ObjectToFile(SampleRun(), dir.File("no/such/folder/run.bin")), engine::EngineError);
}

TEST(FontStylesTest, StylesAreMadeOnceFromTheLabelStyle) {
    engine::GuiStyle& bold = Framework::FontStyles::Bold();
    EXPECT_EQ(&bold, &Framework::FontStyles::Bold());
    EXPECT_NE(&bold, &engine::GuiSkin::Label());
    EXPECT_EQ(bold.fontStyle, engine::FontStyle::Bold);
    EXPECT_EQ(bold.alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(bold.font, engine::GuiSkin::Label().font);

    struct Case {
        engine::GuiStyle& style;
        engine::TextAnchor alignment;
    };
    for (const Case& c : {Case{Framework::FontStyles::Centered(), engine::TextAnchor::MiddleCenter},
                          Case{Framework::FontStyles::MiddleLeftAligned(), engine::TextAnchor::MiddleLeft},
                          Case{Framework::FontStyles::MiddleRightAligned(), engine::TextAnchor::MiddleRight},
                          Case{Framework::FontStyles::TopLeftAligned(), engine::TextAnchor::UpperLeft},
                          Case{Framework::FontStyles::TopRightAligned(), engine::TextAnchor::UpperRight}}) {
        EXPECT_EQ(c.style.alignment, c.alignment);
        EXPECT_EQ(c.style.fontStyle, engine::FontStyle::Normal);
    }

    const int size = bold.fontSize;
    const engine::GuiStyle big = Framework::FontStyles::WithFontSize(bold, 40);
    EXPECT_EQ(big.fontSize, 40);
    EXPECT_EQ(big.fontStyle, engine::FontStyle::Bold);
    EXPECT_EQ(bold.fontSize, size);
}

TEST(RenderStateScopesTest, ScopesPutBackWhatWasInForceWhenTheyWereMade) {
    const engine::Mat4 before = engine::Gizmos::Matrix();
    const engine::Mat4 moved = engine::Mat4::Translate({1.0f, 2.0f, 3.0f});
    {
        Framework::TemporaryGizmoMatrix scope(moved);
        EXPECT_EQ(engine::Gizmos::Matrix(), moved);
        {
            Framework::TemporaryGizmoMatrix inner(engine::Mat4::Scale({2.0f, 2.0f, 2.0f}));
        }
        EXPECT_EQ(engine::Gizmos::Matrix(), moved);
        scope.Dispose();
        EXPECT_EQ(engine::Gizmos::Matrix(), before);
        engine::Gizmos::SetMatrix(moved);
    }  // already disposed: the end of the scope changes nothing
    EXPECT_EQ(engine::Gizmos::Matrix(), moved);
    engine::Gizmos::SetMatrix(before);

    auto texture = std::make_shared<engine::RenderTexture>(64, 64);
    EXPECT_EQ(engine::RenderTargets::Active(), nullptr);
    {
        Framework::TemporaryActiveRenderTexture scope(texture);
        EXPECT_EQ(engine::RenderTargets::Active(), texture);
    }
    EXPECT_EQ(engine::RenderTargets::Active(), nullptr);
}

}  // namespace
