#pragma once
// Test doubles for the math folder: scripted random draws.
#include <cstddef>
#include <deque>
#include <variant>
#include <vector>

#include "platform/math/Random.h"

namespace engine::testing {

// Gives chosen results for Random::Value() (and so Range(float) and the point draws) and
// for Random::Range(int, int). Entries are consumed in order: a float entry feeds a Value()
// draw, or an integer draw as min + floor(t * (max - min)) kept below max; an int entry feeds
// an integer draw directly (a Value() draw that meets one throws). When the script runs out,
// draws fall through to the real generator. Every draw is recorded.
class ScopedRandomScript : private detail::RandomHook {
public:
    struct IntDraw {
        int value;
    };
    using Entry = std::variant<float, IntDraw>;
    struct Draw {
        bool isInt = false;
        float value = 0;   // Value() result
        int intValue = 0;  // Range(int) result
        int min = 0, max = 0;
    };

    ScopedRandomScript() : ScopedRandomScript(std::vector<float>{}) {}
    explicit ScopedRandomScript(std::vector<float> values);
    ~ScopedRandomScript() override;
    ScopedRandomScript(const ScopedRandomScript&) = delete;
    ScopedRandomScript& operator=(const ScopedRandomScript&) = delete;

    ScopedRandomScript& Value(float v);
    ScopedRandomScript& Int(int v);
    const std::vector<Draw>& Draws() const { return draws_; }
    size_t Remaining() const { return script_.size(); }

private:
    float Value() override;
    int32_t Range(int32_t min, int32_t max) override;

    std::deque<Entry> script_;
    std::vector<Draw> draws_;
    detail::RandomHook* previous_ = nullptr;
};

}  // namespace engine::testing
