/*
 * Turns a bank into a started sound instance, in 2D, at a position or following a transform. A
 * typed Play checks that the bank is present and, for effect and impact banks, that its cooldown
 * lets it play; a shared helper then takes an instance from the runtime pool, starts it and tells
 * the bank. Fetching comes before starting and starting before OnPlayed, and an exit before
 * OnPlayed leaves the play unrecorded. The overloads differ mainly in the small callable that
 * picks Play2D or Play3D. The untyped forms at the end cast the bank to each kind in turn and
 * return the first result that is present.
 */
#include "sound/SoundBankExtenstions.h"

#include "sound/RuntimeSoundPool.h"

namespace SoundManager {

namespace {

// True while the bank's cooldown holds back another play.
bool CoolingDown(const SingleSoundBank& bank) {
    // A cooldown of zero or less never holds a play back here. The comparison includes equality:
    // with a cooldown of 0.5 and a last play at 10.0, a play at 10.5 is still refused and one at
    // 10.6 goes through.
    return bank.Cooldown() > 0.0f && SoundBank::GetCurrentTime() - bank.LastPlayedTime() <= bank.Cooldown();
}

// Shared steps of every single-clip play: fetch from the runtime pool, start, record.
template <class Bank, class FetchFn, class StartFn>
engine::Ref<EffectSoundInstance> PlaySingle(Bank& bank, FetchFn fetch, StartFn start) {
    // The pool is looked up on each play. Without one the function leaves before the bank is asked
    // for anything.
    const engine::Ref<RuntimeSoundPool> pool = RuntimeSoundPool::Instance();
    RuntimeSoundPool* p = pool.TryGet();
    if (!p) return {};
    const engine::Ref<EffectSoundInstance> sound = fetch(*p);
    EffectSoundInstance* s = sound.TryGet();
    if (!s) return {};
    // The instance is started before the bank hears of it, so OnPlayed receives one that already
    // has its 2D or 3D mode. An empty fetch has returned by now and so does not count as a play.
    start(*s);
    bank.OnPlayed(sound);
    return sound;
}

// The cooldown is tested before PlaySingle runs, so a refused play takes nothing from the pool.
// The callables run before the call returns, so what they capture by pointer or reference need
// only last that long.
template <class StartFn>
engine::Ref<EffectSoundInstance> PlayEffect(const engine::Ref<EffectSoundBank>& soundBank, StartFn start) {
    EffectSoundBank* bank = soundBank.TryGet();
    if (!bank || CoolingDown(*bank)) return {};
    return PlaySingle(
        *bank, [bank](ISoundPool& pool) { return engine::Ref<EffectSoundInstance>(bank->Fetch(pool)); }, start);
}

// Does not test the cooldown itself: callers must have checked that the bank is present and may
// play, because the 2D form uses a stricter test than the two 3D forms. The velocity goes only
// into Fetch; starting the sound does not use it.
template <class StartFn>
engine::Ref<EffectSoundInstance> PlayImpact(ImpactSoundBank& bank, float velocity, StartFn start) {
    return PlaySingle(
        bank,
        [&bank, velocity](ISoundPool& pool) { return engine::Ref<EffectSoundInstance>(bank.Fetch(pool, velocity)); },
        start);
}

// Composite plays: no cooldown; Fetch gives empty when the bank has nothing to play.
template <class Instance, class Bank, class StartFn>
engine::Ref<Instance> PlayComposite(const engine::Ref<Bank>& soundBank, StartFn start) {
    // Instance appears only in the return type, so callers have to name it; Bank and StartFn are
    // deduced. The steps match PlaySingle, but Fetch takes the pool alone and its result is
    // already of the composite's own type.
    Bank* bank = soundBank.TryGet();
    if (!bank) return {};
    const engine::Ref<RuntimeSoundPool> pool = RuntimeSoundPool::Instance();
    RuntimeSoundPool* p = pool.TryGet();
    if (!p) return {};
    const engine::Ref<Instance> sound = bank->Fetch(*p);
    Instance* s = sound.TryGet();
    if (!s) return {};
    start(*s);
    bank->OnPlayed(sound);
    return sound;
}

}  // namespace

// ---- Effect banks ----

engine::Ref<EffectSoundInstance> EffectSoundBankExtenstions::Play(const engine::Ref<EffectSoundBank>& soundBank) {
    return PlayEffect(soundBank, [](EffectSoundInstance& s) { s.Play2D(); });
}

engine::Ref<EffectSoundInstance> EffectSoundBankExtenstions::Play(const engine::Ref<EffectSoundBank>& soundBank,
                                                                 const engine::Vec3& position) {
    // The capture by reference copies nothing; the position is read while this call is still
    // running.
    return PlayEffect(soundBank, [&position](EffectSoundInstance& s) { s.Play3D(position); });
}

engine::Ref<EffectSoundInstance> EffectSoundBankExtenstions::Play(
    const engine::Ref<EffectSoundBank>& soundBank, const engine::Ref<engine::Transform>& followTransform) {
    return PlayEffect(soundBank, [&followTransform](EffectSoundInstance& s) { s.Play3D(followTransform); });
}

// ---- Impact banks ----

engine::Ref<EffectSoundInstance> ImpactSoundBankExtenstions::Play(const engine::Ref<ImpactSoundBank>& soundBank,
                                                                 float velocity) {
    // CoolingDown is not used here because it lets a zero cooldown through. With cooldown 0 and a
    // last play at 3.0, a second call at 3.0 gives 0 <= 0 and is refused, whereas the positional
    // form would play again.
    ImpactSoundBank* bank = soundBank.TryGet();
    // The two-dimensional form tests the elapsed time whatever the cooldown.
    if (!bank || SoundBank::GetCurrentTime() - bank->LastPlayedTime() <= bank->Cooldown()) return {};
    return PlayImpact(*bank, velocity, [](EffectSoundInstance& s) { s.Play2D(); });
}

engine::Ref<EffectSoundInstance> ImpactSoundBankExtenstions::Play(const engine::Ref<ImpactSoundBank>& soundBank,
                                                                 const engine::Vec3& position, float velocity) {
    ImpactSoundBank* bank = soundBank.TryGet();
    if (!bank || CoolingDown(*bank)) return {};
    return PlayImpact(*bank, velocity, [&position](EffectSoundInstance& s) { s.Play3D(position); });
}

engine::Ref<EffectSoundInstance> ImpactSoundBankExtenstions::Play(
    const engine::Ref<ImpactSoundBank>& soundBank, const engine::Ref<engine::Transform>& followTransform,
    float velocity) {
    ImpactSoundBank* bank = soundBank.TryGet();
    if (!bank || CoolingDown(*bank)) return {};
    return PlayImpact(*bank, velocity, [&followTransform](EffectSoundInstance& s) { s.Play3D(followTransform); });
}

// ---- Composite banks ----

#define COMPOSITE_PLAY_FORMS(Ns, Bank, Instance)                                                                 \
    engine::Ref<Instance> Ns::Play(const engine::Ref<Bank>& soundBank) {                                       \
        return PlayComposite<Instance>(soundBank, [](Instance& s) { s.Play2D(); });                            \
    }                                                                                                          \
    engine::Ref<Instance> Ns::Play(const engine::Ref<Bank>& soundBank, const engine::Vec3& position) {         \
        return PlayComposite<Instance>(soundBank, [&position](Instance& s) { s.Play3D(position); });           \
    }                                                                                                          \
    engine::Ref<Instance> Ns::Play(const engine::Ref<Bank>& soundBank,                                         \
                                   const engine::Ref<engine::Transform>& followTransform) {                    \
        return PlayComposite<Instance>(soundBank, [&followTransform](Instance& s) { s.Play3D(followTransform); }); \
    }                                                                                                          \
    static_assert(true, "")

// Each line defines the three overloads of one namespace. The static_assert that ends the macro
// takes up the semicolon written after it.
COMPOSITE_PLAY_FORMS(BlendSoundBankExtenstions, BlendSoundBank, BlendSoundInstance);
COMPOSITE_PLAY_FORMS(SequenceSoundBankExtenstions, SequenceSoundBank, SequenceSoundInstance);
COMPOSITE_PLAY_FORMS(AmbienceSoundBankExtenstions, AmbienceSoundBank, AmbienceSoundInstance);

#undef COMPOSITE_PLAY_FORMS

// ---- Any bank ----
// Tried in this order: effect, impact (velocity 0), then the composite kinds.

engine::Ref<SoundInstance> SoundBankExtenstions::Play(const engine::Ref<SoundBank>& soundBank) {
    // A refused or failed play gives empty just as a bank of another kind does, so the chain
    // simply moves on to the next cast. Impact banks go through the stricter 2D test here, so two
    // calls at the same time start only one sound.
    if (auto s = EffectSoundBankExtenstions::Play(engine::RefCast<EffectSoundBank>(soundBank))) return s;
    if (auto s = ImpactSoundBankExtenstions::Play(engine::RefCast<ImpactSoundBank>(soundBank), 0.0f)) return s;
    if (auto s = BlendSoundBankExtenstions::Play(engine::RefCast<BlendSoundBank>(soundBank))) return s;
    if (auto s = AmbienceSoundBankExtenstions::Play(engine::RefCast<AmbienceSoundBank>(soundBank))) return s;
    if (auto s = SequenceSoundBankExtenstions::Play(engine::RefCast<SequenceSoundBank>(soundBank))) return s;
    return {};
}

// Same order as the 2D form, but impact banks now pass through CoolingDown, so one with a zero
// cooldown can start several sounds at the same time.
engine::Ref<SoundInstance> SoundBankExtenstions::Play(const engine::Ref<SoundBank>& soundBank,
                                                      const engine::Vec3& position) {
    if (auto s = EffectSoundBankExtenstions::Play(engine::RefCast<EffectSoundBank>(soundBank), position)) return s;
    if (auto s = ImpactSoundBankExtenstions::Play(engine::RefCast<ImpactSoundBank>(soundBank), position, 0.0f))
        return s;
    if (auto s = BlendSoundBankExtenstions::Play(engine::RefCast<BlendSoundBank>(soundBank), position)) return s;
    if (auto s = AmbienceSoundBankExtenstions::Play(engine::RefCast<AmbienceSoundBank>(soundBank), position)) return s;
    if (auto s = SequenceSoundBankExtenstions::Play(engine::RefCast<SequenceSoundBank>(soundBank), position)) return s;
    return {};
}

engine::Ref<SoundInstance> SoundBankExtenstions::Play(const engine::Ref<SoundBank>& soundBank,
                                                      const engine::Ref<engine::Transform>& followTransform) {
    // The transform is handed on unchecked through each form to Play3D; only the bank and the pool
    // are tested on the way.
    if (auto s = EffectSoundBankExtenstions::Play(engine::RefCast<EffectSoundBank>(soundBank), followTransform))
        return s;
    if (auto s =
            ImpactSoundBankExtenstions::Play(engine::RefCast<ImpactSoundBank>(soundBank), followTransform, 0.0f))
        return s;
    if (auto s = BlendSoundBankExtenstions::Play(engine::RefCast<BlendSoundBank>(soundBank), followTransform))
        return s;
    if (auto s = AmbienceSoundBankExtenstions::Play(engine::RefCast<AmbienceSoundBank>(soundBank), followTransform))
        return s;
    if (auto s = SequenceSoundBankExtenstions::Play(engine::RefCast<SequenceSoundBank>(soundBank), followTransform))
        return s;
    return {};
}

}  // namespace SoundManager
