/*
 * Simulates a trail of points in world space and hands their positions to a line renderer. Each
 * frame may add a point at the front of the list, drags older points after the emitter, drops
 * those beyond the limit or their life, moves the rest by their damped velocity and draws. The
 * list stays ordered newest first, and the trimming, the drag weights and the tail blend all rely
 * on that. The emitter's own position is drawn ahead of the points but never stored among them.
 */
#include "game/player/SmokeLineRenderer.h"

#include <algorithm>
#include <cmath>

#include "game/player/LineSmoother.h"
#include "platform/core/Time.h"
#include "platform/math/Noise.h"
#include "platform/math/Random.h"
#include "platform/math/Scalar.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Game {

void SmokeLineRenderer::AfterLoad() {
    pointLife = std::clamp(pointLife, 0.1f, 10.0f);
    // The upper limit of 0.5 keeps the base of the damping powers, one minus this value, at 0.5 or
    // more.
    dampenVelocityOverTime = std::clamp(dampenVelocityOverTime, 0.0f, 0.5f);
    followMovementStrength = std::clamp(followMovementStrength, 0.0f, 1.0f);
    followMovementPower = std::clamp(followMovementPower, 0.0f, 10.0f);
    flattenNoise1ToDirection = std::clamp(flattenNoise1ToDirection, 0.0f, 1.0f);
    flattenNoise2ToDirection = std::clamp(flattenNoise2ToDirection, 0.0f, 1.0f);
}

// Finds the renderer on first use, adding one if the object has none, and caches it. World space
// is required because the points are stored as world positions.
engine::LineRenderer& SmokeLineRenderer::Line() {
    if (engine::LineRenderer* line = _line.TryGet()) return *line;
    engine::LineRenderer* line = Owner().Get<engine::LineRenderer>();
    if (!line) line = &Owner().Add<engine::LineRenderer>();
    line->useWorldSpace = true;
    line->textureMode = engine::LineTextureMode::Tile;
    _line = line;
    return *line;
}

engine::Vec3 SmokeLineRenderer::EmitterPosition() const { return GetTransform().Position(); }

engine::Vec3 SmokeLineRenderer::Drift() const { return constantMovementDirection.Normalized() * constantMovementSpeed; }

engine::Vec3 SmokeLineRenderer::GetNoiseVector(float time, float frequency, float strength, float offset) const {
    // A time of exactly zero stands for the current time.
    const float s = ((time == 0.0f ? engine::Time::Now() : time) + offset) * frequency;
    // Doubling and subtracting one centres the noise on zero: a sample of 0.75 becomes 0.5 before
    // the strength is applied.
    return engine::Vec3(2.0f * engine::Noise::Perlin2D(s, 0.0f) - 1.0f, 2.0f * engine::Noise::Perlin2D(0.0f, s) - 1.0f,
                        2.0f * engine::Noise::Perlin2D(s, s) - 1.0f) *
           strength;
}

engine::Vec3 SmokeLineRenderer::Noise(NoiseType type, float time, float frequency, float strength, float offset,
                                      float flatten, const engine::Vec3& movement) const {
    engine::Vec3 noise;
    if (type == NoiseType::perlin) noise = GetNoiseVector(time, frequency, strength, offset);
    else if (type == NoiseType::random) noise = engine::Random::PointInUnitBall() * strength;
    // Takes out the part of the noise along the movement. A flatten of 1 leaves only sideways
    // wobble, 0 leaves the noise as it was.
    const engine::Vec3 flattened = engine::Vec3::ProjectOnPlane(noise, movement);
    return engine::Vec3::Lerp(noise, flattened, flatten);
}

engine::Vec3 SmokeLineRenderer::GetOffsetVector(float time) const {
    // Distance since the last emission times the emission rate approximates the emitter's
    // velocity: 0.1 units at 10 points a second counts as 1 unit a second.
    const engine::Vec3 movement = (EmitterPosition() - previousEmitPosition) * emissionOverTime + Drift();
    return Noise(noiseType1, time, noise1Frequency, noise1Strength, noise1Offset, flattenNoise1ToDirection, movement) +
           Noise(noiseType2, time + 3.141592f, noise2Frequency, noise2Strength, noise2Offset,
                 flattenNoise2ToDirection, movement);
}

