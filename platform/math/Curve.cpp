/*
 * Builds, edits and samples keyframed curves. Evaluation finds its segment by binary search, so
 * keys_ must stay sorted by time: the constructors sort once, and later edits insert at the right
 * place instead of sorting again.
 */
#include "platform/math/Curve.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Error.h"

namespace engine {

Curve::Curve(std::initializer_list<Keyframe> keys) : keys_(keys) { Sort(); }

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero below, so the curve collapses to one key holding the end
    // value.
    if (t0 == t1) return Curve{{t0, v1, 0, 0}};
    const float slope = (v1 - v0) / (t1 - t0);
    return Curve{{t0, v0, 0, slope}, {t1, v1, slope, 0}};
}

Curve Curve::Constant(float t0, float t1, float value) {
    if (t0 == t1) return Curve{{t0, value, 0, 0}};
    return Curve{{t0, value, 0, 0}, {t1, value, 0, 0}};
}

void Curve::Sort() {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float Curve::Evaluate(float time) const {
    const size_t n = keys_.size();
    if (n == 0) return 0.0f;
    if (!(time > keys_.front().time)) {
        // Below the first key, and NaN, give the first value.
        return keys_.front().value;
    }
    if (time >= keys_.back().time) return keys_.back().value;

    // First key strictly after `time`; the segment is [hi - 1, hi]. Binary search.
    size_t lo = 0, hi = n - 1;
    // Keeps keys_[lo].time <= time < keys_[hi].time. Among interior keys with equal times the last
    // one therefore starts the segment, which lets a pair of them make a jump.
    while (hi - lo > 1) {
        const size_t mid = lo + (hi - lo) / 2;
        if (keys_[mid].time <= time) lo = mid; else hi = mid;
    }
    const Keyframe& a = keys_[lo];
    const Keyframe& b = keys_[hi];
    const float dt = b.time - a.time;
    if (!(dt > 0.0f)) return b.value;
    // Must come before the blend, where an infinite tangent would give infinity or NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

    const HermiteBasis h = HermiteBasis::At((time - a.time) / dt);
    // Tangents are per unit of time, while the basis runs over 0..1, hence the factor dt. With
    // keys (0, 0) and (2, 4) and slopes of 2, time 1 gives 0 + 0.5 + 2 - 0.5 = 2.
    return h.h00 * a.value + h.h10 * dt * a.outTangent + h.h01 * b.value + h.h11 * dt * b.inTangent;
}

size_t Curve::AddKey(const Keyframe& key) {
    // The upper bound puts a new key after existing ones of the same time, matching the stable
    // sort.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    it = keys_.insert(it, key);
    return static_cast<size_t>(it - keys_.begin());
}

size_t Curve::MoveKey(size_t index, const Keyframe& key) {
    // Throws before anything changes if the index is bad. The returned index counts the keys after
    // removal: moving key 0 of three past the end returns 2.
    RemoveKey(index);
    return AddKey(key);
}

void Curve::RemoveKey(size_t index) {
    if (index >= keys_.size()) throw IndexOutOfRange();
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Curve::SmoothTangents(size_t index, float weight) {
    if (index >= keys_.size()) throw IndexOutOfRange();
    auto slope = [this](size_t i, size_t j) {
        const float dt = keys_[j].time - keys_[i].time;
        // Neighbours at the same time count as flat, to avoid dividing by zero.
        return dt != 0.0f ? (keys_[j].value - keys_[i].value) / dt : 0.0f;
    };
    float tangent = 0.0f;
    const bool hasPrev = index > 0;
    const bool hasNext = index + 1 < keys_.size();
    if (hasPrev && hasNext) {
        tangent = (1.0f + weight) * 0.5f * slope(index - 1, index) + (1.0f - weight) * 0.5f * slope(index, index + 1);
    } else if (hasPrev) {
        tangent = slope(index - 1, index);
    } else if (hasNext) {
        tangent = slope(index, index + 1);
    }
    keys_[index].inTangent = tangent;
    keys_[index].outTangent = tangent;
}

}  // namespace engine
