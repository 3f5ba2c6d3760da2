/*
 * Stores blend-shape weights in a list that grows on write only, so reading past its end gives 0,
 * and takes the bounds from the shared mesh.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/Error.h"

namespace engine {

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0) throw IndexOutOfRange();
    const auto i = static_cast<size_t>(index);
    return i < blendShapeWeights_.size() ? blendShapeWeights_[i] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0) throw IndexOutOfRange();
    const auto i = static_cast<size_t>(index);
    // Setting index 4 on an empty list makes five entries, the first four 0.
    if (i >= blendShapeWeights_.size()) blendShapeWeights_.resize(i + 1, 0.0f);
    blendShapeWeights_[i] = weight;
}

Aabb SkinnedMeshRenderer::Bounds() const { return MeshBoundsInWorld(sharedMesh.get()); }

}  // namespace engine
