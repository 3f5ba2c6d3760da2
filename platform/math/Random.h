#pragma once
// The one global random generator (main thread only).
//
// Algorithm: xorshift128 on four 32-bit words. Seed(s) fills the words as
// w0 = s, w(i) = 1812433253 * (w(i-1) ^ (w(i-1) >> 30)) + i.
// Value() = (next & 0x7FFFFF) / 8388607, so both 0 and 1 can come out.
// Draw counts: Value, Range and RangeInt take one draw each; PointInUnitDisc two
// (angle, then radius), PointOnUnitSphere two (z, then angle), PointInUnitBall three
// (the sphere's two, then radius), UniformRotation three.
#include <array>
#include <cstdint>

namespace engine {

struct Vec2;
struct Vec3;
struct Quat;

struct RandomState {
    std::array<uint32_t, 4> words{};
    friend bool operator==(const RandomState&, const RandomState&) = default;
};

class Random {
public:
    static void Seed(int32_t seed);
    static RandomState GetState();
    static void SetState(const RandomState& state);

    // Uniform in [0, 1], both ends possible.
    static float Value();
    // Inclusive: (1 - t) * a + t * b with t = Value().
    static float Range(float a, float b);
    // [min, max); min when max == min; when max < min, a draw from (max, min].
    static int32_t Range(int32_t min, int32_t max);

    static Vec2 PointInUnitDisc();
    static Vec3 PointOnUnitSphere();
    static Vec3 PointInUnitBall();
    static Quat UniformRotation();

    // The raw 32-bit output of the generator (bypasses any test script).
    static uint32_t NextUInt();
};

// A second generator only for making seeds.
class SeedGenerator {
public:
    static int32_t Next();
};

namespace detail {
// A test script may stand in for Value() and integer Range(); see platform/core/testing.h.
struct RandomHook {
    virtual ~RandomHook() = default;
    virtual float Value() = 0;
    virtual int32_t Range(int32_t min, int32_t max) = 0;
};
void SetRandomHook(RandomHook* hook);
RandomHook* GetRandomHook();
}  // namespace detail

}  // namespace engine
