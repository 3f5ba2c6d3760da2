/*
 * Turns what a builder was told about parameters, layers, states and transitions into shared,
 * read-only controller data, and answers queries through a handle to it. Build checks the items,
 * reports and drops those that do not fit, then derives two things from the rest: a hash table for
 * parameter writes and flat lists of transition checks. Both hold indices or pointers into the
 * parameter and layer lists, so those lists must be final before IndexParameters and Compile run.
 * Override makes a handle on the same data with a list of clip replacements of its own, which
 * Resolve applies whenever a clip is asked for.
 */
#include "platform/anim/AnimatorController.h"

#include <bit>
#include <cmath>
#include <limits>

#include "platform/anim/StateBehaviour.h"
#include "platform/core/Error.h"
#include "platform/core/FileReport.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace engine {

namespace detail {

// Compares hashes alone, so two names with the same hash count as one parameter. Build relies on
// that to reject the second one.
int32_t ControllerData::FindParameter(int32_t hash) const noexcept {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int32_t>(i);
    return -1;
}

void ControllerData::IndexParameters() {
    // The size is a power of two, so that the mask can wrap a slot number, and at least twice the
    // parameter count, so that probing always meets an empty slot. Five parameters give 16 slots
    // and a mask of 15; none still gives 4.
    uint32_t size = 4;
    while (size < 2 * parameters.size()) size *= 2;
    keys.assign(size, ParameterKey{});
    // Set before the loop below, which wraps by it.
    keyMask = size - 1;
    for (size_t i = 0; i < parameters.size(); ++i) {
        // Linear probing: a taken slot sends the parameter on to the next, from the last back to
        // slot 0. An entry with a negative index is free, so a default ParameterKey must keep one.
        uint32_t slot = Slot(parameters[i].hash);
        while (keys[slot].index >= 0) slot = (slot + 1) & keyMask;
        // The key joins hash and type, so looking a parameter up with the wrong type misses here.
        keys[slot] = {ParameterKey::Of(parameters[i].hash, parameters[i].type), static_cast<int32_t>(i)};
    }
}

// Animator's key pointer starts at this single entry with a mask of 0, so a parameter write can
// read a slot before any runtime is built, without a null check.
const ControllerData::ParameterKey ControllerData::kNoKeys[1] = {};

namespace {

// The condition as a range of keys (see TransitionCheck::Condition), holding exactly where
// the value compares with the threshold as the mode says: an int (or a flag) as a float,
// a float as itself; an unordered comparison holds only for NotEquals.
TransitionCheck::Condition Compiled(const ConditionData& d) {
    using Condition = TransitionCheck::Condition;
    // 64 bits wide, because the search below needs kMax + 1, and high - low can reach 2^32 - 1.
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    // Keys low..high; none when low > high; all but them with `invert`.
    auto range = [&d](int64_t low, int64_t high, bool invert, uint32_t flip) {
        // A start and a width cannot express an empty range, since width 0 still covers one key.
        // So "none" is stored as the full range with `invert` turned round, and "all but none" as
        // the full range itself.
        if (low > high) return Condition{d.parameter, flip, 0, ~0u, !invert};
        // The start keeps its bit pattern as unsigned, so -1 becomes 0xffffffff. "Greater than 2"
        // on an int gives start 3 and width 2147483644.
        return Condition{d.parameter, flip, static_cast<uint32_t>(low), static_cast<uint32_t>(high - low), invert};
    };
    const float t = d.threshold;
    // Build allows If and IfNot only on flags, and Equals and NotEquals only on ints, so just
    // Greater and Less on a float parameter take the float path.
    const bool integer = d.integer || d.mode == ConditionMode::If || d.mode == ConditionMode::IfNot ||
                         d.mode == ConditionMode::Equals || d.mode == ConditionMode::NotEquals;
    if (!integer) {
        // Greater or Less on a float: the order of the keys is the order of the values, the
        // two zeros next to each other, the NaNs past the infinities.
        constexpr float kInf = std::numeric_limits<float>::infinity();
        // Float bits with the sign set grow as the value falls, so their other 31 bits are flipped
        // to make signed order match value order: -1.0f gives -1065353217, -0.0f gives -1, +0.0f
        // gives 0 and the smallest positive float gives 1.
        auto key = [](float v) {
            const auto bits = std::bit_cast<uint32_t>(v);
            return static_cast<int64_t>(static_cast<int32_t>(bits & 0x80000000u ? bits ^ 0x7fffffffu : bits));
        };
        constexpr uint32_t kFlip = 0x7fffffffu;
        // The range starts at the next float above the threshold and stops at infinity, which
        // leaves out the NaNs. For a threshold of 0 it starts at key 1, so neither zero counts as
        // greater. Nothing is above infinity, and nextafter would return infinity itself there, so
        // that case needs its own empty range.
        if (d.mode == ConditionMode::Greater)
            return std::isnan(t) || t == kInf ? range(1, 0, false, kFlip) : range(key(std::nextafter(t, kInf)), key(kInf), false, kFlip);
        // The mirror case: for a threshold of 0 the range ends at key -2, below both zeros.
        return std::isnan(t) || t == -kInf ? range(1, 0, false, kFlip) : range(key(-kInf), key(std::nextafter(t, -kInf)), false, kFlip);
    }
    // A flag is tested against 0 whatever threshold was given: IfNot holds for exactly 0, If for
    // every other value.
    const float threshold = d.mode == ConditionMode::If || d.mode == ConditionMode::IfNot ? 0.0f : t;
    if (std::isnan(threshold)) return range(1, 0, d.mode == ConditionMode::NotEquals || d.mode == ConditionMode::If, 0);
    // The ints whose float is below the threshold are [kMin, a), equal to it [a, b], above it
    // (b, kMax]: the conversion never goes down as the int goes up.
    auto first = [](auto above) {  // the least int for which `above` holds (kMax + 1 for none)
        // A binary search over all ints, at most 32 steps. It needs `above` to be false up to some
        // int and true from there on; `high` starts one past the largest int so that "none" has a
        // result.
        int64_t low = kMin, high = kMax + 1;
        while (low < high) {
            const int64_t mid = low + (high - low) / 2;
            if (above(static_cast<float>(static_cast<int32_t>(mid))))
                high = mid;
            else
                low = mid + 1;
        }
        return low;
    };
    // A threshold of 2.5 gives a = 3 and b = 2: Greater starts at 3, Less ends at 2, Equals is
    // empty and NotEquals holds for all. A threshold of 16777216 gives a = 16777216 and b =
    // 16777217, because the second int rounds to the same float, so Equals accepts both.
    const int64_t a = first([threshold](float v) { return v >= threshold; });
    const int64_t b = first([threshold](float v) { return v > threshold; }) - 1;
    switch (d.mode) {
        case ConditionMode::Greater: return range(b + 1, kMax, false, 0);
        case ConditionMode::Less: return range(kMin, a - 1, false, 0);
        case ConditionMode::Equals:
        case ConditionMode::IfNot: return range(a, b, false, 0);
        default: return range(a, b, true, 0);  // NotEquals, If
    }
}

}  // namespace

// Flattens the transitions so that each state has one contiguous run of checks, in the order they
// are to be tried. The results point into `layers` and into the lists built here, so changing any
// of them afterwards leaves the pointers stale until this runs again.
void ControllerData::Compile() {
    using Condition = TransitionCheck::Condition;
    checks.clear();
    checkStarts.clear();
    checkConditions.clear();
    // Where each layer's parts begin, kept as indices because the lists may still move while they
    // grow.
    std::vector<size_t> firstCheck, firstStart, firstCondition;
    auto add = [this](const TransitionData& t, size_t conditionBase) {
        TransitionCheck c{};
        c.exitTime = t.exitTime;
        c.destination = t.destination;
        // The first condition sits in the check itself; only further ones go to the shared list,
        // from firstCondition up to endCondition, counted from the layer's own base. Three
        // conditions put two in the list, and one leaves the range empty.
        c.firstCondition = static_cast<uint32_t>(checkConditions.size() - conditionBase);
        bool first = true;
        for (const ConditionData& d : t.conditions) {
            const Condition k = Compiled(d);
            if (first)
                c.first = k;
            else
                checkConditions.push_back(k);
            first = false;
            // One trigger among the conditions is enough to mark the whole check, which tells the
            // transition's start that there is something to consume.
            if (d.trigger) c.flags |= TransitionCheck::kTriggers;
        }
        c.endCondition = static_cast<uint32_t>(checkConditions.size() - conditionBase);
        if (t.conditions.empty()) c.flags |= TransitionCheck::kNoCondition;
        // With neither conditions nor an exit time, nothing could ever set the transition off, so
        // it is marked as never starting rather than as always ready.
        if (t.hasExitTime) c.flags |= TransitionCheck::kExitTime;
        else if (t.conditions.empty()) c.flags |= TransitionCheck::kNever;
        // Points into the layer's own transition list, for what the check does not carry, such as
        // duration and offset.
        c.data = &t;
        checks.push_back(c);
    };
    for (const LayerData& layer : layers) {
        const size_t checkBase = checks.size();
        const size_t conditionBase = checkConditions.size();
        firstCheck.push_back(checkBase);
        firstStart.push_back(checkStarts.size());
        firstCondition.push_back(conditionBase);
        for (size_t s = 0; s < layer.states.size(); ++s) {
            // State s owns the checks from its start up to the next state's. Take two states with
            // one transition each, plus an any-state transition to state 1 that may not go to
            // itself: state 0 gets two checks, state 1 gets one, and the starts are 0, 2, 3.
            checkStarts.push_back(static_cast<uint32_t>(checks.size() - checkBase));
            // Any-state transitions are repeated for each state and come first, which gives them
            // priority. One that may not re-enter its destination is left out of that state's run,
            // so no test for it is needed later.
            for (const TransitionData& t : layer.anyState)
                if (t.canTransitionToSelf || static_cast<size_t>(t.destination) != s) add(t, conditionBase);
            for (const TransitionData& t : layer.states[s].transitions) add(t, conditionBase);
        }
        // The closing entry gives the last state an end, so a layer with n states has n + 1
        // starts.
        checkStarts.push_back(static_cast<uint32_t>(checks.size() - checkBase));
    }
    // No offsets from the null pointer of an empty list.
    auto at = [](auto& list, size_t i) { return list.empty() ? nullptr : list.data() + i; };
    // Pointers are taken only now that the lists have stopped growing.
    compiled.clear();
    for (size_t i = 0; i < layers.size(); ++i)
        compiled.push_back({at(checks, firstCheck[i]), at(checkStarts, firstStart[i]), at(checkConditions, firstCondition[i])});
}

// Accepts the hash of the short name or of the "Layer.State" path and returns the first match in
// data order. An unknown layer gives -1, just as an unknown state does.
int32_t ControllerData::FindState(int32_t layer, int32_t hash) const noexcept {
    if (layer < 0 || static_cast<size_t>(layer) >= layers.size()) return -1;
    const auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int32_t>(i);
    return -1;
}

}  // namespace detail

