/*
 * Produces random values of many kinds, from coin tosses and points on circles to text and
 * normally distributed numbers, by drawing on the shared engine Random generator. Every draw
 * advances that shared state, so the number and order of draws decide what a given seed produces.
 * Gaussian values come from a rejection sampler with tables built on first use, and may take
 * several draws each. The Temporary types save the generator's state, replace it, and put it back
 * on Dispose.
 */
#include "framework/math/RandomUtils.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/math/Scalar.h"

namespace Framework {

using engine::Random;
using engine::Vec2;
using engine::Vec3;

namespace {

const std::string& Numbers() {
    static const std::string s = "0123456789";
    return s;
}
const std::string& LowercaseLetters() {
    static const std::string s = "abcedefghijklmnopqrstuvwxyz";
    return s;
}
const std::string& UppercaseLetters() {
    static const std::string s = "ABCEDEFGHIJKLMNOPQRSTUVWXYZ";
    return s;
}

// A small seeded generator of the platform's kind, used only to turn a number into a seed.
class SeedMaker {
public:
    explicit SeedMaker(uint32_t seed) : state_(seed) {}
    // The next non-negative 31-bit output.
    int32_t Next() {
        // Unsigned arithmetic is needed here: the step and the multiplications wrap modulo 2^32,
        // which would be undefined for signed overflow.
        uint32_t z = (state_ += 0x9E3779B9u);
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        z ^= z >> 16;
        return static_cast<int32_t>(z & 0x7FFFFFFFu);
    }

private:
    uint32_t state_;
};

}  // namespace

// Ziggurat sampling of the standard normal distribution with 128 blocks.
class RandomUtils::GaussianSampler {
public:
    // The area under the curve exp(-x * x / 2) for x >= 0 is covered by 128 blocks of equal area
    // __A, so a block can be picked uniformly. __R is where the tail starts, and __UIntToU is
    // 2^-32, scaling a 32-bit draw to the unit interval. The three values __blockCount, __R and
    // __A depend on each other and must change together.
    static constexpr int __blockCount = 128;
    static constexpr float __R = 3.4426198f;
    static constexpr float __A = 0.0099125635f;
    static constexpr float __UIntToU = 2.3283064e-10f;

    static float NextSample() {
        const Tables& t = Get();
        for (;;) {
            // One draw supplies both block and sign: b = 200 gives block 72 and a positive sign, b
            // = 72 the same block and a negative one.
            const int32_t b = Random::Range(0, 256);
            const int i = b % __blockCount;
            const float sign = b >= __blockCount ? 1.0f : -1.0f;
            const uint32_t u = UniformUInt();
            if (i == 0) {
                // Block 0 is the base strip plus the tail beyond __R, treated as a rectangle of
                // width aDivY0. Below xComp[0] the point lies left of __R and is accepted;
                // otherwise the value comes from the tail.
                if (u < t.xComp[0]) return sign * static_cast<float>(u) * __UIntToU * t.aDivY0;
                return sign * SampleTail();
            }
            const float x = static_cast<float>(u) * __UIntToU * t.x[static_cast<size_t>(i)];
            // Left of the next block's edge the point is under the curve at any height, so no
            // exponential is needed.
            if (u < t.xComp[static_cast<size_t>(i)]) return sign * x;
            const float y0 = t.y[static_cast<size_t>(i - 1)], y1 = t.y[static_cast<size_t>(i)];
            // In the remaining wedge a random height between the block's bottom and top is tested
            // against the curve. A miss starts again with a new block and sign; retrying the same
            // block would distort the distribution.
            if (y0 + (y1 - y0) * Random::Value() < GaussianPdfDenorm(x)) return sign * x;
        }
    }

    static float NextSample(float mu, float sigma) { return NextSample() * sigma + mu; }

    static float SampleTail() {
        float x, y;
        // Two exponential draws propose a distance beyond __R, kept when 2y >= x * x. Zero draws
        // are excluded because their logarithm is infinite.
        do {
            const float a = NonZeroRandom();
            const float c = NonZeroRandom();
            x = -engine::math::Log(a) / __R;
            y = -engine::math::Log(c);
        } while (y + y < x * x);
        return __R + x;
    }

    static float GaussianPdfDenorm(float x) { return engine::math::Exp(-(x * x / 2.0f)); }
    // Inverse of GaussianPdfDenorm for x >= 0; y must be in (0, 1], or the square root has no real
    // result.
    static float GaussianPdfDenormInv(float y) { return engine::math::Sqrt(-2.0f * engine::math::Log(y)); }

    static float NonZeroRandom() {
        float r;
        do r = Random::Value();
        while (r == 0.0f);
        return r;
    }

private:
    struct Tables {
        std::array<float, __blockCount + 1> x{};
        std::array<float, __blockCount> y{};
        std::array<uint32_t, __blockCount> xComp{};
        float aDivY0 = 0;
    };

