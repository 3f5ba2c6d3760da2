#pragma once
// Events: lists of listeners raised in connection order.
//
// - Connect(callable) gives a Connection; ScopedConnection disconnects on scope exit.
//   Identical lambdas connected twice are two listeners.
// - Connect(ref, &T::Method) is keyed by (object, method): connecting the same pair again
//   does nothing, and Disconnect(ref, &T::Method) removes it; removing an absent pair is a
//   no-op. Listeners whose object is gone are skipped and dropped.
// - A raise calls the listeners connected when it began; listeners connected during it wait
//   for the next raise, and listeners removed during it are not called. Each listener runs
//   inside its own try/catch; an exception is logged and the raise goes on.
// Main thread only. Raising allocates nothing.
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/object/Object.h"

namespace engine {

namespace detail {

struct SignalCoreBase {
    virtual ~SignalCoreBase() = default;
    virtual void Remove(uint64_t id) = 0;
};

inline void LogListenerError(const Object* context) {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e, context);
    } catch (...) {
        Log::Write(LogLevel::Exception, "unknown exception", context);
    }
}

}  // namespace detail

class Connection {
public:
    Connection() = default;
    void Disconnect() {
        if (auto core = core_.lock()) core->Remove(id_);
        core_.reset();
    }
    bool IsConnected() const { return !core_.expired() && id_ != 0; }

private:
    template <class...>
    friend class Signal;
    Connection(std::weak_ptr<detail::SignalCoreBase> core, uint64_t id) : core_(std::move(core)), id_(id) {}
    std::weak_ptr<detail::SignalCoreBase> core_;
    uint64_t id_ = 0;
};

class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {}  // NOLINT: implicit by design
    ~ScopedConnection() { c_.Disconnect(); }
    ScopedConnection(ScopedConnection&& o) noexcept : c_(std::exchange(o.c_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            c_.Disconnect();
            c_ = std::exchange(o.c_, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    void Disconnect() { c_.Disconnect(); }

private:
    Connection c_;
};

template <class... Args>
class Signal {
public:
    Signal() : core_(std::make_shared<Core>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    template <class F>
    Connection Connect(F&& callable) {
        Listener l;
        l.id = core_->nextId++;
        l.call = std::function<void(Args...)>(std::forward<F>(callable));
        core_->listeners.push_back(std::move(l));
        return Connection(core_, core_->listeners.back().id);
    }

    template <class T>
    Connection Connect(const Ref<T>& target, void (T::*method)(Args...)) {
        if (Listener* existing = Find(target, method)) return Connection(core_, existing->id);
        T* object = target.TryGet();
        if (!object) return {};
        Listener l;
        l.id = core_->nextId++;
        l.keyed = true;
        l.objectIndex = target.RawIndex();
        l.objectGeneration = target.RawGeneration();
        l.type = std::type_index(typeid(T));
        std::memcpy(l.method.data(), &method, sizeof(method));
        const uint32_t index = l.objectIndex, generation = l.objectGeneration;
        l.call = [index, generation, method](Args... args) {
            if (T* o = Ref<T>::FromRaw(index, generation).TryGet()) (o->*method)(args...);
        };
        core_->listeners.push_back(std::move(l));
        return Connection(core_, core_->listeners.back().id);
    }

    template <class T>
    void Disconnect(const Ref<T>& target, void (T::*method)(Args...)) {
        if (Listener* l = Find(target, method)) core_->Remove(l->id);
    }
    void DisconnectAll() {
        for (auto& l : core_->listeners) l.removed = true;
        core_->Compact();
    }

    // Live listeners.
    size_t Count() const {
        size_t n = 0;
        for (const auto& l : core_->listeners)
            if (!l.removed && (!l.keyed || detail::HandleTable::Resolve(l.objectIndex, l.objectGeneration))) ++n;
        return n;
    }

    void Raise(Args... args) {
        Core& c = *core_;
        auto keepAlive = core_;  // a listener may destroy the signal's owner
        ++c.raising;
        const size_t count = c.listeners.size();
        for (size_t i = 0; i < count && i < c.listeners.size(); ++i) {
            Listener& l = c.listeners[i];
            if (l.removed) continue;
            const Object* context = nullptr;
            if (l.keyed) {
                context = detail::HandleTable::Resolve(l.objectIndex, l.objectGeneration);
                if (!context) {
                    l.removed = true;
                    c.dirty = true;
                    continue;
                }
            }
            try {
                l.call(args...);
            } catch (...) {
                detail::LogListenerError(context);
            }
        }
        --c.raising;
        c.Compact();
    }

private:
    struct Listener {
        uint64_t id = 0;
        std::function<void(Args...)> call;
        bool removed = false;
        bool keyed = false;
        uint32_t objectIndex = 0, objectGeneration = 0;
        std::type_index type = std::type_index(typeid(void));
        std::array<unsigned char, sizeof(void (Object::*)())> method{};
    };
    struct Core final : detail::SignalCoreBase {
        std::deque<Listener> listeners;  // references stay valid while it grows
        uint64_t nextId = 1;
        int raising = 0;
        bool dirty = false;
        void Remove(uint64_t id) override {
            for (auto& l : listeners)
                if (l.id == id) {
                    l.removed = true;
                    dirty = true;
                }
            Compact();
        }
        void Compact() {
            if (raising > 0 || !dirty) return;
            std::erase_if(listeners, [](const Listener& l) { return l.removed; });
            dirty = false;
        }
    };

    template <class T>
    Listener* Find(const Ref<T>& target, void (T::*method)(Args...)) {
        static_assert(sizeof(method) == sizeof(void (Object::*)()), "member pointers of one size");
        std::array<unsigned char, sizeof(void (Object::*)())> key{};
        std::memcpy(key.data(), &method, sizeof(method));
        for (auto& l : core_->listeners)
            if (!l.removed && l.keyed && l.objectIndex == target.RawIndex() &&
                l.objectGeneration == target.RawGeneration() && l.type == std::type_index(typeid(T)) && l.method == key)
                return &l;
        return nullptr;
    }

    std::shared_ptr<Core> core_;
};

}  // namespace engine
