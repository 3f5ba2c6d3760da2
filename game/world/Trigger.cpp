/*
 * Turns an event into started actions with two flags and a timer. _hasStartedTriggering shuts out
 * further events once a delay begins or the actions start, and _hasTriggered ends the per-frame
 * countdown. TryTrigger, ForceTrigger and OnFrame all fire through ExecuteActions, which keeps
 * flags, timer and signal in step. Conditions are evaluated when the event arrives and not again
 * when the delay ends.
 */
#include "game/world/Trigger.h"

#include <string>

#include "game/state/GameState.h"
#include "platform/core/Error.h"
#include "platform/core/Time.h"

namespace Game {

namespace {

// Calls fn on every T of the objects the mode names, object order first, then component
// order, until fn returns false. Reads the lists afresh on every step and allocates nothing.
template <class T, class F>
void ForEachTarget(const engine::SceneObject& self, Trigger::TargetMode mode,
                   const engine::Ref<engine::SceneObject>& one,
                   const std::vector<engine::Ref<engine::SceneObject>>& many, F&& fn) {
    // Returns false once fn has asked to stop, which the list mode needs to end its outer loop as
    // well as this one.
    auto visit = [&fn](const engine::SceneObject& object) {
        for (size_t i = 0; i < object.ComponentCount(); ++i)
            if (T* t = dynamic_cast<T*>(&object.ComponentAt(i)))
                if (!fn(*t)) return false;
        return true;
    };
    switch (mode) {
        case Trigger::TargetMode::ThisSceneObject:
            visit(self);
            return;
        case Trigger::TargetMode::AnotherSceneObject:
            if (const engine::SceneObject* object = one.TryGet()) visit(*object);
            return;
        case Trigger::TargetMode::MultipleSceneObjects:
            // Empty references are skipped. An object listed twice is visited twice: its actions
            // ignore the second start, but a failing condition on it counts as two failures.
            for (size_t i = 0; i < many.size(); ++i)
                if (const engine::SceneObject* object = many[i].TryGet())
                    if (!visit(*object)) return;
            return;
        default:
            throw engine::ArgumentOutOfRange("mode", std::to_string(static_cast<int32_t>(mode)));
    }
}

std::vector<engine::Ref<engine::SceneObject>> TargetObjects(engine::SceneObject& self, Trigger::TargetMode mode,
                                                            const engine::Ref<engine::SceneObject>& one,
                                                            const std::vector<engine::Ref<engine::SceneObject>>& many) {
    switch (mode) {
        case Trigger::TargetMode::ThisSceneObject:
            return {engine::Ref<engine::SceneObject>(&self)};
        case Trigger::TargetMode::AnotherSceneObject:
            if (one) return {one};
            return {};
        case Trigger::TargetMode::MultipleSceneObjects:
            // The list is copied whole, so unlike ForEachTarget this keeps empty references, and
            // callers must check each entry.
            return many;
        default:
            throw engine::ArgumentOutOfRange("mode", std::to_string(static_cast<int32_t>(mode)));
    }
}

template <class T>
std::vector<T*> Gather(const engine::SceneObject& self, Trigger::TargetMode mode,
                       const engine::Ref<engine::SceneObject>& one,
                       const std::vector<engine::Ref<engine::SceneObject>>& many) {
    std::vector<T*> out;
    ForEachTarget<T>(self, mode, one, many, [&out](T& t) {
        out.push_back(&t);
        return true;
    });
    return out;
}

}  // namespace

// OnTriggered is left out too, so listeners are not carried over to a copy. A new scene field must
// be added here, or copies would fall back to its default.
Trigger::Trigger(const Trigger& other)
    : TriggerComponent(other),
      _delay(other._delay),
      _actionTargetMode(other._actionTargetMode),
      _targetActionObject(other._targetActionObject),
      _targetActionObjects(other._targetActionObjects),
      _conditionTargetMode(other._conditionTargetMode),
      _targetConditionObject(other._targetConditionObject),
      _targetConditionObjects(other._targetConditionObjects),
      _conditionMode(other._conditionMode) {}

void Trigger::TryTrigger() {
    // Blocks both while the delay runs and after firing; failed conditions leave the flag unset,
    // so the next event tries again.
    if (_hasStartedTriggering) return;
    if (!EvaluateConditions()) return;
    if (_delay.FloatValue() > 0.0f) {
        _hasStartedTriggering = true;
        return;
    }
    LogTrigger(false);
    ExecuteActions();
}

void Trigger::ForceTrigger(bool skipDelay) {
    // Neither flag is checked, so this can fire after an earlier firing, though actions already
    // started ignore it. Skipping a delay that is running also ends it, because ExecuteActions
    // sets _hasTriggered.
    if (skipDelay || _delay.FloatValue() <= 0.0f) {
        LogTrigger(true);
        ExecuteActions();
    } else {
        _hasStartedTriggering = true;
    }
}

void Trigger::OnFrame() {
    if (!_hasStartedTriggering || _hasTriggered) return;
    _triggerTimer += _delay.UseUnscaledTime() ? engine::Time::UnscaledStep() : engine::Time::Step();
    // The timer counts up and fires on the first frame that reaches the delay: with a delay of 1
    // and steps of 0.4 it reads 0.4, 0.8, then 1.2 and fires.
    if (_delay.FloatValue() > _triggerTimer) return;
    LogTrigger(false);
    ExecuteActions();
}

void Trigger::ExecuteActions() {
    // The flags are set before the actions start, so an action that calls TryTrigger on this
    // trigger gets an immediate return, and one that throws does not make OnFrame fire again on
    // the next frame.
    _hasTriggered = true;
    _hasStartedTriggering = true;
    _triggerTimer = 0.0f;
    ForEachTarget<TriggerAction>(Owner(), _actionTargetMode, _targetActionObject, _targetActionObjects,
                                 [](TriggerAction& action) {
                                     action.StartExecution();
                                     return true;
                                 });
    OnTriggered.Raise();
}

void Trigger::LogTrigger(bool forced) const {
    if (forced) {
        GameState::LogTriggerEvent(Prefixed("[FORCE TRIGGER] ", GetDescription()), this);
        return;
    }
    std::string line = Prefixed("[TRIGGER] ", GetDescription());
    line.append("\n").append(Owner().Name());
    GameState::LogTriggerEvent(line, this);
}

bool Trigger::EvaluateConditions() const {
    int32_t trueCount = 0, falseCount = 0;
    bool stoppedFalse = false;
    // The value returned here tells ForEachTarget whether to go on, not whether the condition
    // passed.
    auto each = [&](TriggerCondition& condition) {
        const bool r = condition.Evaluate() != condition.IsInverted();
        switch (_conditionMode) {
            case ConditionMode::AllConditions:
                if (!r) stoppedFalse = true;
                return r;
            case ConditionMode::AnyOneCondition:
                if (r) ++trueCount;
                return !r;
            case ConditionMode::OnlyOneCondition:
                // The second failure settles it: true, false, true ends with one failure and
                // passes, while false, false stops at the second.
                if (!r && ++falseCount > 1) stoppedFalse = true;
                return !stoppedFalse;
            default:
                return false;
        }
    };
    // Checked before the walk so that an unknown mode throws even when the targets hold no
    // conditions.
    switch (_conditionMode) {
        case ConditionMode::AllConditions:
        case ConditionMode::AnyOneCondition:
        case ConditionMode::OnlyOneCondition:
            break;
        default:
            throw engine::ArgumentOutOfRange("conditionMode", std::to_string(static_cast<int32_t>(_conditionMode)));
    }
    ForEachTarget<TriggerCondition>(Owner(), _conditionTargetMode, _targetConditionObject, _targetConditionObjects,
                                    each);
    // With no conditions found, AllConditions passes, while the other two modes fail because they
    // need one success or one failure.
    switch (_conditionMode) {
        case ConditionMode::AllConditions:
            return !stoppedFalse;
        case ConditionMode::AnyOneCondition:
            return trueCount > 0;
        default:
            return !stoppedFalse && falseCount == 1;
    }
}

std::vector<engine::Ref<engine::SceneObject>> Trigger::GetActionTargetObjects() const {
    return TargetObjects(Owner(), _actionTargetMode, _targetActionObject, _targetActionObjects);
}

std::vector<engine::Ref<engine::SceneObject>> Trigger::GetConditionTargetObjects() const {
    return TargetObjects(Owner(), _conditionTargetMode, _targetConditionObject, _targetConditionObjects);
}

std::vector<TriggerAction*> Trigger::GetActions() const {
    return Gather<TriggerAction>(Owner(), _actionTargetMode, _targetActionObject, _targetActionObjects);
}

std::vector<TriggerCondition*> Trigger::GetConditions() const {
    return Gather<TriggerCondition>(Owner(), _conditionTargetMode, _targetConditionObject, _targetConditionObjects);
}

ENGINE_DESCRIBE(Trigger) {
    ENGINE_FIELD(_delay);
    ENGINE_FIELD(_actionTargetMode);
    ENGINE_FIELD(_targetActionObject);
    ENGINE_FIELD(_targetActionObjects);
    ENGINE_FIELD(_conditionTargetMode);
    ENGINE_FIELD(_targetConditionObject);
    ENGINE_FIELD(_targetConditionObjects);
    ENGINE_FIELD(_conditionMode);
}

}  // namespace Game
