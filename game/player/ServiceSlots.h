#pragma once
// What the player's pieces need from services that sit elsewhere (the HUD, the tutorial
// prompts, the enemy manager, the pause menu, the host bridge). Each service fills its slots when it registers; an empty slot stands for an absent
// service. Tests put fakes in and restore the slots afterwards (ScopedServiceSlots). Main thread.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "platform/math/Vec.h"
#include "platform/object/Object.h"

namespace SoundManager {
class EffectSoundBank;
}

namespace Game {

class Enemy;
class StoryCharacter;
class TutorialPrompt;
enum class AlertLevel : int32_t;
enum class FadeMode : int32_t;

struct ServiceSlots {
    // The HUD's damage indicator.
    std::function<void()> showDamageIndicator;

    // The tutorial manager: the prompt shown now (absent when none), whether a prompt was shown
    // in this run, showing one and dismissing one.
    std::function<engine::Ref<TutorialPrompt>()> currentTutorial;
    std::function<bool(const engine::Ref<TutorialPrompt>&)> hasShownTutorial;
    std::function<void(const engine::Ref<TutorialPrompt>&)> showTutorial;
    std::function<void(const engine::Ref<TutorialPrompt>&)> dismissPrompt;

    // The enemy manager hears of the player's death and resurrection.
    std::function<void()> onPlayerDeath;
    std::function<void()> onPlayerResurrect;

    // The room manager: the floor's height below a point.
    std::function<float(const engine::Vec3&)> floorHeight;

    // True while the scene has a pause menu.
    std::function<bool()> hasPauseMenu;

    // The host bridge: a short tip, and a rewarded video whose reward runs later (once per
    // confirmation from the host). Empty while no bridge exists.
    std::function<void(std::string_view)> showTip;
    std::function<void(std::function<void()>)> openVideo;

    // The enemy manager: raises the enemies within the distance of a point to the level, as a
    // noise alert or not.
    std::function<void(const engine::Vec3& point, float distance, AlertLevel level, bool isNoise)> alertNearbyEnemies;

    // The enemy manager's active enemies, in its order; empty without a manager.
    std::function<std::span<const engine::Ref<Enemy>>()> activeEnemies;

    // True while the pause menu shows; empty reads as false.
    std::function<bool()> isPauseMenuShowing;
    // The HUD: a screen fade (mode, seconds, seconds before it starts), and a dialogue line
    // with its speaker (absent for none).
    std::function<void(FadeMode, float duration, float delay)> fadeScreen;
    std::function<void(std::string_view text, const engine::Ref<StoryCharacter>& character)> showDialogue;
    // The HUD's manual fade of the whole screen, 0 (clear) to 1 (black).
    std::function<void(float)> setHudFadeLevel;

    // The HUD: whether a screen fade runs.
    std::function<bool()> isHudFading;

    static ServiceSlots& Get() noexcept;
};

// Keeps the slots as they were and puts them back when it goes.
class ScopedServiceSlots {
public:
    ScopedServiceSlots() : saved_(ServiceSlots::Get()) {}
    ~ScopedServiceSlots() { ServiceSlots::Get() = std::move(saved_); }
    ScopedServiceSlots(const ScopedServiceSlots&) = delete;
    ScopedServiceSlots& operator=(const ScopedServiceSlots&) = delete;
    ServiceSlots& operator*() noexcept { return ServiceSlots::Get(); }
    ServiceSlots* operator->() noexcept { return &ServiceSlots::Get(); }

private:
    ServiceSlots saved_;
};

}  // namespace Game
