#pragma once
// The lasting effects on the player (alcohol, sugar, shellshock): each a named value with its
// own way of adding up, smoothing and decay. The player keeps one state per influence.
#include <vector>

#include "framework/engine/ScriptableEnum.h"
#include "framework/engine/ScriptableEnumMask.h"

namespace Game {

// How a new dose combines with the target level.
enum class InfluenceType : int32_t { Additive = 0, Diminishing = 1, Max = 2 };
ENGINE_ENUM(InfluenceType, "Game.InfluenceType", Additive, Diminishing, Max)

class Influence final : public Framework::ScriptableEnum {
    ENGINE_TYPE(Influence, Framework::ScriptableEnum, "Game.Influence");

public:
    // One influence's levels on the player.
    struct State {
        ENGINE_TYPE(State, engine::NoBase, "Game.Influence.State");

    public:
        float CurrentLevel = 0.0f;
        float TargetLevel = 0.0f;
        // Game seconds.
        float LastConsumptionTime = -1000.0f;
    };

    InfluenceType Type = InfluenceType::Additive;
    // The current level jumps to the target instead of approaching it.
    bool InstantTransition = false;
    float TransitionSpeed = 5.0f;
    // Target level lost per second once the dose has aged.
    float DecayRate = 0.05f;
    // Seconds after the last dose before the target starts to decay.
    float MinDuration = 7.0f;

    // Stamps the dose with the game time and moves the target by the type's rule, clamped to
    // 0..1. An unknown type is an ArgumentOutOfRange error.
    void AddDose(State& state, float amount) const;
    // One frame: the aged target decays, then the current level follows it.
    void Advance(State& state) const;

    static engine::Ref<Influence> Alcohol();
    static engine::Ref<Influence> Shellshock();
    static engine::Ref<Influence> Sugar();
    static const std::vector<engine::Ref<Influence>>& AllInfluences();
};

class InfluenceMask final : public Framework::ScriptableEnumMask<Influence> {
    ENGINE_TYPE(InfluenceMask, engine::NoBase, "Game.InfluenceMask");
};

}  // namespace Game
