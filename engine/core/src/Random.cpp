#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// PCG's stream selector is (sequence << 1) | 1. Sequence 54 is the one of PCG's published demo, so Random(42)
// reproduces its reference output and the test can check us against it.
constexpr std::uint64_t kIncrement = (54ULL << 1) | 1ULL;
constexpr float kValueSteps = 16777215.0f;  // 2^24 - 1: every step of the top 24 bits is exact in float

}  // namespace

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    // PCG's own seeding: mixes the seed in between two steps so that nearby seeds diverge at once.
    state_ = 0;
    NextU32();
    state_ += seed;
    NextU32();
}

std::uint32_t Random::NextU32() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((0u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    // Lemire's multiply-and-reject: the high word of x * span is uniform once the few low words below
    // 2^32 mod span are rejected.
    const std::uint32_t x = NextU32();
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uint64_t m = static_cast<std::uint64_t>(x) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextU32()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(m >> 32u));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    // The two-sided form returns exactly the bounds at t = 0 and t = 1, which a + (b - a) t need not.
    const float r = (1.0f - t) * minInclusive + t * maxInclusive;
    const float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    const float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    return r < lo ? lo : (r > hi ? hi : r);
}

float Random::Value() {
    return static_cast<float>(NextU32() >> 8u) / kValueSteps;
}

bool Random::Chance(float probability) {
    // Compare the raw 32 bits against p * 2^32 so small probabilities keep their resolution.
    const double x = static_cast<double>(NextU32());
    return x < static_cast<double>(probability) * 4294967296.0;
}

glm::vec2 Random::InsideUnitCircle() {
    // Rejection from the square keeps the distribution uniform and needs no sin/cos, whose last bits differ
    // between maths libraries.
    for (;;) {
        const glm::vec2 p(2.0f * Value() - 1.0f, 2.0f * Value() - 1.0f);
        if (p.x * p.x + p.y * p.y <= 1.0f) {
            return p;
        }
    }
}

glm::vec2 Random::OnUnitCircle() {
    for (;;) {
        const glm::vec2 p = InsideUnitCircle();
        const float lengthSq = p.x * p.x + p.y * p.y;
        // Points very near the centre have a badly rounded direction; draw again.
        if (lengthSq > 1e-6f) {
            return p / std::sqrt(lengthSq);
        }
    }
}

Random& Random::Global() {
    static Random instance;
    return instance;
}

}  // namespace engine
