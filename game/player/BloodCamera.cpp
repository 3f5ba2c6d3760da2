/*
 * Places blood splashes drawn from a shuffled bag of templates and adjusts each copy after it is
 * made. The bag is filled at creation, while the level's colour is read on the first frame; until
 * then, or without a level manager, splashes requested without a colour use the built-in one.
 */
#include "game/player/BloodCamera.h"

#include <cmath>

#include "game/state/LevelManager.h"
#include "platform/addons/BloodEffect.h"
#include "platform/math/Quat.h"
#include "platform/math/Scalar.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void BloodCamera::OnCreate() { _effectBag = Framework::ShuffleBag<engine::Ref<engine::Template>>(BloodFX); }

void BloodCamera::OnFirstFrame() {
    if (LevelManager* level = LevelManager::FindInstance().TryGet()) _defaultColour = level->BloodColour();
}

float BloodCamera::SplashYaw(const engine::Vec3& direction) {
    // atan2(x, z) is 0 along +z and 90 along +x, so (0, 0, 1) gives 270 and (1, 0, 0) gives 360.
    // The height of the direction plays no part, and the result is not wrapped to 0..360.
    return std::atan2(direction.x, direction.z) * engine::math::kRad2Deg + 180.0f + 90.0f;
}

void BloodCamera::SpawnBlood(const engine::Vec3& position, const engine::Vec3& direction, const engine::Color& colour,
                             bool /*spawnDecalToo*/, Enemy* /*enemy*/) {
    const engine::Ref<engine::Template> effect = _effectBag.GetNext();
    if (!effect) return;
    const engine::Quat rotation = engine::Quat::FromAxisAngle(engine::Vec3::Up(), SplashYaw(direction));
    engine::Ref<engine::SceneObject> copy = effect->Instantiate(position, rotation);
    if (!copy) return;
    if (auto* settings = copy->FindInChildren<engine::BloodEffectSettings>(engine::Inactive::Include)) {
        settings->lightIntensityMultiplier = 1.0f;
        settings->freezeDecalDisappearance = true;
        settings->colour = colour;
        settings->animationSpeed = 2.0f;
        settings->groundHeight = 0.0f;
        settings->decalPlacement = engine::BloodDecalPlacement::AverageOfForwardAndFloor;
    }
    // Decals go together with the objects that own them, inactive ones included, whatever decal
    // settings were made above.
    for (engine::BloodDecal* decal : copy->FindAllInChildren<engine::BloodDecal>(engine::Inactive::Include))
        engine::Destroy(engine::Ref<engine::Object>(&decal->Owner()));
}

ENGINE_DESCRIBE(BloodCamera) {
    ENGINE_FIELD(BloodFX);
    ENGINE_FIELD(BloodAttach);
}

}  // namespace Game
