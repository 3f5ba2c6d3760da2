#pragma once
// The components a render phase visits (renderers, lights, cameras, particle systems), kept
// up to date as they are enabled and disabled, so that a frame walks only them. Each member
// remembers its place; removal leaves a hole that the next snapshot closes.
#include <cstddef>
#include <vector>

namespace engine {

// A member's place in its set. Copies (cloned components) start outside any set.
struct LivePlace {
    int index = -1;
    LivePlace() = default;
    LivePlace(const LivePlace&) noexcept {}
    LivePlace& operator=(const LivePlace&) noexcept { return *this; }
};

template <class T>
class LiveSet {
public:
    void Add(T& item, LivePlace& place) {
        if (Holds(place)) return;
        place.index = static_cast<int>(entries_.size());
        entries_.push_back({&item, &place});
    }
    void Remove(LivePlace& place) noexcept {
        if (!Holds(place)) return;
        entries_[static_cast<size_t>(place.index)] = {};
        place.index = -1;
        holes_ = true;
    }
    // The members in the order they were added.
    void Snapshot(std::vector<T*>& out) {
        Compact();
        out.clear();
        for (const Entry& e : entries_) out.push_back(e.item);
    }
    void Clear() noexcept {
        for (Entry& e : entries_)
            if (e.place != nullptr) e.place->index = -1;
        entries_.clear();
        holes_ = false;
    }

private:
    struct Entry {
        T* item = nullptr;
        LivePlace* place = nullptr;
    };
    bool Holds(const LivePlace& place) const noexcept {
        return place.index >= 0 && static_cast<size_t>(place.index) < entries_.size() &&
               entries_[static_cast<size_t>(place.index)].place == &place;
    }
    void Compact() noexcept {
        if (!holes_) return;
        size_t out = 0;
        for (const Entry& e : entries_) {
            if (e.item == nullptr) continue;
            e.place->index = static_cast<int>(out);
            entries_[out++] = e;
        }
        entries_.resize(out);
        holes_ = false;
    }

    std::vector<Entry> entries_;
    bool holes_ = false;
};

}  // namespace engine
