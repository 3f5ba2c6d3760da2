#pragma once
// Items filed by their exact run-time type, so that all items of a type, with or without its
// subtypes, can be counted, fetched or walked. Exact-type queries cost one hash lookup.
//
// Items are handles: Ref<T> for engine objects, T* (not owned) otherwise. Every item is filed
// under its own run-time type, also when T is an interface, so Remove always finds it.
// Adding the first item of a type or removing the last one while a walk over several types
// is under way makes the walk's next step throw InvalidOperation. Main thread.
#include <cstddef>
#include <cstdint>
#include <typeindex>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Error.h"
#include "platform/object/Object.h"

namespace Framework {

template <class T>
class TypeInstanceCollection {
public:
    using Item = std::conditional_t<std::is_base_of_v<engine::Object, T>, engine::Ref<T>, T*>;
    template <class E>
    using ItemOf = std::conditional_t<std::is_base_of_v<engine::Object, E>, engine::Ref<E>, E*>;

    TypeInstanceCollection() = default;

    // Files the item under its run-time type (twice if added twice). A missing item throws
    // NullReference.
    void Add(const Item& item) {
        const std::type_index type = TypeOfItem(item);
        auto [it, added] = _index.try_emplace(type, _lists.size());
        if (added) {
            _lists.push_back(TypeList{type, {}});
            ++_version;
        }
        _lists[it->second].items.push_back(item);
    }
    template <class Range>
    void AddRange(const Range& items) {
        for (const auto& item : items) Add(item);
    }
    // Removes the first occurrence; false when the item was not filed.
    bool Remove(const Item& item) {
        const std::type_index type = TypeOfItem(item);
        auto it = _index.find(type);
        if (it == _index.end()) return false;
        std::vector<Item>& items = _lists[it->second].items;
        for (size_t i = 0; i < items.size(); ++i) {
            if (Same(items[i], item)) {
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
                if (items.empty()) DropList(it->second);
                return true;
            }
        }
        return false;
    }
    template <class Range>
    void RemoveRange(const Range& items) {
        for (const auto& item : items) Remove(item);
    }
    void Clear() {
        _lists.clear();
        _index.clear();
        ++_version;
    }

    template <class E>
    int GetCount(bool includeChildTypes = true) const {
        if (!includeChildTypes) {
            const std::vector<Item>* own = OwnList<E>();
            return own ? static_cast<int>(own->size()) : 0;
        }
        int n = 0;
        for (const TypeList& l : _lists)
            if (IsA<E>(l)) n += static_cast<int>(l.items.size());
        return n;
    }
    template <class E>
    bool HasAnyInstances(bool includeChildTypes = true) const {
        const std::vector<Item>* own = OwnList<E>();
        if (own && !own->empty()) return true;
        if (!includeChildTypes) return false;
        for (const TypeList& l : _lists)
            if (IsA<E>(l) && !l.items.empty()) return true;
        return false;
    }
    template <class E>
    ItemOf<E> GetFirstInstance(bool includeChildTypes = true) const {
        if (includeChildTypes)
            for (const TypeList& l : _lists)
                if (IsA<E>(l) && !l.items.empty()) return Cast<E>(l.items.front());
        const std::vector<Item>* own = OwnList<E>();
        return own && !own->empty() ? Cast<E>(own->front()) : ItemOf<E>{};
    }
    template <class E>
    std::vector<ItemOf<E>> GetInstances(bool includeChildTypes = true) const {
        std::vector<ItemOf<E>> out;
        if (!includeChildTypes) {
            if (const std::vector<Item>* own = OwnList<E>())
                for (const Item& i : *own) out.push_back(Cast<E>(i));
            return out;
        }
        for (const TypeList& l : _lists)
            if (IsA<E>(l))
                for (const Item& i : l.items) out.push_back(Cast<E>(i));
        return out;
    }

    // A lazy walk over the live lists: every E item, type by type.
    template <class E>
    class Walk {
    public:
        class iterator {
        public:
            ItemOf<E> operator*() const {
                owner_->Check(version_);
                return Cast<E>(owner_->_lists[list_].items[item_]);
            }
            iterator& operator++() {
                owner_->Check(version_);
                ++item_;
                Settle();
                return *this;
            }
            bool operator==(const iterator& o) const { return list_ == o.list_ && item_ == o.item_; }

