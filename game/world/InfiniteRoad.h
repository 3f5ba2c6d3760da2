#pragma once
// A road of segments that scroll towards the camera for ever, bending down and away near the
// far end, under a gently shaking, slowly turning camera. A segment that passes the near end
// by its own length moves to the far end of the road.
#include <vector>

#include "platform/math/Curve.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class InfiniteRoad final : public engine::Behaviour {
    ENGINE_TYPE(InfiniteRoad, engine::Behaviour, "Game.InfiniteRoad");

public:
    static constexpr float kShakeDuration = 10.0f;
    static constexpr float kTurnDuration = 30.0f;
    static constexpr float kTurnDegrees = -25.0f;

    float RoadStartPosition() const noexcept { return _roadStartPosition; }
    float RoadEndPosition() const noexcept { return _roadEndPostion; }

    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::Transform> _roadSegmentContainer;
    float _roadSegmentLength = 0.0f;
    float _movementSpeed = 0.0f;
    float _curvatureAngle = 0.0f;
    float _curvatureVerticalOffset = 0.0f;
    engine::Curve _curvatureCurve;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    std::vector<engine::Ref<engine::Transform>> _roadSegments;
    float _roadStartPosition = 0.0f;
    float _roadEndPostion = 0.0f;
};

}  // namespace Game
