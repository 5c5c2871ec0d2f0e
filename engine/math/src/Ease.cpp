/*
 * Maps a progress value t, meant to run from 0 to 1, onto an easing curve, and converts between
 * eases and their text names. EaseValue switches on the ease and hands t to a small helper for its
 * family; the curves start at 0 and end at 1, up to float rounding, though back and elastic leave
 * that range in between. Out forms are mostly the in form turned half a turn, and in-out forms
 * join two half-size pieces at 0.5. The name functions share one table indexed by the enum's
 * numeric value, so the table and the enum must keep the same order. Nothing here holds mutable
 * state.
 */
#include "engine/math/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
// In-out back uses a larger overshoot so that each half overshoots as much as the in and out forms do.
constexpr float kBackInOutFactor = 1.525f;

// Plain repeated multiplication, so 0 and 1 stay exact and the polynomial eases hit their end
// values without special cases.
float Pow(float x, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) {
        r *= x;
    }
    return r;
}

float PolyIn(float t, int n) {
    return Pow(t, n);
}
// PolyIn run backwards and flipped: with n = 3, t = 0.5 gives 1 - 0.125 = 0.875.
float PolyOut(float t, int n) {
    return 1.0f - Pow(1.0f - t, n);
}
float PolyInOut(float t, int n) {
    // 2^(n-1) t^n on the first half, mirrored on the second.
    return t < 0.5f ? 0.5f * Pow(2.0f * t, n) : 1.0f - 0.5f * Pow(2.0f - 2.0f * t, n);
}

float ExpoIn(float t) {
    // 2^(10t - 10) is still 1/1024 at t = 0, so the start is pinned to 0 to avoid a small jump.
    return t == 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
}
float ExpoOut(float t) {
    return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
}
float ExpoInOut(float t) {
    // Both ends would miss by 0.5/1024 without this; the two halves below meet at 0.5.
    if (t == 0.0f || t == 1.0f) {
        return t;
    }
    return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f) : 0.5f * (2.0f - std::exp2(10.0f - 20.0f * t));
}

// A quarter circle. t must stay within -1..1 or the root's argument turns negative and the result
// is NaN; t is not clamped on the way here.
float CircIn(float t) {
    return 1.0f - std::sqrt(1.0f - t * t);
}
float CircOut(float t) {
    return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
}
float CircInOut(float t) {
    const float u = 2.0f * t;
    return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - u * u))
                    : 0.5f * (1.0f + std::sqrt(1.0f - (u - 2.0f) * (u - 2.0f)));
}

// Dips below 0 while t < s / (s + 1), then climbs to 1. With s = 1, t = 1/3 gives 1/9 * (2/3 - 1),
// about -0.037.
float BackIn(float t, float s) {
    return t * t * ((s + 1.0f) * t - s);
}
float BackOut(float t, float s) {
    const float u = t - 1.0f;
    return 1.0f + u * u * ((s + 1.0f) * u + s);
}
float BackInOut(float t, float s) {
    const float sp = s * kBackInOutFactor;
    const float u = 2.0f * t;
    if (t < 0.5f) {
        return 0.5f * u * u * ((sp + 1.0f) * u - sp);
    }
    // v runs from -1 to 0 over the second half; at v = -1 the bracket gives -1, so the result is
    // 0.5 * (-1 + 2) = 0.5 and joins the first half.
    const float v = u - 2.0f;
    return 0.5f * (v * v * ((sp + 1.0f) * v + sp) + 2.0f);
}

// Amplitude and phase shift of the elastic eases. With a <= 1 the wave starts at a crest (sigma = p/4);
// a larger amplitude shifts the phase so the curve still passes through 0 and 1 at the ends.
struct Elastic {
    float a;
    float p;
    float sigma;
};

Elastic MakeElastic(const EaseParams& params, float defaultPeriod) {
    // A zero or negative period selects the caller's default, which also keeps the later division
    // by the period valid.
    const float p = params.period > 0.0f ? params.period : defaultPeriod;
    if (params.amplitude <= 1.0f) {
        return {1.0f, p, p / 4.0f};
    }
    // Chosen so that a * sin(sigma * 2pi / p) = 1. An amplitude of 2 gives asin(0.5) = pi/6 and
    // sigma = p/12; at 1 the formula would give p/4, matching the branch above.
    return {params.amplitude, p, p * std::asin(1.0f / params.amplitude) / kTwoPi};
}

float ElasticIn(float t, const EaseParams& params) {
    // The decaying factor is 2^-10 rather than 0 at the far end, so the ends are returned exactly.
    if (t == 0.0f || t == 1.0f) {
        return t;
    }
    const Elastic e = MakeElastic(params, 0.3f);
    const float u = t - 1.0f;
    return -e.a * std::exp2(10.0f * u) * std::sin((u - e.sigma) * kTwoPi / e.p);
}

