#pragma once
// Level scripting without code: triggers decide when, conditions on the objects a trigger
// names must hold, and actions on the objects it names do the work after their own delay.
// This file holds the common base, the condition and action bases, and the editor aids.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "framework/math/ValuePairs.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"
#include "platform/scene/Signal.h"

namespace Game {

// The base of triggers, conditions and actions.
class TriggerComponent : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(TriggerComponent, engine::Behaviour, "Game.TriggerComponent");

public:
    // A short text naming what the component does, written in the log lines; empty for none.
    virtual std::string GetDescription() const = 0;

    // Editor aid: names the scene object after the description, or after the class name made
    // a title when the description is empty.
    void RenameSceneObject();

protected:
    // The prefix followed by the text.
    static std::string Prefixed(std::string_view prefix, std::string_view text);

    TriggerComponent() = default;
    TriggerComponent(const TriggerComponent&) = default;
};

// Must hold when a trigger that names its object tries to fire.
class TriggerCondition : public TriggerComponent {
    ENGINE_TYPE(TriggerCondition, TriggerComponent, "Game.TriggerCondition");

public:
    virtual bool Evaluate() = 0;

    // The trigger reads the result inverted.
    bool IsInverted() const noexcept { return _invert; }
    const std::string& ObjectiveText() const noexcept { return _objectiveText; }
    bool HasObjectiveText() const noexcept { return !_objectiveText.empty(); }

    bool _invert = false;
    // A text for objective displays.
    std::string _objectiveText;

protected:
    TriggerCondition() = default;
    TriggerCondition(const TriggerCondition&) = default;
};

// Does one thing, once, after its own delay, when a trigger that names its object fires.
class TriggerAction : public TriggerComponent {
    ENGINE_TYPE(TriggerAction, TriggerComponent, "Game.TriggerAction");

public:
    virtual void Execute() = 0;

    // Called by a trigger for each of its actions; only the first call counts. Without a
    // delay the action executes inside this call (also on an inactive object); otherwise
    // the per-frame step counts the delay down while the object is active.
    void StartExecution();

    float Delay() const noexcept { return _delay.FloatValue(); }
    bool IsDelayTimeScaled() const noexcept { return !_delay.UseUnscaledTime(); }
    bool HasStartedExecution() const noexcept { return _hasStartedExecution; }
    bool HasFinishedExecution() const noexcept { return _hasFinishedExecution; }

    // Raised right after Execute.
    engine::Signal<> OnExecuted;

    Framework::FloatTimeScalePair _delay;

protected:
    TriggerAction() = default;
    // A copy keeps the delay; its run state starts afresh.
    TriggerAction(const TriggerAction& other) : TriggerComponent(other), _delay(other._delay) {}

    void OnFrame() override;

private:
    void Run();

    float _delayTimer = 0.0f;
    bool _hasStartedExecution = false;
    bool _hasFinishedExecution = false;
};

// A condition's progress towards passing, for progress displays.
class ICountableProgressCondition {
    ENGINE_INTERFACE(ICountableProgressCondition, "Game.ICountableProgressCondition");

public:
    virtual ~ICountableProgressCondition() = default;
    virtual int32_t GetCurrentProgressNumber() const = 0;
    virtual int32_t GetTagetProgressNumber() const = 0;
};

enum class GizmoImportance : int32_t { Important = 0, NotImportant = 1 };
ENGINE_ENUM(GizmoImportance, "Game.GizmoImportance", Important, NotImportant)

// The editor drawing tool's filter.
enum class TriggerGizmoVisibility : int32_t { ShowAll = 0, ShowImportantOnly = 1, Hide = 2 };
ENGINE_ENUM(TriggerGizmoVisibility, "Game.TriggerGizmoVisibility", ShowAll, ShowImportantOnly, Hide)

// A shape the editor drawing tool shows for a trigger component in the scene view.
struct TriggerGizmo {
    struct Arrow {
        engine::Ref<engine::SceneObject> TargetObject;
        bool IsOutgoing = false;
    };
    struct DottedLine {
        engine::Vec3 Position;
    };
    struct Footprint {
        engine::Vec3 Position;
        engine::Vec2 Dimensions;
        engine::Quat Rotation;
        bool IncludeDottedLine = false;
    };
    struct Circle {
        engine::Vec3 Position;
        float Radius = 0.0f;
        bool IncludeDottedLine = false;
    };

    std::variant<Arrow, DottedLine, Footprint, Circle> Shape;
    GizmoImportance Importance = GizmoImportance::Important;

    static TriggerGizmo MakeArrow(engine::Ref<engine::SceneObject> target, bool outgoing, GizmoImportance importance) {
        return {Arrow{std::move(target), outgoing}, importance};
    }
    static TriggerGizmo MakeDottedLine(const engine::Vec3& position, GizmoImportance importance) {
        return {DottedLine{position}, importance};
    }
    static TriggerGizmo MakeFootprint(const engine::Vec3& position, const engine::Vec2& dimensions,
                                      const engine::Quat& rotation, bool includeDottedLine,
                                      GizmoImportance importance) {
        return {Footprint{position, dimensions, rotation, includeDottedLine}, importance};
    }
    static TriggerGizmo MakeCircle(const engine::Vec3& position, float radius, bool includeDottedLine,
                                   GizmoImportance importance) {
        return {Circle{position, radius, includeDottedLine}, importance};
    }
};

// Components that show shapes in the editor's scene view. The game draws none of them.
class IDrawTriggerGizmos {
    ENGINE_INTERFACE(IDrawTriggerGizmos, "Game.IDrawTriggerGizmos");

public:
    virtual ~IDrawTriggerGizmos() = default;
    virtual std::vector<TriggerGizmo> GetTriggerGizmos() const = 0;
};

}  // namespace Game
