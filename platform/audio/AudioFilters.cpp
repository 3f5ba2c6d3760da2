/*
 * Turns the filter settings of one source into a plan of one direct-path filter and up to four
 * parallel effect sends. ResolveEfxPlan drives the rest: the magnitude functions reduce a cutoff
 * and Q to a single band gain, MillibelsToGain converts reverb levels, and ReverbPresetProperties
 * supplies the named environments. A running dry factor links the steps, since each effect may
 * lower it before it becomes the direct filter's gain. Nothing is kept between calls except the
 * constant preset tables.
 */
#include "platform/audio/AudioFilters.h"

#include <AL/efx-presets.h>

#include <cmath>

#include "platform/math/Scalar.h"

namespace engine {
namespace {

using math::Clamp;

// Magnitude parts of a 2nd-order section at frequency ratio r = f / fc.
double Denominator(double r, double q) {
    // At r = 1 the first term is zero and the result is 1 / q, so a low-pass has magnitude q at
    // its cutoff, a resonance peak when q is above 1.
    const double a = 1.0 - r * r;
    const double b = r / q;
    return std::sqrt(a * a + b * b);
}

// A zero, negative or NaN Q becomes 0.001, which keeps the division in Denominator finite.
double SafeQ(float q) { return q > 0.0f ? static_cast<double>(q) : 1e-3; }

EfxReverb FromPreset(const EFXEAXREVERBPROPERTIES& p) {
    EfxReverb r;
    r.density = p.flDensity;
    r.diffusion = p.flDiffusion;
    r.gain = p.flGain;
    r.gainHF = p.flGainHF;
    r.gainLF = p.flGainLF;
    r.decayTime = p.flDecayTime;
    r.decayHFRatio = p.flDecayHFRatio;
    r.decayLFRatio = p.flDecayLFRatio;
    r.reflectionsGain = p.flReflectionsGain;
    r.reflectionsDelay = p.flReflectionsDelay;
    r.lateReverbGain = p.flLateReverbGain;
    r.lateReverbDelay = p.flLateReverbDelay;
    r.echoTime = p.flEchoTime;
    r.echoDepth = p.flEchoDepth;
    r.modulationTime = p.flModulationTime;
    r.modulationDepth = p.flModulationDepth;
    r.airAbsorptionGainHF = p.flAirAbsorptionGainHF;
    r.hfReference = p.flHFReference;
    r.lfReference = p.flLFReference;
    r.roomRolloffFactor = p.flRoomRolloffFactor;
    r.decayHFLimit = p.iDecayHFLimit != 0;
    return r;
}

}  // namespace

float LowPassMagnitude(float cutoff, float q, float frequency) {
    // The negated comparison makes a NaN cutoff end here too. For cutoff 5000, q 1 and frequency
    // 10000, r is 2 and the result is 1 / sqrt(9 + 4), about 0.28.
    if (!(cutoff > 0.0f)) return 0.0f;
    const double r = static_cast<double>(frequency) / static_cast<double>(cutoff);
    return static_cast<float>(1.0 / Denominator(r, SafeQ(q)));
}

float HighPassMagnitude(float cutoff, float q, float frequency) {
    // With no usable cutoff everything passes, hence 1 where the low-pass gives 0.
    if (!(cutoff > 0.0f)) return 1.0f;
    const double r = static_cast<double>(frequency) / static_cast<double>(cutoff);
    return static_cast<float>(r * r / Denominator(r, SafeQ(q)));
}

float MillibelsToGain(float millibels) {
    return static_cast<float>(std::pow(10.0, static_cast<double>(millibels) / 2000.0));
}

EfxReverb ReverbPresetProperties(ReverbPreset preset) {
    switch (preset) {
// The EFX macros expand to brace initialisers, which can't stand as plain expressions, so each
// case names a static table first; the case's own braces keep that table in its scope.
#define PRESET(Name, Macro)                                     \
    case ReverbPreset::Name: {                                  \
        static const EFXEAXREVERBPROPERTIES p = EFX_REVERB_PRESET_##Macro; \
        return FromPreset(p);                                   \
    }
        PRESET(Generic, GENERIC)
        PRESET(PaddedCell, PADDEDCELL)
        PRESET(Room, ROOM)
        PRESET(Bathroom, BATHROOM)
        PRESET(LivingRoom, LIVINGROOM)
        PRESET(StoneRoom, STONEROOM)
        PRESET(Auditorium, AUDITORIUM)
        PRESET(ConcertHall, CONCERTHALL)
        PRESET(Cave, CAVE)
        PRESET(Arena, ARENA)
        PRESET(Hangar, HANGAR)
        PRESET(CarpetedHallway, CARPETEDHALLWAY)
        PRESET(Hallway, HALLWAY)
        PRESET(StoneCorridor, STONECORRIDOR)
        PRESET(Alley, ALLEY)
        PRESET(Forest, FOREST)
        PRESET(City, CITY)
        PRESET(Mountains, MOUNTAINS)
        PRESET(Quarry, QUARRY)
        PRESET(Plain, PLAIN)
        PRESET(ParkingLot, PARKINGLOT)
        PRESET(SewerPipe, SEWERPIPE)
        PRESET(Underwater, UNDERWATER)
        PRESET(Drugged, DRUGGED)
        PRESET(Dizzy, DIZZY)
        PRESET(Psychotic, PSYCHOTIC)
#undef PRESET
        default:
            return EfxReverb{};
    }
}

EfxPlan ResolveEfxPlan(const AudioFilterChain& chain, int32_t availableSends) {
    EfxPlan plan;
    float dry = 1.0f;

    // Direct filter.
    if (chain.lowPass || chain.highPass) {
        plan.direct.type = chain.lowPass && chain.highPass ? EfxFilterType::BandPass
                           : chain.lowPass                 ? EfxFilterType::LowPass
                                                           : EfxFilterType::HighPass;
        if (chain.lowPass) {
            // The clamp matters when Q lifts the magnitude above 1: cutoff 10000 with Q 2 gives 2,
            // which is stored as 1.
            plan.direct.gainHF = math::Clamp01(LowPassMagnitude(chain.lowPass->cutoffFrequency, chain.lowPass->resonanceQ, 10000.0f));
        }
        if (chain.highPass) {
            plan.direct.gainLF = math::Clamp01(HighPassMagnitude(chain.highPass->cutoffFrequency, chain.highPass->resonanceQ, 125.0f));
        }
    }

    // The sends are first gathered in full, because which ones to drop depends on the final count.
    // The four effect blocks add at most one entry each, so the array can't overflow.
    std::array<EfxSendPlan, kMaxEfxSends> all{};
    int32_t count = 0;
    if (chain.distortion) {
        EfxSendPlan s;
        s.type = EfxEffectType::Distortion;
        s.distortion.edge = math::Clamp01(chain.distortion->distortionLevel);
        s.filtered = true;
        all[static_cast<size_t>(count++)] = s;
        // Later effects multiply this factor, so once it is zero the direct path stays muted
        // whatever their dry mixes are.
        dry = 0.0f;
    }
    if (chain.chorus) {
        const auto& c = *chain.chorus;
        EfxSendPlan s;
        s.type = EfxEffectType::Chorus;
        const float delay = c.delay / 1000.0f;
        if (delay > 0.016f) plan.clamped = true;
        s.chorus.delay = Clamp(delay, 0.0f, 0.016f);
        s.chorus.rate = Clamp(c.rate, 0.0f, 10.0f);
        s.chorus.depth = math::Clamp01(c.depth);
        s.chorus.feedback = 0.0f;
        s.slotGain = math::Clamp01((c.wetMix1 + c.wetMix2 + c.wetMix3) / 3.0f);
        all[static_cast<size_t>(count++)] = s;
        dry *= math::Clamp01(c.dryMix);
    }
    if (chain.echo) {
        const auto& e = *chain.echo;
        EfxSendPlan s;
        s.type = EfxEffectType::Echo;
        const float total = math::Max(e.delay, 0.0f) / 1000.0f;
        if (total > 0.207f + 0.404f) plan.clamped = true;
        // The delay is split over two fields: 500 ms gives 0.207 in the first and 0.293 in the
        // second, while 100 ms fits in the first and leaves 0.
        s.echo.delay = math::Min(total, 0.207f);
        s.echo.lrDelay = Clamp(total - s.echo.delay, 0.0f, 0.404f);
        s.echo.feedback = math::Clamp01(e.decayRatio);
        s.echo.damping = 0.0f;
        s.slotGain = math::Clamp01(e.wetMix);
        all[static_cast<size_t>(count++)] = s;
        dry *= math::Clamp01(e.dryMix);
    }
    // Off skips the whole block, so its dryLevel doesn't touch the direct path either.
    if (chain.reverb && chain.reverb->preset != ReverbPreset::Off) {
        const auto& r = *chain.reverb;
        EfxSendPlan s;
        s.type = EfxEffectType::Reverb;
        if (r.preset == ReverbPreset::User) {
            // Fields not assigned below, such as echo, modulation and air absorption, keep the
            // EfxReverb defaults.
            EfxReverb v;
            v.gain = Clamp(MillibelsToGain(r.room), 0.0f, 1.0f);
            v.gainHF = Clamp(MillibelsToGain(r.roomHF), 0.0f, 1.0f);
            v.gainLF = Clamp(MillibelsToGain(r.roomLF), 0.0f, 1.0f);
            v.decayTime = Clamp(r.decayTime, 0.1f, 20.0f);
            v.decayHFRatio = Clamp(r.decayHFRatio, 0.1f, 2.0f);
            v.reflectionsGain = Clamp(MillibelsToGain(r.reflectionsLevel), 0.0f, 3.16f);
            v.reflectionsDelay = Clamp(r.reflectionsDelay, 0.0f, 0.3f);
            v.lateReverbGain = Clamp(MillibelsToGain(r.reverbLevel), 0.0f, 10.0f);
            v.lateReverbDelay = Clamp(r.reverbDelay, 0.0f, 0.1f);
            v.hfReference = Clamp(r.hfReference, 1000.0f, 20000.0f);
            v.lfReference = Clamp(r.lfReference, 20.0f, 1000.0f);
            v.diffusion = Clamp(r.diffusion / 100.0f, 0.0f, 1.0f);
            v.density = Clamp(r.density / 100.0f, 0.0f, 1.0f);
            s.reverb = v;
        } else {
            s.reverb = ReverbPresetProperties(r.preset);
        }
        all[static_cast<size_t>(count++)] = s;
        dry *= Clamp(MillibelsToGain(r.dryLevel), 0.0f, 1.0f);
    }

    const int32_t keep = Clamp(availableSends, 0, kMaxEfxSends) < count ? Clamp(availableSends, 0, kMaxEfxSends) : count;
    // Copies the tail of the gathered list. With chorus, echo and reverb gathered and two sends
    // granted, keep is 2 and indices 1 and 2 are taken: echo and reverb. A negative grant counts
    // as 0.
    for (int32_t i = 0; i < keep; ++i) plan.sends[static_cast<size_t>(i)] = all[static_cast<size_t>(count - keep + i)];
    plan.sendCount = keep;

    plan.direct.gain = dry;
    // The dry gain needs a filter to carry it. A low-pass whose gainHF is still 1 changes the
    // level only, so it serves as a plain volume.
    if (plan.direct.type == EfxFilterType::None && dry != 1.0f) plan.direct.type = EfxFilterType::LowPass;
    return plan;
}

}  // namespace engine
