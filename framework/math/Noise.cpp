/*
 * Produces time-driven and layered noise, random points that keep a minimum spacing, and growable
 * lists of random seeds. The animated functions turn the clock into a position along the noise and
 * scale what they read there. The point functions check their region, then hand it to a sampler
 * that grows outward from one random point and uses a grid to find close neighbours quickly.
 * Scrolling noise takes its starting offset from a seed list, which creates missing seeds on
 * demand. Points and seeds draw on the engine's random generator, so their results depend on its
 * state.
 */
#include "framework/math/Noise.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/core/Error.h"
#include "platform/math/Random.h"
#include "platform/core/Time.h"
#include "platform/math/Scalar.h"

namespace Framework {

using engine::Vec2;
using engine::Vec3;

namespace {

float Clock(bool unscaledTime) { return unscaledTime ? engine::Time::UnscaledNow() : engine::Time::Now(); }

}  // namespace

// --- noise ---------------------------------------------------------------------------------

float Noise::GetAnimatedPerlin(float seed, float frequency, float amplitude, bool unscaledTime) {
    // The seed shifts the starting position and the frequency sets how fast time moves along the
    // noise. Since the whole elapsed time is multiplied, changing the frequency while running
    // makes the value jump: at time 100, going from 1 to 1.1 moves the position by 10.
    return GetPerlin(Clock(unscaledTime) * frequency + seed) * amplitude;
}

float Noise::GetNormalizedAnimatedPerlin(float seed, float frequency, float amplitude, bool unscaledTime) {
    // Maps -1..1 to 0..1 before scaling: noise of -0.5 becomes 0.25, and with amplitude 4 the
    // result is 1.
    return (GetPerlin(Clock(unscaledTime) * frequency + seed) + 1.0f) * 0.5f * amplitude;
}

Vec2 Noise::GetAnimatedPerlin2D(float seed, float frequency, float amplitude, bool unscaledTime) {
    const float a = Clock(unscaledTime) * frequency;
    // Both axes read the same one-dimensional noise, so the second is shifted by a fixed amount;
    // without it x and y would be equal.
    return Vec2(GetPerlin(a + seed), GetPerlin((seed + Y_SEED_MODIFIER) + a)) * amplitude;
}

Vec2 Noise::GetAnimatedPerlin2D(float x, float y, float frequency, float amplitude, bool unscaledTime) {
    const float a = Clock(unscaledTime) * frequency;
    // The caller supplies the offset of each axis here; equal offsets give equal components and
    // motion along the diagonal only.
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
    // Each component is normalized before the amplitude is applied, so the amplitude scales the
    // normalized value.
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

// Adds octaves of halving weight and doubling frequency. Three octaves weigh 0.5, 0.25 and 0.125,
// together 0.875, so more octaves add detail while the total weight stays below 1. An octave count
// of zero or less returns 0.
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
        // Both coordinates double together, so finer octaves keep the proportions of the pattern.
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
    // Each coordinate is checked by itself, because a bad y could still give a valid index in
    // another column. Cells are stored column by column: in a grid 3 high, (2, 1) is cell 7, and
    // (0, 3) would land on (1, 0).
    if (x < 0 || x >= width_ || y < 0 || y >= height_) throw engine::IndexOutOfRange();
    return cells_[static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y)];
}

std::optional<Vec2>& PoissonGrid::operator()(int x, int y) {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) throw engine::IndexOutOfRange();
    return cells_[static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y)];
}

// Holds no data of its own: Settings stays fixed during a run and State carries what changes.
class Noise::UniformPoissonDiskSampler {
public:
    struct Settings {
        Vec2 TopLeft, LowerRight, Center, Dimensions;
        // Kept squared so that it can be compared with squared lengths; empty means there is no
        // circular limit.
        std::optional<float> RejectionSqDistance;
        float MinimumDistance = 0;
        float CellSize = 0;
        int GridWidth = 0, GridHeight = 0;
    };
    // Points holds each accepted point in order of acceptance, ActivePoints those that may still
    // get neighbours, and Grid the same points by position.
    struct State {
        PoissonGrid Grid;
        std::vector<Vec2> ActivePoints;
        std::vector<Vec2> Points;
    };

