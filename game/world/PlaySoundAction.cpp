/*
 * Passes the bank reference to the play call unchecked; the description does check it, because it
 * has to read the bank's name.
 */
#include "game/world/PlaySoundAction.h"

#include "sound/SoundBankExtenstions.h"

namespace Game {

void PlaySoundAction::Execute() { SoundManager::EffectSoundBankExtenstions::Play(_soundBank); }

std::string PlaySoundAction::GetDescription() const {
    const SoundManager::EffectSoundBank* bank = _soundBank.TryGet();
    return bank ? Prefixed("Play sound: ", bank->Name()) : std::string();
}

ENGINE_DESCRIBE(PlaySoundAction) { ENGINE_FIELD(_soundBank); }

}  // namespace Game
