#pragma once
// Smooth gradient noise.
namespace engine {

class Noise {
public:
    // Two-dimensional Perlin noise in 0..1 (0.5 on the integer lattice). Not bit-exact with
    // any other implementation.
    static float Perlin2D(float x, float y);
};

}  // namespace engine
