/*
 * Builds the primitive shapes and keeps a mesh's triangle lists, bounds and version in step.
 * Vertices are public and have to be filled first; SetTriangles then checks the indices against
 * them, refreshes the bounds and raises the version. Code that edits the vertex arrays directly
 * has to call RecalculateBounds and MarkChanged itself.
 */
#include "platform/render/Mesh.h"

#include <cmath>

#include "platform/core/Error.h"
#include "platform/math/Scalar.h"

namespace engine {
namespace {

// right and up are half the sides, so a length of 5 makes a quad 10 wide. Each quad adds its own
// four vertices, which lets every face of a cube have its own normal: 24 vertices, not 8.
void AddQuad(Mesh& m, std::vector<int32_t>& tris, Vec3 center, Vec3 right, Vec3 up) {
    // Faces the viewer along -(right x up) in a left-handed frame: clockwise seen from the front.
    const Vec3 normal = Vec3::Cross(up, right).Normalized();
    const auto base = static_cast<int32_t>(m.vertices.size());
    const Vec3 corners[4] = {center - right - up, center - right + up, center + right + up, center + right - up};
    const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        m.vertices.push_back(corners[i]);
        m.normals.push_back(normal);
        m.uv.push_back(uvs[i]);
    }
    for (int32_t i : {0, 1, 2, 0, 2, 3}) tris.push_back(base + i);
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveShape shape) {
    auto m = std::make_shared<Mesh>();
    std::vector<int32_t> tris;
    switch (shape) {
        case PrimitiveShape::Cube: {
            m->SetName("Cube");
            const float h = 0.5f;
            AddQuad(*m, tris, {0, 0, -h}, {h, 0, 0}, {0, h, 0});   // front (-z)
            AddQuad(*m, tris, {0, 0, h}, {-h, 0, 0}, {0, h, 0});   // back
            AddQuad(*m, tris, {h, 0, 0}, {0, 0, h}, {0, h, 0});    // right
            AddQuad(*m, tris, {-h, 0, 0}, {0, 0, -h}, {0, h, 0});  // left
            AddQuad(*m, tris, {0, h, 0}, {h, 0, 0}, {0, 0, h});    // top
            AddQuad(*m, tris, {0, -h, 0}, {h, 0, 0}, {0, 0, -h});  // bottom
            break;
        }
        case PrimitiveShape::Plane:
            m->SetName("Plane");
            AddQuad(*m, tris, {0, 0, 0}, {5, 0, 0}, {0, 0, 5});
            break;
        case PrimitiveShape::Quad:
            m->SetName("Quad");
            AddQuad(*m, tris, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0});
            break;
        case PrimitiveShape::Sphere: {
            m->SetName("Sphere");
            const int rings = 16, segments = 24;
            for (int r = 0; r <= rings; ++r) {
                const double theta = M_PI * r / rings;
                // Runs to segments inclusive: the last column repeats the first one's positions
                // with u = 1 instead of 0, so the texture does not run backwards across the
                // closing strip.
                for (int s = 0; s <= segments; ++s) {
                    const double phi = 2.0 * M_PI * s / segments;
                    const Vec3 n{static_cast<float>(std::sin(theta) * std::cos(phi)), static_cast<float>(std::cos(theta)),
                                 static_cast<float>(std::sin(theta) * std::sin(phi))};
                    m->vertices.push_back(n * 0.5f);
                    m->normals.push_back(n);
                    m->uv.push_back({static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
                }
            }
            for (int r = 0; r < rings; ++r)
                for (int s = 0; s < segments; ++s) {
                    // A ring has 25 vertices, so r = 1, s = 2 gives a = 27 and b = 52, the vertex
                    // just below it on the next ring.
                    const int32_t a = r * (segments + 1) + s, b = a + segments + 1;
                    for (int32_t i : {a, a + 1, b, a + 1, b + 1, b}) tris.push_back(i);
                }
            break;
        }
    }
    m->SetTriangles(std::move(tris));
    return m;
}

// Shrinking drops the last lists, and a negative count acts as 0. The bounds stay, as they depend
// on the vertices alone.
void Mesh::SetSubMeshCount(int count) {
    subMeshes_.resize(static_cast<size_t>(count < 0 ? 0 : count));
    MarkChanged();
}

const std::vector<int32_t>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount()) throw IndexOutOfRange();
    return subMeshes_[static_cast<size_t>(subMesh)];
}

void Mesh::SetTriangles(std::vector<int32_t> triangles, int subMesh) {
    if (subMesh < 0) throw IndexOutOfRange();
    // The checks run before the first change, so a rejected list leaves the mesh as it was.
    if (triangles.size() % 3 != 0) throw ArgumentError("The number of triangle indices must be a multiple of 3.", "triangles");
    for (int32_t i : triangles)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size())
            throw ArgumentError("A triangle index names a vertex that does not exist.", "triangles");
    // Setting sub-mesh 3 of a mesh with one list makes four lists, with 1 and 2 empty.
    if (subMesh >= SubMeshCount()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(triangles);
    RecalculateBounds();
    MarkChanged();
}

std::vector<int32_t> Mesh::AllTriangles() const {
    std::vector<int32_t> all;
    // The sub-meshes index one shared vertex array, so their lists join without offsets.
    for (const auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3{});
    for (const auto& s : subMeshes_)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const auto a = static_cast<size_t>(s[i]), b = static_cast<size_t>(s[i + 1]), c = static_cast<size_t>(s[i + 2]);
            // The cross product's length is twice the triangle's area, so larger triangles pull a
            // shared vertex's normal more. Indices are not checked again here: vertices must not
            // have shrunk since SetTriangles.
            const Vec3 n = Vec3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    for (Vec3& n : normals) n = n.Normalized();
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    // Starts as a point at the first vertex; a box started at the origin would always take in the
    // origin too.
    Aabb b(vertices[0], Vec3{});
    for (const Vec3& v : vertices) b.Encapsulate(v);
    bounds_ = b;
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    tangents.clear();
    uv.clear();
    colors.clear();
    // Leaves one empty sub-mesh, as in a new mesh, so GetTriangles() still has a list to return.
    subMeshes_.assign(1, {});
    bounds_ = {};
    MarkChanged();
}

}  // namespace engine
