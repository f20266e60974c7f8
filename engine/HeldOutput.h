#pragma once

// A frame loop's output: the transcript (standard output) and the log reach their files in
// one write for many lines rather than one a line. Each stream keeps its lines and their
// order; what changes is only when they are written (at FlushHeldOutput, a full buffer, or
// exit).
#include <chrono>

namespace engine {

// Held lines reach their files at most about this late.
inline constexpr auto kHeldOutputPeriod = std::chrono::milliseconds(50);

void HoldTranscript(bool hold);  // the transcript's lines stay in standard output's buffer
void HoldLog(bool hold);         // the log's lines stay in their stream's buffer
// Each writes out what is held, and returns at once when nothing is.
void FlushTranscript();
void FlushLog();
// Lines written since the last flush.
bool TranscriptPending();
bool LogPending();

inline void HoldOutput(bool hold) {
    HoldTranscript(hold);
    HoldLog(hold);
}

inline bool HeldOutputPending() {
    return TranscriptPending() || LogPending();
}

inline void FlushHeldOutput() {
    FlushTranscript();
    FlushLog();
}

}  // namespace engine
