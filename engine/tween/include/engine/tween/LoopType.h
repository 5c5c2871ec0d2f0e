// LoopType: how a looping tween or sequence replays.
#pragma once

namespace engine {

/// Restart replays from the start values; Yoyo plays every odd-numbered loop time-reversed (each direction is one
/// loop); Incremental adds the change again on each loop (a sequence treats it as Restart).
enum class LoopType { Restart, Yoyo, Incremental };

}  // namespace engine
