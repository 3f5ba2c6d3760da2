/*
 * Gives the impression of endless driving by moving a fixed set of road segments backwards and
 * returning each one to the front. OnCreate collects the segments and measures the road once;
 * OnFrame moves, bends and wraps them using those measurements. The camera gets its shake and slow
 * turn from tweens started on the first frame, independent of the road.
 */
#include "game/world/InfiniteRoad.h"

#include "framework/math/Easing.h"
#include "platform/addons/Tween.h"
#include "platform/core/Time.h"
#include "platform/math/Scalar.h"
#include "platform/scene/Transform.h"

namespace Game {

namespace {
constexpr engine::Vec3 kPositionShake{0.003f, 0.007f, 0.01f};
constexpr float kRotationShake = 0.3f;
constexpr int32_t kPositionVibrato = 7;
constexpr int32_t kRotationVibrato = 3;
constexpr float kShakeRandomness = 90.0f;
}  // namespace

void InfiniteRoad::OnCreate() {
    engine::Transform* container = _roadSegmentContainer.TryGet();
    if (container == nullptr) container = &GetTransform();
    _roadSegments.clear();
    // Child order matters: the first child marks the start of the road and the last its end, so
    // they must run from far to near.
    for (engine::Transform* child : container->Children()) _roadSegments.emplace_back(child);
    if (_roadSegments.empty()) return;
    _roadStartPosition = _roadSegments.front()->Position().z;
    _roadEndPostion = _roadSegments.back()->Position().z;
}

void InfiniteRoad::OnFirstFrame() {
    engine::Camera* camera = _mainCamera.TryGet();
    if (camera == nullptr) return;
    engine::Transform& view = camera->GetTransform();
    engine::Tweens::ShakePosition(&view, kShakeDuration, kPositionShake, kPositionVibrato, kShakeRandomness);
    engine::Tweens::ShakeRotation(&view, kShakeDuration, engine::Vec3{kRotationShake, kRotationShake, kRotationShake},
                                  kRotationVibrato, kShakeRandomness);
    // The turn goes on the parent, so it adds to the shake on the camera instead of competing for
    // the same rotation. A camera without a parent only shakes.
    if (engine::Transform* parent = view.Parent())
        engine::Tweens::RotateBackAndForth(parent, engine::Vec3::Up(), kTurnDegrees, kTurnDuration,
                                           &Framework::Easing::Functions::SineInOut);
}

void InfiniteRoad::OnFrame() {
    const float step = engine::Time::Step();
    const float span = _roadEndPostion - _roadStartPosition;
    // One full road length. The segment length must equal the spacing of the children, or gaps or
    // overlaps appear after a wrap.
    const float wrap = _roadSegmentLength * static_cast<float>(_roadSegments.size());
    for (size_t i = 0; i < _roadSegments.size(); ++i) {
        engine::Transform* segment = _roadSegments[i].TryGet();
        if (segment == nullptr) continue;
        segment->SetPosition(segment->Position() + engine::Vec3::Back() * (_movementSpeed * step));
        const float z = segment->Position().z;
        // Position along the road, 0 at the start and 1 at the end. With the start at z = 40 and
        // the end at 0, z = 30 gives -10 / -40 = 0.25. A single segment has no span, hence the
        // guard against dividing by zero.
        const float s = span == 0.0f ? 0.0f : engine::math::Saturate((z - _roadStartPosition) / span);
        const float b = _curvatureCurve.Evaluate(s);
        segment->SetLocalEulerAngles({b * _curvatureAngle, 0.0f, 0.0f});
        engine::Vec3 local = segment->LocalPosition();
        // Replaces the local height outright, so a height set on the segment in the level is lost.
        local.y = b * _curvatureVerticalOffset;
        segment->SetLocalPosition(local);
        // A segment leaves one length past the end. With five segments of length 10 and the end at
        // 0, one at -10.2 moves by 50 to 39.8; adding the full length instead of resetting to the
        // start keeps the overshoot and so the spacing. Its bend is updated on the next frame.
        if (segment->Position().z <= _roadEndPostion - _roadSegmentLength)
            segment->SetPosition(segment->Position() + engine::Vec3::Forward() * wrap);
    }
}

ENGINE_DESCRIBE(InfiniteRoad) {
    ENGINE_FIELD(_mainCamera);
    ENGINE_FIELD(_roadSegmentContainer);
    ENGINE_FIELD(_roadSegmentLength);
    ENGINE_FIELD(_movementSpeed);
    ENGINE_FIELD(_curvatureAngle);
    ENGINE_FIELD(_curvatureVerticalOffset);
    ENGINE_FIELD(_curvatureCurve);
}

}  // namespace Game
