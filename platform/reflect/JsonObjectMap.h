#pragma once
// The member map of our JSON objects: members stay in insertion order (files keep their exact
// member order), and a hash index beside them keeps lookups and insertions constant-time
// however many members an object has. Small objects, the common case, go without the index.
// It offers what nlohmann's basic_json asks of its object type. Keys are stored non-const
// so that growing moves members instead of copying them; nothing may change a key in place.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::detail {

template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class JsonObjectMap {
public:
    using key_type = Key;
    using mapped_type = T;
    using value_type = std::pair<Key, T>;
    using Container =
        std::vector<value_type, typename std::allocator_traits<Allocator>::template rebind_alloc<value_type>>;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using reverse_iterator = typename Container::reverse_iterator;
    using const_reverse_iterator = typename Container::const_reverse_iterator;
    using size_type = typename Container::size_type;
    using difference_type = typename Container::difference_type;
    using reference = value_type&;
    using const_reference = const value_type&;
    using allocator_type = Allocator;
    using key_compare = std::equal_to<>;

    JsonObjectMap() = default;
    explicit JsonObjectMap(const Allocator&) {}
    template <class It>
    JsonObjectMap(It first, It last, const Allocator& = Allocator()) {
        insert(first, last);
    }
    JsonObjectMap(std::initializer_list<value_type> init, const Allocator& = Allocator()) {
        insert(init.begin(), init.end());
    }

    iterator begin() noexcept { return items_.begin(); }
    iterator end() noexcept { return items_.end(); }
    const_iterator begin() const noexcept { return items_.begin(); }
    const_iterator end() const noexcept { return items_.end(); }
    const_iterator cbegin() const noexcept { return items_.cbegin(); }
    const_iterator cend() const noexcept { return items_.cend(); }
    reverse_iterator rbegin() noexcept { return items_.rbegin(); }
    reverse_iterator rend() noexcept { return items_.rend(); }
    const_reverse_iterator rbegin() const noexcept { return items_.rbegin(); }
    const_reverse_iterator rend() const noexcept { return items_.rend(); }

    bool empty() const noexcept { return items_.empty(); }
    size_type size() const noexcept { return items_.size(); }
    size_type max_size() const noexcept { return items_.max_size(); }
    size_type capacity() const noexcept { return items_.capacity(); }
    // Room for n members without moving them or growing the index.
    void reserve(size_type n) {
        items_.reserve(n);
        if (n > kScanLimit && slots_.size() < 2 * n) Reindex(n);
    }
    void clear() noexcept {
        items_.clear();
        slots_.clear();
    }

    // Lookups take anything that reads as the key's text.
    template <class K>
    iterator find(const K& key) {
        const size_t i = IndexOf(View(key));
        return i == kNone ? items_.end() : items_.begin() + static_cast<difference_type>(i);
    }
    template <class K>
    const_iterator find(const K& key) const {
        const size_t i = IndexOf(View(key));
        return i == kNone ? items_.end() : items_.begin() + static_cast<difference_type>(i);
    }
    template <class K>
    size_type count(const K& key) const {
        return IndexOf(View(key)) == kNone ? 0 : 1;
    }
    template <class K>
    T& at(const K& key) {
        const size_t i = IndexOf(View(key));
        if (i == kNone) throw std::out_of_range("key not found");
        return items_[i].second;
    }
    template <class K>
    const T& at(const K& key) const {
        const size_t i = IndexOf(View(key));
        if (i == kNone) throw std::out_of_range("key not found");
        return items_[i].second;
    }

    // Adds the member unless the key is there already; either way, the member under the key.
    template <class K>
    std::pair<iterator, bool> emplace(K&& key, T&& value) {
        const std::string_view v = View(key);
        const size_t hash = Hash(v);
        const size_t i = IndexOf(v, hash);
        if (i != kNone) return {items_.begin() + static_cast<difference_type>(i), false};
        items_.emplace_back(std::forward<K>(key), std::move(value));
        Indexed(hash);
        return {std::prev(items_.end()), true};
    }
    template <class K>
    T& operator[](K&& key) {
        return emplace(std::forward<K>(key), T{}).first->second;
    }
    template <class K>
    const T& operator[](const K& key) const {
        return at(key);
    }

    std::pair<iterator, bool> insert(value_type&& item) { return emplace(item.first, std::move(item.second)); }
    std::pair<iterator, bool> insert(const value_type& item) { return emplace(item.first, T(item.second)); }
    template <class It, class = std::enable_if_t<std::is_convertible_v<
                            typename std::iterator_traits<It>::iterator_category, std::input_iterator_tag>>>
    void insert(It first, It last) {
        for (; first != last; ++first) insert(*first);
    }

    template <class K, class = std::enable_if_t<!std::is_convertible_v<const K&, const_iterator>>>
    size_type erase(const K& key) {
        const size_t i = IndexOf(View(key));
        if (i == kNone) return 0;
        erase(items_.begin() + static_cast<difference_type>(i));
        return 1;
    }
    iterator erase(const_iterator pos) { return erase(pos, std::next(pos)); }
    iterator erase(iterator pos) { return erase(const_iterator(pos), std::next(const_iterator(pos))); }
    iterator erase(const_iterator first, const_iterator last) {
        const auto offset = first - items_.cbegin();
        items_.erase(first, last);
        Reindex();
        return items_.begin() + offset;
    }

    friend bool operator==(const JsonObjectMap& a, const JsonObjectMap& b) { return a.items_ == b.items_; }
    friend bool operator!=(const JsonObjectMap& a, const JsonObjectMap& b) { return !(a == b); }
    friend bool operator<(const JsonObjectMap& a, const JsonObjectMap& b) { return a.items_ < b.items_; }
    friend bool operator<=(const JsonObjectMap& a, const JsonObjectMap& b) { return !(b < a); }
    friend bool operator>(const JsonObjectMap& a, const JsonObjectMap& b) { return b < a; }
    friend bool operator>=(const JsonObjectMap& a, const JsonObjectMap& b) { return !(a < b); }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    // Up to this many members, a scan is as quick as the index and costs no memory.
    static constexpr size_t kScanLimit = 8;

    template <class K>
    static std::string_view View(const K& key) {
        return std::string_view(key);
    }
    static size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

    size_t IndexOf(std::string_view key) const {
        return slots_.empty() ? Scan(key) : IndexOf(key, Hash(key));
    }
    size_t IndexOf(std::string_view key, size_t hash) const {
        if (slots_.empty()) return Scan(key);
        const size_t mask = slots_.size() - 1;
        for (size_t s = hash & mask;; s = (s + 1) & mask) {
            const uint32_t slot = slots_[s];
            if (slot == 0) return kNone;
            if (std::string_view(items_[slot - 1].first) == key) return slot - 1;
        }
    }
    size_t Scan(std::string_view key) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (std::string_view(items_[i].first) == key) return i;
        return kNone;
    }

    // Takes the last member into the index, growing it to stay at most half full.
    void Indexed(size_t hash) {
        if (slots_.empty() && items_.size() <= kScanLimit) return;
        if (slots_.size() < 2 * items_.size()) {
            Reindex(items_.size());
            return;
        }
        Place(hash, static_cast<uint32_t>(items_.size()));
    }
    void Place(size_t hash, uint32_t slot) {
        const size_t mask = slots_.size() - 1;
        size_t s = hash & mask;
        while (slots_[s] != 0) s = (s + 1) & mask;
        slots_[s] = slot;
    }
    // Rebuilds the index with room for `room` members.
    void Reindex(size_t room = 0) {
        slots_.clear();
        room = std::max(room, items_.size());
        if (room <= kScanLimit) return;
        size_t n = 16;
        while (n < 4 * room) n *= 2;
        slots_.assign(n, 0);
        for (size_t i = 0; i < items_.size(); ++i) Place(Hash(items_[i].first), static_cast<uint32_t>(i + 1));
    }

    Container items_;
    // Open addressing over member positions plus one; 0 is an empty slot.
    std::vector<uint32_t> slots_;
};

}  // namespace engine::detail
