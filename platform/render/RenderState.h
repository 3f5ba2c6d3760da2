#pragma once
// Render state that tools set for a while and put back: the active render target and the
// matrix that gizmo drawing applies. Recorded only: nothing draws with them yet. Main
// thread only; a test reset puts both back to the screen and the identity.
#include <memory>
#include <utility>

#include "platform/core/Reset.h"
#include "platform/math/Mat4.h"
#include "platform/render/RenderTexture.h"

namespace engine {

class RenderTargets {
public:
    // The texture drawing goes to; null for the screen.
    static const std::shared_ptr<RenderTexture>& Active() { return State().active; }
    static void SetActive(std::shared_ptr<RenderTexture> texture) { State().active = std::move(texture); }

private:
    struct Values {
        std::shared_ptr<RenderTexture> active;
    };
    static Values& State() {
        static Values values;
        static const int resetToken = ResetHooks::Add([] { values = Values{}; });
        (void)resetToken;
        return values;
    }
};

class Gizmos {
public:
    static const Mat4& Matrix() { return State().matrix; }
    static void SetMatrix(const Mat4& matrix) { State().matrix = matrix; }

private:
    struct Values {
        Mat4 matrix = Mat4::Identity();
    };
    static Values& State() {
        static Values values;
        static const int resetToken = ResetHooks::Add([] { values = Values{}; });
        (void)resetToken;
        return values;
    }
};

}  // namespace engine
