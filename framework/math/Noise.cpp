#include "framework/math/Noise.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/core/Error.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/math/Scalar.h"

namespace Framework {

using engine::Vec2;
using engine::Vec3;

namespace {

// The published permutation of improved gradient noise, with entry 0 repeated at the end.
constexpr std::array<int, 257> kPerm = {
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

inline int P(int i) { return kPerm[static_cast<size_t>(i)]; }

// Maps a coordinate to its lattice cell (0..255) and the fraction within it.
inline void Split(float c, int& cell, float& fraction) {
    const float u = Noise::NormalizeInput(c);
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

float Clock(bool unscaledTime) { return unscaledTime ? engine::Time::UnscaledNow() : engine::Time::Now(); }

}  // namespace

// --- noise ---------------------------------------------------------------------------------

float Noise::GetPerlin(float x) {
    int X;
    float f;
    Split(x, X, f);
    const float g0 = Grad(P(X), f);
    const float g1 = Grad(P(X + 1), f - 1.0f);
    return 2.0f * (g0 + Fade(f) * (g1 - g0));
}

float Noise::GetPerlin(float x, float y) {
    int X, Y;
    float fx, fy;
    Split(x, X, fx);
    Split(y, Y, fy);
    const int A = (P(X) + Y) & 255;
    const int B = (P(X + 1) + Y) & 255;
    const float sx = Fade(fx);
    const float sy = Fade(fy);
    return Lerp(sy, Lerp(sx, Grad(P(A), fx, fy), Grad(P(B), fx - 1.0f, fy)),
                Lerp(sx, Grad(P(A + 1), fx, fy - 1.0f), Grad(P(B + 1), fx - 1.0f, fy - 1.0f)));
}

float Noise::GetPerlin(float x, float y, float z) {
    int X, Y, Z;
    float fx, fy, fz;
    Split(x, X, fx);
    Split(y, Y, fy);
    Split(z, Z, fz);
    const int A = (P(X) + Y) & 255;
    const int AA = (P(A) + Z) & 255;
    const int AB = (P(A + 1) + Z) & 255;
    const int B = (P(X + 1) + Y) & 255;
    const int BA = (P(B) + Z) & 255;
    const int BB = (P(B + 1) + Z) & 255;
    const float sx = Fade(fx);
    const float sy = Fade(fy);
    const float sz = Fade(fz);
    const float x1 = fx - 1.0f, y1 = fy - 1.0f, z1 = fz - 1.0f;
    return Lerp(sz,
                Lerp(sy, Lerp(sx, Grad(P(AA), fx, fy, fz), Grad(P(BA), x1, fy, fz)),
                     Lerp(sx, Grad(P(AB), fx, y1, fz), Grad(P(BB), x1, y1, fz))),
                Lerp(sy, Lerp(sx, Grad(P(AA + 1), fx, fy, z1), Grad(P(BA + 1), x1, fy, z1)),
                     Lerp(sx, Grad(P(AB + 1), fx, y1, z1), Grad(P(BB + 1), x1, y1, z1))));
}

float Noise::GetAnimatedPerlin(float seed, float frequency, float amplitude, bool unscaledTime) {
    return GetPerlin(Clock(unscaledTime) * frequency + seed) * amplitude;
}

float Noise::GetNormalizedAnimatedPerlin(float seed, float frequency, float amplitude, bool unscaledTime) {
    return (GetPerlin(Clock(unscaledTime) * frequency + seed) + 1.0f) * 0.5f * amplitude;
}

Vec2 Noise::GetAnimatedPerlin2D(float seed, float frequency, float amplitude, bool unscaledTime) {
    const float a = Clock(unscaledTime) * frequency;
    return Vec2(GetPerlin(a + seed), GetPerlin((seed + Y_SEED_MODIFIER) + a)) * amplitude;
}

Vec2 Noise::GetAnimatedPerlin2D(float x, float y, float frequency, float amplitude, bool unscaledTime) {
    const float a = Clock(unscaledTime) * frequency;
    return Vec2(GetPerlin(a + x), GetPerlin(a + y)) * amplitude;
}

Vec3 Noise::GetAnimatedPerlin3D(float seed, float frequency, float amplitude, bool unscaledTime) {
    const float a = Clock(unscaledTime) * frequency;
    return Vec3(GetPerlin(a + seed), GetPerlin((seed + Y_SEED_MODIFIER) + a), GetPerlin((seed + Z_SEED_MODIFIER) + a)) *
           amplitude;
}

Vec3 Noise::GetAnimatedPerlin3D(float x, float y, float z, float frequency, float amplitude, bool unscaledTime) {
    const float a = Clock(unscaledTime) * frequency;
    return Vec3(GetPerlin(a + x), GetPerlin(a + y), GetPerlin(a + z)) * amplitude;
}

Vec2 Noise::GetNormalizedAnimatedPerlin2D(float seed, float frequency, float amplitude, bool unscaledTime) {
    const float a = Clock(unscaledTime) * frequency;
    return Vec2(NormalizeOutput(GetPerlin(a + seed)), NormalizeOutput(GetPerlin((seed + Y_SEED_MODIFIER) + a))) *
           amplitude;
}

Vec2 Noise::GetNormalizedAnimatedPerlin2D(float x, float y, float frequency, float amplitude, bool unscaledTime) {
    const float a = Clock(unscaledTime) * frequency;
    return Vec2(NormalizeOutput(GetPerlin(a + x)), NormalizeOutput(GetPerlin(a + y))) * amplitude;
}

Vec3 Noise::GetNormalizedAnimatedPerlin3D(float seed, float frequency, float amplitude, bool unscaledTime) {
    const float a = Clock(unscaledTime) * frequency;
    return Vec3(NormalizeOutput(GetPerlin(a + seed)), NormalizeOutput(GetPerlin((seed + Y_SEED_MODIFIER) + a)),
                NormalizeOutput(GetPerlin((seed + Z_SEED_MODIFIER) + a))) *
           amplitude;
}

Vec3 Noise::GetNormalizedAnimatedPerlin3D(float x, float y, float z, float frequency, float amplitude,
                                          bool unscaledTime) {
    const float a = Clock(unscaledTime) * frequency;
    return Vec3(NormalizeOutput(GetPerlin(a + x)), NormalizeOutput(GetPerlin(a + y)),
                NormalizeOutput(GetPerlin(a + z))) *
           amplitude;
}

float Noise::GetFractalBrownianMotion(float x, int octave) {
    float sum = 0.0f, weight = 0.5f;
    for (int i = 0; i < octave; ++i) {
        sum += weight * GetPerlin(x);
        weight *= 0.5f;
        x *= 2.0f;
    }
    return sum;
}

float Noise::GetFractalBrownianMotion(float x, float y, int octave) {
    float sum = 0.0f, weight = 0.5f;
    for (int i = 0; i < octave; ++i) {
        sum += weight * GetPerlin(x, y);
        weight *= 0.5f;
        x *= 2.0f;
        y *= 2.0f;
    }
    return sum;
}

float Noise::GetFractalBrownianMotion(float x, float y, float z, int octave) {
    float sum = 0.0f, weight = 0.5f;
    for (int i = 0; i < octave; ++i) {
        sum += weight * GetPerlin(x, y, z);
        weight *= 0.5f;
        x *= 2.0f;
        y *= 2.0f;
        z *= 2.0f;
    }
    return sum;
}

// --- Poisson-disc sampling -----------------------------------------------------------------

PoissonGrid::PoissonGrid(int width, int height)
    : width_(width), height_(height),
      cells_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

const std::optional<Vec2>& PoissonGrid::operator()(int x, int y) const {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) throw engine::IndexOutOfRange();
    return cells_[static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y)];
}

std::optional<Vec2>& PoissonGrid::operator()(int x, int y) {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) throw engine::IndexOutOfRange();
    return cells_[static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y)];
}

