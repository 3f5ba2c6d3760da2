#pragma once
// A simple CPU particle system: emission over time or in bursts, straight-line motion with
// gravity, a lifetime, and a start size and colour. Drawn as camera-facing quads.
//
// The spread of directions comes from the system's own generator, not the game's: particles
// are visual only and must not shift the game's random sequence.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/render/Renderer.h"

namespace engine {

enum class ParticleStopBehavior : int32_t { StopEmittingAndClear = 0, StopEmitting = 1 };

// Overrides for one Emit call; unset fields take the system's settings.
struct EmitParams {
    std::optional<Vec3> position{};
    std::optional<Vec3> velocity{};
    std::optional<float> startSize{};
    std::optional<float> startLifetime{};
    std::optional<Color> startColor{};
    // Recorded only: the start rotation as Euler degrees, and whether the emission shape
    // moves the given position.
    std::optional<Vec3> rotation3D{};
    bool applyShapeToPosition = false;
};

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float remaining = 0.0f;  // seconds of life left
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color = Color::White();
};

class ParticleSystem : public Renderer {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem&) = default;

    // Settings.
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;
    float emissionRate = 10.0f;  // per second while emitting
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
    float gravity = 0.0f;  // multiplier of -9.81 on y
    float spreadAngle = 25.0f;  // cone half-angle around forward, degrees
    int maxParticles = 1000;
    bool worldSpace = true;
    // The emission switch: off, a playing system emits nothing over time (Emit still works).
    bool emissionEnabled = true;

    // Starts (or resumes) emitting; with children, also every system below.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior how = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Emits now, whether playing or not.
    void Emit(int count);
    void Emit(const EmitParams& params, int count);
    void Clear(bool withChildren = true);
    // Playing: emitting, or stopped with particles still alive.
    bool IsPlaying() const noexcept { return playing_ && !paused_; }
    bool IsEmitting() const noexcept { return emitting_ && !paused_; }
    bool IsPaused() const noexcept { return paused_; }
    bool IsAlive() const noexcept { return !particles_.empty() || IsEmitting(); }
    int ParticleCount() const noexcept { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const noexcept { return particles_; }
    float Time() const noexcept { return time_; }
    // Counts of calls, for tests.
    int EmitCalls() const noexcept { return emitCalls_; }
    int EmittedTotal() const noexcept { return emittedTotal_; }
    // The parameters of the last Emit that had some, for tests.
    const EmitParams& LastEmitParams() const noexcept { return lastEmitParams_; }

    // Advances the simulation (the render phase calls it for every system once a frame).
    void Simulate(float seconds);

    ~ParticleSystem() override;

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Spawn(const EmitParams* params = nullptr);
    LivePlace particlePlace_;
    float NextUnit();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    uint32_t seed_ = 0x9E3779B9u;
    int emitCalls_ = 0;
    int emittedTotal_ = 0;
    EmitParams lastEmitParams_;
};

}  // namespace engine
