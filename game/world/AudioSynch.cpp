/*
 * Turns the sound being heard into one shared level and makes colours and sizes jump on its beats.
 * AudioSpectrum writes the static level; each AudioSynch reads it and calls a beat when the level
 * crosses its bias. A beat sets m_isBeat and starts a named routine that moves to the beat value;
 * the routine clears the flag on arrival, and the update then eases back to the rest value.
 */
#include "game/world/AudioSynch.h"

#include <span>

#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/math/Scalar.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Game {

namespace {
// Two values count as equal within this squared distance.
constexpr float kSameSqr = 1e-10f;
constexpr float kSpectrumScale = 100.0f;
constexpr const char* kColorRoutine = "MoveToColor";
constexpr const char* kScaleRoutine = "MoveToScale";

// The level is static and would otherwise outlive a reset.
[[maybe_unused]] const int kReset = engine::ResetHooks::Add([] { AudioSpectrum::spectrumValue = 0.0f; });

float SqrDistance(const engine::Color& a, const engine::Color& b) {
    const engine::Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
}
}  // namespace

float AudioSpectrum::spectrumValue = 0.0f;

// The buffer must have its full size before OnFrame passes it on to be filled.
void AudioSpectrum::OnCreate() { m_audioSpectrum.assign(kBins, 0.0f); }

void AudioSpectrum::OnFrame() {
    engine::AudioListener::GetSpectrumData(std::span<float>(m_audioSpectrum), 0,
                                           engine::AudioListener::SpectrumWindow::Hamming);
    // Only the first bin counts: 0.05 there gives a level of 5, the scale in which `bias` is set.
    if (!m_audioSpectrum.empty()) spectrumValue = m_audioSpectrum[0] * kSpectrumScale;
}

// Derived updates call this first, so a beat found here already holds back their easing in the
// same frame.
void AudioSynch::OnUpdate() {
    m_previousAudioValue = m_audioValue;
    m_audioValue = AudioSpectrum::spectrumValue;
    const bool fell = m_previousAudioValue > bias && m_audioValue <= bias;
    const bool rose = m_previousAudioValue <= bias && m_audioValue > bias;
    // Crossings in both directions count. With bias 10 and timestep 0.2, going from 8 to 12 is a
    // beat when the timer is at 0.25 but not at 0.1.
    if ((fell || rose) && m_timer > timestep) OnBeat();
    m_timer += engine::Time::Step();
}

void AudioSynch::OnBeat() {
    m_timer = 0.0f;
    m_isBeat = true;
}

ENGINE_DESCRIBE(AudioSynch) {
    ENGINE_FIELD(bias);
    ENGINE_FIELD(timestep);
    ENGINE_FIELD(timeToBeat);
    ENGINE_FIELD(restSmoothTime);
}

void AudioSynchColor::OnFirstFrame() { m_img = Owner().Get<engine::Image>(); }

void AudioSynchColor::OnUpdate() {
    AudioSynch::OnUpdate();
    if (m_isBeat) return;
    if (engine::Image* img = m_img.TryGet()) {
        // The share of the remaining gap closed this frame: 2 times 0.1 s closes a fifth. The
        // clamp at 1 prevents overshooting the rest colour.
        const float t = engine::math::Saturate(restSmoothTime * engine::Time::Step());
        const engine::Color c = img->GetColor();
        img->SetColor(c + (restColor - c) * t);
    }
}

void AudioSynchColor::OnBeat() {
    AudioSynch::OnBeat();
    engine::Color target = engine::Color::White();
    // An empty list keeps white and skips the random pick, which needs at least one entry.
    if (!beatColors.empty()) {
        m_randomIndx = engine::Random::Range(0, static_cast<int32_t>(beatColors.size()));
        target = beatColors[static_cast<size_t>(m_randomIndx)];
    }
    // Ends a move still under way, so two routines never pull at the same colour; the new one
    // starts from the colour reached so far.
    StopRoutines(kColorRoutine);
    StartRoutine(kColorRoutine, MoveToColor(engine::Ref<AudioSynchColor>(this), target));
}

engine::Routine AudioSynchColor::MoveToColor(engine::Ref<AudioSynchColor> self, engine::Color target) {
    AudioSynchColor* me = self.TryGet();
    engine::Image* img = me ? me->m_img.TryGet() : nullptr;
    if (img == nullptr) co_return;
    const engine::Color initial = img->GetColor();
    float timer = 0.0f;
    for (;;) {
        // Looked up again after every yield, because the object or its image may have gone in the
        // meantime.
        me = self.TryGet();
        img = me ? me->m_img.TryGet() : nullptr;
        if (img == nullptr) co_return;
        if (SqrDistance(img->GetColor(), target) < kSameSqr) {
            // Lets OnUpdate ease back to the rest colour; until then it leaves the image alone.
            me->m_isBeat = false;
            co_return;
        }
        // With timeToBeat 0.1 and steps of 0.05 the passes set 0, half and all of the way; the
        // fourth finds the target reached and ends.
        const engine::Color c = initial + (target - initial) * engine::math::Saturate(timer / me->timeToBeat);
        timer += engine::Time::Step();
        img->SetColor(c);
        co_yield engine::NextFrame{};
    }
}

ENGINE_DESCRIBE(AudioSynchColor) {
    ENGINE_FIELD(beatColors);
    ENGINE_FIELD(restColor);
}

void AudioSynchScaler::OnUpdate() {
    AudioSynch::OnUpdate();
    if (m_isBeat) return;
    engine::Transform& t = GetTransform();
    const float k = engine::math::Saturate(restSmoothTime * engine::Time::Step());
    const engine::Vec3 s = t.LocalScale();
    t.SetLocalScale(s + (RestScale - s) * k);
}

void AudioSynchScaler::OnBeat() {
    AudioSynch::OnBeat();
    // As for the colour, only one scale routine may run at a time.
    StopRoutines(kScaleRoutine);
    StartRoutine(kScaleRoutine, MoveToScale(engine::Ref<AudioSynchScaler>(this), beatScale));
}

// Works like MoveToColor, on the local scale; the flag is cleared only once the target is reached.
engine::Routine AudioSynchScaler::MoveToScale(engine::Ref<AudioSynchScaler> self, engine::Vec3 target) {
    AudioSynchScaler* me = self.TryGet();
    if (me == nullptr) co_return;
    const engine::Vec3 initial = me->GetTransform().LocalScale();
    float timer = 0.0f;
    for (;;) {
        me = self.TryGet();
        if (me == nullptr) co_return;
        engine::Transform& t = me->GetTransform();
        if ((t.LocalScale() - target).SqrLength() < kSameSqr) {
            me->m_isBeat = false;
            co_return;
        }
        t.SetLocalScale(initial + (target - initial) * engine::math::Saturate(timer / me->timeToBeat));
        timer += engine::Time::Step();
        co_yield engine::NextFrame{};
    }
}

ENGINE_DESCRIBE(AudioSynchScaler) {
    ENGINE_FIELD(beatScale);
    ENGINE_FIELD(RestScale);
}

}  // namespace Game
