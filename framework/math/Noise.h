#pragma once
// Coherent gradient noise in one, two and three dimensions, time-animated forms, fractal
// sums and uniform Poisson-disc point sampling. Lattice points sit at c = 0.5 + k / 2, where
// the noise is 0; the pattern repeats every 128 units.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/math/Vec.h"

namespace Framework {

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
    static constexpr float Grad(int hash, float x, float y, float z) {
        const int h = hash & 15;
        const float u = h < 8 ? x : y;
        const float v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
        return ((h & 1) != 0 ? -u : u) + ((h & 2) != 0 ? -v : v);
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
};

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
