/*
 * Fills a Recording from two event subscriptions, one for frames and one for pointer events. Both
 * share a frame counter, which places the pointer events between frames.
 */
#include "Recorder.h"

#include "Replay.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/TouchInput.h"

namespace app {

Recorder::Recorder(Recording start, engine::FrameLoop& loop, engine::TouchInput& touch)
    : recording_(std::move(start)) {
    frameWatch_ = loop.onFrame.Join([this](double seconds) {
        ++frames_;
        auto& runs = recording_.frames;
        // Equal deltas in a row share one run: 1/60, 1/60, 1/30 become {2, 1/60} and {1, 1/30}.
        // The comparison is exact because the replay must feed back the same doubles.
        if (!runs.empty() && runs.back().seconds == seconds) {
            ++runs.back().count;
        } else {
            runs.push_back({1, seconds});
        }
    });
    pointerWatch_ = touch.onPointer.Join([this](engine::PointerKind kind, glm::vec2 pixels) {
        recording_.pointers.push_back({frames_, kind, pixels});
    });
}

bool Recorder::Finish(const engine::Scene& scene, const std::filesystem::path& path, std::string& error) {
    // Both watches end first, so nothing more is added while the state is hashed and written.
    frameWatch_.Reset();
    pointerWatch_.Reset();
    recording_.hash = Replay::StateHash(scene);
    return recording_.Save(path, error);
}

}  // namespace app
