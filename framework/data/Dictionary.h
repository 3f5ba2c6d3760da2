#pragma once
// A hash dictionary that enumerates its entries in insertion order.
//
// - Keys hash and compare through Framework::Hash / Framework::Equals.
// - References to entries stay valid until that entry is removed (adding other keys
//   never moves an entry).
// - Every change (add, replace, remove, clear) bumps a version. An enumerator made before
//   the change throws InvalidOperation at its next step, as do the key and value views.
// - Removing a key and adding it again puts it at the end.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

#include "framework/data/Equality.h"
#include "platform/core/Error.h"

namespace Framework {

template <class TKey, class TValue>
class Dictionary {
public:
    using key_type = TKey;
    using mapped_type = TValue;
    using value_type = std::pair<const TKey, TValue>;

private:
    using List = std::list<value_type>;
    using KeyRef = std::reference_wrapper<const TKey>;
    struct RefHash {
        std::size_t operator()(const KeyRef& k) const { return Framework::Hash(k.get()); }
    };
    struct RefEqual {
        bool operator()(const KeyRef& a, const KeyRef& b) const { return Framework::Equals(a.get(), b.get()); }
    };
    using Index = std::unordered_map<KeyRef, typename List::iterator, RefHash, RefEqual>;

    template <bool Const>
    class Iter {
        using Owner = std::conditional_t<Const, const Dictionary, Dictionary>;
        using ListIt = std::conditional_t<Const, typename List::const_iterator, typename List::iterator>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Dictionary::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        Iter() = default;
        Iter(Owner* owner, ListIt it) : owner_(owner), it_(it), version_(owner->version_) {}
        // A mutable iterator converts to a const one.
        template <bool C = Const, class = std::enable_if_t<C>>
        Iter(const Iter<false>& other) : owner_(other.owner_), it_(other.it_), version_(other.version_) {}

        reference operator*() const {
            Check();
            return *it_;
        }
        pointer operator->() const { return &**this; }
        Iter& operator++() {
            Check();
            ++it_;
            return *this;
        }
        Iter operator++(int) {
            Iter old = *this;
            ++*this;
            return old;
        }
        friend bool operator==(const Iter& a, const Iter& b) { return a.it_ == b.it_; }

    private:
        friend class Dictionary;
        template <bool>
        friend class Iter;
        void Check() const {
            if (owner_ == nullptr || owner_->version_ != version_) throw engine::InvalidOperation();
        }
        Owner* owner_ = nullptr;
        ListIt it_{};
        uint64_t version_ = 0;
    };

public:
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    Dictionary() = default;
    Dictionary(std::initializer_list<value_type> entries) {
        for (const auto& e : entries) Add(e.first, e.second);
    }
    Dictionary(const Dictionary& other) {
        for (const auto& e : other.entries_) Add(e.first, e.second);
    }
    Dictionary& operator=(const Dictionary& other) {
        if (this != &other) {
            Dictionary copy(other);
            swap(copy);
        }
        return *this;
    }
    Dictionary(Dictionary&& other) noexcept { swap(other); }
    Dictionary& operator=(Dictionary&& other) noexcept {
        if (this != &other) {
            Dictionary moved(std::move(other));
            swap(moved);
        }
        return *this;
    }
    void swap(Dictionary& other) noexcept {
        entries_.swap(other.entries_);
        index_.swap(other.index_);
        ++version_;
        ++other.version_;
    }

    int Count() const { return static_cast<int>(entries_.size()); }
    bool IsEmpty() const { return entries_.empty(); }

    // Adds a new entry; a key already present raises ArgumentError and changes nothing.
    TValue& Add(const TKey& key, TValue value) {
        if (index_.find(KeyRef(key)) != index_.end()) {
            throw engine::ArgumentError("An item with the same key has already been added.", "key");
        }
        return Insert(key, std::move(value));
    }
    // Adds when the key is absent; false (and nothing changed) when present.
    bool TryAdd(const TKey& key, TValue value) {
        if (index_.find(KeyRef(key)) != index_.end()) return false;
        Insert(key, std::move(value));
        return true;
    }
    // Stores the value, replacing the value of a present key or adding the key at the end.
    TValue& Set(const TKey& key, TValue value) {
        auto found = index_.find(KeyRef(key));
        if (found == index_.end()) return Insert(key, std::move(value));
        ++version_;
        found->second->second = std::move(value);
        return found->second->second;
    }

