#pragma once
// A small fixed generator, so that the two sides of a comparison get the same scene and
// queries on every run.
#include <cstdint>

namespace bench {

struct Lcg {
    explicit Lcg(uint32_t seed) : state(seed) {}
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

}  // namespace bench
