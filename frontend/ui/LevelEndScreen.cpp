/*
 * Runs the screen after a level: it fills in the results, plays a timed reveal and then lets the
 * player leave. OnFirstFrame writes the texts, hides what appears later, binds the buttons and
 * starts AppearSequence. That routine brings in the title, the result objects and the medal cards,
 * and hands over to ShoeShow when shoes were unlocked. Only at its end do the buttons and the keys
 * in OnFrame begin to work. Both routines hold the screen by reference and test it after a wait,
 * since it may be destroyed while they are suspended.
 */
#include "frontend/ui/LevelEndScreen.h"

#include <memory>
#include <optional>
#include <string>

#include "framework/engine/RoutineUtils.h"
#include "framework/engine/Runtime.h"
#include "frontend/ui/MedalNotification.h"
#include "game/state/Achievement.h"
#include "game/state/GameConfig.h"
#include "game/state/GameSlots.h"
#include "game/state/GameState.h"
#include "game/state/Level.h"
#include "game/state/LevelStats.h"
#include "game/state/LocalizationHelper.h"
#include "game/state/Location.h"
#include "game/state/SaveSystem.h"
#include "game/state/ShoeType.h"
#include "game/state/TolvanneExtensions.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/Error.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Light.h"
#include "platform/scene/SceneObject.h"
#include "sound/SoundBankExtenstions.h"

