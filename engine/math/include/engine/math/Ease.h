// Ease: the classic Penner easing functions, by name, as pure functions of normalised time.
#pragma once

#include <string_view>

namespace engine {

/// The easing functions. Names are those written in content files ("Linear", "InSine", ...).
// One family per line.
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// Tuning of the back and elastic eases; the other eases ignore it.
struct EaseParams {
    /// Back overshoot s (unitless). 1.70158 overshoots out-back by 10 %. In-out back scales it by 1.525.
    float overshoot = 1.70158f;
    /// Elastic amplitude a (fraction of the change); values below 1 act as 1.
    float amplitude = 1.0f;
    /// Elastic period p as a fraction of the duration; 0 picks 0.3 for in and out, 0.45 for in-out.
    float period = 0.0f;
};

/// The eased fraction at normalised time t (0 at the start, 1 at the end). Every ease maps 0 to 0 and 1 to 1;
/// back and elastic leave 0..1 in between. t outside 0..1 is extrapolated by the same formula.
float EaseValue(Ease ease, float t, const EaseParams& params = {});

/// The content-file name of an ease, e.g. "OutQuad"; "Unknown" for a value outside the enum.
const char* EaseName(Ease ease);

/// Parses a content-file name (exact, case-sensitive). Returns false and leaves out untouched if unknown.
bool EaseFromName(std::string_view name, Ease& out);

}  // namespace engine
