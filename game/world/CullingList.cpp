/*
 * Keeps a list of cullables and a sphere query in step, so that entry i of the list owns sphere i.
 * News reaches an object by two routes: the pass over the list compares rooms, and the query's
 * callback delivers view state and distance band. Each route stores its half in the element and
 * sends it along with the half last stored by the other. Adding or removing only marks the list as
 * changed; the next pass hands the new spheres and count to the query.
 */
#include "game/world/CullingList.h"

#include <limits>

#include "game/world/Room.h"
#include "game/world/RoomManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace Game {

namespace {

// The cast gives null for a cullable that is not an engine object. Its reference is then empty and
// Add records that it has no owner to watch.
engine::Ref<engine::Object> OwnerOf(ICullable* cullable) {
    return engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(cullable));
}

Room* RoomAt(const engine::Vec3& position) {
    const RoomManager* manager = RoomManager::Instance().TryGet();
    return manager ? manager->GetRoom(position) : nullptr;
}

}  // namespace

CullingList::CullingList(engine::Camera* camera, float neverCullDistance, float alwaysCullDistance)
    : CullingList(camera, DistanceMode::MinAndMaxDistance, {neverCullDistance, alwaysCullDistance}) {}

// The infinite second distance leaves no outer limit, so everything beyond the first distance
// falls into band 1.
CullingList::CullingList(engine::Camera* camera, float neverCullDistance)
    : CullingList(camera, DistanceMode::MinimumDistance,
                  {neverCullDistance, std::numeric_limits<float>::infinity()}) {}

CullingList::CullingList(engine::Camera* camera) : CullingList(camera, DistanceMode::NoDistanceCulling, {}) {}

CullingList::CullingList(engine::Camera* camera, DistanceMode mode, std::vector<float> bands)
    : _camera(camera), _distanceMode(mode), _spheres(kInitialCapacity) {
    _query.SetCamera(camera);
    _query.SetBands(bands);
    // The callback holds this list's address, so the list must stay where it was built while the
    // query is live.
    _query.SetChangeCallback([this](const engine::VisibilityChange& change) { OnStateChanged(change); });
    _query.SetSpheres(_spheres);
    _query.SetCount(0);
    _query.SetEnabled(true);
}

CullingList::~CullingList() { _query.Dispose(); }

// HasOwner separates an object that never had an engine owner, which counts as alive, from one
// whose owner has since been destroyed.
bool CullingList::IsAlive(const Element& element) {
    return element.CullableOject && (!element.HasOwner || element.Owner);
}

void CullingList::Add(ICullable* cullableObject) {
    Element element;
    element.CullableOject = cullableObject;
    element.Owner = OwnerOf(cullableObject);
    element.HasOwner = static_cast<bool>(element.Owner);
    const Room* room = RoomAt(cullableObject->GetCullingPosition());
    // Room stays null here, so an object standing in a room differs from its element on the next
    // pass and gets its first call then.
    element.RoomWasVisible = room && room->IsCullingVisible();
    _list.push_back(element);
    _listChanged = true;
}

void CullingList::Remove(ICullable* cullableObject) {
    for (size_t i = 0; i < _list.size(); ++i) {
        if (_list[i].CullableOject != cullableObject) continue;
        _list[i] = _list.back();
        _list.pop_back();
        break;
    }
    _listChanged = true;
}

void CullingList::UpdateCulling() {
    const bool changed = _listChanged;
    // An element that is no longer alive is skipped below and keeps this default sphere, which
    // holds its index without shifting the others.
    if (changed) _spheres.assign(_list.size(), engine::BoundingSphere{});
    if (_distanceMode != DistanceMode::NoDistanceCulling)
        if (const engine::Camera* camera = _camera.TryGet()) _query.SetReferencePoint(camera->GetTransform().Position());
    for (size_t i = 0; i < _list.size(); ++i) {
        Element& element = _list[i];
        if (!IsAlive(element)) continue;
        ICullable& cullable = *element.CullableOject;
        const engine::Vec3 position = cullable.GetCullingPosition();
        _spheres[i] = {position, cullable.GetCullingRadius()};
        Room* room = RoomAt(position);
        const bool roomVisible = room && room->IsCullingVisible();
        // Either difference is enough: walking from one visible room into another is reported
        // although the visibility stayed the same.
        if (room != element.Room || roomVisible != element.RoomWasVisible) {
            cullable.OnCullingChanged(element.IsVisible, room, element.Distance);
            // The call may have changed the list (an object that deregisters itself).
            if (i >= _list.size() || _list[i].CullableOject != &cullable) continue;
        }
        element.Room = room;
        element.RoomWasVisible = roomVisible;
    }
    if (changed) {
        _query.SetSpheres(_spheres);
        _query.SetCount(static_cast<int>(_list.size()));
    }
    _listChanged = false;
}

void CullingList::OnStateChanged(const engine::VisibilityChange& change) {
    if (change.index < 0 || static_cast<size_t>(change.index) >= _list.size()) return;
    Element& element = _list[static_cast<size_t>(change.index)];
    if (!IsAlive(element)) return;
    element.IsVisible = change.visible;
    switch (_distanceMode) {
        // With a near distance of 10, an object 7 away is in band 0 and is never culled; one 15
        // away is in band 1 and may be.
        case DistanceMode::MinimumDistance:
            element.Distance = change.band == 0 ? CullingDistance::NeverCull : CullingDistance::MaybeCull;
            break;
        case DistanceMode::NoDistanceCulling:
            element.Distance = CullingDistance::MaybeCull;
            break;
        case DistanceMode::MinAndMaxDistance:
        default:
            // The band number is used directly as the enum value, so CullingDistance must keep the
            // order of the bands. With distances 8 and 20, an object 12 away gets the value 1.
            element.Distance = static_cast<CullingDistance>(change.band);
            break;
    }
    element.CullableOject->OnCullingChanged(element.IsVisible, element.Room, element.Distance);
}

void CullingList::DisposeGroup() { _query.Dispose(); }

namespace CullingListExtensions {

void Dispose(CullingList* list) {
    if (list) list->DisposeGroup();
}

}  // namespace CullingListExtensions

}  // namespace Game
