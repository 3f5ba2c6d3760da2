#pragma once
// Coherent gradient noise in one, two and three dimensions, time-animated forms, fractal
// sums and uniform Poisson-disc point sampling. Lattice points sit at c = 0.5 + k / 2, where
// the noise is 0; the pattern repeats every 128 units.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/math/Scalar.h"
#include "platform/math/Vec.h"

namespace Framework {

namespace detail {

// The published permutation of improved gradient noise, with entry 0 repeated at the end.
inline constexpr std::array<uint8_t, 257> kNoisePermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180, 151};

inline int NoisePerm(int i) { return kNoisePermutation[static_cast<unsigned>(i)]; }

// Maps a coordinate to its lattice cell (0..255) and the fraction within it.
inline void NoiseSplit(float c, int& cell, float& fraction) {
    const float u = (c - 0.5f) * 2.0f;
    if (u > -1073741824.0f && u < 1073741824.0f) {
        // Fast floor; exact in this range.
        int i = static_cast<int>(u);
        i -= u < static_cast<float>(i) ? 1 : 0;
        cell = i & 255;
        fraction = u - static_cast<float>(i);
        return;
    }
    const float f = std::floor(u);
    cell = engine::math::FloatToIntSaturating(f) & 255;
    fraction = u - f;
}

}  // namespace detail

// The accepted point of each cell of a Poisson sampling grid, if any; indexed (column, row).
class PoissonGrid {
public:
    PoissonGrid() = default;
    PoissonGrid(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Throws IndexOutOfRange outside the grid.
    const std::optional<engine::Vec2>& operator()(int x, int y) const;
    std::optional<engine::Vec2>& operator()(int x, int y);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::optional<engine::Vec2>> cells_;
};

class Noise {
public:
    static constexpr int DEFAULT_POINTS_PER_POISSON_ITERATION = 30;
    static constexpr float Y_SEED_MODIFIER = 463.0f;
    static constexpr float Z_SEED_MODIFIER = 8363.0f;

    // In [-1, 1].
    static float GetPerlin(float x);
    static float GetPerlin(float x, float y);
    static float GetPerlin(engine::Vec2 coord) { return GetPerlin(coord.x, coord.y); }
    static float GetPerlin(float x, float y, float z);
    static float GetPerlin(const engine::Vec3& coord) { return GetPerlin(coord.x, coord.y, coord.z); }

    // Shifted into [0, 1].
    static float GetNormalizedPerlin(float x) { return (GetPerlin(x) + 1.0f) * 0.5f; }
    static float GetNormalizedPerlin(float x, float y) { return (GetPerlin(x, y) + 1.0f) * 0.5f; }
    static float GetNormalizedPerlin(engine::Vec2 coord) { return (GetPerlin(coord) + 1.0f) * 0.5f; }
    static float GetNormalizedPerlin(float x, float y, float z) { return (GetPerlin(x, y, z) + 1.0f) * 0.5f; }
    static float GetNormalizedPerlin(const engine::Vec3& coord) { return (GetPerlin(coord) + 1.0f) * 0.5f; }

    // Noise scrolled by game time (or unscaled time) × frequency from `seed`.
    static float GetAnimatedPerlin(float seed, float frequency, float amplitude, bool unscaledTime = false);
    static float GetNormalizedAnimatedPerlin(float seed, float frequency, float amplitude, bool unscaledTime = false);
    // Channels from seed, seed + 463 (and seed + 8363).
    static engine::Vec2 GetAnimatedPerlin2D(float seed, float frequency, float amplitude, bool unscaledTime = false);
    static engine::Vec2 GetAnimatedPerlin2D(float x, float y, float frequency, float amplitude,
                                            bool unscaledTime = false);
    static engine::Vec3 GetAnimatedPerlin3D(float seed, float frequency, float amplitude, bool unscaledTime = false);
    static engine::Vec3 GetAnimatedPerlin3D(float x, float y, float z, float frequency, float amplitude,
                                            bool unscaledTime = false);
    static engine::Vec2 GetNormalizedAnimatedPerlin2D(float seed, float frequency, float amplitude,
                                                      bool unscaledTime = false);
    static engine::Vec2 GetNormalizedAnimatedPerlin2D(float x, float y, float frequency, float amplitude,
                                                      bool unscaledTime = false);
    static engine::Vec3 GetNormalizedAnimatedPerlin3D(float seed, float frequency, float amplitude,
                                                      bool unscaledTime = false);
    static engine::Vec3 GetNormalizedAnimatedPerlin3D(float x, float y, float z, float frequency, float amplitude,
                                                      bool unscaledTime = false);

