/*
 * Turns the tuning file into a map from template name to driving values, checking names and ranges
 * on the way. Read finds and loads the file and passes its text to Parse, which collects the
 * failure in one context. The result is all or nothing: a single bad entry discards the good ones
 * too, and the caller's map stays untouched.
 */
#include "Opponents/OpponentTuningFile.h"

#include <array>

#include "Core/ContentFields.h"
#include "Opponents/OpponentContent.h"
#include "engine/platform/Storage.h"

namespace Tarvo::OpponentTuningFile {

namespace {

// A car a few metres long: its probes stay within reach of its own wheels, its speed within what a course holds.
constexpr Range kMaxSpeed{0.1, 100.0};
constexpr Range kReach{0.0, 10.0};
constexpr Range kPoint{-5.0, 5.0};

bool KnownTemplate(std::string_view name) {
    constexpr std::array kTemplates{kOpponentCar, kNewOpponentCar, kTournamentOpponentCar};
    for (std::string_view known : kTemplates) {
        if (name == known) return true;
    }
    return false;
}

}  // namespace

std::optional<OpponentTunings> Parse(const std::string& text, const std::string& source, std::string& error) {
    ContentContext c(source);
    OpponentTunings tunings;
    if (const std::optional<Json> root = ContentJson::Parse(text, c)) {
        if (!root->is_object()) c.Fail("root", "expected an object");
        // Fail does not leave the function, so the loop tests the root's type again and stops at
        // the first failure.
        for (auto it = root->begin(); root->is_object() && it != root->end() && !c.failed(); ++it) {
            if (!KnownTemplate(it.key())) {
                c.Fail(it.key(), "is no opponent template");
                break;
            }
            // Indexing creates the entry with its defaults, so members the file omits keep them:
            // an entry with only maxSpeed still has both default probe points.
            OpponentTuning& tuning = tunings[it.key()];
            Fields fields(it.value(), c, it.key());
            fields("maxSpeed", tuning.maxSpeed, kMaxSpeed)("minGroundDistanceToActivate",
                                                           tuning.minGroundDistanceToActivate, kReach)(
                "frontDetection", tuning.frontDetection, kPoint)("backDetection", tuning.backDetection, kPoint);
            fields.Done();
        }
    }
    if (!c.failed()) return tunings;
    error = c.Result().error;
    return std::nullopt;
}

ContentResult Read(const std::filesystem::path& folder, OpponentTunings& out) {
    const std::filesystem::path path = folder / kFileName;
    const std::string source = "content/" + std::string(kFileName);
    // A missing file counts as success, unlike one that exists but cannot be read.
    if (!std::filesystem::exists(path)) return {};
    const std::optional<std::string> text = engine::Storage::ReadFile(path);
    if (!text) return {source + ": cannot be read"};
    std::string error;
    std::optional<OpponentTunings> tunings = Parse(*text, source, error);
    if (!tunings) return {error};
    out = std::move(*tunings);
    return {};
}

}  // namespace Tarvo::OpponentTuningFile
