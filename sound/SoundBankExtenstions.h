#pragma once
// How the game starts its sounds: Play on a bank it holds, in 2D, at a fixed world position or
// following a transform. Each play takes an instance from the runtime pool, lets the bank
// configure it, starts it and records the play on the bank; the result is the live instance
// (the caller may chain SetLooping, SetPersistant, SetDelay, FadeIn... onto it in the same
// frame) or empty.
//
// Nothing is reported: an absent bank, a play refused by the bank's cooldown and a bank with
// nothing to play all give empty. A bank with a cooldown plays again only once strictly more
// than that much unscaled time has passed since its last play.
//
// The audio source itself starts at the instance's next update, late in the same frame or in
// the next one, once its delay has run out.
#include "platform/math/Vec.h"
#include "platform/object/Object.h"
#include "platform/scene/Transform.h"
#include "sound/CompositeSoundBanks.h"
#include "sound/EffectSoundInstance.h"
#include "sound/MultiSoundInstance.h"
#include "sound/SoundBank.h"

namespace SoundManager {

namespace EffectSoundBankExtenstions {
engine::Ref<EffectSoundInstance> Play(const engine::Ref<EffectSoundBank>& soundBank);
engine::Ref<EffectSoundInstance> Play(const engine::Ref<EffectSoundBank>& soundBank, const engine::Vec3& position);
engine::Ref<EffectSoundInstance> Play(const engine::Ref<EffectSoundBank>& soundBank,
                                      const engine::Ref<engine::Transform>& followTransform);
}  // namespace EffectSoundBankExtenstions

// The instance handed back is an impact instance.
namespace ImpactSoundBankExtenstions {
// Also refused when the bank was already played at this very unscaled time, whatever the
// cooldown.
engine::Ref<EffectSoundInstance> Play(const engine::Ref<ImpactSoundBank>& soundBank, float velocity);
engine::Ref<EffectSoundInstance> Play(const engine::Ref<ImpactSoundBank>& soundBank, const engine::Vec3& position,
                                      float velocity);
engine::Ref<EffectSoundInstance> Play(const engine::Ref<ImpactSoundBank>& soundBank,
                                      const engine::Ref<engine::Transform>& followTransform, float velocity);
}  // namespace ImpactSoundBankExtenstions

// Composite banks have no cooldown; a bank with nothing to play gives empty and records
// nothing. The children start at the composite's first update.
namespace BlendSoundBankExtenstions {
engine::Ref<BlendSoundInstance> Play(const engine::Ref<BlendSoundBank>& soundBank);
engine::Ref<BlendSoundInstance> Play(const engine::Ref<BlendSoundBank>& soundBank, const engine::Vec3& position);
engine::Ref<BlendSoundInstance> Play(const engine::Ref<BlendSoundBank>& soundBank,
                                     const engine::Ref<engine::Transform>& followTransform);
}  // namespace BlendSoundBankExtenstions

namespace SequenceSoundBankExtenstions {
engine::Ref<SequenceSoundInstance> Play(const engine::Ref<SequenceSoundBank>& soundBank);
engine::Ref<SequenceSoundInstance> Play(const engine::Ref<SequenceSoundBank>& soundBank, const engine::Vec3& position);
engine::Ref<SequenceSoundInstance> Play(const engine::Ref<SequenceSoundBank>& soundBank,
                                        const engine::Ref<engine::Transform>& followTransform);
}  // namespace SequenceSoundBankExtenstions

namespace AmbienceSoundBankExtenstions {
engine::Ref<AmbienceSoundInstance> Play(const engine::Ref<AmbienceSoundBank>& soundBank);
engine::Ref<AmbienceSoundInstance> Play(const engine::Ref<AmbienceSoundBank>& soundBank, const engine::Vec3& position);
engine::Ref<AmbienceSoundInstance> Play(const engine::Ref<AmbienceSoundBank>& soundBank,
                                        const engine::Ref<engine::Transform>& followTransform);
}  // namespace AmbienceSoundBankExtenstions

// Any kind of bank: the typed forms are tried in turn (an impact bank plays with velocity 0,
// so silently) and the first present result is returned.
namespace SoundBankExtenstions {
engine::Ref<SoundInstance> Play(const engine::Ref<SoundBank>& soundBank);
engine::Ref<SoundInstance> Play(const engine::Ref<SoundBank>& soundBank, const engine::Vec3& position);
engine::Ref<SoundInstance> Play(const engine::Ref<SoundBank>& soundBank,
                                const engine::Ref<engine::Transform>& followTransform);
}  // namespace SoundBankExtenstions

}  // namespace SoundManager
