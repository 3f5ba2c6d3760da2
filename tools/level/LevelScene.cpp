/*
 * Turns a level plan into live scene objects, dresses them for display and writes them to a scene
 * file. BuildLevel bakes the plan and resolves the role types first, and creates objects only if
 * neither step left an error. Game components are reached through registered type names and field
 * names, so this code needs none of their headers. Plan order is kept throughout: index i in the
 * plan, the bake and the built handles means the same tile, wall or door. SaveLevel goes through
 * WriteLevel and refuses a level whose report has errors.
 */
#include "tools/level/LevelScene.h"

#include <fstream>
#include <optional>
#include <system_error>

#include "platform/assets/SceneFile.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneTypes.h"
#include "tools/level/FieldAccess.h"

namespace LevelTools {

using engine::BoxCollider;
using engine::Component;
using engine::Ref;
using engine::SceneObject;
using engine::TypeInfo;
using engine::Vec3;

namespace {

// A resolved component type: `info` describes its fields and `type` creates it. Both are set
// together or both stay null, so testing `info` is enough before using the rest. Adding through a
// null role would dereference a null `type`, which is why BuildLevel stops on errors before its
// first Add.
struct Role {
    const TypeInfo* info = nullptr;
    const engine::ComponentType* type = nullptr;

    explicit operator bool() const { return info != nullptr; }
    Component& Add(SceneObject& o) const { return o.Add(*type); }
    FieldAccess Fields(Component& c) const { return FieldAccess(*info, info->FromObject(&c)); }
    FieldAccess AddTo(SceneObject& o) const { return Fields(Add(o)); }
};

// Looks the type up by its exact name and makes sure it is a component that can be created. A
// failure adds one error line and returns an empty role, so the caller can go on checking the
// others.
Role Resolve(const std::string& role, const std::string& name, std::vector<std::string>& errors) {
    const TypeInfo* info = engine::TypeRegistry::FindExact(name);
    if (!info) {
        errors.push_back(role + " type '" + name + "' is not registered");
        return {};
    }
    const engine::ComponentType* type = engine::ComponentTypeOf(*info);
    if (!type || !type->CanCreate()) {
        errors.push_back(role + " type '" + name + "' is not a component that can be made");
        return {};
    }
    return {info, type};
}

// Indexed by neighbour kind: entry k names the field that receives `lists[k]` of a tile's baked
// neighbours. Reordering one without the other would write valid handles into the wrong lists.
const char* const kNeighbourFields[kNeighbourKinds] = {"_sameRoomNeighbours", "_seeThroughWallNeighbours",
                                                       "_shootThroughWallNeighbours", "_sharedWallNeighbours",
                                                       "_sharedDoorNeighbours"};

struct Roles {
    Role floorTile, wall, doorFrame, door, doorLock, levelManager, portal, navSettings, navObstacle;
};

// Checks each role without stopping at the first failure, so one run reports every bad name in the
// table. Field checks are skipped for a role that did not resolve, since there is no type info to
// check against. Floor tile and portal come before the level manager because its fields refer to
// their types.
Roles ResolveRoles(const RoleTable& table, std::vector<std::string>& errors) {
    Roles r;
    r.floorTile = Resolve("floor tile", table.floorTile, errors);
    if (r.floorTile) {
        std::vector<FieldNeed> needs;
        for (const char* f : kNeighbourFields) needs.push_back({f, FieldShape::RefList, r.floorTile.info});
        needs.push_back({"_cullingPortals", FieldShape::Vec3List});
        CheckFields("floor tile", *r.floorTile.info, needs, errors);
    }
    r.wall = Resolve("wall", table.wall, errors);
    static const FieldNeed kWall[] = {{"_solidity", FieldShape::Int},      {"_isDoorFrame", FieldShape::Bool},
                                      {"_isCornerPiece", FieldShape::Bool}, {"_isEndPiece", FieldShape::Bool},
                                      {"_segmentLength", FieldShape::Int},  {"_wallHeight", FieldShape::Int}};
    if (r.wall) CheckFields("wall", *r.wall.info, kWall, errors);
    r.doorFrame = Resolve("door frame", table.doorFrame, errors);
    r.door = Resolve("door", table.door, errors);
    static const FieldNeed kDoor[] = {{"_solidity", FieldShape::Int}, {"_isBrittle", FieldShape::Bool}};
    if (r.door) CheckFields("door", *r.door.info, kDoor, errors);
    r.doorLock = Resolve("door lock", table.doorLock, errors);
    r.portal = Resolve("portal", table.portal, errors);
    static const FieldNeed kPortal[] = {{"_isExit", FieldShape::Bool},
                                        {"_bounds", FieldShape::Rect},
                                        {"_fadeEndPoint", FieldShape::Vec3},
                                        {"_roomTileOffset", FieldShape::Vec3}};
    if (r.portal) CheckFields("portal", *r.portal.info, kPortal, errors);
    r.levelManager = Resolve("level manager", table.levelManager, errors);
    if (r.levelManager) {
        // These two tables are rebuilt on each call, unlike the static ones, because they hold
        // type infos that depend on the role table passed in.
        const FieldNeed room[] = {{"FloorTiles", FieldShape::RefList, r.floorTile.info},
                                  {"NeighbouringRoomIndices", FieldShape::IntList},
                                  {"VisibleRoomIndices", FieldShape::IntList},
                                  {"BreachableRoomIndices", FieldShape::IntList},
                                  {"AttackableRoomIndices", FieldShape::IntList},
                                  {"CullingPortals", FieldShape::Vec3List}};
        const FieldNeed manager[] = {{"_bakedRoomData", FieldShape::RecordList, nullptr, room},
                                     {"_entrance", FieldShape::Ref, r.portal.info},
                                     {"_exit", FieldShape::Ref, r.portal.info}};
        CheckFields("level manager", *r.levelManager.info, manager, errors);
    }
    r.navSettings = Resolve("navigation settings", table.navSettings, errors);
    static const FieldNeed kNavSettings[] = {
        {"layerMask", FieldShape::Int}, {"climb", FieldShape::Float}, {"slope", FieldShape::Float}};
    if (r.navSettings) CheckFields("navigation settings", *r.navSettings.info, kNavSettings, errors);
    r.navObstacle = Resolve("navigation obstacle", table.navObstacle, errors);
    static const FieldNeed kNavObstacle[] = {{"center", FieldShape::Vec3}, {"size", FieldShape::Vec3}};
    if (r.navObstacle) CheckFields("navigation obstacle", *r.navObstacle.info, kNavObstacle, errors);
    return r;
}

// Creates an object under `parent`, with the pose taken as local to it. The group objects are
// never moved after creation, so a plan position can be passed straight in for tiles, walls and
// doors.
SceneObject& Child(SceneObject& parent, std::string name, const Vec3& position, const engine::Quat& rotation,
                   int layer) {
    SceneObject& o = SceneObject::Create(std::move(name));
    o.GetTransform().SetParent(&parent.GetTransform(), engine::KeepWorld::No);
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalRotation(rotation);
    o.SetLayer(layer);
    return o;
}

BoxCollider& Box(SceneObject& o, const Vec3& center, const Vec3& size) {
    BoxCollider& box = o.Add<BoxCollider>();
    box.SetCenterOffset(center);
    box.SetSize(size);
    return box;
}

void WallGeometry(SceneObject& o, const WallPlan& w) {
    const float length = w.TotalLength();
    const auto height = static_cast<float>(w.height);
    if (!w.isDoorFrame) {
        // A walk-through wall keeps its box as a trigger, so it can still be detected but does not
        // block bodies.
        Box(o, {length / 2, height / 2, 0}, {length, height, kWallThickness})
            .SetTrigger(w.solidity == WallSolidity::CanWalkThrough);
        return;
    }
    // The opening is centred where its door stands, one metre along the frame.
    const float from = 1.0f - kDoorOpening / 2, to = 1.0f + kDoorOpening / 2;
    Box(o, {from / 2, height / 2, 0}, {from, height, kWallThickness});
    Box(o, {(to + length) / 2, height / 2, 0}, {length - to, height, kWallThickness});
    if (height > kDoorHeight)
        Box(o, {1.0f, (height + kDoorHeight) / 2, 0}, {kDoorOpening, height - kDoorHeight, kWallThickness});
}

// Names an object after its grid cell: a position of (2.5, 0, 3.5) gives "(2, 3)" after the label.
std::string CellName(const char* what, const Vec3& p) {
    return std::string(what) + " (" + std::to_string(GridOf(p.x)) + ", " + std::to_string(GridOf(p.z)) + ")";
}

}  // namespace

// Works in passes: validate, create the manager, create the tiles and link them, then walls, doors
// and portals, and last the manager's references. The manager's object is made first, but its
// rooms and portals are filled at the end because the components they point to do not exist
// earlier.
BuiltLevel BuildLevel(const LevelPlan& level, const RoleTable& table) {
    BuiltLevel out;
    out.look = level;
    out.bake = BakeLevel(level);
    LevelReport& report = out.bake.report;
    // Role problems join the bake's own errors before the check below, so both kinds are reported
    // in one run.
    const Roles roles = ResolveRoles(table, report.errors);
    if (!report.Ok()) {
        report.Log(level.name);
        // The baked results are emptied on failure, while the plan and the report stay for the
        // caller to inspect.
        out.bake.tiles.clear();
        out.bake.rooms.clear();
        out.bake.tileRoom.clear();
        return out;
    }
    report.Log(level.name);

    // Has to live until the function returns: it holds back the creation hooks, which would
    // otherwise run on components whose fields are not written yet.
    engine::ScopedCreationBatch batch(engine::ScopedCreationBatch::Order::ByKey);
    const engine::Quat identity = engine::Quat::Identity();

    SceneObject& manager = SceneObject::Create("Level Manager");
    FieldAccess managerFields = roles.levelManager.AddTo(manager);
    out.manager = Ref<SceneObject>(&manager);
    FieldAccess nav = roles.navSettings.AddTo(manager);
    // Doors sit on layer 24, outside this mask, so their boxes are not baked into the mesh; they
    // affect navigation through their own obstacle component instead.
    nav.SetInt("layerMask", static_cast<int32_t>(kNavLayers));
    nav.SetFloat("climb", kNavClimb);
    nav.SetFloat("slope", kNavSlope);

    SceneObject& floor = SceneObject::Create("Floor");
    // Both lists run parallel to `level.tiles`, which lets the baked tile indices be turned into
    // component references here and again for the rooms.
    std::vector<Component*> tileRoles;
    std::vector<FieldAccess> tileFields;
    for (const TilePlan& t : level.tiles) {
        SceneObject& o = Child(floor, CellName("Floor Tile", t.position), t.position, identity, Layers::kFloor);
        Box(o, {0, -kFloorThickness / 2, 0}, {1, kFloorThickness, 1});
        Component& c = roles.floorTile.Add(o);
        tileRoles.push_back(&c);
        tileFields.push_back(roles.floorTile.Fields(c));
        out.tiles.emplace_back(&o);
    }
    // Needs a second pass because a tile may list neighbours that come later in the plan, and
    // their components must exist before they can be referenced.
    for (size_t i = 0; i < level.tiles.size(); ++i) {
        const TileNeighbours& n = out.bake.tiles[i];
        for (size_t k = 0; k < kNeighbourKinds; ++k) {
            std::vector<engine::Object*> refs;
            for (const Neighbour& x : n.lists[k]) refs.push_back(tileRoles[static_cast<size_t>(x.tile)]);
            tileFields[i].SetRefList(kNeighbourFields[k], refs);
        }
        tileFields[i].SetVec3List("_cullingPortals", n.cullingPortals);
    }

    SceneObject& walls = SceneObject::Create("Walls");
    for (const WallPlan& w : level.walls) {
        SceneObject& o = Child(walls, w.name, w.origin, w.Rotation(), Layers::kWall);
        WallGeometry(o, w);
        if (w.isDoorFrame) roles.doorFrame.AddTo(o);
        FieldAccess f = roles.wall.AddTo(o);
        f.SetInt("_solidity", static_cast<int32_t>(w.solidity));
        f.SetBool("_isDoorFrame", w.isDoorFrame);
        f.SetBool("_isCornerPiece", w.isCornerPiece);
        f.SetBool("_isEndPiece", w.isEndPiece);
        f.SetInt("_segmentLength", w.segmentLength);
        f.SetInt("_wallHeight", w.height);
        out.walls.emplace_back(&o);
    }

    SceneObject& doors = SceneObject::Create("Doors");
    for (const DoorPlan& d : level.doors) {
        // The door borrows its frame's rotation, so its local x axis runs along the wall and its
        // boxes line up with the opening.
        const WallPlan& frame = level.walls[static_cast<size_t>(d.frame)];
        SceneObject& o = Child(doors, d.name, d.position, frame.Rotation(), Layers::kDoor);
        engine::Rigidbody& body = o.Add<engine::Rigidbody>();
        // A kinematic body is moved by code and not by gravity or collisions, so the door stays
        // where it is placed.
        body.SetKinematic(true);
        // The leaf is 2.2 m high and centred at 1.1, which leaves 0.05 m under the lintel. Its
        // width of 1.45 m leaves 0.025 m on either side of the opening.
        const Vec3 leaf{0, (kDoorHeight - 0.05f) / 2, 0};
        Box(o, leaf, {kDoorOpening - 0.05f, kDoorHeight - 0.05f, 0.1f});
        // The obstacle fills the whole opening through the wall's thickness.
        FieldAccess obstacle = roles.navObstacle.AddTo(o);
        obstacle.SetVec3("center", leaf);
        obstacle.SetVec3("size", {kDoorOpening, kDoorHeight - 0.05f, kWallThickness});
        FieldAccess f = roles.door.AddTo(o);
        f.SetInt("_solidity", static_cast<int32_t>(d.solidity));
        f.SetBool("_isBrittle", d.isBrittle);
        if (d.isLocked) roles.doorLock.AddTo(Child(o, "Door Lock", {0, 1, 0}, identity, Layers::kDoor));
        out.doors.emplace_back(&o);
    }

    // Each stays null if the plan has no portal of its kind, and a later portal of the same kind
    // replaces an earlier one.
    engine::Object* entrance = nullptr;
    engine::Object* exit = nullptr;
    for (const PortalPlan& p : level.portals) {
        // Portals are roots of their own, so their pose is set in world space.
        SceneObject& o = SceneObject::Create(p.name);
        o.GetTransform().SetPosition(p.position);
        o.GetTransform().SetRotation(p.rotation);
        Component& c = roles.portal.Add(o);
        FieldAccess f = roles.portal.Fields(c);
        f.SetBool("_isExit", p.isExit);
        f.SetRect("_bounds", p.bounds);
        f.SetVec3("_fadeEndPoint", p.fadeEndPoint);
        f.SetVec3("_roomTileOffset", p.roomTileOffset);
        (p.isExit ? exit : entrance) = &c;
        out.portals.emplace_back(&o);
    }

    const std::vector<RoomRecord>& rooms = out.bake.rooms;
    // The callback fills record r from room r, so the records keep the order of the baked rooms.
    // Tile indices become component references, while the room lists stay plain indices.
    managerFields.SetRecordList("_bakedRoomData", rooms.size(), [&](FieldAccess& record, size_t r) {
        const RoomRecord& room = rooms[r];
        std::vector<engine::Object*> refs;
        for (int32_t t : room.tiles) refs.push_back(tileRoles[static_cast<size_t>(t)]);
        record.SetRefList("FloorTiles", refs);
        record.SetIntList("NeighbouringRoomIndices", room.neighbouring);
        record.SetIntList("VisibleRoomIndices", room.visible);
        record.SetIntList("BreachableRoomIndices", room.breachable);
        record.SetIntList("AttackableRoomIndices", room.attackable);
        record.SetVec3List("CullingPortals", room.cullingPortals);
    });
    managerFields.SetRef("_entrance", entrance);
    managerFields.SetRef("_exit", exit);

    // WriteLevel passes the roots on in this order, so changing it changes the order handed to the
    // scene file writer.
    out.roots = {out.manager, Ref<SceneObject>(&floor), Ref<SceneObject>(&walls), Ref<SceneObject>(&doors)};
    for (const auto& p : out.portals) out.roots.push_back(p);
    return out;
}

namespace {

std::shared_ptr<engine::Material> Plain(const engine::Color& c) {
    auto m = std::make_shared<engine::Material>("Standard");
    m->SetMainColor(c);
    return m;
}

// Adds one cube child per box collider, placed and scaled to match it, so a door frame shows its
// posts and lintel separately. The children carry no collider of their own and so leave the
// physics unchanged. A handle whose object is gone is skipped.
void Look(const Ref<SceneObject>& object, const std::shared_ptr<engine::Material>& material,
          const std::shared_ptr<engine::Mesh>& cube) {
    if (!object) return;
    for (BoxCollider* box : object->GetAll<BoxCollider>()) {
        SceneObject& o = SceneObject::Create("Look");
        o.GetTransform().SetParent(&object->GetTransform(), engine::KeepWorld::No);
        o.GetTransform().SetLocalPosition(box->CenterOffset());
        o.GetTransform().SetLocalScale(box->Size());
        o.SetLayer(object->Layer());
        o.Add<engine::MeshFilter>().mesh = cube;
        o.Add<engine::MeshRenderer>().SetSharedMaterial(material);
    }
}

}  // namespace

// Builds one material per look and shares it, with the cube mesh, among all objects that use it.
// Solidity is read from the stored plan, matched to the built objects by index. Each call adds a
// new set of cubes, so call it once per level.
void ShowLevel(const BuiltLevel& level) {
    const auto cube = engine::Mesh::Primitive(engine::PrimitiveShape::Cube);
    const auto floor = Plain({0.45f, 0.47f, 0.5f, 1});
    const auto stone = Plain({0.8f, 0.78f, 0.72f, 1});
    const auto wood = Plain({0.55f, 0.35f, 0.2f, 1});
    const auto glass = Plain({0.6f, 0.8f, 0.95f, 0.35f});
    const auto grille = Plain({0.5f, 0.5f, 0.55f, 0.6f});
    const auto faint = Plain({1, 1, 1, 0.15f});
    auto by = [&](WallSolidity s) {
        switch (s) {
            case WallSolidity::CanShootThrough: return grille;
            case WallSolidity::CanSeeThrough: return glass;
            case WallSolidity::CanWalkThrough: return faint;
            case WallSolidity::Solid: break;
        }
        return stone;
    };
    for (const auto& t : level.tiles) Look(t, floor, cube);
    for (size_t w = 0; w < level.walls.size() && w < level.look.walls.size(); ++w)
        Look(level.walls[w], by(level.look.walls[w].solidity), cube);
    for (size_t d = 0; d < level.doors.size() && d < level.look.doors.size(); ++d) {
        const WallSolidity s = level.look.doors[d].solidity;
        // Only a solid door differs from a wall of the same solidity: it gets wood where `by`
        // would give stone.
        Look(level.doors[d], s == WallSolidity::Solid ? wood : by(s), cube);
    }
}

// Roots destroyed since the build are left out, and the rest keep their order.
std::string WriteLevel(const BuiltLevel& level) {
    std::vector<SceneObject*> roots;
    for (const auto& r : level.roots)
        if (r) roots.push_back(r.TryGet());
    return engine::SceneFile::Write(roots);
}

// Writes a temporary file completely before renaming it over the target, so a failed write leaves
// an existing level file as it was.
bool SaveLevel(const BuiltLevel& level, const std::filesystem::path& path) {
    if (!level.Ok() || level.roots.empty()) {
        engine::Log::Error("Level file " + path.string() + " not written: the level was not built");
        return false;
    }
    const std::string text = WriteLevel(level);
    std::filesystem::path temp = path;
    // Appends to the full file name, so "a.scene" becomes "a.scene.tmp" in the same directory, and
    // the rename stays within one file system.
    temp += ".tmp";
    {
        // Binary mode keeps line endings as WriteLevel made them. The enclosing block closes the
        // stream before the rename, which Windows can refuse while the file is open.
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file << text;
        // Flushing first brings out errors still hidden by buffering, such as a full disk, before
        // the stream is tested.
        file.flush();
        if (!file) {
            engine::Log::Error("Level file " + path.string() + " not written: cannot write " + temp.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // The message has to be logged before the removal, which reuses `ec` and overwrites the
        // rename's error.
        engine::Log::Error("Level file " + path.string() + " not written: " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace LevelTools
