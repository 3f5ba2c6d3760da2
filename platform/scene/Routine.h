#pragma once
// Routines: C++20 coroutines stepped once per frame by their host behaviour.
//
//     engine::Routine Blink(engine::Ref<Lamp> lamp, float period) {   // parameters by value
//         while (true) {
//             co_yield engine::WaitSeconds{period};
//             if (!lamp) co_return;                                      // re-check after waits
//             lamp->Toggle();
//         }
//     }
//     auto handle = StartRoutine(Blink(this, 0.5f));                     // first step runs now
//
// A routine is created unstarted: MoveNext() runs it to its next yield (false once it has
// ended; an exception inside is rethrown), and Current() is what it yielded last (NextFrame
// before the first step). Capture Refs, never `this` or references, and take parameters by
// value: the frame outlives the call that made it.
//
// Started on a host, each step ends with one of:
//   co_yield NextFrame{} (or co_yield {}) - the next frame's routine phase
//   WaitSeconds{n}       - the first routine phase with Time::Now() >= start + n (scaled, so it
//                          stands still at time scale 0)
//   WaitRealSeconds{n}   - the same on Time::UnscaledNow()
//   a std::shared_ptr<IWaitCondition> - asked at once in the yielding step (false: the routine
//                          goes on in that step), then once per frame in the routine phase
//   a RoutineHandle      - the routine phase after that routine has ended or was stopped; one
//                          already ended resumes next frame
//   EndOfFrame{}         - the end-of-frame phase of this frame
// Apart from EndOfFrame and a wait condition that is already over, a routine never resumes
// in the frame in which it yielded: waits of zero or less last one frame.
// Routines resume in start order. They end when the host's object is deactivated or
// destroyed (disabling only the host does not stop them), and keep stepping at time scale 0.
// A step that throws is logged and ends only that routine. Ending destroys the coroutine
// frame, so destructors of its locals must check Refs before use.
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <variant>

#include "platform/object/Object.h"

namespace engine {

struct NextFrame {};
struct WaitSeconds {
    float seconds = 0.0f;
};
struct WaitRealSeconds {
    float seconds = 0.0f;
};
struct EndOfFrame {};

// A wait object: the host asks StillWaiting() (true = keep waiting).
class IWaitCondition {
public:
    virtual ~IWaitCondition() = default;
    virtual bool StillWaiting() = 0;
};

namespace detail {
class RunningRoutine;
}

// A started routine. Reads as absent once the routine has ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::nullptr_t) {}
    bool IsRunning() const noexcept { return static_cast<bool>(state_); }
    explicit operator bool() const noexcept { return IsRunning(); }
    friend bool operator==(const RoutineHandle& h, std::nullptr_t) noexcept { return !h; }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) noexcept {
        return a.state_.RawIndex() == b.state_.RawIndex() && a.state_.RawGeneration() == b.state_.RawGeneration();
    }

private:
    friend class detail::RunningRoutine;
    friend class Behaviour;
    friend struct RoutineAccess;
    explicit RoutineHandle(Ref<Object> state) : state_(std::move(state)) {}
    Ref<Object> state_;
};

using Yield = std::variant<NextFrame, WaitSeconds, WaitRealSeconds, std::shared_ptr<IWaitCondition>, RoutineHandle,
                           EndOfFrame>;

class Routine {
public:
    struct promise_type {
        Yield current;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Yield y) noexcept {
            current = std::move(y);
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    // Runs to the next yield. False when the routine has ended (or is empty); rethrows an
    // exception raised inside it, after which it has ended.
    bool MoveNext() {
        if (!handle_ || handle_.done()) return false;
        handle_.resume();
        if (handle_.promise().error) {
            auto e = std::exchange(handle_.promise().error, nullptr);
            std::rethrow_exception(e);
        }
        return !handle_.done();
    }
    // The last yield; NextFrame before the first step and after the end.
    const Yield& Current() const noexcept {
        static const Yield kNothing{};
        return handle_ && !handle_.done() ? handle_.promise().current : kNothing;
    }
    bool IsDone() const noexcept { return !handle_ || handle_.done(); }
    bool IsValid() const noexcept { return static_cast<bool>(handle_); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Destroy() noexcept {
        if (handle_) {
            auto h = std::exchange(handle_, {});
            h.destroy();
        }
    }
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
