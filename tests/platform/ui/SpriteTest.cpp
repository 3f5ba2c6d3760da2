// Sprites as assets: image files are whole-image sprites, ".sprite" files name a part of one.
#include <string>

#include "platform/assets/Assets.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/testing.h"
#include "platform/ui/Sprite.h"
#include "tests/platform/ui/UiFixture.h"

namespace engine::uitest {
namespace {

// An uncompressed 32-bit TGA, rows bottom to top, each pixel (r, g, b, a).
std::string Tga(int w, int h, const std::vector<Color32>& pixels) {
    std::string out(18, '\0');
    out[2] = 2;  // true colour, uncompressed
    out[12] = static_cast<char>(w & 0xFF);
    out[13] = static_cast<char>(w >> 8);
    out[14] = static_cast<char>(h & 0xFF);
    out[15] = static_cast<char>(h >> 8);
    out[16] = 32;
    out[17] = 8;  // alpha bits; origin bottom-left
    for (const Color32& p : pixels) {
        out.push_back(static_cast<char>(p.b));
        out.push_back(static_cast<char>(p.g));
        out.push_back(static_cast<char>(p.r));
        out.push_back(static_cast<char>(p.a));
    }
    return out;
}

using SpriteTest = UiTest;

TEST_F(SpriteTest, ImageFilesAndSpriteFilesLoadAsSprites) {
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    Assets::AddFile("My/Textrues/12.tga", Tga(2, 2, {red, green, blue, white}));
    Assets::AddFile("UI/Corner.sprite", R"({"image":"My/Textrues/12.tga","rect":[1,0,1,1]})");
    const Ref<Sprite> whole = Assets::Load<Sprite>("My/Textrues/" + std::to_string(12));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->PixelRect(), (Rect{0, 0, 2, 2}));
    EXPECT_EQ(whole->GetTexture()->GetPixel(1, 0), green);  // bottom row first
    const Ref<Sprite> corner = Assets::Load<Sprite>("UI/Corner");
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->UvRect(), (Rect{0.5f, 0, 0.5f, 0.5f}));

    // An image in a scene file names its sprite as an asset.
    auto data = SceneFile::Parse(R"({"objects":[{"name":"Age","rect":{},"components":[
        {"type":"Engine.Image","fields":{"sprite":{"$asset":"UI/Corner"}}}]}]})", "age.scene");
    ASSERT_NE(data, nullptr);
    auto roots = SceneFile::Build(*data, h.StartingScene());
    EXPECT_EQ(roots.at(0)->Get<Image>()->GetSprite(), corner.TryGet());
}

TEST_F(SpriteTest, BadFilesAreErrorLinesNamingThem) {
    testing::ScopedLogCapture log;
    Assets::AddFile("My/Textrues/7.png", "not a picture");
    Assets::AddFile("UI/Outside.sprite", R"({"image":"My/Textrues/8.tga","rect":[0,0,4,4]})");
    Assets::AddFile("My/Textrues/8.tga", Tga(1, 1, {{1, 2, 3, 4}}));
    EXPECT_FALSE(Assets::Load<Sprite>("My/Textrues/7"));
    EXPECT_FALSE(Assets::Load<Sprite>("UI/Outside"));
    EXPECT_TRUE(log.Contains("My/Textrues/7.png"));
    EXPECT_TRUE(log.Contains("UI/Outside.sprite: \"rect\" lies outside the image"));
}

}  // namespace
}  // namespace engine::uitest