namespace Frontend {

namespace {

constexpr int32_t kLevelEndState = 3;
constexpr float kMusicFadeInSeconds = 3.0f;
constexpr float kBeforeMedalsSeconds = 1.0f;
constexpr float kBeforeMedalsContinueSeconds = 2.0f;
// Step between the cards' hide times: the first gets 0 s, the second 0.2 s, the third 0.4 s.
constexpr float kMedalHideStagger = 0.2f;
constexpr float kBeforeShoesSeconds = 1.0f;
constexpr float kShoeShowLeadSeconds = 1.5f;
constexpr float kOverlayFadeSeconds = 0.5f;
constexpr float kMusicFadeOutSeconds = 2.0f;
constexpr float kAfterMusicFadeSeconds = 1.0f;
constexpr float kBeforeShoeSeconds = 0.5f;
constexpr float kAfterOpenSeconds = 0.5f;
constexpr float kShoeMusicFadeInSeconds = 0.3f;
constexpr float kShoeTextFadeSeconds = 0.3f;
// The shoe text shrinks from this scale to 1 while it fades in.
constexpr float kShoeTextStartScale = 3.0f;
constexpr float kAfterHideSeconds = 0.5f;
constexpr float kShoeMusicFadeOutSeconds = 1.0f;
constexpr float kAfterShoesSeconds = 2.0f;
constexpr float kReturnFadeSeconds = 1.0f;

using Wait = std::shared_ptr<engine::IWaitCondition>;

// Changes only the alpha and keeps the image's own colour. Like the helpers below it accepts null,
// so a part left unset is skipped.
void SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Color c = image->GetColor();
    c.a = alpha;
    image->SetColor(c);
}

void SetGroupAlpha(engine::CanvasGroup* group, float alpha) {
    if (group) group->SetAlpha(alpha);
}

void SetActive(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

void SetText(engine::Text* text, std::string_view line) {
    if (text) text->SetText(line);
}

// True once the animator's current state on the base layer has run to its end (none: at once).
bool StateEnded(const engine::Ref<engine::Animator>& animator) {
    const engine::Animator* a = animator.TryGet();
    // Normalized time reaches 1 when the state has played through once. Counting a missing
    // animator as ended keeps the loops that poll this from waiting forever.
    return !a || a->CurrentStateInfo(0).normalizedTime >= 1.0f;
}

}  // namespace

// True only in the frame a key, the left mouse button or a touch goes down. A held key does not
// count, so callers must poll it every frame.
bool LevelEndScreen::WasAdvanceInputPressed() {
    if (engine::Input::AnyKeyDown() || engine::Input::GetMouseButtonDown(0)) return true;
    for (const engine::Touch& touch : engine::Input::Touches())
        if (touch.phase == engine::TouchPhase::Began) return true;
    return false;
}

// Goes to the victory level after the final level or when no last level is known, to the world map
// after the last level of a location, and otherwise to the next level in the list.
void LevelEndScreen::Continue() {
    const Game::Level* last = Game::GameState::LastPlayedLevel();
    if (!last || last->IsFinalLevel()) {
        Game::GameState::LoadVictoryLevel();
        return;
    }
    const engine::Ref<Game::GameConfig> config = Game::GameConfig::Instance();
    const std::vector<const Game::Level*> levels =
        config ? config->GetLevels(last->Location()) : std::vector<const Game::Level*>{};
    // A missing config ends up here too, as an empty list. The check must precede back(), which is
    // undefined on an empty vector.
    if (levels.empty()) throw engine::ArgumentOutOfRange("levels", "the last played level's location lists no levels");
    if (*levels.back() == *last) {
        Game::GameState::LoadWorldMap();
        return;
    }
    // A level missing from the list goes on with the list's first, as an index of -1 would.
    size_t next = 0;
    for (size_t i = 0; i < levels.size(); ++i)
        if (*levels[i] == *last) {
            // Stays in range because the last entry was dealt with above. In a list of three, the
            // first level gives 1 and the second gives 2; the third has already gone to the map.
            next = i + 1;
            break;
        }
    Game::GameState::LoadLevel(*levels[next]);
}

void LevelEndScreen::Retry() { Game::GameState::RetryLastLevel(); }
void LevelEndScreen::GoBackToMap() { Game::GameState::LoadWorldMap(); }
void LevelEndScreen::SelectShoe() { Game::GameState::LoadShoeSelectionScreen(); }

// Covers the four buttons that leave the screen. The medals button is not among them and is shown
// and hidden as a whole object instead.
void LevelEndScreen::SetButtonsInteractable(bool on) {
    for (const engine::Ref<engine::Button>* button : {&_retryButton, &_continueButton, &_backToMapButton, &_shoeSelectButton})
        if (engine::Button* b = button->TryGet()) b->SetInteractable(on);
}

void LevelEndScreen::OnFirstFrame() {
    const std::shared_ptr<Game::LevelStats>& last = Game::GameState::LastLevelStats();
    // With no recorded stats the screen shows default values rather than failing.
    const Game::LevelStats stats = last ? *last : Game::LevelStats{};
    SetText(_feetOnlyValueText.TryGet(), Game::LocalizationHelper::YesNo(stats.FeetOnly));
    SetText(_timeValueText.TryGet(), Game::TolvanneExtensions::ToStopwatchString(stats.LevelTime));
    // Killed and total are joined with markup between them: 7 of 12 becomes "7<i> I </i>12".
    std::string goons = engine::text::IntToText(stats.GameStats.EnemiesKilled);
    goons += "<i> I </i>";
    goons += engine::text::IntToText(stats.TotalLevelEnemies);
    SetText(_goonValueText.TryGet(), goons);

    // Everything that is revealed later is cleared or hidden here, before the routine that brings
    // it back is started.
    SetText(_unlockedShoeNameText.TryGet(), "");
    SetText(_unlockedShoeDescriptionText.TryGet(), "");
    SetGroupAlpha(_shoeUnlockUIGroup.TryGet(), 0.0f);
    SetActive(_shoeGlowEffect.TryGet(), false);
    for (const engine::Ref<engine::SceneObject>& o : _appearObjects) SetActive(o.TryGet(), false);

    // Pairs each button with its action so that one loop can bind them and skip a button that is
    // not set.
    const struct {
        engine::Ref<engine::Button>& button;
        void (LevelEndScreen::*action)();
    } bindings[] = {{_continueButton, &LevelEndScreen::Continue},
                    {_retryButton, &LevelEndScreen::Retry},
                    {_backToMapButton, &LevelEndScreen::GoBackToMap},
                    {_shoeSelectButton, &LevelEndScreen::SelectShoe}};
    for (const auto& binding : bindings)
        if (engine::Button* b = binding.button.TryGet())
            b->OnClick().AddListener(engine::Ref<LevelEndScreen>(this), binding.action);
    // Off until AppearSequence ends, so a click cannot leave the screen in the middle of the
    // reveal.
    SetButtonsInteractable(false);
    if (engine::Button* b = _medalsContinueButton.TryGet()) SetActive(&b->Owner(), false);

    if (const Game::ShoeType* shoe = Game::SaveSystem::GetSelectedShoeType().TryGet()) {
        SetText(_shoeSelectButtonText.TryGet(), shoe->DisplayName);
        if (engine::Image* icon = _shoeSelectButtonIcon.TryGet()) icon->SetSprite(shoe->Icon.TryGet());
    }

    StartRoutine(AppearSequence(engine::Ref<LevelEndScreen>(this)));
    // The slot is optional and is called only when something has filled it.
    if (const auto& change = Game::GameSlots::Get().changeHostState) change(kLevelEndState);
}

void LevelEndScreen::OnFrame() {
    // Set at the end of AppearSequence. Without this test the Return or Space that skips a medal
    // or shoe step would also load the next level.
    if (!_canContinue) return;
    if (engine::Input::GetKeyDown(engine::Key::Return) || engine::Input::GetKeyDown(engine::Key::Space)) Continue();
}

// Collects the completed achievements that have not been announced yet and marks them as announced
// in the same pass. It therefore changes the save, and a second call is not expected to return the
// same ones.
std::vector<engine::Ref<Game::Achievement>> LevelEndScreen::TakeNewAchievements() {
    std::vector<engine::Ref<Game::Achievement>> found;
    const engine::Ref<Game::GameConfig> config = Game::GameConfig::Instance();
    if (!config) return found;
    for (const engine::Ref<Game::ShoeType>& shoeRef : config->Shoes) {
        const Game::ShoeType* shoe = shoeRef.TryGet();
        if (!shoe || !shoe->IsAvailableInCurrentBuild()) continue;
        for (const engine::Ref<Game::Achievement>& achievementRef : shoe->AchievementsRequiredToUnlock) {
            const Game::Achievement* achievement = achievementRef.TryGet();
            if (!achievement) continue;
            const std::optional<Game::AchievementSave> record = Game::SaveSystem::GetAchievementSave(*achievement);
            // Skips achievements with no save record, with progress that is not complete, or with
            // a notification already shown.
            if (!record || !achievement->IsComplete(record->Progress) || record->HasShownUnlockedNotification) continue;
            found.push_back(achievementRef);
            // Marked inside the loop, so an achievement that a later shoe also requires is not
            // listed twice.
            Game::SaveSystem::SaveHasShownUnlockedAchievementNotification(*achievement, true);
        }
    }
    return found;
}

// The reference is taken by value and so lives in the coroutine's own frame. After each wait it is
// tested before any member is touched.
engine::Routine LevelEndScreen::AppearSequence(engine::Ref<LevelEndScreen> screen) {
    screen->_musicBlendInstance = SoundManager::BlendSoundBankExtenstions::Play(screen->_musicBlend);
    if (SoundManager::BlendSoundInstance* music = screen->_musicBlendInstance.TryGet()) {
        music->SetBlendParameter(0.0f);
        music->FadeIn(kMusicFadeInSeconds, true);
    }
    if (engine::Text* title = screen->_title.TryGet()) {
        // Scaled to nothing before the first wait, so the title does not flash at full size before
        // it grows.
        title->GetTransform().SetLocalScale(engine::Vec3::Zero());
        const Game::Level* last = Game::GameState::LastPlayedLevel();
        const engine::Ref<Game::GameConfig> config = Game::GameConfig::Instance();
        // Only the last level of a location replaces the title's text; after other levels it keeps
        // the text it already has.
        if (last && config && config->IsLastLevelOfLocation(*last))
            if (const Game::Location* location = last->Location().TryGet())
                title->SetText(Game::LocalizationHelper::LocalizeLocation(location->Name()) + " 通关");
    }

    float timer = 0.0f;
    // A duration of 0 or less skips the loop, and with it the division. At 0.25 s of a 0.5 s
    // duration the curve is read at 0.5.
    while (timer < screen->_titleAppearDuration) {
        const float scale = Framework::Easing::Ease(0.0f, 1.0f, timer / screen->_titleAppearDuration, screen->_titleCurve);
        if (engine::Text* title = screen->_title.TryGet()) title->GetTransform().SetLocalScale({scale, scale, scale});
        timer += engine::Time::Step();
        co_yield engine::NextFrame{};
        if (!screen) co_return;
    }
    // The last pass of the loop reads the curve short of 1, so the final scale is set exactly
    // here.
    if (engine::Text* title = screen->_title.TryGet()) title->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});

    for (size_t i = 0; i < screen->_appearObjects.size(); ++i) {
        // The wait comes before each object, so three objects take three intervals and the first
        // one does not appear together with the title.
        co_yield engine::WaitSeconds{screen->_appearInterval};
        if (!screen) co_return;
        // The list is checked again because it may have changed during the wait.
        if (i >= screen->_appearObjects.size()) break;
        SetActive(screen->_appearObjects[i].TryGet(), true);
        SoundManager::EffectSoundBankExtenstions::Play(screen->_appearSound);
    }

    std::vector<engine::Ref<Game::Achievement>> achievements = TakeNewAchievements();
    // In the editor a filled test list replaces the real result. TakeNewAchievements has run by
    // then, so its marks are saved either way.
    if (Framework::Runtime::IsEditor() && !screen->_testAchievementUnlocks.empty())
        achievements = screen->_testAchievementUnlocks;
    if (!achievements.empty()) {
        co_yield engine::WaitSeconds{kBeforeMedalsSeconds};
        if (!screen) co_return;
        size_t shown = 0;
        // Stops at the shorter of the two lists: five achievements and three cards fill three
        // cards. shown remembers that count for the hiding loop below.
        for (size_t i = 0; i < achievements.size() && i < screen->_medalNotifications.size(); ++i) {
            MedalNotification* card = screen->_medalNotifications[i].TryGet();
            const Game::Achievement* achievement = achievements[i].TryGet();
            // The second argument grows by one interval per card: 0 for the first, one interval
            // for the second, two for the third.
            if (card && achievement) card->Show(*achievement, screen->_appearInterval * static_cast<float>(i));
            shown = i + 1;
        }
        co_yield engine::WaitSeconds{kBeforeMedalsContinueSeconds};
        if (!screen) co_return;
        if (engine::Button* b = screen->_medalsContinueButton.TryGet()) SetActive(&b->Owner(), true);
        // Reads the input directly, so a press anywhere moves on, not just one on the button. The
        // test comes before the wait, so a press in this very frame counts.
        while (!WasAdvanceInputPressed()) {
            co_yield engine::NextFrame{};
            if (!screen) co_return;
        }
        for (size_t i = 0; i < shown && i < screen->_medalNotifications.size(); ++i)
            if (MedalNotification* card = screen->_medalNotifications[i].TryGet())
                card->Hide(kMedalHideStagger * static_cast<float>(i));
        if (engine::Button* b = screen->_medalsContinueButton.TryGet()) SetActive(&b->Owner(), false);
    }

    std::vector<engine::Ref<Game::ShoeType>> shoes = Game::SaveSystem::SaveShoeUnlocks();
    // The default shoe is never presented as a new unlock. The test list below is assigned
    // afterwards and is shown exactly as it was filled in.
    std::erase(shoes, Game::ShoeType::DefaultShoe());
    if (Framework::Runtime::IsEditor() && !screen->_testShoeUnlocks.empty()) shoes = screen->_testShoeUnlocks;
    if (!shoes.empty()) {
        co_yield engine::WaitSeconds{kBeforeShoesSeconds};
        if (!screen) co_return;
        const engine::RoutineHandle show = screen->StartRoutine(ShoeShow(screen, std::move(shoes)));
        // Yielding the handle suspends this routine until ShoeShow has finished, so the buttons
        // stay off for the whole show.
        co_yield show;
        if (!screen) co_return;
    }

    // Buttons and keys are released together, as the last step.
    screen->SetButtonsInteractable(true);
    screen->_canContinue = true;
}

