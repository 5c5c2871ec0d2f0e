// Recorder: captures a run into a Recording as it plays, frame by frame and pointer event by pointer event.
#pragma once

#include <filesystem>
#include <string>

#include "Recording.h"
#include "engine/core/Event.h"

namespace engine {
class FrameLoop;
class Scene;
class TouchInput;
}  // namespace engine

namespace app {

class Recorder {
public:
    /// Starts capturing `loop`'s frames and `touch`'s pointer events into `start`.
    Recorder(Recording start, engine::FrameLoop& loop, engine::TouchInput& touch);
    /// Ends the recording with the state hash of `scene` and writes it; false with `error` when it cannot.
    bool Finish(const engine::Scene& scene, const std::filesystem::path& path, std::string& error);

private:
    Recording recording_;
    std::int64_t frames_ = 0;
    engine::Subscription frameWatch_;
    engine::Subscription pointerWatch_;
};

}  // namespace app
