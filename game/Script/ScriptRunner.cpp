/*
 * Plays a parsed UI script against a live scene, one command at a time, and stops at the first one
 * that fails. Run hands each command to Execute, which picks a handler by verb; a handler returns
 * an empty string for success or a reason, and Run puts the command's place in the script before
 * it. Handlers that touch the scene mostly end by running a frame or more through Step, so the
 * next command sees the result. Some state carries over from command to command: the held finger,
 * the events already matched, the level object whose race was ended, and a stopped flag that stays
 * set.
 */
#include "Script/ScriptRunner.h"

#include <cmath>
#include <cstdio>

#include "Core/ApplicationManager.h"
#include "Core/GameAssets.h"
#include "Core/GameConfig.h"
#include "Core/GameManager.h"
#include "Core/UtcClock.h"
#include "Opponents/FakeId.h"
#include "Script/ScriptDump.h"
#include "Script/ScriptFinder.h"
#include "Script/ScriptSaveFields.h"
#include "Services/ZTMediation.h"
#include "Services/ZTRemoteConfig.h"
#include "UI/ViewTypeName.h"
#include "UI/AUIManager.h"
#include "UI/SpriteLibrary.h"
#include "Vehicle/AutopilotSeat.h"
#include "Vehicle/CarController.h"
#include "World/GameServices.h"
#include "World/Level.h"
#include "World/Vehicle.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"

