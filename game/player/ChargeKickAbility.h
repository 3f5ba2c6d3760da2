#pragma once
// The charge kick's ability: holding the kick charges a dashing kick. While the dash runs the
// camera zooms in (ZoomIntensity, read by a camera effect).
#include "game/player/Ability.h"

namespace SoundManager {
class EffectSoundBank;
}

namespace Game {

class ChargeKickAbility final : public Ability {
    ENGINE_TYPE(ChargeKickAbility, Ability, "Game.ChargeKickAbility");

public:
    ChargeKickAbility() = default;
    // A copy keeps the sound; the zoom starts at rest.
    ChargeKickAbility(const ChargeKickAbility& other) : Ability(other), _chargeKickSound(other._chargeKickSound) {}

    // Plays the charge sound in 2D and zooms in at once.
    void StartKick();
    // The zoom eases back out.
    void EndKick() noexcept { _targetZoomIntensity = 0.0f; }
    float ZoomIntensity() const noexcept { return _zoomIntensity; }

    engine::Ref<SoundManager::EffectSoundBank> _chargeKickSound;

protected:
    void OnFrame() override;

private:
    float _zoomIntensity = 0.0f;
    float _targetZoomIntensity = 0.0f;
};

}  // namespace Game
