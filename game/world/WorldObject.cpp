#include "game/world/WorldObject.h"

#include "game/world/WorldMaterial.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

void WorldObject::OnKicked(const PlayerMeleeAttack&, const engine::Vec3&, const engine::Vec3&, engine::Collider*) {}

void WorldObject::OnBulletImpact(const Projectile&, const engine::Vec3& position) {
    const Game::WorldMaterial* material = _material.TryGet();
    if (!material) return;
    if (engine::Ref<SoundManager::EffectSoundInstance> sound =
            SoundManager::EffectSoundBankExtenstions::Play(material->BulletImpactSound, position))
        sound->SetDelay(material->BulletImpactSoundDelay.ChooseRandom());
}

ENGINE_DESCRIBE(WorldObject) { ENGINE_FIELD(_material); }

}  // namespace Game