namespace Tarvo {

namespace {

const std::string kNoManager = "this scene has no view manager";
// Given as a failure reason, so a wait or a touch cut short by the window closing fails at that
// command.
const std::string kStopped = "the run was stopped (the window closed)";
/// s of racing `race checkpoint` waits at most.
constexpr double kCheckpointTimeout = 120.0;

std::string OnOff(bool on) { return on ? "on" : "off"; }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// `%g` keeps six significant digits and drops trailing zeros: 120.0 gives "120" and 2.50 gives
// "2.5". ExpectEvent compares these texts, so a change of format changes what matches there, not
// only the messages.
std::string NumberText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

}  // namespace

// Fills in what the host left out: a frame function that drives its own FrameLoop, and printing to
// stdout. The clock offset is noted here, before any command can move it, for the destructor to
// put back.
ScriptRunner::ScriptRunner(engine::Scene& scene, ScriptHost host)
    : m_scene(scene), m_host(std::move(host)), m_touch(scene), m_clockOffsetBefore(UtcClock::offset()) {
    if (!m_host.frame) {
        m_loop = std::make_unique<engine::FrameLoop>(scene);
        // The function holds a plain pointer, since std::function needs something copyable; m_loop
        // owns the loop and must live as long as the function is called. Each frame is a fixed 1 /
        // kFrameRate s, however long it really took, and this loop never asks to stop.
        m_host.frame = [loop = m_loop.get()] {
            loop->Frame(1.0 / kFrameRate);
            return true;
        };
    }
    if (!m_host.print) m_host.print = [](const std::string& text) { std::fputs(text.c_str(), stdout); };
    // Nothing clears the flag, so ExpectQuit accepts a request made at any earlier point of the
    // run. The handler holds `this`, so the runner must stay at its address.
    m_quit = ApplicationManager::onQuitRequested.Join([this] { m_quitRequested = true; });
}

// The clock offset and the remote overrides are static and would outlive the runner. Overrides are
// cleared only when a `remote` command set one, so a run without it leaves them alone.
ScriptRunner::~ScriptRunner() {
    UtcClock::SetOffset(m_clockOffsetBefore);
    if (m_remoteSet) ZTRemoteConfig::ClearOverrides();
}

ScriptResult ScriptRunner::Run(const Script& script) {
    for (const ScriptCommand& command : script.commands) {
        if (std::string reason = Execute(command); !reason.empty()) {
            // Lifts a finger that a failed command left down. The result of this release is
            // dropped, so the reason reported stays that of the command that failed.
            if (m_pressed) Release();
            return {false, script.Where(command) + reason};
        }
    }
    // A script may end while still pressing; the finger is lifted here too, so no touch outlives
    // the run.
    if (m_pressed) Release();
    return {};
}

std::string ScriptRunner::Execute(const ScriptCommand& c) {
    switch (c.verb) {
        case ScriptVerb::Tap: return Tap(c);
        case ScriptVerb::TapAt: return TapAt(c);
        case ScriptVerb::Press: return Press(c);
        case ScriptVerb::Release: return Release();
        // Holding is only waiting: the finger put down by Press stays down until Release sends the
        // up, so nothing goes to m_touch here.
        case ScriptVerb::Hold:
        case ScriptVerb::Wait: return Seconds(c.number);
        case ScriptVerb::WaitFrames: return Frames(static_cast<std::int64_t>(c.number));
        case ScriptVerb::WaitFor: return WaitFor(c);
        case ScriptVerb::ExpectPanel:
        case ScriptVerb::ExpectPopup: return ExpectView(c);
        case ScriptVerb::ExpectOverlay: return ExpectOverlay(c);
        case ScriptVerb::ExpectText: return ExpectText(c);
        case ScriptVerb::ExpectActive: return ExpectActive(c);
        case ScriptVerb::ExpectInteractable: return ExpectInteractable(c);
        case ScriptVerb::ExpectSave: return ExpectSave(c);
        case ScriptVerb::ExpectEvent: return ExpectEvent(c);
        case ScriptVerb::Set: return Set(c);
        case ScriptVerb::Seed:
            // Draws that follow (opponents, gifts) are the same on every run, whatever ran before.
            engine::Random::Global().Seed(static_cast<std::uint64_t>(c.number));
            return {};
        case ScriptVerb::Clock:
            // Adds to the present offset, so clock commands add up: two of 3600 s put the game
            // 7200 s ahead. The seconds are rounded to whole ticks. No frame runs here.
            UtcClock::SetOffset(UtcClock::offset() +
                                std::llround(c.number * static_cast<double>(UtcClock::kTicksPerSecond)));
            return {};
        case ScriptVerb::Video: return Video(c);
        case ScriptVerb::Network:
            // The frame after the change lets the scene meet it before the next command checks
            // anything.
            engine::Device::SetNetworkReachable(c.on);
            return Frames(1);
        case ScriptVerb::ExpectGameTime: {
            // Only a scale of exactly 0 counts as frozen; a slowed game, say at 0.2, is running.
            const bool frozen = engine::Time::timeScale() == 0.0f;
            if (frozen == c.on) return {};
            return std::string("expected game time ") + (c.on ? "frozen" : "running") + ", seen time scale " +
                   std::to_string(engine::Time::timeScale());
        }
        case ScriptVerb::Race: return Race(c);
        case ScriptVerb::Screenshot: return Screenshot(c);
        case ScriptVerb::Dump: return Dump();
        case ScriptVerb::ExpectLevel: return ExpectLevel(c);
        case ScriptVerb::ExpectCar: return ExpectCar(c);
        case ScriptVerb::ExpectUpgrade: return ExpectUpgrade(c);
        case ScriptVerb::Open: return Open(c);
        case ScriptVerb::Remote: return Remote(c);
        case ScriptVerb::Type: return Type(c);
        case ScriptVerb::Key: return Key(c);
        case ScriptVerb::ExpectQuit: return ExpectQuit();
        case ScriptVerb::ExpectSprite: return ExpectSprite(c);
        case ScriptVerb::ExpectTag: return ExpectTag(c);
        case ScriptVerb::Level: return PlaceLevel(c);
    }
    // Each case above returns, so only a verb without a case gets here, and it counts as a
    // success: a new verb needs its own case.
    return {};
}

// Runs up to `count` frames and gives up at the first one refused. A count of 0 succeeds without
// running any.
std::string ScriptRunner::Frames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        if (!Step()) return kStopped;
    }
    return {};
}

bool ScriptRunner::Step() {
    // The order of the `||` matters: once the host has returned false, its frame function is not
    // called again, so a release sent after the stop cannot run another frame.
    m_stopped = m_stopped || !m_host.frame();
    return !m_stopped;
}

