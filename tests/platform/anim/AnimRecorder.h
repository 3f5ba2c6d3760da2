#pragma once
// A state behaviour that records its calls, for animator tests.
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"

namespace animtest {

// A binary-exact frame step.
constexpr float kStep = 0.125f;

struct Call {
    char kind;  // 'B'egin, 'T'ick, 'E'nd
    std::string label;
    float time;
    friend bool operator==(const Call&, const Call&) = default;
};

inline std::vector<Call>& Calls() {
    static std::vector<Call> calls;
    return calls;
}

class Recorder : public engine::StateBehaviour {
    ENGINE_TYPE(Recorder, engine::StateBehaviour, "Tests.Anim.Recorder");

public:
    std::string label;

    void OnStateBegin(engine::Animator&, const engine::AnimatorStateInfo& s, int) override {
        Calls().push_back({'B', label, s.normalizedTime});
    }
    void OnStateTick(engine::Animator&, const engine::AnimatorStateInfo& s, int) override {
        Calls().push_back({'T', label, s.normalizedTime});
    }
    void OnStateEnd(engine::Animator&, const engine::AnimatorStateInfo& s, int) override {
        Calls().push_back({'E', label, s.normalizedTime});
    }
};

// Sets a recorder's label, for the builder's Behaviour<Recorder>(...).
inline std::function<void(Recorder&)> Label(std::string label) {
    return [label](Recorder& r) { r.label = label; };
}

}  // namespace animtest
