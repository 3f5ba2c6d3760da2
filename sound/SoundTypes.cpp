#include "sound/SoundTypes.h"

#include "sound/EffectSoundInstance.h"
#include "sound/PlaySoundOnStart.h"
#include "sound/RuntimeSoundPool.h"
#include "sound/SoundBank.h"
#include "sound/SoundManagerSettings.h"

namespace SoundManager {

void RegisterTypes() {
    (void)engine::TypeOf<SoundBank>();
    (void)engine::TypeOf<SingleSoundBank>();
    (void)engine::TypeOf<EffectSoundBank>();
    (void)engine::TypeOf<ImpactSoundBank>();
    (void)engine::TypeOf<ClipOrBank>();
    (void)engine::TypeOf<SoundInstance>();
    (void)engine::TypeOf<EffectSoundInstance>();
    (void)engine::TypeOf<ImpactSoundInstance>();
    (void)engine::TypeOf<RuntimeSoundPool>();
    (void)engine::TypeOf<SoundManagerSettings>();
    (void)engine::TypeOf<PlaySoundOnStart>();
}

}  // namespace SoundManager
