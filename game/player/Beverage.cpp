/*
 * Turns an interaction with a beverage into a drinking sequence on the player: hand animation and
 * sound, a wait for the hands' drink event, then a delayed dose of an influence and a report to
 * the gameplay manager. Both beverage types go through the same Drink helper and differ in
 * animation, influence and amount.
 */
#include "game/player/Beverage.h"

#include "game/player/AnimationEvent.h"
#include "game/player/HandRig.h"
#include "game/player/HandRigAnimation.h"
#include "game/player/Influence.h"
#include "game/player/Player.h"
#include "game/state/GameplayManager.h"
#include "platform/core/Time.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

namespace {
constexpr float kDoseDelay = 1.0f;

engine::Routine DrinkSequence(engine::Ref<Player> player, engine::Ref<HandRigAnimation> animation,
                              engine::Ref<Influence> influence, float amount,
                              engine::Ref<SoundManager::EffectSoundBank> sound) {
    // Taken before the animation starts, so that a drink event left over from an earlier beverage
    // does not end this wait.
    const float start = engine::Time::Now();
    if (HandRig* hands = player->GetHandRig()) hands->PlayHandAnimation(animation, {});
    SoundManager::EffectSoundBankExtenstions::Play(sound);
    // Without hands no drink event comes: the dose follows at once.
    while (true) {
        // Fetched anew each frame, so hands that disappear halfway through also end the wait.
        const HandRig* hands = player->GetHandRig();
        if (hands == nullptr || hands->HasEventArrivedSince(AnimationEvent::Drink, start)) break;
        co_yield engine::NextFrame{};
        // The player can be destroyed while the routine is suspended, so the reference is tested
        // after each yield and before its next use.
        if (!player) co_return;
    }
    co_yield engine::WaitSeconds{kDoseDelay};
    if (!player) co_return;
    player->AddInfluence(influence, amount);
    if (GameplayManager* manager = GameplayManager::Instance().TryGet()) manager->OnBeverageDrunk();
}

void Drink(engine::Behaviour& beverage, const engine::Ref<HandRigAnimation>& animation,
           const engine::Ref<Influence>& influence, float amount,
           const engine::Ref<SoundManager::EffectSoundBank>& sound) {
    Player* player = Player::Instance().TryGet();
    // DrinkSequence takes its parameters by value, so they live on in the routine after the
    // beverage that holds the sound reference is destroyed below.
    if (player != nullptr) player->StartRoutine(DrinkSequence(engine::Ref<Player>(player), animation, influence, amount, sound));
    engine::Destroy(engine::Ref<engine::Object>(&beverage.Owner()));
}
}  // namespace

void BeerBottle::OnInteraction() {
    Drink(*this, HandRigAnimation::DrinkBeer(), Influence::Alcohol(), _alcohol, _drinkSound);
}

void EnergyDrink::OnInteraction() {
    Drink(*this, HandRigAnimation::DrinkEnergyDrink(), Influence::Sugar(), 1.0f, _drinkSound);
}

ENGINE_DESCRIBE(BeerBottle) {
    type.Implements<IInteractable>();
    ENGINE_FIELD(_alcohol);
    ENGINE_FIELD(_drinkSound);
}
ENGINE_DESCRIBE(EnergyDrink) {
    type.Implements<IInteractable>();
    ENGINE_FIELD(_drinkSound);
}

}  // namespace Game
