// The Recast bake: collider shapes to world triangles, then a tiled Recast pipeline per tile,
// then one Detour mesh holding every tile.
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/nav/NavState.h"

namespace engine::nav {

namespace {

// The side of a tile without its border. Raising it means fewer tiles but more polygons in each,
// and the two counts share the index bits checked at the end of Bake.
constexpr int kTileCells = 64;
// Detour stores at most six vertices per polygon, so dtCreateNavMeshData refuses a larger value.
constexpr int kVertsPerPoly = 6;
// Detour's 32-bit polygon references leave 22 bits for the tile and polygon indices.
constexpr int kRefIndexBits = 22;

// World-space geometry in the flat layout Recast reads: three floats per vertex, three indices per
// triangle. Each shape appends to the same two arrays, so its indices have to be offset by the
// vertex count it started from.
struct Triangles {
    std::vector<float> verts;
    std::vector<int> tris;

    // Returns the new vertex's index: with two vertices stored, the third brings the array to 9
    // floats and 9 / 3 - 1 gives 2.
    int Add(const Vec3& v) {
        verts.push_back(v.x);
        verts.push_back(v.y);
        verts.push_back(v.z);
        return static_cast<int>(verts.size() / 3 - 1);
    }
    Vec3 At(int i) const { return {verts[size_t(i) * 3], verts[size_t(i) * 3 + 1], verts[size_t(i) * 3 + 2]}; }
    // Winds the triangle so that Recast's normal ((b - a) x (c - a)) points away from `inside`.
    void AddOutward(int a, int b, int c, const Vec3& inside) {
        const Vec3 pa = At(a), pb = At(b), pc = At(c);
        const Vec3 n = Vec3::Cross(pb - pa, pc - pa);
        const Vec3 mid = (pa + pb + pc) * (1.0f / 3.0f);
        // The test runs on transformed points, so a mirroring matrix needs no special case here.
        // It holds for convex shapes with `inside` in their interior; a degenerate triangle gives
        // 0 and keeps its order.
        if (Vec3::Dot(n, mid - inside) < 0.0f) std::swap(b, c);
        tris.push_back(a);
        tris.push_back(b);
        tris.push_back(c);
    }
};

// The bits of a corner's index pick its side: 1 for +x, 2 for +y, 4 for +z. Corner 5 is therefore
// +x, -y, +z, and kFaces relies on this numbering.
void AddBox(Triangles& t, const Vec3& center, const Vec3& size, const Mat4& m) {
    const Vec3 h = size * 0.5f;
    const int base = static_cast<int>(t.verts.size() / 3);
    for (int i = 0; i < 8; ++i) {
        const Vec3 local{center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                         center.z + ((i & 4) ? h.z : -h.z)};
        t.Add(m.MulAffine(local));
    }
    const Vec3 inside = m.MulAffine(center);
    // Each row walks round its face, so the two triangles sharing the diagonal f[0]-f[2] cover it:
    // {0, 1, 3, 2} gives 0, 1, 3 and 0, 3, 2. The direction of the walk does not matter, as
    // AddOutward settles the winding.
    static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : kFaces) {
        t.AddOutward(base + f[0], base + f[1], base + f[2], inside);
        t.AddOutward(base + f[0], base + f[2], base + f[3], inside);
    }
}

// A coarse sphere, or a capsule when `halfSpan` > 0 (the two halves pulled apart along `axis`).
void AddRound(Triangles& t, const Vec3& center, float radius, float halfSpan, Axis axis, const Mat4& m) {
    constexpr int kSlices = 8;
    constexpr int kStacks = 6;
    auto place = [&](float u, float v) {
        // v = 0 at one pole, 1 at the other; the axis runs along local y before the swap.
        const float polar = v * 3.14159265f;
        const float azimuth = u * 6.28318531f;
        float a = std::cos(polar) * radius;
        // Pushes each half away from the centre along the axis. With radius 0.5 and halfSpan 0.5
        // the first pole lands at 0.5 + 0.5 = 1, half the height of a capsule 2 units tall.
        a += (a >= 0.0f ? halfSpan : -halfSpan);
        const float b = std::sin(polar) * std::cos(azimuth) * radius;
        const float c = std::sin(polar) * std::sin(azimuth) * radius;
        Vec3 local;
        // Swapping coordinates can mirror the shape, which is harmless because AddOutward winds
        // each triangle by its position.
        switch (axis) {
            case Axis::X: local = {a, b, c}; break;
            case Axis::Y: local = {b, a, c}; break;
            case Axis::Z: local = {b, c, a}; break;
        }
        return t.Add(m.MulAffine(center + local));
    };
    const Vec3 inside = m.MulAffine(center);
    std::vector<int> ring;
    // Vertex indices, one row of kSlices per ring, so stack s and slice k sit at s * kSlices + k.
    ring.reserve(size_t(kSlices) * (kStacks + 1));
    for (int s = 0; s <= kStacks; ++s)
        for (int k = 0; k < kSlices; ++k)
            ring.push_back(place(float(k) / float(kSlices), float(s) / float(kStacks)));
    for (int s = 0; s < kStacks; ++s)
        for (int k = 0; k < kSlices; ++k) {
            // The last slice joins back to the first: slice 7 pairs with slice 0.
            const int k1 = (k + 1) % kSlices;
            const int a = ring[size_t(s * kSlices + k)], b = ring[size_t(s * kSlices + k1)];
            const int c = ring[size_t((s + 1) * kSlices + k1)], d = ring[size_t((s + 1) * kSlices + k)];
            // The points of a pole ring coincide, so a quad there shrinks to one triangle. The
            // first stack skips a-b-c, where a and b are the pole, and the last skips a-c-d, where
            // c and d are.
            if (s > 0) t.AddOutward(a, b, c, inside);
            if (s < kStacks - 1) t.AddOutward(a, c, d, inside);
        }
}

void AddMesh(Triangles& t, const PhysicsMesh& mesh, const Mat4& m) {
    const int base = static_cast<int>(t.verts.size() / 3);
    // Vertices are copied even if no triangle uses them, so a stray one still counts in Bake's
    // finite check and in the bounds.
    for (const Vec3& v : mesh.vertices) t.Add(m.MulAffine(v));
    // The mesh winds clockwise seen from outside in our left-handed frame, which Recast's
    // normal already reads as outward; a mirroring matrix turns it over.
    const bool mirrored = m.Determinant() < 0.0f;
    const size_t n = mesh.vertices.size();
    // Leftover indices that make no full triangle are ignored: with 7 indices the loop stops after
    // two triangles.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // BuildTile reads vertices through these indices without a check, so a triangle with a bad
        // index is dropped here and the rest of the mesh is kept.
        if (a >= n || b >= n || c >= n) continue;
        t.tris.push_back(base + int(a));
        t.tris.push_back(base + int(mirrored ? c : b));
        t.tris.push_back(base + int(mirrored ? b : c));
    }
}

