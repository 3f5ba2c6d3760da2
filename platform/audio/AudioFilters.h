#pragma once
// Settings of the six per-source effect filters, and how a source's enabled filters map
// onto the back-end's effects.
//
// The filters are not a serial chain. A source has one direct path with one filter, plus up
// to four effect sends that run in parallel:
//   - low-pass / high-pass shape the direct path (both together: a band-pass). Their 2nd-order
//     magnitude at 10 kHz (low-pass) or 125 Hz (high-pass), clamped to [0, 1], becomes the
//     high- or low-frequency gain; resonance is lost.
//   - reverb, echo and chorus are sends; their dry level scales the direct path.
//   - distortion is an insert: the direct path is muted and its send carries the direct filter.
// Send order is distortion, chorus, echo, reverb; when fewer sends are available the first
// ones are dropped. Echo delays beyond 0.611 s and chorus delays beyond 16 ms are clamped.
#include <array>
#include <cstdint>
#include <optional>

namespace engine {

struct LowPassSettings {
    float cutoffFrequency = 5000.0f;  // Hz
    float resonanceQ = 1.0f;
    friend bool operator==(const LowPassSettings&, const LowPassSettings&) = default;
};

struct HighPassSettings {
    float cutoffFrequency = 5000.0f;  // Hz
    float resonanceQ = 1.0f;
    friend bool operator==(const HighPassSettings&, const HighPassSettings&) = default;
};

struct EchoSettings {
    float delay = 500.0f;  // ms
    float decayRatio = 0.5f;
    float wetMix = 1.0f;
    float dryMix = 1.0f;
    friend bool operator==(const EchoSettings&, const EchoSettings&) = default;
};

struct ChorusSettings {
    float dryMix = 0.5f;
    float wetMix1 = 0.5f, wetMix2 = 0.5f, wetMix3 = 0.5f;
    float delay = 40.0f;  // ms
    float rate = 0.8f;    // Hz
    float depth = 0.03f;
    friend bool operator==(const ChorusSettings&, const ChorusSettings&) = default;
};

struct DistortionSettings {
    float distortionLevel = 0.5f;
    friend bool operator==(const DistortionSettings&, const DistortionSettings&) = default;
};

// The standard environment presets; User takes the settings' own fields, Off sends nothing.
enum class ReverbPreset : int32_t {
    Off, Generic, PaddedCell, Room, Bathroom, LivingRoom, StoneRoom, Auditorium, ConcertHall,
    Cave, Arena, Hangar, CarpetedHallway, Hallway, StoneCorridor, Alley, Forest, City,
    Mountains, Quarry, Plain, ParkingLot, SewerPipe, Underwater, Drugged, Dizzy, Psychotic, User
};

struct ReverbSettings {
    ReverbPreset preset = ReverbPreset::User;
    float dryLevel = 0.0f;  // mB
    float room = 0.0f;      // mB
    float roomHF = 0.0f;    // mB
    float roomLF = 0.0f;    // mB
    float decayTime = 1.0f;  // s
    float decayHFRatio = 0.5f;
    float reflectionsLevel = -10000.0f;  // mB
    float reflectionsDelay = 0.0f;       // s
    float reverbLevel = 0.0f;            // mB
    float reverbDelay = 0.04f;           // s
    float hfReference = 5000.0f;         // Hz
    float lfReference = 250.0f;          // Hz
    float diffusion = 100.0f;            // %
    float density = 100.0f;              // %
    friend bool operator==(const ReverbSettings&, const ReverbSettings&) = default;
};

// The enabled filters of one source (an absent entry is a missing or disabled filter).
struct AudioFilterChain {
    std::optional<LowPassSettings> lowPass;
    std::optional<HighPassSettings> highPass;
    std::optional<EchoSettings> echo;
    std::optional<ChorusSettings> chorus;
    std::optional<DistortionSettings> distortion;
    std::optional<ReverbSettings> reverb;

    bool Empty() const { return !lowPass && !highPass && !echo && !chorus && !distortion && !reverb; }
    friend bool operator==(const AudioFilterChain&, const AudioFilterChain&) = default;
};

// ---- The resolved plan, in the back-end's terms ----

enum class EfxFilterType : int32_t { None, LowPass, HighPass, BandPass };

struct EfxFilterPlan {
    EfxFilterType type = EfxFilterType::None;
    float gain = 1.0f;
    float gainHF = 1.0f;
    float gainLF = 1.0f;
    friend bool operator==(const EfxFilterPlan&, const EfxFilterPlan&) = default;
};

enum class EfxEffectType : int32_t { Distortion, Chorus, Echo, Reverb };

struct EfxReverb {
    float density = 1, diffusion = 1, gain = 0.32f, gainHF = 0.89f, gainLF = 1;
    float decayTime = 1.49f, decayHFRatio = 0.83f, decayLFRatio = 1;
    float reflectionsGain = 0.05f, reflectionsDelay = 0.007f;
    float lateReverbGain = 1.26f, lateReverbDelay = 0.011f;
    float echoTime = 0.25f, echoDepth = 0, modulationTime = 0.25f, modulationDepth = 0;
    float airAbsorptionGainHF = 0.994f, hfReference = 5000, lfReference = 250, roomRolloffFactor = 0;
    bool decayHFLimit = true;
    friend bool operator==(const EfxReverb&, const EfxReverb&) = default;
};

struct EfxEcho {
    float delay = 0.1f, lrDelay = 0.1f, damping = 0.5f, feedback = 0.5f, spread = -1.0f;
    friend bool operator==(const EfxEcho&, const EfxEcho&) = default;
};

struct EfxChorus {
    float delay = 0.016f, rate = 1.1f, depth = 0.1f, feedback = 0.25f;
    int32_t waveform = 1;  // triangle
    int32_t phase = 90;
    friend bool operator==(const EfxChorus&, const EfxChorus&) = default;
};

struct EfxDistortion {
    float edge = 0.2f, gain = 0.05f, lowpassCutoff = 8000, eqCenter = 3600, eqBandwidth = 3600;
    friend bool operator==(const EfxDistortion&, const EfxDistortion&) = default;
};

struct EfxSendPlan {
    EfxEffectType type = EfxEffectType::Reverb;
    float slotGain = 1.0f;
    // The send goes through the direct path's filter (an insert) rather than unfiltered.
    bool filtered = false;
    EfxReverb reverb;
    EfxEcho echo;
    EfxChorus chorus;
    EfxDistortion distortion;
    friend bool operator==(const EfxSendPlan&, const EfxSendPlan&) = default;
};

inline constexpr int kMaxEfxSends = 4;

struct EfxPlan {
    EfxFilterPlan direct;
    std::array<EfxSendPlan, kMaxEfxSends> sends{};
    int32_t sendCount = 0;
    // Set when a delay had to be clamped to what the effect can do.
    bool clamped = false;

    bool Empty() const { return sendCount == 0 && direct == EfxFilterPlan{}; }
    friend bool operator==(const EfxPlan&, const EfxPlan&) = default;
};

// 2nd-order magnitudes, 0 for a cutoff <= 0.
float LowPassMagnitude(float cutoff, float q, float frequency);
float HighPassMagnitude(float cutoff, float q, float frequency);
// Millibels to a gain factor: 10^(mB / 2000).
float MillibelsToGain(float millibels);
// The reverb properties of a preset (User and Off give the defaults).
EfxReverb ReverbPresetProperties(ReverbPreset preset);

// Maps a filter chain for a back-end that grants `availableSends` sends (0..4).
EfxPlan ResolveEfxPlan(const AudioFilterChain& chain, int32_t availableSends = kMaxEfxSends);

}  // namespace engine
