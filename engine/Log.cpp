#include "engine/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <sys/stat.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <memory>
#include <mutex>

#include "engine/Clock.h"
#include "engine/PrivateFiles.h"
#include "engine/Redact.h"

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    LogCapture* capture = nullptr;
    std::atomic<bool> enabled{true};
    std::atomic<LogLevel> minLevel{LogLevel::Info};
};

std::shared_ptr<spdlog::logger> MakeLogger(spdlog::sink_ptr sink) {
    auto logger = std::make_shared<spdlog::logger>("casino", std::move(sink));
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
    logger->set_level(spdlog::level::trace);
    logger->flush_on(spdlog::level::trace);
    return logger;
}

LogState& State() {
    static LogState state;
    return state;
}

// Called with the state's mutex held.
spdlog::logger& Logger(LogState& state) {
    if (!state.logger) state.logger = MakeLogger(std::make_shared<spdlog::sinks::stderr_sink_st>());
    return *state.logger;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::err;
}

std::string VirtualTime() {
    int64_t ms = (Clock::NowUs() + 500) / 1000;
    return fmt::format("t={}.{:03d} ", ms / 1000, ms % 1000);
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "error";
}

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "warn") return LogLevel::Warning;
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        if (lower == LogLevelName(level)) return level;
    return std::nullopt;
}

void Log::Write(LogLevel level, std::string_view message) {
    if (!IsOn(level)) return;
    std::string redacted = Redact(message);
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.capture) {
        state.capture->entries_.push_back({level, std::move(redacted)});
        return;
    }
    Logger(state).log(ToSpdlog(level), VirtualTime() + redacted);
}

bool Log::IsOn(LogLevel level) {
    const LogState& state = State();
    return state.enabled.load(std::memory_order_relaxed) &&
           level >= state.minLevel.load(std::memory_order_relaxed);
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::Enabled() {
    return State().enabled;
}
void Log::SetMinLevel(LogLevel level) {
    State().minLevel = level;
}
LogLevel Log::MinLevel() {
    return State().minLevel;
}

std::optional<std::string> Log::SetFile(const std::string& path) {
    spdlog::sink_ptr sink;
    if (path.empty()) {
        sink = std::make_shared<spdlog::sinks::stderr_sink_st>();
    } else {
        // The log is the user's own (0600); a device or pipe given as the file is left alone.
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
            if (auto error = MakePrivateFile(path)) return error;
        try {
            sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(path);
        } catch (const spdlog::spdlog_ex& e) {
            return std::string(e.what());
        }
    }
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.logger = MakeLogger(std::move(sink));
    return std::nullopt;
}

LogCapture::LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    previous_ = state.capture;
    state.capture = this;
}

LogCapture::~LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.capture == this) state.capture = previous_;
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(State().mutex);
    return entries_;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(State().mutex);
    for (const LogEntry& entry : entries_)
        if (entry.message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
