#include "engine/math/Curve.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr double kDefaultWeight = 1.0 / 3.0;

bool OutWeighted(const Keyframe& k) {
    return k.weightedMode == WeightedMode::Out || k.weightedMode == WeightedMode::Both;
}
bool InWeighted(const Keyframe& k) {
    return k.weightedMode == WeightedMode::In || k.weightedMode == WeightedMode::Both;
}

float Hermite(const Keyframe& a, const Keyframe& b, float u) {
    const float dt = b.time - a.time;
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const float h10 = u3 - 2.0f * u2 + u;
    const float h01 = -2.0f * u3 + 3.0f * u2;
    const float h11 = u3 - u2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

// One coordinate of a cubic Bézier with control values p0..p3 at parameter s, and its derivative.
double Bezier(double p0, double p1, double p2, double p3, double s) {
    const double r = 1.0 - s;
    return r * r * r * p0 + 3.0 * r * r * s * p1 + 3.0 * r * s * s * p2 + s * s * s * p3;
}
double BezierSlope(double p0, double p1, double p2, double p3, double s) {
    const double r = 1.0 - s;
    return 3.0 * (r * r * (p1 - p0) + 2.0 * r * s * (p2 - p1) + s * s * (p3 - p2));
}

// Solves x(s) = u on [0, 1] for the normalised time polynomial with control times 0, w0, 1 - w1, 1. With
// weights in 0..1 x is monotone, so a bracket always holds the root: Newton converges in a few steps from s =
// u, and a step that would leave the bracket (or a flat slope near an end) falls back to bisection.
double SolveBezierParameter(double w0, double w1, double u) {
    const double x1 = w0;
    const double x2 = 1.0 - w1;
    double lo = 0.0;
    double hi = 1.0;
    double s = u;
    for (int i = 0; i < 40; ++i) {
        const double f = Bezier(0.0, x1, x2, 1.0, s) - u;
        if (std::abs(f) < 1e-10) {
            break;
        }
        if (f < 0.0) {
            lo = s;
        } else {
            hi = s;
        }
        const double slope = BezierSlope(0.0, x1, x2, 1.0, s);
        const double next = slope > 0.0 ? s - f / slope : lo;  // lo fails the bracket test: bisect
        s = (next > lo && next < hi) ? next : 0.5 * (lo + hi);
    }
    return s;
}

float Weighted(const Keyframe& a, const Keyframe& b, float u) {
    const double w0 =
        OutWeighted(a) ? std::clamp(static_cast<double>(a.outWeight), 0.0, 1.0) : kDefaultWeight;
    const double w1 = InWeighted(b) ? std::clamp(static_cast<double>(b.inWeight), 0.0, 1.0) : kDefaultWeight;
    const auto v0 = static_cast<double>(a.value);
    const auto v1 = static_cast<double>(b.value);
    const double du = static_cast<double>(u);
    if (w0 == 0.0 && w1 == 0.0) {
        // All four control points lie on the chord; the solver would crawl because x'(s) vanishes at both
        // ends.
        return static_cast<float>(v0 + (v1 - v0) * du);
    }
    const double dt = static_cast<double>(b.time) - static_cast<double>(a.time);
    const double y1 = v0 + w0 * dt * static_cast<double>(a.outTangent);
    const double y2 = v1 - w1 * dt * static_cast<double>(b.inTangent);
    const double s = SolveBezierParameter(w0, w1, du);
    return static_cast<float>(Bezier(v0, y1, y2, v1, s));
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& x, const Keyframe& y) { return x.time < y.time; });
    // Stable sort keeps the earlier of two equal-time keys first, so unique keeps it and drops the later one.
    keys_.erase(std::unique(keys_.begin(), keys_.end(),
                            [](const Keyframe& x, const Keyframe& y) { return x.time == y.time; }),
                keys_.end());
}

int Curve::FindInsertIndex(float time) const {
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == time) {
        return -1;
    }
    return static_cast<int>(it - keys_.begin());
}

int Curve::AddKey(const Keyframe& key) {
    const int index = FindInsertIndex(key.time);
    if (index >= 0) {
        keys_.insert(keys_.begin() + index, key);
    }
    return index;
}

int Curve::AddKey(float time, float value) {
    return AddKey(Keyframe{.time = time, .value = value});
}

void Curve::RemoveKey(int index) {
    if (index >= 0 && index < length()) {
        keys_.erase(keys_.begin() + index);
    }
}

int Curve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) {
        return -1;
    }
    if (keys_[static_cast<std::size_t>(index)].time == key.time) {
        keys_[static_cast<std::size_t>(index)] = key;
        return index;
    }
    if (FindInsertIndex(key.time) < 0) {
        return -1;
    }
    RemoveKey(index);
    return AddKey(key);
}

void Curve::Clear() {
    keys_.clear();
}

const Keyframe& Curve::operator[](int i) const {
    assert(i >= 0 && i < length());
    return keys_[static_cast<std::size_t>(i)];
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (!(time > first.time)) {  // also catches NaN, so a bad time never reaches the segment search
        return first.value;
    }
    if (time >= last.time) {
        return last.value;
    }
    // First key strictly after time; it exists and is not the first key because first.time < time <
    // last.time.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float u = (time - a.time) / (b.time - a.time);
    if (!OutWeighted(a) && !InWeighted(b)) {
        return Hermite(a, b, u);
    }
    return Weighted(a, b, u);
}

float Curve::firstTime() const {
    return keys_.empty() ? 0.0f : keys_.front().time;
}
float Curve::lastTime() const {
    return keys_.empty() ? 0.0f : keys_.back().time;
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    Curve curve;
    curve.AddKey(Keyframe{.time = t0, .value = v0, .inTangent = slope, .outTangent = slope});
    curve.AddKey(Keyframe{.time = t1, .value = v1, .inTangent = slope, .outTangent = slope});
    return curve;
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    Curve curve;
    curve.AddKey(t0, v0);
    curve.AddKey(t1, v1);
    return curve;
}

}  // namespace engine
