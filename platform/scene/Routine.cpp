/*
 * Keeps the started routines in one list and steps them on behalf of their host components.
 * Starting a routine appends it and runs its first step at once; after that, RoutinesResume and
 * RoutinesEndOfFrame walk the list in start order and step those whose wait is over. A routine
 * ends through Kill, which destroys its frame but leaves a dead entry, and Compact drops dead
 * entries once no walk is open. A walk therefore raises the iterating count first and lowers it
 * before it calls Compact.
 */
#include "platform/scene/Routine.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/scene/World.h"

namespace engine {

// Builds handles for the scheduler.
struct RoutineAccess {
    static RoutineHandle Make(Object* state) { return RoutineHandle(Ref<Object>(state)); }
    static const Ref<Object>& State(const RoutineHandle& h) { return h.state_; }
};

namespace detail {

// The scheduler's entry for one started routine. Being an Object lets a RoutineHandle refer to it
// through a Ref, so the handle reads as absent after Release even though the entry may stay in the
// list a while longer.
class RunningRoutine final : public Object {
public:
    enum class Wait : uint8_t { Frame, Scaled, Real, Condition, Awaiting, EndOfFrame };

    Routine routine;
    Ref<Component> host;
    std::string label;
    Wait wait = Wait::Frame;
    float due = 0.0f;
    // Frame of the last yield. Ready refuses until a later frame, which is what makes a wait of
    // zero seconds last one frame.
    int32_t yieldFrame = 0;
    int32_t endOfFrame = 0;
    std::shared_ptr<IWaitCondition> condition;
    RoutineHandle awaited;
    bool running = false;
    // Set by Kill when it is called during a step; Step reads it once control returns and ends the
    // routine then.
    bool stopRequested = false;
    bool dead = false;

