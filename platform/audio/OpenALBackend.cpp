/*
 * Plays voices through OpenAL, with filters and effects from its EFX extension when the device has
 * it. Open or OpenLoopback builds an Impl that owns the device, context, sources, buffers and
 * effect slots, and the public methods look a voice up there and act on its source. Apply does
 * most of the work: it picks a buffer for the clip, sends changed settings to the source and hands
 * the effect plan to ApplyPlan. It has to come before Play, as it attaches the buffer and sets the
 * length that offsets are checked against. Effect slots are shared between voices and counted by
 * reference.
 */
#include "platform/audio/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <alsa/asoundlib.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/math/Scalar.h"

namespace engine {
namespace {

constexpr int32_t kMaxVoices = 256;
constexpr int32_t kMaxSlots = 64;

// EFX functions are an extension and are looked up at run time, so these pointers may be called
// only after Load has returned true (Impl::efxOk).
struct Efx {
    LPALGENEFFECTS GenEffects = nullptr;
    LPALDELETEEFFECTS DeleteEffects = nullptr;
    LPALEFFECTI Effecti = nullptr;
    LPALEFFECTF Effectf = nullptr;
    LPALGENFILTERS GenFilters = nullptr;
    LPALDELETEFILTERS DeleteFilters = nullptr;
    LPALFILTERI Filteri = nullptr;
    LPALFILTERF Filterf = nullptr;
    LPALGENAUXILIARYEFFECTSLOTS GenSlots = nullptr;
    LPALDELETEAUXILIARYEFFECTSLOTS DeleteSlots = nullptr;
    LPALAUXILIARYEFFECTSLOTI Sloti = nullptr;
    LPALAUXILIARYEFFECTSLOTF Slotf = nullptr;

