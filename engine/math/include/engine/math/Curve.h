// Curve: a keyed animation curve (Hermite or weighted Bézier segments), evaluated by time.
#pragma once

#include <vector>

namespace engine {

/// Which sides of a key use their weight. A side that is not weighted behaves as weight 1/3.
enum class WeightedMode { None, In, Out, Both };

/// One key of a Curve. Tangents are slopes in value units per time unit; weights are fractions (0..1) of the
/// time span of the adjacent segment.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    float inWeight = 1.0f / 3.0f;
    float outWeight = 1.0f / 3.0f;
    WeightedMode weightedMode = WeightedMode::None;
};

/// A curve through keys sorted by time, no two at the same time. Between two keys the curve is a cubic
/// Hermite segment, or a cubic Bézier in the (time, value) plane when the left key's out side or the right
/// key's in side is weighted. Outside the keys the end values are held.
class Curve {
public:
    Curve() = default;
    /// Keys in any order; a key at a time already taken by an earlier key in the list is dropped.
    explicit Curve(std::vector<Keyframe> keys);

    /// Inserts in time order. Returns the new key's index, or -1 (curve unchanged) if a key at that time
    /// exists.
    int AddKey(const Keyframe& key);
    /// Inserts a key with flat tangents and default weights; same result as AddKey(Keyframe).
    int AddKey(float time, float value);
    /// Removes the key at index; an index out of range is ignored.
    void RemoveKey(int index);
    /// Replaces the key at index by key (which may have another time) and returns its new index. Returns -1
    /// and leaves the curve unchanged if index is out of range or another key already sits at key.time.
    int MoveKey(int index, const Keyframe& key);
    void Clear();

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    /// The key at index i, 0 <= i < length().
    const Keyframe& operator[](int i) const;

    /// The value at time (same time units as the keys). Before the first key the first value, after the last
    /// key the last value; a single key gives a constant, no keys give 0. O(log n) in the number of keys.
    float Evaluate(float time) const;

    /// Time of the first / last key; 0 for an empty curve.
    float firstTime() const;
    float lastTime() const;

    /// A straight line from (t0, v0) to (t1, v1): both tangents equal the slope. With t0 == t1 a single key.
    static Curve Linear(float t0, float v0, float t1, float v1);
    /// Flat tangents at both ends (the smoothstep shape). With t0 == t1 a single key.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

private:
    int FindInsertIndex(float time) const;

    std::vector<Keyframe> keys_;
};

}  // namespace engine