// Script time is counted in frames, not on a wall clock, and rounded to the nearest one: at 60
// frames a second, 0.5 s would be 30 frames and 0.004 s none.
std::string ScriptRunner::Seconds(double seconds) { return Frames(std::llround(seconds * kFrameRate)); }

// Tests `done` before the first frame and again after each one. A limit of 3 frames gives four
// tests and three steps, and a wait of 0 s still tests once. False means either that time ran out
// or that the run stopped; callers look at m_stopped to tell which.
bool ScriptRunner::Until(const std::function<bool()>& done, double seconds) {
    const std::int64_t limit = std::llround(seconds * kFrameRate);
    for (std::int64_t i = 0; i <= limit; ++i) {
        if (done()) return true;
        if (i < limit && !Step()) return false;
    }
    return false;
}

// A tap is a press in one frame and its release in the next, as a quick finger gives the touch input.
std::string ScriptRunner::Tap(const ScriptCommand& c) {
    // When Press fails before touching, there is no finger to lift. When it fails because the run
    // stopped, m_pressed is already set and Run sends the release.
    if (std::string reason = Press(c); !reason.empty()) return reason;
    return Release();
}

// Touches a canvas point without asking ScriptFinder for an object, so it fails only when the run
// stops. The point is turned into pixels once, so down and up land on the same spot. m_pressed and
// m_pressedAt are left alone: they belong to Press and Release.
std::string ScriptRunner::TapAt(const ScriptCommand& c) {
    const glm::vec2 pixels = m_touch.CanvasToPixels(c.point);
    m_touch.Down(pixels);
    if (std::string reason = Frames(1); !reason.empty()) return reason;
    m_touch.Up(pixels);
    return Frames(1);
}

// Finds the object, then asks m_touch where to aim at it; both must succeed before the finger goes
// down, so a wrong name or a bad target leaves no touch behind.
std::string ScriptRunner::Press(const ScriptCommand& c) {
    const ScriptFinder::Found found = ScriptFinder::Find(m_scene, c.subject);
    if (found.object == nullptr) return found.error;
    const ScriptTouch::Aim aim = m_touch.At(*found.object);
    if (!aim.error.empty()) return aim.error;
    m_touch.Down(aim.pixels);
    // Noted before the frame runs: if the run stops in that frame, Run still knows that a finger
    // is down and where to lift it.
    m_pressed = true;
    m_pressedAt = aim.pixels;
    return Frames(1);
}

// Lifts the finger where it went down, not where the object is now, since the object may have
// moved or gone during the hold. m_pressed is cleared before the frame, so a stop in that frame
// does not make Run release a second time.
std::string ScriptRunner::Release() {
    m_touch.Up(m_pressedAt);
    m_pressed = false;
    return Frames(1);
}

// Looked up afresh on each call and null while the scene has none, so no caller depends on a
// manager found in an earlier command.
AUIManager* ScriptRunner::Manager() const { return m_scene.FindObjectOfType<AUIManager>(); }

// An empty name also stands for a missing manager; callers that must tell the two apart check
// Manager() first.
std::string ScriptRunner::ViewName(ScriptView view) const {
    const AUIManager* manager = Manager();
    if (manager == nullptr) return {};
    return view == ScriptView::Panel ? manager->CurrentPanelName() : manager->ActivePopupName();
}

// Words the view for messages and for Dump, as "panel NAME" or, for an empty name, "no panel";
// likewise for popups.
std::string ScriptRunner::Seen(ScriptView view) const {
    const std::string name = ViewName(view);
    const char* kind = view == ScriptView::Panel ? "panel" : "popup";
    return name.empty() ? std::string("no ") + kind : std::string(kind) + " " + name;
}

// The scene may still be booting: the manager may come during the wait.
std::string ScriptRunner::WaitFor(const ScriptCommand& c) {
    if (Until([&] { return Manager() != nullptr && ViewName(c.view) == c.subject; }, c.number)) return {};
    // The stop is tested first: a stopped run may also lack a manager or the view, but the closed
    // window is the reason to report.
    if (m_stopped) return kStopped;
    if (Manager() == nullptr) return kNoManager;
    return "waited " + NumberText(c.number) + " s for " + (c.view == ScriptView::Panel ? "panel " : "popup ") +
           c.subject + ", saw " + Seen(c.view);
}

