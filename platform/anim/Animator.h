#pragma once
// The animator: runs a controller's state machine for its object, fires clip events and
// writes clip curves to the local poses of named descendants.
//
// Evaluation, in the frame's animator phase on scaled time, for every enabled animator on an
// active object that has had its first frame, as for the per-frame hooks (creation order),
// layer by layer:
//   0. the begin and end calls a PlayState caused since the last evaluation (ends first);
//   1. times advance: normalised time += step * (speed / length) for the current state and,
//      during a transition, the next one (a state without a clip or of length 0 counts as
//      one second long); events crossed on the way are sent, an event at the entry time
//      included on a state's first advance;
//   2. a transition whose time is up completes: the source ends (OnStateEnd), the next state
//      becomes current;
//   3. otherwise, when no transition runs, the first transition whose conditions hold starts
//      (any-state ones first, then the current state's, in data order): its triggers are
//      consumed, the destination begins (OnStateBegin) at the transition's offset;
//   4. OnStateTick for the current state, then the next one.
// Then the poses: each layer's clips are sampled (a transition cross-fades the two states by
// its progress), and layers above the first blend over the ones below by their weight.
//
// Parameters the controller lacks, or set with the wrong type, log one warning per
// controller and name and change nothing; reads of them give 0 / false.
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/StateBehaviour.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

class Animator : public Behaviour {
    ENGINE_TYPE(Animator, Behaviour, "Engine.Animation.Animator");

public:
    Animator();
    Animator(const Animator& other);
    ~Animator() override;

    const AnimatorController& Controller() const noexcept { return controller; }
    // Assigns a controller. One over the same base (an override, or the base again) resets
    // the parameters to their defaults and keeps the states, times, transition progress and
    // behaviour instances; another controller starts afresh from the default states.
    void SetController(AnimatorController controller);

    // Parameters.
    void SetParam(std::string_view name, float value) { SetFloat(AnimatorHash(name), value, name); }
    void SetParam(std::string_view name, int32_t value) { SetInt(AnimatorHash(name), value, name); }
    void SetParam(std::string_view name, bool value) { SetBool(AnimatorHash(name), value, name); }
    void SetParam(int32_t hash, float value) { SetFloat(hash, value, {}); }
    void SetParam(int32_t hash, int32_t value) { SetInt(hash, value, {}); }
    void SetParam(int32_t hash, bool value) { SetBool(hash, value, {}); }
    // Only float, int32_t and bool values: no silent conversions.
    template <class T>
    void SetParam(std::string_view, T) = delete;
    template <class T>
    void SetParam(int32_t, T) = delete;
    // T is float, int32_t or bool.
    template <class T>
    T GetParam(std::string_view name) const { return Get<T>(AnimatorHash(name), name); }
    template <class T>
    T GetParam(int32_t hash) const { return Get<T>(hash, {}); }
    void FireTrigger(std::string_view name) { SetTrigger(AnimatorHash(name), true, name); }
    void FireTrigger(int32_t hash) { SetTrigger(hash, true, {}); }
    void ClearTrigger(std::string_view name) { SetTrigger(AnimatorHash(name), false, name); }
    void ClearTrigger(int32_t hash) { SetTrigger(hash, false, {}); }
    int32_t ParameterCount() const;
    // Throws ArgumentOutOfRange.
    const AnimatorParameter& Parameter(int32_t index) const;

    // Layers. Index errors throw ArgumentOutOfRange.
    int32_t LayerCount() const;
    float LayerWeight(int32_t layer) const;
    void SetLayerWeight(int32_t layer, float weight);

    // State info; NextStateInfo is all zero outside a transition.
    AnimatorStateInfo CurrentStateInfo(int32_t layer) const;
    AnimatorStateInfo NextStateInfo(int32_t layer) const;
    bool InTransition(int32_t layer) const;
    // The clips the layer's current and next states play (the next list is empty outside a
    // transition, so also when a state was entered by PlayState).
    std::vector<AnimationClipPtr> CurrentClips(int32_t layer) const;
    std::vector<AnimationClipPtr> NextClips(int32_t layer) const;

    // Switches the layer to the state (short name or "Layer.State" path, or their hash) at
    // once, at `normalizedTime`, without a transition. The begin and end calls this causes run
    // at the layer's next evaluation. An unknown state or layer is a warning and no change.
    void PlayState(std::string_view state, int32_t layer = 0, float normalizedTime = 0);
    void PlayState(int32_t stateHash, int32_t layer = 0, float normalizedTime = 0);