namespace {

using text::Quote;

// A static list, so that Overrides can return a reference for an empty handle too.
const std::vector<std::pair<AnimationClipPtr, AnimationClipPtr>>& NoOverrides() {
    static const std::vector<std::pair<AnimationClipPtr, AnimationClipPtr>> none;
    return none;
}

// The finite test also turns away NaN and infinity; 0 is allowed.
bool NonNegative(float v) { return std::isfinite(v) && v >= 0; }

}  // namespace

// ---- Handle ----

AnimatorController AnimatorController::Override(const AnimatorController& controller,
                                                std::vector<std::pair<AnimationClipPtr, AnimationClipPtr>> overrides,
                                                std::string name) {
    // Overriding an empty controller gives an empty one, not an error.
    AnimatorController result;
    if (!controller) return result;
    const std::shared_ptr<const detail::ControllerData>& data = controller.state_->data;
    // Compose over the base: every clip the base plays maps to what `controller` plays,
    // then through the new pairs.
    OverrideList composed;
    // The first pair for a clip wins. A pair may map to null, so the result is a pointer: null
    // means "not listed", while a pointer to a null clip means "play nothing".
    auto lookup = [&overrides](const AnimationClipPtr& clip) -> const AnimationClipPtr* {
        for (const auto& [from, to] : overrides)
            if (from == clip) return &to;
        return nullptr;
    };
    for (const auto& layer : data->layers)
        for (const auto& state : layer.states) {
            if (!state.clip) continue;
            bool listed = false;
            // Several states may share a clip, which needs only one entry.
            for (const auto& pair : composed) listed = listed || pair.first == state.clip;
            if (listed) continue;
            const AnimationClipPtr current = controller.Resolve(state.clip);
            // A new pair may name the clip that plays now or the base's clip, and the former wins.
            // If `controller` plays B for A, both the pair B to C and the pair A to C give A to C;
            // without either, A to B is carried over.
            const AnimationClipPtr* next = lookup(current);
            if (!next) next = lookup(state.clip);
            const AnimationClipPtr plays = next ? *next : current;
            // A replacement that leads back to the base's own clip needs no entry, since Resolve
            // returns unlisted clips unchanged.
            if (plays != state.clip) composed.emplace_back(state.clip, plays);
        }
    auto state = std::make_shared<State>();
    // The data is shared, not copied, so state, layer and parameter indices mean the same in the
    // base and in every override of it.
    state->data = data;
    state->overrides = std::move(composed);
    state->overrideName = name.empty() ? controller.Name() : std::move(name);
    state->isOverride = true;
    result.state_ = std::move(state);
    return result;
}

