#pragma once
// A growing list of children cloned from one template under one parent, of which the first
// n are in use (active). Surplus elements are deactivated and kept; none is ever destroyed.
//
// Add mode (BeginAdding ... EndAdding) restarts the count at zero and sets each element's
// activity only at the end, so rows that stay in use are never switched off and on.
//
// Removing an element that is not in use moves it to the end and leaves the count alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "framework/engine/SceneObjectExtensions.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/Error.h"
#include "platform/core/Text.h"
#include "platform/scene/Clone.h"
#include "platform/scene/SceneObject.h"

namespace Framework {

template <class T>
class ChildPool {
public:
    // Clones of a scene object under `parentTransform`. The template object is deactivated
    // unless it is a stored template's object (outside every scene).
    ChildPool(engine::Transform& parentTransform, engine::SceneObject& elementTemplate, int32_t initialPoolSize = 3)
        : _parentTransform(&parentTransform), _elementTemplate(&elementTemplate) {
        if (!SceneObjectExtensions::IsTemplateAsset(elementTemplate)) elementTemplate.SetActive(false);
        SetElementCount(initialPoolSize);
        Clear();
    }
    // Instances of a template asset under `parentTransform`; they start active until Clear.
    ChildPool(engine::Transform& parentTransform, const engine::Template& elementTemplate,
              int32_t initialPoolSize = 3)
        : _parentTransform(&parentTransform), _templateAsset(const_cast<engine::Template*>(&elementTemplate)) {
        SetElementCount(initialPoolSize);
        Clear();
    }
    // Clones of a prototype in the scene, under its parent; the prototype is deactivated.
    explicit ChildPool(engine::SceneObject& prototype, int32_t initialPoolSize = 3)
        : _parentTransform(prototype.GetTransform().Parent()), _elementTemplate(&prototype) {
        prototype.SetActive(false);
        SetElementCount(initialPoolSize);
        Clear();
    }

    int32_t ElementCount() const { return _activeElementCount; }
    int32_t PoolSize() const { return static_cast<int32_t>(_elementPool.size()); }

    // Any element, active or not; ArgumentOutOfRange outside 0..PoolSize - 1.
    T& operator[](int32_t index) const { return GetElement(index); }
    T& GetElement(int32_t index) const {
        if (index < 0 || index >= PoolSize())
            throw engine::ArgumentOutOfRange("index", engine::text::IntToText(index));
        return _elementPool[static_cast<size_t>(index)].Get();
    }

    void Clear() { SetElementCount(0); }

    void BeginAdding() {
        if (_inAddMode)
            throw engine::EngineError(
                "ChildPool cannot enter add mode - Already in add mode! Ensure you always call EndAdding() after "
                "BeginAdding()");
        _activeElementCount = 0;
        _inAddMode = true;
    }

    void EndAdding() {
        if (!_inAddMode)
            throw engine::EngineError(
                "ChildPool cannot exit add mode - Not in add mode! Ensure you always call BeginAdding() before "
                "EndAdding()");
        ApplyActivity();
        _inAddMode = false;
    }

    // The next element, made when every one is in use; in add mode its activity is left alone.
    T& Add() {
        const int32_t k = _activeElementCount++;
        if (k == PoolSize()) Grow();
        T& element = _elementPool[static_cast<size_t>(k)].Get();
        if (!_inAddMode) element.Owner().SetActive(true);
        return element;
    }

    // The last element in use, or null.
    T* Peek() const {
        if (_activeElementCount == 0) return nullptr;
        return &_elementPool[static_cast<size_t>(_activeElementCount - 1)].Get();
    }

    // Moves the element to the end; one in use is also deactivated and the count lowered.
    bool Remove(const T& item) {
        const auto it = std::find_if(_elementPool.begin(), _elementPool.end(),
                                     [&](const engine::Ref<T>& e) { return e.TryGet() == &item; });
        if (it == _elementPool.end()) return false;
        const bool inUse = it - _elementPool.begin() < _activeElementCount;
        engine::Ref<T> element = *it;
        _elementPool.erase(it);
        _elementPool.push_back(element);
        if (inUse) {
            element->Owner().SetActive(false);
            --_activeElementCount;
        }
        return true;
    }

    // ArgumentOutOfRange for a negative count.
    void SetElementCount(int32_t numElements) {
        if (numElements < 0)
            throw engine::ArgumentOutOfRange("numElements", engine::text::IntToText(numElements));
        _activeElementCount = numElements;
        while (PoolSize() < numElements) Grow();
        ApplyActivity();
    }

    // The elements in use, the count read afresh at each step.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;

        Iterator(const ChildPool* pool, int32_t index) : _pool(pool), _index(index) {}
        T& operator*() const { return _pool->GetElement(_index); }
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        bool operator==(const Iterator& other) const { return AtEnd() == other.AtEnd() && (AtEnd() || _index == other._index); }

    private:
        bool AtEnd() const { return !_pool || _index >= _pool->_activeElementCount; }
        const ChildPool* _pool;
        int32_t _index;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(nullptr, 0); }

private:
    void ApplyActivity() {
        for (size_t i = 0; i < _elementPool.size(); ++i)
            _elementPool[i]->Owner().SetActive(static_cast<int32_t>(i) < _activeElementCount);
    }

    void Grow() {
        engine::SceneObject* clone = nullptr;
        if (const engine::Template* asset = _templateAsset.TryGet()) {
            clone = asset->Instantiate(engine::Vec3::Zero(), engine::Quat::Identity()).TryGet();
        } else {
            clone = &engine::Clone(_elementTemplate.Get());
        }
        if (!clone) throw engine::MissingObject();
        T* element = clone->FindInChildren<T>(engine::Inactive::Include);
        if (!element) throw engine::MissingObject("ChildPool template has no element component");
        engine::Transform& transform = element->GetTransform();
        transform.SetParent(_parentTransform.TryGet(), engine::KeepWorld::No);
        transform.SetLocalScale(engine::Vec3::One());
        _elementPool.emplace_back(element);
    }

    std::vector<engine::Ref<T>> _elementPool;
    int32_t _activeElementCount = 0;
    engine::Ref<engine::Transform> _parentTransform;
    engine::Ref<engine::SceneObject> _elementTemplate;
    engine::Ref<engine::Template> _templateAsset;
    bool _inAddMode = false;
};

}  // namespace Framework
