/*
 * Compares values with their limits and sends a failed check to one shared thrower, so an
 * assertion either returns silently or ends in an EngineError; the two drawing calls hand their
 * arguments straight to the engine.
 */
#include "framework/engine/DebugUtils.h"

#include "platform/core/Error.h"
#include "platform/render/Rendering.h"

namespace Framework {

// A caller's message replaces the fixed text, offending value included. A present but empty
// message still counts and gives just "Assert failed: ".
void DebugUtils::Fail(Message errorMessage, std::string fixedText) {
    if (errorMessage) {
        std::string text = "Assert failed: ";
        text += *errorMessage;
        throw engine::EngineError(std::move(text));
    }
    throw engine::EngineError(std::move(fixedText));
}

void DebugUtils::AssertIsEnumType(const engine::TypeInfo& type, Message errorMessage) {
    if (!type.Has(engine::TypeFlags::Enum)) Fail(errorMessage, "Assert failed, Type is not an enum!");
}

void DebugUtils::AssertNormalized(float value, Message errorMessage) {
    // The negated form catches NaN: both comparisons are false for it, whereas value < 0 || value
    // > 1 would let it pass.
    if (!(value >= 0.0f && value <= 1.0f))
        Fail(errorMessage, "Assert failed, value not normalized: " + engine::text::FloatToText(value));
}

void DebugUtils::AssertInRange(float value, float lowerBound, float upperBound, Message errorMessage) {
    if (!(value >= lowerBound && value <= upperBound))
        Fail(errorMessage, "Assert failed, value not in range: " + engine::text::FloatToText(value));
}

void DebugUtils::AssertInRange(int32_t value, int32_t lowerBound, int32_t upperBound, Message errorMessage) {
    if (!(value >= lowerBound && value <= upperBound))
        Fail(errorMessage, "Assert failed, value not in range: " + engine::text::IntToText(value));
}

void DebugUtils::DrawLine(const Vec3& start, const Vec3& end, const Color& colour) {
    engine::Debug::DrawLine(start, end, colour);
}

void DebugUtils::DrawRay(const Vec3& origin, const Vec3& direction, const Color& colour) {
    engine::Debug::DrawRay(origin, direction, colour);
}

}  // namespace Framework
