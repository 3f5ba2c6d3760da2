#pragma once
// The cheat flags that the rest of the game tests, and the registry that drives them: every
// flag and action is a console command; in the editor they also have Shift shortcuts. All
// flags start off; only the cheats switch them, and they are not stored.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/input/Key.h"

namespace Game {

class Cheats {
public:
    Cheats() = delete;

    // The player takes no damage; locked doors open to kicks.
    static inline bool GodMode = false;
    // Ammunition is never used up.
    static inline bool InfiniteAmmo = false;
    // The music is driven to silence.
    static inline bool NoMusic = false;
    // The HUD and the debug overlays are hidden.
    static inline bool NoUI = false;
    // Enemies do not navigate.
    static inline bool StaticEnemies = false;
    // Enemies do not attack.
    static inline bool PassiveEnemies = false;
    // Every level shows as unlocked on the world map.
    static inline bool UnlockAllLevels = false;
    // Every shoe counts as unlocked.
    static inline bool UnlockAllShoes = false;

    // Switches every flag off (a test reset does this too).
    static void ResetFlags() noexcept;

    struct BoolCheat {
        std::string Name;
        bool* Field = nullptr;
        engine::Key Shortcut = engine::Key::None;
        bool IsEnabled = false;
    };
    struct ActionCheat {
        std::string Name;
        std::function<void()> Action;
        engine::Key Shortcut = engine::Key::None;
    };

    // Registers the cheats' step, the flags, the two actions and the further commands.
    static void Init();
    // The flag named `fieldName` (off from now on), as a cheat titled after it and as the
    // command fieldName in lower case. An unknown name throws ArgumentError.
    static void RegisterCheat(std::string_view fieldName, engine::Key shortcut);
    // An action, as the command `name` without spaces in lower case.
    static void RegisterCheat(std::string_view name, engine::Key shortcut, std::function<void()> action);
    static std::span<const BoolCheat> BoolCheats() noexcept;
    static std::span<const ActionCheat> ActionCheats() noexcept;
    // Shift + a cheat's key toggles or runs it; only in the editor.
    static void FrameStep();
    // The enabled cheats' names, one per line, while a level or a gameplay manager exists
    // and the UI is shown; only in the editor.
    static void GuiStep();
    // What GuiStep draws.
    static const std::string& EnabledCheatsText();

    static const std::string& KestrowDrawing();
    static const std::string& PandaDrawing();

private:
    static std::string Toggle(BoolCheat& cheat);
};

}  // namespace Game