    // Clamps before the cast, since converting an out-of-range double to uint32_t is undefined.
    // The negated test also sends NaN to 0.
    static uint32_t ToUInt(float v) {
        const double d = std::floor(static_cast<double>(v));
        if (!(d > 0.0)) return 0;
        if (d >= 4294967295.0) return 4294967295u;
        return static_cast<uint32_t>(d);
    }

    // floor(uniform × 2^32); a draw of exactly 1 gives 2^32 - 1.
    static uint32_t UniformUInt() { return ToUInt(Random::Value() * 4294967296.0f); }

    // Stacks the blocks upward from the base. Each x[i] is the curve's edge at the top of the
    // block below, and the height __A / x[i] then gives y[i], so x[i] must be set before y[i].
    static Tables Build() {
        Tables t;
        t.x[0] = t.x[1] = __R;
        t.y[0] = 0.0026696294f;
        t.y[1] = t.y[0] + __A / __R;
        for (size_t i = 2; i < __blockCount; ++i) {
            t.x[i] = GaussianPdfDenormInv(t.y[i - 1]);
            t.y[i] = t.y[i - 1] + __A / t.x[i];
        }
        t.x[__blockCount] = 0.0f;
        t.aDivY0 = __A / t.y[0];
        // Stores acceptance ratios as 32-bit thresholds so NextSample can compare integers. For
        // block 0 the ratio is about 0.927, so roughly 93% of its draws avoid the tail.
        t.xComp[0] = ToUInt(t.y[0] * __R / __A * 4294967296.0f);
        for (size_t i = 1; i < __blockCount - 1; ++i) t.xComp[i] = ToUInt(t.x[i + 1] / t.x[i] * 4294967296.0f);
        // The top block has no full-height part under the curve, so a threshold of 0 sends every
        // draw to the wedge test.
        t.xComp[__blockCount - 1] = 0;
        return t;
    }

    static const Tables& Get() {
        // A function-local static is built once, on first use, even when threads race to it.
        static const Tables tables = Build();
        return tables;
    }
};

bool RandomUtils::CoinToss() { return Random::Value() < 0.5f; }

// The upper bound is exclusive, giving 1 to 6.
int32_t RandomUtils::DiceRoll() { return Random::Range(1, 7); }

bool RandomUtils::Chance(float probability) { return Random::Value() < engine::math::Clamp01(probability); }

Vec2 RandomUtils::GetRandomVector2() {
    // Separate locals fix the draw order as x then y, so a seed reproduces the same vector.
    const float x = Random::Value();
    const float y = Random::Value();
    return {x, y};
}

Vec3 RandomUtils::GetRandomVector3() {
    const float x = Random::Value();
    const float y = Random::Value();
    const float z = Random::Value();
    return {x, y, z};
}

engine::Vec4 RandomUtils::GetRandomVector4() {
    const float x = Random::Value();
    const float y = Random::Value();
    const float z = Random::Value();
    const float w = Random::Value();
    return {x, y, z, w};
}

engine::Quat RandomUtils::GetRandomYRotation() { return engine::Quat::FromEuler(0.0f, Random::Value() * 360.0f, 0.0f); }

Vec3 RandomUtils::OnUnitCircleOnPlane(const Vec3& normal) {
    // The cross product is perpendicular to `normal`, so it lies in the plane. It vanishes when
    // the random point is parallel to the normal or the normal is zero; the length check then
    // returns a zero vector instead of dividing by almost nothing.
    const Vec3 d = Vec3::Cross(Random::PointInUnitBall(), normal);
    const float length = d.Length();
    return length > 1e-5f ? d / length : Vec3();
}

Vec3 RandomUtils::InsideUnitCircleOnPlane(const Vec3& normal) {
    const Vec3 direction = OnUnitCircleOnPlane(normal);
    // The distance is uniform along the radius, so about half the points fall within half the
    // radius.
    return direction * Random::Value();
}

Vec3 RandomUtils::OnCircle(const Vec3& center, float radius, const Vec3& normal) {
    return center + OnUnitCircleOnPlane(normal) * radius;
}

Vec3 RandomUtils::InsideCircle(const Vec3& center, float radius, const Vec3& normal) {
    const Vec3 direction = OnUnitCircleOnPlane(normal);
    return center + direction * Random::Value() * radius;
}

Vec3 RandomUtils::OnUnitSphereCap(const Vec3& coneDirection, float coneAngle) {
    // `coneAngle` is the full opening in degrees: 90 allows up to 45 degrees from the axis, and
    // 360 or more reaches the whole sphere.
    const float half = engine::math::Clamp(coneAngle / 2.0f, 0.0f, 180.0f);
    const float theta = Random::Range(0.0f, half) * engine::math::kDeg2Rad;
    Vec2 c = Random::PointInUnitDisc();
    const float length = c.Length();
    c = length > 1e-5f ? c / length : Vec2();
    const float s = engine::math::Sin(theta);
    // Built around +z, then turned so that +z points along `coneDirection`.
    const Vec3 local(s * c.x, s * c.y, engine::math::Cos(theta));
    return engine::Quat::LookAlong(coneDirection) * local;
}

Vec3 RandomUtils::InsideBounds(const engine::Aabb& bounds) {
    const float x = Random::Range(-1.0f, 1.0f);
    const float y = Random::Range(-1.0f, 1.0f);
    const float z = Random::Range(-1.0f, 1.0f);
    // Extents are half sizes: a centre of 10 with an extent of 2 gives 8 to 12 on that axis.
    return bounds.center + Vec3::Scale(Vec3(x, y, z), bounds.extents);
}

std::optional<std::string> RandomUtils::GetRandomCharacters(int32_t numChars, bool allowNumbers,
                                                            bool allowLowercaseLetters, bool allowUppercaseLetters) {
    std::string set;
    if (allowNumbers) set += Numbers();
    if (allowLowercaseLetters) set += LowercaseLetters();
    if (allowUppercaseLetters) set += UppercaseLetters();
    // Tested before numChars, so with no character set allowed even a negative count returns
    // nullopt rather than throwing.
    if (set.empty()) return std::nullopt;
    if (numChars < 0) throw engine::ArgumentError(engine::ArgumentError::kDefaultMessage, "numChars");
    std::string text;
    text.reserve(static_cast<size_t>(numChars));
    for (int32_t i = 0; i < numChars; ++i)
        text.push_back(set[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(set.size())))]);
    return text;
}

