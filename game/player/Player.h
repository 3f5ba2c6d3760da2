#pragma once
// The one player of a gameplay level, on the root of the player's tree. It ties the parts
// together (camera rig, movement body, health, hand rig, kick rig), holds the lives and the
// short grace after a lost life, keeps the shoe's abilities by exact type and one state per
// influence, holds the weapon in the hands and does pickup, throw and drop with the hand
// rig, and finds the interactable the player looks at.
#include <array>
#include <cstdint>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/engine/Singleton.h"
#include "game/player/Damage.h"
#include "game/player/IDamagable.h"
#include "game/player/IPlayer.h"
#include "game/player/Influence.h"
#include "platform/assets/SceneFile.h"
#include "platform/math/Vec.h"
#include "platform/physics/Physics.h"

namespace engine {
class CapsuleCollider;
class Collider;
class MeshCollider;
class Rigidbody;
class SphereCollider;
}  // namespace engine

namespace Game {

class Ability;
class FootRig;
class HandRig;
class Health;
class Interactable;
class PlayerCamera;
class PlayerMovement;
class TutorialPrompt;
class Weapon;

enum class PlayerControlMode : int32_t { PlayerControlled = 0, CutsceneControlled = 1 };
ENGINE_ENUM(PlayerControlMode, "Game.PlayerControlMode", PlayerControlled, CutsceneControlled)

class Player final : public Framework::SingletonBehaviour<Player>,
                     public IPlayer,
                     public IDeathListener,
                     public IResurrectListener {
    ENGINE_TYPE(Player, engine::Behaviour, "Game.Player");

public:
    static constexpr float INTERACTION_DISTANCE = 1.5f;
    static constexpr float DEFAULT_HEIGHT = 1.75f;
    static constexpr float DEFAULT_RADIUS = 0.4f;
    static constexpr float DAMAGE_LIFE_GRACE_PERIOD = 0.15f;

    Player() = default;
    // A copy keeps the editor data; its state starts afresh.
    Player(const Player& other);

    // Class-level queries of the live player. The first four need one (MissingObject without).
    static engine::Vec3 Position();
    static engine::Vec3 CameraPosition();
    static engine::Vec3 CameraForward();
    static engine::Vec3 RigidbodyPosition();
    // The defaults without a player.
    static float Height();
    static float Radius();
    // Kills the player through its health; nothing without a player.
    static void ForceDeath();

    PlayerCamera* Camera() const;
    engine::Rigidbody* Rigidbody() const;
    Weapon* GetWeapon() const;
    PlayerMovement* Movement() const;
    HandRig* GetHandRig() const;
    Health* GetHealth() const;
    engine::CapsuleCollider* Hitbox() const;
    engine::SphereCollider* HeadCollider() const;
    FootRig* GetFootRig() const;
    PlayerControlMode ControlMode() const noexcept { return _controlMode; }
    Interactable* FocusedInteractable() const;
    int32_t RemainingLives() const noexcept { return _remainingLives; }
    int32_t MaxLives() const noexcept { return _maxLives; }
    int32_t LifeLossCount() const noexcept { return _lifeLossCount; }
    bool HasWeapon() const;
    bool LastLifeLostWasFromEnemy() const;
    // True once the player's health is gone.
    bool IsDead() const;

    void SetControlMode(PlayerControlMode mode) noexcept { _controlMode = mode; }
    // The rewarded refill: the literal 3 lives, whatever the maximum.
    void RefillLives() noexcept { _remainingLives = 3; }

    // Creates the template under the player and registers its Ability under its exact type.
    // A template without an Ability, or a second ability of a registered type, is refused
    // with an error.
    void AddAbility(const engine::Ref<engine::Template>& abilityTemplate);
    template <class T>
    bool HasAbility() const {
        return _abilities.find(std::type_index(typeid(T))) != _abilities.end();
    }
    template <class T>
    T* GetAbility() const {
        const auto it = _abilities.find(std::type_index(typeid(T)));
        return it == _abilities.end() ? nullptr : static_cast<T*>(it->second.TryGet());
    }
    template <class T>
    bool TryGetAbility(T*& ability) const {
        ability = GetAbility<T>();
        return ability != nullptr;
    }

    // The current level (0..1) of the influence; 0 for an influence the player has no state
    // for.
    float GetInfluenceLevel(const engine::Ref<Influence>& influence) const;
    // Raises the influence; an influence the player has no state for raises
    // ArgumentOutOfRange.
    void AddInfluence(const engine::Ref<Influence>& influence, float amount);

    void TryPickupWeapon(Weapon& weapon) override;
    Weapon* FindPickupWeapon(Weapon& initialWeapon);
    void ThrowWeapon();
    void DropWeapon();
    void SpawnPlayerWeapon(const engine::Ref<engine::Template>& weaponTemplate);
    Interactable* FindInteractable();

    bool ShouldIgnoreDamageThisFrame() const override;
    // Records the lost life; true when no life remains.
    bool ConsumeLife(engine::Component* source) override;
    Health* PlayerHealth() const override { return GetHealth(); }

    void OnDeath(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                 engine::Component* source, engine::Collider* target) override;
    void OnResurrect() override;

    // Points the game-state slots for the player at the live instance.
    static void ConnectSlots();

    // Editor data.
    engine::Ref<engine::CapsuleCollider> _hitbox;
    engine::Ref<engine::SphereCollider> _headCollider;
    engine::Ref<engine::MeshCollider> _bodyCollider;
    int32_t _maxLives = 3;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    void ShapeBody();
    void UpdateInteractionFocus();
    void FindParts();

    engine::Ref<PlayerCamera> _camera;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<PlayerMovement> _movement;
    engine::Ref<Health> _health;
    engine::Ref<HandRig> _handRig;
    engine::Ref<FootRig> _footRig;

    engine::Ref<Weapon> _weapon;
    engine::Ref<Interactable> _focusedInteractable;
    engine::Ref<TutorialPrompt> _lastShownInteractableTutorial;
    std::unordered_map<std::type_index, engine::Ref<Ability>> _abilities;
    // One state per influence, in the order of the influence list.
    std::vector<std::pair<engine::Ref<Influence>, Influence::State>> _influences;
    std::vector<std::string> _influenceLines;
    PlayerControlMode _controlMode = PlayerControlMode::PlayerControlled;
    float _height = DEFAULT_HEIGHT;
    float _radius = DEFAULT_RADIUS;
    int32_t _remainingLives = 3;
    float _lastLifeLostTime = -999.0f;
    engine::Ref<engine::Component> _lastLifeLostSource;
    int32_t _lifeLossCount = 0;
    std::array<engine::RaycastHit, 64> _interactionHits{};
};

ENGINE_EXECUTION_ORDER(Player, -400);

}  // namespace Game
