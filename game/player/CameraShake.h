#pragma once
// Moves the main camera inside the player's rig by three additive motions: fading noise
// shakes (only the strongest shows, at the highest frequency present), one spring load at a
// time (a wind-up that springs back) and a recoil that kicks and settles.
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace engine {
class Camera;
}

namespace Game {

class CameraShake final : public engine::Behaviour {
    ENGINE_TYPE(CameraShake, engine::Behaviour, "Game.CameraShake");

public:
    // A shake request as weapons, kicks and props carry it.
    struct ShakeData {
        ENGINE_TYPE(ShakeData, engine::NoBase, "Game.CameraShake.ShakeData");

    public:
        float Amount = 0.2f;
        float Duration = 0.1f;
    };
    // A spring-load request: pulled back by Distance over the prime, held, then released.
    struct SpringLoadData {
        ENGINE_TYPE(SpringLoadData, engine::NoBase, "Game.CameraShake.SpringLoadData");

    public:
        float Distance = 0.25f;
        float PrimeDuration = 0.25f;
        float HoldDuration = 0.1f;
    };
    // A running shake: full until its duration, then fading over duration / damping.
    class Shake {
    public:
        float CurrentMagnitude(float now) const;
        float CurrentFrequency(float now) const;

        float _magnitude = 0.0f;
        float _frequency = 0.0f;
        float _duration = 0.0f;
        float _startTime = 0.0f;
        float _damping = 1.0f;

    private:
        float Remaining(float now) const;
    };
    // A running spring load.
    class SpringLoad {
    public:
        // This frame's offset; after the hold, one step of a damped spring toward rest.
        float CalulateCurrentOffset(float now, float damping, float frequency);
        bool IsFinished() const noexcept { return _finished; }

        float _springDistance = 0.0f;
        float _primeDuration = 0.0f;
        float _holdDuration = 0.0f;
        float _startTime = 0.0f;
        float _currentOffset = 0.0f;
        float _currentVelocity = 0.0f;

    private:
        bool _finished = false;
    };

    void AddShake(const ShakeData& shake) { AddShake(shake.Amount, shake.Duration); }
    // Adds a shake when the magnitude is above 0.
    void AddShake(float magnitude, float duration);
    // Every shake goes, then AddShake.
    void SetShake(float magnitude, float duration);
    // Every shake goes; when instantly, the camera's local position is zeroed at once.
    void StopShaking(bool instantly);
    void AddSpringLoad(const SpringLoadData& spring) {
        AddSpringLoad(spring.Distance, spring.PrimeDuration, spring.HoldDuration);
    }
    // A non-zero distance replaces every spring load by a new one starting now.
    void AddSpringLoad(float magnitude, float primeDuration, float holdDuration);
    // x pitch and y yaw in degrees, z metres (× 0.05) along the view; each capped by maxRecoil.
    void AddRecoil(const engine::Vec3& recoil, float maxRecoil);

    const engine::Vec3& TargetRecoil() const noexcept { return _targetRecoil; }
    const engine::Vec3& CurrentRecoil() const noexcept { return _currentRecoil; }
    size_t ShakeCount() const noexcept { return _shakes.size(); }
    size_t SpringLoadCount() const noexcept { return _springs.size(); }

    float _springLoadDamping = 0.1f;
    float _springLoadFrequency = 10.0f;
    float _angularRecoilSpeed = 8.0f;
    float _linearRecoilSpeed = 12.0f;
    float _angularRecoilDampingSpeed = 3.0f;
    float _linearRecoilDampingSpeed = 5.0f;
    float _frequencyScale = 4.0f;
    float _dampingScale = 1.0f;
    float _maxRoll = 10.0f;
    float _maxPitch = 5.0f;
    float _maxYaw = 5.0f;

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    std::vector<Shake> _shakes;
    std::vector<SpringLoad> _springs;
    engine::Vec3 _time;
    engine::Ref<engine::Camera> _camera;
    engine::Vec3 _targetRecoil;
    engine::Vec3 _currentRecoil;
};

}  // namespace Game
