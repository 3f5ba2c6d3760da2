/*
 * Moves an influence's state in two steps: a dose changes only the target level, and the per-frame
 * advance lets the target decay and brings the current level after it. The influence holds the
 * tuning and the caller passes the state in.
 */
#include "game/player/Influence.h"

#include "framework/math/MathUtilsSmoothing.h"
#include "game/state/NamedValue.h"
#include "platform/core/Error.h"
#include "platform/core/Time.h"
#include "platform/math/Scalar.h"

namespace Game {

GAME_NAMED_VALUE(Influence, Alcohol, "Alcohol")
GAME_NAMED_VALUE(Influence, Shellshock, "Shellshock")
GAME_NAMED_VALUE(Influence, Sugar, "Sugar")
GAME_ALL_VALUES(Influence, AllInfluences)

void Influence::AddDose(State& state, float amount) const {
    state.LastConsumptionTime = engine::Time::Now();
    float target = state.TargetLevel;
    switch (Type) {
        case InfluenceType::Additive: target = target + amount; break;
        // Averages instead of adding: doses of 1 from zero give 0.5, 0.75, 0.875, and a dose below
        // the target lowers it, so 0.2 on 0.8 gives 0.5.
        case InfluenceType::Diminishing: target = (target + amount) / 2.0f; break;
        case InfluenceType::Max: target = engine::math::Max(target, amount); break;
        default: throw engine::ArgumentOutOfRange("Type");
    }
    state.TargetLevel = engine::math::Clamp(target, 0.0f, 1.0f);
}

void Influence::Advance(State& state) const {
    // With the default tuning, a target of 1 holds for 7 seconds after the last dose and reaches 0
    // about 20 seconds later.
    if (engine::Time::Now() - state.LastConsumptionTime > MinDuration)
        state.TargetLevel = engine::math::Max(0.0f, state.TargetLevel - DecayRate * engine::Time::Step());
    state.CurrentLevel = InstantTransition
                             ? state.TargetLevel
                             : Framework::MathUtils::Approach(state.CurrentLevel, state.TargetLevel, TransitionSpeed);
}

ENGINE_DESCRIBE(Influence) {
    ENGINE_FIELD(Type);
    ENGINE_FIELD(InstantTransition);
    ENGINE_FIELD(TransitionSpeed);
    ENGINE_FIELD(DecayRate);
    ENGINE_FIELD(MinDuration);
}
ENGINE_DESCRIBE(Influence::State) {
    ENGINE_FIELD(CurrentLevel);
    ENGINE_FIELD(TargetLevel);
    ENGINE_FIELD(LastConsumptionTime);
}
ENGINE_DESCRIBE(InfluenceMask) { InfluenceMask::DescribeMaskFields(type); }

}  // namespace Game
