#pragma once
// The cheat flags that the rest of the game tests. All start off; only the cheats (through
// the console) switch them, and they are not stored.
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
};

}  // namespace Game
