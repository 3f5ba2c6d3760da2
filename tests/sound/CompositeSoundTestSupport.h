#pragma once
// Entries and banks for the composite sound tests.
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "sound/CompositeSoundBanks.h"
#include "sound/RuntimeSoundPool.h"
#include "sound/SoundBankExtenstions.h"

namespace SoundManager::testing {

// An entry whose sound is a clip (null for an empty clip slot).
template <class Entry>
Entry ClipEntry(engine::AudioClipPtr clip) {
    Entry entry;
    entry.Sound = ClipOrBank(false);
    entry.Sound.SetClip(std::move(clip));
    return entry;
}

template <class Entry>
Entry BankEntry(engine::Ref<SoundBank> bank) {
    Entry entry;
    entry.Sound = ClipOrBank(true);
    entry.Sound.SetBank(std::move(bank));
    return entry;
}

class CompositeSoundTest : public SoundTest {
protected:
    RuntimeSoundPool& Pool() { return *RuntimeSoundPool::Instance(); }

    static EffectSoundInstance& Effect(const engine::Ref<SoundInstance>& sound) {
        return dynamic_cast<EffectSoundInstance&>(sound.Get());
    }
    static bool Heard(const engine::Ref<SoundInstance>& sound) {
        const engine::AudioSource* source = Effect(sound).AudioSource();
        return source && source->IsPlaying();
    }
};

}  // namespace SoundManager::testing
