/*
 * A single lazily created state supplies the draws, and Step advances it. Value and integer Range
 * consult the hook first; float Range, the point functions and UniformRotation go through Value,
 * so a script reaches them too. NextUInt and SeedGenerator::Next ignore the hook. Nothing here
 * locks, and the order of draws inside each function determines what a given seed produces.
 */
#include "platform/math/Random.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace engine {
namespace {

// Adding i keeps the state from being all zero, which xorshift could never leave: seed 0 gives w0
// = 0 and w1 = 1.
RandomState Seeded(uint32_t seed) {
    RandomState st;
    st.words[0] = seed;
    for (uint32_t i = 1; i < 4; ++i) {
        const uint32_t prev = st.words[i - 1];
        st.words[i] = 1812433253u * (prev ^ (prev >> 30)) + i;
    }
    return st;
}

RandomState& State() {
    static RandomState state = Seeded(static_cast<uint32_t>(Time::LocalTicks()));
    return state;
}

detail::RandomHook*& Hook() {
    static detail::RandomHook* hook = nullptr;
    return hook;
}

uint32_t Step(RandomState& st) {
    uint32_t t = st.words[0];
    t ^= t << 11;
    t ^= t >> 8;
    st.words[0] = st.words[1];
    st.words[1] = st.words[2];
    st.words[2] = st.words[3];
    // Reads the old last word, which the line above has already copied into slot 2; updating slot
    // 3 any earlier would lose it.
    st.words[3] = st.words[3] ^ (st.words[3] >> 19) ^ t;
    return st.words[3];
}

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

void Random::Seed(int32_t seed) { State() = Seeded(static_cast<uint32_t>(seed)); }
RandomState Random::GetState() { return State(); }
void Random::SetState(const RandomState& state) { State() = state; }
uint32_t Random::NextUInt() { return Step(State()); }

float Random::Value() {
    if (auto* h = Hook()) return h->Value();
    // The mask keeps 23 bits, and 8388607 is 2^23 - 1, so a draw with all of them set gives
    // exactly 1.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float a, float b) {
    const float t = Value();
    return (1.0f - t) * a + t * b;
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (auto* h = Hook()) return h->Range(min, max);
    // Returns before drawing, so the state does not advance, and the modulo below never sees a
    // span of 0.
    if (max == min) return min;
    if (max > min) {
        // Widened because max - min can exceed int32_t: the full range has a span of 4294967295.
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        return static_cast<int32_t>(min + static_cast<int64_t>(NextUInt() % span));
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(min) - max);
    // Range(5, 2) has span 3 and yields 3, 4 or 5.
    return static_cast<int32_t>(static_cast<int64_t>(max) + 1 + static_cast<int64_t>(NextUInt() % span));
}

Vec2 Random::PointInUnitDisc() {
    const double angle = static_cast<double>(Value()) * kTwoPi;
    // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5, which
    // encloses a quarter of the disc.
    const double r = std::sqrt(static_cast<double>(Value()));
    return {static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle))};
}

Vec3 Random::PointOnUnitSphere() {
    const double z = static_cast<double>(Range(-1.0f, 1.0f));
    const double angle = static_cast<double>(Value()) * kTwoPi;
    const double r = std::sqrt(std::fmax(0.0, 1.0 - z * z));
    return {static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)),
            static_cast<float>(z)};
}

Vec3 Random::PointInUnitBall() {
    const Vec3 dir = PointOnUnitSphere();
    // Volume grows with the cube of the radius, so a draw of 0.125 maps to 0.5.
    const float r = static_cast<float>(std::cbrt(static_cast<double>(Value())));
    return dir * r;
}

Quat Random::UniformRotation() {
    // Shoemake's method.
    const double u1 = Value();
    const double u2 = static_cast<double>(Value()) * kTwoPi;
    const double u3 = static_cast<double>(Value()) * kTwoPi;
    const double a = std::sqrt(1.0 - u1);
    const double b = std::sqrt(u1);
    return Quat{static_cast<float>(a * std::sin(u2)), static_cast<float>(a * std::cos(u2)),
                static_cast<float>(b * std::sin(u3)), static_cast<float>(b * std::cos(u3))};
}

int32_t SeedGenerator::Next() {
    // A separate state, so making seeds never disturbs the main sequence.
    static RandomState st = Seeded(static_cast<uint32_t>(Time::LocalTicks() >> 4));
    return static_cast<int32_t>(Step(st));
}

namespace detail {
// Only the pointer is kept, so the hook must outlive its use; null restores the generator.
void SetRandomHook(RandomHook* hook) { Hook() = hook; }
RandomHook* GetRandomHook() { return Hook(); }
}  // namespace detail

}  // namespace engine
