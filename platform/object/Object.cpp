/*
 * Backs every object with a slot in a process-wide handle table and an id from a counter.
 * Construction takes a slot and remembers its generation; release, from the destructor or earlier,
 * empties the slot and moves the generation on, which makes old handles read as absent. The table
 * takes no lock.
 */
#include "platform/object/Object.h"

#include <atomic>

#include "platform/core/Log.h"

namespace engine {
namespace detail {
namespace {

struct FreeList {
    std::vector<uint32_t> free;
    size_t live = 0;
};

// The table is never destroyed, so objects held in static slots may end after it at exit.
FreeList& Free() {
    static FreeList& f = *new FreeList;
    return f;
}

}  // namespace

std::vector<HandleSlot>& HandleTable::Slots() noexcept {
    static std::vector<HandleSlot>& slots = *new std::vector<HandleSlot>(1);  // slot 0 is never used
    return slots;
}

uint32_t HandleTable::Acquire(Object* object) {
    auto& slots = Slots();
    auto& f = Free();
    uint32_t index;
    if (!f.free.empty()) {
        index = f.free.back();
        f.free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back(HandleSlot{});
    }
    slots[index].object = object;
    ++f.live;
    return index;
}

void HandleTable::Release(uint32_t index) noexcept {
    auto& slots = Slots();
    // A slot that is already empty is left alone, so its index cannot enter the free list twice
    // and the live count drops once per object.
    if (index == 0 || index >= slots.size() || !slots[index].object) return;
    // With slot 5 at generation 1, release moves it to 2: a Ref holding (5, 1) stays absent even
    // after a new object takes slot 5.
    slots[index].object = nullptr;
    // A slot whose generation would wrap is retired rather than reused.
    if (++slots[index].generation != 0) Free().free.push_back(index);
    --Free().live;
}

size_t HandleTable::LiveCount() noexcept { return Free().live; }

}  // namespace detail

namespace {
// Log lines name their context object.
[[maybe_unused]] const bool kNamerInstalled = [] {
    Log::SetContextNamer([](const Object* o) { return o ? o->Name() : std::string(); });
    return true;
}();

int32_t NextId() {
    static int32_t next = 0;
    return ++next;
}
}  // namespace

Object::Object() : id_(NextId()) {
    handleIndex_ = detail::HandleTable::Acquire(this);
    handleGeneration_ = detail::HandleTable::Generation(handleIndex_);
}

Object::Object(std::string name) : Object() { SetName(std::move(name)); }

Object::Object(const Object& other) : Object() {
    if (other.name_) name_ = std::make_unique<std::string>(*other.name_);
    flags_ = other.flags_;
}

// Identity stays with the target: its id, handle and doomed state are untouched, so existing Refs
// to it still resolve.
Object& Object::operator=(const Object& other) {
    if (this != &other) {
        name_ = other.name_ ? std::make_unique<std::string>(*other.name_) : nullptr;
        flags_ = other.flags_;
    }
    return *this;
}

const std::string& Object::NoName() noexcept {
    static const std::string none;
    return none;
}

void Object::SetName(std::string name) {
    // An unnamed object given an empty name allocates nothing; a string once allocated is kept,
    // even when emptied.
    if (name_)
        *name_ = std::move(name);
    else if (!name.empty())
        name_ = std::make_unique<std::string>(std::move(name));
}

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() noexcept {
    // Index 0 marks a handle already released, so the destructor may follow an earlier explicit
    // release.
    if (handleIndex_ == 0) return;
    detail::HandleTable::Release(handleIndex_);
    handleIndex_ = 0;
}

void LogInfo(std::string_view message, const Ref<Object>& context) { Log::Info(message, context.TryGet()); }
void LogWarning(std::string_view message, const Ref<Object>& context) { Log::Warning(message, context.TryGet()); }
void LogError(std::string_view message, const Ref<Object>& context) { Log::Error(message, context.TryGet()); }

}  // namespace engine
