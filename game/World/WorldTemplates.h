// WorldTemplates: the course furniture built in code: checkpoint, diamond, start line and podium.
#pragma once

namespace engine {
class Object;
}

namespace Tarvo {

/// Registers "Checkpoint" and "Diamond" unless templates of those names exist (content may
/// bring its own looks).
class WorldTemplates {
public:
    static void RegisterMissing();
    static void BuildCheckpoint(engine::Object& root);
    static void BuildDiamond(engine::Object& root);
    /// A chequered strip across the road where an opponent starts.
    static void BuildStartLine(engine::Object& root);
    /// A stand-in podium of three steps (2nd, 1st, 3rd from the left), visual only, until the podium's own
    /// behaviour brings its template.
    static void BuildPodium(engine::Object& root);
};

}  // namespace Tarvo