class Noise::UniformPoissonDiskSampler {
public:
    struct Settings {
        Vec2 TopLeft, LowerRight, Center, Dimensions;
        std::optional<float> RejectionSqDistance;
        float MinimumDistance = 0;
        float CellSize = 0;
        int GridWidth = 0, GridHeight = 0;
    };
    struct State {
        PoissonGrid Grid;
        std::vector<Vec2> ActivePoints;
        std::vector<Vec2> Points;
    };

    static std::vector<Vec2> Sample(Vec2 topLeft, Vec2 lowerRight, std::optional<float> rejectionDistance,
                                    float minimumDistance, int pointsPerIteration, PoissonGrid& pointGrid) {
        Settings settings;
        settings.TopLeft = topLeft;
        settings.LowerRight = lowerRight;
        settings.Dimensions = lowerRight - topLeft;
        settings.Center = (topLeft + lowerRight) / 2.0f;
        settings.CellSize = minimumDistance / 1.4142135f;
        settings.MinimumDistance = minimumDistance;
        if (rejectionDistance) settings.RejectionSqDistance = *rejectionDistance * *rejectionDistance;
        settings.GridWidth = GridSize(settings.Dimensions.x / settings.CellSize);
        settings.GridHeight = GridSize(settings.Dimensions.y / settings.CellSize);

        State state;
        state.Grid = PoissonGrid(settings.GridWidth, settings.GridHeight);
        AddFirstPoint(settings, state);
        while (!state.ActivePoints.empty()) {
            const int count = static_cast<int>(state.ActivePoints.size());
            const size_t index = static_cast<size_t>(engine::Random::Range(0, count));
            // A copy: accepting candidates grows the list under a reference.
            const Vec2 point = state.ActivePoints[index];
            bool found = false;
            for (int k = 0; k < pointsPerIteration; ++k) found |= AddNextPoint(point, settings, state);
            if (!found) state.ActivePoints.erase(state.ActivePoints.begin() + static_cast<std::ptrdiff_t>(index));
        }
        pointGrid = std::move(state.Grid);
        return std::move(state.Points);
    }

