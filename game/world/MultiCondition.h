#pragma once
// Passes when every listed condition passes. All are evaluated, never stopping early, and
// their own invert flags are not applied; only this condition's own flag is, by its trigger.
#include <vector>

#include "game/world/TriggerComponent.h"

namespace Game {

class MultiCondition final : public TriggerCondition, public ICountableProgressCondition, public IDrawTriggerGizmos {
    ENGINE_TYPE(MultiCondition, TriggerCondition, "Game.MultiCondition");

public:
    MultiCondition() = default;
    MultiCondition(const MultiCondition& other) : TriggerCondition(other), _conditions(other._conditions) {}

    bool Evaluate() override;
    std::string GetDescription() const override { return "Multi-condition"; }
    // The listed conditions that passed at the last evaluation, of all listed.
    int32_t GetCurrentProgressNumber() const override { return _trueConditions; }
    int32_t GetTagetProgressNumber() const override { return static_cast<int32_t>(_conditions.size()); }
    // An arrow to each listed condition's object; empty entries are skipped.
    std::vector<TriggerGizmo> GetTriggerGizmos() const override;

    std::vector<engine::Ref<TriggerCondition>> _conditions;

private:
    int32_t _trueConditions = 0;
};

}  // namespace Game
