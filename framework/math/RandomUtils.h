#pragma once
// Random draws for the framework and the game. Every draw comes from the one global
// generator (engine::Random), in a fixed order, so saving and restoring its state repeats
// every later draw.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/data/CollectionExtensions.h"
#include "framework/data/ShuffleBag.h"
#include "platform/core/Error.h"
#include "platform/math/Random.h"
#include "platform/math/Bounds.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace Framework {

class Box3;

class RandomUtils {
public:
    // A uniform value below 0.5.
    static bool CoinToss();
    // 1 to 6.
    static int32_t DiceRoll();
    // A uniform value below the probability clamped to [0, 1].
    static bool Chance(float probability);

    // One uniform value per component, in component order.
    static engine::Vec2 GetRandomVector2();
    static engine::Vec3 GetRandomVector3();
    static engine::Vec4 GetRandomVector4();
    // About the vertical axis by a uniform 0..360 degrees.
    static engine::Quat GetRandomYRotation();

    // A unit direction in the plane of `normal` (zero in the rare case the cross product of
    // a point in the unit ball with the normal is too short).
    static engine::Vec3 OnUnitCircleOnPlane(const engine::Vec3& normal);
    // That direction times a uniform value: the distance from the centre is uniform, so
    // points gather towards the centre.
    static engine::Vec3 InsideUnitCircleOnPlane(const engine::Vec3& normal);
    static engine::Vec3 OnCircle(const engine::Vec3& center, float radius, const engine::Vec3& normal);
    static engine::Vec3 InsideCircle(const engine::Vec3& center, float radius, const engine::Vec3& normal);
    // A unit direction within the cone of full opening `coneAngle` degrees about
    // `coneDirection`; the angle from the axis is uniform in degrees.
    static engine::Vec3 OnUnitSphereCap(const engine::Vec3& coneDirection, float coneAngle);
    static engine::Vec3 InsideBounds(const engine::Aabb& bounds);
    static engine::Vec3 InsideBox(const Box3& box);

    // From the digits, the lower-case and the upper-case letters ("e"/"E" appear twice in
    // their sets). No allowed set gives no text; a negative count throws ArgumentError.
    static std::optional<std::string> GetRandomCharacters(int32_t numChars, bool allowNumbers,
                                                          bool allowLowercaseLetters, bool allowUppercaseLetters);

    // Normally distributed (Ziggurat sampling).
    static float GetGassianValue(float mean = 0.0f, float standardDeviation = 1.0f);
    // Samples until one lies in [min, max]. Arguments under which that can never happen
    // (min > max, a NaN bound, a non-finite mean or deviation, a zero deviation with the mean
    // outside the range) throw ArgumentError before any draw.
    static float GetGaussianRange(float min, float max, float mean = 0.0f, float standardDeviation = 1.0f);

    // The element at a uniform index; an empty list throws IndexOutOfRange.
    template <class T>
    static T Choose(const std::vector<T>& choices);
    template <class T>
    static T ChooseOne(std::span<const T> choices);
    // A uniform choice repeated until it is not among `excludedChoices`. When every choice
    // is excluded, throws ArgumentError before any draw.
    template <class T>
    static T ChooseExluding(const std::vector<T>& choices, std::span<const T> excludedChoices);
    // Probability proportional to weight. Weights at or below 0 are written back as 0; all
    // zero throws EngineError; fewer weights than choices throws IndexOutOfRange.
    template <class T>
    static T Choose(const std::vector<T>& choices, std::vector<float>& weights);
    // Successive picks of one new shuffle bag: no repeats until every choice was given.
    template <class T>
    static std::vector<T> Choose(int32_t numChoices, const std::vector<T>& choices);
    // Distinct elements; asking for more than the list holds throws IndexOutOfRange.
    template <class T>
    static std::vector<T> ChooseSet(int32_t numberOfChoices, const std::vector<T>& choices);