// Parameters and LayerName go through here and so throw on an empty handle, while LayerCount,
// AnimationClips and Overrides answer it with 0 or an empty list.
const detail::ControllerData& AnimatorController::Data() const {
    if (!state_) throw MissingObject("The animator controller is empty.");
    return *state_->data;
}

const std::string& AnimatorController::Name() const {
    return IsOverride() ? state_->overrideName : Data().name;
}

// Looks up once and does not follow chains, so two clips can be swapped for each other. Without a
// match the result refers to the argument itself: do not keep the reference when passing a
// temporary.
const AnimationClipPtr& AnimatorController::Resolve(const AnimationClipPtr& clip) const {
    if (state_)
        for (const auto& [from, to] : state_->overrides)
            if (from == clip) return to;
    return clip;
}

// Lists what the states really play, layers then states in order. A clip used by two states
// appears twice, and a state without a clip, or with one replaced by null, adds nothing.
std::vector<AnimationClipPtr> AnimatorController::AnimationClips() const {
    std::vector<AnimationClipPtr> out;
    if (!state_) return out;
    for (const auto& layer : state_->data->layers)
        for (const auto& state : layer.states)
            if (AnimationClipPtr c = Resolve(state.clip)) out.push_back(std::move(c));
    return out;
}

const std::vector<std::pair<AnimationClipPtr, AnimationClipPtr>>& AnimatorController::Overrides() const {
    return state_ ? state_->overrides : NoOverrides();
}

