#pragma once
// The base of every trigger: when its own event happens a concrete trigger calls TryTrigger;
// the conditions on the objects it names are evaluated, and when they pass the actions on the
// objects it names are started, after the trigger's own delay. A trigger fires once per scene
// load. Nothing is cached: the conditions and actions are gathered anew at every use, from
// active and inactive objects alike.
#include <cstdint>
#include <vector>

#include "game/world/TriggerComponent.h"

namespace Game {

class Trigger : public TriggerComponent {
    ENGINE_TYPE(Trigger, TriggerComponent, "Game.Trigger");

public:
    // Where the conditions or actions are found.
    enum class TargetMode : int32_t { ThisSceneObject = 0, AnotherSceneObject = 1, MultipleSceneObjects = 2 };
    ENGINE_NESTED_ENUM(TargetMode, "Game.Trigger.TargetMode", ThisSceneObject, AnotherSceneObject,
                       MultipleSceneObjects);
    // How the conditions combine. OnlyOneCondition passes when exactly one condition fails.
    enum class ConditionMode : int32_t { AllConditions = 0, AnyOneCondition = 1, OnlyOneCondition = 2 };
    ENGINE_NESTED_ENUM(ConditionMode, "Game.Trigger.ConditionMode", AllConditions, AnyOneCondition,
                       OnlyOneCondition);

    // The trigger's event happened: unless it already passed its conditions, evaluates them
    // and, when they pass, starts the actions now or after the delay.
    void TryTrigger();
    // Fires without evaluating the conditions; with skipDelay (or no delay) at once, else
    // after the delay. For tools.
    void ForceTrigger(bool skipDelay);

    bool HasTriggered() const noexcept { return _hasTriggered; }
    // The conditions passed: the delay runs, or the actions have been started.
    bool HasStartedTriggering() const noexcept { return _hasStartedTriggering; }
    ConditionMode ConditionEvaluationMode() const noexcept { return _conditionMode; }

    // The objects the target modes name: the own object, the one named object (none when it
    // is empty), or the list itself. ArgumentOutOfRange for an unknown mode.
    std::vector<engine::Ref<engine::SceneObject>> GetActionTargetObjects() const;
    std::vector<engine::Ref<engine::SceneObject>> GetConditionTargetObjects() const;
    // The actions and conditions on those objects, object order first, then component order.
    // The pointers hold for the current call only.
    std::vector<TriggerAction*> GetActions() const;
    std::vector<TriggerCondition*> GetConditions() const;
    // Whether the conditions pass now (each result XOR its invert flag), stopping as soon as
    // the answer is known. ArgumentOutOfRange for an unknown mode.
    bool EvaluateConditions() const;

    // Raised after the actions have been started.
    engine::Signal<> OnTriggered;

    Framework::FloatTimeScalePair _delay;
    TargetMode _actionTargetMode = TargetMode::ThisSceneObject;
    engine::Ref<engine::SceneObject> _targetActionObject;
    std::vector<engine::Ref<engine::SceneObject>> _targetActionObjects;
    TargetMode _conditionTargetMode = TargetMode::ThisSceneObject;
    engine::Ref<engine::SceneObject> _targetConditionObject;
    std::vector<engine::Ref<engine::SceneObject>> _targetConditionObjects;
    ConditionMode _conditionMode = ConditionMode::AllConditions;

protected:
    Trigger() = default;
    // A copy keeps the scene data; its run state starts afresh.
    Trigger(const Trigger& other);

    // Counts the delay once the conditions have passed.
    void OnFrame() override;

private:
    void ExecuteActions();
    void LogTrigger(bool forced) const;

    bool _hasTriggered = false;
    bool _hasStartedTriggering = false;
    float _triggerTimer = 0.0f;
};

}  // namespace Game