    // Expects a region and distance that have passed CheckRegion, since it divides by a cell size
    // derived from the distance.
    static std::vector<Vec2> Sample(Vec2 topLeft, Vec2 lowerRight, std::optional<float> rejectionDistance,
                                    float minimumDistance, int pointsPerIteration, PoissonGrid& pointGrid) {
        Settings settings;
        settings.TopLeft = topLeft;
        settings.LowerRight = lowerRight;
        settings.Dimensions = lowerRight - topLeft;
        settings.Center = (topLeft + lowerRight) / 2.0f;
        // Makes the cell's diagonal equal to the minimum distance, so two points sharing a cell
        // would be too close and one slot per cell is enough.
        settings.CellSize = minimumDistance / 1.4142135f;
        settings.MinimumDistance = minimumDistance;
        if (rejectionDistance) settings.RejectionSqDistance = *rejectionDistance * *rejectionDistance;
        // A region 10 wide with minimum distance 1 has cells of about 0.707, so 14.14 cells fit
        // and the grid gets 15 columns.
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
            // The remaining tries still run after a success, so one round can add several points.
            // With zero tries only the first point is ever returned.
            for (int k = 0; k < pointsPerIteration; ++k) found |= AddNextPoint(point, settings, state);
            // A point is retired once a full round around it fails, which is what finally empties
            // the list and ends the loop. The index is still valid because new points are only
            // appended.
            if (!found) state.ActivePoints.erase(state.ActivePoints.begin() + static_cast<std::ptrdiff_t>(index));
        }
        // The caller's grid is replaced only at the end, so an exception during sampling leaves it
        // as it was.
        pointGrid = std::move(state.Grid);
        return std::move(state.Points);
    }

    static void AddFirstPoint(const Settings& settings, State& state) {
        Vec2 p;
        // For a circle, draws from the bounding square are repeated until one falls inside. The
        // circle covers about 78.5% of the square, so few repeats are expected.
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
        // The cheap region tests come before the neighbour search, and a candidate that fails them
        // changes nothing.
        if (!(settings.TopLeft.x <= q.x && q.x < settings.LowerRight.x && settings.TopLeft.y < q.y &&
              q.y < settings.LowerRight.y))
            return false;
        if (settings.RejectionSqDistance && (settings.Center - q).SqrLength() > *settings.RejectionSqDistance)
            return false;
        const Vec2 cell = Denormalize(q, settings.TopLeft, settings.CellSize);
        const int cx = static_cast<int>(cell.x), cy = static_cast<int>(cell.y);
        // Two cells to each side are enough: a point three columns away is at least two cell
        // widths, 1.41 times the minimum distance, from the candidate. The end bounds are
        // exclusive and the block is cut off at the grid's edges.
        const int x0 = engine::math::Max(0, cx - 2), x1 = engine::math::Min(cx + 3, settings.GridWidth);
        const int y0 = engine::math::Max(0, cy - 2), y1 = engine::math::Min(cy + 3, settings.GridHeight);
        for (int i = x0; i < x1; ++i)
            for (int j = y0; j < y1; ++j) {
                const auto& other = state.Grid(i, j);
                // A neighbour at exactly the minimum distance is allowed.
                if (other && Vec2::Distance(*other, q) < settings.MinimumDistance) return false;
            }
        // All three must be updated together: without the grid entry later candidates could land
        // too close, and without the active entry nothing would grow from this point.
        state.ActivePoints.push_back(q);
        state.Points.push_back(q);
        CellAt(state.Grid, cell) = q;
        return true;
    }

    static Vec2 GenerateRandomAround(Vec2 center, float minimumDistance) {
        const float r = engine::Random::Value();
        const float theta = engine::Random::Value() * 6.2831855f;
        // The distance runs from one to two times the minimum: r = 0.5 with a minimum of 2 gives
        // 3. Nearer than that would be rejected by the centre point itself.
        const float d = r * minimumDistance + minimumDistance;
        return Vec2(center.x + d * engine::math::Sin(theta), center.y + d * engine::math::Cos(theta));
    }

    static Vec2 Denormalize(Vec2 point, Vec2 origin, float cellSize) {
        // Works in double and saturates, so a very large quotient cannot overflow the integer
        // conversion. The cell numbers travel as floats in a Vec2 and are cast back to int by the
        // users.
        const double cx = (static_cast<double>(point.x) - static_cast<double>(origin.x)) / static_cast<double>(cellSize);
        const double cy = (static_cast<double>(point.y) - static_cast<double>(origin.y)) / static_cast<double>(cellSize);
        return Vec2(static_cast<float>(engine::math::DoubleToIntSaturating(cx)),
                    static_cast<float>(engine::math::DoubleToIntSaturating(cy)));
    }