std::string ScriptRunner::ExpectView(const ScriptCommand& c) {
    if (Manager() == nullptr) return kNoManager;
    const ScriptView view = c.verb == ScriptVerb::ExpectPanel ? ScriptView::Panel : ScriptView::Popup;
    // With `on` false the wanted name is empty, so the check passes only when no view of that kind
    // has a name to give.
    const std::string wanted = c.on ? c.subject : std::string();
    if (ViewName(view) == wanted) return {};
    const std::string expected = wanted.empty() ? "no popup" : (view == ScriptView::Panel ? "panel " : "popup ") + wanted;
    return "expected " + expected + ", saw " + Seen(view);
}

std::string ScriptRunner::ExpectOverlay(const ScriptCommand& c) {
    const AUIManager* manager = Manager();
    if (manager == nullptr) return kNoManager;
    const AUITopCanvas* overlay = manager->FindTopCanvas(c.subject);
    // A missing overlay fails even when it is expected hidden, so a misspelt name cannot pass as a
    // hidden overlay.
    if (overlay == nullptr) return "the view manager has no overlay " + c.subject;
    if (overlay->Visible() == c.on) return {};
    return "expected overlay " + c.subject + (c.on ? " shown" : " hidden") + ", saw it " +
           (overlay->Visible() ? "shown" : "hidden");
}

std::string ScriptRunner::ExpectText(const ScriptCommand& c) {
    const ScriptFinder::Found found = ScriptFinder::Find(m_scene, c.subject);
    if (found.object == nullptr) return found.error;
    // Naming a button is enough to check its label, as the text may sit on a child. The whole text
    // must match exactly, and the message names the object that holds the text, which may not be
    // the one the script named.
    const auto* text = found.object->GetComponentInChildren<engine::ui::Text>();
    if (text == nullptr) return ScriptFinder::PathOf(*found.object) + " shows no text";
    if (text->text == c.value) return {};
    return "expected " + ScriptFinder::PathOf(text->object()) + " to read " + Quoted(c.value) + ", saw " +
           Quoted(text->text);
}

std::string ScriptRunner::ExpectActive(const ScriptCommand& c) {
    // Inactive objects are searched too; without that, an object that is switched off would be
    // reported as not found and expecting it off could not pass.
    const ScriptFinder::Found found = ScriptFinder::Find(m_scene, c.subject, /*includeInactive=*/true);
    if (found.object == nullptr) return found.error;
    const bool active = found.object->activeInHierarchy();
    if (active == c.on) return {};
    return "expected " + ScriptFinder::PathOf(*found.object) + " active " + OnOff(c.on) + ", saw " + OnOff(active);
}

std::string ScriptRunner::ExpectInteractable(const ScriptCommand& c) {
    const ScriptFinder::Found found = ScriptFinder::Find(m_scene, c.subject);
    if (found.object == nullptr) return found.error;
    // The handler may sit on another object than the one named, so the message below gives the
    // path of the handler's own object. An object without a handler fails whether `on` is true or
    // false.
    const engine::ui::PointerHandler* button = ScriptTouch::HandlerOf(*found.object);
    if (button == nullptr) return ScriptFinder::PathOf(*found.object) + " is not a button";
    const bool interactable = button->IsInteractable();
    if (interactable == c.on) return {};
    return "expected " + ScriptFinder::PathOf(button->object()) + " interactable " + OnOff(c.on) + ", saw " +
           OnOff(interactable);
}

std::string ScriptRunner::ExpectSave(const ScriptCommand& c) const {
    if (!ApplicationManager::isInitialized()) return "the game has no save data yet";
    // Compared as text: the expected value must be written the way ScriptSaveFields::Read writes
    // that field. The save is read only after the initialised check above.
    const std::string seen = ScriptSaveFields::Read(ApplicationManager::datas().savedDatas(), c.subject);
    if (seen == c.value) return {};
    return "expected save field " + c.subject + " " + c.value + ", saw " + seen;
}

