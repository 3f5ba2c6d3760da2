#pragma once
// Sprites: a texture and a pixel rectangle of it. An image file in the data folder loads as a
// whole-image sprite ("My/Textrues/12" finds "My/Textrues/12.png"); a ".sprite" file names an
// image and a rectangle (docs/data-files.md). An image that does not decode is an error line
// naming the file, and no sprite.
#include <memory>
#include <string>

#include "platform/math/Rect.h"
#include "platform/render/Material.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

class Sprite : public Object {
    ENGINE_TYPE_NO_MEMBERS(Sprite, Object, "Engine.Sprite");

public:
    Sprite() = default;
    Sprite(std::shared_ptr<Texture> texture, const engine::Rect& pixelRect, std::string name = {});

    const std::shared_ptr<Texture>& GetTexture() const noexcept { return texture_; }
    // Pixels of the texture, origin bottom-left.
    const engine::Rect& PixelRect() const noexcept { return rect_; }
    // The same rectangle in 0..1 texture coordinates.
    engine::Rect UvRect() const;

    // Decodes an image file's bytes into a whole-image sprite; null with an error line.
    static std::unique_ptr<Sprite> Decode(const std::string& path, const std::string& bytes);
    // Adds the image and ".sprite" loaders to the asset store (once).
    static void RegisterLoaders();

private:
    std::shared_ptr<Texture> texture_;
    engine::Rect rect_;
};

}  // namespace engine
