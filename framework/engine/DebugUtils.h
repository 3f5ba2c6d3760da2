/*
 * Checks arguments, turns collection elements into log text and accepts drawing calls, all through
 * static functions that share no state. A failed check ends in Fail, which throws, so code after
 * an assertion can rely on its condition. LogCollection walks a range and asks ElementText for
 * each piece; ElementText picks its branch at compile time from the element's type and calls
 * itself for what a pointer, handle or optional holds. Most drawing functions have empty bodies,
 * so a call to them compiles and does nothing beyond evaluating its arguments.
 */
#pragma once
// Development aids: argument assertions that throw EngineError with a fixed message, a
// logger for the elements of any collection, and the debug-drawing family. In the game the
// drawing family draws nothing except the two coloured line and ray forms, which go to the
// engine's debug lines.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/math/BezierCurve.h"
#include "framework/math/Box3.h"
#include "framework/math/Capsule3.h"
#include "framework/math/Frustum.h"
#include "framework/math/Line.h"
#include "framework/math/Sphere3.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"
#include "platform/object/Object.h"
#include "platform/reflect/Type.h"
#include "platform/render/Mesh.h"

namespace Framework {

class DebugUtils {
public:
    using Message = std::optional<std::string_view>;
    using Vec2 = engine::Vec2;
    using Vec3 = engine::Vec3;
    using Quat = engine::Quat;
    using Color = engine::Color;

    // For a type known only at run time, through its reflected flags; the template below answers
    // the same question for a type named in the source.
    static void AssertIsEnumType(const engine::TypeInfo& type, Message errorMessage = std::nullopt);
    // The answer is fixed at compile time, but a non-enum T still compiles and throws only when
    // the call is reached.
    template <class T>
    static void AssertIsEnumType(Message errorMessage = std::nullopt) {
        if (!std::is_enum_v<T>) Fail(errorMessage, "Assert failed, Type is not an enum!");
    }
    // 0 <= value <= 1; NaN fails.
    static void AssertNormalized(float value, Message errorMessage = std::nullopt);
    // Accepts whatever std::size accepts, built-in arrays included. With three elements, 0 to 2
    // pass while -1 and 3 throw; with an empty list every index throws.
    template <class List>
    static void AssertValidIndex(int32_t index, const List& list, Message errorMessage = std::nullopt) {
        // The sign is tested first, so the cast to size_t only sees values it can hold unchanged
        // and the comparison stays between unsigned numbers.
        if (index < 0 || static_cast<size_t>(index) >= std::size(list))
            Fail(errorMessage, "Assert failed, index is invalid: " + engine::text::IntToText(index));
    }
    // Needs a collection with a known size; a range that can only be iterated does not compile
    // here, though LogCollection would take it.
    template <class Collection>
    static void AssertNotEmpty(const Collection& collection, Message errorMessage = std::nullopt) {
        if (std::size(collection) == 0) Fail(errorMessage, "Assert failed, list is empty.");
    }
    // Both bounds included; NaN fails.
    static void AssertInRange(float value, float lowerBound, float upperBound, Message errorMessage = std::nullopt);
    // Both bounds are included: 5 passes for 1 to 5. The three arguments should share one type,
    // since a call mixing int32_t and float fits neither overload better and is ambiguous. If
    // lowerBound is above upperBound, no value passes.
    static void AssertInRange(int32_t value, int32_t lowerBound, int32_t upperBound, Message errorMessage = std::nullopt);

    // The elements' texts joined by ", " on one information line, or one line each; an empty
    // collection writes "Empty collection.". Absent elements add an empty text.
    template <class Collection>
    static void LogCollection(const Collection& collection, bool oneLine = true) {
        // Set by the loop itself, so the collection needs no size. It also tells an empty
        // collection from one holding a single absent element, which logs an empty line instead of
        // "Empty collection.".
        bool any = false;
        std::string text;
        for (const auto& element : collection) {
            any = true;
            if (oneLine) {
                // The separator follows each element, the last one too; the surplus is cut off
                // after the loop.
                text += ElementText(element);
                text += ", ";
            } else {
                // Written while the loop runs, so in this mode text stays empty and must not be
                // trimmed.
                engine::Log::Info(ElementText(element));
            }
        }
        // This return also protects the trim below: on an empty text, size() - 2 would wrap round
        // to a huge length and resize would throw.
        if (!any) {
            engine::Log::Info("Empty collection.");
            return;
        }
        if (oneLine) {
            // Drops the final ", ": elements 1 and 2 build "1, 2, " with 6 characters, cut to the
            // 4 of "1, 2". At least one element was seen, so text holds 2 characters or more.
            text.resize(text.size() - 2);
            engine::Log::Info(text);
        }
    }

