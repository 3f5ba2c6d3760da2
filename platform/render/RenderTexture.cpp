/*
 * Hands out render textures while keeping a list of those not yet released, and builds the records
 * of a CommandBuffer. A recording method makes one Command of its own kind, fills the fields that
 * kind uses and appends it, so the list keeps call order. Unused fields stay at their defaults, so
 * a reader must look at kind first.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>

#include "platform/core/Reset.h"
#include "platform/render/Renderer.h"

namespace engine {
namespace {

std::vector<std::shared_ptr<RenderTexture>>& Temporaries() {
    static std::vector<std::shared_ptr<RenderTexture>> t;
    return t;
}

const int kReset = ResetHooks::Add([] { Temporaries().clear(); });

}  // namespace

// Makes a new texture per call. The list is a second owner, so TemporaryCount stays up after the
// caller drops its pointer, until ReleaseTemporary or a reset.
std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits) {
    auto t = std::make_shared<RenderTexture>(width, height, depthBits);
    Temporaries().push_back(t);
    return t;
}

// Matches by pointer, not by size, so null or a texture released before leaves the list as it is.
void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    std::erase(Temporaries(), texture);
}

int RenderTexture::TemporaryCount() noexcept { return static_cast<int>(Temporaries().size()); }

void CommandBuffer::DrawRenderer(Renderer& renderer, std::shared_ptr<Material> material, int subMesh) {
    Command c{Kind::DrawRenderer};
    c.renderer = Ref<Renderer>(&renderer);
    c.material = std::move(material);
    c.subMesh = subMesh;
    commands_.push_back(std::move(c));
}

void CommandBuffer::Blit(std::shared_ptr<Material> material) {
    Command c{Kind::Blit};
    c.material = std::move(material);
    commands_.push_back(std::move(c));
}

// Sizes are stored as given: a width of -2 stays -2, since no camera is known while recording.
void CommandBuffer::GetTemporaryTexture(std::string name, int width, int height, int depthBits, FilterMode filter,
                                        RenderTextureFormat format) {
    Command c{Kind::GetTemporaryTexture};
    c.name = std::move(name);
    c.width = width;
    c.height = height;
    c.depthBits = depthBits;
    c.filter = filter;
    c.format = format;
    commands_.push_back(std::move(c));
}

void CommandBuffer::ReleaseTemporaryTexture(std::string name) {
    Command c{Kind::ReleaseTemporaryTexture};
    c.name = std::move(name);
    commands_.push_back(std::move(c));
}

// Recorded as BlitTexture, which tells it apart from the one-argument overload's Blit.
void CommandBuffer::Blit(std::string source, std::string target, std::shared_ptr<Material> material) {
    Command c{Kind::BlitTexture};
    c.source = std::move(source);
    c.target = std::move(target);
    c.material = std::move(material);
    commands_.push_back(std::move(c));
}

void CommandBuffer::SetGlobalVector(std::string name, const Vec4& value) {
    Command c{Kind::SetGlobalVector};
    c.name = std::move(name);
    c.vector = value;
    commands_.push_back(std::move(c));
}

// The texture's name goes into source because name already holds the property.
void CommandBuffer::SetGlobalTexture(std::string name, std::string texture) {
    Command c{Kind::SetGlobalTexture};
    c.name = std::move(name);
    c.source = std::move(texture);
    commands_.push_back(std::move(c));
}

void CommandBuffer::DrawMesh(std::shared_ptr<Mesh> mesh, const Mat4& matrix, std::shared_ptr<Material> material, int subMesh) {
    Command c{Kind::DrawMesh};
    c.mesh = std::move(mesh);
    c.matrix = matrix;
    c.material = std::move(material);
    c.subMesh = subMesh;
    commands_.push_back(std::move(c));
}

}  // namespace engine
