// WorldTemplates: the course furniture built in code: checkpoint, diamond, start line and podium.
#pragma once

namespace engine {
class Object;
}

namespace Tarvo {

/// Registers "Checkpoint", "Diamond", "StartLine" and "Podium" unless templates of those names exist (content may
/// bring its own looks).
class WorldTemplates {
public:
    static void RegisterMissing();
    static void BuildCheckpoint(engine::Object& root);
    static void BuildDiamond(engine::Object& root);
    /// A chequered strip across the road where an opponent starts.
    static void BuildStartLine(engine::Object& root);
};

}  // namespace Tarvo
