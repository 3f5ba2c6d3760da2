/*
 * Feeds scripted values to random draws by installing itself as the random hook for its lifetime.
 * Both draw overrides take the front entry of the script and log the outcome. Nested instances
 * must end in reverse order of creation, since each one puts back the hook it found.
 */
#include "platform/math/testing.h"

#include <cmath>

#include "platform/core/Error.h"

namespace engine::testing {

ScopedRandomScript::ScopedRandomScript(std::vector<float> values) {
    for (float v : values) script_.emplace_back(v);
    previous_ = detail::GetRandomHook();
    detail::SetRandomHook(this);
}

ScopedRandomScript::~ScopedRandomScript() { detail::SetRandomHook(previous_); }

ScopedRandomScript& ScopedRandomScript::Value(float v) {
    script_.emplace_back(v);
    return *this;
}

ScopedRandomScript& ScopedRandomScript::Int(int v) {
    script_.emplace_back(IntDraw{v});
    return *this;
}

float ScopedRandomScript::Value() {
    float v;
    if (script_.empty()) {
        // Keeps the low 23 bits and divides by their maximum, 8388607, so both 0 and 1 can occur.
        v = static_cast<float>(engine::Random::NextUInt() & 0x7FFFFFu) / 8388607.0f;
    } else {
        const Entry e = script_.front();
        script_.pop_front();
        if (!std::holds_alternative<float>(e))
            throw EngineError("random script: an integer entry met a Value() draw");
        v = std::get<float>(e);
    }
    draws_.push_back(Draw{false, v, 0, 0, 0});
    return v;
}

int32_t ScopedRandomScript::Range(int32_t min, int32_t max) {
    int32_t result;
    if (script_.empty()) {
        // The hook comes off for this call; otherwise the draw would return here with the script
        // still empty and recurse without end.
        detail::SetRandomHook(nullptr);
        result = engine::Random::Range(min, max);
        detail::SetRandomHook(this);
    } else {
        const Entry e = script_.front();
        script_.pop_front();
        if (const auto* i = std::get_if<IntDraw>(&e)) {
            result = i->value;
        } else if (max == min) {
            result = min;
        } else {
            const double t = static_cast<double>(std::get<float>(e));
            // A reversed range excludes max and includes min: Range(5, 2) has lo 3 and span 3. A t
            // of 0.5 gives 4; a t of 1 gives 6, cut to 5 below.
            const double lo = max > min ? min : static_cast<double>(max) + 1.0;
            const double span = max > min ? static_cast<double>(max) - min : static_cast<double>(min) - max;
            double r = lo + std::floor(t * span);
            if (r > lo + span - 1.0) r = lo + span - 1.0;
            result = static_cast<int32_t>(r);
        }
    }
    draws_.push_back(Draw{true, 0.0f, result, min, max});
    return result;
}

}  // namespace engine::testing
