#pragma once
// Internal: a scene's root objects in order, removable in constant time. Not for use outside
// platform/scene.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace engine::detail {

// Each object keeps its slot; removing leaves a hole, and the holes are squeezed out once they
// outnumber the objects, unless a walk over the slots is open (see Walk).
class RootList {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    size_t Size() const noexcept { return slots_.size() - holes_; }
    bool Empty() const noexcept { return Size() == 0; }
    bool Contains(const SceneObject& o) const noexcept {
        return o.rootSlot_ < slots_.size() && slots_[o.rootSlot_] == &o;
    }

    void PushBack(SceneObject& o) {
        o.rootSlot_ = static_cast<uint32_t>(slots_.size());
        slots_.push_back(&o);
    }

    // Whether it was there.
    bool Remove(SceneObject& o) noexcept {
        if (!Contains(o)) return false;
        slots_[o.rootSlot_] = nullptr;
        o.rootSlot_ = kNone;
        ++holes_;
        if (walks_ == 0 && holes_ > 16 && holes_ > Size()) Squeeze();
        return true;
    }

    // The first object, or null.
    SceneObject* Front() noexcept {
        while (head_ < slots_.size() && !slots_[head_]) ++head_;
        return head_ < slots_.size() ? slots_[head_] : nullptr;
    }

    // Position among the objects, or -1.
    int IndexOf(const SceneObject& o) const noexcept {
        if (!Contains(o)) return -1;
        int index = 0;
        for (uint32_t i = 0; i < o.rootSlot_; ++i)
            if (slots_[i]) ++index;
        return index;
    }

    // Moves a member to `index` among the objects (clamped).
    void MoveTo(SceneObject& o, int index) {
        if (!Contains(o)) return;
        const size_t from = o.rootSlot_;
        slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(from));
        const int want = std::max(index, 0);
        size_t at = 0;
        for (int seen = 0; at < slots_.size(); ++at)
            if (slots_[at] && seen++ == want) break;
        slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(at), &o);
        head_ = std::min(head_, at);
        Renumber(std::min(from, at));
    }

    // Slot-wise access for walks that may add or remove objects as they go: holes read as
    // null, and slots keep their places while a Walk is alive.
    size_t SlotCount() const noexcept { return slots_.size(); }
    SceneObject* Slot(size_t i) const noexcept { return slots_[i]; }

    class Walk {
    public:
        explicit Walk(RootList& list) noexcept : list_(list) { ++list_.walks_; }
        ~Walk() { --list_.walks_; }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        RootList& list_;
    };

    template <class F>
    void ForEach(F&& f) const {
        for (SceneObject* o : slots_)
            if (o) f(*o);
    }

private:
    void Squeeze() {
        if (walks_ > 0 || holes_ == 0) return;
        size_t out = 0;
        for (SceneObject* o : slots_)
            if (o) slots_[out++] = o;
        slots_.resize(out);
        holes_ = 0;
        head_ = 0;
        Renumber(0);
    }
    void Renumber(size_t from) noexcept {
        for (size_t i = from; i < slots_.size(); ++i)
            if (slots_[i]) slots_[i]->rootSlot_ = static_cast<uint32_t>(i);
    }

    std::vector<SceneObject*> slots_;
    size_t holes_ = 0;
    size_t head_ = 0;  // no object before it
    int walks_ = 0;
};

}  // namespace engine::detail
