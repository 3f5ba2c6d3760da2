/*
 * Gives triggers, conditions and actions their shared naming and log text, and takes an action
 * through a single run. StartExecution arms it, OnFrame counts down a delay if there is one, and
 * Run logs, executes and signals. Two flags keep that order, so a second trigger naming the same
 * action cannot run it again.
 */
#include "game/world/TriggerComponent.h"

#include "framework/data/StringUtils.h"
#include "game/state/GameState.h"
#include "platform/core/Time.h"

namespace Game {

void TriggerComponent::RenameSceneObject() {
    std::string description = GetDescription();
    if (description.empty()) {
        const engine::TypeInfo* type = engine::TypeOfInstance(*this);
        description = Framework::StringUtils::Titelize(type ? type->Name() : std::string_view("Trigger Component"));
    }
    Owner().SetName(std::move(description));
}

std::string TriggerComponent::Prefixed(std::string_view prefix, std::string_view text) {
    // Built by appending: gcc's optimiser misreads a literal added to a temporary string.
    std::string out;
    out.reserve(prefix.size() + text.size());
    out.append(prefix).append(text);
    return out;
}

void TriggerAction::StartExecution() {
    if (_hasStartedExecution) return;
    _hasStartedExecution = true;
    if (_delay.FloatValue() > 0.0f) {
        _delayTimer = _delay.FloatValue();
        return;
    }
    Run();
}

void TriggerAction::OnFrame() {
    if (!_hasStartedExecution || _hasFinishedExecution) return;
    // Counts down from the full delay: 0.5 with steps of 0.2 leaves 0.3, 0.1, then -0.1, so the
    // action runs on the third frame.
    _delayTimer -= _delay.UseUnscaledTime() ? engine::Time::UnscaledStep() : engine::Time::Step();
    if (_delayTimer > 0.0f) return;
    _delayTimer = 0.0f;
    Run();
}

void TriggerAction::Run() {
    std::string line = Prefixed("[ACTION] ", GetDescription());
    line.append("\n").append(Owner().Name());
    GameState::LogTriggerEvent(line, this);
    // Finished before Execute, so an action that throws is not run again on later frames.
    _hasFinishedExecution = true;
    Execute();
    OnExecuted.Raise();
}

ENGINE_DESCRIBE(TriggerCondition) {
    ENGINE_FIELD(_invert);
    ENGINE_FIELD(_objectiveText);
}

ENGINE_DESCRIBE(TriggerAction) { ENGINE_FIELD(_delay); }

}  // namespace Game