// Fades out the results, swaps to the unlock display, presents the shoes one at a time and swaps
// back. Each shoe needs two presses: one to open and one to move on.
engine::Routine LevelEndScreen::ShoeShow(engine::Ref<LevelEndScreen> screen, std::vector<engine::Ref<Game::ShoeType>> shoes) {
    co_yield engine::WaitSeconds{kShoeShowLeadSeconds};
    if (!screen) co_return;
    // A copy of the reference for the fade callbacks, which then do not depend on the screen still
    // being there.
    const engine::Ref<engine::Image> overlay = screen->_mainUIFadeOverlay;
    {
        const Wait fade = std::make_shared<Framework::ForSecondsNormalized>(
            kOverlayFadeSeconds, [overlay](float t) { SetAlpha(overlay.TryGet(), t); });
        co_yield fade;
        if (!screen) co_return;
    }
    if (SoundManager::BlendSoundInstance* music = screen->_musicBlendInstance.TryGet())
        music->FadeOut(kMusicFadeOutSeconds, false);
    // FadeOut does not hold up the routine. This wait is 1 s against a 2 s fade, so the swap below
    // begins while the music is still fading.
    co_yield engine::WaitSeconds{kAfterMusicFadeSeconds};
    if (!screen) co_return;

    // Both groups start hidden; the shoe group is faded in separately for each shoe.
    SetGroupAlpha(screen->_mainUIGroup.TryGet(), 0.0f);
    SetGroupAlpha(screen->_shoeUnlockUIGroup.TryGet(), 0.0f);
    if (engine::Canvas* canvas = screen->_canvas.TryGet()) canvas->SetWorldCamera(screen->_shoeUnlockDisplayCamera.TryGet());
    SetActive(screen->_shoeUnlockDisplay.TryGet(), true);
    // A setting for the whole scene, not just this display; it is turned on again on the way back.
    engine::RenderSettings::fog = false;
    SetActive(screen->_keyPressPrompt.TryGet(), false);
    // One looping instance serves all the shoes. It is paused here and started at each reveal.
    screen->_unlockShoeMusicInstance = SoundManager::EffectSoundBankExtenstions::Play(screen->_unlockShoeMusic);
    if (SoundManager::EffectSoundInstance* music = screen->_unlockShoeMusicInstance.TryGet()) {
        music->SetLooping(true);
        music->Pause();
    }

    const engine::Ref<engine::CanvasGroup> group = screen->_shoeUnlockUIGroup;
    for (size_t i = 0; i < shoes.size(); ++i) {
        // Gives the animator time to leave its old state after the previous round's "Continue".
        // Otherwise the ended state would pass the check below at once.
        co_yield engine::WaitSeconds{kBeforeShoeSeconds};
        if (!screen) co_return;
        while (!StateEnded(screen->_shoeUnlockAnimator)) {
            co_yield engine::NextFrame{};
            if (!screen) co_return;
        }
        SetActive(screen->_keyPressPrompt.TryGet(), true);
        // The prompt is up only while this loop waits, so it never shows during an animation that
        // ignores input.
        while (!WasAdvanceInputPressed()) {
            co_yield engine::NextFrame{};
            if (!screen) co_return;
        }
        SetActive(screen->_keyPressPrompt.TryGet(), false);
        if (engine::Animator* animator = screen->_shoeUnlockAnimator.TryGet()) animator->FireTrigger("Open");
        // The same pause as above, for the "Open" trigger: without it the finished closed state
        // could be taken for the finished opening.
        co_yield engine::WaitSeconds{kAfterOpenSeconds};
        if (!screen) co_return;
        while (!StateEnded(screen->_shoeUnlockAnimator)) {
            co_yield engine::NextFrame{};
            if (!screen) co_return;
        }

        const Game::ShoeType* shoe = shoes[i].TryGet();
        engine::Ref<engine::SceneObject> model;
        // An empty entry still goes through both presses and the animations, but without a model
        // and with the texts and icon left as they were.
        if (shoe) {
            if (const engine::Template* display = shoe->UnlockDisplayTemplate.TryGet()) {
                const engine::Transform* spawn = screen->_shoeSpawnPoint.TryGet();
                // Without a spawn point the model appears at the origin.
                model = display->Instantiate(spawn ? spawn->Position() : engine::Vec3::Zero(), engine::Quat::Identity());
            }
            SetText(screen->_unlockedShoeNameText.TryGet(), shoe->DisplayName);
            SetText(screen->_unlockedShoeDescriptionText.TryGet(), shoe->Description);
            if (engine::Image* icon = screen->_unlockedShoeIcon.TryGet()) icon->SetSprite(shoe->Icon.TryGet());
        }
        SetActive(screen->_shoeGlowEffect.TryGet(), true);
        if (SoundManager::EffectSoundInstance* music = screen->_unlockShoeMusicInstance.TryGet()) {
            // The instance was faded out after the previous shoe, so it is rewound and started
            // again for this one.
            music->Rewind();
            music->Play2D();
            music->FadeIn(kShoeMusicFadeInSeconds, true);
        }
        {
            const Wait reveal = std::make_shared<Framework::ForSecondsNormalized>(kShoeTextFadeSeconds, [group](float t) {
                if (engine::CanvasGroup* g = group.TryGet()) {
                    g->SetAlpha(t);
                    // Runs from 3 to 1: at t = 0.5 it is 3 + (1 - 3) * 0.5 = 2.
                    const float scale = kShoeTextStartScale + (1.0f - kShoeTextStartScale) * t;
                    g->GetTransform().SetLocalScale({scale, scale, scale});
                }
            });
            co_yield reveal;
            if (!screen) co_return;
        }
        while (!WasAdvanceInputPressed()) {
            co_yield engine::NextFrame{};
            if (!screen) co_return;
        }

        // Shoes left after this one: with three shoes the values are 2, 1 and 0.
        const int32_t stillToShow = static_cast<int32_t>(shoes.size() - (i + 1));
        if (engine::SceneObject* shown = model.TryGet())
            if (engine::Animator* animator = shown->FindInChildren<engine::Animator>(engine::Inactive::Include))
                animator->FireTrigger("Hide");
        SetActive(screen->_shoeGlowEffect.TryGet(), false);
        co_yield engine::WaitSeconds{kAfterHideSeconds};
        if (!screen) co_return;
        if (SoundManager::EffectSoundInstance* music = screen->_unlockShoeMusicInstance.TryGet())
            music->FadeOut(kShoeMusicFadeOutSeconds, false);
        if (engine::Animator* animator = screen->_shoeUnlockAnimator.TryGet()) {
            // The count is set before the trigger fires, so a transition that tests it sees the
            // new value.
            animator->SetParam("NumShoeUnlocks", stillToShow);
            animator->FireTrigger("Continue");
        }
        {
            const Wait hide = std::make_shared<Framework::ForSecondsNormalized>(
                kShoeTextFadeSeconds, [group](float t) { SetGroupAlpha(group.TryGet(), 1.0f - t); });
            co_yield hide;
            if (!screen) co_return;
        }
    }

    co_yield engine::WaitSeconds{kAfterShoesSeconds};
    if (!screen) co_return;
    // The overlay is made opaque before the main group returns, so the results come back covered
    // and are uncovered by the fade below.
    SetAlpha(overlay.TryGet(), 1.0f);
    SetGroupAlpha(screen->_shoeUnlockUIGroup.TryGet(), 0.0f);
    SetGroupAlpha(screen->_mainUIGroup.TryGet(), 1.0f);
    SetActive(screen->_shoeUnlockDisplay.TryGet(), false);
    engine::RenderSettings::fog = true;
    // Undoes the camera change made for the display; without it the canvas would stay tied to the
    // unlock camera.
    if (engine::Canvas* canvas = screen->_canvas.TryGet()) canvas->SetWorldCamera(screen->_mainCamera.TryGet());
    if (SoundManager::BlendSoundInstance* music = screen->_musicBlendInstance.TryGet()) music->FadeIn(kReturnFadeSeconds, true);
    const Wait fadeBack = std::make_shared<Framework::ForSecondsNormalized>(
        kReturnFadeSeconds, [overlay](float t) { SetAlpha(overlay.TryGet(), 1.0f - t); });
    // The end of this fade ends the routine and lets AppearSequence go on. No test of the screen
    // follows because nothing touches it afterwards.
    co_yield fadeBack;
}

