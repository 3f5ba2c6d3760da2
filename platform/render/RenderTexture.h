#pragma once
// Render textures and command buffers. Both record only: nothing is drawn into a render
// texture and a command buffer's commands are kept for tests to read.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/object/Object.h"

namespace engine {

class Material;
class Mesh;
class Renderer;

class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBits = 24) : width_(width), height_(height), depth_(depthBits) {}
    // A pooled temporary texture; Release gives it back.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 24);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    static int TemporaryCount() noexcept;

    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    int DepthBits() const noexcept { return depth_; }

private:
    int width_, height_, depth_;
};

class CommandBuffer {
public:
    enum class Kind { DrawRenderer, DrawMesh, Blit, Clear };
    struct Command {
        Kind kind;
        Ref<Renderer> renderer{};
        std::shared_ptr<Mesh> mesh{};
        std::shared_ptr<Material> material{};
        Mat4 matrix = Mat4::Identity();
        int subMesh = 0;
    };

    explicit CommandBuffer(std::string name = {}) : name_(std::move(name)) {}
    const std::string& Name() const noexcept { return name_; }
    void DrawRenderer(Renderer& renderer, std::shared_ptr<Material> material, int subMesh = 0);
    void DrawMesh(std::shared_ptr<Mesh> mesh, const Mat4& matrix, std::shared_ptr<Material> material, int subMesh = 0);
    // Copies the camera's image to the output through the material (a full-screen pass).
    void Blit(std::shared_ptr<Material> material);
    void Clear() { commands_.clear(); }
    const std::vector<Command>& Commands() const noexcept { return commands_; }
    // Executing records the call.
    void Execute() noexcept { ++executions_; }
    int Executions() const noexcept { return executions_; }

private:
    std::string name_;
    std::vector<Command> commands_;
    int executions_ = 0;
};

}  // namespace engine