void SmokeLineRenderer::Emit(float now) {
    const engine::Vec3 position = EmitterPosition();
    // The offset must be computed before previousEmitPosition changes below, since it is derived
    // from the distance to that position.
    linePointData.insert(linePointData.begin(), LinePointData{position, GetOffsetVector(now) + Drift(), now});
    previousEmitTime = now;
    previousEmitPosition = position;
}

void SmokeLineRenderer::OnFirstFrame() {
    maxNumberOfPoints = std::clamp(maxNumberOfPoints, minPoints, maxPoints);
    // Two emissions a frame at most before the cut; the smoothing adds at most the cap.
    const size_t most = static_cast<size_t>(maxNumberOfPoints);
    linePointData.reserve(most + 2);
    _drawn.reserve(most + 3);
    _smoothed.reserve(2 * most + 3);
    Line();
    previousEmitTime = engine::Time::Now();
    // Set before prewarming, whose offsets read previousEmitPosition; otherwise the distance from
    // the origin would count as movement.
    previousEmitPosition = previousPosition = EmitterPosition();
    if (prewarm) DrawAllNow();
}

// Builds the trail as if the emitter had stood here for a whole point life. A life of 1 at 10
// points a second gives 10 points, aged 0 to 0.9 seconds. Emission by distance plays no part, so a
// zero time rate leaves just the emitter's position.
void SmokeLineRenderer::DrawAllNow() {
    linePointData.clear();
    const float now = engine::Time::Now();
    const engine::Vec3 position = EmitterPosition();
    const int32_t count =
        emissionOverTime > 0.0f
            ? std::min(maxNumberOfPoints, engine::math::FloorToInt(pointLife * emissionOverTime))
            : 0;
    for (int32_t i = 0; i < count; ++i) {
        const float age = static_cast<float>(i) / emissionOverTime;
        // Uses the velocity already damped to this age for the whole path, a closed form in place
        // of stepping through the frames.
        const engine::Vec3 velocity =
            (GetOffsetVector(now - age) + Drift()) * std::pow(1.0f - dampenVelocityOverTime, age);
        linePointData.push_back(LinePointData{position + velocity * age, velocity, now - age});
    }
    _drawn.clear();
    _drawn.push_back(position);
    for (const LinePointData& p : linePointData) _drawn.push_back(p.position);
    Draw();
}

