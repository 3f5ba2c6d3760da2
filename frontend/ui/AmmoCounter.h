#pragma once
// The ammunition counter: one bobbing round per shot left in the held weapon. A new weapon or
// a refill rebuilds the row; rounds that are spent play their sprite animation.
#include <cstdint>
#include <optional>

#include "framework/engine/ChildPool.h"
#include "frontend/ui/UIImageAnimator.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/Graphic.h"

namespace Game {
class Weapon;
}

namespace Frontend {

// One round of the counter; its image bobs up and down from where it started.
class AmmoCounterBullet final : public engine::Behaviour {
    ENGINE_TYPE(AmmoCounterBullet, engine::Behaviour, "Game.AmmoCounterBullet");

public:
    Frontend::UIImageAnimator* UIImageAnimator() const noexcept { return _uiImageAnimator.TryGet(); }

    engine::Ref<engine::Image> _bulletImage;
    float _bobAmount = 0.0f;
    engine::Ref<Frontend::UIImageAnimator> _uiImageAnimator;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Vec3 _defaultLocalPosition;
    float _seed = 0.0f;
};

class AmmoCounter final : public engine::Behaviour {
    ENGINE_TYPE(AmmoCounter, engine::Behaviour, "Game.AmmoCounter");

public:
    AmmoCounter() = default;
    AmmoCounter(const AmmoCounter& other);

    // The rounds shown (the pool's elements in use).
    int32_t BulletCount() const;
    // Any element of the pool, in use or not; ArgumentOutOfRange outside it.
    AmmoCounterBullet& Bullet(int32_t index) const;

    engine::Ref<engine::SceneObject> _bulletPrototype;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    std::optional<Framework::ChildPool<AmmoCounterBullet>> _bullets;
    engine::Ref<Game::Weapon> _lastWeapon;
    int32_t _lastAmmoCount = 0;
};

}  // namespace Frontend
