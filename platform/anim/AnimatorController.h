#pragma once
// Animator controllers: parameters, layers of states and the transitions between them.
//
// A controller is built once (from a ".controller" file, see docs/data-files.md, or in code
// with AnimatorControllerBuilder) and shared. AnimatorController is a handle: copies share
// one controller. An override controller is the same controller with some clips replaced
// (clip -> clip); built over another override it composes both maps over the base, so swaps
// never chain.
//
// Names hash with AnimatorHash: one 32-bit FNV-1a over the UTF-8 bytes, for state names,
// full paths ("Layer.State") and parameters.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/reflect/Reflect.h"

namespace engine {

class FileReport;
class StateBehaviour;

constexpr int32_t AnimatorHash(std::string_view text) noexcept {
    uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

enum class AnimatorParameterType : int32_t { Float, Int, Bool, Trigger };
// If / IfNot read bools and triggers; Greater / Less floats and ints; Equals / NotEquals ints.
enum class ConditionMode : int32_t { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorParameter {
    std::string name;
    int32_t hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

namespace detail {

struct ConditionData {
    ConditionMode mode = ConditionMode::If;
    int32_t parameter = 0;  // index
    float threshold = 0;
    bool integer = false;   // the parameter is an int
    bool trigger = false;   // the parameter is a trigger, used up by the transition
};

struct TransitionData {
    int32_t destination = 0;      // state index in the layer
    std::vector<ConditionData> conditions;
    bool hasExitTime = false;
    float exitTime = 0;           // normalised time of the source
    float duration = 0;
    bool fixedDuration = true;    // seconds; else a fraction of the source state's length
    float offset = 0;             // normalised start time of the destination
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct BehaviourData {
    const TypeInfo* type = nullptr;
    // Sets the new instance's fields (from data, or the builder's setup).
    std::function<void(StateBehaviour&)> setup;
};

struct StateData {
    std::string name;
    int32_t nameHash = 0;
    int32_t fullPathHash = 0;
    AnimationClipPtr clip;
    float speed = 1;
    std::vector<BehaviourData> behaviours;
    std::vector<TransitionData> transitions;
};

struct LayerData {
    std::string name;
    float defaultWeight = 0;
    std::string mask;  // stored only
    int32_t defaultState = 0;
    std::vector<StateData> states;
    std::vector<TransitionData> anyState;
};

// The transitions again, flat, for the per-frame checks: per layer and state, the any-state
// ones that may start from it, then the state's own, in data order.
struct TransitionCheck {
    // kNoCondition: `first` is unused.
    enum Flags : uint8_t { kExitTime = 1, kNever = 2, kTriggers = 4, kNoCondition = 8 };
    // The condition's test as a range of keys, with the parameter type and the threshold
    // folded in: the key is the parameter's bits, for a float turned into an int of the same
    // order (`flip` 0x7fffffff: a negative float's other bits flipped; 0 for an int or a
    // flag). It holds when key - low (mod 2^32) <= span, unless `invert`.
    struct Condition {
        int32_t parameter;
        uint32_t flip;
        uint32_t low;
        uint32_t span;
        bool invert;
    };
    float exitTime;
    int32_t destination;
    // The first condition kept here (most transitions have one), the others in the layer's
    // conditions.
    Condition first;
    uint32_t firstCondition;
    uint32_t endCondition;
    uint8_t flags;
    const TransitionData* data;
};

struct CompiledLayer {
    const TransitionCheck* checks;
    // State s's checks are [starts[s], starts[s + 1]).
    const uint32_t* starts;
    const TransitionCheck::Condition* conditions;
};

struct ControllerData {
    ControllerData() = default;
    // The compiled layers point into this one.
    ControllerData(const ControllerData&) = delete;
    ControllerData& operator=(const ControllerData&) = delete;

    std::string name;
    std::vector<AnimatorParameter> parameters;
    // The parameters' hashes and types again, in an open-addressed table of a power of two
    // of slots (at least twice the parameters) for the per-frame lookups: a parameter sits
    // at Slot(hash) or in the free-less run after it. Hash and type make one key, so that a
    // lookup of the right type is one comparison.
    struct ParameterKey {
        static constexpr uint64_t kFree = ~uint64_t{0};  // no type is all ones
        static constexpr uint64_t Of(int32_t hash, AnimatorParameterType type) noexcept {
            return static_cast<uint32_t>(hash) | uint64_t{static_cast<uint32_t>(type)} << 32;
        }
        uint64_t key = kFree;
        int32_t index = -1;  // -1: a free slot
        int32_t Hash() const noexcept { return static_cast<int32_t>(static_cast<uint32_t>(key)); }
        AnimatorParameterType Type() const noexcept { return static_cast<AnimatorParameterType>(key >> 32); }
    };
    // A table of one free slot, for animators without a controller.
    static const ParameterKey kNoKeys[1];
    std::vector<ParameterKey> keys;
    uint32_t keyMask = 0;
    static uint32_t Slot(int32_t hash, uint32_t mask) noexcept { return (static_cast<uint32_t>(hash) * 2654435761u >> 16) & mask; }
    uint32_t Slot(int32_t hash) const noexcept { return Slot(hash, keyMask); }
    void IndexParameters();
    std::vector<LayerData> layers;
    // The checks of every layer (filled by Compile once the layers are complete).
    std::vector<TransitionCheck> checks;
    std::vector<uint32_t> checkStarts;
    std::vector<TransitionCheck::Condition> checkConditions;
    std::vector<CompiledLayer> compiled;
    void Compile();
    // Parameter names already warned about (hashes), for the once-per-name warnings.
    mutable std::vector<int32_t> warnedParameters;

    int32_t FindParameter(int32_t hash) const noexcept;
    int32_t FindState(int32_t layer, int32_t hash) const noexcept;  // short name or full path
};

}  // namespace detail

class AnimatorController {
public:
    AnimatorController() = default;
    explicit operator bool() const noexcept { return state_ != nullptr; }

    // An override controller over `controller` (which may be an override itself).
    static AnimatorController Override(const AnimatorController& controller,
                                       std::vector<std::pair<AnimationClipPtr, AnimationClipPtr>> overrides,
                                       std::string name = "");

    const std::string& Name() const;
    bool IsOverride() const noexcept { return state_ && state_->isOverride; }
    // The same for copies of one controller, different for every other; null when empty.
    const void* Identity() const noexcept { return state_.get(); }
    // The clip a state of the base plays under this controller: the stored replacement, or
    // `clip` itself.
    const AnimationClipPtr& Resolve(const AnimationClipPtr& clip) const;
    // Every state's clip (as this controller plays it), layers then states in order;
    // duplicates kept, states without a clip left out.
    std::vector<AnimationClipPtr> AnimationClips() const;
    // The (original, replacement) pairs over the base controller.
    const std::vector<std::pair<AnimationClipPtr, AnimationClipPtr>>& Overrides() const;

    const std::vector<AnimatorParameter>& Parameters() const;
    int32_t LayerCount() const;
    const std::string& LayerName(int32_t layer) const;

    // The base controller's data (shared by its overrides). Throws MissingObject when empty.
    const detail::ControllerData& Data() const;
    bool SharesBase(const AnimatorController& other) const noexcept {
        return state_ && other.state_ && state_->data == other.state_->data;
    }

    friend bool operator==(const AnimatorController& a, const AnimatorController& b) noexcept {
        return a.state_ == b.state_;
    }

private:
    friend class AnimatorControllerBuilder;
    using OverrideList = std::vector<std::pair<AnimationClipPtr, AnimationClipPtr>>;
    // One built controller or override; copies share it, and equal controllers are the same one.
    struct State {
        std::shared_ptr<const detail::ControllerData> data;
        OverrideList overrides;
        std::string overrideName;
        bool isOverride = false;
    };
    std::shared_ptr<const State> state_;
};

// Builds a controller in code. Names are resolved by Build(); a bad item (unknown state or
// parameter, duplicate state, condition on a parameter of the wrong type, NaN or negative
// speed, duration or time) is an error line naming the controller and the item, and is left
// out; the rest builds.
class AnimatorControllerBuilder {
public:
    class TransitionBuilder {
    public:
        struct Condition {
            ConditionMode mode;
            std::string parameter;
            float threshold;
        };
        TransitionBuilder& When(ConditionMode mode, std::string parameter, float threshold = 0);
        TransitionBuilder& ExitTime(float normalizedTime);
        // Seconds (fixed) or a fraction of the source state's length.
        TransitionBuilder& Duration(float duration, bool fixed = true);
        TransitionBuilder& Offset(float normalizedTime);
        TransitionBuilder& CanTransitionToSelf(bool can);

    private:
        friend class AnimatorControllerBuilder;
        std::string from_;  // empty: any state
        std::string to_;
        std::vector<Condition> conditions_;
        bool hasExitTime_ = false;
        float exitTime_ = 0;
        float duration_ = 0;
        bool fixed_ = true;
        float offset_ = 0;
        bool toSelf_ = true;
    };

    class StateBuilder {
    public:
        StateBuilder& Speed(float speed);
        // A behaviour of a registered StateBehaviour type; `setup` sets its fields.
        StateBuilder& Behaviour(const TypeInfo& type, std::function<void(StateBehaviour&)> setup = {});
        template <class T>
        StateBuilder& Behaviour(std::function<void(T&)> setup = {});

    private:
        friend class AnimatorControllerBuilder;
        std::string name_;
        AnimationClipPtr clip_;
        float speed_ = 1;
        std::vector<detail::BehaviourData> behaviours_;
    };

    class LayerBuilder {
    public:
        StateBuilder& State(std::string name, AnimationClipPtr clip = nullptr);
        LayerBuilder& DefaultState(std::string name);
        LayerBuilder& Mask(std::string mask);
        TransitionBuilder& Transition(std::string from, std::string to);
        TransitionBuilder& AnyStateTransition(std::string to);

    private:
        friend class AnimatorControllerBuilder;
        std::string name_;
        float weight_ = 0;
        std::string mask_;
        std::string default_;
        std::vector<std::unique_ptr<StateBuilder>> states_;
        std::vector<std::unique_ptr<TransitionBuilder>> transitions_;
    };

    explicit AnimatorControllerBuilder(std::string name, std::string source = "");

    AnimatorControllerBuilder& Float(std::string name, float value = 0);
    AnimatorControllerBuilder& Int(std::string name, int32_t value = 0);
    AnimatorControllerBuilder& Bool(std::string name, bool value = false);
    AnimatorControllerBuilder& Trigger(std::string name);
    // Layers in order; the first layer's weight is always 1.
    LayerBuilder& Layer(std::string name, float weight = 1);

    // With `problems`, error lines go to that file's report.
    AnimatorController Build(FileReport* problems = nullptr) const;

private:
    AnimatorControllerBuilder& AddParameter(std::string name, AnimatorParameterType type, float f, int32_t i, bool b);
    std::string name_;
    std::string source_;  // names the controller in error lines
    std::vector<AnimatorParameter> parameters_;
    std::vector<std::unique_ptr<LayerBuilder>> layers_;
};

template <class T>
AnimatorControllerBuilder::StateBuilder& AnimatorControllerBuilder::StateBuilder::Behaviour(std::function<void(T&)> setup) {
    std::function<void(StateBehaviour&)> erased;
    if (setup) erased = [setup = std::move(setup)](StateBehaviour& b) { setup(static_cast<T&>(b)); };
    return Behaviour(TypeOf<T>(), std::move(erased));
}

}  // namespace engine
