#include "game/world/Door.h"

#include "game/player/Damage.h"
#include "game/player/ExplodingDoorAbility.h"
#include "game/player/IPlayer.h"
#include "game/player/Player.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

void Door::Break(const engine::Vec3& breakForce, const engine::Ref<DamageType>& damageType) {
    engine::SceneObject* broken = _brokenDoor.TryGet();
    if (!_canBreak || !broken) return;
    _canBreak = false;
    SoundManager::ImpactSoundBankExtenstions::Play(_breakSound, GetTransform().Position(), 5.0f);
    broken->GetTransform().SetParent(nullptr, engine::KeepWorld::Yes);
    broken->SetActive(true);
    if (engine::SceneObject* fixed = _fixedDoor.TryGet()) fixed->SetActive(false);
    for (engine::Rigidbody* body : broken->FindAllInChildren<engine::Rigidbody>(engine::Inactive::Include)) {
        body->AddForce(breakForce, engine::ForceMode::Impulse);
        body->SetCollisionDetectionMode(engine::CollisionDetection::ContinuousSpeculative);
    }
    if (damageType && damageType == DamageType::Collision())
        if (IPlayer* player = IPlayer::LevelPlayer())
            if (const Player* p = dynamic_cast<const Player*>(player))
                if (ExplodingDoorAbility* ability = p->GetAbility<ExplodingDoorAbility>())
                    ability->CreateExplosion(GetTransform().Position() + GetTransform().Up() * 1.25f);
    StartRoutine(HideLater(this));
}

void Door::HideBrokenDoor() {
    if (engine::SceneObject* broken = _brokenDoor.TryGet()) broken->SetActive(false);
}

engine::Routine Door::HideLater(engine::Ref<Door> self) {
    co_yield engine::WaitSeconds{kHideBrokenDelay};
    if (Door* door = self.TryGet()) door->HideBrokenDoor();
}

ENGINE_DESCRIBE(Door) {
    ENGINE_FIELD(_fixedDoor);
    ENGINE_FIELD(_brokenDoor);
    ENGINE_FIELD(_breakSound);
}

}  // namespace Game
