#pragma once
// What the player needs from parts of the game that sit elsewhere: the enemy manager, the
// tutorial prompts, the pause menu and the host bridge's tips and rewarded videos. Each part
// fills its slots when it registers; an empty slot stands for an absent service (no manager,
// no menu, no bridge). Tests put fakes in and restore the slots afterwards
// (ScopedPlayerSlots). Main thread.
#include <functional>
#include <string_view>

#include "platform/object/Object.h"

namespace Game {

class TutorialPrompt;

struct PlayerSlots {
    // The enemy manager hears of the player's death and resurrection.
    std::function<void()> onPlayerDeath;
    std::function<void()> onPlayerResurrect;

    // Tutorial prompts: show (ignored while another is shown), dismiss (only the one shown),
    // and the one on display (absent when none).
    std::function<void(const engine::Ref<TutorialPrompt>&)> showTutorial;
    std::function<void(const engine::Ref<TutorialPrompt>&)> dismissPrompt;
    std::function<engine::Ref<TutorialPrompt>()> currentTutorial;

    // True while the scene has a pause menu.
    std::function<bool()> hasPauseMenu;

    // The host bridge: a short tip, and a rewarded video whose reward runs later (once per
    // confirmation from the host). Empty while no bridge exists.
    std::function<void(std::string_view)> showTip;
    std::function<void(std::function<void()>)> openVideo;

    static PlayerSlots& Get() noexcept;
};

// Keeps the slots as they were and puts them back when it goes.
class ScopedPlayerSlots {
public:
    ScopedPlayerSlots() : saved_(PlayerSlots::Get()) {}
    ~ScopedPlayerSlots() { PlayerSlots::Get() = std::move(saved_); }
    ScopedPlayerSlots(const ScopedPlayerSlots&) = delete;
    ScopedPlayerSlots& operator=(const ScopedPlayerSlots&) = delete;
    PlayerSlots& operator*() noexcept { return PlayerSlots::Get(); }
    PlayerSlots* operator->() noexcept { return &PlayerSlots::Get(); }

private:
    PlayerSlots saved_;
};

}  // namespace Game
