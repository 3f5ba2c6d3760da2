/*
 * Collects the rig's cameras, shake layer, blood effects and owning player once on creation, then
 * hands them out through getters that give null for a missing part. The main and diegetic cameras
 * come from the editor fields instead.
 */
#include "game/player/PlayerCamera.h"

#include "game/player/BloodCamera.h"
#include "game/player/CameraShake.h"
#include "game/player/IPlayer.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

namespace Game {

engine::Camera* PlayerCamera::MainCamera() const noexcept { return _mainCamera.TryGet(); }
engine::Camera* PlayerCamera::DiegeticCamera() const noexcept { return _diegeticCamera.TryGet(); }
CameraShake* PlayerCamera::GetCameraShake() const noexcept { return _shake.TryGet(); }
BloodCamera* PlayerCamera::Blood() const noexcept { return _blood.TryGet(); }
// The owner is stored as a component reference, so the interface has to be recovered by a cast on
// each call.
IPlayer* PlayerCamera::Player() const noexcept { return dynamic_cast<IPlayer*>(_player.TryGet()); }

void PlayerCamera::OnCreate() {
    SingletonBehaviour<PlayerCamera>::OnCreate();
    // Cleared first so that the list holds only what this search finds.
    _cameras.clear();
    for (engine::Camera* camera : Owner().FindAllInChildren<engine::Camera>())
        _cameras.emplace_back(camera);
    // Searches upwards, since the rig sits below the player.
    _player = dynamic_cast<engine::Component*>(Owner().FindInParents<IPlayer>(engine::Inactive::Include));
    _shake = Owner().FindInChildren<CameraShake>();
    _blood = Owner().FindInChildren<BloodCamera>();
}

void PlayerCamera::SetPositionAndRotation(const engine::Vec3& position, const engine::Quat& rotation) {
    GetTransform().SetWorldPose(position, rotation);
}

ENGINE_DESCRIBE(PlayerCamera) {
    ENGINE_FIELD(_mainCamera);
    ENGINE_FIELD(_diegeticCamera);
}

}  // namespace Game
