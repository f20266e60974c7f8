/*
 * Filters log messages by level, redacts them, and hands each to the innermost live capture or,
 * when there is none, to one spdlog logger on standard error or a file. One process-wide state
 * holds the logger, the capture and the switches, and its mutex orders writing, swapping the sink
 * and flushing. While the log is held, lines stay in the sink's buffer and a pending flag tells
 * the caller that a flush is due.
 */
#include "engine/Log.h"

#include <fmt/compile.h>
#include <spdlog/details/null_mutex.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <memory>
#include <mutex>

#include "engine/Clock.h"
#include "engine/HeldOutput.h"
#include "engine/PrivateFiles.h"
#include "engine/Redact.h"

namespace engine {

namespace {

// The mutex guards the logger, the hold flag, the capture pointer and the captures' entries. The
// atomics are read without it, so a filtered message takes no lock.
struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    LogCapture* capture = nullptr;
    std::atomic<bool> enabled{true};
    std::atomic<LogLevel> minLevel{LogLevel::Info};
    bool held = false;
    std::atomic<bool> pending{false};  // lines written while held, not yet flushed
};

// Standard error through its stdio buffer, so held lines and the client's other error
// messages (std::cerr, which flushes that buffer after each write) stay in order.
class StderrSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t formatted;
        formatter_->format(msg, formatted);
        std::fwrite(formatted.data(), 1, formatted.size(), stderr);
    }
    void flush_() override { std::fflush(stderr); }
};

// No message reaches the off level, so a held logger does not flush by itself; with trace as the
// threshold, each line is flushed as it is written.
void ApplyHold(spdlog::logger& logger, bool held) {
    logger.flush_on(held ? spdlog::level::off : spdlog::level::trace);
}

std::shared_ptr<spdlog::logger> MakeLogger(spdlog::sink_ptr sink, bool held) {
    auto logger = std::make_shared<spdlog::logger>("casino", std::move(sink));
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
    // Lets every level through, since IsOn has already filtered.
    logger->set_level(spdlog::level::trace);
    ApplyHold(*logger, held);
    return logger;
}

LogState& State() {
    static LogState state;
    return state;
}

// Called with the state's mutex held.
spdlog::logger& Logger(LogState& state) {
    // Made on first use unless SetFile installed one; a hold set earlier still applies to it.
    if (!state.logger) state.logger = MakeLogger(std::make_shared<StderrSink>(), state.held);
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
    // Rounds to the nearest millisecond before splitting, so the carry reaches the seconds:
    // 1999600 us becomes 2000 ms and prints as t=2.000.
    int64_t ms = (Clock::NowUs() + 500) / 1000;
    return fmt::format(FMT_COMPILE("t={}.{:03d} "), ms / 1000, ms % 1000);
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
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "warn") return LogLevel::Warning;
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        if (lower == LogLevelName(level)) return level;
    return std::nullopt;
}

void Log::Write(LogLevel level, std::string_view message) {
    if (!IsOn(level)) return;
    // Done before locking, so other threads don't wait on it, and both captures and sinks get the
    // redacted text.
    std::string redacted = Redact(message);
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.capture) {
        state.capture->entries_.push_back({level, std::move(redacted)});
        return;
    }
    Logger(state).log(ToSpdlog(level), VirtualTime() + redacted);
    if (state.held) state.pending.store(true, std::memory_order_relaxed);
}

bool Log::IsOn(LogLevel level) {
    // Relies on LogLevel being declared from least to most severe: with Warning as the minimum,
    // Info is dropped.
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
        sink = std::make_shared<StderrSink>();
    } else {
        // The log is the user's own (0600); a device or pipe given as the file is left alone.
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
            if (auto error = MakePrivateFile(path)) return error;
        try {
            // The single-threaded sink has no lock of its own and depends on the state's mutex.
            sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(path);
        } catch (const spdlog::spdlog_ex& e) {
            return std::string(e.what());
        }
    }
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Pushes out lines held by the old logger before it is replaced.
    if (state.logger) state.logger->flush();
    state.logger = MakeLogger(std::move(sink), state.held);
    return std::nullopt;
}

void HoldLog(bool hold) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.held == hold) return;
    state.held = hold;
    if (state.logger) {
        state.logger->flush();
        ApplyHold(*state.logger, hold);
    }
    // Standard error is unbuffered, so holding needs a buffer; a terminal keeps its lines
    // as they come.
    if (!isatty(fileno(stderr))) {
        // Empties the buffer before its mode changes, so earlier lines go out first.
        std::fflush(stderr);
        if (hold)
            std::setvbuf(stderr, nullptr, _IOFBF, size_t(1) << 16);
        else
            std::setvbuf(stderr, nullptr, _IONBF, 0);
    }
}

bool LogPending() {
    return State().pending.load(std::memory_order_relaxed);
}

void FlushLog() {
    LogState& state = State();
    // Clears the flag before flushing: a line written in between sets it again, which costs at
    // most an extra flush, whereas clearing afterwards could lose the mark of a new line.
    if (!state.pending.exchange(false, std::memory_order_relaxed)) return;
    std::lock_guard lock(state.mutex);
    if (state.logger) state.logger->flush();
}

LogCapture::LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    previous_ = state.capture;
    state.capture = this;
}

// The outer capture is kept as a raw pointer, so nested captures must end innermost first.
LogCapture::~LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.capture == this) state.capture = previous_;
}

// Returns a copy, as other threads may append once the lock is released.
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