    // The value of a present key; KeyNotFound when absent.
    TValue& Get(const TKey& key) {
        auto found = index_.find(KeyRef(key));
        if (found == index_.end()) throw engine::KeyNotFound();
        return found->second->second;
    }
    const TValue& Get(const TKey& key) const {
        auto found = index_.find(KeyRef(key));
        if (found == index_.end()) throw engine::KeyNotFound();
        return found->second->second;
    }
    const TValue& operator[](const TKey& key) const { return Get(key); }

    // A pointer to the value of a present key, or null.
    TValue* TryGetValue(const TKey& key) {
        auto found = index_.find(KeyRef(key));
        return found == index_.end() ? nullptr : &found->second->second;
    }
    const TValue* TryGetValue(const TKey& key) const {
        auto found = index_.find(KeyRef(key));
        return found == index_.end() ? nullptr : &found->second->second;
    }
    bool TryGetValue(const TKey& key, TValue& out) const {
        const TValue* v = TryGetValue(key);
        if (v == nullptr) return false;
        out = *v;
        return true;
    }
    bool ContainsKey(const TKey& key) const { return index_.find(KeyRef(key)) != index_.end(); }
    bool ContainsValue(const TValue& value) const {
        for (const auto& e : entries_) {
            if (Framework::Equals(e.second, value)) return true;
        }
        return false;
    }

    bool Remove(const TKey& key) {
        auto found = index_.find(KeyRef(key));
        if (found == index_.end()) return false;
        auto it = found->second;
        index_.erase(found);
        entries_.erase(it);
        ++version_;
        return true;
    }
    void Clear() {
        index_.clear();
        entries_.clear();
        ++version_;
    }

    iterator begin() { return iterator(this, entries_.begin()); }
    iterator end() { return iterator(this, entries_.end()); }
    const_iterator begin() const { return const_iterator(this, entries_.cbegin()); }
    const_iterator end() const { return const_iterator(this, entries_.cend()); }

    // Live views of the keys and values in enumeration order; they share the version check.
    template <bool Values>
    class View {
    public:
        class iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = std::conditional_t<Values, TValue, TKey>;
            using difference_type = std::ptrdiff_t;
            using reference = const value_type&;
            using pointer = const value_type*;
            iterator() = default;
            explicit iterator(const_iterator it) : it_(it) {}
            reference operator*() const {
                if constexpr (Values) {
                    return it_->second;
                } else {
                    return it_->first;
                }
            }
            iterator& operator++() {
                ++it_;
                return *this;
            }
            iterator operator++(int) {
                iterator old = *this;
                ++it_;
                return old;
            }
            friend bool operator==(const iterator& a, const iterator& b) { return a.it_ == b.it_; }

        private:
            const_iterator it_{};
        };
        explicit View(const Dictionary& owner) : owner_(&owner) {}
        iterator begin() const { return iterator(owner_->begin()); }
        iterator end() const { return iterator(owner_->end()); }
        int Count() const { return owner_->Count(); }

    private:
        const Dictionary* owner_;
    };
    View<false> Keys() const { return View<false>(*this); }
    View<true> Values() const { return View<true>(*this); }

    // Bumped by every change.
    uint64_t Version() const { return version_; }

private:
    TValue& Insert(const TKey& key, TValue value) {
        entries_.emplace_back(key, std::move(value));
        auto it = std::prev(entries_.end());
        try {
            index_.emplace(KeyRef(it->first), it);
        } catch (...) {
            entries_.pop_back();
            throw;
        }
        ++version_;
        return it->second;
    }

    List entries_;
    Index index_;
    uint64_t version_ = 0;
};

}  // namespace Framework
