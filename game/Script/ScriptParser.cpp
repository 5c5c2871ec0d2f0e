/*
 * Turns the text of a UI script into a list of commands, or into one error with file and line.
 * Parse cuts the text into lines, SplitWords cuts a line into words, and the table of forms gives
 * the verb and the permitted argument count. LineReader then fills the command from the arguments,
 * and CheckTouchOrder follows presses and releases across lines. Parsing stops at the first fault,
 * and no partial script is returned.
 */
#include "Script/ScriptParser.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "Script/ScriptSaveFields.h"
#include "engine/platform/Storage.h"

namespace Tarvo {

namespace {

// Remembers the quotes because they are stripped from the text: a quoted first word is no command,
// and save values are read with the flag in hand.
struct Word {
    std::string text;
    bool quoted = false;
};

// The argument limits do more than guard the usage: LineReader indexes its arguments relying on
// them.
struct Form {
    std::string_view name;
    ScriptVerb verb;
    std::string_view usage;
    std::size_t minArgs;
    std::size_t maxArgs;
};

// A new command needs a row here and a case in LineReader::Read. Without the case it would parse,
// but its arguments would be dropped.
constexpr std::array kForms{
    Form{"tap", ScriptVerb::Tap, "tap NAME", 1, 1},
    Form{"tap-at", ScriptVerb::TapAt, "tap-at X Y", 2, 2},
    Form{"press", ScriptVerb::Press, "press NAME", 1, 1},
    Form{"release", ScriptVerb::Release, "release", 0, 0},
    Form{"hold", ScriptVerb::Hold, "hold SECONDS", 1, 1},
    Form{"wait", ScriptVerb::Wait, "wait SECONDS", 1, 1},
    Form{"wait-frames", ScriptVerb::WaitFrames, "wait-frames N", 1, 1},
    Form{"wait-for", ScriptVerb::WaitFor, "wait-for panel|popup CLASS [TIMEOUT]", 2, 3},
    Form{"expect-panel", ScriptVerb::ExpectPanel, "expect-panel CLASS", 1, 1},
    Form{"expect-popup", ScriptVerb::ExpectPopup, "expect-popup CLASS|none", 1, 1},
    Form{"expect-overlay", ScriptVerb::ExpectOverlay, "expect-overlay CLASS shown|hidden", 2, 2},
    Form{"expect-text", ScriptVerb::ExpectText, "expect-text NAME \"VALUE\"", 2, 2},
    Form{"expect-active", ScriptVerb::ExpectActive, "expect-active NAME on|off", 2, 2},
    Form{"expect-interactable", ScriptVerb::ExpectInteractable, "expect-interactable NAME on|off", 2, 2},
    Form{"expect-save", ScriptVerb::ExpectSave, "expect-save FIELD VALUE", 2, 2},
    Form{"expect-event", ScriptVerb::ExpectEvent, "expect-event NAME [VALUE]", 1, 2},
    Form{"set", ScriptVerb::Set, "set FIELD VALUE", 2, 2},
    Form{"clock", ScriptVerb::Clock, "clock +SECONDS", 1, 1},
    Form{"video", ScriptVerb::Video, "video ready|none|finish|close", 1, 1},
    Form{"network", ScriptVerb::Network, "network on|off", 1, 1},
    Form{"expect-game-time", ScriptVerb::ExpectGameTime, "expect-game-time frozen|running", 1, 1},
    Form{"race", ScriptVerb::Race, "race autopilot|win|lose|checkpoint", 1, 1},
    Form{"screenshot", ScriptVerb::Screenshot, "screenshot FILE", 1, 1},
    Form{"dump", ScriptVerb::Dump, "dump", 0, 0},
    Form{"expect-level", ScriptVerb::ExpectLevel, "expect-level kept|reloaded", 1, 1},
    Form{"expect-car", ScriptVerb::ExpectCar, "expect-car checkpoint|start", 1, 1},
    Form{"expect-upgrade", ScriptVerb::ExpectUpgrade, "expect-upgrade LEVEL", 1, 1},
    Form{"open", ScriptVerb::Open, "open panel|popup CLASS", 2, 2},
    Form{"remote", ScriptVerb::Remote, "remote KEY VALUE", 2, 2},
    Form{"seed", ScriptVerb::Seed, "seed N", 1, 1},
    Form{"type", ScriptVerb::Type, "type \"TEXT\"", 1, 1},
    Form{"key", ScriptVerb::Key, "key enter|backspace|escape", 1, 1},
    Form{"expect-quit", ScriptVerb::ExpectQuit, "expect-quit", 0, 0},
    Form{"expect-sprite", ScriptVerb::ExpectSprite, "expect-sprite NAME SPRITE", 2, 2},
    Form{"expect-tag", ScriptVerb::ExpectTag, "expect-tag \"NAME\" FLAG", 2, 2},
    Form{"level", ScriptVerb::Level, "level NAME", 1, 1},
};

/// Splits a line into words; false (and `error`) on an unclosed quote. A `#` outside quotes ends the line.
bool SplitWords(std::string_view line, std::vector<Word>& words, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '#') {
            // Words found before the `#` stand, so a comment may follow a command.
            return true;
        } else if (c == '"') {
            Word word{{}, true};
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                // A backslash escapes just a quote or another backslash. Before other characters
                // it stays in the text, so `a\nb` remains four characters.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
                word.text += line[i];
            }
            // The loop ends at the closing quote or at the end of the line, and the latter means
            // it was never closed. A quoted word cannot run on to the next line.
            if (i >= line.size()) {
                error = "unclosed quote";
                return false;
            }
            // Steps over the closing quote. No blank is required after it, so `"a"b` gives the two
            // words a and b.
            ++i;
            // Pushed even when empty, so `""` counts as an argument.
            words.push_back(std::move(word));
        } else {
            // A quote inside a bare word does not end it and stays as an ordinary character, while
            // `#` ends it even without a blank: `tap#x` reads as tap.
            const std::size_t end = line.find_first_of(" \t#", i);
            words.push_back({std::string(line.substr(i, end - i)), false});
            i = end == std::string_view::npos ? line.size() : end;
        }
    }
    return true;
}

