#pragma once
// The benchmark's component, and the plain alternative to the frame pass: a loop of virtual
// calls over the same objects, compiled apart from the implementation so that it stays a
// loop of virtual calls.
#include <vector>

#include "platform/scene/Component.h"

class Spinner : public engine::Behaviour {
public:
    float angle = 0.0f;
    float speed = 0.5f;
    // The same work as OnFrame, through the same vtable.
    virtual void Tick();

protected:
    void OnFrame() override;
};

void TickAll(const std::vector<Spinner*>& spinners);