    // The drawing family.
    static void DrawGizmo(const std::function<void()>&) {}
    // Defined in the source file and forwarded to the engine. The overload without a colour has an
    // empty body, so leaving the colour out of a call also makes the line disappear.
    static void DrawLine(const Vec3& start, const Vec3& end, const Color& colour);
    static void DrawLine(const Vec3&, const Vec3&) {}
    static void DrawLine(const Line3&) {}
    static void DrawLine(const Line3&, const Color&) {}
    static void DrawLine(const Line2&) {}
    static void DrawLine(const Line2&, const Color&) {}
    // The direction is passed on as given, neither normalised nor scaled here. As with lines, only
    // the coloured form draws.
    static void DrawRay(const Vec3& origin, const Vec3& direction, const Color& colour);
    static void DrawRay(const Vec3&, const Vec3&) {}
    static void DrawText(const Vec3&, std::string_view, const Color&) {}
    static void DrawText(const Vec3&, std::string_view) {}
    // The constraint keeps strings out: for a std::string this template would be an exact match
    // and win over the string_view overload, which needs a conversion. So "abc" goes to the
    // overload above and 42 comes here.
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    static void DrawText(const Vec3&, const T&) {}
    // The same constraint for the coloured form, so text with a colour still picks the string_view
    // overload.
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    static void DrawText(const Vec3&, const T&, const Color&) {}
    static void DrawSphere(const Vec3&, float, const Color&) {}
    static void DrawSphere(const Vec3&, float) {}
    static void DrawSphere(const Sphere3&) {}
    static void DrawSphere(const engine::BoundSphere&) {}
    static void DrawSphere(const engine::BoundSphere&, const Color&) {}
    static void DrawSphere(const Sphere3&, const Color&) {}
    static void DrawSolidSphere(const Vec3&, float, const Color&) {}
    static void DrawSolidSphere(const Vec3&, float) {}
    static void DrawSolidSphere(const Sphere3&) {}
    static void DrawSolidSphere(const Sphere3&, const Color&) {}
    // The span lets callers pass a vector or an array of points without copying them.
    static void DrawConvexPolygon(std::span<const Vec3>, const Color&) {}
    static void DrawConvexPolygon(std::span<const Vec3>) {}
    static void DrawSolidConvexPolygon(std::span<const Vec3>, const Color&) {}
    static void DrawSolidConvexPolygon(std::span<const Vec3>) {}
    static void DrawBezierCurve(const Vec3&, const Vec3&, const Vec3&, const Vec3&, const Color&, const Color&) {}
    static void DrawBezierCurve(const Vec3&, const Vec3&, const Vec3&, const Vec3&, const Color&) {}
    static void DrawBezierCurve(const Vec3&, const Vec3&, const Vec3&, const Vec3&) {}
    static void DrawBezierCurve(const BezierCurve&, const Color&, const Color&) {}
    static void DrawBezierCurve(const BezierCurve&, const Color&) {}
    static void DrawBezierCurve(const BezierCurve&) {}
    // The trailing integer may be left out in all the mesh forms; it defaults to 0 and is ignored.
    static void DrawMesh(const std::shared_ptr<engine::Mesh>&, const Vec3&, const Quat&, const Vec3&, const Color&,
                         int32_t = 0) {}
    static void DrawMesh(const std::shared_ptr<engine::Mesh>&, const Vec3&, const Quat&, const Vec3&, int32_t = 0) {}
    static void DrawSolidMesh(const std::shared_ptr<engine::Mesh>&, const Vec3&, const Quat&, const Vec3&,
                              const Color&, int32_t = 0) {}
    static void DrawSolidMesh(const std::shared_ptr<engine::Mesh>&, const Vec3&, const Quat&, const Vec3&,
                              int32_t = 0) {}
    static void DrawFrustum(const Frustum&) {}
    static void DrawFrustum(const Frustum&, const Color&) {}
    static void DrawCapsule(const Capsule3&, const Color&) {}
    static void DrawCapsule(const Capsule3&) {}
    static void DrawCapsule(const Vec3&, const Vec3&, float) {}
    static void DrawCapsule(const Vec3&, const Vec3&, float, const Color&) {}
    static void DrawBox(const Box3&, const Color&) {}
    static void DrawBox(const Vec3&, const Vec3&, const Quat&, const Color&) {}
    static void DrawBox(const Vec3&, const Vec3&, const Quat&) {}
    static void DrawBox(const Box3&) {}
    static void DrawSolidBox(const Box3&, const Color&) {}
    static void DrawSolidBox(const Vec3&, const Vec3&, const Quat&, const Color&) {}
    static void DrawSolidBox(const Vec3&, const Vec3&, const Quat&) {}
    static void DrawSolidBox(const Box3&) {}
    // A rotation comes before a colour when both are given, and either may stand alone in the
    // fourth place, where its type selects the overload.
    static void DrawRectangle(const Vec3&, Vec2, const Quat&, const Color&) {}
    static void DrawRectangle(const Vec3&, Vec2, const Color&) {}
    static void DrawRectangle(const Vec3&, Vec2) {}
    static void DrawRectangle(const Vec3&, Vec2, const Quat&) {}
    static void DrawRectangle(const engine::Rect&, const Color&) {}
    static void DrawRectangle(const engine::Rect&) {}
    static void DrawSquare(const Vec3&, float, const Quat&, const Color&) {}
    static void DrawSquare(const Vec3&, float, const Quat&) {}
    static void DrawSquare(const Vec3&, float, const Color&) {}
    static void DrawSquare(const Vec3&, float) {}
    // The third argument is a Vec3 here but a Quat in DrawSquare, so changing a call between the
    // two means changing that argument as well.
    static void DrawSolidSquare(const Vec3&, float, const Vec3&, const Color&) {}
    static void DrawSolidSquare(const Vec3&, float, const Vec3&) {}
    static void DrawSolidSquare(const Vec3&, float, const Color&) {}
    static void DrawSolidSquare(const Vec3&, float) {}
    // Where an arrow overload has a float, it follows either the second vector or the third, the
    // latter only together with a colour.
    static void DrawArrow(const Vec3&, const Vec3&, const Vec3&, float, const Color&) {}
    static void DrawArrow(const Vec3&, const Vec3&, float, const Color&) {}
    static void DrawArrow(const Vec3&, const Vec3&, const Vec3&, const Color&) {}
    static void DrawArrow(const Vec3&, const Vec3&, const Color&) {}
    static void DrawArrow(const Vec3&, const Vec3&, float) {}
    static void DrawArrow(const Vec3&, const Vec3&, float, const Vec3&) {}
    static void DrawArrow(const Vec3&, const Vec3&) {}
    static void DrawArrow(const Vec3&, const Vec3&, const Vec3&) {}
    // Unlike DrawArrow, this name has no form without a colour.
    static void DrawArrowRay(const Vec3&, const Vec3&, float, const Color&) {}
    static void DrawArrowRay(const Vec3&, const Vec3&, const Vec3&, float, const Color&) {}
    static void DrawCircle(const Vec3&, float, const Vec3&, const Color&) {}
    static void DrawCircle(const Vec3&, float, const Color&) {}
    static void DrawCircle(const Vec3&, float, const Vec3&) {}
    static void DrawCircle(const Vec3&, float) {}
    static void DrawSolidCircle(const Vec3&, float, const Vec3&, const Color&) {}
    static void DrawSolidCircle(const Vec3&, float, const Color&) {}
    static void DrawSolidCircle(const Vec3&, float, const Vec3&) {}
    static void DrawSolidCircle(const Vec3&, float) {}
    static void DrawCircularArc(const Vec3&, const Vec3&, float, float, const Vec3&, const Color&) {}
    static void DrawCircularArc(const Vec3&, const Vec3&, float, float, const Vec3&) {}
    static void DrawSolidCircularArc(const Vec3&, const Vec3&, float, float, const Vec3&, const Color&) {}
    static void DrawSolidCircularArc(const Vec3&, const Vec3&, float, float, const Vec3&) {}
    static void DrawCircularSector(const Vec3&, const Vec3&, float, float, const Vec3&, const Color&) {}
    static void DrawCircularSector(const Vec3&, const Vec3&, float, float, const Vec3&) {}
    static void DrawAnnulusSector(const Vec3&, const Vec3&, float, float, float, const Vec3&, const Color&) {}
    static void DrawAnnulusSector(const Vec3&, const Vec3&, float, float, float, const Vec3&) {}
    // The two floats come as a pair: a call gives both or neither.
    static void DrawDottedLine(const Vec3&, const Vec3&, float, float, const Color&) {}
    static void DrawDottedLine(const Vec3&, const Vec3&, float, float) {}
    static void DrawDottedLine(const Vec3&, const Vec3&, const Color&) {}
    static void DrawDottedLine(const Vec3&, const Vec3&) {}
    // Takes a Vec3 where DrawRectangle takes a Quat, and has only coloured forms.
    static void DrawSolidRectangle(const Vec3&, Vec2, const Vec3&, const Color&) {}
    static void DrawSolidRectangle(const Vec3&, Vec2, const Color&) {}

private:
    // Every failing check ends here. Because of [[noreturn]] the compiler may assume control never
    // comes back, so a change that let this function return would be undefined behaviour. The
    // fixed text is taken by value so that it can be moved into the exception, and callers build
    // it only once a check has failed.
    [[noreturn]] static void Fail(Message errorMessage, std::string fixedText);

