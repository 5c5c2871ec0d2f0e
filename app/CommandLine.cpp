/*
 * Turns the argument list into a CommandLine in one pass from left to right. Options that take a
 * value consume the argument after them, and numbers are range-checked on the spot. The first bad
 * argument ends the parse with a message and no result. Options are checked one by one, not
 * against each other, so combinations are left to the caller.
 */
#include "CommandLine.h"

#include <charconv>

namespace app {

namespace {
// Upper bound for --at, inclusive.
constexpr double kMaxScreenshotTime = 86400.0;  // s of game time: a day

// Succeeds when the whole text is one number that fits T. "12" passes. "12px" stops at the "p", so
// ptr is not at the end, and empty text or a value too large for T sets ec. from_chars ignores the
// locale and takes no leading space or plus sign, and for an unsigned T it refuses a minus sign as
// well.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

// Returns a single string literal, which the caller must not free. The defaults quoted here (300
// frames, 1280 by 720, 1 second) repeat the initialisers of CommandLine, and the environment names
// repeat the --enviro error text, so they have to be changed together.
const char* CommandLine::Usage() {
    return "Usage: tarvo [options]\n"
           "\n"
           "Tarvo, a one-finger off-road hill-climb racer.\n"
           "\n"
           "Options:\n"
           "  --help            show this text and exit\n"
           "  --headless        run without a window for a number of frames, then print a summary\n"
           "  --scene NAME      run a sandbox scene instead of the game\n"
           "  --list-scenes     list the sandbox scenes and exit\n"
           "  --frames N        frames to run headless, at 60 frames a second (default: 300)\n"
           "  --seed N          seed of the shared random source\n"
           "  --width N         window width in pixels (default: 1280)\n"
           "  --height N        window height in pixels (default: 720)\n"
           "  --fullscreen      start full screen (F11 or Alt+Enter switches)\n"
           "  --screenshot FILE render offscreen, save a PNG of the frame at --at seconds of game time, exit\n"
           "  --at SECONDS      game time of the screenshot (default: 1)\n"
           "  --after-flip      count --at from the player's car's first flip (the autopilot's, in the drive scene;\n"
           "                    none within 300 s of game time is an error)\n"
           "  --autopilot       the autopilot drives the player's car in the window or the screenshot\n"
           "  --data-dir DIR    keep saves, preferences and analytics in DIR instead of the platform's data folder\n"
           "  --remote KEY=VAL  a remote configuration value for this launch (repeatable)\n"
           "  --no-network      the device reports no network: the no-internet popup blocks the game\n"
           "  --print-save      print the save file of the data folder as JSON and exit\n"
           "  --level NAME      start the game on this level (e.g. Level_S08) instead of the next one; a classic level\n"
           "                    is set in the environment the levels done choose (Green on a fresh save)\n"
           "  --enviro NAME     set every level in this environment (Green, Beach, Snow, Lava, Mars, RockySea, Forest)\n"
           "  --autoplay [N]    race N levels headless with the autopilot, one line per race (default: the whole\n"
           "                    level list), then print the real-time factor and exit\n"
           "  --script FILE     play a UI script over the game (or the --scene) at 60 frames a second, in a window\n"
           "                    or with --headless (tests/scripts/ holds the flows); exit 0 when every command\n"
           "                    held, 1 when one failed, 2 on a bad line\n"
           "  --record FILE     record the run (--autoplay, a --script, or play in the window) to play it again\n"
           "                    with --replay\n"
           "  --replay FILE     play a recording back headless from the save it started with; exit 0 when it\n"
           "                    ends in the state the recorded run ended in, 1 when it does not\n"
           "\n"
           "Without --headless the game (or scene) runs in a window until it is closed; the left mouse button and the\n"
           "space bar act as a finger on the screen. SIGTERM or SIGINT (Ctrl+C) ends any run as closing the window\n"
           "does: the game saves, and the exit code is 128 + the signal's number.\n";
}

// Expects the arguments without the program's name, since index 0 is already read as an option. A
// repeated option overwrites its earlier value ("--frames 10 --frames 20" gives 20), except
// --remote, which collects. --help does not cut the parse short, so a bad option after it is still
// an error.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Hands out the next argument and moves `i` onto it, so that the loop does not read it
        // again as an option. The argument is taken whatever it looks like, which lets "-5" reach
        // the range checks. Null means the list ended, and `error` is then already filled. The
        // pointer refers into `args`, so nothing is copied until the field is assigned.
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--after-flip") {
            cl.afterFlip = true;
        } else if (a == "--autopilot") {
            cl.autopilot = true;
        } else if (a == "--list-scenes") {
            cl.listScenes = true;
        } else if (a == "--no-network") {
            cl.noNetwork = true;
        } else if (a == "--print-save") {
            cl.printSave = true;
        } else if (a == "--autoplay") {
            int races = 0;
            // The count is optional: take the next argument only when it is a number.
            if (i + 1 < args.size() && ParseNumber(args[i + 1], races)) {
                // Zero is refused here because a stored 0 stands for the whole level list, which
                // is asked for by leaving the number out.
                if (races < 1) {
                    error = "--autoplay needs a positive number of races, not '" + args[i + 1] + "'";
                    return std::nullopt;
                }
                // Steps over the count just used. Left in place, it would come round as an unknown
                // option.
                ++i;
            }
            // "--autoplay 3" stores 3. With nothing after it, or another option such as
            // --headless, `races` is still 0. The field being set at all is what tells that
            // autoplay was asked for.
            cl.autoplay = races;
        } else if (a == "--level") {
            const std::string* v = value("--level");
            if (!v) return std::nullopt;
            cl.level = *v;
        } else if (a == "--enviro") {
            const std::string* v = value("--enviro");
            if (!v) return std::nullopt;
            cl.enviro = Tarvo::EnviroTypeNamed(*v);
            // An unknown name gives an empty optional. It has to be an error here, since an empty
            // `enviro` means that the levels choose for themselves.
            if (!cl.enviro) {
                error = "--enviro needs one of Green, Beach, Snow, Lava, Mars, RockySea, Forest, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--record" || a == "--replay") {
            // Both options share this branch, so the message takes the name from `a`. That
            // reference still points at the option after `value` has moved `i` on.
            const std::string* v = value(a.c_str());
            if (!v) return std::nullopt;
            (a == "--record" ? cl.record : cl.replay) = *v;
        } else if (a == "--script") {
            const std::string* v = value("--script");
            if (!v) return std::nullopt;
            cl.script = *v;
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return std::nullopt;
            cl.dataDir = *v;
        } else if (a == "--remote") {
            const std::string* v = value("--remote");
            if (!v) return std::nullopt;
            // The split is at the first equals sign, so a value may hold more of them: "a=b=c"
            // gives key "a" and value "b=c". "a=" is accepted with an empty value, while "=b" has
            // no key and is refused.
            const auto equals = v->find('=');
            if (equals == std::string::npos || equals == 0) {
                error = "--remote needs KEY=VALUE, not '" + *v + "'";
                return std::nullopt;
            }
            // Appended rather than replaced, so the pairs keep the order of the command line.
            cl.remote.emplace_back(v->substr(0, equals), v->substr(equals + 1));
        } else if (a == "--scene") {
            const std::string* v = value("--scene");
            if (!v) return std::nullopt;
            cl.scene = *v;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return std::nullopt;
            // Zero frames is allowed. A fraction such as "12.5" fails because the integer parse
            // stops at the dot.
            if (!ParseNumber(*v, cl.frames) || cl.frames < 0) {
                error = "--frames needs a whole number of frames, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return std::nullopt;
            // Parsed into a local first, so that `cl.seed` is set only by a good number. Unset, it
            // makes Recording::Begin pick a seed from the clock, and that differs from an explicit
            // seed of 0.
            std::uint64_t seed = 0;
            if (!ParseNumber(*v, seed)) {
                error = "--seed needs a whole number, not '" + *v + "'";
                return std::nullopt;
            }
            cl.seed = seed;
        } else if (a == "--width" || a == "--height") {
            const std::string* v = value(a.c_str());
            if (!v) return std::nullopt;
            // Binds to the field the option names, so one range check serves both. Sizes from 16
            // to 16384 pixels pass, both ends included.
            int& size = a == "--width" ? cl.width : cl.height;
            if (!ParseNumber(*v, size) || size < 16 || size > 16384) {
                error = a + " needs a size in pixels, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return std::nullopt;
            cl.screenshot = *v;
        } else if (a == "--at") {
            // The range test below is a negated "is in range" instead of two "is outside" tests: a
            // NaN fails both comparisons, so the negation catches it. Written as `at < 0 || at >
            // max`, it would let NaN through.
            const std::string* v = value("--at");
            if (!v) return std::nullopt;
            // "inf" and "nan" parse as numbers: a frame count needs a finite time.
            if (!ParseNumber(*v, cl.at) || !(cl.at >= 0.0 && cl.at <= kMaxScreenshotTime)) {
                error = "--at needs a time in seconds, not '" + *v + "'";
                return std::nullopt;
            }
        } else {
            // Stray words without dashes end up here too, as there are no positional arguments.
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    return cl;
}

}  // namespace app