// Each logged event matches one expectation, so a script can count repeats by expecting them again. A
// progression event goes by its status, with the level identifier as its value.
std::string ScriptRunner::ExpectEvent(const ScriptCommand& c) {
    const auto& events = m_events.events();
    // Marks go by index in the event log. Growing the list keeps the marks already made and adds
    // the new events as unmatched, which holds as long as the log only grows at its end.
    m_matched.resize(events.size(), false);
    std::string seen;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (m_matched[i]) continue;
        const ZTAnalyticsEvent& e = events[i];
        const bool design = e.category == ZTAnalyticsEvent::Category::Design;
        const std::string name = design ? e.name : std::string(LevelStatusName(e.status));
        const std::string value = design ? NumberText(static_cast<double>(e.value)) : e.progression01;
        // Without a number, any value will do. With one, both sides are compared as text: 12
        // matches a level identifier "12", while one like "level_3" can be matched only by leaving
        // the number out.
        if (name == c.subject && (!c.hasNumber || value == NumberText(c.number))) {
            m_matched[i] = true;
            return {};
        }
        // Only events not yet matched are listed, so the failure message shows what was still
        // there to expect.
        seen += (seen.empty() ? "" : ", ") + name + " " + value;
    }
    return "expected event " + c.subject + (c.hasNumber ? " " + NumberText(c.number) : "") + ", saw " +
           (seen.empty() ? "none since the last match" : seen);
}

// The currencies change through the application, so their counters and events follow as in play.
std::string ScriptRunner::Set(const ScriptCommand& c) {
    if (!ApplicationManager::isInitialized()) return "the game has no save data yet";
    GameDatas& datas = ApplicationManager::datas();
    // The target is a full copy of the save with the one field changed, worked out before anything
    // is applied. The three currency steps compare against it, and those whose amount is unchanged
    // do nothing.
    const SavedDatas wanted = ScriptSaveFields::With(datas.savedDatas(), c.subject, c.value);
    // The amounts are unsigned, so the difference is always taken from the larger side: going from
    // 100 to 40 removes 60, where `to - from` would wrap round to a huge number. Equal amounts
    // call neither function.
    const auto change = [](std::uint64_t from, std::uint64_t to, auto add, auto remove) {
        if (to > from) add(to - from);
        if (to < from) remove(from - to);
    };
    change(datas.softCurrency(), wanted.softCurrency, ApplicationManager::AddSoftCurrency,
           ApplicationManager::RemoveSoftCurrency);
    change(datas.hardCurrency(), wanted.hardCurrency, ApplicationManager::AddHardCurrency,
           ApplicationManager::RemoveHardCurrency);
    change(datas.savedDatas().totalSkipItTokens, wanted.totalSkipItTokens, ApplicationManager::AddSkipTokens,
           ApplicationManager::RemoveSkipTokens);
    datas.SetSavedDatas(wanted);
    ApplicationManager::SaveGameDatas();
    return {};
}

std::string ScriptRunner::Video(const ScriptCommand& c) {
    switch (c.video) {
        case ScriptVideo::Ready:
            if (ZTMediation::IsShowing()) return "a video is showing";
            ZTMediation::MakeReady();
            break;
        case ScriptVideo::None:
            if (ZTMediation::IsShowing()) return "a video is showing";
            ZTMediation::Withhold();
            // The application is told to look again, so that what it offers follows the withheld
            // video. Before the application exists there is nothing to refresh.
            if (ApplicationManager* app = ApplicationManager::singleton()) app->RefreshRewardedVideoAvailability();
            break;
        case ScriptVideo::Finish:
            // FinishShowing itself reports whether a video was there to finish; closing, below,
            // has to ask first.
            if (!ZTMediation::FinishShowing()) return "no video is showing";
            break;
        case ScriptVideo::Close:
            if (!ZTMediation::IsShowing()) return "no video is showing";
            ZTMediation::CloseRewarded();
            break;
    }
    return Frames(1);
}