    // An element's text: numbers in their shortest form, engine objects by name, absent
    // pointers and handles as nothing.
    template <class T>
    static std::string ElementText(const T& element) {
        // Branch order matters from here on, as the first match wins. bool is also an integral
        // type, so it must be caught before the integer branch would turn it into a number.
        if constexpr (std::is_same_v<T, bool>) {
            return engine::text::BoolToText(element);
        } else if constexpr (std::is_same_v<T, float>) {
            // float is kept apart from the wider types because widening it would expose its
            // rounding: 0.1f as a double is about 0.10000000149.
            return engine::text::FloatToText(element);
        } else if constexpr (std::is_floating_point_v<T>) {
            return engine::text::DoubleToText(static_cast<double>(element));
        } else if constexpr (std::is_integral_v<T>) {
            // Character types are integral too, so a char 'A' is logged as 65 where the character
            // set is ASCII.
            return engine::text::IntToText(static_cast<int64_t>(element));
        } else if constexpr (std::is_enum_v<T>) {
            // Logs the underlying number, not the enumerator's name.
            return engine::text::IntToText(static_cast<int64_t>(element));
        } else if constexpr (std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>) {
            // Must precede the next two branches: a C string converts to string_view, which may
            // not be built from null, and the pointer branch would show only its first character.
            return element ? std::string(element) : std::string();
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(element));
        } else if constexpr (std::is_pointer_v<T>) {
            // Logs what is pointed at, following pointers to pointers down to a value; an int* to
            // 7 gives "7".
            return element ? ElementText(*element) : std::string();
        } else if constexpr (requires { element.TryGet(); }) {
            // Matches any type with a TryGet() whose result can be tested and dereferenced; the
            // object found goes through the branches again.
            return element.TryGet() ? ElementText(*element.TryGet()) : std::string();
        } else if constexpr (requires { element.has_value(); *element; }) {
            // Matches std::optional and types like it. A std::shared_ptr has neither has_value nor
            // TryGet, so it falls through to the compile error at the end.
            return element.has_value() ? ElementText(*element) : std::string();
        } else if constexpr (std::is_base_of_v<engine::Object, T>) {
            // Tested before ToString, so an engine object offering both is logged by its name.
            return element.Name();
        } else if constexpr (requires { element.ToString(); }) {
            return std::string(element.ToString());
        } else {
            // The condition depends on T, so it fires only when an unsupported element type gets
            // this far. Support for a new type needs a branch above.
            static_assert(sizeof(T) == 0, "LogCollection: this element type has no text form");
        }
    }
};

}  // namespace Framework
