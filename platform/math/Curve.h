#pragma once
// A keyframed float curve: keys (time, value, in tangent, out tangent) joined by cubic
// Hermite segments. Outside its keys the curve holds the first or last value. An infinite
// out tangent on a key, or in tangent on the next, makes that segment a step that holds
// the earlier value. An empty curve evaluates to 0. Curves are copied values.
//
// In data files (registered by platform/reflect) a curve is its array of keys, in any order:
// [{"t": 0, "v": 0, "in": 1, "out": 1}, {"t": 1, "v": 1, "in": 1, "out": 1}].
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// The four cubic Hermite weights at s in 0..1: start value, start tangent, end value, end tangent.
struct HermiteBasis {
    float h00, h10, h01, h11;
    static constexpr HermiteBasis At(float s) {
        const float s2 = s * s;
        const float s3 = s2 * s;
        return {2.0f * s3 - 3.0f * s2 + 1.0f, s3 - 2.0f * s2 + s, -2.0f * s3 + 3.0f * s2, s3 - s2};
    }
};

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class Curve {
public:
    Curve() = default;
    // Keys in any order; they are sorted by time (stable for equal times).
    Curve(std::initializer_list<Keyframe> keys);
    explicit Curve(std::vector<Keyframe> keys);

    // Straight line from (t0, v0) to (t1, v1); both tangents are the line's slope.
    static Curve Linear(float t0, float v0, float t1, float v1);
    // Straight line from (0, 0) to (1, 1).
    static Curve Linear01() { return Linear(0, 0, 1, 1); }
    // Flat value from t0 to t1.
    static Curve Constant(float t0, float t1, float value);
    static Curve Constant(float value) { return Constant(0, 1, value); }

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    size_t KeyCount() const { return keys_.size(); }
    // Inserts in time order and returns the key's index.
    size_t AddKey(const Keyframe& key);
    size_t AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    // Replaces key i and re-sorts; returns its new index. Throws IndexOutOfRange.
    size_t MoveKey(size_t index, const Keyframe& key);
    // Throws IndexOutOfRange.
    void RemoveKey(size_t index);
    void Clear() { keys_.clear(); }

    // Sets both tangents of key i from its neighbours' slopes: (1 + weight) / 2 of the slope
    // towards the previous key plus (1 - weight) / 2 of the slope towards the next one
    // (weight 0 averages them). An end key takes the slope of its one segment; a lone key
    // gets 0. Throws IndexOutOfRange.
    void SmoothTangents(size_t index, float weight);

    friend bool operator==(const Curve&, const Curve&) = default;

private:
    void Sort();
    std::vector<Keyframe> keys_;
};

}  // namespace engine
