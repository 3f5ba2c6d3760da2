/*
 * Runs a roach from its first frame to its death and holds the on/off rule that the skeleton and
 * the security camera also use. The first frame hides the corpse, starts a muted scuttle loop and
 * registers for culling. From then on culling switches the whole object on and off, until a hit
 * undoes that setup, leaves the corpse behind and destroys the roach.
 */
#include "game/enemies/Roach.h"

#include "game/player/BloodCamera.h"
#include "game/player/Damage.h"
#include "game/player/PlayerCamera.h"
#include "game/state/GameplayManager.h"
#include "game/world/CullingManager.h"
#include "game/world/Room.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sound/EffectSoundInstance.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

using engine::Vec3;

namespace {
constexpr float kFallenOutHeight = -10.0f;
}

// The order of the tests is the rule. NeverCull wins even over falling out, and falling out wins
// over visibility. With any other distance a visible room keeps the object on even when isVisible
// is false.
bool IsInhabitantOn(bool isVisible, const Room* room, CullingDistance distance, bool fallenOut) {
    if (distance == CullingDistance::NeverCull) return true;
    if (distance == CullingDistance::AlwaysCull || fallenOut) return false;
    if (room != nullptr && room->IsCullingVisible()) return true;
    return isVisible;
}

// Copies the authored fields only, so a copy starts alive and without a sound instance, and makes
// its own in OnFirstFrame.
Roach::Roach(const Roach& other)
    : engine::Behaviour(other),
      _scuttleSound(other._scuttleSound),
      _deathSound(other._deathSound),
      _bloodColour(other._bloodColour),
      _corpse(other._corpse),
      _bloodTransform(other._bloodTransform) {}

void Roach::OnFirstFrame() {
    if (engine::SceneObject* corpse = _corpse.TryGet()) corpse->SetActive(false);
    _scuttleSoundInstance =
        SoundManager::EffectSoundBankExtenstions::Play(_scuttleSound, engine::Ref<engine::Transform>(&GetTransform()));
    if (SoundManager::EffectSoundInstance* s = _scuttleSoundInstance.TryGet()) {
        s->SetLooping(true);
        s->SetVolumeMultiplier(0.0f);
    }
    if (CullingManager* culling = CullingManager::Instance().TryGet()) culling->RegisterCullable(this);
}

void Roach::OnDamageTaken(const Damage& damage, const Vec3&, const Vec3& direction, engine::Component*,
                          engine::Collider*) {
    // A further hit before the object is gone would otherwise spawn blood and count the kill
    // again.
    if (_isDead) return;
    const DamageType* type = damage.Type.TryGet();
    // A hit without a type still kills. A door hit returns before _isDead is set, so a later hit
    // can still kill.
    if (type != nullptr && type->Name() == "Door") return;
    _isDead = true;
    if (SoundManager::EffectSoundInstance* s = _scuttleSoundInstance.TryGet()) s->StopAndDestroy();
    _scuttleSoundInstance = {};
    const Vec3 position = GetTransform().Position();
    SoundManager::EffectSoundBankExtenstions::Play(_deathSound, position);
    if (PlayerCamera* camera = PlayerCamera::Instance().TryGet())
        if (BloodCamera* blood = camera->Blood()) blood->SpawnBlood(position, direction, _bloodColour, false, nullptr);
    if (engine::SceneObject* corpse = _corpse.TryGet()) {
        // Detached before the owner is destroyed at the end, so the corpse does not go with it.
        corpse->GetTransform().SetParent(nullptr, engine::KeepWorld::Yes);
        corpse->SetActive(true);
    }
    if (engine::Transform* splat = _bloodTransform.TryGet()) {
        splat->SetLocalScale(splat->LocalScale() * engine::Random::Range(1.0f, 1.3f));
        const Vec3 euler = splat->LocalEulerAngles();
        // Only the turn about y is random; the splat keeps its tilt in x and z.
        splat->SetLocalEulerAngles(Vec3(euler.x, engine::Random::Range(0.0f, 360.0f), euler.z));
    }
    if (CullingManager* culling = CullingManager::Instance().TryGet()) culling->DeregisterCullable(this);
    if (GameplayManager* gameplay = GameplayManager::Instance().TryGet()) gameplay->OnRoachKilled();
    engine::Destroy(engine::Ref<engine::Object>(&Owner()));
}

Vec3 Roach::GetCullingPosition() { return GetTransform().Position(); }

void Roach::OnCullingChanged(bool isVisible, Room* room, CullingDistance distance) {
    // At y = -10.5 the roach counts as fallen out and is switched off, unless its distance is
    // NeverCull.
    Owner().SetActive(IsInhabitantOn(isVisible, room, distance, GetTransform().Position().y < kFallenOutHeight));
}

ENGINE_DESCRIBE(Roach) {
    ENGINE_FIELD(_scuttleSound);
    ENGINE_FIELD(_deathSound);
    ENGINE_FIELD(_bloodColour);
    ENGINE_FIELD(_corpse);
    ENGINE_FIELD(_bloodTransform);
    type.Implements<IDamagable>();
    type.Implements<ICullable>();
}

}  // namespace Game
