/*
 * Applies three kinds of random variation, each in the first frame and with no later update. The
 * two choosers switch scene objects on and off, while the third overwrites the local rotation.
 */
#include "game/world/RandomizeSceneObject.h"

#include "framework/math/RandomUtils.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Game {

void RandomizeSceneObject::OnFirstFrame() {
    if (_options.empty()) return;
    const int32_t chosen = engine::Random::Range(0, static_cast<int32_t>(_options.size()));
    // An empty entry still takes part in the draw; if it is chosen, the other options are hidden
    // and nothing is shown.
    for (size_t i = 0; i < _options.size(); ++i)
        if (engine::SceneObject* option = _options[i].TryGet()) option->SetActive(static_cast<int32_t>(i) == chosen);
}

ENGINE_DESCRIBE(RandomizeSceneObject) { ENGINE_FIELD(_options); }

void WeightedRandomizeSceneObject::OnFirstFrame() {
    std::vector<engine::Ref<engine::SceneObject>> choices;
    std::vector<float> weights;
    choices.reserve(_options.size());
    weights.reserve(_options.size());
    for (const Framework::SceneObjectFloatPair& option : _options) {
        if (engine::SceneObject* object = option.SceneObject().TryGet()) object->SetActive(false);
        // Added even when the object is missing, so that choices and weights keep matching
        // indices.
        choices.push_back(option.SceneObject());
        weights.push_back(option.Number());
    }
    // The choice comes after all options are hidden, so only the chosen one is switched back on.
    const engine::Ref<engine::SceneObject> chosen = Framework::RandomUtils::Choose(choices, weights);
    if (engine::SceneObject* object = chosen.TryGet()) object->SetActive(true);
}

ENGINE_DESCRIBE(WeightedRandomizeSceneObject) { ENGINE_FIELD(_options); }

void RandomizeRotation::OnFirstFrame() {
    // Each axis is drawn on its own; equal bounds pin that axis to one angle.
    const float x = engine::Random::Range(_minValues.x, _maxValues.x);
    const float y = engine::Random::Range(_minValues.y, _maxValues.y);
    const float z = engine::Random::Range(_minValues.z, _maxValues.z);
    GetTransform().SetLocalEulerAngles({x, y, z});
}

ENGINE_DESCRIBE(RandomizeRotation) {
    ENGINE_FIELD(_minValues);
    ENGINE_FIELD(_maxValues);
}

}  // namespace Game
