#pragma once
// A state behaviour that records its calls, for animator tests.
#include <string>
#include <vector>

#include "platform/anim/Animator.h"

namespace animtest {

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

}  // namespace animtest