void Triangulate(const NavBuildSource& s, Triangles& t) {
    const ColliderShape& shape = s.shape;
    switch (shape.kind) {
        case ColliderKind::Box: AddBox(t, shape.center, shape.size, s.localToWorld); break;
        case ColliderKind::Sphere: AddRound(t, shape.center, shape.radius, 0.0f, Axis::Y, s.localToWorld); break;
        case ColliderKind::Capsule:
            // The height includes both caps. Height 2 and radius 0.5 leave a half span of 0.5;
            // height 1 and radius 1 would give -0.5, which is clamped to 0 and makes a sphere.
            AddRound(t, shape.center, shape.radius, std::max(0.0f, shape.height * 0.5f - shape.radius), shape.axis,
                     s.localToWorld);
            break;
        case ColliderKind::Mesh:
            if (shape.mesh) AddMesh(t, *shape.mesh, s.localToWorld);
            break;
    }
}

// The smallest number of bits that can index `count` items: 1 needs 0, 5 needs 3, 8 still needs 3.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

// `data` is allocated by Detour and has no destructor to free it. Bake must release it with dtFree
// until addTile hands it to the mesh.
struct TileData {
    int x, y;
    unsigned char* data;
    int size;
};

// Owns the result of each stage for one tile. Bake keeps a single instance for the whole grid, and
// a failure in the middle of a tile needs no cleanup because the destructor frees what was built.
// The context is created with logging and timers off.
struct Recast {
    rcContext ctx{false};
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~Recast() { Free(); }
    void Free() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
        // Free runs once per tile that has triangles and again in the destructor, so a pointer
        // left set would be freed twice.
        solid = nullptr;
        chf = nullptr;
        cset = nullptr;
        pmesh = nullptr;
        dmesh = nullptr;
    }
};