float RandomUtils::GetGassianValue(float mean, float standardDeviation) {
    return GaussianSampler::NextSample() * standardDeviation + mean;
}

float RandomUtils::GetGaussianRange(float min, float max, float mean, float standardDeviation) {
    if (std::isnan(min) || std::isnan(max) || min > max)
        throw engine::ArgumentError("The range's minimum must not be above its maximum.", "min");
    if (!std::isfinite(mean) || !std::isfinite(standardDeviation))
        throw engine::ArgumentError("The mean and standard deviation must be finite.", "standardDeviation");
    // With zero deviation every sample equals the mean, so a mean outside the range would keep the
    // loop below running forever.
    if (standardDeviation == 0.0f && !(mean >= min && mean <= max))
        throw engine::ArgumentError("A zero standard deviation never reaches the range.", "standardDeviation");
    // Redraws instead of clamping, which keeps the bell shape inside the range without piling
    // values up at its ends. The further the range lies from the mean, the more draws this takes.
    for (;;) {
        const float value = GetGassianValue(mean, standardDeviation);
        if (value >= min && value <= max) return value;
    }
}

void RandomUtils::RandomizeSeed() {
    // Keeping 16 bits of the clock allows at most 65,536 different seeds; SeedMaker spreads
    // neighbouring values apart.
    const auto low = static_cast<uint32_t>(engine::Time::LocalTicks() & 0xFFFF);
    Random::Seed(SeedMaker(low).Next());
}

engine::RandomState RandomUtils::GetNewRandomStateFromSeed(int32_t seed) {
    // The seeded state can only be read from the shared generator, so its current state is saved
    // first and restored afterwards; callers see no change in their sequence.
    const engine::RandomState saved = Random::GetState();
    Random::Seed(seed);
    const engine::RandomState seeded = Random::GetState();
    Random::SetState(saved);
    return seeded;
}

int32_t RandomUtils::CheckedCount(int32_t count) {
    if (count < 0) throw engine::OverflowError("Arithmetic operation resulted in an overflow.");
    return count;
}

// The index is unsigned, so a negative value converted to size_t becomes huge and fails this same
// test.
void RandomUtils::CheckChoiceIndex(size_t index, size_t count) {
    if (index >= count) throw engine::IndexOutOfRange();
}

void RandomUtils::ThrowAllWeightsZero() {
    throw engine::EngineError("Error choosing value: All probability weights are zero.");
}

void RandomUtils::ThrowAllExcluded() {
    throw engine::ArgumentError("Every choice is excluded.", "excludedChoices");
}

// The initializer saves the state before the body reseeds; the reverse order would save the new
// seed's state.
TemporaryRandomSeed::TemporaryRandomSeed(int32_t seed) : _orignialState(Random::GetState()) { Random::Seed(seed); }

TemporaryRandomSeed::TemporaryRandomSeed() : _orignialState(Random::GetState()) {
    Random::Seed(engine::SeedGenerator::Next() & 0x7FFFFFFF);
}

void TemporaryRandomSeed::Dispose() {
    // Restoring twice would rewind draws made since the first Dispose. Nested instances must be
    // disposed in reverse order, or an inner saved state ends up in force.
    if (_disposed) return;
    _disposed = true;
    Random::SetState(_orignialState);
}

TemporaryRandomState::TemporaryRandomState(const engine::RandomState& state) : _orignialState(Random::GetState()) {
    Random::SetState(state);
}

void TemporaryRandomState::Dispose() {
    if (_disposed) return;
    _disposed = true;
    Random::SetState(_orignialState);
}

}  // namespace Framework
