// Fonts in the atlas: every fixed display text has its glyphs, loaded texts reach the atlas by
// the next frame, and each font file is read once and shared, not copied.
#include <gtest/gtest.h>

#include "platform/assets/SceneFile.h"
#include "platform/core/Text.h"
#include "platform/core/testing.h"
#include "platform/gui/Gui.h"
#include "platform/render/Screen.h"
#include "platform/scene/testing.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTypes.h"
#include "tests/platform/gui/DisplayStrings.h"

namespace engine {
namespace {

class FontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiTypes();
        Screen::SetSize(800, 600);
        Gui::Initialize(GuiMode::Headless);
    }
    testing::Harness h;
};

std::vector<char32_t> MissingGlyphs(std::string_view text) {
    std::vector<char32_t> missing;
    size_t pos = 0;
    while (pos < text.size()) {
        const char32_t cp = text::DecodeUtf8(text, pos);
        if (cp >= 0x20 && !Gui::HasGlyph(cp)) missing.push_back(cp);
    }
    return missing;
}

TEST_F(FontsTest, EveryCodePointOfTheFixedDisplayTextsHasAGlyph) {
    for (std::string_view s : testdata::kDisplayStrings) Fonts::AddText(s);
    h.Frame();
    for (std::string_view s : testdata::kDisplayStrings)
        EXPECT_EQ(MissingGlyphs(s), std::vector<char32_t>{}) << s;
}

TEST_F(FontsTest, AChineseTextLoadedFromASceneReachesTheAtlasByTheNextFrame) {
    h.Frame();
    const char* scene = R"({"objects":[{"name":"Label","rect":{},"components":[
        {"type":"Engine.Text","fields":{"text":"鼹鼠"}}]}]})";
    auto data = SceneFile::Parse(scene, "mole.scene");
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(Gui::HasGlyph(U'鼹'));  // not in the atlas before the frame
    h.Frame();
    EXPECT_TRUE(Gui::HasGlyph(U'鼹'));
    EXPECT_TRUE(Gui::HasGlyph(U'鼠'));
}

TEST_F(FontsTest, FilesAreReadOnceAndTheAtlasSharesThemAndRebuildsOnlyForNewCodePoints) {
    Fonts::AddText("新");
    h.Frame();
    EXPECT_EQ(Fonts::LocateCount(), 1);
    EXPECT_LE(Fonts::ReadCount(), Fonts::kFaceCount);
    EXPECT_TRUE(Gui::AtlasSharesFontFiles());
    const int builds = Gui::AtlasBuildCount();
    Fonts::AddText("新 é 12:34");  // known code points
    h.Run(2);
    EXPECT_EQ(Gui::AtlasBuildCount(), builds);
    Fonts::AddText("鲸");
    h.Run(2);
    EXPECT_EQ(Gui::AtlasBuildCount(), builds + 1);
    EXPECT_TRUE(Gui::AtlasSharesFontFiles());
    // A new context builds its atlas over the same bytes without reading them again.
    const int reads = Fonts::ReadCount();
    Gui::Shutdown();
    Gui::Initialize(GuiMode::Headless);
    h.Frame();
    EXPECT_TRUE(Gui::AtlasSharesFontFiles());
    EXPECT_EQ(Fonts::ReadCount(), reads);
}

TEST_F(FontsTest, ACodePointNoFontHasIsLoggedOnce) {
    testing::ScopedLogCapture log;
    Fonts::AddText("\uE123");  // private use: in neither face
    h.Frame();
    Fonts::AddText("鹦鹉");  // another rebuild
    h.Frame();
    EXPECT_FALSE(Gui::HasGlyph(0xE123));
    size_t lines = 0;
    for (const std::string& m : log.Messages()) lines += m.find("U+E123") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

TEST_F(FontsTest, LabelsRegisterWhatTheyShowAndKnownCodePointsChangeNothing) {
    auto& label = SceneObject::Create("Timer").Add<Text>();
    label.SetText("計時 00:01");
    h.Frame();
    EXPECT_TRUE(Gui::HasGlyph(U'計'));
    const uint64_t version = Fonts::Version();
    label.SetText("計時 00:02");
    EXPECT_EQ(Fonts::Version(), version);
}

}  // namespace
}  // namespace engine
