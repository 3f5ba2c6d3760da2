#pragma once
// The blood splashes of the level, made by the player's camera rig on request: the next
// template of a shuffled bag, turned toward the blow, in the caller's colour or the level's.
// Splashes never leave decals.
#include <vector>

#include "framework/data/ShuffleBag.h"
#include "platform/assets/SceneFile.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class Enemy;

class BloodCamera final : public engine::Behaviour {
    ENGINE_TYPE(BloodCamera, engine::Behaviour, "Game.BloodCamera");

public:
    static constexpr int32_t MAX_SPLATTERS_PER_ENEMY = 2;
    static constexpr int32_t MAX_DECALS_PER_ENEMY = 2;

    // An empty BloodFX raises the shuffle bag's error.
    void SpawnBlood(const engine::Vec3& position, const engine::Vec3& direction, bool spawnDecalToo, Enemy* enemy) {
        SpawnBlood(position, direction, _defaultColour, spawnDecalToo, enemy);
    }
    void SpawnBlood(const engine::Vec3& position, const engine::Vec3& direction, const engine::Color& colour,
                    bool spawnDecalToo, Enemy* enemy);
    // Creates nothing.
    void SpawnBackSplatter(const engine::Vec3&, const engine::Vec3&, const engine::Vec3&, Enemy*) {}
    void SpawnBackSplatter(const engine::Vec3&, const engine::Vec3&, const engine::Vec3&, const engine::Color&,
                           Enemy*) {}
    // Degrees about the vertical axis of a splash along the direction.
    static float SplashYaw(const engine::Vec3& direction);
    const engine::Color& DefaultColour() const noexcept { return _defaultColour; }

    std::vector<engine::Ref<engine::Template>> BloodFX;
    engine::Ref<engine::Template> BloodAttach;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    Framework::ShuffleBag<engine::Ref<engine::Template>> _effectBag;
    engine::Color _defaultColour{0.8679245f, 0.2169811f, 0.6776269f, 1.0f};
};

}  // namespace Game
