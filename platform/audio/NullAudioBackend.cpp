/*
 * Keeps a table of pretend voices in memory and moves their play positions by arithmetic alone. A
 * caller acquires a voice, applies settings, which also fix the clip length, and then plays it;
 * Advance moves the position from frame to frame. The public methods that take a voice id look it
 * up through Get first, so an id that is zero, too large or released changes nothing and leaves no
 * entry in the call log.
 */
#include "platform/audio/NullAudioBackend.h"

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/Text.h"

namespace engine {

// Ids are index + 1, so id 1 is voices_[0]. The pointer can go stale when AcquireVoice grows the
// vector.
NullAudioBackend::Voice* NullAudioBackend::Get(VoiceId voice) {
    if (voice == kNoVoice || voice > voices_.size()) return nullptr;
    Voice& v = voices_[voice - 1];
    return v.inUse ? &v : nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::Get(VoiceId voice) const {
    return const_cast<NullAudioBackend*>(this)->Get(voice);
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const { return Get(voice); }

int32_t NullAudioBackend::VoicesInUse() const {
    int32_t n = 0;
    for (const auto& v : voices_) n += v.inUse ? 1 : 0;
    return n;
}

void NullAudioBackend::Record(const char* what, VoiceId voice) {
    calls_.push_back(std::string(what) + " " + std::to_string(voice));
}

void NullAudioBackend::Record(const char* what, VoiceId voice, float value) {
    calls_.push_back(std::string(what) + " " + std::to_string(voice) + " " + text::FloatToText(value));
}

// Reuses the lowest free entry before growing, so releasing voice 1 of 3 makes the next id 1
// again. The limit is checked just for growth: free entries are still handed out after it is
// lowered.
VoiceId NullAudioBackend::AcquireVoice() {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].inUse) {
            voices_[i] = Voice{};
            voices_[i].inUse = true;
            Record("acquire", static_cast<VoiceId>(i + 1));
            return static_cast<VoiceId>(i + 1);
        }
    }
    if (static_cast<int32_t>(voices_.size()) >= voiceLimit_) return kNoVoice;
    voices_.push_back(Voice{});
    voices_.back().inUse = true;
    Record("acquire", static_cast<VoiceId>(voices_.size()));
    return static_cast<VoiceId>(voices_.size());
}

void NullAudioBackend::ReleaseVoice(VoiceId voice) {
    if (Voice* v = Get(voice)) {
        *v = Voice{};
        Record("release", voice);
    }
}

void NullAudioBackend::Apply(VoiceId voice, const VoiceSettings& settings) {
    if (Voice* v = Get(voice)) {
        v->settings = settings;
        // Play and Seek check offsets against this length; before the first Apply it is 0, so they
        // start at 0.
        v->length = settings.clip != nullptr ? settings.clip->Length() : 0.0f;
    }
}

void NullAudioBackend::Play(VoiceId voice, float offset) {
    if (Voice* v = Get(voice)) {
        v->state = VoiceState::Playing;
        // With a length of 2, offset 1.5 is kept, while 2, -1 and NaN become 0.
        v->offset = offset > 0.0f && offset < v->length ? offset : 0.0f;
        v->fresh = true;
        Record("play", voice, v->offset);
    }
}

void NullAudioBackend::Pause(VoiceId voice) {
    if (Voice* v = Get(voice); v && v->state == VoiceState::Playing) {
        v->state = VoiceState::Paused;
        Record("pause", voice);
    }
}

void NullAudioBackend::Resume(VoiceId voice) {
    if (Voice* v = Get(voice); v && v->state == VoiceState::Paused) {
        v->state = VoiceState::Playing;
        v->fresh = true;
        Record("resume", voice);
    }
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Get(voice)) {
        v->state = VoiceState::Stopped;
        v->offset = 0.0f;
        Record("stop", voice);
    }
}

void NullAudioBackend::Seek(VoiceId voice, float offset) {
    if (Voice* v = Get(voice)) {
        v->offset = offset > 0.0f && offset < v->length ? offset : 0.0f;
        v->fresh = true;
        Record("seek", voice, v->offset);
    }
}

VoiceState NullAudioBackend::State(VoiceId voice) const {
    const Voice* v = Get(voice);
    return v ? v->state : VoiceState::Stopped;
}

float NullAudioBackend::Offset(VoiceId voice) const {
    const Voice* v = Get(voice);
    return v ? v->offset : 0.0f;
}

void NullAudioBackend::Advance(float unscaledStep) {
    for (auto& v : voices_) {
        if (!v.inUse || v.state != VoiceState::Playing) continue;
        if (v.fresh) {
            v.fresh = false;
            continue;
        }
        v.offset += unscaledStep * v.settings.pitch;
        if (v.offset < v.length) continue;
        // With length 2, offset 1.9 and a move of 0.2, a loop goes on at 0.1. The length test
        // keeps fmod from a zero divisor, so a looping voice with no clip stops instead.
        if (v.settings.loop && v.length > 0.0f) {
            v.offset = std::fmod(v.offset, v.length);
        } else {
            v.state = VoiceState::Stopped;
            v.offset = 0.0f;
        }
    }
}

}  // namespace engine