bool ReadNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole word has to be consumed, so "3s" fails, and the finite test turns away "inf" and
    // "nan", which from_chars accepts. `out` may have been written even when this is false.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

/// Turns the words after the command name into a command; empty on success, else the reason.
class LineReader {
public:
    // Holds references to the form and the command, so both must outlive the reader; Parse uses it
    // within a single expression.
    LineReader(const Form& form, std::vector<Word> args, ScriptCommand& command)
        : m_form(form), m_args(std::move(args)), m_command(command) {}

    // Expects as many arguments as the form allows, which Parse has checked. Helpers that return
    // bool leave their reason in m_error, and those that return a string hand it over directly.
    std::string Read() {
        ScriptCommand& c = m_command;
        switch (m_form.verb) {
            case ScriptVerb::Tap:
            case ScriptVerb::Press:
            case ScriptVerb::Level:
            case ScriptVerb::ExpectPanel:
            case ScriptVerb::Screenshot: c.subject = Arg(0); return {};
            case ScriptVerb::Release:
            case ScriptVerb::ExpectQuit:
            case ScriptVerb::Dump: return {};
            case ScriptVerb::Type: c.value = Arg(0); return {};
            case ScriptVerb::ExpectSprite:
            case ScriptVerb::ExpectTag:
                c.subject = Arg(0);
                c.value = Arg(1);
                return {};
            case ScriptVerb::Key: return Pick(c.key, {"enter", "backspace", "escape"});
            case ScriptVerb::TapAt:
                if (!Number(0, "X", c.point.x) || !Number(1, "Y", c.point.y)) return m_error;
                return {};
            case ScriptVerb::Hold:
            case ScriptVerb::Wait: return Seconds(0, c.number) ? std::string() : m_error;
            case ScriptVerb::WaitFrames: return Whole("a whole number of frames");
            case ScriptVerb::WaitFor: return WaitFor();
            case ScriptVerb::ExpectPopup:
                c.subject = Arg(0);
                // The word none stays in the subject as well, but `on` is what tells it apart from
                // a class name.
                c.on = c.subject != "none";
                return {};
            case ScriptVerb::ExpectOverlay:
                c.subject = Arg(0);
                return Choice(1, {"shown", "hidden"}, c.on) ? std::string() : m_error;
            case ScriptVerb::ExpectText:
                c.subject = Arg(0);
                c.value = Arg(1);
                return {};
            case ScriptVerb::ExpectActive:
            case ScriptVerb::ExpectInteractable:
                c.subject = Arg(0);
                return Choice(1, {"on", "off"}, c.on) ? std::string() : m_error;
            case ScriptVerb::ExpectSave:
            case ScriptVerb::Set: return SaveField();
            case ScriptVerb::ExpectEvent:
                c.subject = Arg(0);
                // The optional value is recorded as present or not, since 0 is a value a script
                // may ask for.
                c.hasNumber = m_args.size() > 1;
                if (c.hasNumber && !Number(1, "VALUE", c.number)) return m_error;
                return {};
            case ScriptVerb::Clock: return Clock();
            case ScriptVerb::Video: return Pick(c.video, {"ready", "none", "finish", "close"});
            case ScriptVerb::Network: return Choice(0, {"on", "off"}, c.on) ? std::string() : m_error;
            // Frozen comes first in the list and so reads as true. Swapping the two words would
            // invert the expectation.
            case ScriptVerb::ExpectGameTime: return Choice(0, {"frozen", "running"}, c.on) ? std::string() : m_error;
            case ScriptVerb::Race: return Pick(c.race, {"autopilot", "win", "lose", "checkpoint"});
            case ScriptVerb::ExpectLevel: return Choice(0, {"kept", "reloaded"}, c.on) ? std::string() : m_error;
            case ScriptVerb::ExpectCar: return Choice(0, {"checkpoint", "start"}, c.on) ? std::string() : m_error;
            case ScriptVerb::ExpectUpgrade: return Number(0, "LEVEL", c.number) ? std::string() : m_error;
            case ScriptVerb::Open: {
                bool panel = true;
                if (!Choice(0, {"panel", "popup"}, panel)) return m_error;
                c.view = panel ? ScriptView::Panel : ScriptView::Popup;
                c.subject = Arg(1);
                return {};
            }
            case ScriptVerb::Remote:
                c.subject = Arg(0);
                c.value = Arg(1);
                return {};
            case ScriptVerb::Seed: return Whole("a seed");
        }
        return {};
    }

private:
    // Does no bounds check of its own; an optional argument has to be tested against m_args.size()
    // first.
    const std::string& Arg(std::size_t i) const { return m_args[i].text; }

