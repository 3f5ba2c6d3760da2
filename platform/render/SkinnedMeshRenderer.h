#pragma once
// A renderer for a skinned mesh: the shared mesh, the bones that would deform it and its
// blend-shape weights. Nothing deforms the mesh: the bones and weights are recorded for
// the code that sets them, and the off-screen flag is stored only.
#include <memory>
#include <vector>

#include "platform/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;

    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;
    bool updateWhenOffscreen = false;

    // 0 for a shape never set. A negative index throws IndexOutOfRange.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
    // One past the highest shape index set.
    int BlendShapeCount() const noexcept { return static_cast<int>(blendShapeWeights_.size()); }

    // The shared mesh's bounds, undeformed, in world space.
    Aabb Bounds() const override;

private:
    std::vector<float> blendShapeWeights_;
};

}  // namespace engine
