#pragma once
// The optional ammunition of a weapon: it starts full and runs down with each use.
#include <cstdint>

#include "platform/scene/SceneTypes.h"

namespace Game {

class AmmoStorage final : public engine::Behaviour {
    ENGINE_TYPE(AmmoStorage, engine::Behaviour, "Game.AmmoStorage");

public:
    // Some left, or the infinite-ammunition cheat is on.
    bool HasSomeAmmo() const noexcept;
    int32_t CurrentAmmo() const noexcept { return _currentAmmo; }
    int32_t StartingAmmo() const noexcept { return _startingAmmo; }

    // One less unless the cheat is on; running dry after the shooting prompt was shown brings
    // up the throwing prompt.
    void ConsumeAmmo();
    // No upper limit.
    void AddAmmo(int32_t amount);
    void ReplenishAmmo() noexcept { _currentAmmo = _startingAmmo; }

    int32_t _startingAmmo = 10;

protected:
    void OnCreate() override;

private:
    int32_t _currentAmmo = 0;
};

}  // namespace Game
