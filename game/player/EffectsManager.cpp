/*
 * Spawns the visible and audible side of explosions and headshots, without dealing any harm. An
 * explosion first fills its absent parts from the defaults, then plays its sound, then spawns the
 * effect and last the scorch mark, each step dropping out by itself when its part is missing. The
 * performance setting holds back the spawned objects but not the sound. The floor height comes
 * through a service slot that may be unset, in which case no mark is made.
 */
#include "game/player/EffectsManager.h"

#include "game/player/ServiceSlots.h"
#include "game/state/GameSettings.h"
#include "game/state/LevelManager.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

void EffectsManager::CreateExplosionEffect(const engine::Vec3& position, engine::Ref<engine::Template> explosionTemplate,
                                           engine::Ref<engine::Template> scorchMarkTemplate,
                                           engine::Ref<SoundManager::EffectSoundBank> explosionSound, float scale) {
    // The references are taken by value, so filling in a default changes only this call's copy. A
    // default may itself be absent, which is why each part is tested again before use.
    if (!explosionTemplate) explosionTemplate = _defaultExplosionTemplate;
    if (!scorchMarkTemplate) scorchMarkTemplate = _defaultScorchmarkTemplate;
    if (!explosionSound) explosionSound = _defaultExplosionSound;
    if (explosionSound) SoundManager::EffectSoundBankExtenstions::Play(explosionSound, position);
    const bool effects = GameSettings::MobilePerformanceEffectsEnabled();
    if (effects && explosionTemplate)
        if (auto copy = explosionTemplate->Instantiate(position, engine::Random::UniformRotation()))
            copy->GetTransform().SetLocalScale(engine::Vec3(scale, scale, scale));
    const auto& floorHeight = ServiceSlots::Get().floorHeight;
    if (!effects || !scorchMarkTemplate || !floorHeight) return;
    const float floor = floorHeight(position);
    // Only a blast less than two units above the floor leaves a mark: with the floor at 1.5, a
    // blast at 3.0 does and one at 3.5 does not. A floor height that is not a number fails the
    // comparison as well and leaves none.
    if (!(position.y < floor + 2.0f)) return;
    // The mark turns only about the vertical axis so that it stays flat, whereas the explosion
    // itself may take any orientation.
    const engine::Quat turn = engine::Quat::FromAxisAngle(engine::Vec3::Up(), engine::Random::Range(0.0f, 360.0f));
    if (auto mark = scorchMarkTemplate->Instantiate(engine::Vec3(position.x, floor, position.z), turn))
        mark->GetTransform().SetLocalScale(engine::Vec3(scale, scale, scale));
}

void EffectsManager::CreateHeadshotEffect(const engine::Vec3& position) {
    if (!GameSettings::MobilePerformanceEffectsEnabled() || !_headshotEffectTemplate) return;
    auto copy = _headshotEffectTemplate->Instantiate(position, engine::Random::UniformRotation());
    if (!copy) return;
    // Inactive children are searched too, so a renderer that starts switched off is still tinted.
    engine::Renderer* renderer = copy->FindInChildren<engine::Renderer>(engine::Inactive::Include);
    const LevelManager* level = LevelManager::FindInstance().TryGet();
    // The tint follows the level's blood colour. Without a level manager, renderer or material the
    // effect still shows, in its template's own colour.
    if (renderer && level)
        if (auto material = renderer->GetMaterial()) material->SetColor("_Color", level->BloodColour());
}

ENGINE_DESCRIBE(EffectsManager) {
    ENGINE_FIELD(_defaultExplosionTemplate);
    ENGINE_FIELD(_defaultScorchmarkTemplate);
    ENGINE_FIELD(_defaultExplosionSound);
    ENGINE_FIELD(_headshotEffectTemplate);
}

}  // namespace Game
