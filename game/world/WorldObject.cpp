/*
 * Answers kicks and bullet hits with the sounds of the object's world material; without a material
 * both stay silent, though kick listeners are still told.
 */
#include "game/world/WorldObject.h"

#include "game/world/WorldMaterial.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

void WorldObject::OnKicked(const PlayerMeleeAttack& attack, const engine::Vec3& position,
                           const engine::Vec3& direction, engine::Collider* collider) {
    if (OnObjectKicked.Count() > 0) OnObjectKicked.Raise(attack, position, direction, collider);
    // Read after the listeners have run, so one that calls SetMaterial changes the sound of this
    // same kick.
    if (const Game::WorldMaterial* material = _material.TryGet())
        SoundManager::EffectSoundBankExtenstions::Play(material->KickImpactSound, position);
}

void WorldObject::OnBulletImpact(const Projectile&, const engine::Vec3& position) {
    const Game::WorldMaterial* material = _material.TryGet();
    if (!material) return;
    // The delay is set on the instance Play returns; when there is none, no delay is drawn.
    if (engine::Ref<SoundManager::EffectSoundInstance> sound =
            SoundManager::EffectSoundBankExtenstions::Play(material->BulletImpactSound, position))
        sound->SetDelay(material->BulletImpactSoundDelay.ChooseRandom());
}

ENGINE_DESCRIBE(WorldObject) {
    ENGINE_FIELD(_material);
    ENGINE_METHOD(SetMaterial);
}

}  // namespace Game