    // Sum of `octave` layers, each at twice the frequency and half the weight of the last
    // (the first has weight 0.5); 0 for octave <= 0.
    static float GetFractalBrownianMotion(float x, int octave);
    static float GetFractalBrownianMotion(float x, float y, int octave);
    static float GetFractalBrownianMotion(engine::Vec2 coord, int octave) {
        return GetFractalBrownianMotion(coord.x, coord.y, octave);
    }
    static float GetFractalBrownianMotion(float x, float y, float z, int octave);
    static float GetFractalBrownianMotion(const engine::Vec3& coord, int octave) {
        return GetFractalBrownianMotion(coord.x, coord.y, coord.z, octave);
    }

    static constexpr float NormalizeInput(float f) { return (f - 0.5f) * 2.0f; }
    static constexpr float NormalizeOutput(float f) { return (f + 1.0f) * 0.5f; }
    static constexpr float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
    static constexpr float Lerp(float t, float a, float b) { return a + t * (b - a); }
    static constexpr float Grad(int hash, float x) { return (hash & 1) != 0 ? -x : x; }
    static constexpr float Grad(int hash, float x, float y) {
        return ((hash & 1) != 0 ? -x : x) + ((hash & 2) != 0 ? -y : y);
    }
    // The reference gradient: with h = hash & 15, u = x (h < 8) or y; v = y (h < 4), x (h 12
    // or 14) or z; then u and v negated by bits 0 and 1. Evaluated from a coefficient table.
    static constexpr float Grad(int hash, float x, float y, float z) {
        const float* g = kGradients[hash & 15];
        return g[0] * x + g[1] * y + g[2] * z;
    }

    // Points at least `minimumDistance` apart, in acceptance order. The first point is drawn
    // uniformly in the region; every accepted point then spawns up to `pointsPerIteration`
    // candidates at one to two minimum distances. A minimum distance that is not a positive
    // finite number, or an inverted or non-finite region, throws ArgumentError.
    static std::vector<engine::Vec2> SampleUniformPoissonDiscInRectangle(
        engine::Vec2 topLeft, engine::Vec2 lowerRight, float minimumDistance,
        int pointsPerIteration = DEFAULT_POINTS_PER_POISSON_ITERATION);
    static std::vector<engine::Vec2> SampleUniformPoissonDiscInRectangle(engine::Vec2 topLeft,
                                                                         engine::Vec2 lowerRight,
                                                                         float minimumDistance,
                                                                         int pointsPerIteration,
                                                                         PoissonGrid& pointGrid);
    static std::vector<engine::Vec2> SampleUniformPoissonDiscInRectangle(engine::Vec2 topLeft,
                                                                         engine::Vec2 lowerRight,
                                                                         float minimumDistance,
                                                                         PoissonGrid& pointGrid);
    // Within `radius` of the centre.
    static std::vector<engine::Vec2> SampleUniformPoissonDiscInCircle(
        engine::Vec2 center, float radius, float minimumDistance,
        int pointsPerIteration = DEFAULT_POINTS_PER_POISSON_ITERATION);
    static std::vector<engine::Vec2> SampleUniformPoissonDiscInCircle(engine::Vec2 center, float radius,
                                                                      float minimumDistance,
                                                                      int pointsPerIteration,
                                                                      PoissonGrid& pointGrid);
    static std::vector<engine::Vec2> SampleUniformPoissonDiscInCircle(engine::Vec2 center, float radius,
                                                                      float minimumDistance,
                                                                      PoissonGrid& pointGrid);

private:
    class UniformPoissonDiskSampler;

