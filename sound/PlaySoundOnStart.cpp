/*
 * Plays the bank once on the first frame, at the place the position mode selects, then applies
 * looping and the fade-in to the instance that came back.
 */
#include "sound/PlaySoundOnStart.h"

#include "sound/EffectSoundInstance.h"
#include "sound/SoundBankExtenstions.h"

namespace SoundManager {

void PlaySoundOnStart::OnFirstFrame() {
    engine::Ref<SoundInstance> sound;
    switch (_position) {
        case SoundPosition::TwoDimensional:
            sound = SoundBankExtenstions::Play(_soundBank);
            break;
        case SoundPosition::TransformPosition:
            sound = SoundBankExtenstions::Play(_soundBank, GetTransform().Position());
            break;
        case SoundPosition::FollowTransform:
            sound = SoundBankExtenstions::Play(_soundBank, engine::Ref<engine::Transform>(&GetTransform()));
            break;
        default:
            return;
    }
    // The play can yield no instance; the options below then have nothing to act on.
    SoundInstance* s = sound.TryGet();
    if (!s) return;
    // Only effect instances take the loop flag; for other classes it is ignored.
    if (_loop)
        if (auto* effect = dynamic_cast<EffectSoundInstance*>(s)) effect->SetLooping(true);
    if (_fadeInDuration > 0.0f) s->FadeIn(_fadeInDuration, true);
}

ENGINE_DESCRIBE(PlaySoundOnStart) {
    ENGINE_FIELD(_soundBank);
    ENGINE_FIELD(_position);
    ENGINE_FIELD(_loop);
    ENGINE_FIELD(_fadeInDuration).Range(0.0f, std::numeric_limits<float>::max());
}

}  // namespace SoundManager
