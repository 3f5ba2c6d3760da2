#pragma once
// Animation clips: a length in seconds, a loop flag, events at normalised times and optional
// float curves that drive local-pose properties of named descendants of the animated object.
// Clips are shared and immutable once made (AnimationClipPtr).
//
// Events call a method by name (SendByName) on the animator's object each time the state's
// normalised time crosses them; on a looping clip an event at e sits at e, 1 + e, 2 + e...
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Curve.h"
#include "platform/reflect/Value.h"

namespace engine {

// The local-pose property a clip curve drives.
enum class PoseProperty : int32_t {
    PositionX, PositionY, PositionZ,
    EulerX, EulerY, EulerZ,
    ScaleX, ScaleY, ScaleZ,
};

struct AnimationEvent {
    float time = 0;          // normalised, 0..1 of one loop
    std::string method;
    std::optional<Value> argument;
};

// A curve on the local pose of the descendant at `path` ("" for the animated object itself,
// "Hips/Spine" for a grandchild), as Transform::FindChild reads it.
struct ClipCurve {
    std::string path;
    PoseProperty property = PoseProperty::PositionX;
    Curve curve;             // over seconds of the clip
};

class AnimationClip {
public:
    // Throws ArgumentError for a length that is negative or not finite.
    AnimationClip(std::string name, float length, bool loop);

    const std::string& Name() const noexcept { return name_; }
    float Length() const noexcept { return length_; }
    bool IsLooping() const noexcept { return loop_; }
    const std::vector<AnimationEvent>& Events() const noexcept { return events_; }
    const std::vector<ClipCurve>& Curves() const noexcept { return curves_; }

    // Building (before the clip is shared). Events are kept sorted by time (stable).
    AnimationClip& AddEvent(AnimationEvent event);
    AnimationClip& AddCurve(ClipCurve curve);

private:
    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<AnimationEvent> events_;
    std::vector<ClipCurve> curves_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// A timing-only clip, as tests use.
inline AnimationClipPtr MakeClip(std::string name, float length, bool loop) {
    return std::make_shared<const AnimationClip>(std::move(name), length, loop);
}

}  // namespace engine