    void Release() noexcept { ReleaseHandle(); }
};

namespace {

// Entries are held by pointer, so a reference to one stays good when a step starts another routine
// and the vector grows. The iterating count allows for nested walks, and dirty means that a dead
// entry is waiting to be removed.
struct Scheduler {
    std::vector<std::unique_ptr<RunningRoutine>> list;
    int iterating = 0;
    bool dirty = false;
};

Scheduler& S() {
    static Scheduler* s = new Scheduler();  // lives for the whole run
    return *s;
}

bool InFrameBeforeEndOfFrame() {
    const FramePhase p = World::Get().phase;
    return p != FramePhase::Idle && p < FramePhase::EndOfFrame;
}

void Compact() {
    Scheduler& s = S();
    if (s.iterating > 0 || !s.dirty) return;
    s.dirty = false;
    // Dead entries are moved out first and destroyed last, when the list no longer holds the
    // emptied pointers.
    std::vector<std::unique_ptr<RunningRoutine>> dead;
    for (auto& r : s.list)
        if (r->dead) dead.push_back(std::move(r));
    std::erase_if(s.list, [](const auto& r) { return !r; });
    dead.clear();
}

// Ends a routine: its handle reads as absent at once, and its frame is destroyed unless it
// is executing (then it goes when its step returns).
void Kill(RunningRoutine& r) {
    if (r.dead) return;
    if (r.running) {
        r.stopRequested = true;
        return;
    }
    r.dead = true;
    r.Release();
    r.condition.reset();
    S().dirty = true;
    // Moving the frame out leaves its destruction to the end, with the entry already marked dead,
    // so a destructor that calls back into the scheduler finds this routine ended.
    Routine frame = std::move(r.routine);  // destructors of the frame's locals run here
}

const Object* HostContext(const RunningRoutine& r) { return r.host.TryGet(); }

// Asks a wait condition; a throwing condition ends the routine.
bool AskStillWaiting(RunningRoutine& r, bool& failed) {
    try {
        return r.condition->StillWaiting();
    } catch (...) {
        LogCurrentException(HostContext(r));
        failed = true;
        return false;
    }
}

// Runs steps until the routine waits or ends.
void Step(RunningRoutine& r) {
    r.running = true;
    bool ended = false;
    while (true) {
        bool alive = false;
        try {
            alive = r.routine.MoveNext();
        } catch (...) {
            LogCurrentException(HostContext(r));
            alive = false;
        }
        if (!alive || r.stopRequested) {
            ended = true;
            break;
        }
        r.yieldFrame = Time::FrameCount();
        r.condition.reset();
        r.awaited = nullptr;
        // Refers into the coroutine frame, so it must not be read after the next MoveNext.
        const Yield& y = r.routine.Current();
        bool waitAgain = false;
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, NextFrame>) {
                    r.wait = RunningRoutine::Wait::Frame;
                } else if constexpr (std::is_same_v<V, WaitSeconds>) {
                    r.wait = RunningRoutine::Wait::Scaled;
                    // With Now() at 10 and a wait of 2.5 seconds, the routine is due at 12.5.
                    r.due = Time::Now() + v.seconds;
                } else if constexpr (std::is_same_v<V, WaitRealSeconds>) {
                    r.wait = RunningRoutine::Wait::Real;
                    r.due = Time::UnscaledNow() + v.seconds;
                } else if constexpr (std::is_same_v<V, std::shared_ptr<IWaitCondition>>) {
                    if (!v) {
                        r.wait = RunningRoutine::Wait::Frame;  // an empty wait object waits one frame
                        return;
                    }
                    r.wait = RunningRoutine::Wait::Condition;
                    r.condition = v;
                    bool failed = false;
                    // The running flag is still set here, so a condition that stops its own
                    // routine only requests the stop.
                    const bool still = AskStillWaiting(r, failed);
                    if (failed)
                        ended = true;
                    else if (!still)
                        waitAgain = true;  // over already: go on in this step
                } else if constexpr (std::is_same_v<V, RoutineHandle>) {
                    r.wait = RunningRoutine::Wait::Awaiting;
                    r.awaited = v;
                } else if constexpr (std::is_same_v<V, EndOfFrame>) {
                    r.wait = RunningRoutine::Wait::EndOfFrame;
                    // A yield in an earlier phase of frame 10 is due at the end of frame 10; one
                    // made while idle, or in the end-of-frame phase itself, is due in frame 11.
                    r.endOfFrame = InFrameBeforeEndOfFrame() ? Time::FrameCount() : Time::FrameCount() + 1;
                }
            },
            y);
        if (ended) break;
        if (waitAgain) continue;
        break;
    }
    r.running = false;
    if (ended || r.stopRequested) Kill(r);
}

bool HostRunning(const RunningRoutine& r) {
    const Component* c = r.host.TryGet();
    return c && !c->IsDoomed() && c->Owner().IsActiveInTree();
}

bool Ready(RunningRoutine& r) {
    if (Time::FrameCount() <= r.yieldFrame) return false;
    switch (r.wait) {
        case RunningRoutine::Wait::Frame: return true;
        case RunningRoutine::Wait::Scaled: return Time::Now() >= r.due;
        case RunningRoutine::Wait::Real: return Time::UnscaledNow() >= r.due;
        case RunningRoutine::Wait::Condition: {
            bool failed = false;
            const bool still = AskStillWaiting(r, failed);
            if (failed) {
                Kill(r);
                return false;
            }
            return !still;
        }
        // List order decides the frame: if the awaited routine is earlier in the list and ends in
        // this walk, the waiting one goes on in the same walk; if it is later, the waiting one
        // goes on a frame later.
        case RunningRoutine::Wait::Awaiting: return !r.awaited.IsRunning();
        case RunningRoutine::Wait::EndOfFrame: return false;
    }
    return false;
}

RunningRoutine* Find(const RoutineHandle& h) {
    Object* o = RoutineAccess::State(h).TryGet();
    return o ? static_cast<RunningRoutine*>(o) : nullptr;
}

}  // namespace

