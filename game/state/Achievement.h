#pragma once
// The base of the achievements (the game's medals). An achievement is a component on an
// achievement template; its object's name is its stored key and its display-name key. The
// kinds override the virtual operations below; the base answers as a plain goal of
// RequiredValue with no progress.
#include <cstdint>

#include "platform/scene/SceneTypes.h"

namespace Game {

class Damage;
class Enemy;
class IEnemyPart;

class Achievement : public engine::Behaviour {
    ENGINE_TYPE(Achievement, engine::Behaviour, "Game.Achievement");

public:
    int32_t RequiredValue() const noexcept { return _requiredValue; }

    // -1, 0 or 1 by required value.
    virtual int CompareTo(const Achievement& other) const;
    virtual bool ShowProgressBar() const;
    // Never more than RequiredValue.
    virtual int32_t GetCurrentProgress() const;
    virtual bool IsComplete(int32_t progress) const;
    virtual bool IsPossibleInCurrentBuild() const;
    // The level's events, handed on by the gameplay manager. `source` is the component that
    // dealt the killing hit.
    virtual void OnEnemyKilled(Enemy* enemy, IEnemyPart* hitPart, const Damage& damage, engine::Component* source);
    virtual void OnDoorOpened();
    virtual void OnBarrelDestroyed();
    virtual void OnToiletBroken();

protected:
    Achievement() = default;
    Achievement(const Achievement&) = default;

    int32_t _requiredValue = 1;
};

}  // namespace Game
