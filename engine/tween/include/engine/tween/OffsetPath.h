// OffsetPath: the segmented swing of a punch or a shake, as offsets from the start value over time.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/math/Ease.h"

namespace engine {

class Random;

/// A chain of segments, each running from the previous target (the first from 0) to its own target, eased within
/// the segment. The last target is always 0, so the path ends exactly on the start value.
class OffsetPath {
public:
    struct Segment {
        float duration;    // s
        glm::vec3 target;  // offset from the start value at the segment's end
    };

    /// A punch towards `punch` and back, swinging past the start with `elasticity` (clamped 0..1). `vibrato` is
    /// oscillations per second: N = max(2, trunc(vibrato × duration)) segments (in float, as the game was tuned),
    /// lasting duration·2(i+1)/(N(N+1)) each; every segment eases out-quad.
    static OffsetPath Punch(glm::vec3 punch, float duration, int vibrato, float elasticity);
    /// A shake of `strength` per axis in directions drawn from `random`: the direction turns in the x–y plane (the
    /// course's plane) by 180° ± up to `randomness` degrees per segment, the z axis following its cosine like x.
    /// With `fadeOut` the segments grow like a punch's and the magnitude drops by a 1/N of the strength each;
    /// otherwise they are equal and full strength. Segments are linear.
    static OffsetPath Shake(glm::vec3 strength, float duration, int vibrato, float randomness, bool fadeOut,
                            Random& random);

    /// The offset at `seconds` from the start, held at 0 past the end.
    glm::vec3 At(float seconds) const;
    const std::vector<Segment>& segments() const { return segments_; }
    float duration() const;

private:
    OffsetPath(std::vector<Segment> segments, Ease ease) : segments_(std::move(segments)), ease_(ease) {}

    std::vector<Segment> segments_;
    Ease ease_;
};

}  // namespace engine
