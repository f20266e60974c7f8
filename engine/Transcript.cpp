/*
 * Formats game events as single text lines, redacts them, and sends them to standard output, to a
 * capture store or nowhere, then to the listeners. Emit takes the time from Clock, builds the line
 * through FormatLine and FormatValue, and delivers it. One mutex-guarded state holds the sink, the
 * captured lines and the listeners. While output is held, lines are written without a flush and
 * marked pending, until FlushTranscript or the end of the hold pushes them out.
 */
#include "engine/Transcript.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

#include "engine/Clock.h"
#include "engine/HeldOutput.h"
#include "engine/Redact.h"

namespace engine {

namespace {

struct TranscriptState {
    std::mutex mutex;
    Transcript::Sink sink = Transcript::Sink::Stdout;
    bool held = false;
    std::atomic<bool> pending{false};  // lines written while held, not yet flushed
    std::vector<std::string> captured;
    std::map<int, Transcript::Listener> listeners;
    int nextListenerId = 1;
};

// Built on first use, so a line emitted during another file's static initialisation still finds a
// ready state.
TranscriptState& State() {
    static TranscriptState state;
    return state;
}

bool IsBareChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':' || c == '/' || c == '@' || c == '+' || c == '%';
}

// Empty text is not a token: it is written as "" so that a reader still sees a value after the
// equals sign.
bool IsSimpleToken(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!IsBareChar(c)) return false;
    return true;
}

// U+0085, U+2028 and U+2029 in UTF-8: readers that split lines on them must see one line.
std::string_view UnicodeLineBreak(std::string_view rest) {
    if (rest.starts_with("\xC2\x85")) return "\\u0085";
    if (rest.starts_with("\xE2\x80\xA8")) return "\\u2028";
    if (rest.starts_with("\xE2\x80\xA9")) return "\\u2029";
    return {};
}

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (std::string_view escaped = UnicodeLineBreak(text.substr(i)); !escaped.empty()) {
            out += escaped;
            // Skips the rest of the sequence, as the loop's own ++i covers one byte: 1 more for
            // the two-byte U+0085, 2 more for the three-byte U+2028 and U+2029.
            i += c == '\xC2' ? 1 : 2;
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Other control bytes become hex, so 0x1b is written as \x1b. The cast matters
                // where char is signed: without it, UTF-8 bytes from 0x80 up would be negative,
                // pass this test and be escaped too.
                if (static_cast<unsigned char>(c) < 0x20)
                    out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
                else
                    out += c;
        }
    }
    out += '"';
}

}  // namespace

TranscriptValue::TranscriptValue(double number) : text_(fmt::format("{}", number)) {}

TranscriptValue TranscriptValue::Quoted(std::string_view text) {
    TranscriptValue value(text);
    value.quoted_ = true;
    return value;
}

std::string Transcript::FormatValue(const TranscriptValue& value) {
    // Redacting the raw text first keeps a secret inside a multi-line value from reaching
    // the line-level pass in escaped form.
    std::string text = Redact(value.text());
    // Tested on the redacted text, since that is what gets written: a replacement containing
    // characters outside the bare set is quoted even if the original was a simple token.
    if (!value.quoted() && IsSimpleToken(text)) return text;
    std::string out;
    AppendQuoted(out, text);
    return out;
}

std::string Transcript::FormatLine(int64_t virtualUs, std::string_view kind,
                                   std::initializer_list<Field> fields) {
    // Rounds to the nearest millisecond before splitting, so the carry reaches the seconds:
    // 1234567 us gives t=1.235, and 999500 us gives t=1.000 rather than a four-digit fraction.
    int64_t ms = (virtualUs + 500) / 1000;
    // Compiled: a line is written for most frames' events, and its format never changes.
    std::string line = fmt::format(FMT_COMPILE("t={}.{:03d} {}"), ms / 1000, ms % 1000, kind);
    for (const auto& [key, value] : fields) {
        line += ' ';
        line += key;
        line += '=';
        line += FormatValue(value);
    }
    // The second pass sees keys and values together, which the pass over each single value could
    // not.
    return Redact(line);
}

// The line is formatted before the lock is taken, so the mutex covers only the writing and the
// copying of listeners.
void Transcript::Emit(std::string_view kind, std::initializer_list<Field> fields) {
    std::string line = FormatLine(Clock::NowUs(), kind, fields);
    std::vector<Listener> listeners;
    {
        TranscriptState& state = State();
        std::lock_guard lock(state.mutex);
        listeners.reserve(state.listeners.size());
        switch (state.sink) {
            case Sink::Stdout:
                std::fwrite(line.data(), 1, line.size(), stdout);
                std::fputc('\n', stdout);
                if (state.held)
                    state.pending.store(true, std::memory_order_relaxed);
                else
                    std::fflush(stdout);
                break;
            case Sink::Capture:
                state.captured.push_back(line);
                break;
            case Sink::Off:
                break;
        }
        // Copied in id order, which is the order they were added. A listener removed while this
        // line is being delivered may therefore still be called once more with it.
        for (const auto& [id, listener] : state.listeners) listeners.push_back(listener);
    }
    // Called after the lock is released: the mutex is not recursive, so a listener that emits or
    // changes the listeners would otherwise block on it.
    for (const Listener& listener : listeners) listener(line);
}

void HoldTranscript(bool hold) {
    TranscriptState& state = State();
    std::lock_guard lock(state.mutex);
    state.held = hold;
    if (!hold) std::fflush(stdout);
}

bool TranscriptPending() {
    return State().pending.load(std::memory_order_relaxed);
}

void FlushTranscript() {
    TranscriptState& state = State();
    // The mark is cleared before the flush. A line written in between sets it again and is flushed
    // next time; clearing it afterwards could lose that line's mark. With nothing pending, the
    // call returns without locking.
    if (!state.pending.exchange(false, std::memory_order_relaxed)) return;
    std::lock_guard lock(state.mutex);
    std::fflush(stdout);
}

void Transcript::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    State().sink = sink;
}

Transcript::Sink Transcript::GetSink() {
    std::lock_guard lock(State().mutex);
    return State().sink;
}

std::vector<std::string> Transcript::TakeCaptured() {
    std::lock_guard lock(State().mutex);
    return std::exchange(State().captured, {});
}

int Transcript::AddListener(Listener listener) {
    TranscriptState& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextListenerId++;
    state.listeners.emplace(id, std::move(listener));
    return id;
}

void Transcript::RemoveListener(int id) {
    std::lock_guard lock(State().mutex);
    State().listeners.erase(id);
}

}  // namespace engine