float ElasticOut(float t, const EaseParams& params) {
    if (t == 0.0f || t == 1.0f) {
        return t;
    }
    const Elastic e = MakeElastic(params, 0.3f);
    return e.a * std::exp2(-10.0f * t) * std::sin((t - e.sigma) * kTwoPi / e.p) + 1.0f;
}

float ElasticInOut(float t, const EaseParams& params) {
    if (t == 0.0f || t == 1.0f) {
        return t;
    }
    const Elastic e = MakeElastic(params, 0.45f);
    // u runs from -1 to 1. At u = 0 the wave equals -1/a, so both branches give 0.5 whatever the
    // amplitude.
    const float u = 2.0f * t - 1.0f;
    const float wave = std::sin((u - e.sigma) * kTwoPi / e.p);
    return u < 0.0f ? -0.5f * e.a * std::exp2(10.0f * u) * wave
                    : 0.5f * e.a * std::exp2(-10.0f * u) * wave + 1.0f;
}

float BounceOut(float t) {
    // Four parabolic arcs, each touching 1 at its ends; k = (11/4)^2 makes the first arc reach 1 at t = 4/11.
    constexpr float k = 7.5625f;
    if (t < 4.0f / 11.0f) {
        return k * t * t;
    }
    if (t < 8.0f / 11.0f) {
        // Centred on the arc's lowest point, 0.75. At t = 0.5, u = -1/22 and the result is 1/64 +
        // 0.75 = 0.765625.
        const float u = t - 6.0f / 11.0f;
        return k * u * u + 0.75f;
    }
    if (t < 10.0f / 11.0f) {
        const float u = t - 9.0f / 11.0f;
        return k * u * u + 15.0f / 16.0f;
    }
    const float u = t - 21.0f / 22.0f;
    return k * u * u + 63.0f / 64.0f;
}
float BounceIn(float t) {
    return 1.0f - BounceOut(1.0f - t);
}
float BounceInOut(float t) {
    return t < 0.5f ? 0.5f * BounceIn(2.0f * t) : 0.5f * BounceOut(2.0f * t - 1.0f) + 0.5f;
}

// One family per line, as in the enum.
// clang-format off
constexpr std::array<const char*, 31> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};
// clang-format on
static_assert(kNames.size() == static_cast<std::size_t>(Ease::InOutBounce) + 1, "one name per ease");

}  // namespace

// t is used as given, without clamping. Only the back eases read overshoot, and only the elastic
// ones read amplitude and period.
float EaseValue(Ease ease, float t, const EaseParams& params) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(t * kPi));
        case Ease::InQuad:
            return PolyIn(t, 2);
        case Ease::OutQuad:
            return PolyOut(t, 2);
        case Ease::InOutQuad:
            return PolyInOut(t, 2);
        case Ease::InCubic:
            return PolyIn(t, 3);
        case Ease::OutCubic:
            return PolyOut(t, 3);
        case Ease::InOutCubic:
            return PolyInOut(t, 3);
        case Ease::InQuart:
            return PolyIn(t, 4);
        case Ease::OutQuart:
            return PolyOut(t, 4);
        case Ease::InOutQuart:
            return PolyInOut(t, 4);
        case Ease::InQuint:
            return PolyIn(t, 5);
        case Ease::OutQuint:
            return PolyOut(t, 5);
        case Ease::InOutQuint:
            return PolyInOut(t, 5);
        case Ease::InExpo:
            return ExpoIn(t);
        case Ease::OutExpo:
            return ExpoOut(t);
        case Ease::InOutExpo:
            return ExpoInOut(t);
        case Ease::InCirc:
            return CircIn(t);
        case Ease::OutCirc:
            return CircOut(t);
        case Ease::InOutCirc:
            return CircInOut(t);
        case Ease::InBack:
            return BackIn(t, params.overshoot);
        case Ease::OutBack:
            return BackOut(t, params.overshoot);
        case Ease::InOutBack:
            return BackInOut(t, params.overshoot);
        case Ease::InElastic:
            return ElasticIn(t, params);
        case Ease::OutElastic:
            return ElasticOut(t, params);
        case Ease::InOutElastic:
            return ElasticInOut(t, params);
        case Ease::InBounce:
            return BounceIn(t);
        case Ease::OutBounce:
            return BounceOut(t);
        case Ease::InOutBounce:
            return BounceInOut(t);
    }
    // Reached when the value matches no case; it then behaves as Linear.
    return t;
}

const char* EaseName(Ease ease) {
    // The unsigned conversion turns a negative value into a huge index, so one bounds test covers
    // both directions.
    const auto index = static_cast<std::size_t>(ease);
    return index < kNames.size() ? kNames[index] : "Unknown";
}

// Exact, case-sensitive match. On failure out keeps its previous value, and "Unknown" from
// EaseName is not accepted back.
bool EaseFromName(std::string_view name, Ease& out) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) {
            // The table position becomes the enum value; the static_assert checks only the number
            // of names, so reordering the enum means reordering the table too.
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

}  // namespace engine
