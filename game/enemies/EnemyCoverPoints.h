#pragma once
// Places in the level where an enemy can hide from the player's camera.
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class EnemyCoverPoints final : public engine::Behaviour {
    ENGINE_TYPE(EnemyCoverPoints, engine::Behaviour, "Game.EnemyCoverPoints");

public:
    // Test points stand at this absolute height.
    static constexpr float TEST_HEIGHT = 1.5f;

    // The hidden point nearest to this component horizontally, the earlier on a tie; false
    // when every point can be seen from the camera.
    bool FindCoverPoint(engine::Vec3& coverPoint) const;
    const std::vector<engine::Vec3>& CoverPoints() const noexcept { return _coverPoints; }

    std::vector<engine::Vec3> _coverPoints;
};

}  // namespace Game
