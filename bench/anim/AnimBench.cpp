// 60 animators (2 layers of 8 states and 12 conditional transitions, 3 parameters set and
// one tick behaviour a frame) against a hand-written state machine doing the same work:
// a state index and float timers per layer, the same conditions in the same order, a
// virtual tick. Prints the time ratio; on a busy machine run it with
// --benchmark_enable_random_interleaving=true so that both sides meet the same load.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Ratios.h"
#include "platform/anim/Animator.h"
#include "platform/scene/testing.h"

namespace animbench {

class Ticker : public engine::StateBehaviour {
    ENGINE_TYPE_NO_MEMBERS(Ticker, engine::StateBehaviour, "Bench.Anim.Ticker");

public:
    int ticks = 0;
    void OnStateTick(engine::Animator&, const engine::AnimatorStateInfo&, int) override { ++ticks; }
};

}  // namespace animbench

namespace {

using namespace engine;

constexpr int kAnimators = 60;
constexpr int kLayers = 2;
constexpr int kStates = 8;
constexpr float kStep = 1.0f / 64.0f;

// One transition of the shared plan: from a state (or any state with -1) to another, on one
// condition over the three parameters.
struct Plan {
    int from;
    int to;
    ConditionMode mode;
    int parameter;  // 0 Speed (float), 1 Armed (bool), 2 Mode (int)
    float threshold;
    float duration;
};

// Per layer: a ring of eight transitions alternating on speed and the armed flag, two back
// on the mode, and two from any state on the mode: 12 in all.
const std::vector<Plan>& Transitions() {
    static const std::vector<Plan> plan = [] {
        std::vector<Plan> p;
        p.push_back({-1, 0, ConditionMode::Equals, 2, 3, 0.125f});
        p.push_back({-1, 4, ConditionMode::Equals, 2, 7, 0.125f});
        for (int i = 0; i < kStates; ++i) {
            if (i % 2 == 0)
                p.push_back({i, (i + 1) % kStates, ConditionMode::Greater, 0, 0.5f, 0.25f});
            else
                p.push_back({i, (i + 1) % kStates, ConditionMode::If, 1, 0, 0.125f});
        }
        p.push_back({5, 2, ConditionMode::Equals, 2, 1, 0.0625f});
        p.push_back({6, 1, ConditionMode::Equals, 2, 2, 0.0625f});
        return p;
    }();
    return plan;
}

const char* const kParameterNames[] = {"Speed", "Armed", "Mode"};
// Callers set parameters every frame by hashes made once.
constexpr int32_t kSpeed = AnimatorHash("Speed");
constexpr int32_t kArmed = AnimatorHash("Armed");
constexpr int32_t kMode = AnimatorHash("Mode");

std::string Named(const char* prefix, int i) {
    std::string name(prefix);
    name += static_cast<char>('0' + i);
    return name;
}

AnimatorController Controller() {
    AnimatorControllerBuilder b("Bench");
    b.Float("Speed").Bool("Armed").Int("Mode");
    for (int l = 0; l < kLayers; ++l) {
        auto& layer = b.Layer(Named("Layer", l), 0.5f);
        for (int s = 0; s < kStates; ++s) {
            auto& state = layer.State(Named("S", s), MakeClip("Clip", 0.5f + 0.125f * static_cast<float>(s), true));
            if (l == 0) state.Behaviour<animbench::Ticker>();
        }
        for (const Plan& t : Transitions()) {
            auto& tb = t.from < 0 ? layer.AnyStateTransition(Named("S", t.to))
                                  : layer.Transition(Named("S", t.from), Named("S", t.to));
            tb.When(t.mode, kParameterNames[t.parameter], t.threshold).Duration(t.duration);
            if (t.from < 0) tb.CanTransitionToSelf(false);
        }
    }
    return b.Build();
}

struct Params {
    float speed = 0;
    bool armed = false;
    int32_t mode = 0;
};

// The parameters animator `i` gets in frame `f`.
Params Schedule(int f, int i) {
    const int k = f + 7 * i;
    return {static_cast<float>(k % 16) * 0.0625f, (k / 8) % 2 == 0, (k / 24) % 9};
}

// ---- The hand-written machine ----

class Tick {
public:
    virtual ~Tick() = default;
    virtual void OnTick() = 0;
};

class CountingTick : public Tick {
public:
    int ticks = 0;
    void OnTick() override { ++ticks; }
};

struct HandLayer {
    int current = 0;
    int next = -1;
    float currentTime = 0;
    float nextTime = 0;
    float elapsed = 0;
    float duration = 0;
};

struct HandMachine {
    HandLayer layers[kLayers];
    Params params;
    float lengths[kStates];
    // One handler object per state, called through its base like a state behaviour.
    std::unique_ptr<Tick> ticks[kStates];
    HandMachine() {
        for (int s = 0; s < kStates; ++s) {
            lengths[s] = 0.5f + 0.125f * static_cast<float>(s);
            ticks[s] = std::make_unique<CountingTick>();
        }
    }
};

bool Holds(const Plan& t, const Params& p) {
    switch (t.mode) {
        case ConditionMode::Greater: return p.speed > t.threshold;
        case ConditionMode::If: return p.armed;
        case ConditionMode::Equals: return static_cast<float>(p.mode) == t.threshold;
        default: return false;
    }
}

void Step(HandMachine& m, float step) {
    const std::vector<Plan>& plan = Transitions();
    for (int l = 0; l < kLayers; ++l) {
        HandLayer& L = m.layers[l];
        L.currentTime += step / m.lengths[L.current];
        if (L.next >= 0) {
            L.nextTime += step / m.lengths[L.next];
            L.elapsed += step;
            if (L.elapsed >= L.duration) {
                L.current = L.next;
                L.currentTime = L.nextTime;
                L.next = -1;
            }
        } else {
            const Plan* chosen = nullptr;
            for (const Plan& t : plan)
                if (t.from < 0 && t.to != L.current && Holds(t, m.params)) {
                    chosen = &t;
                    break;
                }
            if (!chosen)
                for (const Plan& t : plan)
                    if (t.from == L.current && Holds(t, m.params)) {
                        chosen = &t;
                        break;
                    }
            if (chosen) {
                L.next = chosen->to;
                L.nextTime = 0;
                L.elapsed = 0;
                L.duration = chosen->duration;
            }
        }
        if (l == 0) {
            m.ticks[L.current]->OnTick();
            if (L.next >= 0) m.ticks[L.next]->OnTick();
        }
    }
}

// ---- Fixtures ----

struct Animators {
    engine::testing::Harness harness;
    std::vector<Animator*> animators;
    int frame = 0;
    Animators() {
        const AnimatorController c = Controller();
        for (int i = 0; i < kAnimators; ++i) {
            Animator& a = SceneObject::Create("Rig").Add<Animator>();
            a.SetController(c);
            animators.push_back(&a);
        }
        harness.Frame({.unscaled = kStep, .fixedSteps = 0});  // every animator starts
    }
    void Frame() {
        for (int i = 0; i < kAnimators; ++i) {
            const Params p = Schedule(frame, i);
            Animator& a = *animators[static_cast<size_t>(i)];
            a.SetParam(kSpeed, p.speed);
            a.SetParam(kArmed, p.armed);
            a.SetParam(kMode, p.mode);
        }
        Animator::EvaluateAll(kStep);
        ++frame;
    }
};

struct HandMachines {
    std::vector<std::unique_ptr<HandMachine>> machines;
    int frame = 0;
    HandMachines() {
        for (int i = 0; i < kAnimators; ++i) machines.push_back(std::make_unique<HandMachine>());
    }
    void Frame() {
        for (int i = 0; i < kAnimators; ++i) {
            HandMachine& m = *machines[static_cast<size_t>(i)];
            m.params = Schedule(frame, i);
            Step(m, kStep);
        }
        ++frame;
    }
};

Animators& TheAnimators() {
    static Animators* a = [] {
        auto* made = new Animators();
        // Both machines take the same paths: check it once before timing.
        HandMachines hand;
        for (int f = 0; f < 2000; ++f) {
            made->Frame();
            hand.Frame();
        }
        for (int i = 0; i < kAnimators; ++i)
            for (int l = 0; l < kLayers; ++l) {
                const int32_t want = AnimatorHash(Named("S", hand.machines[static_cast<size_t>(i)]->layers[l].current));
                if (made->animators[static_cast<size_t>(i)]->CurrentStateInfo(l).shortNameHash != want) {
                    std::fprintf(stderr, "the two machines differ: animator %d, layer %d\n", i, l);
                    std::abort();
                }
            }
        return made;
    }();
    return *a;
}

void AnimatorEvaluation(benchmark::State& state) {
    Animators& a = TheAnimators();
    for (auto _ : state) {
        a.Frame();
        benchmark::ClobberMemory();
    }
}

void HandWrittenMachine(benchmark::State& state) {
    static HandMachines* machines = new HandMachines();
    for (auto _ : state) {
        machines->Frame();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(AnimatorEvaluation);
BENCHMARK(HandWrittenMachine);

}  // namespace

void bench::PrintRatios(const Times& times) {
    if (const auto r = Ratio(times.Best("AnimatorEvaluation"), times.Best("HandWrittenMachine")))
        std::printf("\nratio animators / hand-written state machine, %d animators (target <= 2): %.2f\n", kAnimators, *r);
}
