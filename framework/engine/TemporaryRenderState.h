#pragma once
// Scopes that set a render state for their lifetime and put back what was in force when
// they were made: the active render target, and the gizmo matrix. Dispose (or the end of
// the scope) restores it once. Each restores exactly its own start state, so close nested
// scopes innermost first.
#include <memory>

#include "platform/math/Mat4.h"
#include "platform/render/RenderTexture.h"

namespace Framework {

class TemporaryActiveRenderTexture {
public:
    explicit TemporaryActiveRenderTexture(std::shared_ptr<engine::RenderTexture> renderTexture);
    ~TemporaryActiveRenderTexture() { Dispose(); }
    TemporaryActiveRenderTexture(const TemporaryActiveRenderTexture&) = delete;
    TemporaryActiveRenderTexture& operator=(const TemporaryActiveRenderTexture&) = delete;

    void Dispose();

private:
    std::shared_ptr<engine::RenderTexture> _originalRenderTexture;
    bool _disposed = false;
};

class TemporaryGizmoMatrix {
public:
    explicit TemporaryGizmoMatrix(const engine::Mat4& matrix);
    ~TemporaryGizmoMatrix() { Dispose(); }
    TemporaryGizmoMatrix(const TemporaryGizmoMatrix&) = delete;
    TemporaryGizmoMatrix& operator=(const TemporaryGizmoMatrix&) = delete;

    void Dispose();

private:
    engine::Mat4 _originalMatrix;
    bool _disposed = false;
};

}  // namespace Framework
