/*
 * Keeps one shared navigation state in step with the loaded scenes and answers path and position
 * queries from it. Rebuild gathers colliders from the scenes, Build bakes them together with the
 * obstacles' footprints, and SetMesh swaps in the result, maps the obstacles again and reattaches
 * the agents. Scene events mark the state dirty, and a frame slot in the scene-load phase turns
 * that into a single bake. Install sets up Detour's allocator, the filter and the slots, so it has
 * to run before the first bake. Obstacles block by setting flags on polygons baked for them,
 * without a new bake. Path queries share scratch buffers held in the state.
 */
#include "platform/nav/NavMesh.h"

#include <recastnavigation/DetourAlloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavState.h"
#include "platform/nav/testing.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"

namespace engine {

using nav::FromDt;
using nav::ToDt;

namespace {

// The agent's snapping extents for path ends and agent placement.
constexpr float kAgentExtents[3] = {kNavAgentRadius * 2.0f, kNavAgentHeight * 0.5f, kNavAgentRadius * 2.0f};

// Outside the scene-load phase a load bakes at once, while an unload only leaves the state dirty
// for the next slot. Inside the phase both wait for the slot, so several loads cost one bake; once
// the slot has run this frame, both bake at once.
void OnScenesChanged(bool loaded) {
    NavState& s = NavState::Get();
    s.dirty = true;
    const FramePhase phase = FrameLoop::Phase();
    // Inside the scene-load phase the crowd slot bakes at its end, unless it ran already.
    if (phase == FramePhase::SceneLoad && s.slotFrame != Time::FrameCount()) return;
    if (phase == FramePhase::SceneLoad || loaded) NavMesh::Rebuild();
}

// Detour's allocations go through here, counted for the tests' allocation checks.
std::atomic<long> g_detourAllocations{0};
void* DetourAlloc(size_t size, dtAllocHint) {
    // Counts allocations only, never frees. Relaxed order is enough because no other data depends
    // on the counter.
    g_detourAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void DetourFree(void* p) { std::free(p); }

// Remembers the address of the event it connected to, so repeated calls add no second handler,
// while an event object at a new address gets connected again.
void ConnectSceneEvents() {
    NavState& s = NavState::Get();
    auto& loaded = SceneManager::SceneLoaded();
    if (s.connectedLoaded != &loaded) {
        s.connectedLoaded = &loaded;
        loaded.Connect([](Scene, LoadMode) { OnScenesChanged(true); });
    }
    auto& unloaded = SceneManager::SceneUnloaded();
    if (s.connectedUnloaded != &unloaded) {
        s.connectedUnloaded = &unloaded;
        unloaded.Connect([](Scene) { OnScenesChanged(false); });
    }
}

}  // namespace

bool nav::Footprint::Contains(float x, float y, float z) const {
    // The height range includes its ends, and a hull of fewer than three points encloses nothing.
    if (y < minY || y > maxY || hull.size() < 3) return false;
    // Convex, either winding: the point is on one side of every edge.
    int sign = 0;
    for (size_t i = 0; i < hull.size(); ++i) {
        const Vec3& a = hull[i];
        const Vec3& b = hull[(i + 1) % hull.size()];
        const float cross = (b.x - a.x) * (z - a.z) - (b.z - a.z) * (x - a.x);
        // Points within the tolerance of an edge's line take no side, so the border counts as
        // inside. For the square (0,0), (2,0), (2,2), (0,2), the point (3,1) gives +2 on the first
        // edge and -2 on the second, and is rejected there.
        const int side = cross > 1e-6f ? 1 : (cross < -1e-6f ? -1 : 0);
        if (side == 0) continue;
        if (sign == 0) sign = side;
        else if (side != sign) return false;
    }
    return true;
}

NavState& NavState::Get() {
    static NavState state;
    return state;
}

// Can be called any number of times: the first call does the setup, later ones only check the
// scene event connections.
void NavState::Install() {
    NavState& s = Get();
    if (s.installed) {
        ConnectSceneEvents();
        return;
    }
    s.installed = true;
    // Must precede Detour's first allocation, otherwise memory from one allocator would be
    // released through the other.
    dtAllocSetCustom(DetourAlloc, DetourFree);
    s.filter.setIncludeFlags(nav::kWalkFlag);
    s.filter.setExcludeFlags(nav::kBlockedFlag);
    ConnectSceneEvents();
    FrameLoop::AddSlot(FrameSlot::Crowd, [] {
        NavState& st = Get();
        const float dt = Time::Step();
        // With a step of zero the crowd is not updated at all, so agents stay where they are.
        if (st.crowd && dt > 0.0f) st.crowd->update(dt, nullptr);
    });
    // A slot added inside the scene-load phase first runs in the next frame: this frame's
    // loads bake at once.
    if (FrameLoop::Phase() == FramePhase::SceneLoad) s.slotFrame = Time::FrameCount();
    FrameLoop::AddSlot(FrameSlot::SceneLoad, [] {
        NavState& st = Get();
        ConnectSceneEvents();
        // Recorded before the rebuild so that OnScenesChanged knows this frame's slot has been
        // used and bakes later changes itself.
        st.slotFrame = Time::FrameCount();
        if (st.dirty) NavMesh::Rebuild();
    });
    ResetHooks::Add([] {
        NavState& st = Get();
        // The lists are emptied first because SetMesh walks both and would touch every agent and
        // obstacle left in them. `installed` stays set, so the slots and this hook are not added
        // twice.
        st.obstacles.clear();
        st.agents.clear();
        st.SetMesh(nullptr, 0);
        st.dirty = false;
        st.slotFrame = -1;
        ConnectSceneEvents();
    });
}

// The result serves twice: Build passes it to the bake to mark the area, and MapObstacle tests
// polygon centres against it. Both must use the same shape for an obstacle to find its own
// polygons.
nav::Footprint NavState::FootprintOf(const NavObstacle& o) {
    nav::Footprint f;
    const Mat4& m = o.GetTransform().LocalToWorld();
    const Vec3 h = o.Size() * 0.5f;
    // The box's corners, each widened by the agent radius in eight directions; the hull of
    // those points in x/z is the footprint.
    std::vector<Vec3> pts;
    pts.reserve(64);
    f.minY = math::kInfinity;
    f.maxY = -math::kInfinity;
    for (int i = 0; i < 8; ++i) {
        const Vec3 local{o.Center().x + ((i & 1) ? h.x : -h.x), o.Center().y + ((i & 2) ? h.y : -h.y),
                         o.Center().z + ((i & 4) ? h.z : -h.z)};
        const Vec3 w = m.MulAffine(local);
        f.minY = std::min(f.minY, w.y);
        f.maxY = std::max(f.maxY, w.y);
        for (int k = 0; k < 8; ++k) {
            // Steps of 45 degrees in radians. Eight corners times eight directions give the 64
            // points reserved above.
            const float a = float(k) * 0.785398163f;
            pts.push_back({w.x + std::cos(a) * kNavAgentRadius, 0.0f, w.z + std::sin(a) * kNavAgentRadius});
        }
    }
    // The floor under a door stands a little below its box.
    f.minY -= kNavAgentHeight * 0.25f;
    // The hull is built by a monotone chain, which needs the points ordered by x and then z.
    std::sort(pts.begin(), pts.end(), [](const Vec3& a, const Vec3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    auto cross = [](const Vec3& o2, const Vec3& a, const Vec3& b) {
        return (a.x - o2.x) * (b.z - o2.z) - (a.z - o2.z) * (b.x - o2.x);
    };
    std::vector<Vec3> hull(pts.size() * 2);
    size_t k = 0;
    // Builds one side of the hull from left to right. A point that makes no strict left turn is
    // dropped, which also removes duplicates and points along a straight edge.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    // Comes back from right to left for the other side. The limit `t` stops this pass from
    // removing points of the finished first side.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0.0f) --k;
        hull[k++] = pts[i - 1];
    }
    // The second pass ends on the starting point, so the last entry repeats the first. Four
    // corners of a square give k = 5 and a hull of 4.
    hull.resize(k > 1 ? k - 1 : k);
    f.hull = std::move(hull);
    return f;
}

// Records which polygons of the current mesh lie under the obstacle. It changes no flags, so
// RefreshFlags has to follow. The old references are cleared even without a mesh, since they
// belonged to an earlier one.
void NavState::MapObstacle(NavObstacle& o) {
    o.polys_.clear();
    if (!mesh) return;
    const nav::Footprint f = FootprintOf(o);
    const dtNavMesh& m = *mesh;
    for (int t = 0; t < m.getMaxTiles(); ++t) {
        const dtMeshTile* tile = m.getTile(t);
        // Tile slots nothing was added to have no header.
        if (!tile || !tile->header) continue;
        const dtPolyRef base = m.getPolyRefBase(tile);
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& p = tile->polys[i];
            // Only ground marked during the bake can be blocked. An obstacle standing where no
            // obstacle area was baked therefore maps to no polygons until the next bake.
            if (p.getArea() != nav::kObstacleArea || p.getType() != DT_POLYTYPE_GROUND) continue;
            float c[3] = {0, 0, 0};
            // The average of the corners lies inside a convex polygon, so it can stand for the
            // whole polygon in the footprint test.
            for (int v = 0; v < p.vertCount; ++v)
                for (int a = 0; a < 3; ++a) c[a] += tile->verts[p.verts[v] * 3 + a];
            for (float& a : c) a /= float(p.vertCount);
            // The base carries the tile's part of the reference and the polygon index fills the
            // low bits.
            if (f.Contains(c[0], c[1], c[2])) o.polys_.push_back(base | dtPolyRef(i));
        }
    }
}

// Works out each polygon's state from all obstacles, not just `o`. Where two doors share a
// polygon, opening one leaves it blocked while the other still blocks. The other obstacles must
// already be mapped to this mesh.
void NavState::RefreshFlags(const NavObstacle& o) {
    if (!mesh) return;
    for (uint32_t ref : o.polys_) {
        bool blocked = false;
        for (const NavObstacle* other : obstacles)
            if (other->blocking_ && std::find(other->polys_.begin(), other->polys_.end(), ref) != other->polys_.end()) {
                blocked = true;
                break;
            }
        unsigned short flags = 0;
        // A reference the mesh does not recognise is skipped.
        if (dtStatusFailed(mesh->getPolyFlags(ref, &flags))) continue;
        flags = static_cast<unsigned short>(blocked ? (flags | nav::kBlockedFlag) : (flags & ~nav::kBlockedFlag));
        mesh->setPolyFlags(ref, flags | nav::kWalkFlag);
    }
}

// Takes ownership of `built`; null leaves the level without a mesh.
void NavState::SetMesh(dtNavMesh* built, int polygons) {
    // The indices point into the crowd that is about to be destroyed.
    for (NavAgent* a : agents) a->index_ = -1;
    // The crowd and query hold pointers to the mesh, so they must go before it.
    crowd.reset();
    query.reset();
    mesh.reset(built);
    polyCount = built ? polygons : 0;
    // Goes up on each call, even when the mesh is cleared, so a changed value shows that older
    // polygon references are out of date.
    ++serial;
    if (mesh) {
        query.reset(dtAllocNavMeshQuery());
        crowd.reset(dtAllocCrowd());
        if (!query || dtStatusFailed(query->init(mesh.get(), nav::kMaxQueryNodes)) || !crowd ||
            !crowd->init(nav::kMaxCrowdAgents, kNavAgentRadius * 4.0f, mesh.get())) {
            Log::Error("The navigation query or crowd could not be set up; the level has no navigation mesh");
            crowd.reset();
            query.reset();
            mesh.reset();
            polyCount = 0;
        }
    }
    if (crowd) {
        // The crowd has filters of its own and does not see `filter`, so the same flags are set
        // here to keep agents off blocked polygons too.
        dtQueryFilter* f = crowd->getEditableFilter(0);
        f->setIncludeFlags(nav::kWalkFlag);
        f->setExcludeFlags(nav::kBlockedFlag);
        // Avoidance slot 3, the one agents use: the high-quality adaptive sampling.
        dtObstacleAvoidanceParams p{};
        p.velBias = 0.5f;
        p.weightDesVel = 2.0f;
        p.weightCurVel = 0.75f;
        p.weightSide = 0.75f;
        p.weightToi = 2.5f;
        p.horizTime = 2.5f;
        p.gridSize = 33;
        p.adaptiveDivs = 7;
        p.adaptiveRings = 3;
        p.adaptiveDepth = 3;
        crowd->setObstacleAvoidanceParams(3, &p);
    }
    // All obstacles are mapped before any flags are refreshed, because RefreshFlags reads the
    // polygon lists of the others.
    for (NavObstacle* o : obstacles) MapObstacle(*o);
    for (NavObstacle* o : obstacles) RefreshFlags(*o);
    // A copy, so the loop stays valid even if attaching changes `agents`.
    const std::vector<NavAgent*> live = agents;
    for (NavAgent* a : live)
        if (a->IsEnabledInTree()) a->Attach();
}

dtPolyRef NavState::Nearest(const Vec3& p, const Vec3& halfExtents, Vec3& nearest) const {
    if (!query) return 0;
    float c[3], e[3], out[3];
    ToDt(p, c);
    ToDt(halfExtents, e);
    dtPolyRef ref = 0;
    // Finding nothing inside the box is a success with reference 0, so both are tested. `nearest`
    // is written only when a polygon was found.
    if (dtStatusFailed(query->findNearestPoly(c, e, &filter, &ref, out)) || ref == 0) return 0;
    nearest = FromDt(out);
    return ref;
}

// Replaces the mesh with one baked from the given sources; a failed or empty bake also removes the
// old one.
bool NavMesh::Build(std::span<const NavBuildSource> sources, const NavBakeSettings& settings) {
    NavState::Install();
    NavState& s = NavState::Get();
    // Cleared before baking so that the frame slot does not repeat the work.
    s.dirty = false;
    std::vector<nav::Footprint> footprints;
    footprints.reserve(s.obstacles.size());
    // Obstacles that are not blocking now are included as well, so they can block later without
    // another bake.
    for (const NavObstacle* o : s.obstacles) footprints.push_back(NavState::FootprintOf(*o));
    int polygons = 0;
    dtNavMesh* built = nav::Bake(sources, settings, footprints, polygons);
    s.SetMesh(built, polygons);
    // Asks the state and not `built`, since SetMesh drops the mesh when the query or crowd cannot
    // be set up.
    return s.mesh != nullptr;
}

// The first settings component found, in scene order, applies to all loaded scenes. Without one it
// returns null and adds no sources.
const NavMeshSettings* NavMesh::CollectSources(std::vector<NavBuildSource>& out) {
    const NavMeshSettings* settings = nullptr;
    for (size_t i = 0; i < Scenes::LoadedCount() && !settings; ++i)
        for (SceneObject* root : Scenes::LoadedAt(i).RootObjects())
            if ((settings = root->FindInChildren<NavMeshSettings>()) != nullptr) break;
    if (!settings) return nullptr;
    const LayerMask mask = settings->Layers();
    for (size_t i = 0; i < Scenes::LoadedCount(); ++i)
        for (SceneObject* root : Scenes::LoadedAt(i).RootObjects())
            for (Collider* c : root->FindAllInChildren<Collider>()) {
                if (!c->IsEnabled() || !c->Owner().IsActiveInTree()) continue;
                // A NavSurface on the collider's own object overrides the trigger, layer and
                // Rigidbody tests below, but not the enabled and active test above.
                const bool surface = c->Owner().Get<NavSurface>() != nullptr;
                if (!surface) {
                    // Layer 3 tests bit 1 << 3 = 8 of the mask.
                    if (c->IsTrigger() || (mask & (LayerMask{1} << c->Owner().Layer())) == 0) continue;
                    if (c->Owner().FindInParents<Rigidbody>() != nullptr) continue;
                }
                out.push_back({c->Shape(), c->GetTransform().LocalToWorld()});
            }
    return settings;
}

void NavMesh::Rebuild() {
    NavState::Install();
    std::vector<NavBuildSource> sources;
    const NavMeshSettings* settings = CollectSources(sources);
    if (!settings) {
        // Build, which normally clears the flag, is not reached on this path, so the slot would
        // otherwise come back each frame.
        NavState::Get().dirty = false;
        NavState::Get().SetMesh(nullptr, 0);
        return;
    }
    Build(sources, *settings);
}

// Leaves `dirty` alone, so a bake that is already pending still happens.
void NavMesh::Clear() {
    NavState::Install();
    NavState::Get().SetMesh(nullptr, 0);
}

bool NavMesh::HasMesh() noexcept { return NavState::Get().mesh != nullptr; }
int NavMesh::PolygonCount() noexcept { return NavState::Get().polyCount; }

NavPathStatus NavMesh::CalculatePath(const Vec3& from, const Vec3& to, NavPath& path) {
    // A snap distance that is not positive selects the agent-sized search box.
    return CalculatePath(from, to, path, -1.0f);
}

NavPathStatus NavMesh::CalculatePath(const Vec3& from, const Vec3& to, NavPath& path, float snapDistance) {
    // Cleared first, so the early returns below hand back an empty path and not the previous
    // result.
    path.Clear();
    if (!nav::Finite(from) || !nav::Finite(to)) {
        Log::Error("A navigation path was asked for between positions that are not finite");
        return path.status_;
    }
    NavState& s = NavState::Get();
    if (!s.query) return path.status_;
    const Vec3 extents = snapDistance > 0.0f ? Vec3{snapDistance, snapDistance, snapDistance}
                                             : Vec3{kAgentExtents[0], kAgentExtents[1], kAgentExtents[2]};
    Vec3 start, end;
    const dtPolyRef startRef = s.Nearest(from, extents, start);
    const dtPolyRef endRef = s.Nearest(to, extents, end);
    if (!startRef || !endRef) return path.status_;
    float a[3], b[3];
    ToDt(start, a);
    ToDt(end, b);
    int count = 0;
    const dtStatus found =
        s.query->findPath(startRef, endRef, a, b, &s.filter, s.pathPolys.data(), &count, nav::kMaxPathPolys);
    if (dtStatusFailed(found) || count == 0) return path.status_;
    // A partial path ends at the polygon nearest the end: its corner is the closest point.
    float last[3];
    ToDt(end, last);
    // If the path stops short, the end point is moved onto its last polygon, so that the straight
    // path does not aim at a place outside the corridor.
    if (s.pathPolys[size_t(count - 1)] != endRef)
        s.query->closestPointOnPoly(s.pathPolys[size_t(count - 1)], b, last, nullptr);
    int corners = 0;
    if (dtStatusFailed(s.query->findStraightPath(a, last, s.pathPolys.data(), count, s.straight.data(),
                                                 s.straightFlags.data(), nullptr, &corners,
                                                 int(NavPath::kMaxCorners))))
        return path.status_;
    for (int i = 0; i < corners; ++i) path.corners_.push_back(FromDt(&s.straight[size_t(i) * 3]));
    // The second test also catches a path cut off when the polygon buffer filled up, as its last
    // polygon is then not the end one.
    const bool partial = dtStatusDetail(found, DT_PARTIAL_RESULT) || s.pathPolys[size_t(count - 1)] != endRef;
    path.status_ = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path.status_;
}

bool NavMesh::SamplePosition(const Vec3& position, float maxDistance, Vec3& result) {
    if (!nav::Finite(position) || !std::isfinite(maxDistance)) {
        Log::Error("The navigation mesh was sampled at a position or distance that is not finite");
        return false;
    }
    if (maxDistance < 0.0f) return false;
    NavState& s = NavState::Get();
    Vec3 nearest;
    if (!s.Nearest(position, {maxDistance, maxDistance, maxDistance}, nearest)) return false;
    // The search covers a box, whose corners lie farther away than maxDistance. With a distance of
    // 2, a point offset by 1.5 in x and z is in the box but 2.12 away, so it is refused and
    // `result` stays unchanged.
    if (Vec3::Distance(nearest, position) > maxDistance) return false;
    result = nearest;
    return true;
}

// A running total that is never reset, so a check has to compare the values before and after.
long testing::DetourAllocations() noexcept { return g_detourAllocations.load(std::memory_order_relaxed); }

// Creating the settings component is enough to set up the slots and scene events.
void NavMeshSettings::OnCreate() { NavState::Install(); }

ENGINE_DESCRIBE(NavMeshSettings) {
    type.Field("layerMask", &NavMeshSettings::layerMask_);
    type.Field("climb", &NavMeshSettings::climb_);
    type.Field("slope", &NavMeshSettings::slope_);
}

void RegisterNavTypes() {
    (void)TypeOf<NavMeshSettings>();
    (void)TypeOf<NavSurface>();
    (void)TypeOf<NavObstacle>();
    (void)TypeOf<NavAgent>();
}

}  // namespace engine
