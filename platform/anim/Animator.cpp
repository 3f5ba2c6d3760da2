#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimTypes.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/math/Scalar.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Messages.h"

namespace engine {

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

void Enlist(Animator* a) {
    static bool installed = false;
    if (!installed) {
        installed = true;
        FrameLoop::AddSlot(FrameSlot::Animator, [] { Animator::EvaluateAll(Time::Step()); });
    }
    All().push_back(a);
}

float& Component(Vec3& v, int axis) { return v[axis]; }

float ReadPose(const Transform& t, PoseProperty p) {
    const int i = static_cast<int>(p) % 3;
    switch (static_cast<int>(p) / 3) {
        case 0: return t.LocalPosition()[i];
        case 1: return t.LocalEulerAngles()[i];
        default: return t.LocalScale()[i];
    }
}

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

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const noexcept {
    const int32_t h = AnimatorHash(name);
    return h == shortNameHash || h == fullPathHash;
}

Animator::Animator() { Enlist(this); }

Animator::Animator(const Animator& other) : Behaviour(other), controller(other.controller) { Enlist(this); }

Animator::~Animator() {
    auto& all = All();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// ---- Controller and runtime ----

void Animator::SetController(AnimatorController c) {
    controller = std::move(c);
    if (controller.SharesBase(built_) && !layers_.empty()) {
        built_ = controller;
        ResolveClips();
        ResetParameters();
    } else {
        Rebuild();
    }
}

void Animator::Resync() const {
    auto* self = const_cast<Animator*>(this);
    self->SetController(controller);
}

void Animator::ResetParameters() {
    params_.clear();
    if (!data_) return;
    for (const AnimatorParameter& p : data_->parameters) params_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

void Animator::ResolveClips() {
    anyCurves_ = false;
    if (!data_) return;
    for (size_t li = 0; li < layers_.size(); ++li)
        for (size_t si = 0; si < layers_[li].states.size(); ++si) {
            StateRuntime& r = layers_[li].states[si];
            const detail::StateData& d = data_->layers[li].states[si];
            r.clip = built_.Resolve(d.clip).get();
            r.events = r.clip && !r.clip->Events().empty();
            r.hasBehaviours = !r.behaviours.empty();
            r.info.shortNameHash = d.nameHash;
            r.info.fullPathHash = d.fullPathHash;
            r.info.length = r.clip && r.clip->Length() > 0 ? r.clip->Length() : 1.0f;
            r.info.speed = d.speed;
            r.info.loop = r.clip && r.clip->IsLooping();
            anyCurves_ = anyCurves_ || (r.clip && !r.clip->Curves().empty());
        }
}

void Animator::Rebuild() {
    // Old instances stay alive until the next evaluation: a behaviour may be running now.
    for (auto& layer : layers_) graveyard_.push_back(std::move(layer));
    layers_.clear();
    ++generation_;
    built_ = controller;
    data_ = built_ ? &built_.Data() : nullptr;
    ResetParameters();
    anyCurves_ = false;
    if (!data_) return;
    const detail::ControllerData& data = *data_;
    layers_.resize(data.layers.size());
    for (size_t li = 0; li < data.layers.size(); ++li) {
        const detail::LayerData& ld = data.layers[li];
        LayerRuntime& L = layers_[li];
        L.weight = ld.defaultWeight;
        L.states.resize(ld.states.size());
        for (size_t si = 0; si < ld.states.size(); ++si)
            for (const detail::BehaviourData& bd : ld.states[si].behaviours) {
                Object* made = bd.type->CreateObject();
                auto* behaviour = dynamic_cast<StateBehaviour*>(made);
                if (!behaviour) {
                    delete made;
                    continue;
                }
                std::unique_ptr<StateBehaviour> owned(behaviour);
                if (bd.setup) {
                    try {
                        bd.setup(*owned);
                    } catch (const std::exception& e) {
                        Log::Exception(e, this);
                    }
                }
                L.states[si].behaviours.push_back(std::move(owned));
            }
        if (!ld.states.empty()) {
            L.current = ld.defaultState;
            L.pending.push_back({L.current, 0.0f, true});
            L.hasPending = true;
        }
    }
    ResolveClips();
}

int32_t Animator::CheckedLayer(int32_t layer) const {
    Sync();
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) throw ArgumentOutOfRange("layer", std::to_string(layer));
    return layer;
}

const detail::StateData* Animator::StateAt(int32_t layer, int32_t state) const {
    if (state < 0) return nullptr;
    return &data_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

const Animator::StateRuntime& Animator::RuntimeAt(int32_t layer, int32_t state) const {
    return layers_[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

AnimatorStateInfo Animator::Info(int32_t layer, int32_t state, float time) const {
    if (state < 0) return {};
    AnimatorStateInfo info = RuntimeAt(layer, state).info;
    info.normalizedTime = time;
    return info;
}

// ---- Parameters ----

void Animator::Warn(int32_t hash, std::string_view name, const char* problem) const {
    if (!controller) {
        if (warnedNoController_) return;
        warnedNoController_ = true;
        Log::Warning("Animator of " + Quote(Owner().Name()) + " has no controller; parameter " +
                         (name.empty() ? std::to_string(hash) : Quote(name)) + " is ignored",
                     this);
        return;
    }
    auto& warned = controller.Data().warnedParameters;
    if (std::find(warned.begin(), warned.end(), hash) != warned.end()) return;
    warned.push_back(hash);
    Log::Warning("Animator controller " + Quote(controller.Name()) + ": " + problem + " " +
                     (name.empty() ? "with hash " + std::to_string(hash) : Quote(name)),
                 this);
}

int32_t Animator::ParamMissing(int32_t hash, std::string_view name) const {
    if (!data_) {
        Warn(hash, name, "");
        return -1;
    }
    Warn(hash, name, data_->FindParameter(hash) < 0 ? "no parameter" : "used with the wrong type: parameter");
    return -1;
}

template <class T>
T Animator::Get(int32_t hash, std::string_view name) const {
    if constexpr (std::is_same_v<T, float>) {
        const int32_t i = ParamFor(hash, name, AnimatorParameterType::Float, false);
        return i >= 0 ? params_[static_cast<size_t>(i)].f : 0.0f;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        const int32_t i = ParamFor(hash, name, AnimatorParameterType::Int, false);
        return i >= 0 ? params_[static_cast<size_t>(i)].i : 0;
    } else {
        static_assert(std::is_same_v<T, bool>, "parameters are float, int32_t or bool");
        const int32_t i = ParamFor(hash, name, AnimatorParameterType::Bool, true);
        return i >= 0 && params_[static_cast<size_t>(i)].b;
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
    if (index < 0 || index >= ParameterCount()) throw ArgumentOutOfRange("index", std::to_string(index));
    return data_->parameters[static_cast<size_t>(index)];
}

// ---- Layers and states ----

int32_t Animator::LayerCount() const {
    Sync();
    return static_cast<int32_t>(layers_.size());
}

float Animator::LayerWeight(int32_t layer) const { return layers_[static_cast<size_t>(CheckedLayer(layer))].weight; }

void Animator::SetLayerWeight(int32_t layer, float weight) {
    layers_[static_cast<size_t>(CheckedLayer(layer))].weight = weight;
}

AnimatorStateInfo Animator::CurrentStateInfo(int32_t layer) const {
    const LayerRuntime& L = layers_[static_cast<size_t>(CheckedLayer(layer))];
    return Info(layer, L.current, L.currentTime);
}

AnimatorStateInfo Animator::NextStateInfo(int32_t layer) const {
    const LayerRuntime& L = layers_[static_cast<size_t>(CheckedLayer(layer))];
    return Info(layer, L.next, L.nextTime);
}

bool Animator::InTransition(int32_t layer) const { return layers_[static_cast<size_t>(CheckedLayer(layer))].next >= 0; }

std::vector<AnimationClipPtr> Animator::ClipsOf(int32_t layer, int32_t state) const {
    std::vector<AnimationClipPtr> out;
    if (const detail::StateData* s = StateAt(layer, state))
        if (const AnimationClipPtr& c = built_.Resolve(s->clip)) out.push_back(c);
    return out;
}

std::vector<AnimationClipPtr> Animator::CurrentClips(int32_t layer) const {
    return ClipsOf(layer, layers_[static_cast<size_t>(CheckedLayer(layer))].current);
}

std::vector<AnimationClipPtr> Animator::NextClips(int32_t layer) const {
    return ClipsOf(layer, layers_[static_cast<size_t>(CheckedLayer(layer))].next);
}

void Animator::PlayState(std::string_view state, int32_t layer, float normalizedTime) {
    PlayStateNamed(AnimatorHash(state), state, layer, normalizedTime);
}

void Animator::PlayState(int32_t stateHash, int32_t layer, float normalizedTime) {
    PlayStateNamed(stateHash, {}, layer, normalizedTime);
}

void Animator::PlayStateNamed(int32_t hash, std::string_view name, int32_t layer, float normalizedTime) {
    Sync();
    const std::string shown = name.empty() ? "with hash " + std::to_string(hash) : Quote(name);
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) {
        Log::Warning("Animator of " + Quote(Owner().Name()) + ": no layer " + std::to_string(layer) + " to play the state " + shown, this);
        return;
    }
    const int32_t s = data_->FindState(layer, hash);
    if (s < 0) {
        Log::Warning("Animator of " + Quote(Owner().Name()) + ": no state " + shown + " in layer " + std::to_string(layer), this);
        return;
    }
    if (!std::isfinite(normalizedTime)) normalizedTime = 0;
    LayerRuntime& L = layers_[static_cast<size_t>(layer)];
    if (L.current >= 0) L.pending.push_back({L.current, L.currentTime, false});
    if (L.next >= 0) L.pending.push_back({L.next, L.nextTime, false});
    L.pending.push_back({s, normalizedTime, true});
    L.hasPending = true;
    L.current = s;
    L.currentTime = normalizedTime;
    L.currentFresh = true;
    L.next = -1;
    L.transitionElapsed = L.transitionDuration = 0;
    ++L.serial;
}

// ---- Evaluation ----

void Animator::EvaluateAll(float step) {
    auto& all = All();
    for (size_t i = 0; i < all.size(); ++i) {
        Animator* a = all[i];
        // Started, enabled on an active object and not doomed, as for the frame's hooks.
        if (a->runnable_) a->Evaluate(step);
    }
}




void Animator::SendEvents(const AnimationClip& clip, float from, float to, bool inclusive) {
    constexpr int kMaxCrossings = 64;  // per event and evaluation
    const uint32_t generation = generation_;
    const auto& events = clip.Events();
    for (size_t i = 0; i < events.size(); ++i) {
        const AnimationEvent& e = events[i];
        int first = 0, last = 0;
        if (clip.IsLooping()) {
            const float low = from - e.time;
            first = math::FloorToInt(low) + 1;
            if (inclusive && math::Floor(low) == low) first -= 1;
            first = std::max(first, 0);
            last = math::FloorToInt(to - e.time);
            last = std::min(last, first + kMaxCrossings - 1);
        } else {
            const bool crossed = (inclusive ? e.time >= from : e.time > from) && e.time <= to;
            last = crossed ? 0 : -1;
        }
        for (int k = first; k <= last; ++k) {
            SceneObject& target = Owner();
            if (!HasMessageReceiver(target, e.method, e.argument.has_value())) {
                if (std::find(warnedEvents_.begin(), warnedEvents_.end(), &e) == warnedEvents_.end()) {
                    warnedEvents_.push_back(&e);
                    Log::Warning("Animation event " + Quote(e.method) + " of clip " + Quote(clip.Name()) +
                                     ": no component of " + Quote(target.Name()) + " takes it",
                                 this);
                }
                break;
            }
            SendByName(target, e.method, e.argument);
            if (generation != generation_) return;
        }
    }
}




template <int Which>
inline void Animator::Notify(int32_t layer, const StateRuntime& r, float time) {
    // A rebuild from a behaviour moves the lists into the graveyard, where they live until
    // the next evaluation; the generation check stops the loop.
    const std::unique_ptr<StateBehaviour>* list = r.behaviours.data();
    const size_t count = r.behaviours.size();
    const uint32_t generation = generation_;
    AnimatorStateInfo info = r.info;
    info.normalizedTime = time;
    for (size_t i = 0; i < count; ++i) {
        StateBehaviour& b = *list[i];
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
        if (generation != generation_) return;
    }
}

void Animator::Call(int32_t layer, int32_t state, float time, int which) {
    if (!HasBehaviours(layers_[static_cast<size_t>(layer)], state)) return;
    const StateRuntime& r = RuntimeAt(layer, state);
    if (which == kBegin)
        Notify<kBegin>(layer, r, time);
    else if (which == kTick)
        Notify<kTick>(layer, r, time);
    else
        Notify<kEnd>(layer, r, time);
}

inline bool Animator::ConditionsHold(const detail::TransitionData& t, float sourceTime, const ParamValue* params) {
    if (t.hasExitTime) {
        if (sourceTime < t.exitTime) return false;
    } else if (t.conditions.empty()) {
        return false;
    }
    for (const detail::ConditionData& c : t.conditions) {
        const ParamValue& v = params[c.parameter];
        const float number = c.integer ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If: holds = v.b; break;
            case ConditionMode::IfNot: holds = !v.b; break;
            case ConditionMode::Greater: holds = number > c.threshold; break;
            case ConditionMode::Less: holds = number < c.threshold; break;
            case ConditionMode::Equals: holds = number == c.threshold; break;
            case ConditionMode::NotEquals: holds = number != c.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::Evaluate(float step) {
    Sync();
    if (!graveyard_.empty()) graveyard_.clear();
    if (!data_) return;
    const uint32_t generation = generation_;
    for (size_t li = 0; li < layers_.size(); ++li) {
        EvaluateLayer(static_cast<int32_t>(li), step);
        if (generation != generation_) return;
    }
    WritePoses();
}

void Animator::RunPending(int32_t layer) {
    const uint32_t generation = generation_;
    LayerRuntime& L = layers_[static_cast<size_t>(layer)];
    pendingScratch_.assign(L.pending.begin(), L.pending.end());
    L.pending.clear();
    L.hasPending = false;
    for (const LayerRuntime::Pending& p : pendingScratch_) {
        Call(layer, p.state, p.time, p.begin ? kBegin : kEnd);
        if (generation != generation_) return;
    }
}

void Animator::CompleteTransition(int32_t layer) {
    LayerRuntime& L = layers_[static_cast<size_t>(layer)];
    const int32_t source = L.current;
    const float sourceTime = L.currentTime;
    L.current = L.next;
    L.currentTime = L.nextTime;
    L.currentFresh = L.nextFresh;
    L.next = -1;
    L.transitionElapsed = L.transitionDuration = 0;
    Call(layer, source, sourceTime, kEnd);
}

void Animator::StartTransition(int32_t layer, const detail::TransitionData& t) {
    for (const detail::ConditionData& c : t.conditions)
        if (c.trigger) params_[static_cast<size_t>(c.parameter)].b = false;
    LayerRuntime& L = layers_[static_cast<size_t>(layer)];
    float seconds = t.duration;
    if (!t.fixedDuration) {
        const AnimatorStateInfo& source = L.states[static_cast<size_t>(L.current)].info;
        seconds = t.duration * source.length / (source.speed > 0 ? source.speed : 1.0f);
    }
    L.next = t.destination;
    L.nextTime = t.offset;
    L.nextFresh = true;
    L.transitionElapsed = 0;
    L.transitionDuration = seconds;
    Call(layer, L.next, L.nextTime, kBegin);
}

// The common path stays in this function; the rare steps (calls a PlayState left, events,
// a transition starting or completing) go out of it.
inline void Animator::EvaluateLayer(int32_t layer, float step) {
    const uint32_t generation = generation_;
    // Only a rebuild (which changes the generation) moves the layers, so this stays good
    // while the generation holds.
    LayerRuntime* L = &layers_[static_cast<size_t>(layer)];

    // 0. Calls a PlayState left for this evaluation.
    if (L->hasPending) {
        RunPending(layer);
        if (generation != generation_) return;
    }
    if (L->current < 0) return;
    const uint32_t serial = L->serial;
    auto interrupted = [&] { return generation != generation_ || serial != L->serial; };

    // 1. Times; events crossed on the way.
    {
        const StateRuntime& r = L->states[static_cast<size_t>(L->current)];
        const float from = L->currentTime;
        const float to = from + step * r.info.speed / r.info.length;
        if (r.events) {
            SendEvents(*r.clip, from, to, L->currentFresh);
            if (interrupted()) return;
        }
        L->currentTime = to;
        L->currentFresh = false;
    }
    if (L->next >= 0) {
        const StateRuntime& r = L->states[static_cast<size_t>(L->next)];
        const float from = L->nextTime;
        const float to = from + step * r.info.speed / r.info.length;
        if (r.events) {
            SendEvents(*r.clip, from, to, L->nextFresh);
            if (interrupted()) return;
        }
        L->nextTime = to;
        L->nextFresh = false;
        L->transitionElapsed += step;
        // 2. A transition whose time is up completes.
        if (L->transitionElapsed >= L->transitionDuration) {
            CompleteTransition(layer);
            if (interrupted()) return;
        }
    } else {
        // 3. The first transition whose conditions hold starts.
        const detail::LayerData& data = data_->layers[static_cast<size_t>(layer)];
        const ParamValue* params = params_.data();
        const detail::TransitionData* chosen = nullptr;
        for (const detail::TransitionData& t : data.anyState) {
            if (!t.canTransitionToSelf && t.destination == L->current) continue;
            if (ConditionsHold(t, L->currentTime, params)) {
                chosen = &t;
                break;
            }
        }
        if (!chosen)
            for (const detail::TransitionData& t : data.states[static_cast<size_t>(L->current)].transitions)
                if (ConditionsHold(t, L->currentTime, params)) {
                    chosen = &t;
                    break;
                }
        if (chosen) {
            StartTransition(layer, *chosen);
            if (interrupted()) return;
        }
    }

    // 4. Ticks.
    if (HasBehaviours(*L, L->current)) {
        Notify<kTick>(layer, L->states[static_cast<size_t>(L->current)], L->currentTime);
        if (interrupted()) return;
    }
    if (HasBehaviours(*L, L->next)) Notify<kTick>(layer, L->states[static_cast<size_t>(L->next)], L->nextTime);
}

// ---- Poses ----

void Animator::SampleInto(std::vector<PoseSample>& out, const AnimationClip& clip, float normalizedTime, float weight) {
    if (weight <= 0) return;
    float t = normalizedTime;
    if (clip.IsLooping())
        t -= math::Floor(t);
    else
        t = math::Clamp(t, 0.0f, 1.0f);
    const float seconds = t * clip.Length();
    for (const ClipCurve& c : clip.Curves()) {
        Transform* target = c.path.empty() ? &GetTransform() : GetTransform().FindChild(c.path);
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

void Animator::WritePoses() {
    if (!anyCurves_) return;
    bool any = false;
    for (size_t li = 0; li < layers_.size() && !any; ++li) {
        const LayerRuntime& L = layers_[li];
        for (int32_t s : {L.current, L.next})
            if (s >= 0) {
                const AnimationClip* clip = L.states[static_cast<size_t>(s)].clip;
                any = any || (clip && !clip->Curves().empty());
            }
    }
    if (!any) return;
    pose_.clear();
    for (size_t li = 0; li < layers_.size(); ++li) {
        const LayerRuntime& L = layers_[li];
        const float weight = li == 0 ? 1.0f : math::Clamp(L.weight, 0.0f, 1.0f);
        if (L.current < 0 || weight <= 0) continue;
        const float progress = L.next < 0 ? 0.0f
                               : L.transitionDuration > 0 ? math::Clamp(L.transitionElapsed / L.transitionDuration, 0.0f, 1.0f)
                                                          : 1.0f;
        layerPose_.clear();
        if (const AnimationClip* c = L.states[static_cast<size_t>(L.current)].clip)
            SampleInto(layerPose_, *c, L.currentTime, 1.0f - progress);
        if (L.next >= 0)
            if (const AnimationClip* c = L.states[static_cast<size_t>(L.next)].clip)
                SampleInto(layerPose_, *c, L.nextTime, progress);
        for (const PoseSample& s : layerPose_) {
            auto it = std::find_if(pose_.begin(), pose_.end(),
                                   [&](const PoseSample& p) { return p.target == s.target && p.property == s.property; });
            const float below = it != pose_.end() ? it->value : ReadPose(*s.target, s.property);
            // A curve only one of the cross-faded states has blends against what lies below.
            const float own = s.value + below * (1.0f - math::Clamp(s.weight, 0.0f, 1.0f));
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
