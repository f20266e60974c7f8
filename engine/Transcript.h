#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A field value: text, a number or a flag. Text that is a simple token is written bare,
// anything else double-quoted; Quoted() forces quotes for text a player reads, so a reader
// of the transcript finds it in the same form whatever it says.
class TranscriptValue {
  public:
    TranscriptValue(std::string text) : text_(std::move(text)) {}
    TranscriptValue(std::string_view text) : text_(text) {}
    TranscriptValue(const char* text) : text_(text) {}
    TranscriptValue(bool flag) : text_(flag ? "true" : "false") {}
    TranscriptValue(char) = delete;  // a character is not a number
    template <std::integral T>
    TranscriptValue(T number) : text_(std::to_string(number)) {}
    TranscriptValue(double number);

    static TranscriptValue Quoted(std::string_view text);

    const std::string& text() const { return text_; }
    bool quoted() const { return quoted_; }

  private:
    std::string text_;
    bool quoted_ = false;
};

// What a player would see, one line per event on standard output:
// `t=<virtual seconds> <kind> key=value ...`. Every line is redacted.
class Transcript {
  public:
    using Field = std::pair<std::string_view, TranscriptValue>;
    using Listener = std::function<void(const std::string& line)>;
    enum class Sink { Stdout, Off, Capture };

    // `kind` is one or more bare words, e.g. "dialog" or "app start".
    static void Emit(std::string_view kind, std::initializer_list<Field> fields = {});

    // The line Emit would write at this virtual time, without the newline.
    static std::string FormatLine(int64_t virtualUs, std::string_view kind,
                                  std::initializer_list<Field> fields);
    // A value as written: bare when a simple token, otherwise quoted and escaped.
    static std::string FormatValue(const TranscriptValue& value);

    static void SetSink(Sink sink);
    static Sink GetSink();
    // Lines kept while the sink is Capture; Take empties the store.
    static std::vector<std::string> TakeCaptured();

    // Listeners hear every line, whatever the sink, after it is written. They may emit,
    // add or remove listeners; changes apply from the next line.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Test hook: captures the transcript while alive and restores the previous sink after.
class TranscriptCapture {
  public:
    TranscriptCapture() : previous_(Transcript::GetSink()) {
        Transcript::TakeCaptured();
        Transcript::SetSink(Transcript::Sink::Capture);
    }
    ~TranscriptCapture() {
        Transcript::TakeCaptured();
        Transcript::SetSink(previous_);
    }
    TranscriptCapture(const TranscriptCapture&) = delete;
    TranscriptCapture& operator=(const TranscriptCapture&) = delete;

    // Lines since the last call.
    std::vector<std::string> Take() { return Transcript::TakeCaptured(); }

  private:
    Transcript::Sink previous_;
};

}  // namespace engine
