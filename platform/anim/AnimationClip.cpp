/*
 * Builds clips: the constructor rejects bad lengths and AddEvent keeps events_ in time order.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Error.h"

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {
    if (!std::isfinite(length) || length < 0) throw ArgumentError("a clip's length must be a finite number of 0 or more");
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
    // upper_bound finds the first later event, so equal times keep the order they were added in:
    // 0.5 added to 0.2, 0.5, 0.8 goes in at index 2.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
    return *this;
}

AnimationClip& AnimationClip::AddCurve(ClipCurve curve) {
    curves_.push_back(std::move(curve));
    return *this;
}

}  // namespace engine