const std::vector<AnimatorParameter>& AnimatorController::Parameters() const { return Data().parameters; }
int32_t AnimatorController::LayerCount() const { return state_ ? static_cast<int32_t>(state_->data->layers.size()) : 0; }
const std::string& AnimatorController::LayerName(int32_t layer) const {
    const auto& layers = Data().layers;
    if (layer < 0 || static_cast<size_t>(layer) >= layers.size())
        throw ArgumentOutOfRange("layer", std::to_string(layer));
    return layers[static_cast<size_t>(layer)].name;
}

// ---- Builder ----

using Builder = AnimatorControllerBuilder;

// Each call adds a condition to those already there. Neither the parameter name nor the fit of the
// mode is checked before Build.
Builder::TransitionBuilder& Builder::TransitionBuilder::When(ConditionMode mode, std::string parameter, float threshold) {
    conditions_.push_back({mode, std::move(parameter), threshold});
    return *this;
}
Builder::TransitionBuilder& Builder::TransitionBuilder::ExitTime(float normalizedTime) {
    // Kept apart from the value because 0 is a valid exit time, so the number alone could not say
    // whether one was set.
    hasExitTime_ = true;
    exitTime_ = normalizedTime;
    return *this;
}
Builder::TransitionBuilder& Builder::TransitionBuilder::Duration(float duration, bool fixed) {
    duration_ = duration;
    fixed_ = fixed;
    return *this;
}
Builder::TransitionBuilder& Builder::TransitionBuilder::Offset(float normalizedTime) {
    offset_ = normalizedTime;
    return *this;
}
Builder::TransitionBuilder& Builder::TransitionBuilder::CanTransitionToSelf(bool can) {
    toSelf_ = can;
    return *this;
}

