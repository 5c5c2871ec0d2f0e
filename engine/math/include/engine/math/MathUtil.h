// MathUtil: small scalar helpers (interpolation, wrapping, angle differences, tolerant comparison).
#pragma once

namespace engine {

/// a + (b - a) * t with t clamped to 0..1.
float Lerp(float a, float b, float t);
/// a + (b - a) * t for any t (extrapolates outside 0..1).
float LerpUnclamped(float a, float b, float t);
/// The t in 0..1 at which Lerp(a, b, t) gives v, clamped; 0 when a == b.
float InverseLerp(float a, float b, float v);
/// t wrapped into [0, length), e.g. Repeat(-1, 360) = 359. A length of 0 or less gives 0.
float Repeat(float t, float length);
/// The shortest signed turn from current to target, in degrees, in [-180, 180].
float DeltaAngle(float current, float target);
/// current moved towards target by at most maxDelta (same units), never past it. A negative maxDelta moves
/// away.
float MoveTowards(float current, float target, float maxDelta);
/// True if a and b are equal up to a relative 1e-6 of the larger magnitude; the absolute floor near zero is
/// 8 × the smallest subnormal float, so near zero only practically exact zeros compare equal, as common
/// engines do.
bool Approximately(float a, float b);

}  // namespace engine