void SmokeLineRenderer::OnFrame() {
    engine::LineRenderer& line = Line();
    if (!line.IsVisible() || pointLife <= 0.0f) return;
    const float now = engine::Time::Now();
    const float dt = engine::Time::Step();
    const engine::Vec3 position = EmitterPosition();

    // A rate of 10 means a point every 0.1 seconds, and a distance rate of 5 one every 0.2 units.
    // Emit() resets both the time and the position, so a point born by time also restarts the
    // distance count.
    if (emissionOverTime > 0.0f && now - previousEmitTime >= 1.0f / emissionOverTime) Emit(now);
    if (emissionOverDistance > 0.0f &&
        engine::Vec3::Distance(position, previousEmitPosition) > 1.0f / emissionOverDistance)
        Emit(now);

    const engine::Vec3 moved = position - previousPosition;
    const size_t n = linePointData.size();
    if (followMovementStrength > 0.0f) {
        for (size_t i = n; i-- > 1;) {
            // The weight falls towards the tail: with four points, index 1 gets 0.75 and index 3
            // gets 0.25, each raised to the power. Index 0, the newest, is left alone.
            const float along = static_cast<float>(n - i) / static_cast<float>(n);
            linePointData[i].position += moved * (followMovementStrength * std::pow(along, followMovementPower));
        }
    }
    if (maintainLengthWhileMoving) {
        const float b = std::min(moved.Length(), 1.0f);
        // Runs from the tail forwards so that each point is pulled towards its newer neighbour's
        // position from before this pass. The share equals the distance moved, capped at 1 so that
        // a point can't overshoot its neighbour.
        for (size_t i = n; i-- > 1;)
            linePointData[i].position += (linePointData[i - 1].position - linePointData[i].position) * b;
    }
    if (linePointData.empty()) return;

    // Shrinking cuts from the back, which drops the oldest points.
    if (linePointData.size() > static_cast<size_t>(maxNumberOfPoints))
        linePointData.resize(static_cast<size_t>(maxNumberOfPoints));
    std::erase_if(linePointData, [&](const LinePointData& p) { return now - p.timeStamp >= pointLife; });

    // Scaling the exponent by the step makes damping independent of frame rate: at 0.1, the
    // factors over one second multiply to 0.9 however many frames it took.
    const float damping = std::pow(1.0f - dampenVelocityOverTime, dt);
    for (LinePointData& p : linePointData) {
        p.velocity *= damping;
        p.position += p.velocity * dt;
    }

    _drawn.clear();
    _drawn.push_back(position);
    for (const LinePointData& p : linePointData) _drawn.push_back(p.position);
    const size_t count = linePointData.size();
    if (blendLastPosition && count >= 2) {
        const LinePointData& last = linePointData[count - 1];
        const LinePointData& before = linePointData[count - 2];
        // Slides the tail towards the next point as the last one runs out of life, so the line
        // doesn't jump when that point is erased. With a life of 1 and ages 0.95 and 0.85, the gap
        // is 0.1 and 0.05 remains, so the tail sits halfway.
        const float gap = before.timeStamp - last.timeStamp;
        // Two points born in one frame: the tail stays on the last one.
        const float s = gap > 0.0f ? engine::math::Clamp01((pointLife - (now - last.timeStamp)) / gap) : 1.0f;
        _drawn.back() = engine::Vec3::Lerp(before.position, last.position, s);
    }
    Draw();
    previousPosition = position;
}

void SmokeLineRenderer::Draw() {
    engine::LineRenderer& line = Line();
    // Smoothing writes to its own buffer, leaving the raw positions in _drawn untouched.
    if (smoothLine) {
        LineSmoother::SmoothLine(_drawn, smoothedLineSegmentSize, maxNumberOfPoints, _smoothed);
        line.SetPositions(_smoothed);
    } else {
        line.SetPositions(_drawn);
    }
}

ENGINE_DESCRIBE(SmokeLineRenderer) {
    ENGINE_FIELD(prewarm);
    ENGINE_FIELD(maxNumberOfPoints);
    ENGINE_FIELD(smoothLine);
    ENGINE_FIELD(smoothedLineSegmentSize);
    ENGINE_FIELD(blendLastPosition);
    ENGINE_FIELD(pointLife);
    ENGINE_FIELD(constantMovementSpeed);
    ENGINE_FIELD(constantMovementDirection);
    ENGINE_FIELD(dampenVelocityOverTime);
    ENGINE_FIELD(followMovementStrength);
    ENGINE_FIELD(followMovementPower);
    ENGINE_FIELD(maintainLengthWhileMoving);
    ENGINE_FIELD(emissionOverTime);
    ENGINE_FIELD(emissionOverDistance);
    ENGINE_FIELD(noiseType1);
    ENGINE_FIELD(noiseType2);
    ENGINE_FIELD(noise1Strength);
    ENGINE_FIELD(noise2Strength);
    ENGINE_FIELD(noise1Frequency);
    ENGINE_FIELD(noise2Frequency);
    ENGINE_FIELD(flattenNoise1ToDirection);
    ENGINE_FIELD(flattenNoise2ToDirection);
    ENGINE_FIELD(noise1Offset);
    ENGINE_FIELD(noise2Offset);
    ENGINE_FIELD(constrictDuringMovement);
}

}  // namespace Game