    bool Number(std::size_t i, const char* what, float& out) {
        double value = 0.0;
        // Reads as a double and then narrows, so both overloads share one parser and one message.
        if (!Number(i, what, value)) return false;
        out = static_cast<float>(value);
        return true;
    }
    bool Number(std::size_t i, const char* what, double& out) {
        if (ReadNumber(Arg(i), out)) return true;
        m_error = std::string(what) + " must be a number, not '" + Arg(i) + "'";
        return false;
    }
    bool Seconds(std::size_t i, double& out) {
        // Zero passes, which WaitFor has to rule out for itself.
        if (ReadNumber(Arg(i), out) && out >= 0.0) return true;
        m_error = "'" + Arg(i) + "' is not a time in seconds";
        return false;
    }
    /// The index of the argument among `options` (two of them: the first reads as true).
    bool Choice(std::size_t i, std::array<std::string_view, 2> options, bool& first) {
        int index = 0;
        if (!Among(i, options.data(), options.size(), index)) return false;
        // `first` is written on a match alone, so a failed choice leaves the caller's value as it
        // was.
        first = index == 0;
        return true;
    }
    // The index of the matching word becomes the enum value, so the options must be listed in the
    // order the enum declares them: "lose" is at index 2 of the race words, and ScriptRace::Lose
    // is 2.
    template <class E>
    std::string Pick(E& out, std::initializer_list<std::string_view> options) {
        int index = 0;
        if (!Among(0, options.begin(), options.size(), index)) return m_error;
        out = static_cast<E>(index);
        return {};
    }
    // Compares and builds the list of options in one pass, so the list is complete by the time
    // nothing has matched. For key with the word tab it gives "key takes enter, backspace or
    // escape, not 'tab'".
    bool Among(std::size_t i, const std::string_view* options, std::size_t count, int& index) {
        std::string list;
        for (std::size_t k = 0; k < count; ++k) {
            if (Arg(i) == options[k]) {
                index = static_cast<int>(k);
                return true;
            }
            list += (k == 0 ? "" : k + 1 == count ? " or " : ", ") + std::string(options[k]);
        }
        m_error = std::string(m_form.name) + " takes " + list + ", not '" + Arg(i) + "'";
        return false;
    }

