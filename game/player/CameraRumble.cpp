/*
 * Moves an object's local position and rotation each frame by smooth noise around the pose it had
 * on the first frame. Two noise coordinates advance together at the rumble speed, and the six axes
 * sample the noise from them.
 */
#include "game/player/CameraRumble.h"

#include "platform/core/Time.h"
#include "platform/math/Noise.h"
#include "platform/math/Random.h"

namespace Game {

namespace {

constexpr float kSeedRange = 10000.0f;

// Noise in -1..1 from the 0..1 form.
float Signed(float x, float y) { return 2.0f * engine::Noise::Perlin2D(x, y) - 1.0f; }

}  // namespace

void CameraRumble::OnFirstFrame() {
    _defaultLocalPosition = GetTransform().LocalPosition();
    _defaultLocalRotation = GetTransform().LocalRotation();
    // Random starting points give each instance its own stretch of noise, so that several do not
    // move in unison.
    _perlinX = engine::Random::Range(-kSeedRange, kSeedRange);
    _perlinY = engine::Random::Range(-kSeedRange, kSeedRange);
}

void CameraRumble::OnFrame() {
    const float advance = engine::Time::Step() * _rumbleSpeed;
    _perlinX += advance;
    _perlinY += advance;
    const float x = _perlinX;
    const float y = _perlinY;
    // A strength of 0.2 and a raw noise of 0.75 give 0.2 * 0.5 = 0.1. Position x shares its sample
    // with rotation z, and position z with rotation x, so those pairs move together.
    const engine::Vec3 offset(_positionStrength.x * Signed(x, 0.0f), _positionStrength.y * Signed(0.0f, y),
                              _positionStrength.z * Signed(y, 0.0f));
    const engine::Vec3 turn(_rotationStrength.x * Signed(y, 0.0f), _rotationStrength.y * Signed(0.0f, x),
                            _rotationStrength.z * Signed(x, 0.0f));
    // Built from the stored pose rather than the current one, so the offsets do not add up over
    // frames.
    GetTransform().SetLocalPosition(_defaultLocalPosition + offset);
    GetTransform().SetLocalRotation(engine::Quat::FromEuler(_defaultLocalRotation.ToEuler() + turn));
}

ENGINE_DESCRIBE(CameraRumble) {
    ENGINE_FIELD(_positionStrength);
    ENGINE_FIELD(_rotationStrength);
    ENGINE_FIELD(_rumbleSpeed);
}

}  // namespace Game
