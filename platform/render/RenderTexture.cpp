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

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits) {
    auto t = std::make_shared<RenderTexture>(width, height, depthBits);
    Temporaries().push_back(t);
    return t;
}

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

void CommandBuffer::DrawMesh(std::shared_ptr<Mesh> mesh, const Mat4& matrix, std::shared_ptr<Material> material, int subMesh) {
    Command c{Kind::DrawMesh};
    c.mesh = std::move(mesh);
    c.matrix = matrix;
    c.material = std::move(material);
    c.subMesh = subMesh;
    commands_.push_back(std::move(c));
}

}  // namespace engine
