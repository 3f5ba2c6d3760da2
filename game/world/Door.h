#pragma once
// A door. Least form: an opened door that can break swaps to its broken variant, whose loose
// pieces fly with the break force.
#include "platform/math/Vec.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneTypes.h"
#include "sound/SoundBank.h"

namespace Game {

class DamageType;

class Door final : public engine::Behaviour {
    ENGINE_TYPE(Door, engine::Behaviour, "Game.Door");

public:
    static constexpr float kHideBrokenDelay = 3.0f;

    bool CanBreak() const noexcept { return _canBreak; }
    // At most once, and only with a broken variant: the break sound, the broken variant shown
    // loose with the force as an impulse on each of its bodies, the intact door hidden; a
    // collision with the exploding-door shoes explodes; the pieces hide after 3 s.
    void Break(const engine::Vec3& breakForce, const engine::Ref<DamageType>& damageType);
    void HideBrokenDoor();

    engine::Ref<engine::SceneObject> _fixedDoor;
    engine::Ref<engine::SceneObject> _brokenDoor;
    engine::Ref<SoundManager::ImpactSoundBank> _breakSound;
    // Set once the door has opened and may break.
    bool _canBreak = false;

private:
    static engine::Routine HideLater(engine::Ref<Door> self);
};

}  // namespace Game