// Lists the settings and scene parts, the editor test lists included. State made while running,
// such as _canContinue and the two music instances, is left out. The four methods are the actions
// that OnFirstFrame binds to the buttons.
ENGINE_DESCRIBE(LevelEndScreen) {
    ENGINE_FIELD(_timeValueText);
    ENGINE_FIELD(_goonValueText);
    ENGINE_FIELD(_feetOnlyValueText);
    ENGINE_FIELD(_retryButton);
    ENGINE_FIELD(_continueButton);
    ENGINE_FIELD(_backToMapButton);
    ENGINE_FIELD(_medalsContinueButton);
    ENGINE_FIELD(_shoeSelectButton);
    ENGINE_FIELD(_shoeSelectButtonText);
    ENGINE_FIELD(_shoeSelectButtonIcon);
    ENGINE_FIELD(_medalNotifications);
    ENGINE_FIELD(_musicBlend);
    ENGINE_FIELD(_appearSound);
    ENGINE_FIELD(_unlockShoeMusic);
    ENGINE_FIELD(_appearObjects);
    ENGINE_FIELD(_appearDelay);
    ENGINE_FIELD(_appearInterval);
    ENGINE_FIELD(_title);
    ENGINE_FIELD(_titleAppearDuration);
    ENGINE_FIELD(_titleCurve);
    ENGINE_FIELD(_canvas);
    ENGINE_FIELD(_mainCamera);
    ENGINE_FIELD(_shoeUnlockDisplay);
    ENGINE_FIELD(_shoeUnlockDisplayCamera);
    ENGINE_FIELD(_shoeUnlockAnimator);
    ENGINE_FIELD(_shoeSpawnPoint);
    ENGINE_FIELD(_shoeGlowEffect);
    ENGINE_FIELD(_mainUIGroup);
    ENGINE_FIELD(_mainUIFadeOverlay);
    ENGINE_FIELD(_shoeUnlockUIGroup);
    ENGINE_FIELD(_unlockedShoeNameText);
    ENGINE_FIELD(_unlockedShoeDescriptionText);
    ENGINE_FIELD(_unlockedShoeIcon);
    ENGINE_FIELD(_keyPressPrompt);
    ENGINE_FIELD(_testShoeUnlocks);
    ENGINE_FIELD(_testAchievementUnlocks);
    ENGINE_METHOD(Continue);
    ENGINE_METHOD(Retry);
    ENGINE_METHOD(GoBackToMap);
    ENGINE_METHOD(SelectShoe);
}

}  // namespace Frontend
