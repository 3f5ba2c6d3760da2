#pragma once
// The player's first-person arms. Exactly the item rig of the held item is shown. The hands'
// animator states carry HandAnimatorState behaviours that say from which moment of each state
// the player may shoot, throw, interact or pick up a weapon, and whether the arms bob; the
// rig turns them into four permissions. Custom hand animations run one at a time and lock
// the permissions while they play; so does a throw.
#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/math/ValuePairs.h"
#include "game/enemies/BetterAnimatorStateBehaviour.h"
#include "game/player/FirstPersonRig.h"
#include "game/player/HoldableObjectType.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace Game {

class HandRigAnimation;
class Player;
class Weapon;

// An animator state's hand permissions: each pair's value is the normalised time of the
// state from which the action is allowed.
class HandAnimatorState final : public BetterAnimatorStateBehaviour {
    ENGINE_TYPE(HandAnimatorState, BetterAnimatorStateBehaviour, "Game.HandAnimatorState");

public:
    Framework::BoolFloatPair CanThrow;
    Framework::BoolFloatPair CanShoot;
    Framework::BoolFloatPair CanInteract;
    Framework::BoolFloatPair CanPickup;
    bool Bob = true;
};

class HandRig final : public FirstPersonRig {
    ENGINE_TYPE(HandRig, FirstPersonRig, "Game.HandRig");

public:
    HandRig() = default;
    HandRig(const HandRig& other) : FirstPersonRig(other), _leftHand(other._leftHand), _rightHand(other._rightHand) {}

    // The state's permission, and no custom animation playing.
    bool CanShoot() const noexcept { return _canShootFromCurrentState && !_isPlayingCustomAnimation; }
    bool CanThrow() const noexcept { return _canThrowFromCurrentState && !_isPlayingCustomAnimation; }
    bool CanInteract() const noexcept { return _canInteractFromCurrentState && !_isPlayingCustomAnimation; }
    bool CanPickupWeapon() const noexcept { return _canPickupFromCurrentState && !_isPlayingCustomAnimation; }
    bool IsPlayingCustomAnimation() const noexcept { return _isPlayingCustomAnimation; }
    FirstPersonRig* CurrentRig() const { return _currentRig.TryGet(); }

    void PickUpWeapon(Weapon& weapon);
    // A shot of the held gun: the gun rig fires, then the hands play "Shoot".
    void FireWeapon(Weapon& weapon);
    // Plays the throw with the item rig current now; the weapon leaves the hand at the
    // release event. A death before the release drops the weapon instead.
    void ThrowWeapon(Weapon& weapon);
    // Hides the current item rig and drops the weapon.
    void DropWeapon(Weapon& weapon);
    // Starts a custom hand animation (prop may be absent; it is handed to the item rig).
    void PlayHandAnimation(const engine::Ref<HandRigAnimation>& animation, const engine::Ref<engine::SceneObject>& prop);
    // Parents the object to a hand anchor at the offsets, with scale 1.
    void HoldObject(engine::SceneObject& object, Handedness hand, const engine::Vec3& positionOffset = {},
                    const engine::Quat& rotationOffset = engine::Quat::Identity());

    // The plunger hook's phases on the animators: the cast resets the other phases' triggers
    // and fires "Shoot"; the finish fires "CatchPlungerEnd" when asked and tells the item rig.
    void CastPlunger(Weapon& weapon);
    void GrabPlungerCable(Weapon& weapon);
    void RetractPlunger(Weapon& weapon);
    void StartCatchingPlunger(Weapon& weapon);
    void FinishCatchingPlunger(Weapon& weapon, bool playAnimation);

    // On the hands' animator and, when there is one, the current item rig's.
    void TriggerAnimation(std::string_view name);
    void ResetAnimationTrigger(std::string_view name);
    void SetAnimatorParameter(std::string_view name, bool value);
    void SetAnimatorParameter(std::string_view name, int32_t value);

    // The first item rig showing the type; null for none.
    FirstPersonRig* GetRig(const HoldableObjectType* holdableObjectType) const;

    void OnAnimationEvent(AnimationEvent animationEvent, engine::Animator& animator, int layer) override;
    void OnHandAnimationCancelled(const engine::Ref<HandRigAnimation>& animation,
                                  const engine::Ref<engine::SceneObject>& prop) override;

    engine::Ref<engine::Transform> _leftHand;
    engine::Ref<engine::Transform> _rightHand;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    friend struct HandRigRoutines;

    void UpdatePermissions();
    void ShowOnly(FirstPersonRig* rig);
    static void SetShown(FirstPersonRig* rig, bool shown);
    bool PlayerIsDead() const;
    bool IsSettledInIdle() const;
    void EndCustomAnimation(FirstPersonRig* rig);

    engine::Ref<FirstPersonRig> _currentRig;
    engine::Ref<Player> _player;
    std::vector<engine::Ref<FirstPersonRig>> _subRigs;
    bool _isPlayingCustomAnimation = false;
    bool _isInIdleState = false;
    bool _isGoingToIdleState = false;
    bool _canThrowFromCurrentState = false;
    bool _canPickupFromCurrentState = false;
    bool _canInteractFromCurrentState = false;
    bool _canShootFromCurrentState = false;
    engine::Vec3 _basePosition;
    float _seed = 0.0f;
    float _currentIdleBob = 0.0f;
    float _currentRunBob = 0.0f;
};

}  // namespace Game