    static void AddFirstPoint(const Settings& settings, State& state) {
        Vec2 p;
        do {
            const float u1 = engine::Random::Value();
            const float u2 = engine::Random::Value();
            p = Vec2(settings.TopLeft.x + u1 * settings.Dimensions.x, settings.TopLeft.y + u2 * settings.Dimensions.y);
        } while (settings.RejectionSqDistance && (settings.Center - p).SqrLength() > *settings.RejectionSqDistance);
        const Vec2 cell = Denormalize(p, settings.TopLeft, settings.CellSize);
        CellAt(state.Grid, cell) = p;
        state.ActivePoints.push_back(p);
        state.Points.push_back(p);
    }

    static bool AddNextPoint(Vec2 point, const Settings& settings, State& state) {
        const Vec2 q = GenerateRandomAround(point, settings.MinimumDistance);
        if (!(settings.TopLeft.x <= q.x && q.x < settings.LowerRight.x && settings.TopLeft.y < q.y &&
              q.y < settings.LowerRight.y))
            return false;
        if (settings.RejectionSqDistance && (settings.Center - q).SqrLength() > *settings.RejectionSqDistance)
            return false;
        const Vec2 cell = Denormalize(q, settings.TopLeft, settings.CellSize);
        const int cx = static_cast<int>(cell.x), cy = static_cast<int>(cell.y);
        const int x0 = engine::math::Max(0, cx - 2), x1 = engine::math::Min(cx + 3, settings.GridWidth);
        const int y0 = engine::math::Max(0, cy - 2), y1 = engine::math::Min(cy + 3, settings.GridHeight);
        for (int i = x0; i < x1; ++i)
            for (int j = y0; j < y1; ++j) {
                const auto& other = state.Grid(i, j);
                if (other && Vec2::Distance(*other, q) < settings.MinimumDistance) return false;
            }
        state.ActivePoints.push_back(q);
        state.Points.push_back(q);
        CellAt(state.Grid, cell) = q;
        return true;
    }

    static Vec2 GenerateRandomAround(Vec2 center, float minimumDistance) {
        const float r = engine::Random::Value();
        const float theta = engine::Random::Value() * 6.2831855f;
        const float d = r * minimumDistance + minimumDistance;
        return Vec2(center.x + d * engine::math::Sin(theta), center.y + d * engine::math::Cos(theta));
    }

    static Vec2 Denormalize(Vec2 point, Vec2 origin, float cellSize) {
        const double cx = (static_cast<double>(point.x) - static_cast<double>(origin.x)) / static_cast<double>(cellSize);
        const double cy = (static_cast<double>(point.y) - static_cast<double>(origin.y)) / static_cast<double>(cellSize);
        return Vec2(static_cast<float>(engine::math::DoubleToIntSaturating(cx)),
                    static_cast<float>(engine::math::DoubleToIntSaturating(cy)));
    }

private:
    static int GridSize(float cells) {
        const int whole = engine::math::FloatToIntSaturating(cells);
        if (whole == std::numeric_limits<int>::max()) throw engine::OverflowError();
        return whole + 1;
    }

    // The cell of a point on the region's far edge may round one past the grid; it belongs
    // to the last cell.
    static std::optional<Vec2>& CellAt(PoissonGrid& grid, Vec2 cell) {
        const int x = engine::math::Clamp(static_cast<int>(cell.x), 0, grid.Width() - 1);
        const int y = engine::math::Clamp(static_cast<int>(cell.y), 0, grid.Height() - 1);
        return grid(x, y);
    }
};

