/*
 * Gives the scenes compile-time names, so code can refer to a scene by a checked identifier in
 * place of a repeated literal.
 */
#pragma once
// The scene names the code and the catalogue refer to; scene data uses exactly these.
#include <string_view>

namespace Game {

// Only a holder for constants: the deleted constructor rules out instances. The constants are
// implicitly inline, so including the header in many places needs no separate definition, and each
// view points at a literal that lives as long as the program.
class SceneNames {
public:
    SceneNames() = delete;

    static constexpr std::string_view TitleScreen = "Title Screen";
    static constexpr std::string_view EndGameScreen = "End Game Screen";
    static constexpr std::string_view WorldMap = "World Map";
    static constexpr std::string_view ShoeSelectionScreen = "Shoe Selection Screen";
    static constexpr std::string_view LocationEndScreen = "Location End Screen";
    static constexpr std::string_view MeleeLevel = "Melee Level";
    static constexpr std::string_view FirstGunLevel = "First Gun Level";
    static constexpr std::string_view MazeLevel = "Maze Level";
    static constexpr std::string_view BarrelLevel = "Barrel Level";
    // Spacing differs from name to name: this one and "SuperBomberLevel" have no spaces, while
    // "Bomber Level" has one. A string comparison is exact, so the spelling must not be evened out
    // here alone.
    static constexpr std::string_view SampleScene = "SampleScene";
    static constexpr std::string_view BigRooms = "Big Rooms";
    static constexpr std::string_view SewerResidences = "Sewer Residences";
    static constexpr std::string_view SewerShotgunIntro = "Sewer Shotgun Intro";
    static constexpr std::string_view JacuzziLevel = "Jacuzzi Level";
    static constexpr std::string_view ShieldEnemyLevel = "Shield Enemy Level";
    static constexpr std::string_view GrenadeLevel = "Grenade Level";
    static constexpr std::string_view BombPit = "Bomb Pit";
    static constexpr std::string_view SlimePits = "Slime Pits";
    static constexpr std::string_view SnakemancerIntro = "Snakemancer Intro";
    static constexpr std::string_view SlimePassage = "Slime Passage";
    static constexpr std::string_view BomberLevel = "Bomber Level";
    static constexpr std::string_view SuperBomberLevel = "SuperBomberLevel";
    static constexpr std::string_view UltraRunNGun = "UltraRunNGun";
    static constexpr std::string_view TentacleIntro = "Tentacle Intro";
    // The underscore belongs to the scene name although the identifier drops it, so the string
    // cannot be derived from the identifier.
    static constexpr std::string_view SewerTheUltrahook = "Sewer_TheUltrahook";
    static constexpr std::string_view Sewer2Pipes1portaloo = "Sewer_2Pipes1portaloo";
    static constexpr std::string_view VictoryLevel = "Victory Level";
};

}  // namespace Game
