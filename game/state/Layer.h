#pragma once
// The physics layers: their indices, their names and which pairs of them collide.
//
// Layers 2, 3, 6, 7 and 31 carry no name and nothing uses them. ApplyCollisionSettings runs
// before the first scene: it names the layers and sets the engine's layer matrix so that
// exactly the pairs of its table collide (every pair it does not list, including those with
// an unnamed layer, does not).
#include <cstdint>
#include <string_view>

#include "platform/reflect/Reflect.h"

namespace Game {

class Layer {
public:
    Layer() = delete;

    static constexpr int32_t Default = 0;
    static constexpr int32_t TransparentFX = 1;
    static constexpr int32_t Water = 4;
    static constexpr int32_t UI = 5;
    static constexpr int32_t Wall = 8;
    static constexpr int32_t Prop = 9;
    static constexpr int32_t Player = 10;
    static constexpr int32_t Enemy = 11;
    static constexpr int32_t PlayerHitbox = 12;
    static constexpr int32_t PlayerWeapon = 13;
    static constexpr int32_t Projectile = 14;
    static constexpr int32_t PropNonColliding = 15;
    static constexpr int32_t Roof = 16;
    static constexpr int32_t Blood = 17;
    static constexpr int32_t Effect = 18;
    static constexpr int32_t Critter = 19;
    static constexpr int32_t DiegeticUI = 20;
    static constexpr int32_t PostProcess = 21;
    static constexpr int32_t Trigger = 22;
    static constexpr int32_t Floor = 23;
    static constexpr int32_t Door = 24;
    static constexpr int32_t Background = 25;
    static constexpr int32_t Decal = 26;
    static constexpr int32_t InvisibleWall = 27;
    static constexpr int32_t FloorFeature = 28;
    static constexpr int32_t EnemyNavigation = 29;
    static constexpr int32_t EnemyHitbox = 30;

    // The layer's name; empty for an unnamed index (or one outside 0..31).
    static std::string_view NameOf(int32_t layer) noexcept;

    // Names the layers and sets the engine's layer-pair matrix from the table.
    static void ApplyCollisionSettings();
};

enum class LayerName : int32_t {
    Default = 0,
    TransparentFX = 1,
    Water = 4,
    UI = 5,
    Wall = 8,
    Prop = 9,
    Player = 10,
    Enemy = 11,
    PlayerHitbox = 12,
    PlayerWeapon = 13,
    Projectile = 14,
    PropNonColliding = 15,
    Roof = 16,
    Blood = 17,
    Effect = 18,
    Critter = 19,
    DiegeticUI = 20,
    PostProcess = 21,
    Trigger = 22,
    Floor = 23,
    Door = 24,
    Background = 25,
    Decal = 26,
    InvisibleWall = 27,
    FloorFeature = 28,
    EnemyNavigation = 29,
    EnemyHitbox = 30,
};
ENGINE_ENUM(LayerName, "Game.LayerName", Default, TransparentFX, Water, UI, Wall, Prop, Player, Enemy, PlayerHitbox,
            PlayerWeapon, Projectile, PropNonColliding, Roof, Blood, Effect, Critter, DiegeticUI, PostProcess, Trigger,
            Floor, Door, Background, Decal, InvisibleWall, FloorFeature, EnemyNavigation, EnemyHitbox)

}  // namespace Game