std::string ScriptRunner::Race(const ScriptCommand& c) {
    if (c.race == ScriptRace::Autopilot) {
        // The seat is made once and reused by later autopilot commands. It is persistent so that
        // it outlives the loading of a level, and this branch comes before the race check, so a
        // script can ask for the autopilot ahead of the race.
        if (!m_autopilotSeat) {
            engine::Object& seat = m_scene.CreateObject("ScriptAutopilotSeat");
            seat.SetPersistent(true);
            seat.AddComponent<AutopilotSeat>();
            m_autopilotSeat = seat;
        }
        return {};
    }
    Level* level = GameManager::currentLevel();
    if (level == nullptr || GameManager::gameStateNow() != GameState::InGame) return "no race is running";
    if (c.race == ScriptRace::Checkpoint) {
        // The level is fetched again at each test rather than captured, since it may be replaced
        // while the frames run. A checkpoint that is already set succeeds at once, without a
        // frame.
        if (Until([] {
                const Level* now = GameManager::currentLevel();
                return now != nullptr && now->checkpointSet();
            }, kCheckpointTimeout)) {
            return {};
        }
        return m_stopped ? kStopped : "no checkpoint recorded within " + NumberText(kCheckpointTimeout) + " s";
    }
    // Noted before the level is told of its end, as what follows may replace it; ExpectLevel later
    // compares this object with the current one. The separate flag still tells that a race was
    // ended when this reference has become empty.
    m_endedLevel = level->object();
    m_endedAnyRace = true;
    if (c.race == ScriptRace::Win) {
        level->OnLevelWon();
    } else {
        level->OnLevelFailed(0.0f);
    }
    return Frames(1);
}

std::string ScriptRunner::ExpectLevel(const ScriptCommand& c) const {
    if (!m_endedAnyRace) return "no race was ended by race win or race lose";
    const Level* level = GameManager::currentLevel();
    // Kept means the very same object, not just a level of the same name. An old object that is
    // gone, or no level at all, counts as not kept, so expecting a reload also passes when there
    // is no current level.
    const bool kept = level != nullptr && m_endedLevel && m_endedLevel.get() == &level->object();
    if (kept == c.on) return {};
    return std::string("expected the level ") + (c.on ? "kept" : "reloaded") + ", saw it " +
           (kept ? "kept" : level == nullptr ? "gone" : "reloaded");
}

// Within a couple of metres: the car is dropped a metre above the ground under its place and settles.
std::string ScriptRunner::ExpectCar(const ScriptCommand& c) const {
    // Only x is compared, so the height lost while settling does not matter. With the place at x
    // 100, a car from 97.5 to 102.5 passes and one at 103 fails.
    constexpr float kNear = 2.5f;
    const Level* level = GameManager::currentLevel();
    const Vehicle* car = level != nullptr ? level->vehicle() : nullptr;
    if (car == nullptr) return "no car is racing";
    const engine::Object* place = nullptr;
    if (c.on) {
        // The last checkpoint is asked for only once one is set. The place compared is its
        // vehicleTFM, not the checkpoint object itself.
        const Checkpoint* checkpoint = level->checkpointSet() ? level->lastCheckpoint() : nullptr;
        if (checkpoint == nullptr) return "the level has no checkpoint recorded";
        place = checkpoint->vehicleTFM.get();
    } else {
        place = level->m_vehicleSpawner.get();
    }
    if (place == nullptr) return "the level has no such place";
    const float x = car->transform().position().x;
    const float at = place->transform().position().x;
    if (std::abs(x - at) <= kNear) return {};
    return std::string("expected the car at the ") + (c.on ? "checkpoint" : "start") + " (x " +
           NumberText(static_cast<double>(at)) + "), saw it at x " + NumberText(static_cast<double>(x));
}