namespace {

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

void CheckRegion(Vec2 topLeft, Vec2 lowerRight, float minimumDistance) {
    if (!std::isfinite(minimumDistance) || !(minimumDistance > 0.0f))
        throw engine::ArgumentError("The minimum distance must be a positive number.", "minimumDistance");
    if (!Finite(topLeft) || !Finite(lowerRight) || lowerRight.x < topLeft.x || lowerRight.y < topLeft.y)
        throw engine::ArgumentError("The sampling region is empty or not finite.", "lowerRight");
}

}  // namespace

std::vector<Vec2> Noise::SampleUniformPoissonDiscInRectangle(Vec2 topLeft, Vec2 lowerRight, float minimumDistance,
                                                             int pointsPerIteration, PoissonGrid& pointGrid) {
    CheckRegion(topLeft, lowerRight, minimumDistance);
    return UniformPoissonDiskSampler::Sample(topLeft, lowerRight, std::nullopt, minimumDistance, pointsPerIteration,
                                             pointGrid);
}

std::vector<Vec2> Noise::SampleUniformPoissonDiscInRectangle(Vec2 topLeft, Vec2 lowerRight, float minimumDistance,
                                                             int pointsPerIteration) {
    PoissonGrid grid;
    return SampleUniformPoissonDiscInRectangle(topLeft, lowerRight, minimumDistance, pointsPerIteration, grid);
}

std::vector<Vec2> Noise::SampleUniformPoissonDiscInRectangle(Vec2 topLeft, Vec2 lowerRight, float minimumDistance,
                                                             PoissonGrid& pointGrid) {
    return SampleUniformPoissonDiscInRectangle(topLeft, lowerRight, minimumDistance,
                                               DEFAULT_POINTS_PER_POISSON_ITERATION, pointGrid);
}

std::vector<Vec2> Noise::SampleUniformPoissonDiscInCircle(Vec2 center, float radius, float minimumDistance,
                                                          int pointsPerIteration, PoissonGrid& pointGrid) {
    const Vec2 topLeft = center - Vec2(radius, radius);
    const Vec2 lowerRight = center + Vec2(radius, radius);
    CheckRegion(topLeft, lowerRight, minimumDistance);
    return UniformPoissonDiskSampler::Sample(topLeft, lowerRight, radius, minimumDistance, pointsPerIteration,
                                             pointGrid);
}

std::vector<Vec2> Noise::SampleUniformPoissonDiscInCircle(Vec2 center, float radius, float minimumDistance,
                                                          int pointsPerIteration) {
    PoissonGrid grid;
    return SampleUniformPoissonDiscInCircle(center, radius, minimumDistance, pointsPerIteration, grid);
}

std::vector<Vec2> Noise::SampleUniformPoissonDiscInCircle(Vec2 center, float radius, float minimumDistance,
                                                          PoissonGrid& pointGrid) {
    return SampleUniformPoissonDiscInCircle(center, radius, minimumDistance, DEFAULT_POINTS_PER_POISSON_ITERATION,
                                            pointGrid);
}

// --- seed lists ----------------------------------------------------------------------------

float& SeedList::operator[](int index) {
    if (index < 0) throw engine::IndexOutOfRange();
    EnsureCount(index + 1);
    return _seeds[static_cast<size_t>(index)];
}

void SeedList::SetCount(int count) {
    if (count < 0) throw engine::ArgumentOutOfRange("count", std::to_string(count));
    if (static_cast<size_t>(count) < _seeds.size())
        _seeds.resize(static_cast<size_t>(count));
    else
        EnsureCount(count);
}

void SeedList::EnsureCount(int count) {
    while (static_cast<int>(_seeds.size()) < count) _seeds.push_back(engine::Random::Value() * _seedRange);
}

void SeedList::Randomize() {
    for (float& seed : _seeds) seed = engine::Random::Value() * _seedRange;
}

void SeedList::CopyTo(std::span<float> array, int arrayIndex) const {
    if (arrayIndex < 0) throw engine::ArgumentOutOfRange("arrayIndex", std::to_string(arrayIndex));
    if (array.size() < static_cast<size_t>(arrayIndex) || array.size() - static_cast<size_t>(arrayIndex) < _seeds.size())
        throw engine::ArgumentError("Destination array was not long enough.", "array");
    for (size_t i = 0; i < _seeds.size(); ++i) array[static_cast<size_t>(arrayIndex) + i] = _seeds[i];
}

float ScrollingNoise::GetValue(float scrollSpeed, float multiplier, int seedIndex) {
    const float s = _seedList[seedIndex];
    const float x = s + engine::Time::Now() * scrollSpeed;
    return (_normalize ? Noise::GetNormalizedPerlin(x) : Noise::GetPerlin(x)) * multiplier;
}

}  // namespace Framework
