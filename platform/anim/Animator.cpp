/*
 * Plays animator controllers: an evaluation moves an animator's layers on in time, sends clip
 * events, starts and completes transitions, calls state behaviours and writes the blended curve
 * values to transforms. Rebuild lays out a controller's runtime in one pooled block, and
 * ResolveClips fills in what depends on the clips. Events and behaviours run outside code that may
 * change the state or the controller, so the evaluation compares generation_ and the layer's
 * serial after such calls and stops when either has moved. PlayState changes the state at once but
 * queues the end and begin calls in pending_ for the next evaluation.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

#include "platform/anim/AnimTypes.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/math/Scalar.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Messages.h"

namespace engine {

// Only the controller is described as a field; layers, parameters and behaviours are runtime state
// rebuilt from it.
ENGINE_DESCRIBE(Animator) {
    ENGINE_FIELD(controller);
}

namespace {

using text::Quote;

enum Which { kBegin, kTick, kEnd };

// Every animator, in creation order.
std::vector<Animator*>& All() {
    static std::vector<Animator*> all;
    return all;
}

// The first animator also adds the frame slot, once for the whole program; later ones only join
// the list.
void Enlist(Animator* a) {
    static bool installed = false;
    if (!installed) {
        installed = true;
        FrameLoop::AddSlot(FrameSlot::Animator, [] { Animator::EvaluateAll(Time::Step()); });
    }
    All().push_back(a);
}

float& Component(Vec3& v, int axis) { return v[axis]; }

// PoseProperty runs in groups of three axes, so the quotient picks the vector and the remainder
// the axis: EulerY is 4, 4 / 3 = 1 picks the Euler angles and 4 % 3 = 1 picks y. Reordering the
// enum would break this and WritePose.
float ReadPose(const Transform& t, PoseProperty p) {
    const int i = static_cast<int>(p) % 3;
    switch (static_cast<int>(p) / 3) {
        case 0: return t.LocalPosition()[i];
        case 1: return t.LocalEulerAngles()[i];
        default: return t.LocalScale()[i];
    }
}

// Reads the whole vector, changes one axis and sets it back, so the other two axes keep their
// values.
void WritePose(Transform& t, PoseProperty p, float value) {
    const int i = static_cast<int>(p) % 3;
    switch (static_cast<int>(p) / 3) {
        case 0: {
            Vec3 v = t.LocalPosition();
            Component(v, i) = value;
            t.SetLocalPosition(v);
            break;
        }
        case 1: {
            Vec3 v = t.LocalEulerAngles();
            Component(v, i) = value;
            t.SetLocalEulerAngles(v);
            break;
        }
        default: {
            Vec3 v = t.LocalScale();
            Component(v, i) = value;
            t.SetLocalScale(v);
            break;
        }
    }
}

// Runs of 64-byte lines for the animators' runtimes, cut from 64 KB chunks in order, so the
// runtimes of animators made one after another lie together; a returned run waits in a list
// of its length for the next runtime of that length. Main thread only.
class LinePool {
public:
    // Returns memory that is not cleared, so the caller must construct what it puts there. A
    // returned run of exactly this length is used before a new one is cut.
    static std::byte* Take(size_t lines) {
        LinePool& p = Get();
        // Runs of more than 256 lines (16 KB) get an allocation of their own. Give makes the same
        // test, so it must be passed the same length.
        if (lines > kMaxRun) return static_cast<std::byte*>(::operator new(lines * kLine, std::align_val_t{kLine}));
        if (!p.free_[lines].empty()) {
            std::byte* run = p.free_[lines].back();
            p.free_[lines].pop_back();
            return run;
        }
        // A run never spans two chunks: with 1000 lines used, a request for 30 gives 1030 > 1024
        // and starts a new chunk.
        if (p.used_ + lines > kChunkLines) {
            p.chunks_.push_back(static_cast<std::byte*>(::operator new(kChunkLines * kLine, std::align_val_t{kLine})));
            p.used_ = 0;
        }
        std::byte* run = p.chunks_.back() + p.used_ * kLine;
        p.used_ += lines;
        return run;
    }
    static void Give(std::byte* run, size_t lines) {
        if (lines > kMaxRun) {
            ::operator delete(run, std::align_val_t{kLine});
            return;
        }
        Get().free_[lines].push_back(run);
    }

private:
    static constexpr size_t kLine = 64;
    static constexpr size_t kChunkLines = 1024;
    static constexpr size_t kMaxRun = 256;
    // Starting as if a chunk were full makes the first Take allocate one, so chunks_.back() is not
    // called on an empty list.
    LinePool() : used_(kChunkLines) {}
    // Never destroyed: animators may go after the other statics at exit.
    static LinePool& Get() {
        static LinePool* pool = new LinePool();
        return *pool;
    }
    std::vector<std::byte*> chunks_;
    size_t used_;
    // Indexed directly by run length, hence the extra element for kMaxRun itself.
    std::vector<std::byte*> free_[kMaxRun + 1];
};

}  // namespace

// A block of zero lines holds no memory, and a null memory_ is what tells the destructor there is
// nothing to give back.
Animator::Block::Block(size_t lines) : memory_(lines ? LinePool::Take(lines) : nullptr), lines_(lines) {}

Animator::Block& Animator::Block::operator=(Block&& other) noexcept {
    if (this != &other) {
        if (memory_) LinePool::Give(memory_, lines_);
        memory_ = other.memory_;
        lines_ = other.lines_;
        other.memory_ = nullptr;
    }
    return *this;
}

Animator::Block::~Block() {
    if (memory_) LinePool::Give(memory_, lines_);
}

// Accepts either the state's short name or its full path, by comparing hashes only.
bool AnimatorStateInfo::IsName(std::string_view name) const noexcept {
    const int32_t h = AnimatorHash(name);
    return h == shortNameHash || h == fullPathHash;
}

Animator::Animator() { Enlist(this); }

// Copies the controller but none of the runtime: the block, the behaviours and the pointers into
// them belong to the other animator. The copy enlists itself as a new animator.
Animator::Animator(const Animator& other) : Behaviour(other), controller(other.controller) { Enlist(this); }

Animator::~Animator() {
    auto& all = All();
    // remove keeps the order of the remaining animators, so EvaluateAll still runs in creation
    // order.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// ---- Controller and runtime ----

void Animator::SetController(AnimatorController c) {
    controller = std::move(c);
    // When both controllers share a base, the layers, current states, times and behaviours are
    // kept and only the clips are looked up again. The generation does not change here, so a
    // running evaluation carries on. Parameters return to their defaults on this path as they do
    // after a rebuild.
    if (controller.SharesBase(built_) && layerCount_ > 0) {
        built_ = controller;
        builtKey_ = built_.Identity();
        ResolveClips();
        ResetParameters();
    } else {
        Rebuild();
    }
}

// Const so that reading methods can bring the runtime in line with the controller field first. It
// passes a copy of the field to SetController, which decides between new clips and a full rebuild.
void Animator::Resync() const {
    auto* self = const_cast<Animator*>(this);
    self->SetController(controller);
}

// Writes each default through the Set overload for its type; Bool and Trigger share the last case.
void Animator::ResetParameters() {
    if (!data_) return;
    for (size_t i = 0; i < data_->parameters.size(); ++i) {
        const AnimatorParameter& p = data_->parameters[i];
        switch (p.type) {
            case AnimatorParameterType::Float: paramData_[i].Set(p.defaultFloat); break;
            case AnimatorParameterType::Int: paramData_[i].Set(p.defaultInt); break;
            default: paramData_[i].Set(p.defaultBool); break;
        }
    }
}

// Copies what an evaluation needs from the current and next states into the layer itself, so the
// common path need not touch the state records. Must run after each change of current, next, a
// clip or a behaviour list, or the layer goes on with the old state's rate and flags.
void Animator::Refresh(LayerRuntime& L) noexcept {
    if (L.current >= 0) {
        const StateRuntime& r = L.states[L.current];
        L.currentRate = r.rate;
        L.currentEvents = r.events;
        L.currentMany = r.count > 1;
        L.currentFirst = r.first;
    }
    if (L.next >= 0) {
        const StateRuntime& r = L.states[L.next];
        L.nextRate = r.rate;
        L.nextEvents = r.events;
        L.nextTicks = r.count > 0;
    } else {
        // EvaluateLayer tests nextTicks without looking at next, so the flag must be false when no
        // transition runs. nextRate may keep its old value because it is read only while next is 0
        // or more.
        L.nextEvents = L.nextTicks = false;
    }
}

// Fills each state's clip, info and rate from the controller, then refreshes the layers' copies.
// Times and current states are not touched, so it can run in the middle of playing.
void Animator::ResolveClips() {
    anyCurves_ = false;
    if (!data_) return;
    for (size_t li = 0; li < layerCount_; ++li) {
        LayerRuntime& L = layerData_[li];
        const detail::LayerData& ld = data_->layers[li];
        for (size_t si = 0; si < ld.states.size(); ++si) {
            StateRuntime& r = L.states[si];
            const detail::StateData& d = ld.states[si];
            // A plain pointer: the clip is kept alive by the controller in built_, not by the
            // state.
            r.clip = built_.Resolve(d.clip).get();
            r.events = r.clip && !r.clip->Events().empty();
            r.info.shortNameHash = d.nameHash;
            r.info.fullPathHash = d.fullPathHash;
            // A state with no clip or a clip of zero length counts as one second long, which also
            // keeps the division for the rate away from zero.
            r.info.length = r.clip && r.clip->Length() > 0 ? r.clip->Length() : 1.0f;
            r.info.speed = d.speed;
            r.info.loop = r.clip && r.clip->IsLooping();
            // In normalised time per second: speed 1 on a clip of 0.5 seconds gives 2, so a step
            // of 0.02 moves the time by 0.04.
            r.rate = d.speed / r.info.length;
            anyCurves_ = anyCurves_ || (r.clip && !r.clip->Curves().empty());
        }
        Refresh(L);
    }
}

// Builds the whole runtime anew from the controller field, or leaves an empty one when there is no
// controller. Every layer starts in its default state with default parameters.
void Animator::Rebuild() {
    // The old runtime stays alive until the next evaluation: a behaviour may be running now.
    if (block_.Data() || !owned_.empty()) {
        retired_.push_back({std::move(block_), std::move(owned_), std::move(lists_)});
        hasRetired_ = true;
    }
    block_ = Block();
    owned_.clear();
    lists_.clear();
    // Queued calls name layers and states of the old runtime, so they are dropped with it.
    pending_.clear();
    // Tells any evaluation, event loop or behaviour loop now on the stack that its pointers belong
    // to the old runtime and it must return.
    ++generation_;
    built_ = controller;
    builtKey_ = built_.Identity();
    data_ = built_ ? &built_.Data() : nullptr;
    anyCurves_ = false;
    layerData_ = nullptr;
    paramData_ = nullptr;
    // A stand-by table is used without a controller, so ParamFor can probe keys_ without a null
    // test.
    keys_ = data_ ? data_->keys.data() : detail::ControllerData::kNoKeys;
    keyMask_ = data_ ? data_->keyMask : 0;
    compiled_ = data_ ? data_->compiled.data() : nullptr;
    layerCount_ = stateCount_ = 0;
    if (!data_) return;
    const detail::ControllerData& data = *data_;

    // One run of lines: the layers, the parameters, then every layer's states.
    size_t states = 0;
    for (const detail::LayerData& ld : data.layers) states += ld.states.size();
    const bool inlineParams = data.parameters.size() <= kInlineParams;
    // Rounds up to whole lines: 80 bytes of values need (80 + 63) / 64 = 2 lines. Few enough
    // parameters live in the animator itself and need none.
    const size_t paramLines = inlineParams ? 0 : (data.parameters.size() * sizeof(ParamValue) + 63) / 64;
    block_ = Block(data.layers.size() + paramLines + states);
    layerCount_ = static_cast<uint32_t>(data.layers.size());
    stateCount_ = static_cast<uint32_t>(states);
    // The offsets allow 64 bytes for each layer and each state, so LayerRuntime and StateRuntime
    // must not grow beyond one line.
    layerData_ = reinterpret_cast<LayerRuntime*>(block_.Data());
    paramData_ = inlineParams ? inlineParams_ : reinterpret_cast<ParamValue*>(block_.Data() + layerCount_ * 64);
    auto* stateData = reinterpret_cast<StateRuntime*>(block_.Data() + (layerCount_ + paramLines) * 64);
    // The pool's memory may hold an earlier runtime's bytes, so everything is constructed in
    // place. A block goes back without running destructors, so these types must own nothing that
    // needs one.
    for (size_t i = 0; i < layerCount_; ++i) new (layerData_ + i) LayerRuntime();
    for (size_t i = 0; i < data.parameters.size(); ++i) new (paramData_ + i) ParamValue();
    for (size_t i = 0; i < states; ++i) new (stateData + i) StateRuntime();
    ResetParameters();

    // Entry i is where state i's behaviours begin in owned_, with one extra entry for the end:
    // states with 2, 0 and 1 behaviours give 0, 2, 2, 3.
    std::vector<size_t> listStart(states + 1, 0);
    size_t firstState = 0;
    for (size_t li = 0; li < data.layers.size(); ++li) {
        const detail::LayerData& ld = data.layers[li];
        LayerRuntime& L = layerData_[li];
        L.weight = ld.defaultWeight;
        L.states = stateData + firstState;
        for (size_t si = 0; si < ld.states.size(); ++si) {
            listStart[firstState + si] = owned_.size();
            for (const detail::BehaviourData& bd : ld.states[si].behaviours) {
                Object* made = bd.type->CreateObject();
                auto* behaviour = dynamic_cast<StateBehaviour*>(made);
                // A type that does not make a StateBehaviour is skipped, and the object it made is
                // deleted here since nothing else owns it.
                if (!behaviour) {
                    delete made;
                    continue;
                }
                std::unique_ptr<StateBehaviour> owned(behaviour);
                // A setup that throws a std::exception is logged and its behaviour stays in the
                // list, with whatever was set before the throw.
                if (bd.setup) {
                    try {
                        bd.setup(*owned);
                    } catch (const std::exception& e) {
                        Log::Exception(e, this);
                    }
                }
                owned_.push_back(std::move(owned));
            }
        }
        firstState += ld.states.size();
        if (!ld.states.empty()) {
            L.current = ld.defaultState;
            // The default state's begin call waits for the first evaluation, because no behaviour
            // should run while the runtime is half built.
            pending_.push_back({static_cast<int32_t>(li), L.current, 0.0f, true});
            L.hasPending = true;
        }
    }
    listStart[states] = owned_.size();
    // Filled completely before any r.list is taken, since a growing vector would move its elements
    // away from those pointers.
    for (const auto& b : owned_) lists_.push_back(b.get());
    for (size_t i = 0; i < states; ++i) {
        StateRuntime& r = stateData[i];
        r.count = static_cast<uint32_t>(listStart[i + 1] - listStart[i]);
        r.list = lists_.data() + listStart[i];
        r.first = r.count ? r.list[0] : nullptr;
    }
    // Comes last because its Refresh copies each state's count and first behaviour into the layer,
    // and these are set only just above.
    ResolveClips();
}

// Syncs before testing, so the layer is checked against the controller now in the field. Without a
// controller there are no layers and every index throws.
int32_t Animator::CheckedLayer(int32_t layer) const {
    Sync();
    if (layer < 0 || static_cast<uint32_t>(layer) >= layerCount_) throw ArgumentOutOfRange("layer", std::to_string(layer));
    return layer;
}

// Expects a checked layer and a state index from the runtime; a negative state, as for no
// transition, gives null.
const detail::StateData* Animator::StateAt(int32_t layer, int32_t state) const {
    if (state < 0) return nullptr;
    return &data_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

// Returns a copy of the state's info with the given time put in. A negative state gives a default
// info, which is what NextStateInfo returns outside a transition.
AnimatorStateInfo Animator::Info(int32_t layer, int32_t state, float time) const {
    if (state < 0) return {};
    AnimatorStateInfo info = LayerAt(layer).states[state].info;
    info.normalizedTime = time;
    return info;
}

// ---- Parameters ----

void Animator::Warn(int32_t hash, std::string_view name, const char* problem) const {
    if (!controller) {
        // Without a controller the animator warns once in all, whichever parameter was asked for.
        if (warnedNoController_) return;
        warnedNoController_ = true;
        Log::Warning("Animator of " + Quote(Owner().Name()) + " has no controller; parameter " +
                         (name.empty() ? std::to_string(hash) : Quote(name)) + " is ignored",
                     this);
        return;
    }
    // The list lives in the controller's data, so animators using the same data share one warning
    // for each hash. The second problem with the same hash is not reported either, even if it is
    // of the other kind.
    auto& warned = controller.Data().warnedParameters;
    if (std::find(warned.begin(), warned.end(), hash) != warned.end()) return;
    warned.push_back(hash);
    Log::Warning("Animator controller " + Quote(controller.Name()) + ": " + problem + " " +
                     (name.empty() ? "with hash " + std::to_string(hash) : Quote(name)),
                 this);
}

// Finds a parameter's index by hash and type, or warns and returns -1. With `readsFlag` a Bool
// lookup also accepts a Trigger, so a trigger can be read as a bool while other lookups stay
// strict.
int32_t Animator::ParamFor(int32_t hash, std::string_view name, AnimatorParameterType type, bool readsFlag) const {
    using Key = detail::ControllerData::ParameterKey;
    Sync();
    const Key* const keys = keys_;
    const uint64_t want = Key::Of(hash, type);
    const auto mask = static_cast<uint32_t>(keyMask_);
    // Probes one slot after another and wraps at the end: with a mask of 7, slot 7 is followed by
    // (7 + 1) & 7 = 0. A negative index marks an empty slot and ends the search, so the table must
    // keep at least one.
    for (uint32_t slot = detail::ControllerData::Slot(hash, mask);; slot = (slot + 1) & mask) {
        const Key& k = keys[slot];
        if (k.key == want) return k.index;
        if (k.index < 0) break;
        // Another parameter's key that landed in this run of slots; the one wanted may still
        // follow.
        if (k.Hash() != hash) continue;
        if (readsFlag && type == AnimatorParameterType::Bool && k.Type() == AnimatorParameterType::Trigger)
            return k.index;
        break;
    }
    return ParamMissing(hash, name);
}

// Kept apart from the lookup as the rare path; the second search, by hash alone, only tells a
// missing parameter from one of another type for the warning.
int32_t Animator::ParamMissing(int32_t hash, std::string_view name) const {
    if (!data_) {
        Warn(hash, name, "");
        return -1;
    }
    Warn(hash, name, data_->FindParameter(hash) < 0 ? "no parameter" : "used with the wrong type: parameter");
    return -1;
}

// A missing parameter or one of the wrong type reads as 0 or false after the warning; it does not
// throw.
template <class T>
T Animator::Get(int32_t hash, std::string_view name) const {
    if constexpr (std::is_same_v<T, float>) {
        const int32_t i = ParamFor(hash, name, AnimatorParameterType::Float, false);
        return i >= 0 ? paramData_[i].Float() : 0.0f;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        const int32_t i = ParamFor(hash, name, AnimatorParameterType::Int, false);
        return i >= 0 ? paramData_[i].Int() : 0;
    } else {
        static_assert(std::is_same_v<T, bool>, "parameters are float, int32_t or bool");
        const int32_t i = ParamFor(hash, name, AnimatorParameterType::Bool, true);
        return i >= 0 && paramData_[i].Flag();
    }
}
template float Animator::Get<float>(int32_t, std::string_view) const;
template int32_t Animator::Get<int32_t>(int32_t, std::string_view) const;
template bool Animator::Get<bool>(int32_t, std::string_view) const;

int32_t Animator::ParameterCount() const {
    Sync();
    return data_ ? static_cast<int32_t>(data_->parameters.size()) : 0;
}

const AnimatorParameter& Animator::Parameter(int32_t index) const {
    // ParameterCount syncs and is 0 without a controller, so data_ is not null once this check has
    // passed.
    if (index < 0 || index >= ParameterCount()) throw ArgumentOutOfRange("index", std::to_string(index));
    return data_->parameters[static_cast<size_t>(index)];
}

// ---- Layers and states ----

int32_t Animator::LayerCount() const {
    Sync();
    return static_cast<int32_t>(layerCount_);
}

float Animator::LayerWeight(int32_t layer) const { return LayerAt(CheckedLayer(layer)).weight; }

void Animator::SetLayerWeight(int32_t layer, float weight) { LayerAt(CheckedLayer(layer)).weight = weight; }

AnimatorStateInfo Animator::CurrentStateInfo(int32_t layer) const {
    const LayerRuntime& L = LayerAt(CheckedLayer(layer));
    return Info(layer, L.current, L.currentTime);
}

AnimatorStateInfo Animator::NextStateInfo(int32_t layer) const {
    const LayerRuntime& L = LayerAt(CheckedLayer(layer));
    return Info(layer, L.next, L.nextTime);
}

bool Animator::InTransition(int32_t layer) const { return LayerAt(CheckedLayer(layer)).next >= 0; }

// Gives one clip, or an empty list when there is no such state or its clip resolves to none.
std::vector<AnimationClipPtr> Animator::ClipsOf(int32_t layer, int32_t state) const {
    std::vector<AnimationClipPtr> out;
    if (const detail::StateData* s = StateAt(layer, state))
        if (const AnimationClipPtr& c = built_.Resolve(s->clip)) out.push_back(c);
    return out;
}

std::vector<AnimationClipPtr> Animator::CurrentClips(int32_t layer) const {
    // CheckedLayer runs while the arguments are evaluated, so the layer is synced and checked
    // before ClipsOf uses it.
    return ClipsOf(layer, LayerAt(CheckedLayer(layer)).current);
}

std::vector<AnimationClipPtr> Animator::NextClips(int32_t layer) const {
    return ClipsOf(layer, LayerAt(CheckedLayer(layer)).next);
}

void Animator::PlayState(std::string_view state, int32_t layer, float normalizedTime) {
    PlayStateNamed(AnimatorHash(state), state, layer, normalizedTime);
}

void Animator::PlayState(int32_t stateHash, int32_t layer, float normalizedTime) {
    PlayStateNamed(stateHash, {}, layer, normalizedTime);
}

// Switches the layer to the state at once and drops a running transition. An unknown layer or
// state only logs a warning and leaves everything as it was. `name` serves the warnings; it is
// empty when the caller gave a hash.
void Animator::PlayStateNamed(int32_t hash, std::string_view name, int32_t layer, float normalizedTime) {
    Sync();
    const std::string shown = name.empty() ? "with hash " + std::to_string(hash) : Quote(name);
    if (layer < 0 || static_cast<uint32_t>(layer) >= layerCount_) {
        Log::Warning("Animator of " + Quote(Owner().Name()) + ": no layer " + std::to_string(layer) + " to play the state " + shown, this);
        return;
    }
    const int32_t s = data_->FindState(layer, hash);
    if (s < 0) {
        Log::Warning("Animator of " + Quote(Owner().Name()) + ": no state " + shown + " in layer " + std::to_string(layer), this);
        return;
    }
    // A time of infinity or NaN could not be floored to a loop count later, so it starts from 0.
    if (!std::isfinite(normalizedTime)) normalizedTime = 0;
    LayerRuntime& L = LayerAt(layer);
    // Queues the end of the current state, the end of the next one if a transition was running,
    // then the new state's begin. Two calls in one frame, A to B to C, queue end A, begin B, end
    // B, begin C.
    if (L.current >= 0) pending_.push_back({layer, L.current, L.currentTime, false});
    if (L.next >= 0) pending_.push_back({layer, L.next, L.nextTime, false});
    pending_.push_back({layer, s, normalizedTime, true});
    L.hasPending = true;
    L.current = s;
    L.currentTime = normalizedTime;
    // Lets an event at exactly the start time fire in the next evaluation; without it an event at
    // 0 would be missed when playing from 0.
    L.currentFresh = true;
    L.next = -1;
    L.transitionElapsed = L.transitionDuration = 0;
    // An evaluation of this layer may be what led here; the changed serial stops it before it
    // writes the old state's time over the new one.
    ++L.serial;
    Refresh(L);
}

// ---- Evaluation ----





void Animator::SendEvents(const AnimationClip& clip, float from, float to, bool inclusive) {
    constexpr int kMaxCrossings = 64;  // per event and evaluation
    const uint32_t generation = generation_;
    const auto& events = clip.Events();
    for (size_t i = 0; i < events.size(); ++i) {
        const AnimationEvent& e = events[i];
        int first = 0, last = 0;
        if (clip.IsLooping()) {
            // The event sits at e + k for whole k, so the first k is the one just above from - e
            // and the last is floor(to - e). For an event at 0.25 and a step from 0.9 to 1.3, low
            // is 0.65, first is 1 and last is floor(1.05) = 1: it fires once, at 1.25.
            const float low = from - e.time;
            first = math::FloorToInt(low) + 1;
            // When `from` lies exactly on an occurrence, an inclusive step counts that one too:
            // from 0 with an event at 0, first goes from 1 back to 0.
            if (inclusive && math::Floor(low) == low) first -= 1;
            // Occurrences before the first loop do not exist, even when the time starts below 0.
            first = std::max(first, 0);
            last = math::FloorToInt(to - e.time);
            last = std::min(last, first + kMaxCrossings - 1);
        } else {
            // Without looping the event has one occurrence; first stays 0, so a last of -1 makes
            // the loop below run zero times.
            const bool crossed = (inclusive ? e.time >= from : e.time > from) && e.time <= to;
            last = crossed ? 0 : -1;
        }
        for (int k = first; k <= last; ++k) {
            SceneObject& target = Owner();
            if (!HasMessageReceiver(target, e.method, e.argument.has_value())) {
                // Remembered by the event's address, so each event warns once for this animator.
                // The receiver is looked up again every time, since components may come and go.
                if (std::find(warnedEvents_.begin(), warnedEvents_.end(), &e) == warnedEvents_.end()) {
                    warnedEvents_.push_back(&e);
                    Log::Warning("Animation event " + Quote(e.method) + " of clip " + Quote(clip.Name()) +
                                     ": no component of " + Quote(target.Name()) + " takes it",
                                 this);
                }
                break;
            }
            SendByName(target, e.method, e.argument);
            // The receiver replaced the runtime, so the clip and its event list must not be read
            // any further.
            if (generation != generation_) return;
        }
    }
}




// Keeps exceptions from a behaviour inside this call: they are logged, and the remaining
// behaviours and layers still run.
template <int Which>
inline void Animator::Invoke(StateBehaviour& b, const AnimatorStateInfo& info, int32_t layer) {
    try {
        if constexpr (Which == kBegin)
            b.OnStateBegin(*this, info, layer);
        else if constexpr (Which == kTick)
            b.OnStateTick(*this, info, layer);
        else
            b.OnStateEnd(*this, info, layer);
    } catch (const std::exception& e) {
        Log::Exception(e, this);
    } catch (...) {
        Log::Write(LogLevel::Exception, "unknown exception", this);
    }
}

// Calls all behaviours of one state in list order. The time is written into the state's own info,
// which each behaviour gets by reference, so it must be set before the first call.
template <int Which>
inline void Animator::Notify(int32_t layer, StateRuntime& r, float time) {
    AnimatorStateInfo& info = r.info;
    info.normalizedTime = time;
    // Most states have one behaviour.
    if (r.count == 1) {
        Invoke<Which>(*r.first, info, layer);
        return;
    }
    // A rebuild from a behaviour retires the runtime, which lives until the next evaluation,
    // so `r` stays good; the generation check stops the loop.
    const uint32_t generation = generation_;
    for (uint32_t i = 0; i < r.count; ++i) {
        Invoke<Which>(*r.list[i], info, layer);
        if (generation != generation_) return;
    }
}

// Turns the kind given at run time into the matching Notify. Does nothing for a negative state or
// one without behaviours.
void Animator::Call(int32_t layer, int32_t state, float time, int which) {
    if (state < 0) return;
    StateRuntime& r = LayerAt(layer).states[state];
    if (r.count == 0) return;
    if (which == kBegin)
        Notify<kBegin>(layer, r, time);
    else if (which == kTick)
        Notify<kTick>(layer, r, time);
    else
        Notify<kEnd>(layer, r, time);
}

namespace {

// Without branches: the kinds of a layer's conditions mix, and a jump on the kind is hard to
// predict.
inline bool Holds(const detail::TransitionCheck::Condition& c, uint32_t bits) {
    // The shift spreads the sign bit, so flip applies only to negative values. A flip of
    // 0x7FFFFFFF turns -2.0f (0xC0000000) into 0xBFFFFFFF and -1.0f (0xBF800000) into 0xC07FFFFF,
    // which then sort like signed integers; a flip of 0 leaves the bits alone.
    const uint32_t key = bits ^ (static_cast<uint32_t>(static_cast<int32_t>(bits) >> 31) & c.flip);
    // One unsigned compare tests both ends of the range. With low 4 and span 3, a key of 5 gives 1
    // and is inside, while 2 - 4 wraps to 4294967294 and is outside.
    return (key - c.low <= c.span) != c.invert;
}

}  // namespace

inline bool Animator::ConditionsHold(const detail::TransitionCheck& t, const detail::TransitionCheck::Condition* conditions,
                                     float sourceTime, const ParamValue* params) {
    using Check = detail::TransitionCheck;
    // The special flags are tested together, so a transition with plain conditions pays for one
    // test. The exit time is compared with the running time, not its fraction: 0.75 also holds at
    // 1.2.
    if (t.flags & (Check::kExitTime | Check::kNever | Check::kNoCondition)) {
        if ((t.flags & Check::kNever) || ((t.flags & Check::kExitTime) && sourceTime < t.exitTime)) return false;
        // Must return before t.first is used, as there is no condition in it to test.
        if (t.flags & Check::kNoCondition) return true;
    }
    // The first condition lies in the check itself, so a transition that fails on it does not
    // touch the shared array; the others follow at firstCondition up to but not including
    // endCondition.
    if (!Holds(t.first, params[t.first.parameter].bits)) return false;
    for (uint32_t i = t.firstCondition; i < t.endCondition; ++i)
        if (!Holds(conditions[i], params[conditions[i].parameter].bits)) return false;
    return true;
}

// Destroys the runtimes and behaviours that earlier rebuilds set aside. Called at the start of an
// evaluation, not in Rebuild, where one of those behaviours may be the caller.
void Animator::DropRetired() {
    retired_.clear();
    hasRetired_ = false;
}

void Animator::Evaluate(float step) { EvaluateNow(step); }

inline void Animator::EvaluateNow(float step) {
    Sync();
    if (hasRetired_) DropRetired();
    // Without a controller there are no layers and no curves.
    const uint32_t generation = generation_;
    // Read after Sync, which may rebuild and move the layers. The pointer and the count then hold
    // for as long as the generation does.
    LayerRuntime* L = layerData_;
    const uint32_t count = layerCount_;
    for (uint32_t li = 0; li < count; ++li, ++L) {
        EvaluateLayer(L, static_cast<int32_t>(li), step, generation);
        if (generation != generation_) return;
    }
    // Runs after all layers have moved, so upper layers blend over lower ones at the same moment.
    if (anyCurves_) WritePoses();
}

void Animator::EvaluateAll(float step) {
    auto& all = All();
    const size_t n = all.size();
    for (size_t i = 0; i < n; ++i) {
        // Animators lie apart in memory, so their lines are fetched ahead: the object four
        // ahead, and the layers three ahead through its pointer fetched a turn before.
        if (i + 4 < n) {
            const Animator* later = all[i + 4];
            __builtin_prefetch(later);
            __builtin_prefetch(&later->controller);
            __builtin_prefetch(later->inlineParams_);
        }
        if (i + 3 < n) {
            // The first two layers; a prefetch of an address past the end is harmless.
            const auto layers = reinterpret_cast<uintptr_t>(all[i + 3]->layerData_);
            __builtin_prefetch(reinterpret_cast<const void*>(layers));
            __builtin_prefetch(reinterpret_cast<const void*>(layers + sizeof(LayerRuntime)));
        }
        Animator* a = all[i];
        // Started, enabled on an active object and not doomed, as for the frame's hooks.
        if (a->runnable_) a->EvaluateNow(step);
    }
}

// Runs the calls queued for one layer. They are moved to a scratch list first because a behaviour
// may call PlayState, which appends to pending_ while the loop is running.
void Animator::RunPending(int32_t layer) {
    const uint32_t generation = generation_;
    LayerRuntime& L = LayerAt(layer);
    // Cleared before the calls, so that a PlayState made by one of them can set it again for the
    // next evaluation.
    L.hasPending = false;
    // This layer's calls, in order; the others' stay for their own turn.
    pendingScratch_.clear();
    size_t kept = 0;
    for (const PendingCall& p : pending_) {
        if (p.layer == layer)
            pendingScratch_.push_back(p);
        else
            pending_[kept++] = p;
    }
    pending_.resize(kept);
    for (const PendingCall& p : pendingScratch_) {
        Call(layer, p.state, p.time, p.begin ? kBegin : kEnd);
        if (generation != generation_) return;
    }
}

// Makes the next state the current one, then calls the end of the old one. By then the layer
// already shows its new state, so a behaviour that asks or calls PlayState sees a finished
// transition.
void Animator::CompleteTransition(int32_t layer) {
    LayerRuntime& L = LayerAt(layer);
    // Saved first, since the lines below overwrite them and the end call needs the source's state
    // and last time.
    const int32_t source = L.current;
    const float sourceTime = L.currentTime;
    L.current = L.next;
    L.currentTime = L.nextTime;
    L.currentFresh = L.nextFresh;
    L.next = -1;
    L.transitionElapsed = L.transitionDuration = 0;
    Refresh(L);
    Call(layer, source, sourceTime, kEnd);
}

// Clears the triggers used, sets up the next state, then calls its begin. The call comes last
// because it may change the state or the controller.
void Animator::StartTransition(int32_t layer, const detail::TransitionCheck& check) {
    const detail::TransitionData& t = *check.data;
    // Uses up only the triggers this transition names; others stay set for a later one.
    if (check.flags & detail::TransitionCheck::kTriggers)
        for (const detail::ConditionData& c : t.conditions)
            if (c.trigger) paramData_[c.parameter].Set(false);
    LayerRuntime& L = LayerAt(layer);
    float seconds = t.duration;
    // A duration that is not fixed is a share of the source's playing time: 0.25 of a 2 second
    // clip at speed 2 is 0.25 * 2 / 2 = 0.25 seconds. A speed of 0 or less counts as 1 here, to
    // avoid dividing by it.
    if (!t.fixedDuration) {
        const AnimatorStateInfo& source = L.states[L.current].info;
        seconds = t.duration * source.length / (source.speed > 0 ? source.speed : 1.0f);
    }
    L.next = t.destination;
    L.nextTime = t.offset;
    // An event lying exactly at the offset then fires in the first step of the new state.
    L.nextFresh = true;
    L.transitionElapsed = 0;
    L.transitionDuration = seconds;
    Refresh(L);
    Call(layer, L.next, L.nextTime, kBegin);
}

// The common path stays in this function; the rare steps (calls a PlayState left, events,
// a transition starting or completing) go out of it.
inline void Animator::EvaluateLayer(LayerRuntime* L, int32_t layer, float step, uint32_t generation) {
    // Only a rebuild (which changes the generation) moves the layers, so `L` stays good
    // while the generation holds.

    // 0. Calls a PlayState left for this evaluation.
    if (L->hasPending) {
        RunPending(layer);
        if (generation != generation_) return;
    }
    // A layer without states has no current state, and there is nothing to move.
    if (L->current < 0) return;
    // Taken after the queued calls, so only a PlayState made from here on interrupts this
    // evaluation.
    const uint32_t serial = L->serial;
    auto interrupted = [&] { return generation != generation_ || serial != L->serial; };

    // 1. Times; events crossed on the way.
    {
        const float from = L->currentTime;
        const float to = from + step * L->currentRate;
        if (L->currentEvents) {
            // Events go out before the new time is stored, so a receiver still reads the old one.
            // If it calls PlayState, returning here keeps the old state's time from replacing the
            // new one.
            SendEvents(*L->states[L->current].clip, from, to, L->currentFresh);
            if (interrupted()) return;
        }
        L->currentTime = to;
        L->currentFresh = false;
    }
    if (L->next >= 0) {
        const float from = L->nextTime;
        const float to = from + step * L->nextRate;
        if (L->nextEvents) {
            SendEvents(*L->states[L->next].clip, from, to, L->nextFresh);
            if (interrupted()) return;
        }
        L->nextTime = to;
        L->nextFresh = false;
        // Elapsed time is in seconds, unlike the normalised state times. A transition with zero
        // duration completes at the next evaluation after its start.
        L->transitionElapsed += step;
        // 2. A transition whose time is up completes.
        if (L->transitionElapsed >= L->transitionDuration) {
            CompleteTransition(layer);
            if (interrupted()) return;
        }
    } else {
        // 3. The first transition whose conditions hold starts.
        const detail::CompiledLayer& data = compiled_[layer];
        const ParamValue* params = paramData_;
        const detail::TransitionCheck* chosen = nullptr;
        const int32_t current = L->current;
        const float time = L->currentTime;
        // starts holds where each state's checks begin, so the current state's lie between its
        // entry and the following one. They are tried in order, and the first to hold wins over
        // later ones. While a transition runs no other is looked for.
        for (uint32_t i = data.starts[current], end = data.starts[current + 1]; i < end; ++i)
            if (ConditionsHold(data.checks[i], data.conditions, time, params)) {
                chosen = &data.checks[i];
                break;
            }
        if (chosen) {
            StartTransition(layer, *chosen);
            if (interrupted()) return;
        }
    }

    // 4. Ticks.
    if (StateBehaviour* first = L->currentFirst) {
        // One behaviour goes straight from the layer's line.
        StateRuntime& r = L->states[L->current];
        if (!L->currentMany) {
            r.info.normalizedTime = L->currentTime;
            Invoke<kTick>(*first, r.info, layer);
        } else {
            Notify<kTick>(layer, r, L->currentTime);
        }
        if (interrupted()) return;
    }
    // Both states tick during a transition, the source first, including in the evaluation that
    // starts it.
    if (L->nextTicks) Notify<kTick>(layer, L->states[L->next], L->nextTime);
}

// ---- Poses ----

void Animator::SampleInto(std::vector<PoseSample>& out, const AnimationClip& clip, float normalizedTime, float weight) {
    if (weight <= 0) return;
    float t = normalizedTime;
    // A looping time keeps only its fraction, 2.25 becoming 0.25 and -0.25 becoming 0.75. Other
    // clips hold their first or last pose outside 0 to 1.
    if (clip.IsLooping())
        t -= math::Floor(t);
    else
        t = math::Clamp(t, 0.0f, 1.0f);
    const float seconds = t * clip.Length();
    for (const ClipCurve& c : clip.Curves()) {
        Transform* target = c.path.empty() ? &GetTransform() : GetTransform().FindChild(c.path);
        // A path that finds no descendant is skipped, and the clip's other curves still apply.
        if (!target) continue;
        const float v = c.curve.Evaluate(seconds);
        auto it = std::find_if(out.begin(), out.end(),
                               [&](const PoseSample& s) { return s.target == target && s.property == c.property; });
        if (it == out.end())
            out.push_back({target, c.property, v * weight, weight});
        else {
            it->value += v * weight;
            it->weight += weight;
        }
    }
}

// Blends the curves of all layers and writes the result to the transforms. Values are collected in
// pose_ and written only at the end, so each ReadPose sees the pose from before this call.
void Animator::WritePoses() {
    if (!anyCurves_) return;
    // A clip with curves somewhere in the controller is not enough; unless a state playing now has
    // some, the blending is skipped.
    bool any = false;
    for (size_t li = 0; li < layerCount_ && !any; ++li) {
        const LayerRuntime& L = layerData_[li];
        for (int32_t s : {L.current, L.next})
            if (s >= 0) {
                const AnimationClip* clip = L.states[s].clip;
                any = any || (clip && !clip->Curves().empty());
            }
    }
    if (!any) return;
    pose_.clear();
    for (size_t li = 0; li < layerCount_; ++li) {
        const LayerRuntime& L = layerData_[li];
        // The bottom layer counts in full whatever its weight says; the others are limited to 0 to
        // 1.
        const float weight = li == 0 ? 1.0f : math::Clamp(L.weight, 0.0f, 1.0f);
        if (L.current < 0 || weight <= 0) continue;
        // How far the cross-fade has gone: 0 without a transition, 1 for one with no duration. The
        // current state gets 1 - progress and the next one progress.
        const float progress = L.next < 0 ? 0.0f
                               : L.transitionDuration > 0 ? math::Clamp(L.transitionElapsed / L.transitionDuration, 0.0f, 1.0f)
                                                          : 1.0f;
        layerPose_.clear();
        if (const AnimationClip* c = L.states[L.current].clip)
            SampleInto(layerPose_, *c, L.currentTime, 1.0f - progress);
        if (L.next >= 0)
            if (const AnimationClip* c = L.states[L.next].clip)
                SampleInto(layerPose_, *c, L.nextTime, progress);
        for (const PoseSample& s : layerPose_) {
            auto it = std::find_if(pose_.begin(), pose_.end(),
                                   [&](const PoseSample& p) { return p.target == s.target && p.property == s.property; });
            // What lies below is the result of the lower layers or, if they do not drive this
            // property, the transform's present value.
            const float below = it != pose_.end() ? it->value : ReadPose(*s.target, s.property);
            // A curve only one of the cross-faded states has blends against what lies below.
            const float own = s.value + below * (1.0f - math::Clamp(s.weight, 0.0f, 1.0f));
            // With below 2, a curve value of 4 at fade weight 0.75 gives s.value 3 and own 3 + 2 *
            // 0.25 = 3.5; a layer weight of 0.5 then gives 2 + 1.5 * 0.5 = 2.75.
            const float value = below + (own - below) * weight;
            if (it != pose_.end())
                it->value = value;
            else
                pose_.push_back({s.target, s.property, value, 1.0f});
        }
    }
    for (const PoseSample& s : pose_) WritePose(*s.target, s.property, s.value);
}

}  // namespace engine
