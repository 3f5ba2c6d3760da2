#pragma once
// A boxed value of one of the engine's plain kinds or a handle to an engine object. Reading it as another kind throws
// InvalidCast; there are no implicit conversions between kinds (an int is not a float).
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/core/Error.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/object/Object.h"

namespace engine {

class Value {
public:
    using Storage = std::variant<std::monostate, bool, int32_t, float, double, std::string, Vec2, Vec3,
                                 Vec4, Quat, Color, Ref<Object>>;

    Value() = default;
    Value(bool v) : v_(v) {}
    Value(int32_t v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(Vec2 v) : v_(v) {}
    Value(Vec3 v) : v_(v) {}
    Value(Vec4 v) : v_(v) {}
    Value(Quat v) : v_(v) {}
    Value(Color v) : v_(v) {}
    template <class T>
    Value(const Ref<T>& v) : v_(Ref<Object>(v)) {}
    // Other integer widths would silently pick a kind; say which one is meant.
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, int32_t>)
    Value(T) = delete;

    bool IsEmpty() const noexcept { return v_.index() == 0; }
    template <class T>
    bool Is() const noexcept {
        return std::holds_alternative<T>(v_);
    }
    // The value as exactly T; throws InvalidCast for any other kind.
    template <class T>
    const T& As() const {
        if (const T* p = std::get_if<T>(&v_)) return *p;
        throw InvalidCast();
    }
    const Storage& Raw() const noexcept { return v_; }

    friend bool operator==(const Value&, const Value&) = default;

private:
    Storage v_;
};

}  // namespace engine