Builder::StateBuilder& Builder::StateBuilder::Speed(float speed) {
    speed_ = speed;
    return *this;
}
Builder::StateBuilder& Builder::StateBuilder::Behaviour(const TypeInfo& type, std::function<void(StateBehaviour&)> setup) {
    behaviours_.push_back({&type, std::move(setup)});
    return *this;
}

Builder::StateBuilder& Builder::LayerBuilder::State(std::string name, AnimationClipPtr clip) {
    // Held by pointer, so the reference returned here stays valid as more states are added. Layers
    // and transitions are stored the same way.
    auto s = std::make_unique<StateBuilder>();
    s->name_ = std::move(name);
    s->clip_ = std::move(clip);
    states_.push_back(std::move(s));
    return *states_.back();
}
Builder::LayerBuilder& Builder::LayerBuilder::DefaultState(std::string name) {
    default_ = std::move(name);
    return *this;
}
Builder::LayerBuilder& Builder::LayerBuilder::Mask(std::string mask) {
    mask_ = std::move(mask);
    return *this;
}
Builder::TransitionBuilder& Builder::LayerBuilder::Transition(std::string from, std::string to) {
    auto t = std::make_unique<TransitionBuilder>();
    t->from_ = std::move(from);
    t->to_ = std::move(to);
    transitions_.push_back(std::move(t));
    return *transitions_.back();
}
// An empty source name is what marks an any-state transition, so Transition with an empty `from`
// does the same.
Builder::TransitionBuilder& Builder::LayerBuilder::AnyStateTransition(std::string to) {
    return Transition("", std::move(to));
}

// The source reads name_ because `name` has been moved from by then, so name_ must stay declared
// before source_.
Builder::AnimatorControllerBuilder(std::string name, std::string source)
    : name_(std::move(name)), source_(source.empty() ? Quote(name_) : std::move(source)) {}

Builder& Builder::AddParameter(std::string name, AnimatorParameterType type, float f, int32_t i, bool b) {
    AnimatorParameter p;
    // Hashed before the name is moved away.
    p.hash = AnimatorHash(name);
    p.name = std::move(name);
    p.type = type;
    p.defaultFloat = f;
    p.defaultInt = i;
    p.defaultBool = b;
    parameters_.push_back(std::move(p));
    return *this;
}
Builder& Builder::Float(std::string name, float value) { return AddParameter(std::move(name), AnimatorParameterType::Float, value, 0, false); }
Builder& Builder::Int(std::string name, int32_t value) { return AddParameter(std::move(name), AnimatorParameterType::Int, 0, value, false); }
Builder& Builder::Bool(std::string name, bool value) { return AddParameter(std::move(name), AnimatorParameterType::Bool, 0, 0, value); }
Builder& Builder::Trigger(std::string name) { return AddParameter(std::move(name), AnimatorParameterType::Trigger, 0, 0, false); }

