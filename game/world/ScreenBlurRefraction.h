#pragma once
// Grabs the screen behind a refracting object, blurs it at half size in four separable
// passes and hands the result to refraction materials as "_GrabBlurTexture". Each camera
// that draws the object gets one command buffer, built once and kept until clean-up.
//
// The per-camera step runs in the late pass for every enabled camera that sees the object's
// layer, just before the frame is drawn.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class ScreenBlurRefraction final : public engine::Behaviour {
    ENGINE_TYPE(ScreenBlurRefraction, engine::Behaviour, "Game.ScreenBlurRefraction");

public:
    static constexpr const char* kBufferName = "Grab screen and blur";

    // The camera is about to draw this object.
    void OnWillRenderObject(engine::Camera* camera);
    // Removes every buffer from its camera and drops the material.
    void Cleanup();

    // The buffer built for the camera, or null.
    std::shared_ptr<engine::CommandBuffer> BufferFor(const engine::Camera& camera) const;
    int BufferCount() const noexcept { return static_cast<int>(m_Cameras.size()); }
    const std::shared_ptr<engine::Material>& BlurMaterial() const noexcept { return m_Material; }

    std::string m_BlurShader;
    engine::RenderTextureFormat renderTexFormat = engine::RenderTextureFormat::ARGB32;
    float blurScale = 1.0f;
    float oldBlurScale = 1.0f;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;

private:
    std::shared_ptr<engine::Material> m_Material;
    std::vector<std::pair<engine::Ref<engine::Camera>, std::shared_ptr<engine::CommandBuffer>>> m_Cameras;
    std::vector<engine::Camera*> _cameraScratch;
};

}  // namespace Game
