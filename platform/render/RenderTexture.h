#pragma once
// Render textures and command buffers. Both record only: nothing is drawn into a render
// texture and a command buffer's commands are kept for tests to read.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/math/Vec.h"
#include "platform/object/Object.h"
#include "platform/reflect/Reflect.h"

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

// How a texture is sampled between texels.
enum class FilterMode : int32_t { Point = 0, Bilinear = 1, Trilinear = 2 };
// Pixel formats of render textures (recorded only).
enum class RenderTextureFormat : int32_t { ARGB32 = 0, Depth = 1, ARGBHalf = 2, Default = 7, DefaultHDR = 9 };
ENGINE_ENUM(RenderTextureFormat, "Engine.RenderTextureFormat", ARGB32, Depth, ARGBHalf, Default, DefaultHDR)

class CommandBuffer {
public:
    enum class Kind {
        DrawRenderer,
        DrawMesh,
        Blit,
        Clear,
        GetTemporaryTexture,
        ReleaseTemporaryTexture,
        BlitTexture,
        SetGlobalVector,
        SetGlobalTexture
    };
    // The camera's current target, as a blit source.
    static constexpr const char* kCurrentTarget = "CurrentActive";
    // A temporary texture size of -n means the camera's pixel size divided by n.
    struct Command {
        Kind kind;
        Ref<Renderer> renderer{};
        std::shared_ptr<Mesh> mesh{};
        std::shared_ptr<Material> material{};
        Mat4 matrix = Mat4::Identity();
        int subMesh = 0;
        // Named textures and globals: the texture or global's name, a blit's source and target.
        std::string name{};
        std::string source{};
        std::string target{};
        int width = 0, height = 0, depthBits = 0;
        FilterMode filter = FilterMode::Point;
        RenderTextureFormat format = RenderTextureFormat::Default;
        Vec4 vector{};
    };

    explicit CommandBuffer(std::string name = {}) : name_(std::move(name)) {}
    const std::string& Name() const noexcept { return name_; }
    void DrawRenderer(Renderer& renderer, std::shared_ptr<Material> material, int subMesh = 0);
    void DrawMesh(std::shared_ptr<Mesh> mesh, const Mat4& matrix, std::shared_ptr<Material> material, int subMesh = 0);
    // Copies the camera's image to the output through the material (a full-screen pass).
    void Blit(std::shared_ptr<Material> material);
    // A temporary texture named `name` (sizes as in Command), released by ReleaseTemporaryTexture.
    void GetTemporaryTexture(std::string name, int width, int height, int depthBits, FilterMode filter,
                             RenderTextureFormat format);
    void ReleaseTemporaryTexture(std::string name);
    // Copies the named source into the named target, through the material when given.
    void Blit(std::string source, std::string target, std::shared_ptr<Material> material = nullptr);
    void SetGlobalVector(std::string name, const Vec4& value);
    // Binds the named texture to the global texture property `name`.
    void SetGlobalTexture(std::string name, std::string texture);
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
