#pragma once
// Engine objects and their weak handles.
//
// Every engine object (scene objects, components, data assets, routines' hosts...) derives
// from Object and owns one slot in a handle table. A Ref<T> is an index plus a generation;
// it resolves to the object while the object lives and reads as absent (== nullptr) once the
// object's destruction has run. Keep a Ref, never a raw pointer, across calls and frames.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Error.h"

namespace engine {

// Hide flags. Stored only; nothing in the engine reads them.
enum class ObjectFlags : uint32_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
};
constexpr ObjectFlags operator|(ObjectFlags a, ObjectFlags b) {
    return static_cast<ObjectFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr ObjectFlags operator&(ObjectFlags a, ObjectFlags b) {
    return static_cast<ObjectFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}

class Object;

namespace detail {
class World;

struct HandleSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// The slot table behind Ref. Main thread only.
class HandleTable {
public:
    static Object* Resolve(uint32_t index, uint32_t generation) noexcept {
        const auto& slots = Slots();
        if (index == 0 || index >= slots.size()) return nullptr;
        const HandleSlot& s = slots[index];
        return s.generation == generation ? s.object : nullptr;
    }
    // Takes a free slot for `object`; returns its index (the generation is in the slot).
    static uint32_t Acquire(Object* object);
    static uint32_t Generation(uint32_t index) noexcept { return Slots()[index].generation; }
    // Points a live slot at another object (an object taking another's place).
    static void Rebind(uint32_t index, Object* object) noexcept {
        if (index != 0 && index < Slots().size()) Slots()[index].object = object;
    }
    // Frees the slot: every Ref to it reads as absent from now on.
    static void Release(uint32_t index) noexcept;
    // Number of live slots (for tests).
    static size_t LiveCount() noexcept;

private:
    static std::vector<HandleSlot>& Slots() noexcept;
};

}  // namespace detail

class Object {
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: a fresh handle and id, the same name and flags.
    Object(const Object& other);
    Object& operator=(const Object& other);
    virtual ~Object();

    // A component's name is its scene object's name.
    virtual const std::string& Name() const { return name_ ? *name_ : NoName(); }
    virtual void SetName(std::string name);

    // Unique per object for the whole run, never reused. Positive.
    int32_t Id() const noexcept { return id_; }

    ObjectFlags Flags() const noexcept { return flags_; }
    void SetFlags(ObjectFlags flags) noexcept { flags_ = flags; }

    // True once a destruction was requested (it runs at the end of the frame). A doomed
    // object gets no further hooks; its Refs stay present until the destruction runs.
    bool IsDoomed() const noexcept { return doomed_; }
    // True while the handle resolves (the object's destruction has not run).
    bool IsAlive() const noexcept { return handleIndex_ != 0; }

    uint32_t HandleIndex() const noexcept { return handleIndex_; }
    uint32_t HandleGeneration() const noexcept { return handleGeneration_; }

protected:
    // Makes every Ref to this object absent now. Called by the destruction phase; owners of
    // non-scene objects may call it when they release the object.
    void ReleaseHandle() noexcept;
    void SetDoomed() noexcept {
        doomed_ = true;
        runnable_ = false;
    }

    // The frame passes' test for components, kept next to the vtable pointer so that a pass
    // touches no more memory than the virtual call does.
    bool runnable_ = false;

private:
    friend class detail::World;
    int32_t id_ = 0;
    uint32_t handleIndex_ = 0;
    uint32_t handleGeneration_ = 0;
    ObjectFlags flags_ = ObjectFlags::None;
    bool doomed_ = false;
    // Out of line, so that an object's own fields start in its first cache line; most
    // objects (components among them) have none.
    std::unique_ptr<std::string> name_;
    static const std::string& NoName() noexcept;
};

// A weak, generation-checked handle. Compares equal to nullptr when empty or when the
// object is gone; Get() and -> throw MissingObject then. T must derive from Object.
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* object) noexcept {  // NOLINT: implicit, a raw pointer of this call becomes a handle
        if (object && object->HandleIndex() != 0) {
            index_ = object->HandleIndex();
            generation_ = object->HandleGeneration();
        }
    }
    Ref(T& object) noexcept : Ref(&object) {}
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) noexcept : index_(other.RawIndex()), generation_(other.RawGeneration()) {}

    // The object, or null when absent. The pointer is good for this call only.
    T* TryGet() const noexcept {
        Object* o = detail::HandleTable::Resolve(index_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    // The object; throws MissingObject when absent.
    T& Get() const {
        T* p = TryGet();
        if (!p) throw MissingObject();
        return *p;
    }
    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }

    explicit operator bool() const noexcept { return TryGet() != nullptr; }
    friend bool operator==(const Ref& r, std::nullptr_t) noexcept { return !r; }

    // Two absent handles are equal; present ones are equal when they name one object.
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) noexcept {
        const Object* pa = detail::HandleTable::Resolve(a.index_, a.generation_);
        const Object* pb = detail::HandleTable::Resolve(b.RawIndex(), b.RawGeneration());
        return pa == pb;
    }

    void Reset() noexcept { index_ = generation_ = 0; }

    uint32_t RawIndex() const noexcept { return index_; }
    uint32_t RawGeneration() const noexcept { return generation_; }
    // Builds a handle from raw parts; the caller knows the slot holds a T.
    static Ref FromRaw(uint32_t index, uint32_t generation) noexcept {
        Ref r;
        r.index_ = index;
        r.generation_ = generation;
        return r;
    }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// A checked downcast: empty when the object is absent or not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) noexcept {
    U* p = r.TryGet();
    if (!p) return {};
    return Ref<T>(dynamic_cast<T*>(static_cast<Object*>(p)));
}

// Log lines that name an object given by handle (absent objects log without a context).
void LogInfo(std::string_view message, const Ref<Object>& context);
void LogWarning(std::string_view message, const Ref<Object>& context);
void LogError(std::string_view message, const Ref<Object>& context);

}  // namespace engine