Builder::LayerBuilder& Builder::Layer(std::string name, float weight) {
    auto l = std::make_unique<LayerBuilder>();
    l->name_ = std::move(name);
    l->weight_ = weight;
    layers_.push_back(std::move(l));
    return *layers_.back();
}

// Leaves the builder unchanged, so it can build again. A bad item is reported and left out rather
// than failing the build, so the result is never an empty handle, even if nothing was valid.
AnimatorController Builder::Build(FileReport* problems) const {
    auto data = std::make_shared<detail::ControllerData>();
    data->name = name_;
    auto error = [this, problems](const std::string& item, const std::string& problem) {
        if (problems)
            problems->Error(item + ": " + problem + "; skipped");
        else
            Log::Error(source_ + ": " + item + ": " + problem + "; skipped");
    };
    for (const AnimatorParameter& p : parameters_) {
        if (data->FindParameter(p.hash) >= 0) {
            error("parameter " + Quote(p.name), "listed twice");
            continue;
        }
        data->parameters.push_back(p);
    }
    // Parameters are complete here; the conditions further down refer to them by index.
    data->IndexParameters();
    for (size_t li = 0; li < layers_.size(); ++li) {
        const LayerBuilder& lb = *layers_[li];
        detail::LayerData layer;
        layer.name = lb.name_;
        // The first layer has nothing below it to blend over, so its weight is 1 whatever the
        // builder was given.
        layer.defaultWeight = li == 0 ? 1.0f : lb.weight_;
        layer.mask = lb.mask_;
        const std::string where = "layer " + Quote(lb.name_);
        if (!std::isfinite(layer.defaultWeight)) {
            error(where, "the weight must be a finite number");
            layer.defaultWeight = 0;
        }
        for (const auto& sbp : lb.states_) {
            const StateBuilder& sb = *sbp;
            const std::string item = where + ", state " + Quote(sb.name_);
            const int32_t hash = AnimatorHash(sb.name_);
            bool duplicate = false;
            // The first state of a name is kept, and transitions naming it lead there. Rejected
            // states take no index.
            for (const auto& s : layer.states) duplicate = duplicate || s.nameHash == hash;
            if (duplicate) {
                error(item, "a state of that name is already in the layer");
                continue;
            }
            // A speed of 0 is valid and holds the state's time still.
            if (!NonNegative(sb.speed_)) {
                error(item, "the speed must be a finite number of 0 or more");
                continue;
            }
            detail::StateData s;
            s.name = sb.name_;
            s.nameHash = hash;
            s.fullPathHash = AnimatorHash(lb.name_ + "." + sb.name_);
            s.clip = sb.clip_;
            s.speed = sb.speed_;
            for (const auto& b : sb.behaviours_) {
                // An unsuitable behaviour is dropped on its own; the state and its other
                // behaviours stay.
                if (!b.type || !TypeOf<StateBehaviour>().IsAssignableFrom(*b.type) || !b.type->CanCreate()) {
                    error(item, "behaviour " + (b.type ? Quote(b.type->FullName()) : std::string("(none)")) +
                                    " is not a state behaviour type that can be made");
                    continue;
                }
                s.behaviours.push_back(b);
            }
            layer.states.push_back(std::move(s));
        }
        if (!lb.default_.empty()) {
            const int32_t hash = AnimatorHash(lb.default_);
            // -1 marks "not found" during the search. An unknown name falls back to the first
            // state.
            layer.defaultState = -1;
            for (size_t i = 0; i < layer.states.size(); ++i)
                if (layer.states[i].nameHash == hash) layer.defaultState = static_cast<int32_t>(i);
            if (layer.defaultState < 0) {
                error(where, "the default state " + Quote(lb.default_) + " is not in the layer");
                layer.defaultState = 0;
            }
        }
        // Used only after all states are in, so a transition may name a state that was added after
        // it.
        auto stateIndex = [&layer](const std::string& name) -> int32_t {
            const int32_t hash = AnimatorHash(name);
            for (size_t i = 0; i < layer.states.size(); ++i)
                if (layer.states[i].nameHash == hash) return static_cast<int32_t>(i);
            return -1;
        };
        for (size_t ti = 0; ti < lb.transitions_.size(); ++ti) {
            const TransitionBuilder& tb = *lb.transitions_[ti];
            // The number counts transitions as they were added, skipped ones included, so it
            // matches the builder's order.
            const std::string item = where + ", transition " + std::to_string(ti) + " (" +
                                     (tb.from_.empty() ? std::string("any state") : tb.from_) + " -> " + tb.to_ + ")";
            // -1 stands for any state from here on, so an unknown source name, which gives -1 as
            // well, has to be turned away just below.
            const int32_t from = tb.from_.empty() ? -1 : stateIndex(tb.from_);
            if (!tb.from_.empty() && from < 0) {
                error(item, "unknown state " + Quote(tb.from_));
                continue;
            }
            const int32_t to = stateIndex(tb.to_);
            if (to < 0) {
                error(item, "unknown state " + Quote(tb.to_));
                continue;
            }
            if (!NonNegative(tb.duration_) || !NonNegative(tb.offset_) || (tb.hasExitTime_ && !NonNegative(tb.exitTime_))) {
                error(item, "duration, offset and exit time must be finite numbers of 0 or more");
                continue;
            }
            detail::TransitionData t;
            t.destination = to;
            t.hasExitTime = tb.hasExitTime_;
            t.exitTime = tb.exitTime_;
            t.duration = tb.duration_;
            t.fixedDuration = tb.fixed_;
            t.offset = tb.offset_;
            t.canTransitionToSelf = tb.toSelf_;
            bool ok = true;
            for (const auto& c : tb.conditions_) {
                const int32_t p = data->FindParameter(AnimatorHash(c.parameter));
                if (p < 0) {
                    error(item, "unknown parameter " + Quote(c.parameter));
                    // One bad condition drops the whole transition: without it the transition
                    // would start more readily than was asked for.
                    ok = false;
                    break;
                }
                const AnimatorParameterType type = data->parameters[static_cast<size_t>(p)].type;
                const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
                bool fits = false;
                switch (c.mode) {
                    case ConditionMode::If:
                    case ConditionMode::IfNot: fits = flag; break;
                    case ConditionMode::Greater:
                    case ConditionMode::Less: fits = !flag; break;
                    case ConditionMode::Equals:
                    // Equality is for ints only; floats have just Greater and Less.
                    case ConditionMode::NotEquals: fits = type == AnimatorParameterType::Int; break;
                    default: fits = false; break;
                }
                if (!fits || std::isnan(c.threshold)) {
                    error(item, "the condition on " + Quote(c.parameter) + " does not suit its type or threshold");
                    ok = false;
                    break;
                }
                t.conditions.push_back({c.mode, p, c.threshold, type == AnimatorParameterType::Int,
                                        type == AnimatorParameterType::Trigger});
            }
            if (!ok) continue;
            // The lists keep the order of adding, which later decides which of several ready
            // transitions starts.
            if (from < 0)
                layer.anyState.push_back(std::move(t));
            else
                layer.states[static_cast<size_t>(from)].transitions.push_back(std::move(t));
        }
        data->layers.push_back(std::move(layer));
    }
    // Runs after the last layer is in place, because the checks keep pointers to transitions
    // inside the layers.
    data->Compile();
    AnimatorController c;
    auto state = std::make_shared<AnimatorController::State>();
    state->data = std::move(data);
    c.state_ = std::move(state);
    return c;
}

}  // namespace engine