std::string ScriptRunner::ExpectUpgrade(const ScriptCommand& c) const {
    const Level* level = GameManager::currentLevel();
    // A vehicle that is not a CarController gives null here and is reported like a missing car.
    const auto* car = level != nullptr ? dynamic_cast<const CarController*>(level->vehicle()) : nullptr;
    const GameServices& services = GameServices::Current();
    if (car == nullptr || !services.filled()) return "no car is racing";
    const GameDatas& datas = *services.datas;
    const UnlockableContentScriptable* selected = datas.GetCurrentUnlockableContent(UnlockableContentType::CAR);
    if (selected == nullptr) return "no car is selected";
    const auto wanted = static_cast<int>(std::lround(c.number));
    const float speed = selected->carDatas.GetCarStat(wanted, services.config->game.carUpgradeCount).wheelSpeed;
    // The level number alone is not enough: the wheel speed must be the one GetCarStat gives for
    // that level, and the torque that of the selected car, so a car with the right number but
    // another car's figures fails. The floats are compared without tolerance, so the car must hold
    // exactly the value worked out here.
    if (car->upgradeLevel() == wanted && car->upgradedWheelSpeed() == speed &&
        car->carTorque() == selected->carDatas.carTorque) {
        return {};
    }
    return "expected the " + selected->name + " at upgrade " + std::to_string(wanted) + " (wheel speed " +
           NumberText(static_cast<double>(speed)) + "), saw upgrade " + std::to_string(car->upgradeLevel()) +
           " (wheel speed " + NumberText(static_cast<double>(car->upgradedWheelSpeed())) + ", torque " +
           NumberText(static_cast<double>(car->carTorque())) + ")";
}

std::string ScriptRunner::Open(const ScriptCommand& c) {
    AUIManager* manager = Manager();
    if (manager == nullptr) return kNoManager;
    // `typeid(*view)` gives the actual class of the view, though the list holds it by a base type.
    // The null test must come first, as typeid of a dereferenced null pointer throws.
    const auto named = [&c](const engine::Component* view) {
        return view != nullptr && ShortTypeName(FullTypeName(typeid(*view))) == c.subject;
    };
    if (c.view == ScriptView::Panel) {
        for (const auto& ref : manager->m_panels) {
            AUIPanel* panel = ref.get();
            if (!named(panel)) continue;
            manager->OpenPanel(typeid(*panel), true, false);
            return Frames(1);
        }
        return "the view manager has no panel " + c.subject;
    }
    for (const auto& ref : manager->m_popups) {
        AUIPopup* popup = ref.get();
        if (!named(popup)) continue;
        manager->OpenPopup(typeid(*popup));
        return Frames(1);
    }
    return "the view manager has no popup " + c.subject;
}

// The remote values are read once, a few frames into the launch: a script sets them before that.
std::string ScriptRunner::Remote(const ScriptCommand& c) {
    // An override added after the values were read would come too late, so it is refused with a
    // reason.
    if (ApplicationManager::isInitialized() && ApplicationManager::config().isInitialized) {
        return "the remote values were already read: put remote before the first wait";
    }
    ZTRemoteConfig::AddOverride(c.subject, c.value);
    m_remoteSet = true;
    return {};
}

// Typing and keys arrive as the window shell hands over the keyboard's (physical or on screen).
std::string ScriptRunner::Type(const ScriptCommand& c) {
    // The whole text goes out in one call. Nothing checks that a field is listening, so a script
    // should follow with an expectation to be sure that the text arrived.
    engine::Application::onTextInput.Raise(c.value);
    return Frames(1);
}

std::string ScriptRunner::Key(const ScriptCommand& c) {
    switch (c.key) {
        case ScriptKey::Enter: engine::Application::onKey.Raise(engine::ShellKey::Enter); break;
        case ScriptKey::Backspace: engine::Application::onKey.Raise(engine::ShellKey::Backspace); break;
        case ScriptKey::Escape: engine::Application::onKey.Raise(engine::ShellKey::Escape); break;
    }
    return Frames(1);
}

std::string ScriptRunner::ExpectQuit() const {
    return m_quitRequested ? std::string() : "expected the game to have asked to quit, it has not";
}

