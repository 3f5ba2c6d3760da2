#pragma once
// Beverages: level objects the player drinks by interacting with them. The drink runs on the
// player, so it outlives the beverage, which goes at once; the dose comes 1 s after the
// hands' drink event.
#include "game/player/IDamagable.h"
#include "platform/scene/SceneTypes.h"

namespace SoundManager {
class EffectSoundBank;
}

namespace Game {

class BeerBottle final : public engine::Behaviour, public IInteractable {
    ENGINE_TYPE(BeerBottle, engine::Behaviour, "Game.BeerBottle");

public:
    void OnInteraction() override;

    float _alcohol = 0.2f;
    engine::Ref<SoundManager::EffectSoundBank> _drinkSound;
};

class EnergyDrink final : public engine::Behaviour, public IInteractable {
    ENGINE_TYPE(EnergyDrink, engine::Behaviour, "Game.EnergyDrink");

public:
    void OnInteraction() override;

    engine::Ref<SoundManager::EffectSoundBank> _drinkSound;
};

}  // namespace Game
