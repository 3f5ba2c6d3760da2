/*
 * Builds RGBA textures from pixels, image files or a single colour, and stores a material's
 * properties by name. Load and Decode both have stb_image produce four bytes a pixel and hand them
 * to the Texture constructor, which settles the buffer's size. A material keeps floats, colours,
 * vectors and texture slots in separate maps, so one name can exist in several kinds at once.
 * Setters create a missing entry, while getters return a default and add nothing.
 */
#include "platform/render/Material.h"

#include <stb_image.h>

#include "platform/core/Error.h"

namespace engine {

Texture::Texture(int width, int height, std::vector<uint8_t> pixels, std::string name)
    : Object(std::move(name)), width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height), pixels_(std::move(pixels)) {
    // Makes the buffer match the size, which GetPixel relies on: surplus bytes are dropped and
    // missing ones become 255. A 2 x 1 image given 4 bytes grows to 8, its second pixel opaque
    // white.
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 255);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // stb_image puts the top row first by default, while textures keep the bottom row first. The
    // flag is global to the library, so it is set before each load.
    stbi_set_flip_vertically_on_load(1);
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) throw EngineError("Could not load the image '" + path + "': " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    // Copied out so that stb_image's own buffer can be freed here. The size uses 4, the channel
    // count asked for, and not n, the count in the file.
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
    stbi_image_free(data);
    return std::make_shared<Texture>(w, h, std::move(pixels), path);
}

std::shared_ptr<Texture> Texture::Decode(const std::string& bytes, const std::string& name) {
    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load(1);
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                          &w, &h, &n, 4);
    if (!data) throw EngineError("Could not decode the image '" + name + "': " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
    stbi_image_free(data);
    return std::make_shared<Texture>(w, h, std::move(pixels), name);
}

std::shared_ptr<Texture> Texture::Solid(const Color& color, int size) {
    const Color32 c = Color32::FromColor(color);
    std::vector<uint8_t> px;
    px.reserve(static_cast<size_t>(size * size * 4));
    for (int i = 0; i < size * size; ++i) {
        px.push_back(c.r);
        px.push_back(c.g);
        px.push_back(c.b);
        px.push_back(c.a);
    }
    return std::make_shared<Texture>(size, size, std::move(px));
}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw ArgumentOutOfRange("x");
    // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

// The base class is initialised first, so it gets its copy of the string as the object's name
// before the member moves from it.
Material::Material(std::string shader) : Object(shader), shader_(std::move(shader)) {
    // Every shader here has a main colour and a main texture.
    colors_.emplace("_Color", Color::White());
    textures_.emplace("_MainTex", TextureSlot{});
}

// The maps are copied, so a later set on one material does not reach the other, but the slots of
// both point to the same Texture objects. A new field has to be added to this list to be carried
// over.
Material::Material(const Material& other)
    : Object(other),
      renderQueue(other.renderQueue),
      shader_(other.shader_),
      floats_(other.floats_),
      colors_(other.colors_),
      vectors_(other.vectors_),
      textures_(other.textures_) {}

namespace {

// Sets a property, making its name only the first time (so a set of a known name allocates nothing).
template <class Map, class V>
void SetProperty(Map& map, std::string_view name, const V& value) {
    if (auto it = map.find(name); it != map.end()) it->second = value;
    else map.emplace(std::string(name), value);
}

}  // namespace

void Material::SetFloat(std::string_view name, float value) { SetProperty(floats_, name, value); }
float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}
void Material::SetColor(std::string_view name, const Color& value) { SetProperty(colors_, name, value); }
Color Material::GetColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::White() : it->second;
}
void Material::SetVector(std::string_view name, const Vec4& value) { SetProperty(vectors_, name, value); }
Vec4 Material::GetVector(std::string_view name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vec4{} : it->second;
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    auto it = textures_.find(name);
    if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
    it->second.texture = std::move(texture);
}
// Null means either no such property or a slot without a texture, as _MainTex is in a new
// material; HasProperty tells the two apart.
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.texture;
}
void Material::SetTextureOffset(std::string_view name, Vec2 offset) {
    auto it = textures_.find(name);
    // The offset may be set before the texture: the new slot has a null texture and a scale of 1,
    // and SetTexture later leaves the offset alone.
    if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
    it->second.offset = offset;
}
Vec2 Material::GetTextureOffset(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? Vec2{0, 0} : it->second.offset;
}
void Material::SetTextureScale(std::string_view name, Vec2 scale) {
    auto it = textures_.find(name);
    if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
    it->second.scale = scale;
}
Vec2 Material::GetTextureScale(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? Vec2{1, 1} : it->second.scale;
}
bool Material::HasProperty(std::string_view name) const {
    return floats_.contains(name) || colors_.contains(name) || vectors_.contains(name) || textures_.contains(name);
}

}  // namespace engine
