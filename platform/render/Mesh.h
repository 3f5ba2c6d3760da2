#pragma once
// Meshes: CPU data (positions, normals, tangents, UVs, colours, sub-mesh triangle lists).
// The renderer uploads a mesh when its version changes.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/object/Object.h"

namespace engine {

enum class PrimitiveShape { Cube, Sphere, Plane, Quad };

class Mesh : public Object {
public:
    Mesh() = default;
    Mesh(const Mesh& other) = default;

    // Unit primitives centred on the origin: a cube of side 1, a sphere of radius 0.5, a
    // 10 x 10 plane facing +y and a 1 x 1 quad facing -z.
    static std::shared_ptr<Mesh> Primitive(PrimitiveShape shape);

    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec4> tangents;
    std::vector<Vec2> uv;
    std::vector<Color> colors;

    int SubMeshCount() const noexcept { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    // Throws IndexOutOfRange.
    const std::vector<int32_t>& GetTriangles(int subMesh = 0) const;
    // Triangle indices must name vertices; throws ArgumentError otherwise.
    void SetTriangles(std::vector<int32_t> triangles, int subMesh = 0);
    // All sub-meshes' triangles in order.
    std::vector<int32_t> AllTriangles() const;

    void RecalculateNormals();
    void RecalculateBounds();
    const Aabb& Bounds() const noexcept { return bounds_; }
    void Clear();

    // Bumped by every change through the methods; the renderer compares it.
    uint64_t Version() const noexcept { return version_; }
    void MarkChanged() noexcept { ++version_; }
    uint32_t gpuHandle = 0;
    uint64_t gpuVersion = 0;

private:
    std::vector<std::vector<int32_t>> subMeshes_{1};
    Aabb bounds_;
    uint64_t version_ = 1;
};

}  // namespace engine
