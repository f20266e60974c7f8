#pragma once

// A frame loop's output: the transcript (standard output) and the log reach their files once
// a frame rather than once a line. Each stream keeps its lines and their order; what changes
// is only when they are written (at FlushHeldOutput, a full buffer, or exit).
namespace engine {

void HoldTranscript(bool hold);  // the transcript's lines stay in standard output's buffer
void HoldLog(bool hold);         // the log's lines stay in their stream's buffer
// Each writes out what is held, and returns at once when nothing is.
void FlushTranscript();
void FlushLog();

inline void HoldOutput(bool hold) {
    HoldTranscript(hold);
    HoldLog(hold);
}

inline void FlushHeldOutput() {
    FlushTranscript();
    FlushLog();
}

}  // namespace engine