        private:
            friend class Walk;
            iterator(const TypeInstanceCollection* owner, size_t list, bool all, bool exactOnly,
                     std::type_index exact)
                : owner_(owner), version_(owner->_version), list_(list), all_(all), exactOnly_(exactOnly),
                  exact_(exact) {
                Settle();
            }
            // Moves on to the next list that qualifies and has an item left.
            void Settle() {
                owner_->Check(version_);
                while (list_ < owner_->_lists.size()) {
                    const TypeList& l = owner_->_lists[list_];
                    const bool qualifies = all_ || (exactOnly_ ? l.type == exact_ : IsA<E>(l));
                    if (qualifies && item_ < l.items.size()) return;
                    ++list_;
                    item_ = 0;
                }
                list_ = SIZE_MAX;
                item_ = 0;
            }
            const TypeInstanceCollection* owner_;
            uint64_t version_;
            size_t list_;
            size_t item_ = 0;
            bool all_;
            bool exactOnly_;
            std::type_index exact_;
        };
        iterator begin() const { return iterator(owner_, 0, all_, exactOnly_, exact_); }
        iterator end() const { return iterator(owner_, SIZE_MAX, all_, exactOnly_, exact_); }

    private:
        friend class TypeInstanceCollection;
        Walk(const TypeInstanceCollection* owner, bool all, bool exactOnly)
            : owner_(owner), all_(all), exactOnly_(exactOnly), exact_(typeid(E)) {}
        const TypeInstanceCollection* owner_;
        bool all_;
        bool exactOnly_;
        std::type_index exact_;
    };

    template <class E>
    Walk<E> GetEnumerator(bool includeChildTypes = true) const {
        return Walk<E>(this, false, !includeChildTypes);
    }
    // Every item, list by list.
    Walk<T> GetEnumerator() const { return Walk<T>(this, true, false); }
    auto begin() const { return GetEnumerator().begin(); }
    auto end() const { return GetEnumerator().end(); }

private:
    struct TypeList {
        std::type_index type;
        std::vector<Item> items;
    };

    static std::type_index TypeOfItem(const Item& item) {
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            const T* p = item.TryGet();
            if (!p) throw engine::NullReference();
            return std::type_index(typeid(*p));
        } else {
            if (!item) throw engine::NullReference();
            if constexpr (std::is_polymorphic_v<T>)
                return std::type_index(typeid(*item));
            else
                return std::type_index(typeid(T));
        }
    }
    static bool Same(const Item& a, const Item& b) {
        if constexpr (std::is_base_of_v<engine::Object, T>)
            return a.RawIndex() == b.RawIndex() && a.RawGeneration() == b.RawGeneration();
        else
            return a == b;
    }
    static const T* Raw(const Item& item) {
        if constexpr (std::is_base_of_v<engine::Object, T>)
            return item.TryGet();
        else
            return item;
    }
    // All items of a list share one exact type: the first tells whether the list is of an E.
    template <class E>
    static bool IsA(const TypeList& l) {
        if (l.type == std::type_index(typeid(E))) return true;
        for (const Item& i : l.items) {
            const T* p = Raw(i);
            if (!p) continue;
            if constexpr (std::is_polymorphic_v<T>)
                return dynamic_cast<const E*>(p) != nullptr;
            else
                return std::is_base_of_v<E, T>;
        }
        return false;
    }
    template <class E>
    static ItemOf<E> Cast(const Item& item) {
        if constexpr (std::is_same_v<E, T>)
            return item;
        else if constexpr (std::is_base_of_v<engine::Object, E>)
            return engine::RefCast<E>(item);
        else if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<E*>(item);
        else
            return static_cast<E*>(item);
    }
    template <class E>
    const std::vector<Item>* OwnList() const {
        auto it = _index.find(std::type_index(typeid(E)));
        return it == _index.end() ? nullptr : &_lists[it->second].items;
    }
    void DropList(size_t at) {
        _index.erase(_lists[at].type);
        _lists.erase(_lists.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [type, slot] : _index)
            if (slot > at) --slot;
        ++_version;
    }
    void Check(uint64_t version) const {
        if (version != _version) throw engine::InvalidOperation();
    }

    std::vector<TypeList> _lists;  // in the order the types were first filed
    std::unordered_map<std::type_index, size_t> _index;
    uint64_t _version = 0;
};

}  // namespace Framework
