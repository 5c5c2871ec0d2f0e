/*
 * Passes each log line to the registered LogCapture objects and, while echo is on, to stderr with
 * a level prefix. A capture registers its own address when constructed and removes it when
 * destroyed, so it holds just the lines written during its lifetime.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
bool g_echo = true;
std::vector<LogCapture*>& Captures() {
    // A function-local static is built on first use, so logging works even from another file's
    // static initialisers.
    static std::vector<LogCapture*> captures;
    return captures;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        default: return "";
    }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    for (LogCapture* capture : Captures()) capture->lines_.push_back({level, std::string(line)});
    // A string_view need not end in a null character, so the length is passed explicitly.
    if (g_echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

void Log::SetEcho(bool echo) { g_echo = echo; }

LogCapture::LogCapture() { Captures().push_back(this); }

LogCapture::~LogCapture() {
    auto& captures = Captures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

int LogCapture::Count(std::string_view text) const {
    // Counts lines equal to the whole text, without the level prefix; Contains accepts a fragment.
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace engine
