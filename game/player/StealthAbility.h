#pragma once
// Stealth: the player is hidden unless a light of the level has the player in range and a
// clear line to the player's eyes. Enemies cannot see a hidden player.
#include <vector>

#include "game/player/Ability.h"

namespace Game {

class LightBehaviour;

class StealthAbility final : public Ability {
    ENGINE_TYPE(StealthAbility, Ability, "Game.StealthAbility");

public:
    StealthAbility() = default;
    // A copy keeps the tuning; lights are gathered again at creation.
    StealthAbility(const StealthAbility& other)
        : Ability(other), _pointLightRadiusMultiplier(other._pointLightRadiusMultiplier) {}

    bool IsPlayerHidden() const noexcept { return _isPlayerHidden; }

    float _pointLightRadiusMultiplier = 0.75f;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    // Point lights reach their range times the multiplier, spot lights their cone up to their
    // range; other kinds never reveal.
    bool HasPlayerInRange(const LightBehaviour& light) const;

    bool _isPlayerHidden = false;
    std::vector<engine::Ref<LightBehaviour>> _lights;
};

}  // namespace Game
