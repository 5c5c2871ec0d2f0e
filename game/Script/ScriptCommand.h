// ScriptCommand: one line of a UI script, parsed.
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace Tarvo {

enum class ScriptVerb {
    Tap,
    TapAt,
    Press,
    Release,
    Hold,
    Wait,
    WaitFrames,
    WaitFor,
    ExpectPanel,
    ExpectPopup,
    ExpectOverlay,
    ExpectText,
    ExpectActive,
    ExpectInteractable,
    ExpectSave,
    ExpectEvent,
    Set,
    Clock,
    Video,
    Network,
    ExpectGameTime,
    Race,
    Screenshot,
    Dump,
    ExpectLevel,
    ExpectCar,
    ExpectUpgrade,
    Open,
    Remote,
    Seed,
    Type,
    Key,
    ExpectQuit,
    ExpectSprite,
    ExpectTag,
    Level,
};

/// Which kind of view `wait-for` waits for.
enum class ScriptView { Panel, Popup };
/// What `video` does to the house rewarded video.
enum class ScriptVideo { Ready, None, Finish, Close };
/// What `race` does to the race in progress.
enum class ScriptRace { Autopilot, Win, Lose, Checkpoint };
/// The keys `key` presses.
enum class ScriptKey { Enter, Backspace, Escape };

struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Dump;
    /// 1-based line in its file.
    int line = 0;
    /// An object's name or Parent/Child path, a view class, a save field, an event name or a file, by verb.
    std::string subject;
    /// expect-text's text and type's; expect-save's and set's value as JSON text; remote's value.
    std::string value;
    /// Seconds (hold, wait, wait-for's timeout, clock), frames (wait-frames), expect-event's value or seed's seed.
    double number = 0.0;
    /// expect-event was given a value to match.
    bool hasNumber = false;
    /// tap-at's point, canvas units from the bottom left.
    glm::vec2 point{0.0f};
    /// on / shown for the expectations that take it (network on, game time frozen); for expect-popup, false means
    /// "none"; kept for expect-level, checkpoint for expect-car.
    bool on = true;
    ScriptView view = ScriptView::Panel;
    ScriptVideo video = ScriptVideo::Ready;
    ScriptRace race = ScriptRace::Autopilot;
    ScriptKey key = ScriptKey::Enter;
};

}  // namespace Tarvo
