/*
 * Drives the object's scale from a routine started at creation, which calls Step once a frame,
 * first up to the growth bound and then down to the shrink bound.
 */
#include "frontend/ui/ScalePulse.h"

#include <cmath>

#include "platform/scene/SceneObject.h"

namespace Frontend {

void ScalePulse::OnCreate() {
    pulsedObject = &Owner();
    routine = StartRoutine(Pulse(engine::Ref<ScalePulse>(this)));
}

void ScalePulse::Step(float bound) {
    const float distance = bound - currentRatio;
    // A remaining distance of at most one step lands exactly on the bound: with a step of 0.02,
    // 1.99 goes to 2.0, not 2.01. Pulse compares with !=, so without this it might never turn
    // round.
    currentRatio = std::fabs(distance) <= approachSpeed ? bound : currentRatio + std::copysign(approachSpeed, distance);
    if (engine::SceneObject* o = pulsedObject.TryGet())
        o->GetTransform().SetLocalScale({currentRatio, currentRatio, currentRatio});
}

// Holds a reference and tests it again after each yield, because the component may be destroyed
// between frames.
engine::Routine ScalePulse::Pulse(engine::Ref<ScalePulse> pulse) {
    while (pulse && pulse->keepGoing) {
        while (pulse && pulse->currentRatio != pulse->growthBound) {
            pulse->Step(pulse->growthBound);
            co_yield engine::EndOfFrame{};
        }
        while (pulse && pulse->currentRatio != pulse->shrinkBound) {
            pulse->Step(pulse->shrinkBound);
            co_yield engine::EndOfFrame{};
        }
    }
}

ENGINE_DESCRIBE(ScalePulse) {
    ENGINE_FIELD(approachSpeed);
    ENGINE_FIELD(growthBound);
    ENGINE_FIELD(shrinkBound);
    ENGINE_FIELD(currentRatio);
    ENGINE_FIELD(keepGoing);
}

}  // namespace Frontend
