#pragma once
// The level editor's brushes: decals placed at random scale and rotation from a set of
// templates, and cornice pieces snapped to a wall.
#include <optional>
#include <vector>

#include "framework/data/ShuffleBag.h"
#include "framework/math/FloatRange.h"
#include "game/world/WallFeature.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/SceneFile.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class DecalBrush final : public engine::DataAsset {
    ENGINE_TYPE(DecalBrush, engine::DataAsset, "Game.DecalBrush");

public:
    // The next template of a shuffle bag over Templates: each once per round, in random order.
    // The bag is rebuilt when Templates changes size; none throws "ShuffleBag has no choices!".
    engine::Ref<engine::Template> GetRandomTemplate();

    Framework::FloatRange ScaleRange{1.0f, 1.0f};
    Framework::FloatRange RotationRange{-90.0f, 90.0f};
    std::vector<engine::Ref<engine::Template>> Templates;

private:
    std::optional<Framework::ShuffleBag<engine::Ref<engine::Template>>> _shuffleBag;
};

class CorniceBrush final : public engine::DataAsset {
    ENGINE_TYPE(CorniceBrush, engine::DataAsset, "Game.CorniceBrush");

public:
    VerticalWallSnapMode SnapMode = VerticalWallSnapMode::Top;
    engine::Ref<engine::Template> StraightTemplate;
    engine::Ref<engine::Template> CornerTemplate;
    engine::Ref<engine::Template> EndTemplate;
    engine::Ref<engine::Template> DoorTemplate;
};

}  // namespace Game