    // Reseeds the global generator from the clock.
    static void RandomizeSeed();
    // The state that seeding with `seed` gives; the generator itself is left as it was.
    static engine::RandomState GetNewRandomStateFromSeed(int32_t seed);

private:
    class GaussianSampler;
    static int32_t CheckedCount(int32_t count);
    static void CheckChoiceIndex(size_t index, size_t count);
    [[noreturn]] static void ThrowAllWeightsZero();
    [[noreturn]] static void ThrowAllExcluded();
};

// Seeds the global generator for a stretch of code; the saved state comes back when the
// scope ends (or at Dispose). Scopes nest when closed in reverse order.
class TemporaryRandomSeed {
public:
    explicit TemporaryRandomSeed(int32_t seed);
    // With a seed from the platform's seed generator.
    TemporaryRandomSeed();
    ~TemporaryRandomSeed() { Dispose(); }
    TemporaryRandomSeed(const TemporaryRandomSeed&) = delete;
    TemporaryRandomSeed& operator=(const TemporaryRandomSeed&) = delete;

    void Dispose();

private:
    engine::RandomState _orignialState;
    bool _disposed = false;
};

// Installs a saved generator state for a stretch of code, and restores the previous one.
class TemporaryRandomState {
public:
    explicit TemporaryRandomState(const engine::RandomState& state);
    ~TemporaryRandomState() { Dispose(); }
    TemporaryRandomState(const TemporaryRandomState&) = delete;
    TemporaryRandomState& operator=(const TemporaryRandomState&) = delete;

    void Dispose();

private:
    engine::RandomState _orignialState;
    bool _disposed = false;
};

// ---------------------------------------------------------------------------------------------

template <class T>
T RandomUtils::Choose(const std::vector<T>& choices) {
    const auto index = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(choices.size())));
    CheckChoiceIndex(index, choices.size());
    return choices[index];
}

template <class T>
T RandomUtils::ChooseOne(std::span<const T> choices) {
    const auto index = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(choices.size())));
    CheckChoiceIndex(index, choices.size());
    return choices[index];
}

template <class T>
T RandomUtils::ChooseExluding(const std::vector<T>& choices, std::span<const T> excludedChoices) {
    if (choices.empty()) return Choose(choices);  // throws as an empty choice does
    bool anyAllowed = false;
    for (const T& choice : choices)
        if (!CollectionExtensions::Contains(excludedChoices, choice)) {
            anyAllowed = true;
            break;
        }
    if (!anyAllowed) ThrowAllExcluded();
    for (;;) {
        T choice = Choose(choices);
        if (!CollectionExtensions::Contains(excludedChoices, choice)) return choice;
    }
}

template <class T>
T RandomUtils::Choose(const std::vector<T>& choices, std::vector<float>& weights) {
    float sum = 0.0f;
    for (size_t i = 0; i < choices.size(); ++i) {
        CheckChoiceIndex(i, weights.size());
        if (weights[i] <= 0.0f) weights[i] = 0.0f;
        sum += weights[i];
    }
    if (sum == 0.0f) ThrowAllWeightsZero();
    const float target = sum * engine::Random::Value();
    float total = 0.0f;
    size_t lastNonZero = 0;
    for (size_t i = 0; i < choices.size(); ++i) {
        const float weight = weights[i];
        if (weight == 0.0f) continue;
        lastNonZero = i;
        if (target < total + weight) return choices[i];
        total += weight;
    }
    return choices[lastNonZero];
}

template <class T>
std::vector<T> RandomUtils::Choose(int32_t numChoices, const std::vector<T>& choices) {
    std::vector<T> result;
    result.reserve(static_cast<size_t>(CheckedCount(numChoices)));
    ShuffleBag<T> bag(choices);
    for (int32_t i = 0; i < numChoices; ++i) result.push_back(bag.GetNext());
    return result;
}

template <class T>
std::vector<T> RandomUtils::ChooseSet(int32_t numberOfChoices, const std::vector<T>& choices) {
    std::vector<T> result;
    result.reserve(static_cast<size_t>(CheckedCount(numberOfChoices)));
    std::vector<T> remaining = choices;
    for (int32_t i = 0; i < numberOfChoices; ++i) {
        const auto index = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(remaining.size())));
        CheckChoiceIndex(index, remaining.size());
        result.push_back(remaining[index]);
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return result;
}

}  // namespace Framework
