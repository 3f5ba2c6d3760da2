#pragma once
// The player's camera rig: the cameras it holds, the shake layer and the blood effects.
#include <vector>

#include "framework/engine/Singleton.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace engine {
class Camera;
}

namespace Game {

class BloodCamera;
class CameraShake;
class IPlayer;

class PlayerCamera final : public Framework::SingletonBehaviour<PlayerCamera> {
    ENGINE_TYPE(PlayerCamera, engine::Behaviour, "Game.PlayerCamera");

public:
    enum class PostProcessingState : int32_t { Normal = 0, Dead = 1, Paused = 2 };
    ENGINE_NESTED_ENUM(PostProcessingState, "Game.PlayerCamera.PostProcessingState", Normal, Dead, Paused);

    engine::Camera* MainCamera() const noexcept;
    engine::Camera* DiegeticCamera() const noexcept;
    CameraShake* GetCameraShake() const noexcept;
    BloodCamera* Blood() const noexcept;
    // The player the rig belongs to; null when it sits outside one.
    IPlayer* Player() const noexcept;
    const std::vector<engine::Ref<engine::Camera>>& Cameras() const noexcept { return _cameras; }

    // Places the rig (scripted camera moves of the level).
    void SetPositionAndRotation(const engine::Vec3& position, const engine::Quat& rotation);

    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::Camera> _diegeticCamera;

protected:
    void OnCreate() override;

private:
    std::vector<engine::Ref<engine::Camera>> _cameras;
    engine::Ref<engine::Component> _player;
    engine::Ref<CameraShake> _shake;
    engine::Ref<BloodCamera> _blood;
};

}  // namespace Game
