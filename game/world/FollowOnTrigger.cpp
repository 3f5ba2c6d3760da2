/*
 * Chains triggers by listening to another trigger's or action's event. Both events lead to one
 * handler, so either source alone is enough to try firing. The connections are made on enabling
 * and removed on disabling through the same two references, which must therefore stay unchanged in
 * between.
 */
#include "game/world/FollowOnTrigger.h"

#include "framework/data/StringExtensions.h"

namespace Game {

void FollowOnTrigger::OnEnabled() {
    const engine::Ref<FollowOnTrigger> self(this);
    if (Trigger* trigger = _previousTrigger.TryGet()) trigger->OnTriggered.Connect(self, &FollowOnTrigger::OnPreviousDone);
    if (TriggerAction* action = _previousAction.TryGet())
        action->OnExecuted.Connect(self, &FollowOnTrigger::OnPreviousDone);
}

void FollowOnTrigger::OnDisabled() {
    // Disconnecting names the same object and method that OnEnabled connected.
    const engine::Ref<FollowOnTrigger> self(this);
    if (Trigger* trigger = _previousTrigger.TryGet()) trigger->OnTriggered.Disconnect(self, &FollowOnTrigger::OnPreviousDone);
    if (TriggerAction* action = _previousAction.TryGet())
        action->OnExecuted.Disconnect(self, &FollowOnTrigger::OnPreviousDone);
}

// Goes through TryTrigger, so the base class decides whether this trigger fires. When both sources
// are set, each one's event makes its own attempt.
void FollowOnTrigger::OnPreviousDone() { TryTrigger(); }

std::string FollowOnTrigger::GetDescription() const {
    const Trigger* trigger = _previousTrigger.TryGet();
    const TriggerAction* action = _previousAction.TryGet();
    // With nothing to follow the text is empty, not a bare prefix.
    if (!trigger && !action) return {};
    std::string out = kPrefix;
    if (trigger) {
        const std::string previous = trigger->GetDescription();
        // A followed FollowOnTrigger already starts with the prefix. If it reads "Follow on: X",
        // the prefix is cut and this one also reads "Follow on: X".
        out += dynamic_cast<const FollowOnTrigger*>(trigger)
                   ? Framework::StringExtensions::RemoveFromStart(previous, kPrefix)
                   : previous;
        if (action) out += " OR ";
    }
    if (action) out += action->GetDescription();
    return out;
}

std::vector<TriggerGizmo> FollowOnTrigger::GetTriggerGizmos() const {
    std::vector<TriggerGizmo> out;
    if (const Trigger* trigger = _previousTrigger.TryGet())
        out.push_back(TriggerGizmo::MakeArrow(engine::Ref<engine::SceneObject>(&trigger->Owner()), false,
                                              GizmoImportance::Important));
    if (const TriggerAction* action = _previousAction.TryGet())
        out.push_back(TriggerGizmo::MakeArrow(engine::Ref<engine::SceneObject>(&action->Owner()), false,
                                              GizmoImportance::Important));
    return out;
}

ENGINE_DESCRIBE(FollowOnTrigger) {
    ENGINE_FIELD(_previousTrigger);
    ENGINE_FIELD(_previousAction);
    type.Implements<IDrawTriggerGizmos>();
}

}  // namespace Game