    /// A whole number from 0 up: frames or a seed.
    std::string Whole(const char* what) {
        double value = 0.0;
        // The comparison with floor refuses fractions such as 2.5. The number is still stored as a
        // double.
        if (!ReadNumber(Arg(0), value) || value < 0.0 || value != std::floor(value)) {
            return "'" + Arg(0) + "' is not " + what;
        }
        m_command.number = value;
        return {};
    }
    std::string WaitFor() {
        bool panel = true;
        if (!Choice(0, {"panel", "popup"}, panel)) return m_error;
        m_command.view = panel ? ScriptView::Panel : ScriptView::Popup;
        m_command.subject = Arg(1);
        // Set before the optional argument is read, which overwrites it when there is one.
        m_command.number = kDefaultTimeout;
        // A timeout of 0 gets through Seconds and is refused here. Both failures give the message
        // below in place of the one Seconds left.
        if (m_args.size() > 2 && (!Seconds(2, m_command.number) || m_command.number <= 0.0)) {
            return "'" + Arg(2) + "' is not a timeout in seconds";
        }
        return {};
    }
    std::string SaveField() {
        m_command.subject = Arg(0);
        // Converted before the check, because Check is given the field together with its JSON
        // value.
        m_command.value = ScriptSaveFields::ValueJson(Arg(1), m_args[1].quoted);
        return ScriptSaveFields::Check(m_command.subject, m_command.value);
    }
    std::string Clock() {
        const std::string& word = Arg(0);
        double seconds = 0.0;
        // The plus is cut off because from_chars does not accept one: "+90" is read as 90. The
        // length test catches an empty word and a lone plus, and the sign test catches "+-5",
        // which would read as -5.
        if (word.size() < 2 || word[0] != '+' || !ReadNumber(word.substr(1), seconds) || seconds < 0.0) {
            return "clock takes +SECONDS (how far the clock moves on), not '" + word + "'";
        }
        m_command.number = seconds;
        return {};
    }

    static constexpr double kDefaultTimeout = 10.0;
    const Form& m_form;
    std::vector<Word> m_args;
    ScriptCommand& m_command;
    std::string m_error;
};

const Form* FindForm(std::string_view name) {
    for (const Form& form : kForms) {
        if (form.name == name) return &form;
    }
    return nullptr;
}

/// A press must be released before the next touch, and hold and release need one.
std::string CheckTouchOrder(ScriptVerb verb, bool& pressed) {
    switch (verb) {
        case ScriptVerb::Press:
        case ScriptVerb::Tap:
        case ScriptVerb::TapAt:
            if (pressed) return "a press is still held: release it first";
            // A tap is complete in itself and leaves nothing held, while a press stays held until
            // its release.
            pressed = verb == ScriptVerb::Press;
            return {};
        // Holding leaves the press in place, so several holds may follow one another before the
        // release.
        case ScriptVerb::Hold: return pressed ? std::string() : "hold needs a press first";
        case ScriptVerb::Release:
            if (!pressed) return "release needs a press first";
            pressed = false;
            return {};
        default: return {};
    }
}

}  // namespace

// `file` is used as given, both in the errors and as the script's name, so it need not be a path
// that exists.
ScriptParseResult ScriptParser::Parse(std::string_view text, const std::string& file) {
    Script script{file, {}};
    // Lives outside the loop because a press and its release stand on different lines.
    bool pressed = false;
    int lineNumber = 0;
    std::size_t start = 0;
    // Text that ends in a newline yields one more empty line, which is skipped. After the last
    // line `start` is size + 1, and that ends the loop, also for empty text.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Accepts files with Windows line ends, where the carriage return would otherwise stick to
        // the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the numbers match those an editor
        // shows.
        ++lineNumber;

        // Captures the line number by reference and is made anew for each line, so it reports the
        // current one.
        const auto fail = [&](const std::string& reason) {
            return ScriptParseResult{std::nullopt, file + ":" + std::to_string(lineNumber) + ": " + reason};
        };
        std::vector<Word> words;
        std::string error;
        if (!SplitWords(line, words, error)) return fail(error);
        if (words.empty()) continue;
        // An empty form pointer covers both a quoted first word and a name missing from the table.
        const Form* form = words[0].quoted ? nullptr : FindForm(words[0].text);
        if (form == nullptr) return fail("unknown command '" + words[0].text + "'");
        const std::size_t args = words.size() - 1;
        if (args < form->minArgs || args > form->maxArgs) {
            return fail("wrong number of arguments: " + std::string(form->usage));
        }
        ScriptCommand command;
        command.verb = form->verb;
        command.line = lineNumber;
        // Removes the command's name so that index 0 is the first argument in LineReader.
        words.erase(words.begin());
        if (error = LineReader(*form, std::move(words), command).Read(); !error.empty()) return fail(error);
        // Comes after the arguments have been read, so a line with both faults reports its
        // argument first.
        if (error = CheckTouchOrder(command.verb, pressed); !error.empty()) return fail(error);
        script.commands.push_back(std::move(command));
    }
    return {std::move(script), {}};
}

// An unreadable file gives an error without a line number. Otherwise the full path becomes the
// script's name and the prefix of its messages.
ScriptParseResult ScriptParser::Load(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = engine::Storage::ReadFile(path);
    if (!bytes) return {std::nullopt, path.string() + ": cannot be read"};
    return Parse(*bytes, path.string());
}

}  // namespace Tarvo
