#pragma once
// An enemy's behaviour: one state component at a time on the enemy's object, swapped by
// Enemy::ChangeState, which destroys the old one, so a state's fields start fresh on each
// entry. The creation step finds the enemy and its rig; the first-frame step is the state's
// start; OnStateExit runs when the enemy leaves the state, just before it is destroyed.
//
// EnemyFsmState<T> runs sub-states (the values of enumeration T) with the name-bound state
// machine: methods declared and registered on the state's own class named <Value>Update,
// <Value>Enter and <Value>Exit. Register such a state with EnemyState as its base.
//
// Also here: the simple states that need no weapon.
#include <optional>
#include <string>

#include "framework/engine/FSM.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class Enemy;
class EnemyAim;
class EnemyMovement;
class EnemyRig;
class HumanoidRig;

class EnemyState : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(EnemyState, engine::Behaviour, "Game.EnemyState");

public:
    // The name of the concrete state type.
    virtual std::string ToString() const;
    // The enemy leaves the state; the component is destroyed right after.
    virtual void OnStateExit() {}

    Enemy* GetEnemy() const noexcept;
    bool EnemyIsHumanoid() const noexcept { return GetHumanoidRig() != nullptr; }
    EnemyMovement* Movement() const noexcept;
    EnemyRig* Rig() const noexcept;
    HumanoidRig* GetHumanoidRig() const noexcept;
    EnemyAim* Aim() const noexcept;

protected:
    EnemyState() = default;
    EnemyState(const EnemyState&) = default;

    void OnCreate() override;

    engine::Ref<Enemy> _enemy;
    engine::Ref<EnemyRig> _rig;
    engine::Ref<HumanoidRig> _humanoidRig;
};

template <class T>
    requires std::is_enum_v<T>
class EnemyFsmState : public EnemyState {
public:
    T CurrentState() const noexcept { return _currentState; }
    // Sets the sub-state, then asks the machine to change to it (at once, started or not).
    void ChangeState(T newState) {
        _currentState = newState;
        if (_fsm) _fsm->ChangeState(newState);
    }

    void OnStateExit() override {
        EnemyState::OnStateExit();
        if (_fsm) _fsm->Stop();
    }

protected:
    EnemyFsmState() = default;
    EnemyFsmState(const EnemyFsmState& other) : EnemyState(other), _currentState(other._currentState) {}

    void OnCreate() override {
        EnemyState::OnCreate();
        _fsm.emplace(*this, T{}, /*autoRegister*/ true, /*autoStart*/ false);
    }
    // Starts the machine; its first update comes one frame later.
    void OnFirstFrame() override {
        if (_fsm) _fsm->Start(true);
    }

    T _currentState{};
    std::optional<Framework::FSM<T>> _fsm;
};

// Stands where it is.
class IdleState final : public EnemyState {
    ENGINE_TYPE_NO_MEMBERS(IdleState, EnemyState, "Game.IdleState");
};

// Lasts for ever.
class DeadState final : public EnemyState {
    ENGINE_TYPE_NO_MEMBERS(DeadState, EnemyState, "Game.DeadState");
};

// Walks to random points of its own room for a few seconds each.
class WanderState final : public EnemyState {
    ENGINE_TYPE_NO_MEMBERS(WanderState, EnemyState, "Game.WanderState");

public:
    static constexpr float WANDER_RADIUS = 5.0f;
    // Longest walk toward one point, seconds.
    static constexpr float MAX_WANDER_TIME = 4.0f;

    bool HasDestination() const noexcept { return _hasDestination; }
    const engine::Vec3& Destination() const noexcept { return _destination; }

protected:
    void OnFrame() override;

private:
    bool _hasDestination = false;
    engine::Vec3 _destination;
    float _wanderTimer = 0.0f;
};

// Walks to the point of the last curiosity alert and stands there.
class InvestigateState final : public EnemyState {
    ENGINE_TYPE_NO_MEMBERS(InvestigateState, EnemyState, "Game.InvestigateState");

protected:
    void OnFrame() override;
};

// Plays the surprise and faces the player for 1 to 1.5 s.
class SurprisedState final : public EnemyState {
    ENGINE_TYPE_NO_MEMBERS(SurprisedState, EnemyState, "Game.SurprisedState");

public:
    float Timer() const noexcept { return _timer; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    float _timer = 0.0f;
};

// Stands still for 1.4 s.
class StunnedState final : public EnemyState {
    ENGINE_TYPE_NO_MEMBERS(StunnedState, EnemyState, "Game.StunnedState");

public:
    static constexpr float STUN_DURATION = 1.4f;
    float Timer() const noexcept { return _timer; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    float _timer = STUN_DURATION;
};

// Taunts a player it cannot reach, walking up to where its path ends.
class TauntingState final : public EnemyState {
    ENGINE_TYPE_NO_MEMBERS(TauntingState, EnemyState, "Game.TauntingState");

public:
    void OnStateExit() override;
    bool IsMoving() const noexcept { return _isMoving; }

protected:
    void OnFrame() override;

private:
    void SetTaunting(bool taunting) const;

    bool _isMoving = false;
};

// Dances, facing the player, while the player is dead.
class DancingState final : public EnemyState {
    ENGINE_TYPE_NO_MEMBERS(DancingState, EnemyState, "Game.DancingState");

public:
    void OnStateExit() override;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

// Thrashes about in short random runs while in toxic waste.
class DrowningState final : public EnemyState {
    ENGINE_TYPE_NO_MEMBERS(DrowningState, EnemyState, "Game.DrowningState");

public:
    void OnStateExit() override;
    const engine::Vec3& Direction() const noexcept { return _direction; }
    const engine::Vec3& LookDirection() const noexcept { return _lookDirection; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void SetDrowning(bool drowning) const;

    engine::Vec3 _direction;
    engine::Vec3 _lookDirection;
};

}  // namespace Game
