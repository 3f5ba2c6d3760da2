#pragma once
// Textures and materials.
//
// A material is a shader name with named float, colour, vector and texture properties
// (textures with an offset and a scale). Materials are shared assets: renderers hold them by
// shared pointer and identity matters (a renderer's per-instance copies are new objects).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/object/Object.h"

namespace engine {

class Texture : public Object {
public:
    // An RGBA8 image; `pixels` holds width * height * 4 bytes, rows bottom to top.
    Texture(int width, int height, std::vector<uint8_t> pixels, std::string name = {});
    // Loads a PNG, JPEG, TGA or BMP file; throws EngineError naming the file on failure.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // Decodes an image file's bytes; throws EngineError naming `name` on failure.
    static std::shared_ptr<Texture> Decode(const std::string& bytes, const std::string& name);
    // A one-colour texture.
    static std::shared_ptr<Texture> Solid(const Color& color, int size = 1);

    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    const std::vector<uint8_t>& Pixels() const noexcept { return pixels_; }
    Color32 GetPixel(int x, int y) const;

    // The renderer's handle (0 until uploaded).
    uint32_t gpuHandle = 0;

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
};

class Material : public Object {
public:
    explicit Material(std::string shader = "Standard");
    // A copy: same shader and properties, a new identity.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::string& Shader() const noexcept { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;  // 0 when absent
    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name) const;  // white when absent
    void SetVector(std::string_view name, const Vec4& value);
    Vec4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vec2 offset);
    Vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vec2 scale);
    Vec2 GetTextureScale(std::string_view name) const;
    // True when the material has a property of that name of any kind.
    bool HasProperty(std::string_view name) const;

    // "_Color" and "_MainTex".
    Color MainColor() const { return GetColor("_Color"); }
    void SetMainColor(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    int renderQueue = 2000;

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vec2 offset{0, 0};
        Vec2 scale{1, 1};
    };
    std::string shader_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vec4, std::less<>> vectors_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
};

}  // namespace engine
