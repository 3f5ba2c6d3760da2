/*
 * Asks the type registry for the sound system's banks, instances, settings and their data records,
 * one call each, so that they can then be found by name.
 */
#include "sound/SoundTypes.h"

#include "sound/CompositeSoundBanks.h"
#include "sound/EffectSoundInstance.h"
#include "sound/MultiSoundInstance.h"
#include "sound/PlaySoundOnStart.h"
#include "sound/RuntimeSoundPool.h"
#include "sound/SoundBank.h"
#include "sound/SoundManagerSettings.h"

namespace SoundManager {

// The calls matter for their effect, so the results are discarded. A new type with a registration
// macro in the sound folder must be findable by name after registration, which AllTypesTest
// checks; adding a line here is the direct way.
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
    (void)engine::TypeOf<SequenceSoundBank>();
    (void)engine::TypeOf<BlendSoundBank>();
    (void)engine::TypeOf<AmbienceSoundBank>();
    (void)engine::TypeOf<SectionData>();
    (void)engine::TypeOf<LayerData>();
    (void)engine::TypeOf<LoopData>();
    (void)engine::TypeOf<EffectData>();
    (void)engine::TypeOf<MultiSoundInstance>();
    (void)engine::TypeOf<SequenceSoundInstance>();
    (void)engine::TypeOf<BlendSoundInstance>();
    (void)engine::TypeOf<AmbienceSoundInstance>();
}

}  // namespace SoundManager
