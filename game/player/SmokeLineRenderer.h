#pragma once
// A drifting, noisy smoke line behind a moving emitter: points are born at the object by time
// and by distance moved, drift and slow down, follow the emitter's movement, and die by age
// or by the point limit. It runs by itself each frame while its line is on screen.
#include <vector>

#include "platform/math/Vec.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/SceneTypes.h"

namespace engine {
class LineRenderer;
}

namespace Game {

class SmokeLineRenderer final : public engine::Behaviour {
    ENGINE_TYPE(SmokeLineRenderer, engine::Behaviour, "Game.SmokeLineRenderer");

public:
    enum class NoiseType : int32_t { none = 0, perlin = 1, random = 2 };
    ENGINE_NESTED_ENUM(NoiseType, "Game.SmokeLineRenderer.NoiseType", none, perlin, random);

    struct LinePointData {
        engine::Vec3 position;
        engine::Vec3 velocity;
        float timeStamp = 0.0f;
    };

    static constexpr int32_t minPoints = 3;
    static constexpr int32_t maxPoints = 9999;

    // ConfigureComponents
    bool prewarm = true;
    int32_t maxNumberOfPoints = 100;
    bool smoothLine = false;
    float smoothedLineSegmentSize = 0.2f;
    bool blendLastPosition = true;
    // Point Life and Movement
    float pointLife = 1.0f;
    float constantMovementSpeed = 0.25f;
    engine::Vec3 constantMovementDirection = engine::Vec3::Up();
    float dampenVelocityOverTime = 0.1f;
    float followMovementStrength = 1.0f;
    float followMovementPower = 1.0f;
    bool maintainLengthWhileMoving = false;
    // Emission
    float emissionOverTime = 10.0f;
    float emissionOverDistance = 5.0f;
    // Noise
    NoiseType noiseType1 = NoiseType::perlin;
    NoiseType noiseType2 = NoiseType::perlin;
    float noise1Strength = 0.8f;
    float noise2Strength = 0.02f;
    float noise1Frequency = 1.0f;
    float noise2Frequency = 10.0f;
    float flattenNoise1ToDirection = 1.0f;
    float flattenNoise2ToDirection = 1.0f;
    float noise1Offset = 0.0f;
    float noise2Offset = 0.0f;
    bool constrictDuringMovement = false;

    // The live points, newest first.
    const std::vector<LinePointData>& LinePoints() const noexcept { return linePointData; }

    // Brings the editor ranges into their limits.
    void AfterLoad();

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::LineRenderer& Line();
    engine::Vec3 EmitterPosition() const;
    engine::Vec3 Drift() const;
    engine::Vec3 GetOffsetVector(float time) const;
    engine::Vec3 GetNoiseVector(float time, float frequency, float strength, float offset) const;
    engine::Vec3 Noise(NoiseType type, float time, float frequency, float strength, float offset,
                       float flatten, const engine::Vec3& movement) const;
    void Emit(float now);
    void DrawAllNow();
    void Draw();

    engine::Ref<engine::LineRenderer> _line;
    std::vector<LinePointData> linePointData;
    float previousEmitTime = 0.0f;
    engine::Vec3 previousEmitPosition;
    engine::Vec3 previousPosition;
    // Drawn and smoothed positions, kept between frames.
    std::vector<engine::Vec3> _drawn;
    std::vector<engine::Vec3> _smoothed;
};

}  // namespace Game