    // Every behaviour instance that is a T, layers then states in order.
    template <class T>
    std::vector<T*> Behaviours() const {
        std::vector<T*> out;
        Sync();
        for (const auto& b : owned_)
            if (T* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        return out;
    }

    // Runs one evaluation of `step` seconds now (the frame loop calls it for each animator).
    void Evaluate(float step);
    // Evaluates every enabled animator on an active object, in creation order.
    static void EvaluateAll(float step);

private:
    // A state, in one cache line.
    struct alignas(64) StateRuntime {
        StateBehaviour* first = nullptr;          // list[0]
        StateBehaviour* const* list = nullptr;    // its behaviours, in lists_
        uint32_t count = 0;
        float rate = 1;       // normalised time per second: speed / length
        bool events = false;  // the clip has events
        // Its state info, with the time of the latest call to its behaviours; the length is 1
        // without a clip or a length.
        AnimatorStateInfo info;
        // What the state plays under the assigned controller (kept alive by it).
        const AnimationClip* clip = nullptr;
    };
    // One cache line per layer, with what the current and next states need each frame.
    struct alignas(64) LayerRuntime {
        int32_t current = -1;
        int32_t next = -1;
        float currentTime = 0;
        float nextTime = 0;
        float transitionElapsed = 0;
        float transitionDuration = 0;
        float currentRate = 1;
        float nextRate = 1;
        float weight = 0;
        uint32_t serial = 0;       // rises with each PlayState
        bool currentFresh = true;  // the next advance includes the entry time's events
        bool nextFresh = true;
        bool hasPending = false;   // PlayState left calls for the next evaluation
        bool currentEvents = false;
        bool nextEvents = false;
        bool currentMany = false;  // the state has more than one behaviour
        bool nextTicks = false;    // the state has behaviours
        StateRuntime* states = nullptr;  // the layer's states
        StateBehaviour* currentFirst = nullptr;  // the current state's first behaviour, if any
    };
    // The layers, the parameters and the states of one runtime in one run of cache lines,
    // from a pool that keeps the runtimes of animators made one after another together.
    class Block {
    public:
        Block() = default;
        explicit Block(size_t lines);
        Block(Block&& other) noexcept : memory_(other.memory_), lines_(other.lines_) { other.memory_ = nullptr; }
        Block& operator=(Block&& other) noexcept;
        ~Block();
        std::byte* Data() const noexcept { return memory_; }

    private:
        std::byte* memory_ = nullptr;
        size_t lines_ = 0;
    };
    struct PendingCall {
        int32_t layer;
        int32_t state;
        float time;
        bool begin;
    };
    // A runtime replaced while a behaviour of it may be running.
    struct Retired {
        Block block;
        std::vector<std::unique_ptr<StateBehaviour>> owned;
        std::vector<StateBehaviour*> lists;
    };
    // One value of the parameter's own type (the lookups check the type).
    struct ParamValue {
        uint32_t bits = 0;
        float Float() const noexcept { return std::bit_cast<float>(bits); }
        int32_t Int() const noexcept { return static_cast<int32_t>(bits); }
        bool Flag() const noexcept { return bits != 0; }
        void Set(float v) noexcept { bits = std::bit_cast<uint32_t>(v); }
        void Set(int32_t v) noexcept { bits = static_cast<uint32_t>(v); }
        void Set(bool v) noexcept { bits = v ? 1u : 0u; }
    };
    // The runtime block holds these as plain lines.
    static_assert(sizeof(LayerRuntime) == 64 && sizeof(StateRuntime) == 64 &&
                  std::is_trivially_destructible_v<LayerRuntime> && std::is_trivially_destructible_v<StateRuntime> &&
                  std::is_trivially_destructible_v<ParamValue>);
    struct PoseSample {
        Transform* target;
        PoseProperty property;
        float value;
        float weight;
    };

    // Builds the runtime when the controller field changed since (data files set it directly).
    void Sync() const {
        if (controller.Identity() != builtKey_) Resync();
    }
    void Resync() const;
    // Out of the per-frame path.
    [[gnu::noinline]] void DropRetired();
    void Rebuild();
    void ResetParameters();
    // The clips, rates and infos the states play under built_.
    void ResolveClips();
    // The current and next states' figures, copied into the layer.
    static void Refresh(LayerRuntime& L) noexcept;
    int32_t CheckedLayer(int32_t layer) const;
    LayerRuntime& LayerAt(int32_t layer) const noexcept { return layerData_[layer]; }
    // Null for a state index of -1.
    const detail::StateData* StateAt(int32_t layer, int32_t state) const;
    std::vector<AnimationClipPtr> ClipsOf(int32_t layer, int32_t state) const;
    AnimatorStateInfo Info(int32_t layer, int32_t state, float time) const;

    // The parameter's index when the controller has it with that type (`readsFlag`: a
    // trigger reads as a bool); else -1 after the once-per-name warning.
    int32_t ParamFor(int32_t hash, std::string_view name, AnimatorParameterType type, bool readsFlag) const;
    int32_t ParamMissing(int32_t hash, std::string_view name) const;
    void Warn(int32_t hash, std::string_view name, const char* problem) const;
    // A parameter mostly sits in its first slot of a runtime that is up to date: that case
    // stays inline (keys_ is always a live table, if an old one), the rest goes out of line.
    template <class V>
    void SetValue(int32_t hash, V value, std::string_view name, AnimatorParameterType type) {
        using Key = detail::ControllerData::ParameterKey;
        const Key& k = keys_[detail::ControllerData::Slot(hash, static_cast<uint32_t>(keyMask_))];
        if (controller.Identity() == builtKey_ && k.key == Key::Of(hash, type)) [[likely]] {
            paramData_[k.index].Set(value);
            return;
        }
        SetValueSlowly(hash, value, name, type);
    }
    template <class V>
    [[gnu::noinline]] void SetValueSlowly(int32_t hash, V value, std::string_view name, AnimatorParameterType type) {
        const int32_t i = ParamFor(hash, name, type, false);
        if (i >= 0) paramData_[i].Set(value);
    }
    void SetFloat(int32_t hash, float value, std::string_view name) {
        SetValue(hash, value, name, AnimatorParameterType::Float);
    }
    void SetInt(int32_t hash, int32_t value, std::string_view name) {
        SetValue(hash, value, name, AnimatorParameterType::Int);
    }
    void SetBool(int32_t hash, bool value, std::string_view name) {
        SetValue(hash, value, name, AnimatorParameterType::Bool);
    }
    void SetTrigger(int32_t hash, bool value, std::string_view name) {
        SetValue(hash, value, name, AnimatorParameterType::Trigger);
    }
    template <class T>
    T Get(int32_t hash, std::string_view name) const;

    [[gnu::always_inline]] void EvaluateNow(float step);
    // `L` is layer `layer`; `generation` the one the evaluation began with.
    void EvaluateLayer(LayerRuntime* L, int32_t layer, float step, uint32_t generation);
    void RunPending(int32_t layer);
    static bool ConditionsHold(const detail::TransitionCheck& t, const detail::TransitionCheck::Condition* conditions,
                               float sourceTime, const ParamValue* params);
    void CompleteTransition(int32_t layer);
    void SendEvents(const AnimationClip& clip, float from, float to, bool inclusive);
    void StartTransition(int32_t layer, const detail::TransitionCheck& t);
    void Call(int32_t layer, int32_t state, float time, int which);
    template <int Which>
    void Notify(int32_t layer, StateRuntime& r, float time);
    template <int Which>
    void Invoke(StateBehaviour& b, const AnimatorStateInfo& info, int32_t layer);
    void PlayStateNamed(int32_t hash, std::string_view name, int32_t layer, float normalizedTime);
    void WritePoses();
    void SampleInto(std::vector<PoseSample>& out, const AnimationClip& clip, float normalizedTime, float weight);

    // What a parameter write reads, in one cache line, with most of what evaluation reads;
    // the rest and the parameters of a controller with few follow in the next line (more
    // parameters go in block_).
    alignas(64) AnimatorController controller;
    const void* builtKey_ = nullptr;  // built_'s identity
    const detail::ControllerData::ParameterKey* keys_ = detail::ControllerData::kNoKeys;  // data_'s
    ParamValue* paramData_ = nullptr;  // inlineParams_ or in block_
    // Not of a parameter's type, so that writing a parameter leaves it known.
    uint64_t keyMask_ = 0;
    const detail::ControllerData* data_ = nullptr;
    LayerRuntime* layerData_ = nullptr;  // in block_
    alignas(64) const detail::CompiledLayer* compiled_ = nullptr;  // data_'s
    uint32_t layerCount_ = 0;
    uint32_t generation_ = 0;  // rises with each rebuild
    bool anyCurves_ = false;
    bool hasRetired_ = false;
    static constexpr size_t kInlineParams = 11;
    ParamValue inlineParams_[kInlineParams];

    // What the runtime was built for.
    AnimatorController built_;
    Block block_;
    // Every state's behaviours, layers then states in order, and the same as plain pointers.
    std::vector<std::unique_ptr<StateBehaviour>> owned_;
    std::vector<StateBehaviour*> lists_;
    uint32_t stateCount_ = 0;
    std::vector<Retired> retired_;
    std::vector<PendingCall> pending_;
    std::vector<PendingCall> pendingScratch_;
    std::vector<const AnimationEvent*> warnedEvents_;
    mutable bool warnedNoController_ = false;
    std::vector<PoseSample> layerPose_, pose_;
};

}  // namespace engine
