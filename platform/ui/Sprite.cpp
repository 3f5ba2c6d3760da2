/*
 * Turns data files into sprites by two routes: an image file becomes a sprite of its whole area,
 * while a JSON file names an image and may pick a part of it. Both routes decode through
 * Sprite::Decode; the JSON route then builds a second sprite on the same texture. Bad content ends
 * in an error line and a null result.
 */
#include "platform/ui/Sprite.h"

#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/reflect/JsonCodec.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, const engine::Rect& pixelRect, std::string name)
    : Object(std::move(name)), texture_(std::move(texture)), rect_(pixelRect) {}

engine::Rect Sprite::UvRect() const {
    // With no texture, or one without area, the full 0..1 rectangle is returned and nothing is
    // divided by zero.
    if (!texture_ || texture_->Width() <= 0 || texture_->Height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
    // A 64x32 region at (128, 0) of a 256x128 texture gives (0.5, 0, 0.25, 0.25).
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

namespace {

// "icons.v2/coin.gold.png" gives "coin.gold": the folder is cut first, so its dots don't count,
// and only the last extension goes.
std::string StemOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}

std::unique_ptr<Object> LoadImage(const std::string& path, const std::string& bytes) { return Sprite::Decode(path, bytes); }

// {"image": "path of an image file", "rect": [x, y, width, height]} in pixels, bottom-left.
std::unique_ptr<Object> LoadSpriteFile(const std::string& path, const std::string& text) {
    const detail::Json j = detail::ParseJson(text);
    auto fail = [&](const std::string& why) -> std::unique_ptr<Object> {
        Log::Error(path + ": " + why);
        return nullptr;
    };
    if (j.is_discarded() || !j.is_object()) return fail("not a sprite file (expected a JSON object)");
    auto image = j.find("image");
    if (image == j.end() || !image->is_string()) return fail("no \"image\"");
    const std::string imagePath = image->get<std::string>();
    std::optional<std::string> bytes = Assets::ReadFile(imagePath);
    if (!bytes) return fail("no image file at \"" + imagePath + "\"");
    std::unique_ptr<Sprite> whole = Sprite::Decode(imagePath, *bytes);
    // Decode has already logged the reason, so no second line is written.
    if (!whole) return nullptr;
    // Stands when the file has no "rect": the sprite then covers the whole image.
    engine::Rect rect = whole->PixelRect();
    if (auto r = j.find("rect"); r != j.end()) {
        float f[4];
        if (!r->is_array() || r->size() != 4) return fail("\"rect\" must be four numbers");
        for (size_t i = 0; i < 4; ++i)
            if (!detail::ReadFloat((*r)[i], f[i]) || !std::isfinite(f[i])) return fail("\"rect\" must be four finite numbers");
        rect = {f[0], f[1], f[2], f[3]};
        const engine::Rect full = whole->PixelRect();
        // Edges may touch: a 256 pixel wide image takes x 192 with width 64, but not x 193. NaN
        // would slip through these comparisons, so the finite check above has to come first.
        if (rect.width < 0 || rect.height < 0 || rect.x < 0 || rect.y < 0 || rect.x + rect.width > full.width ||
            rect.y + rect.height > full.height)
            return fail("\"rect\" lies outside the image");
    }
    // The sprite is named after the ".sprite" file, not the image. The texture is shared, so it
    // outlives the temporary `whole`.
    return std::make_unique<Sprite>(whole->GetTexture(), rect, StemOf(path));
}

}  // namespace

std::unique_ptr<Sprite> Sprite::Decode(const std::string& path, const std::string& bytes) {
    // Exceptions from decoding stop here, so callers need only test for null.
    try {
        std::shared_ptr<Texture> t = Texture::Decode(bytes, path);
        // Measured before `t` is moved into the sprite on the next line.
        const engine::Rect full{0, 0, static_cast<float>(t->Width()), static_cast<float>(t->Height())};
        return std::make_unique<Sprite>(std::move(t), full, StemOf(path));
    } catch (const std::exception& e) {
        Log::Error(std::string(e.what()));
        return nullptr;
    }
}

void Sprite::RegisterLoaders() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const char* ext : {".png", ".jpg", ".jpeg", ".tga", ".bmp"}) Assets::RegisterLoader(ext, &LoadImage);
    Assets::RegisterLoader(".sprite", &LoadSpriteFile);
}


}  // namespace engine