// Logs and returns false so that a BuildTile stage can return it directly; Bake calls it for the
// message alone and returns null.
bool Failed(const char* stage) {
    Log::Error(std::string("The navigation bake failed at ") + stage + "; the level has no navigation mesh");
    return false;
}

// Builds one tile; false when a stage failed. `out.data` stays null for a tile with no polygons.
bool BuildTile(Recast& rc, const rcConfig& base, int tx, int ty, const Triangles& all, std::vector<int>& tris,
               std::vector<unsigned char>& areas, std::span<const Footprint> footprints, TileData& out, int& polys) {
    rcConfig cfg = base;
    const float tileWorld = float(cfg.tileSize) * cfg.cs;
    // The box is the tile plus a border on each side. The border lets erosion and region building
    // see the neighbouring geometry, so that the edges of adjacent tiles meet. In cells, with a
    // border of 6, tile 1 spans 64 - 6 = 58 to 128 + 6 = 134.
    cfg.bmin[0] = base.bmin[0] + float(tx) * tileWorld - float(cfg.borderSize) * cfg.cs;
    cfg.bmin[2] = base.bmin[2] + float(ty) * tileWorld - float(cfg.borderSize) * cfg.cs;
    cfg.bmax[0] = base.bmin[0] + float(tx + 1) * tileWorld + float(cfg.borderSize) * cfg.cs;
    cfg.bmax[2] = base.bmin[2] + float(ty + 1) * tileWorld + float(cfg.borderSize) * cfg.cs;
    out = {tx, ty, nullptr, 0};

    // The triangles that touch the tile.
    tris.clear();
    const size_t triCount = all.tris.size() / 3;
    for (size_t i = 0; i < triCount; ++i) {
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const float* v = &all.verts[size_t(all.tris[i * 3 + size_t(k)]) * 3];
            lo[0] = std::min(lo[0], v[0]);
            hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]);
            hi[1] = std::max(hi[1], v[2]);
        }
        // Only x and z count, since tiles are columns. Triangles that just touch the box are kept,
        // and one that spans several tiles goes into each of them.
        if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[1] < cfg.bmin[2] || lo[1] > cfg.bmax[2]) continue;
        tris.insert(tris.end(), all.tris.begin() + long(i * 3), all.tris.begin() + long(i * 3 + 3));
    }
    if (tris.empty()) return true;
    const int nt = int(tris.size() / 3);
    const int nv = int(all.verts.size() / 3);

    rc.Free();
    rc.solid = rcAllocHeightfield();
    if (!rc.solid || !rcCreateHeightfield(&rc.ctx, *rc.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Failed("the heightfield");
    // Recast only writes the triangles it finds walkable, so the reused buffer must be zeroed or
    // marks from the previous tile would remain. Steep and downward-facing triangles keep area 0
    // and are still rasterised, so they act as obstructions.
    areas.assign(size_t(nt), 0);
    rcMarkWalkableTriangles(&rc.ctx, cfg.walkableSlopeAngle, all.verts.data(), nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&rc.ctx, all.verts.data(), nv, tris.data(), areas.data(), nt, *rc.solid,
                              cfg.walkableClimb))
        return Failed("rasterising the triangles");
    // The order matters: this filter makes low obstacles walkable, and run later it could bring
    // back spans the next two remove. All three must precede the compact heightfield, which takes
    // over walkable spans only.
    rcFilterLowHangingWalkableObstacles(&rc.ctx, cfg.walkableClimb, *rc.solid);
    rcFilterLedgeSpans(&rc.ctx, cfg.walkableHeight, cfg.walkableClimb, *rc.solid);
    rcFilterWalkableLowHeightSpans(&rc.ctx, cfg.walkableHeight, *rc.solid);

    rc.chf = rcAllocCompactHeightfield();
    if (!rc.chf || !rcBuildCompactHeightfield(&rc.ctx, cfg.walkableHeight, cfg.walkableClimb, *rc.solid, *rc.chf))
        return Failed("the compact heightfield");
    if (!rcErodeWalkableArea(&rc.ctx, cfg.walkableRadius, *rc.chf)) return Failed("eroding the walkable area");
    float hull[64 * 3];
    // Obstacles are marked after erosion and keep their ground walkable, under an area of its own.
    // Regions do not cross areas, so the ground under a door becomes separate polygons that
    // MapObstacle can find and RefreshFlags can block without a new bake. The marking must come
    // before the distance field and regions are built.
    for (const Footprint& f : footprints) {
        // FootprintOf starts from 64 points, so its hull fits the buffer.
        const int n = std::min<int>(int(f.hull.size()), 64);
        for (int i = 0; i < n; ++i) ToDt(f.hull[size_t(i)], &hull[i * 3]);
        rcMarkConvexPolyArea(&rc.ctx, hull, n, f.minY, f.maxY, kObstacleArea, *rc.chf);
    }
    if (!rcBuildDistanceField(&rc.ctx, *rc.chf)) return Failed("the distance field");
    if (!rcBuildRegions(&rc.ctx, *rc.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return Failed("the regions");
    rc.cset = rcAllocContourSet();
    if (!rc.cset || !rcBuildContours(&rc.ctx, *rc.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *rc.cset))
        return Failed("the contours");
    rc.pmesh = rcAllocPolyMesh();
    if (!rc.pmesh || !rcBuildPolyMesh(&rc.ctx, *rc.cset, cfg.maxVertsPerPoly, *rc.pmesh))
        return Failed("the polygon mesh");
    rc.dmesh = rcAllocPolyMeshDetail();
    if (!rc.dmesh ||
        !rcBuildPolyMeshDetail(&rc.ctx, *rc.pmesh, *rc.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *rc.dmesh))
        return Failed("the detail mesh");
    rcPolyMesh& pm = *rc.pmesh;
    // Nothing walkable is a success with null data. It has to leave here, because
    // dtCreateNavMeshData fails when given no polygons.
    if (pm.npolys == 0) return true;
    // Query filters accept a polygon only if it has an included flag, so without this no path
    // could use the tile.
    for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = kWalkFlag;

    dtNavMeshCreateParams p{};
    p.verts = pm.verts;
    p.vertCount = pm.nverts;
    p.polys = pm.polys;
    p.polyAreas = pm.areas;
    p.polyFlags = pm.flags;
    p.polyCount = pm.npolys;
    p.nvp = pm.nvp;
    p.detailMeshes = rc.dmesh->meshes;
    p.detailVerts = rc.dmesh->verts;
    p.detailVertsCount = rc.dmesh->nverts;
    p.detailTris = rc.dmesh->tris;
    p.detailTriCount = rc.dmesh->ntris;
    p.tileX = tx;
    p.tileY = ty;
    p.tileLayer = 0;
    rcVcopy(p.bmin, pm.bmin);
    rcVcopy(p.bmax, pm.bmax);
    p.walkableHeight = kNavAgentHeight;
    p.walkableRadius = kNavAgentRadius;
    // The climb goes back to world units from its rounded cell count, so Detour sees the same
    // limit as the voxels did.
    p.walkableClimb = float(cfg.walkableClimb) * cfg.ch;
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    if (!dtCreateNavMeshData(&p, &out.data, &out.size)) return Failed("the Detour tile data");
    polys = pm.npolys;
    return true;
}

}  // namespace

// Turns the sources into one mesh owned by the caller. Returns null with `polygons` at 0 both when
// there is nothing to walk on and when a stage fails; the log tells them apart.
dtNavMesh* Bake(std::span<const NavBuildSource> sources, const NavBakeSettings& settings,
                std::span<const Footprint> footprints, int& polygons) {
    polygons = 0;
    Triangles all;
    for (const NavBuildSource& s : sources) Triangulate(s, all);
    // One bad number would spoil the bounds and the grid size for the whole level, so it rejects
    // the bake. Checking world positions catches bad matrices as well as bad shapes.
    bool finite = true;
    for (float v : all.verts) finite = finite && std::isfinite(v);
    if (!finite) {
        Log::Error("The navigation bake was given geometry that is not finite; the level has no navigation mesh");
        return nullptr;
    }
    if (all.tris.empty()) {
        Log::Warning("The level has no geometry for the navigation mesh; it is empty");
        return nullptr;
    }

    rcConfig cfg{};
    cfg.cs = kNavCellSize;
    cfg.ch = kNavCellHeight;
    cfg.walkableSlopeAngle = std::clamp(settings.slope, 0.0f, 90.0f);
    // Height and radius round up and climb rounds down, so rounding never lets the agent through a
    // tighter gap or up a higher step. With 0.2 cells, a climb of 0.5 becomes 2 cells, or 0.4.
    cfg.walkableHeight = int(std::ceil(kNavAgentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(std::max(0.0f, settings.climb) / cfg.ch));
    cfg.walkableRadius = int(std::ceil(kNavAgentRadius / cfg.cs));
    cfg.maxEdgeLen = int(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.tileSize = kTileCells;
    // Erosion uses up walkableRadius cells of the border and three more remain as padding. Width
    // and height depend on this value, so it must be set first: a radius of 3 gives a border of 6
    // and a grid of 64 + 12 = 76 cells.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = 1.0f * cfg.ch;
    rcCalcBounds(all.verts.data(), int(all.verts.size() / 3), cfg.bmin, cfg.bmax);
    // The margin gives even a perfectly flat level a box with some height.
    cfg.bmin[1] -= 1.0f;
    cfg.bmax[1] += kNavAgentHeight;
    int gw = 0, gh = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gw, &gh);
    // Rounds up so that a partly filled last tile is kept: 130 cells give (130 + 63) / 64 = 3
    // tiles.
    const int tw = (gw + cfg.tileSize - 1) / cfg.tileSize;
    const int th = (gh + cfg.tileSize - 1) / cfg.tileSize;

    Recast rc;
    std::vector<TileData> tiles;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    int maxPolys = 0;
    bool ok = true;
    for (int ty = 0; ty < th && ok; ++ty)
        for (int tx = 0; tx < tw && ok; ++tx) {
            TileData tile{};
            int n = 0;
            ok = BuildTile(rc, cfg, tx, ty, all, tris, areas, footprints, tile, n);
            if (ok && tile.data) {
                tiles.push_back(tile);
                maxPolys = std::max(maxPolys, n);
                polygons += n;
            }
        }
    // For use only while no tile has been handed to the mesh; after addTile succeeds the mesh
    // frees that tile's data itself.
    auto freeTiles = [&] {
        for (TileData& t : tiles) dtFree(t.data);
    };
    if (!ok) {
        freeTiles();
        polygons = 0;
        return nullptr;
    }
    if (tiles.empty()) {
        Log::Warning("The level has no walkable geometry for the navigation mesh; it is empty");
        return nullptr;
    }
    // Counts the whole grid, empty tiles included. A 3 x 3 grid needs 4 bits and at most 100
    // polygons per tile need 7, so 11 of the 22 bits are used and maxTiles becomes 16.
    const int tileBits = BitsFor(tw * th);
    const int polyBits = BitsFor(maxPolys);
    if (tileBits + polyBits > kRefIndexBits) {
        freeTiles();
        polygons = 0;
        Failed("fitting the tiles into 32-bit polygon references");
        return nullptr;
    }
    dtNavMeshParams params{};
    // The origin must be the corner BuildTile measured its tiles from, or Detour would look for
    // positions in the wrong tile.
    rcVcopy(params.orig, cfg.bmin);
    params.tileWidth = float(cfg.tileSize) * cfg.cs;
    params.tileHeight = float(cfg.tileSize) * cfg.cs;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        freeTiles();
        polygons = 0;
        Failed("the Detour mesh");
        return nullptr;
    }
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (dtStatusFailed(mesh->addTile(tiles[i].data, tiles[i].size, DT_TILE_FREE_DATA, 0, nullptr))) {
            // A tile that fails to be added still belongs to this function, as do those after it.
            // The earlier ones belong to the mesh and go with dtFreeNavMesh.
            for (size_t j = i; j < tiles.size(); ++j) dtFree(tiles[j].data);
            dtFreeNavMesh(mesh);
            polygons = 0;
            Failed("adding a Detour tile");
            return nullptr;
        }
    }
    return mesh;
}

}  // namespace engine::nav
