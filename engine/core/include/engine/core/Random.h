// Random: the game's seedable, platform-independent random source (PCG32).
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

/// A PCG32 generator (O'Neill's XSH-RR 64/32) on a fixed stream. The same seed gives the same sequence on
/// every platform and standard library: all mappings below use integer arithmetic and correctly rounded float
/// operations only, never the standard distributions or trigonometry.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL);

    /// Restarts the sequence from seed.
    void Seed(std::uint64_t seed);

    /// Uniform integer in [minInclusive, maxExclusive), without modulo bias. maxExclusive <= minInclusive
    /// returns minInclusive (and still draws, so the sequence does not depend on the bounds).
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float between the bounds, both included; the bounds may come in either order; equal bounds
    /// return that value.
    float Range(float minInclusive, float maxInclusive);
    /// Uniform in [0, 1], both ends included, in steps of 1 / (2^24 - 1).
    float Value();
    /// True with the given probability (0..1; <= 0 never, >= 1 always). Always draws once.
    bool Chance(float probability);
    /// A point uniformly distributed in the unit disc (radius <= 1).
    glm::vec2 InsideUnitCircle();
    /// A direction uniformly distributed on the unit circle (length 1 up to rounding).
    glm::vec2 OnUnitCircle();
    /// The next raw 32-bit output.
    std::uint32_t NextU32();

    /// The game's shared source; the application seeds it from --seed at start-up.
    static Random& Global();

private:
    std::uint64_t state_ = 0;
};

}  // namespace engine
