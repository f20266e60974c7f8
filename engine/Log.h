#pragma once

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);
// Accepts debug, info, warning (or warn) and error, in any case.
std::optional<LogLevel> ParseLogLevel(std::string_view name);

// The client's diagnostic log. It goes to standard error or to a file, never to standard
// output (that is the transcript), and every message is redacted before it is written.
class Log {
  public:
    static void Write(LogLevel level, std::string_view message);

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <typename Arg, typename... Args>
    static void Debug(fmt::format_string<Arg, Args...> format, Arg&& arg, Args&&... args) {
        Format(LogLevel::Debug, format, std::forward<Arg>(arg), std::forward<Args>(args)...);
    }
    template <typename Arg, typename... Args>
    static void Info(fmt::format_string<Arg, Args...> format, Arg&& arg, Args&&... args) {
        Format(LogLevel::Info, format, std::forward<Arg>(arg), std::forward<Args>(args)...);
    }
    template <typename Arg, typename... Args>
    static void Warning(fmt::format_string<Arg, Args...> format, Arg&& arg, Args&&... args) {
        Format(LogLevel::Warning, format, std::forward<Arg>(arg), std::forward<Args>(args)...);
    }
    template <typename Arg, typename... Args>
    static void Error(fmt::format_string<Arg, Args...> format, Arg&& arg, Args&&... args) {
        Format(LogLevel::Error, format, std::forward<Arg>(arg), std::forward<Args>(args)...);
    }

    // True when a message at this level would be written.
    static bool IsOn(LogLevel level);

    // The client-wide switch (the debug menu's flag): off silences every level.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();

    // Appends to this file (created 0600, an existing one narrowed to 0600) from now on; an
    // empty path goes back to standard error. On failure
    // the sink is unchanged and the reason is returned.
    static std::optional<std::string> SetFile(const std::string& path);

  private:
    template <typename... Args>
    static void Format(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        if (IsOn(level)) Write(level, fmt::format(format, std::forward<Args>(args)...));
    }
};

struct LogEntry {
    LogLevel level;
    std::string message;  // as redacted
};

// Test hook: while alive, written messages are kept here instead of reaching the sink.
// Level filtering still applies. Captures nest; the innermost one receives.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    bool Contains(std::string_view text) const;

  private:
    friend class Log;
    LogCapture* previous_ = nullptr;
    std::vector<LogEntry> entries_;
};

}  // namespace engine
