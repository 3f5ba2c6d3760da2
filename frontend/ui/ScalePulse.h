#pragma once
// Scales its object endlessly between two bounds, one step per frame, until told to stop
// (tested at the start and each time the shrink bound is reached).
#include "platform/scene/Routine.h"
#include "platform/scene/SceneTypes.h"

namespace Frontend {

class ScalePulse final : public engine::Behaviour {
    ENGINE_TYPE(ScalePulse, engine::Behaviour, "Game.ScalePulse");

public:
    float approachSpeed = 0.02f;
    float growthBound = 2.0f;
    float shrinkBound = 0.5f;
    float currentRatio = 1.0f;
    bool keepGoing = true;

protected:
    void OnCreate() override;

private:
    static engine::Routine Pulse(engine::Ref<ScalePulse> pulse);
    // One step toward `bound`, landing on it; then the object's scale follows.
    void Step(float bound);

    engine::Ref<engine::SceneObject> pulsedObject;
    engine::RoutineHandle routine;
};

}  // namespace Frontend