    // Needs a current context. One missing function fails the whole load; Start then clears efxOk
    // and the back-end plays without filters and effects.
    bool Load() {
#define LOAD(field, name) field = reinterpret_cast<decltype(field)>(alGetProcAddress(name)); if (!field) return false;
        LOAD(GenEffects, "alGenEffects")
        LOAD(DeleteEffects, "alDeleteEffects")
        LOAD(Effecti, "alEffecti")
        LOAD(Effectf, "alEffectf")
        LOAD(GenFilters, "alGenFilters")
        LOAD(DeleteFilters, "alDeleteFilters")
        LOAD(Filteri, "alFilteri")
        LOAD(Filterf, "alFilterf")
        LOAD(GenSlots, "alGenAuxiliaryEffectSlots")
        LOAD(DeleteSlots, "alDeleteAuxiliaryEffectSlots")
        LOAD(Sloti, "alAuxiliaryEffectSloti")
        LOAD(Slotf, "alAuxiliaryEffectSlotf")
#undef LOAD
        return true;
    }
};

// The buffers of one clip, made on first use; 0 means not made. full holds the clip's own channels
// and mono its down-mix. A mono clip uses full for both purposes.
struct ClipBuffers {
    ALuint full = 0;
    ALuint mono = 0;
};

// An effect slot with the effect loaded into it. refs counts the voice sends that use it;
// ReleaseSlot destroys both objects when it reaches 0.
struct Slot {
    ALuint slot = 0;
    ALuint effect = 0;
    int32_t refs = 0;
};

using SlotKey = std::vector<int32_t>;

// One OpenAL source and a record of what was last sent to it. The source outlives a release and is
// reused by the next owner of the id. applied and appliedPlan let unchanged values be skipped, and
// count only while haveSettings and havePlan are set.
struct AlVoice {
    bool inUse = false;
    ALuint source = 0;
    ALuint buffer = 0;
    uint64_t clipId = 0;
    float length = 0.0f;
    ALuint directFilter = 0;
    ALuint sendFilter = 0;
    bool haveSettings = false;
    VoiceSettings applied;
    EfxPlan appliedPlan;
    bool havePlan = false;
    // Points at keys inside Impl::slots, with one reference held for each non-null entry. The
    // nodes of a std::map do not move, so a pointer stays valid until its slot is erased.
    std::array<const SlotKey*, kMaxEfxSends> sendSlots{};
};

// Rounds to steps of 0.0001 so that nearly equal effects compare equal: 0.70712 and 0.70708 both
// give 7071. Values beyond about 214748 saturate and share one key number.
int32_t Quantise(float v) { return math::FloatToIntSaturating(std::nearbyint(v * 10000.0f)); }

// Sends with equal keys share one slot, so each parameter that ConfigureEffect writes must be in
// the key too; one left out would let a voice play with another voice's value. The type comes
// first to keep effects of different kinds apart. The filter is not part of the key, because it
// sits on the source's send and not on the slot.
SlotKey KeyOf(const EfxSendPlan& s) {
    SlotKey k{static_cast<int32_t>(s.type), Quantise(s.slotGain)};
    auto add = [&k](float v) { k.push_back(Quantise(v)); };
    switch (s.type) {
        case EfxEffectType::Reverb: {
            const auto& r = s.reverb;
            for (float v : {r.density, r.diffusion, r.gain, r.gainHF, r.gainLF, r.decayTime, r.decayHFRatio, r.decayLFRatio,
                            r.reflectionsGain, r.reflectionsDelay, r.lateReverbGain, r.lateReverbDelay, r.echoTime,
                            r.echoDepth, r.modulationTime, r.modulationDepth, r.airAbsorptionGainHF, r.hfReference,
                            r.lfReference, r.roomRolloffFactor}) add(v);
            k.push_back(r.decayHFLimit ? 1 : 0);
            break;
        }
        case EfxEffectType::Echo:
            for (float v : {s.echo.delay, s.echo.lrDelay, s.echo.damping, s.echo.feedback, s.echo.spread}) add(v);
            break;
        case EfxEffectType::Chorus:
            for (float v : {s.chorus.delay, s.chorus.rate, s.chorus.depth, s.chorus.feedback}) add(v);
            k.push_back(s.chorus.waveform);
            k.push_back(s.chorus.phase);
            break;
        case EfxEffectType::Distortion:
            for (float v : {s.distortion.edge, s.distortion.gain, s.distortion.lowpassCutoff, s.distortion.eqCenter,
                            s.distortion.eqBandwidth}) add(v);
            break;
    }
    return k;
}

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card OpenAL Soft and the ALSA library it loads print a screen of errors
// before Audio's one warning. OpenAL Soft's log level is turned off unless the user set
// one, and ALSA's messages follow it: quiet at level 0, shown when the user asks for a
// log. Must run before the first ALC call, as OpenAL Soft reads the variable only once.
void QuietSoundLibraryLogs() {
    // The last argument 0 keeps a value that the user has set, and getenv below then reads
    // whichever value is in force.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // Base 0 also accepts forms such as 0x3. Text that is not a number reads as 0 and counts as
    // quiet.
    if (std::strtol(std::getenv("ALSOFT_LOGLEVEL"), nullptr, 0) == 0) snd_lib_error_set_handler(IgnoreAlsaError);
}

// Converts float samples to 16 bits and uploads them. Returns 0, which is no buffer to OpenAL,
// when a step fails. alBufferData copies the data, so pcm may go away on return.
ALuint MakeBuffer(std::span<const float> samples, int32_t channels, int32_t frequency) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // A sample of 1.5 would scale to about 49150, which does not fit in int16_t, so peaks are
        // cut at full scale first.
        const float s = math::Clamp(samples[i], -1.0f, 1.0f);
        pcm[i] = static_cast<int16_t>(std::lrint(s * 32767.0f));
    }
    ALuint buffer = 0;
    // OpenAL holds an error until it is read. Clearing an old one here keeps the checks below from
    // blaming these calls for it.
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), frequency);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

}  // namespace

