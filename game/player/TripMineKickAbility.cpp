/*
 * Spawns a trip mine from the ability's template on the surface it is given, and hands it back
 * only once it is attached there.
 */
#include "game/player/TripMineKickAbility.h"

#include "game/player/TripMine.h"
#include "game/state/GameState.h"
#include "platform/core/Log.h"
#include "platform/math/Quat.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace Game {

TripMine* TripMineKickAbility::PlaceMine(engine::Collider& collider, const engine::Vec3& position,
                                         const engine::Vec3& surfaceNormal) {
    GameState::LogEvent("Placing trip mine", nullptr);
    if (!_tripMineTemplate) {
        engine::Log::Error("Trip-mine kick without a mine template", this);
        return nullptr;
    }
    engine::Ref<engine::SceneObject> root =
        _tripMineTemplate->Instantiate(position, engine::Quat::LookAlong(surfaceNormal));
    if (!root) return nullptr;
    TripMine* mine = root->FindInChildren<TripMine>(engine::Inactive::Include);
    if (mine == nullptr) {
        engine::Log::Error("Trip-mine template without a trip mine", this);
        // The copy has already been made at this point, so it is destroyed rather than left behind
        // without a mine.
        engine::Destroy(engine::Ref<engine::Object>(root.TryGet()));
        return nullptr;
    }
    // As a child of the hit object, the mine goes along when that object moves.
    root->GetTransform().SetParent(&collider.Owner().GetTransform(), engine::KeepWorld::Yes);
    return mine;
}

ENGINE_DESCRIBE(TripMineKickAbility) { ENGINE_FIELD(_tripMineTemplate); }

}  // namespace Game
