#pragma once
// The screen after a completed level: the run's time, kills and feet-only flag appear one by
// one under a growing title, then a card for each achievement the run newly completed, then a
// show for each shoe those unlocked; only then do its buttons (continue, retry, world map,
// shoe selection) work, and Return or Space continues.
//
// The achievements' announcement flags and the shown shoes are stored as the sequence reaches
// them, before the player has seen them, so leaving early never announces them again.
#include <vector>

#include "framework/math/Easing.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneTypes.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "sound/CompositeSoundBanks.h"
#include "sound/EffectSoundInstance.h"
#include "sound/MultiSoundInstance.h"
#include "sound/SoundBank.h"

namespace Game {
class Achievement;
class ShoeType;
}  // namespace Game

namespace Frontend {

class MedalNotification;

class LevelEndScreen final : public engine::Behaviour {
    ENGINE_TYPE(LevelEndScreen, engine::Behaviour, "Game.LevelEndScreen");

public:
    // Any key or the left mouse button went down this frame, or a touch began.
    static bool WasAdvanceInputPressed();

    // The next level of the last played level's location (its first when the level is not
    // among them; ArgumentOutOfRange when the location lists none); the world map after the
    // location's last level; the victory level after the final level or without a last
    // played level.
    void Continue();
    void Retry();
    void GoBackToMap();
    void SelectShoe();

    bool CanContinue() const noexcept { return _canContinue; }

    // Texts.
    engine::Ref<engine::Text> _timeValueText;
    engine::Ref<engine::Text> _goonValueText;
    engine::Ref<engine::Text> _feetOnlyValueText;
    // Buttons.
    engine::Ref<engine::Button> _retryButton;
    engine::Ref<engine::Button> _continueButton;
    engine::Ref<engine::Button> _backToMapButton;
    engine::Ref<engine::Button> _medalsContinueButton;
    engine::Ref<engine::Button> _shoeSelectButton;
    engine::Ref<engine::Text> _shoeSelectButtonText;
    engine::Ref<engine::Image> _shoeSelectButtonIcon;
    // Medals.
    std::vector<engine::Ref<MedalNotification>> _medalNotifications;
    // Sound.
    engine::Ref<SoundManager::BlendSoundBank> _musicBlend;
    engine::Ref<SoundManager::EffectSoundBank> _appearSound;
    engine::Ref<SoundManager::EffectSoundBank> _unlockShoeMusic;
    // Animation.
    std::vector<engine::Ref<engine::SceneObject>> _appearObjects;
    float _appearDelay = 0.0f;  // read by nothing
    float _appearInterval = 0.0f;
    engine::Ref<engine::Text> _title;
    float _titleAppearDuration = 0.0f;
    Framework::EasingType _titleCurve = Framework::EasingType::Linear;
    // The shoe unlocking sequence.
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::SceneObject> _shoeUnlockDisplay;
    engine::Ref<engine::Camera> _shoeUnlockDisplayCamera;
    engine::Ref<engine::Animator> _shoeUnlockAnimator;
    engine::Ref<engine::Transform> _shoeSpawnPoint;
    engine::Ref<engine::SceneObject> _shoeGlowEffect;
    engine::Ref<engine::CanvasGroup> _mainUIGroup;
    engine::Ref<engine::Image> _mainUIFadeOverlay;
    engine::Ref<engine::CanvasGroup> _shoeUnlockUIGroup;
    engine::Ref<engine::Text> _unlockedShoeNameText;
    engine::Ref<engine::Text> _unlockedShoeDescriptionText;
    engine::Ref<engine::Image> _unlockedShoeIcon;
    engine::Ref<engine::SceneObject> _keyPressPrompt;
    // In the editor, non-empty lists stand in for what the run unlocked.
    std::vector<engine::Ref<Game::ShoeType>> _testShoeUnlocks;
    std::vector<engine::Ref<Game::Achievement>> _testAchievementUnlocks;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    static engine::Routine AppearSequence(engine::Ref<LevelEndScreen> screen);
    static engine::Routine ShoeShow(engine::Ref<LevelEndScreen> screen, std::vector<engine::Ref<Game::ShoeType>> shoes);
    // The achievements completed and not yet announced, each marked announced as it is found.
    static std::vector<engine::Ref<Game::Achievement>> TakeNewAchievements();
    void SetButtonsInteractable(bool on);

    engine::Ref<SoundManager::BlendSoundInstance> _musicBlendInstance;
    engine::Ref<SoundManager::EffectSoundInstance> _unlockShoeMusicInstance;
    bool _canContinue = false;
};

}  // namespace Frontend
