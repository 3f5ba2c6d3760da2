/*
 * Saves the engine's current value in each constructor before overwriting it, and puts it back in
 * Dispose, which the destructor also calls.
 */
#include "framework/engine/TemporaryRenderState.h"

#include <utility>

#include "platform/render/RenderState.h"

namespace Framework {

TemporaryActiveRenderTexture::TemporaryActiveRenderTexture(std::shared_ptr<engine::RenderTexture> renderTexture)
    : _originalRenderTexture(engine::RenderTargets::Active()) {
    engine::RenderTargets::SetActive(std::move(renderTexture));
}

void TemporaryActiveRenderTexture::Dispose() {
    // After a manual Dispose the destructor gets here again; without this check it would overwrite
    // a target activated since then.
    if (_disposed) return;
    _disposed = true;
    engine::RenderTargets::SetActive(std::move(_originalRenderTexture));
}

TemporaryGizmoMatrix::TemporaryGizmoMatrix(const engine::Mat4& matrix) : _originalMatrix(engine::Gizmos::Matrix()) {
    engine::Gizmos::SetMatrix(matrix);
}

void TemporaryGizmoMatrix::Dispose() {
    if (_disposed) return;
    _disposed = true;
    engine::Gizmos::SetMatrix(_originalMatrix);
}

}  // namespace Framework
