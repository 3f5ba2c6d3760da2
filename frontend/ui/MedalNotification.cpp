/*
 * Plays a card's entrance and exit as tweens that are all queued at the moment of the call. Show
 * fills in the text and starts a slide, a punch and a rocking motion whose start times derive from
 * the one delay it is given; Hide queues a single slide. Both work on the rect that OnCreate looks
 * up, so they need the component to have been created first.
 */
#include "frontend/ui/MedalNotification.h"

#include "framework/math/Easing.h"
#include "game/state/Achievement.h"
#include "game/state/LocalizationHelper.h"
#include "platform/addons/Tween.h"
#include "platform/scene/SceneObject.h"
#include "sound/SoundBankExtenstions.h"

namespace Frontend {

namespace {
constexpr float kShowSeconds = 0.5f;
constexpr float kHideSeconds = 1.0f;
constexpr float kBasePitch = 0.85f;
constexpr float kPitchPerSecondOfDelay = 0.2f;
constexpr float kPunch = 0.05f;
constexpr float kPunchSeconds = 0.5f;
constexpr int32_t kPunchVibrato = 7;
constexpr float kPunchElasticity = 0.5f;
constexpr float kRockDegrees = 5.0f;
constexpr float kRockSeconds = 1.0f;
}  // namespace

void MedalNotification::OnCreate() { _uiRect = engine::Ref<engine::RectTransform>(Owner().Get<engine::RectTransform>()); }

void MedalNotification::Show(const Game::Achievement& achievement, float delay) {
    if (engine::Text* text = _achievementDescriptionText.TryGet())
        text->SetText(Game::LocalizationHelper::LocalizeAchievement(achievement.Owner().Name()));
    // The callback holds its own copies of the bank and the pitch, so it needs nothing from this
    // component when it runs later.
    const engine::Ref<SoundManager::EffectSoundBank> sound = _showSound;
    // A delay of 0 gives a pitch of 0.85, and a delay of 1.5 seconds gives 0.85 + 0.3 = 1.15.
    const float pitch = kBasePitch + kPitchPerSecondOfDelay * delay;
    engine::Tweens::MoveAnchoredBy(_uiRect, _showPositionOffset, kShowSeconds, Framework::Easing::Functions::QuarticOut,
                                   delay, [sound, pitch] {
                                       const engine::Ref<SoundManager::EffectSoundInstance> played =
                                           SoundManager::EffectSoundBankExtenstions::Play(sound);
                                       // Play can hand back an empty reference, so the pitch is
                                       // set only on a sound that really started.
                                       if (played) played->SetBasePitch(pitch);
                                   });
    // Punch and rocking both wait for the slide to end: with a delay of 0.4 they start at 0.9
    // seconds. One changes the scale and the other the rotation, so they can overlap.
    const engine::Ref<engine::Transform> card(_uiRect.TryGet());
    engine::Tweens::PunchScale(card, engine::Vec3{kPunch, kPunch, kPunch}, kPunchSeconds, kPunchVibrato, kPunchElasticity,
                               delay + kShowSeconds);
    engine::Tweens::RotateBackAndForth(card, engine::Vec3{0.0f, 0.0f, 1.0f}, kRockDegrees, kRockSeconds, nullptr,
                                       delay + kShowSeconds);
}

// The offset is relative, so it counts from where the card stands after Show, not from its
// starting place.
void MedalNotification::Hide(float delay) {
    const engine::Ref<SoundManager::EffectSoundBank> sound = _hideSound;
    engine::Tweens::MoveAnchoredBy(_uiRect, _hidePositionOffset, kHideSeconds, Framework::Easing::Functions::QuarticOut,
                                   delay, [sound] { SoundManager::EffectSoundBankExtenstions::Play(sound); });
}

ENGINE_DESCRIBE(MedalNotification) {
    ENGINE_FIELD(_achievementDescriptionText);
    ENGINE_FIELD(_medalIcon);
    ENGINE_FIELD(_showPositionOffset);
    ENGINE_FIELD(_hidePositionOffset);
    ENGINE_FIELD(_showSound);
    ENGINE_FIELD(_hideSound);
}

}  // namespace Frontend