void RoutinesResume() {
    Scheduler& s = S();
    ++s.iterating;
    // The count is taken up front, so routines started by these steps, which have had their first
    // step already, are left out of this walk.
    const size_t count = s.list.size();
    for (size_t i = 0; i < count; ++i) {
        RunningRoutine& r = *s.list[i];
        if (r.dead || r.running) continue;
        // Tested before the end-of-frame skip, so a routine waiting for the end of the frame also
        // ends here once its host is gone or inactive.
        if (!HostRunning(r)) {
            Kill(r);
            continue;
        }
        if (r.wait == RunningRoutine::Wait::EndOfFrame) continue;
        // Ready may call a wait condition, and that can end the routine, hence the second look at
        // dead.
        if (Ready(r) && !r.dead) Step(r);
    }
    --s.iterating;
    Compact();
}

void RoutinesEndOfFrame() {
    Scheduler& s = S();
    ++s.iterating;
    const size_t count = s.list.size();
    for (size_t i = 0; i < count; ++i) {
        RunningRoutine& r = *s.list[i];
        if (r.dead || r.running || r.wait != RunningRoutine::Wait::EndOfFrame) continue;
        if (!HostRunning(r)) {
            Kill(r);
            continue;
        }
        if (Time::FrameCount() >= r.endOfFrame) Step(r);
    }
    --s.iterating;
    Compact();
}

void RoutinesStopHost(Component& host) {
    Scheduler& s = S();
    ++s.iterating;
    // The size is read afresh on each turn, because destroying a frame may run code that appends
    // entries.
    for (size_t i = 0; i < s.list.size(); ++i) {
        RunningRoutine& r = *s.list[i];
        if (!r.dead && r.host.TryGet() == &host) Kill(r);
    }
    --s.iterating;
    Compact();
}

void RoutinesReset() {
    Scheduler& s = S();
    ++s.iterating;
    for (size_t i = 0; i < s.list.size(); ++i) {
        // With the flag cleared, Kill takes its full path instead of only requesting a stop.
        s.list[i]->running = false;
        Kill(*s.list[i]);
    }
    --s.iterating;
    Compact();
}

size_t RoutinesRunningCount() {
    size_t n = 0;
    for (auto& r : S().list) n += r->dead ? 0 : 1;
    return n;
}

}  // namespace detail

RoutineHandle Behaviour::StartRoutine(Routine routine) { return StartRoutine(std::string(), std::move(routine)); }

RoutineHandle Behaviour::StartRoutine(std::string name, Routine routine) {
    if (!routine.IsValid() || routine.IsDone()) return {};
    if (IsDoomed() || !Owner().IsActiveInTree()) {
        Log::Error("A routine cannot start on an inactive or destroyed object.", this);
        return {};
    }
    auto& s = detail::S();
    auto r = std::make_unique<detail::RunningRoutine>();
    r->routine = std::move(routine);
    r->host = this;
    r->label = std::move(name);
    detail::RunningRoutine& ref = *r;
    RoutineHandle handle = RoutineAccess::Make(&ref);
    // Listed before its first step, so that this step can already stop it through its host, and
    // routines started by the step come after it in order.
    s.list.push_back(std::move(r));
    detail::Step(ref);
    detail::Compact();
    return handle;
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    detail::RunningRoutine* r = detail::Find(handle);
    // A handle to a routine of another host is ignored.
    if (!r || r->dead || r->host.TryGet() != this) return;
    detail::Kill(*r);
    detail::Compact();
}

void Behaviour::StopRoutines(std::string_view name) {
    auto& s = detail::S();
    ++s.iterating;
    for (size_t i = 0; i < s.list.size(); ++i) {
        detail::RunningRoutine& r = *s.list[i];
        if (!r.dead && r.label == name && r.host.TryGet() == this) detail::Kill(r);
    }
    --s.iterating;
    detail::Compact();
}

void Behaviour::StopAllRoutines() { detail::RoutinesStopHost(*this); }

}  // namespace engine
