// Debug log: fixed-text lines that the game writes on failures, and that tests can capture.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

/// The game's debug log. Lines go to stderr (unless echo is off) and to every live LogCapture.
class Log {
public:
    static void Write(LogLevel level, std::string_view line);

    /// Joins the arguments with operator<< into one line.
    template <class... A>
    static void Debug(const A&... parts) { Write(LogLevel::Debug, Join(parts...)); }
    template <class... A>
    static void Warning(const A&... parts) { Write(LogLevel::Warning, Join(parts...)); }
    template <class... A>
    static void Error(const A&... parts) { Write(LogLevel::Error, Join(parts...)); }

    /// Turns printing to stderr on or off (captures always receive lines). On by default.
    static void SetEcho(bool echo);

private:
    template <class... A>
    static std::string Join(const A&... parts) {
        if constexpr (sizeof...(A) == 1 && (std::is_convertible_v<A, std::string_view> && ...)) {
            return std::string(std::string_view(parts...));
        } else {
            std::ostringstream out;
            (out << ... << parts);
            return out.str();
        }
    }
};

/// Collects every log line written while it lives (nested captures all receive them).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    /// Number of lines equal to `text`.
    int Count(std::string_view text) const;
    /// Whether some line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<Line> lines_;
};

}  // namespace engine