private:
    static int GridSize(float cells) {
        const int whole = engine::math::FloatToIntSaturating(cells);
        // A saturated count would overflow when 1 is added. The extra cell covers the partial one
        // at the far edge and gives a region of zero width one column.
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

// Comparisons with NaN are false, so the finite checks are needed to catch it. A region of zero
// size passes and yields a single point; only reversed corners count as empty.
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
    // Passing no rejection distance switches the circle test off, so the whole rectangle is used.
    return UniformPoissonDiskSampler::Sample(topLeft, lowerRight, std::nullopt, minimumDistance, pointsPerIteration,
                                             pointGrid);
}

std::vector<Vec2> Noise::SampleUniformPoissonDiscInRectangle(Vec2 topLeft, Vec2 lowerRight, float minimumDistance,
                                                             int pointsPerIteration) {
    // For callers who want only the points; the grid is dropped on return.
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
    // Samples the bounding square and uses the radius as rejection distance. A negative radius
    // swaps the corners, which CheckRegion then refuses.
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
    // An index past the end is not an error: the list grows to reach it, so asking an empty list
    // for index 3 creates four seeds.
    EnsureCount(index + 1);
    return _seeds[static_cast<size_t>(index)];
}

void SeedList::SetCount(int count) {
    if (count < 0) throw engine::ArgumentOutOfRange("count", std::to_string(count));
    // Shrinking drops seeds from the end, and growing again later draws new ones rather than
    // restoring them.
    if (static_cast<size_t>(count) < _seeds.size())
        _seeds.resize(static_cast<size_t>(count));
    else
        EnsureCount(count);
}

// Only appends, so existing seeds keep their values and noise that uses them does not jump.
void SeedList::EnsureCount(int count) {
    while (static_cast<int>(_seeds.size()) < count) _seeds.push_back(engine::Random::Value() * _seedRange);
}

void SeedList::Randomize() {
    // Replaces the values in place and keeps the count, so noise read through these seeds jumps to
    // new positions.
    for (float& seed : _seeds) seed = engine::Random::Value() * _seedRange;
}

void SeedList::CopyTo(std::span<float> array, int arrayIndex) const {
    if (arrayIndex < 0) throw engine::ArgumentOutOfRange("arrayIndex", std::to_string(arrayIndex));
    // The first test guards the unsigned subtraction in the second: size 2 with index 5 would
    // otherwise wrap to a huge number and pass.
    if (array.size() < static_cast<size_t>(arrayIndex) || array.size() - static_cast<size_t>(arrayIndex) < _seeds.size())
        throw engine::ArgumentError("Destination array was not long enough.", "array");
    for (size_t i = 0; i < _seeds.size(); ++i) array[static_cast<size_t>(arrayIndex) + i] = _seeds[i];
}

float ScrollingNoise::GetValue(float scrollSpeed, float multiplier, int seedIndex) {
    // May add seeds to the list when the index is new, and throws for a negative one. Calls with
    // the same index share a seed and so follow the same curve.
    const float s = _seedList[seedIndex];
    // Elapsed time is multiplied as a whole, so the scroll speed should stay constant for smooth
    // motion.
    const float x = s + engine::Time::Now() * scrollSpeed;
    return (_normalize ? Noise::GetNormalizedPerlin(x) : Noise::GetPerlin(x)) * multiplier;
}

}  // namespace Framework
