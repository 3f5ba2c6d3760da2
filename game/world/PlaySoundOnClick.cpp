/*
 * Subscribes once, at creation, to a button and starts a new sound for each click. Without a
 * button nothing is connected.
 */
#include "game/world/PlaySoundOnClick.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

void PlaySoundOnClick::OnCreate() {
    if (engine::Button* button = Owner().FindInChildren<engine::Button>())
        button->OnClick().AddListener(engine::Ref<PlaySoundOnClick>(this), &PlaySoundOnClick::OnClicked);
}

void PlaySoundOnClick::OnClicked() {
    // Play may hand back an empty reference, so the instance is checked before it is marked
    // persistent.
    if (SoundManager::EffectSoundInstance* instance = SoundManager::EffectSoundBankExtenstions::Play(_sound).TryGet())
        instance->SetPersistant(true);
}

ENGINE_DESCRIBE(PlaySoundOnClick) { ENGINE_FIELD(_sound); }

}  // namespace Game
