#pragma once
// Random variation of props, decided once in the first frame: one of several objects shown
// (uniformly or by weight), or a random rotation within bounds.
#include <vector>

#include "framework/math/ValuePairs.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class RandomizeSceneObject final : public engine::Behaviour {
    ENGINE_TYPE(RandomizeSceneObject, engine::Behaviour, "Game.RandomizeSceneObject");

public:
    std::vector<engine::Ref<engine::SceneObject>> _options;

protected:
    void OnFirstFrame() override;
};

class WeightedRandomizeSceneObject final : public engine::Behaviour {
    ENGINE_TYPE(WeightedRandomizeSceneObject, engine::Behaviour, "Game.WeightedRandomizeSceneObject");

public:
    std::vector<Framework::SceneObjectFloatPair> _options;

protected:
    // Throws the weighted choice's error when every weight is 0 (after hiding every option).
    void OnFirstFrame() override;
};

class RandomizeRotation final : public engine::Behaviour {
    ENGINE_TYPE(RandomizeRotation, engine::Behaviour, "Game.RandomizeRotation");

public:
    // Euler angles in degrees.
    engine::Vec3 _minValues;
    engine::Vec3 _maxValues;

protected:
    void OnFirstFrame() override;
};

}  // namespace Game