// Owns the OpenAL objects. Its helpers that call OpenAL expect the context to be current already,
// so the public methods call MakeCurrent before using them.
struct OpenALBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    bool efxOk = false;
    Efx efx;
    int32_t sends = 0;
    // Index = id - 1. Released entries stay in place for reuse, so ids remain valid indices.
    // Growth may move the entries, which ends the life of pointers from Get.
    std::vector<AlVoice> voices;
    // Keyed by clip id. Entries stay until ForgetClip or the destructor, however many voices come
    // and go.
    std::unordered_map<uint64_t, ClipBuffers> buffers;
    std::map<SlotKey, Slot> slots;

    void MakeCurrent() const { alcMakeContextCurrent(context); }

    ~Impl() {
        // Start closes the device itself when it fails to make a context, so there is nothing left
        // to free here.
        if (context == nullptr) return;
        MakeCurrent();
        for (auto& v : voices) {
            alSourceStop(v.source);
            // OpenAL refuses to delete a buffer or an effect slot that a source still uses, so the
            // source lets go of them before the loops below delete them.
            alSourcei(v.source, AL_BUFFER, 0);
            if (efxOk) {
                alSourcei(v.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
                for (int32_t i = 0; i < sends; ++i)
                    alSource3i(v.source, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, i, AL_FILTER_NULL);
            }
            alDeleteSources(1, &v.source);
            if (efxOk) {
                if (v.directFilter) efx.DeleteFilters(1, &v.directFilter);
                if (v.sendFilter) efx.DeleteFilters(1, &v.sendFilter);
            }
        }
        for (auto& [id, b] : buffers) {
            if (b.full) alDeleteBuffers(1, &b.full);
            if (b.mono) alDeleteBuffers(1, &b.mono);
        }
        // Slots are made only through ApplyPlan, which returns early without EFX. The map is then
        // empty and the null function pointers are not called.
        for (auto& [key, s] : slots) {
            efx.DeleteSlots(1, &s.slot);
            efx.DeleteEffects(1, &s.effect);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    // Takes over dev, also on failure: the device is closed here, so the caller must not close it
    // again. extraAttrs may be null; otherwise it is a list of name and value pairs ended by a
    // name of 0.
    bool Start(ALCdevice* dev, const ALCint* extraAttrs) {
        device = dev;
        efxOk = alcIsExtensionPresent(device, "ALC_EXT_EFX") == ALC_TRUE;
        std::vector<ALCint> attrs;
        // Steps over pairs and tests just the names, so a value of 0, such as ALC_FALSE after
        // ALC_HRTF_SOFT, does not end the list early.
        if (extraAttrs) for (const ALCint* a = extraAttrs; *a != 0; a += 2) { attrs.push_back(a[0]); attrs.push_back(a[1]); }
        // This is a request; the number really granted is read back once the context exists.
        if (efxOk) { attrs.push_back(ALC_MAX_AUXILIARY_SENDS); attrs.push_back(kMaxEfxSends); }
        attrs.push_back(0);
        context = alcCreateContext(device, attrs.data());
        if (context == nullptr) {
            alcCloseDevice(device);
            device = nullptr;
            return false;
        }
        MakeCurrent();
        // Comes after MakeCurrent, because alGetProcAddress works on the current context.
        if (efxOk) efxOk = efx.Load();
        if (efxOk) {
            ALCint granted = 0;
            alcGetIntegerv(device, ALC_MAX_AUXILIARY_SENDS, 1, &granted);
            // sends bounds the loops over send indices, and the arrays there hold kMaxEfxSends
            // entries, so a device that grants more is cut to that size.
            sends = math::Clamp(granted, 0, kMaxEfxSends);
        }
        // With a rolloff factor of 1, gain falls in a straight line from 1 at the reference
        // distance to 0 at the maximum. For distances 1 and 11, a source at 6 has 1 - (6 - 1) /
        // (11 - 1) = 0.5.
        alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
        alDopplerFactor(0.0f);
        return true;
    }

    AlVoice* Get(VoiceId id) {
        if (id == kNoVoice || id > voices.size()) return nullptr;
        AlVoice& v = voices[id - 1];
        return v.inUse ? &v : nullptr;
    }

    // Returns the buffer to play a clip with, making it when first asked for. The result is 0 for
    // no clip, a clip without samples or a failed upload; a failed upload is tried again on the
    // next call, since 0 also means not made.
    ALuint BufferFor(const AudioClip* clip, bool mono) {
        if (clip == nullptr || !clip->HasSamples()) return 0;
        ClipBuffers& b = buffers[clip->Id()];
        if (clip->Channels() == 1 || mono) {
            if (clip->Channels() == 1) {
                if (!b.full) b.full = MakeBuffer(clip->Samples(), 1, clip->Frequency());
                return b.full;
            }
            // OpenAL places mono buffers in space but plays stereo ones as they are, so a spatial
            // voice needs the down-mix.
            if (!b.mono) b.mono = MakeBuffer(clip->MonoSamples(), 1, clip->Frequency());
            return b.mono;
        }
        if (clip->Channels() != 2) {
            // Only mono and stereo buffers exist here; wider clips play their down-mix.
            if (!b.mono) b.mono = MakeBuffer(clip->MonoSamples(), 1, clip->Frequency());
            return b.mono;
        }
        if (!b.full) b.full = MakeBuffer(clip->Samples(), 2, clip->Frequency());
        return b.full;
    }

    // gain is passed apart from the plan because the direct path uses the plan's gain while the
    // sends use 1. A source takes a copy of the filter's values when it is attached, so callers
    // must attach the filter again after this.
    void ConfigureFilter(ALuint filter, const EfxFilterPlan& p, float gain) {
        switch (p.type) {
            case EfxFilterType::LowPass:
                efx.Filteri(filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
                efx.Filterf(filter, AL_LOWPASS_GAIN, gain);
                efx.Filterf(filter, AL_LOWPASS_GAINHF, p.gainHF);
                break;
            case EfxFilterType::HighPass:
                efx.Filteri(filter, AL_FILTER_TYPE, AL_FILTER_HIGHPASS);
                efx.Filterf(filter, AL_HIGHPASS_GAIN, gain);
                efx.Filterf(filter, AL_HIGHPASS_GAINLF, p.gainLF);
                break;
            case EfxFilterType::BandPass:
                efx.Filteri(filter, AL_FILTER_TYPE, AL_FILTER_BANDPASS);
                efx.Filterf(filter, AL_BANDPASS_GAIN, gain);
                efx.Filterf(filter, AL_BANDPASS_GAINLF, p.gainLF);
                efx.Filterf(filter, AL_BANDPASS_GAINHF, p.gainHF);
                break;
            default:
                efx.Filteri(filter, AL_FILTER_TYPE, AL_FILTER_NULL);
                break;
        }
    }

    void ConfigureEffect(ALuint effect, const EfxSendPlan& s) {
        switch (s.type) {
            case EfxEffectType::Reverb: {
                const auto& r = s.reverb;
                efx.Effecti(effect, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
                efx.Effectf(effect, AL_EAXREVERB_DENSITY, r.density);
                efx.Effectf(effect, AL_EAXREVERB_DIFFUSION, r.diffusion);
                efx.Effectf(effect, AL_EAXREVERB_GAIN, r.gain);
                efx.Effectf(effect, AL_EAXREVERB_GAINHF, r.gainHF);
                efx.Effectf(effect, AL_EAXREVERB_GAINLF, r.gainLF);
                efx.Effectf(effect, AL_EAXREVERB_DECAY_TIME, r.decayTime);
                efx.Effectf(effect, AL_EAXREVERB_DECAY_HFRATIO, r.decayHFRatio);
                efx.Effectf(effect, AL_EAXREVERB_DECAY_LFRATIO, r.decayLFRatio);
                efx.Effectf(effect, AL_EAXREVERB_REFLECTIONS_GAIN, r.reflectionsGain);
                efx.Effectf(effect, AL_EAXREVERB_REFLECTIONS_DELAY, r.reflectionsDelay);
                efx.Effectf(effect, AL_EAXREVERB_LATE_REVERB_GAIN, r.lateReverbGain);
                efx.Effectf(effect, AL_EAXREVERB_LATE_REVERB_DELAY, r.lateReverbDelay);
                efx.Effectf(effect, AL_EAXREVERB_ECHO_TIME, r.echoTime);
                efx.Effectf(effect, AL_EAXREVERB_ECHO_DEPTH, r.echoDepth);
                efx.Effectf(effect, AL_EAXREVERB_MODULATION_TIME, r.modulationTime);
                efx.Effectf(effect, AL_EAXREVERB_MODULATION_DEPTH, r.modulationDepth);
                efx.Effectf(effect, AL_EAXREVERB_AIR_ABSORPTION_GAINHF, r.airAbsorptionGainHF);
                efx.Effectf(effect, AL_EAXREVERB_HFREFERENCE, r.hfReference);
                efx.Effectf(effect, AL_EAXREVERB_LFREFERENCE, r.lfReference);
                efx.Effectf(effect, AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, r.roomRolloffFactor);
                efx.Effecti(effect, AL_EAXREVERB_DECAY_HFLIMIT, r.decayHFLimit ? AL_TRUE : AL_FALSE);
                break;
            }
            case EfxEffectType::Echo:
                efx.Effecti(effect, AL_EFFECT_TYPE, AL_EFFECT_ECHO);
                efx.Effectf(effect, AL_ECHO_DELAY, s.echo.delay);
                efx.Effectf(effect, AL_ECHO_LRDELAY, s.echo.lrDelay);
                efx.Effectf(effect, AL_ECHO_DAMPING, s.echo.damping);
                efx.Effectf(effect, AL_ECHO_FEEDBACK, s.echo.feedback);
                efx.Effectf(effect, AL_ECHO_SPREAD, s.echo.spread);
                break;
            case EfxEffectType::Chorus:
                efx.Effecti(effect, AL_EFFECT_TYPE, AL_EFFECT_CHORUS);
                efx.Effecti(effect, AL_CHORUS_WAVEFORM, s.chorus.waveform);
                efx.Effecti(effect, AL_CHORUS_PHASE, s.chorus.phase);
                efx.Effectf(effect, AL_CHORUS_RATE, s.chorus.rate);
                efx.Effectf(effect, AL_CHORUS_DEPTH, s.chorus.depth);
                efx.Effectf(effect, AL_CHORUS_FEEDBACK, s.chorus.feedback);
                efx.Effectf(effect, AL_CHORUS_DELAY, s.chorus.delay);
                break;
            case EfxEffectType::Distortion:
                efx.Effecti(effect, AL_EFFECT_TYPE, AL_EFFECT_DISTORTION);
                efx.Effectf(effect, AL_DISTORTION_EDGE, s.distortion.edge);
                efx.Effectf(effect, AL_DISTORTION_GAIN, s.distortion.gain);
                efx.Effectf(effect, AL_DISTORTION_LOWPASS_CUTOFF, s.distortion.lowpassCutoff);
                efx.Effectf(effect, AL_DISTORTION_EQCENTER, s.distortion.eqCenter);
                efx.Effectf(effect, AL_DISTORTION_EQBANDWIDTH, s.distortion.eqBandwidth);
                break;
        }
    }

    // Finds or makes the slot for a send and takes one reference, to be given back through
    // ReleaseSlot. Returns null, with no reference taken, when kMaxSlots is reached or OpenAL
    // cannot make the objects.
    const SlotKey* AcquireSlot(const EfxSendPlan& send) {
        SlotKey key = KeyOf(send);
        auto it = slots.find(key);
        if (it == slots.end()) {
            if (static_cast<int32_t>(slots.size()) >= kMaxSlots) {
                Log::Once("audio.effect-slots-exhausted", LogLevel::Warning,
                          "Every audio effect slot is in use; further effects are dropped");
                return nullptr;
            }
            Slot s;
            alGetError();
            efx.GenSlots(1, &s.slot);
            if (alGetError() != AL_NO_ERROR) return nullptr;
            efx.GenEffects(1, &s.effect);
            if (alGetError() != AL_NO_ERROR) {
                efx.DeleteSlots(1, &s.slot);
                return nullptr;
            }
            // The effect is set up before it is attached, because attaching copies its current
            // values into the slot.
            ConfigureEffect(s.effect, send);
            efx.Sloti(s.slot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(s.effect));
            efx.Slotf(s.slot, AL_EFFECTSLOT_GAIN, send.slotGain);
            it = slots.emplace(std::move(key), s).first;
        }
        ++it->second.refs;
        return &it->first;
    }

    // Gives back one reference and accepts null. The last one erases the map node that key points
    // into, so the caller must drop its pointer afterwards.
    void ReleaseSlot(const SlotKey* key) {
        if (key == nullptr) return;
        auto it = slots.find(*key);
        if (it == slots.end()) return;
        if (--it->second.refs > 0) return;
        // Detaches the effect before both objects are deleted. By now no source may use the slot,
        // or OpenAL would refuse to delete it.
        efx.Sloti(it->second.slot, AL_EFFECTSLOT_EFFECT, AL_EFFECT_NULL);
        efx.DeleteSlots(1, &it->second.slot);
        efx.DeleteEffects(1, &it->second.effect);
        slots.erase(it);
    }

    // Moves a voice to a new set of direct filter and effect sends. The new slots are taken and
    // connected first, and the old ones released last.
    void ApplyPlan(AlVoice& v, const EfxPlan& plan) {
        if (!efxOk) return;
        // An unchanged plan costs nothing here and leaves the slot counts alone. ClearVoice resets
        // havePlan, so a reused voice gets its plan in full.
        if (v.havePlan && v.appliedPlan == plan) return;
        if (plan.direct.type == EfxFilterType::None) {
            alSourcei(v.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
        } else {
            // The filter object is made on first need and kept with the source through later
            // releases, until the destructor deletes it.
            if (!v.directFilter) efx.GenFilters(1, &v.directFilter);
            ConfigureFilter(v.directFilter, plan.direct, plan.direct.gain);
            alSourcei(v.source, AL_DIRECT_FILTER, static_cast<ALint>(v.directFilter));
        }
        std::array<const SlotKey*, kMaxEfxSends> previous = v.sendSlots;
        for (int32_t i = 0; i < kMaxEfxSends; ++i) v.sendSlots[static_cast<size_t>(i)] = nullptr;
        // Goes over all granted sends and not just those in the plan. With 4 granted and 1
        // planned, the other 3 are disconnected, so none keeps a slot from the previous plan.
        for (int32_t i = 0; i < sends; ++i) {
            if (i < plan.sendCount) {
                const EfxSendPlan& send = plan.sends[static_cast<size_t>(i)];
                const SlotKey* key = AcquireSlot(send);
                v.sendSlots[static_cast<size_t>(i)] = key;
                ALint filter = AL_FILTER_NULL;
                if (send.filtered && plan.direct.type != EfxFilterType::None) {
                    if (!v.sendFilter) efx.GenFilters(1, &v.sendFilter);
                    // The sends of one voice share a single filter object, which works as they
                    // take the same shape from plan.direct. The gain of 1 keeps the direct path's
                    // level from also lowering the effect's input.
                    ConfigureFilter(v.sendFilter, plan.direct, 1.0f);
                    filter = static_cast<ALint>(v.sendFilter);
                }
                const ALint slot = key ? static_cast<ALint>(slots.find(*key)->second.slot) : AL_EFFECTSLOT_NULL;
                alSource3i(v.source, AL_AUXILIARY_SEND_FILTER, slot, i, filter);
            } else {
                alSource3i(v.source, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, i, AL_FILTER_NULL);
            }
        }
        // Releasing last matters in two ways. A slot used by both plans goes from 1 reference to 2
        // and back to 1, so it survives and its tail rings on. A slot that does fall to 0 is
        // already disconnected from this source and can be deleted.
        for (const SlotKey* key : previous) ReleaseSlot(key);
        v.appliedPlan = plan;
        v.havePlan = true;
    }

    // Returns a voice to a blank state but keeps its source and filter objects. The sends are
    // disconnected before their slots are released, since a slot in use cannot be deleted.
    void ClearVoice(AlVoice& v) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        if (efxOk) {
            alSourcei(v.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
            for (int32_t i = 0; i < sends; ++i)
                alSource3i(v.source, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, i, AL_FILTER_NULL);
            for (const SlotKey* key : v.sendSlots) ReleaseSlot(key);
        }
        v.sendSlots = {};
        v.buffer = 0;
        v.clipId = 0;
        v.length = 0.0f;
        // The source still has the last owner's gain, pitch and position. Clearing both flags
        // makes the next Apply send everything.
        v.haveSettings = false;
        v.havePlan = false;
    }

    // Gives 0 for an offset outside the clip. With length 2, 1.5 stays while 2 and -1 become 0;
    // the negated tests catch NaN as well.
    float ClampOffset(const AlVoice& v, float offset) const {
        if (!(offset > 0.0f) || !(offset < v.length)) return 0.0f;
        return offset;
    }
};

// Opens the default output device. Returns null when there is none or no context can be made, so
// the caller can fall back to another back-end.
std::unique_ptr<OpenALBackend> OpenALBackend::Open() {
    QuietSoundLibraryLogs();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) return nullptr;
    auto impl = std::make_unique<Impl>();
    if (!impl->Start(device, nullptr)) return nullptr;
    return std::unique_ptr<OpenALBackend>(new OpenALBackend(std::move(impl)));
}

// Opens a device without output whose sound is fetched through Render. Returns null when the
// library lacks the loopback extension or the device or context cannot be made.
std::unique_ptr<OpenALBackend> OpenALBackend::OpenLoopback(int32_t frequency) {
    QuietSoundLibraryLogs();
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return nullptr;
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (openLoopback == nullptr || render == nullptr) return nullptr;
    ALCdevice* device = openLoopback(nullptr);
    if (device == nullptr) return nullptr;
    // Render counts two floats to a frame, so the stereo and float formats here must stay in step
    // with it.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, frequency, ALC_HRTF_SOFT, ALC_FALSE, 0};
    auto impl = std::make_unique<Impl>();
    if (!impl->Start(device, attrs)) return nullptr;
    impl->loopback = true;
    impl->renderSamples = render;
    return std::unique_ptr<OpenALBackend>(new OpenALBackend(std::move(impl)));
}

OpenALBackend::OpenALBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because unique_ptr can delete an Impl only where the type is complete.
OpenALBackend::~OpenALBackend() = default;

int32_t OpenALBackend::MaxSends() const { return impl_->efxOk ? impl_->sends : 0; }

bool OpenALBackend::HasEffects() const { return impl_->efxOk; }

// Counts shared slots and not sends: three voices with the same effect give 1.
int32_t OpenALBackend::EffectSlotsInUse() const { return static_cast<int32_t>(impl_->slots.size()); }

// Reuses the lowest free entry, source included, and makes a new source only when none is free.
// Returns kNoVoice at kMaxVoices or when OpenAL has no more sources to give.
VoiceId OpenALBackend::AcquireVoice() {
    auto& im = *impl_;
    im.MakeCurrent();
    for (size_t i = 0; i < im.voices.size(); ++i) {
        if (!im.voices[i].inUse) {
            im.voices[i].inUse = true;
            return static_cast<VoiceId>(i + 1);
        }
    }
    if (static_cast<int32_t>(im.voices.size()) >= kMaxVoices) return kNoVoice;
    AlVoice v;
    alGetError();
    alGenSources(1, &v.source);
    if (alGetError() != AL_NO_ERROR) return kNoVoice;
    // Mixer groups may raise the gain above 1 (up to +20 dB).
    alSourcef(v.source, AL_MAX_GAIN, 10.0f);
    v.inUse = true;
    im.voices.push_back(v);
    return static_cast<VoiceId>(im.voices.size());
}

void OpenALBackend::ReleaseVoice(VoiceId voice) {
    auto& im = *impl_;
    im.MakeCurrent();
    if (AlVoice* v = im.Get(voice)) {
        im.ClearVoice(*v);
        v->inUse = false;
    }
}

// Brings the source in line with s, sending what differs from the last call. Playback goes on
// through the change, even when the buffer has to be swapped.
void OpenALBackend::Apply(VoiceId voice, const VoiceSettings& s) {
    auto& im = *impl_;
    AlVoice* v = im.Get(voice);
    if (v == nullptr) return;
    im.MakeCurrent();
    const ALuint src = v->source;
    const ALuint buffer = im.BufferFor(s.clip, s.spatial);
    // Both tests are needed: a clip without samples gives buffer 0 just as no clip does, yet
    // clipId and length must still follow it. The buffer alone changes when a stereo clip turns
    // spatial, from full to mono.
    if (buffer != v->buffer || (s.clip ? s.clip->Id() : 0) != v->clipId) {
        // Changing the buffer needs a stopped source; keep the place and state.
        ALint state = AL_STOPPED;
        alGetSourcei(src, AL_SOURCE_STATE, &state);
        float offset = 0.0f;
        alGetSourcef(src, AL_SEC_OFFSET, &offset);
        alSourceStop(src);
        alSourcei(src, AL_BUFFER, static_cast<ALint>(buffer));
        v->buffer = buffer;
        v->clipId = s.clip ? s.clip->Id() : 0;
        v->length = s.clip ? s.clip->Length() : 0.0f;
        if (state == AL_PLAYING || state == AL_PAUSED) {
            // length is already the new clip's, so a place past its end becomes 0: moving from 5 s
            // into a 3 s clip starts it over.
            alSourcef(src, AL_SEC_OFFSET, im.ClampOffset(*v, offset));
            alSourcePlay(src);
            // Only a playing source can be paused, so a paused voice is started and paused again
            // at once.
            if (state == AL_PAUSED) alSourcePause(src);
        }
    }
    const VoiceSettings& a = v->applied;
    // True on the first Apply after AcquireVoice, when applied says nothing about what the source
    // holds.
    const bool all = !v->haveSettings;
    if (all || a.gain != s.gain) alSourcef(src, AL_GAIN, s.gain);
    if (all || a.pitch != s.pitch) alSourcef(src, AL_PITCH, s.pitch);
    if (all || a.loop != s.loop) alSourcei(src, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    if (all || a.spatial != s.spatial || a.position != s.position || a.minDistance != s.minDistance ||
        a.maxDistance != s.maxDistance) {
        if (s.spatial) {
            float ref = math::Max(s.minDistance, 0.0f);
            float max = math::Max(s.maxDistance, 0.0f);
            // The linear model divides by max - ref, so max must be larger. With both at 5, ref
            // stays 5 and max becomes the next float above it: full gain up to 5 and silence
            // beyond. With min 10 and max 5, ref drops to 5 and the result is the same.
            if (!(ref < max)) {
                ref = max;
                max = std::nextafter(max, math::kInfinity);
            }
            alSourcei(src, AL_SOURCE_RELATIVE, AL_FALSE);
            // z changes sign here because OpenAL's axes are right-handed. SetListener does the
            // same, and the two must agree or front and back would swap.
            alSource3f(src, AL_POSITION, s.position.x, s.position.y, -s.position.z);
            alSourcef(src, AL_REFERENCE_DISTANCE, ref);
            alSourcef(src, AL_MAX_DISTANCE, max);
            alSourcef(src, AL_ROLLOFF_FACTOR, 1.0f);
        } else {
            // Puts the source on the listener itself, with no fall-off, so the sound stays the
            // same wherever the listener goes.
            alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(src, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSourcef(src, AL_ROLLOFF_FACTOR, 0.0f);
        }
    }
    // The fields are copied one by one without efx, which ApplyPlan compares and stores in
    // appliedPlan.
    v->applied.clip = s.clip;
    v->applied.loop = s.loop;
    v->applied.gain = s.gain;
    v->applied.pitch = s.pitch;
    v->applied.spatial = s.spatial;
    v->applied.position = s.position;
    v->applied.minDistance = s.minDistance;
    v->applied.maxDistance = s.maxDistance;
    v->haveSettings = true;
    im.ApplyPlan(*v, s.efx);
}

// Starts from offset, also when the voice is already playing or paused. An offset outside the clip
// starts at the beginning.
void OpenALBackend::Play(VoiceId voice, float offset) {
    auto& im = *impl_;
    AlVoice* v = im.Get(voice);
    if (v == nullptr) return;
    im.MakeCurrent();
    alSourceStop(v->source);
    alSourceRewind(v->source);
    const float at = im.ClampOffset(*v, offset);
    if (at > 0.0f) alSourcef(v->source, AL_SEC_OFFSET, at);
    alSourcePlay(v->source);
}

// Leaves a stopped voice alone, so that a later Resume does not start it.
void OpenALBackend::Pause(VoiceId voice) {
    auto& im = *impl_;
    if (AlVoice* v = im.Get(voice)) {
        im.MakeCurrent();
        ALint state = AL_STOPPED;
        alGetSourcei(v->source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) alSourcePause(v->source);
    }
}

void OpenALBackend::Resume(VoiceId voice) {
    auto& im = *impl_;
    if (AlVoice* v = im.Get(voice)) {
        im.MakeCurrent();
        ALint state = AL_STOPPED;
        alGetSourcei(v->source, AL_SOURCE_STATE, &state);
        // alSourcePlay would restart a playing source from its beginning and start a stopped one,
        // hence the test for paused.
        if (state == AL_PAUSED) alSourcePlay(v->source);
    }
}

void OpenALBackend::Stop(VoiceId voice) {
    auto& im = *impl_;
    if (AlVoice* v = im.Get(voice)) {
        im.MakeCurrent();
        alSourceStop(v->source);
    }
}

void OpenALBackend::Seek(VoiceId voice, float offset) {
    auto& im = *impl_;
    if (AlVoice* v = im.Get(voice)) {
        im.MakeCurrent();
        alSourcef(v->source, AL_SEC_OFFSET, im.ClampOffset(*v, offset));
    }
}

VoiceState OpenALBackend::State(VoiceId voice) const {
    auto& im = *impl_;
    AlVoice* v = im.Get(voice);
    if (v == nullptr) return VoiceState::Stopped;
    im.MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    // A source that has not been played yet is in AL_INITIAL, which counts as stopped here. A
    // voice whose clip has run out reads as stopped too, without a call to Stop.
    return state == AL_PLAYING ? VoiceState::Playing : state == AL_PAUSED ? VoiceState::Paused : VoiceState::Stopped;
}

// A stopped or unknown voice reports 0, as in the null back-end.
float OpenALBackend::Offset(VoiceId voice) const {
    auto& im = *impl_;
    AlVoice* v = im.Get(voice);
    if (v == nullptr || State(voice) == VoiceState::Stopped) return 0.0f;
    float offset = 0.0f;
    alGetSourcef(v->source, AL_SEC_OFFSET, &offset);
    return offset;
}

void OpenALBackend::SetListener(const ListenerSettings& l) {
    impl_->MakeCurrent();
    alListenerf(AL_GAIN, l.volume);
    alListener3f(AL_POSITION, l.position.x, l.position.y, -l.position.z);
    // OpenAL expects the forward vector first and then up, in one array of six.
    const float orientation[6] = {l.forward.x, l.forward.y, -l.forward.z, l.up.x, l.up.y, -l.up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

// Frees a clip's buffers. Voices that still hold the clip are stopped and detached first, because
// OpenAL does not delete a buffer in use. An id without buffers does nothing.
void OpenALBackend::ForgetClip(uint64_t clipId) {
    auto& im = *impl_;
    auto it = im.buffers.find(clipId);
    if (it == im.buffers.end()) return;
    im.MakeCurrent();
    for (auto& v : im.voices) {
        if (v.clipId == clipId) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            v.buffer = 0;
            // With buffer and clipId cleared, a later Apply sees a change and attaches a buffer
            // anew.
            v.clipId = 0;
        }
    }
    if (it->second.full) alDeleteBuffers(1, &it->second.full);
    if (it->second.mono) alDeleteBuffers(1, &it->second.mono);
    im.buffers.erase(it);
}

// Mixes the next stretch of sound into the span, so time on a loopback device passes only through
// these calls. On a normal device the span is left untouched.
void OpenALBackend::Render(std::span<float> interleavedStereo) {
    auto& im = *impl_;
    if (!im.loopback || im.renderSamples == nullptr) return;
    im.MakeCurrent();
    // The size is in floats but the call wants frames: 1024 floats are 512 stereo frames.
    im.renderSamples(im.device, interleavedStereo.data(), static_cast<ALCsizei>(interleavedStereo.size() / 2));
}

}  // namespace engine
