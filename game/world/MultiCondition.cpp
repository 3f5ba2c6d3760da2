/*
 * Counts the passing conditions and compares the count with the list size. The count is kept as a
 * member so that progress can be read between evaluations.
 */
#include "game/world/MultiCondition.h"

namespace Game {

bool MultiCondition::Evaluate() {
    _trueConditions = 0;
    for (size_t i = 0; i < _conditions.size(); ++i)
        if (_conditions[i].Get().Evaluate()) ++_trueConditions;
    // Two passes out of three give false, while an empty list gives 0 == 0 and so passes.
    return _trueConditions == static_cast<int32_t>(_conditions.size());
}

std::vector<TriggerGizmo> MultiCondition::GetTriggerGizmos() const {
    std::vector<TriggerGizmo> out;
    for (const engine::Ref<TriggerCondition>& condition : _conditions)
        if (const TriggerCondition* c = condition.TryGet())
            out.push_back(TriggerGizmo::MakeArrow(engine::Ref<engine::SceneObject>(&c->Owner()), false,
                                                  GizmoImportance::Important));
    return out;
}

ENGINE_DESCRIBE(MultiCondition) {
    ENGINE_FIELD(_conditions);
    type.Implements<ICountableProgressCondition>();
    type.Implements<IDrawTriggerGizmos>();
}

}  // namespace Game
