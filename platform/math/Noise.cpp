/*
 * Samples three-dimensional Perlin noise at z = 0 and maps -1..1 to 0..1, clamping any overshoot.
 */
#include "platform/math/Noise.h"

#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>

#include "platform/math/Scalar.h"

namespace engine {

float Noise::Perlin2D(float x, float y) {
    const float signedNoise = stb_perlin_noise3(x, y, 0.0f, 0, 0, 0);
    return math::Clamp01(0.5f * (signedNoise + 1.0f));
}

}  // namespace engine
