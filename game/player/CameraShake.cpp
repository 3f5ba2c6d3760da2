/*
 * Combines shakes, a spring load and recoil into the camera's local pose once per late frame.
 * Requests only queue entries or push the recoil target; the late update ages the shakes, advances
 * the spring, eases the recoil and then overwrites position and rotation. Shakes turn the camera
 * through noise, while the spring and the recoil's z shift it along its local z axis. With none of
 * them active, the position is eased back to zero instead.
 */
#include "game/player/CameraShake.h"

#include "framework/math/Easing.h"
#include "framework/math/MathUtilsSmoothing.h"
#include "framework/math/Noise.h"
#include "platform/core/Time.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/math/Scalar.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

namespace Game {

namespace {

// Room for the shakes that usually overlap, so that adding one allocates nothing.
constexpr size_t kShakeCapacity = 16;
constexpr float kLinearRecoilScale = 0.05f;
constexpr float kSpringRestThreshold = 0.001f;

}  // namespace

// The share of its strength a shake still has. With a duration of 0.1 s and a damping of 1 it is 1
// up to 0.1 s, 0.5 at 0.15 s and 0 from 0.2 s on.
float CameraShake::Shake::Remaining(float now) const {
    const float elapsed = now - _startTime;
    if (elapsed <= _duration) return 1.0f;
    return 1.0f - engine::math::Clamp01((elapsed - _duration) * _damping / _duration);
}

float CameraShake::Shake::CurrentMagnitude(float now) const { return _magnitude * Remaining(now); }
// The frequency fades along with the magnitude, so a dying shake also slows down.
float CameraShake::Shake::CurrentFrequency(float now) const { return _frequency * Remaining(now); }

// The prime and hold phases depend only on the time, but the release advances the stored offset
// and velocity, so this must run once per frame. With a prime of 0.25 s and a hold of 0.1 s, the
// release begins after 0.35 s.
float CameraShake::SpringLoad::CalulateCurrentOffset(float now, float damping, float frequency) {
    const float t = now - _startTime;
    // A prime of 0 skips this branch and with it the division by the prime.
    if (t < _primeDuration) {
        _currentOffset = Framework::Easing::Ease(0.0f, _springDistance, t / _primeDuration, Framework::EasingType::SineIn);
    } else if (t - _primeDuration <= _holdDuration) {
        _currentOffset = _springDistance;
    } else {
        Framework::MathUtils::SimpleHarmonicMotion(_currentOffset, _currentVelocity, 0.0f, damping, frequency);
        // Both values must be small: a swinging spring passes through offset 0 at speed, so the
        // offset alone would end the motion too early.
        _finished = engine::math::Abs(_currentOffset) < kSpringRestThreshold &&
                    engine::math::Abs(_currentVelocity) < kSpringRestThreshold;
    }
    return _currentOffset;
}

void CameraShake::OnCreate() {
    _shakes.reserve(kShakeCapacity);
    // One place is enough, as AddSpringLoad clears the list before it adds.
    _springs.reserve(1);
    const float r1 = engine::Random::Value();
    const float r2 = engine::Random::Value();
    const float r3 = engine::Random::Value();
    _time = engine::Vec3(r1, r2 + r3, 0.0f);
    _camera = Owner().Get<engine::Camera>();
}

void CameraShake::AddShake(float magnitude, float duration) {
    // Written as a negation so that NaN is refused along with zero and negative magnitudes.
    if (!(magnitude > 0.0f)) return;
    Shake shake;
    shake._magnitude = magnitude;
    // Stronger shakes are also faster: a magnitude of 0.2 with a scale of 4 moves through the
    // noise at 0.8 units per second.
    shake._frequency = magnitude * _frequencyScale;
    shake._duration = duration;
    shake._startTime = engine::Time::Now();
    shake._damping = _dampingScale;
    _shakes.push_back(shake);
}

void CameraShake::SetShake(float magnitude, float duration) {
    // A magnitude of 0 or less therefore just ends the running shakes, since AddShake then adds
    // nothing.
    _shakes.clear();
    AddShake(magnitude, duration);
}

void CameraShake::StopShaking(bool instantly) {
    _shakes.clear();
    // Otherwise the position is left to the late update. Spring loads and recoil are kept and can
    // move the camera again.
    if (instantly) GetTransform().SetLocalPosition(engine::Vec3());
}

void CameraShake::AddSpringLoad(float magnitude, float primeDuration, float holdDuration) {
    // A zero request leaves a running spring load untouched.
    if (magnitude == 0.0f) return;
    _springs.clear();
    SpringLoad spring;
    spring._springDistance = magnitude;
    spring._primeDuration = primeDuration;
    spring._holdDuration = holdDuration;
    spring._startTime = engine::Time::Now();
    _springs.push_back(spring);
}

void CameraShake::AddRecoil(const engine::Vec3& recoil, float maxRecoil) {
    // Kicks add up to the cap: a target of 3 plus 4 under a cap of 5 becomes 5. For z the cap
    // applies after scaling, so a kick of 2 counts as 0.1.
    _targetRecoil.x = engine::math::Min(maxRecoil, _targetRecoil.x + recoil.x);
    _targetRecoil.y = engine::math::Min(maxRecoil, _targetRecoil.y + recoil.y);
    _targetRecoil.z = engine::math::Min(maxRecoil, _targetRecoil.z + recoil.z * kLinearRecoilScale);
}

void CameraShake::OnLateFrame() {
    using Framework::MathUtils::Approach;
    const float now = engine::Time::Now();
    float magnitude = 0.0f;
    float frequency = 0.0f;
    for (size_t i = 0; i < _shakes.size();) {
        const float current = _shakes[i].CurrentMagnitude(now);
        if (current <= 0.0f) {
            // Erasing moves the next shake into this index, so i advances only when an entry is
            // kept.
            _shakes.erase(_shakes.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Shakes do not add up: 0.2 and 0.3 together show as 0.3.
        magnitude = engine::math::Max(magnitude, current);
        frequency = engine::math::Max(frequency, _shakes[i].CurrentFrequency(now));
        ++i;
    }
    float springOffset = 0.0f;
    for (size_t i = 0; i < _springs.size();) {
        // Added before the finished check, so a spring's last small offset still counts in this
        // frame.
        springOffset += _springs[i].CalulateCurrentOffset(now, _springLoadDamping, _springLoadFrequency);
        if (_springs[i].IsFinished()) {
            _springs.erase(_springs.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }

    engine::Transform& transform = GetTransform();
    const bool recoilAtRest = _targetRecoil.x == 0.0f && _targetRecoil.y == 0.0f && _targetRecoil.z == 0.0f;
    if (magnitude <= 0.0f && recoilAtRest && _springs.empty()) {
        transform.SetLocalPosition(Approach(transform.LocalPosition(), engine::Vec3(), _dampingScale));
        return;
    }

    // The current recoil chases the target before the target decays toward 0, so a kick first
    // rises and then settles.
    _currentRecoil.x = Approach(_currentRecoil.x, _targetRecoil.x, _angularRecoilSpeed);
    _currentRecoil.y = Approach(_currentRecoil.y, _targetRecoil.y, _angularRecoilSpeed);
    _currentRecoil.z = Approach(_currentRecoil.z, _targetRecoil.z, _linearRecoilSpeed);
    _targetRecoil.x = Approach(_targetRecoil.x, 0.0f, _angularRecoilDampingSpeed);
    _targetRecoil.y = Approach(_targetRecoil.y, 0.0f, _angularRecoilDampingSpeed);
    _targetRecoil.z = Approach(_targetRecoil.z, 0.0f, _linearRecoilDampingSpeed);

    const float step = engine::Time::Step();
    // The frequency is accumulated into the noise position instead of being multiplied by the
    // time, so a change of frequency alters the pace without a jump in the noise.
    _time = _time + engine::Vec3(frequency * step, frequency * step, frequency * step);

    // The spring offset is subtracted, so a positive distance pulls the camera back: a recoil of
    // 0.1 and an offset of 0.25 give z = -0.15.
    transform.SetLocalPosition(engine::Vec3(0.0f, 0.0f, _currentRecoil.z - springOffset));
    const engine::Quat recoil = engine::Quat::FromEuler(-_currentRecoil.x, _currentRecoil.y, 0.0f);
    // The magnitude scales the maximum angles: 0.2 with a maximum pitch of 5 turns a noise value
    // of 1 into 1 degree.
    const engine::Quat noise = engine::Quat::FromEuler(magnitude * _maxPitch * Framework::Noise::GetPerlin(_time.y),
                                                       magnitude * _maxYaw * Framework::Noise::GetPerlin(_time.x),
                                                       magnitude * _maxRoll * Framework::Noise::GetPerlin(_time.z));
    transform.SetLocalRotation(recoil * noise);
}

ENGINE_DESCRIBE(CameraShake::ShakeData) {
    ENGINE_FIELD(Amount);
    ENGINE_FIELD(Duration);
}
ENGINE_DESCRIBE(CameraShake::SpringLoadData) {
    ENGINE_FIELD(Distance);
    ENGINE_FIELD_ALIAS(PrimeDuration, "Prime");
    ENGINE_FIELD_ALIAS(HoldDuration, "Hold");
}
ENGINE_DESCRIBE(CameraShake) {
    ENGINE_FIELD(_springLoadDamping);
    ENGINE_FIELD(_springLoadFrequency);
    ENGINE_FIELD(_angularRecoilSpeed);
    ENGINE_FIELD(_linearRecoilSpeed);
    ENGINE_FIELD(_angularRecoilDampingSpeed);
    ENGINE_FIELD(_linearRecoilDampingSpeed);
    ENGINE_FIELD(_frequencyScale);
    ENGINE_FIELD(_dampingScale);
    ENGINE_FIELD(_maxRoll);
    ENGINE_FIELD(_maxPitch);
    ENGINE_FIELD(_maxYaw);
}

}  // namespace Game
