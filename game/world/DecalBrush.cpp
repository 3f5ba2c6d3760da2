/*
 * Draws decal templates from a bag built on demand and describes the serialized fields of both
 * brushes.
 */
#include "game/world/DecalBrush.h"

namespace Game {

engine::Ref<engine::Template> DecalBrush::GetRandomTemplate() {
    // The bag is empty until the first draw; rebuilding it starts a fresh round.
    if (!_shuffleBag || _shuffleBag->NumChoices() != static_cast<int32_t>(Templates.size())) _shuffleBag.emplace(Templates);
    return _shuffleBag->GetNext();
}

ENGINE_DESCRIBE(DecalBrush) {
    ENGINE_FIELD(ScaleRange);
    ENGINE_FIELD(RotationRange);
    ENGINE_FIELD(Templates);
}

ENGINE_DESCRIBE(CorniceBrush) {
    ENGINE_FIELD(SnapMode);
    ENGINE_FIELD(StraightTemplate);
    ENGINE_FIELD(CornerTemplate);
    ENGINE_FIELD(EndTemplate);
    ENGINE_FIELD(DoorTemplate);
}

}  // namespace Game