std::string ScriptRunner::ExpectSprite(const ScriptCommand& c) {
    const ScriptFinder::Found found = ScriptFinder::Find(m_scene, c.subject);
    if (found.object == nullptr) return found.error;
    // A button's face is an image too: the picture is the first image inside that has one.
    const engine::ui::Image* image = nullptr;
    for (const engine::ui::Image* candidate : found.object->GetComponentsInChildren<engine::ui::Image>()) {
        // The first image is kept as a fallback and gives way to the first one with a texture.
        // With A empty, B and C textured, A is taken, then B, and the loop ends. If none has a
        // texture, A stays and the message says "no sprite".
        if (image == nullptr || (image->sprite.texture == nullptr && candidate->sprite.texture != nullptr)) image = candidate;
        if (image->sprite.texture != nullptr) break;
    }
    if (image == nullptr) return ScriptFinder::PathOf(*found.object) + " shows no image";
    const auto& shown = image->sprite.texture;
    // Textures are compared, not names, so two library names sharing a texture both pass. Has
    // comes before Get, so a name the library lacks fails the check without being fetched.
    if (shown != nullptr && SpriteLibrary::Has(c.value) && SpriteLibrary::Get(c.value).texture == shown) return {};
    std::string seen = shown == nullptr ? "no sprite" : "a sprite outside the library";
    // Looks for a name only to word the message. The loop does not stop early, so when names share
    // the texture the last one is shown.
    for (const std::string& name : SpriteLibrary::Names()) {
        if (shown != nullptr && SpriteLibrary::Get(name).texture == shown) seen = name;
    }
    return "expected " + ScriptFinder::PathOf(image->object()) + " to show " + c.value + ", saw " + seen;
}

std::string ScriptRunner::ExpectTag(const ScriptCommand& c) const {
    const Level* level = GameManager::currentLevel();
    const Vehicle* car = level != nullptr ? level->vehicle() : nullptr;
    const engine::Object* holder = car != nullptr ? car->fakeId.get() : nullptr;
    // The tag is a component on the object the car refers to. Any missing link, from the level
    // down to the component, ends in the same reason below.
    const FakeId* tag = holder != nullptr ? holder->GetComponent<FakeId>() : nullptr;
    if (tag == nullptr) return "the player's car carries no name tag";
    if (tag->nickname() == c.subject && tag->flagSprite() == c.value) return {};
    return "expected the player's tag to read " + Quoted(c.subject) + " with " + c.value + ", saw " +
           Quoted(tag->nickname()) + " with " + (tag->flagSprite().empty() ? "no flag" : tag->flagSprite());
}

std::string ScriptRunner::PlaceLevel(const ScriptCommand& c) {
    const GameServices& services = GameServices::Current();
    GameManager* game = GameManager::Instance();
    if (game == nullptr || services.assets == nullptr) return "the game has no level flow yet";
    // Checked before loading, so a wrong name gives a reason and leaves the game where it was.
    if (!services.assets->HasLevel(c.subject)) return "the catalogue lists no level " + c.subject;
    if (GameManager::gameStateNow() == GameState::InGame) return "a race is running";
    // Out of the progression, as a nation's level is raced.
    game->LoadLevel(c.subject, -1);
    return Frames(2);
}

std::string ScriptRunner::Screenshot(const ScriptCommand& c) {
    // The constructor fills in frame and print but not this one, so a host without a renderer is
    // told here. The subject goes to the host as the name to save under.
    if (!m_host.screenshot) return "this run has no renderer to take a screenshot with";
    if (!m_host.screenshot(c.subject)) return "could not save " + c.subject;
    return {};
}

// Goes through the host's print and never fails a run. While the scene has no view manager, the
// line of views is left out and only the scene is written.
std::string ScriptRunner::Dump() {
    // The views first: what expect-panel and expect-popup would see.
    if (Manager() != nullptr) m_host.print(Seen(ScriptView::Panel) + ", " + Seen(ScriptView::Popup) + "\n");
    m_host.print(ScriptDump::Write(m_scene));
    return {};
}

}  // namespace Tarvo