    static constexpr float kGradients[16][3] = {
        {1, 1, 0},  {-1, 1, 0},  {1, -1, 0}, {-1, -1, 0}, {1, 0, 1},  {-1, 0, 1},  {1, 0, -1}, {-1, 0, -1},
        {0, 1, 1},  {0, -1, 1},  {0, 1, -1}, {0, -1, -1}, {1, 1, 0},  {0, -1, 1},  {-1, 1, 0}, {0, -1, -1}};
};

inline float Noise::GetPerlin(float x) {
    int X;
    float f;
    detail::NoiseSplit(x, X, f);
    const float g0 = Grad(detail::NoisePerm(X), f);
    const float g1 = Grad(detail::NoisePerm(X + 1), f - 1.0f);
    return 2.0f * (g0 + Fade(f) * (g1 - g0));
}

inline float Noise::GetPerlin(float x, float y) {
    int X, Y;
    float fx, fy;
    detail::NoiseSplit(x, X, fx);
    detail::NoiseSplit(y, Y, fy);
    const int A = (detail::NoisePerm(X) + Y) & 255;
    const int B = (detail::NoisePerm(X + 1) + Y) & 255;
    const float sx = Fade(fx);
    const float sy = Fade(fy);
    return Lerp(sy, Lerp(sx, Grad(detail::NoisePerm(A), fx, fy), Grad(detail::NoisePerm(B), fx - 1.0f, fy)),
                Lerp(sx, Grad(detail::NoisePerm(A + 1), fx, fy - 1.0f),
                     Grad(detail::NoisePerm(B + 1), fx - 1.0f, fy - 1.0f)));
}

inline float Noise::GetPerlin(float x, float y, float z) {
    int X, Y, Z;
    float fx, fy, fz;
    detail::NoiseSplit(x, X, fx);
    detail::NoiseSplit(y, Y, fy);
    detail::NoiseSplit(z, Z, fz);
    const int A = (detail::NoisePerm(X) + Y) & 255;
    const int AA = (detail::NoisePerm(A) + Z) & 255;
    const int AB = (detail::NoisePerm(A + 1) + Z) & 255;
    const int B = (detail::NoisePerm(X + 1) + Y) & 255;
    const int BA = (detail::NoisePerm(B) + Z) & 255;
    const int BB = (detail::NoisePerm(B + 1) + Z) & 255;
    const float sx = Fade(fx);
    const float sy = Fade(fy);
    const float sz = Fade(fz);
    const float x1 = fx - 1.0f, y1 = fy - 1.0f, z1 = fz - 1.0f;
    return Lerp(sz,
                Lerp(sy, Lerp(sx, Grad(detail::NoisePerm(AA), fx, fy, fz), Grad(detail::NoisePerm(BA), x1, fy, fz)),
                     Lerp(sx, Grad(detail::NoisePerm(AB), fx, y1, fz), Grad(detail::NoisePerm(BB), x1, y1, fz))),
                Lerp(sy, Lerp(sx, Grad(detail::NoisePerm(AA + 1), fx, fy, z1), Grad(detail::NoisePerm(BA + 1), x1, fy, z1)),
                     Lerp(sx, Grad(detail::NoisePerm(AB + 1), fx, y1, z1), Grad(detail::NoisePerm(BB + 1), x1, y1, z1))));
}

// Random seeds in [0, seed range], appended on demand: reading or writing an index first
// grows the list to cover it.
class SeedList {
public:
    explicit SeedList(float seedRange = 1.0f) : _seedRange(seedRange) {}

    // Negative indices throw IndexOutOfRange.
    float& operator[](int index);
    float GetValue(int index) { return (*this)[index]; }

    int Count() const { return static_cast<int>(_seeds.size()); }
    // Cuts the seeds from `count` on, or appends new ones; a negative count throws
    // ArgumentOutOfRange.
    void SetCount(int count);
    void EnsureCount(int count);
    // A fresh value for every seed, in order.
    void Randomize();
    void Clear() { _seeds.clear(); }
    bool IsReadOnly() const { return false; }
    // Throws ArgumentOutOfRange for a negative index and ArgumentError when the seeds do not fit.
    void CopyTo(std::span<float> array, int arrayIndex) const;

    std::vector<float>::const_iterator begin() const { return _seeds.begin(); }
    std::vector<float>::const_iterator end() const { return _seeds.end(); }

private:
    std::vector<float> _seeds;
    float _seedRange = 1.0f;
};

// One-dimensional noise scrolled over game time, each seed index starting at its own
// random place.
class ScrollingNoise {
public:
    explicit ScrollingNoise(bool normalized) : _normalize(normalized) {}

    float GetValue(float scrollSpeed, float multiplier, int seedIndex = 0);

private:
    SeedList _seedList{1000.0f};
    bool _normalize = false;
};

}  // namespace Framework
