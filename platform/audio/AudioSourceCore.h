#pragma once
// The state and logic of one audio source, without the scene object around it (the
// AudioSource component wraps one). Nothing auto-plays.
//
// - Volume and pitch are kept as set; they are clamped only on their way to the back-end
//   (volume to [0, 1], pitch to [0.001, 255]; there is no reverse play).
// - Time is in clip seconds (not divided by pitch). Set while stopped, it is where the next
//   Play starts; set while playing or paused, it moves the playback.
// - Play resumes a paused source, restarts a playing one from the start, starts a
//   stopped one at its pending time (0 unless set), and ignores a source without a clip.
//   Pause keeps the position; Stop rewinds it to 0. Setting the clip stops first.
// - A source binds a back-end voice on Play and gives it back on Stop or when its clip
//   ends, so idle sources cost nothing. When the back-end has no voice left, Play is
//   ignored and a warning is logged once.
// - Spatial blend > 0 is 3D with linear rolloff between the minimum and maximum distance;
//   0 is 2D, heard at the listener whatever the distance.
// - Priority, stereo pan, reverb-zone mix, Doppler level, spread, mute, the bypass flags
//   and play-on-activation are kept as set and change nothing audible.
#include <cstdint>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFilters.h"
#include "platform/audio/AudioMixer.h"
#include "platform/math/Vec.h"

namespace engine {

enum class AudioRolloffMode : int32_t { Logarithmic, Linear, Custom };

template <class T>
class TypeBuilder;
class AudioSource;

class AudioSourceCore {
public:
    AudioSourceCore() = default;
    virtual ~AudioSourceCore();
    AudioSourceCore(const AudioSourceCore&) = delete;
    AudioSourceCore& operator=(const AudioSourceCore&) = delete;

    const AudioClipPtr& Clip() const { return clip_; }
    void SetClip(AudioClipPtr clip);

    float Volume() const { return volume_; }
    void SetVolume(float volume) { volume_ = volume; }
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch) { pitch_ = pitch; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    float Time() const;
    void SetTime(float seconds);

    void Play();
    void Pause();
    void Stop();
    // False when paused, stopped or ended.
    bool IsPlaying() const;
    bool IsPaused() const;

    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend) { spatialBlend_ = blend; }
    bool Is3D() const { return spatialBlend_ > 0.0f; }
    float MinDistance() const { return minDistance_; }
    void SetMinDistance(float distance) { minDistance_ = distance; }
    float MaxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance) { maxDistance_ = distance; }
    // Every mode is heard as linear.
    AudioRolloffMode RolloffMode() const { return rolloffMode_; }
    void SetRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }

    const AudioMixerGroup& OutputGroup() const { return group_; }
    void SetOutputGroup(AudioMixerGroup group) { group_ = std::move(group); }

    // World position (the component copies its transform's here each frame).
    Vec3 Position() const { return position_; }
    void SetPosition(Vec3 position) { position_ = position; }

    // The enabled filters (the component rebuilds this from its object each frame).
    const AudioFilterChain& Filters() const { return filters_; }
    AudioFilterChain& MutableFilters() { return filters_; }

    // Kept as set.
    int32_t Priority() const { return priority_; }
    void SetPriority(int32_t priority) { priority_ = priority; }
    float PanStereo() const { return panStereo_; }
    void SetPanStereo(float pan) { panStereo_ = pan; }
    float ReverbZoneMix() const { return reverbZoneMix_; }
    void SetReverbZoneMix(float mix) { reverbZoneMix_ = mix; }
    float DopplerLevel() const { return dopplerLevel_; }
    void SetDopplerLevel(float level) { dopplerLevel_ = level; }
    float Spread() const { return spread_; }
    void SetSpread(float spread) { spread_ = spread; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool BypassEffects() const { return bypassEffects_; }
    void SetBypassEffects(bool bypass) { bypassEffects_ = bypass; }
    bool BypassListenerEffects() const { return bypassListenerEffects_; }
    void SetBypassListenerEffects(bool bypass) { bypassListenerEffects_ = bypass; }
    bool BypassReverbZones() const { return bypassReverbZones_; }
    void SetBypassReverbZones(bool bypass) { bypassReverbZones_ = bypass; }
    bool PlayOnActivation() const { return playOnActivation_; }
    void SetPlayOnActivation(bool play) { playOnActivation_ = play; }

    // Copies every setting (clip, volume, pitch, loop, spatial and stored fields, group,
    // filters), not the playback.
    void CopySettingsFrom(const AudioSourceCore& other);

    // The bound voice, kNoVoice when none.
    VoiceId Voice() const { return voice_; }
    // What the back-end is told for this source now.
    VoiceSettings ComposeSettings() const;

protected:
    // Called by the per-frame update before the settings are read (the component copies
    // its pose and filters here).
    virtual void SyncBeforeUpdate() {}
    // Play is ignored (with a warning) while this is false: the component's is disabled.
    virtual bool CanPlay() const { return true; }

private:
    friend class Audio;
    // The component's registration names the stored settings below.
    friend void EngineDescribeType(TypeBuilder<AudioSource>& type);
    friend void detail::BindSource(AudioSourceCore*);
    friend void detail::UnbindSource(AudioSourceCore*);

    // Per-frame push; false once the voice has ended and was given back.
    bool UpdateVoice();
    void ReleaseVoice();
    void ComposeInto(VoiceSettings& out) const;

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    float pendingTime_ = 0.0f;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
    AudioMixerGroup group_;
    Vec3 position_;
    AudioFilterChain filters_;

    int32_t priority_ = 128;
    float panStereo_ = 0.0f;
    float reverbZoneMix_ = 1.0f;
    float dopplerLevel_ = 1.0f;
    float spread_ = 0.0f;
    bool mute_ = false;
    bool bypassEffects_ = false;
    bool bypassListenerEffects_ = false;
    bool bypassReverbZones_ = false;
    bool playOnActivation_ = false;

    VoiceId voice_ = kNoVoice;
    int32_t boundIndex_ = -1;
    VoiceSettings scratch_;
};

}  // namespace engine
