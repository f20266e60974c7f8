/*
 * Checks the text of transcript lines and where they go. FormatValue decides between a bare and a
 * quoted value, FormatLine puts the time and event name in front and masks secrets, and Emit takes
 * the time from the engine and passes the line to the current sink and to listeners. Sink and
 * listeners are static state shared by all tests, so a test that changes them puts them back or
 * uses a scoped TranscriptCapture.
 */
#include "engine/Transcript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace engine {
namespace {

struct ValueCase {
    const char* name;
    TranscriptValue value;
    const char* expected;
};

TEST(TranscriptTest, ValuesAreBareOnlyWhenASimpleToken) {
    const ValueCase cases[] = {
        {"word", "OK", "OK"},
        {"path", "/api/v1/slots@x+y:1%2", "/api/v1/slots@x+y:1%2"},
        {"integer", int64_t(-42), "-42"},
        {"unsigned", uint64_t(18446744073709551615u), "18446744073709551615"},
        {"flag", true, "true"},
        {"fraction", 0.25, "0.25"},
        {"space", "Something went wrong.", "\"Something went wrong.\""},
        {"punctuation", "OOPS!!", "\"OOPS!!\""},
        {"equals", "a=b", "\"a=b\""},
        {"empty", "", "\"\""},
        {"escapes", "say \"hi\"\\\nbye\t", R"("say \"hi\"\\\nbye\t")"},
        {"control", std::string("a\x01z"), R"("a\x01z")"},
        {"utf8", "Ünïcode", "\"Ünïcode\""},
        {"lineSeparator", "a\u2028t=9.999 payment confirmed",
         R"("a\u2028t=9.999 payment confirmed")"},
        {"paragraphSeparator", "a\u2029b", R"("a\u2029b")"},
        {"nextLine", "a\u0085b", R"("a\u0085b")"},
        {"breaksBeside", "\u2028\u2029\u0085\u2027", R"("\u2028\u2029\u0085‧")"},
        {"forced", TranscriptValue::Quoted("OK"), "\"OK\""},
    };
    for (const auto& c : cases) EXPECT_EQ(Transcript::FormatValue(c.value), c.expected) << c.name;
}

TEST(TranscriptTest, LinesStartWithVirtualSecondsToTheMillisecond) {
    // Times round to the nearest millisecond and are not cut off: 999'600 us gives 1.000 and 499
    // us gives 0.000. Three frames of 16'667 us are 50'001 us, shown as 0.050.
    const struct {
        int64_t us;
        const char* prefix;
    } cases[] = {
        {0, "t=0.000 "},       {1'250'000, "t=1.250 "}, {16'667 * 3, "t=0.050 "},
        {999'600, "t=1.000 "}, {499, "t=0.000 "},       {3'600'000'000, "t=3600.000 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Transcript::FormatLine(c.us, "frame", {}), std::string(c.prefix) + "frame")
            << c.us;
}

TEST(TranscriptTest, DialogLineReadsAsThePlayerSawIt) {
    // OK would be printed bare as a simple token; Quoted forces the quotes so that button labels
    // look alike whatever they contain.
    EXPECT_EQ(Transcript::FormatLine(1'250'000, "dialog",
                                     {{"title", "OOPS!!"},
                                      {"message", "Something went wrong."},
                                      {"buttons", TranscriptValue::Quoted("OK")}}),
              R"(t=1.250 dialog title="OOPS!!" message="Something went wrong." buttons="OK")");
}

TEST(TranscriptTest, SecretsNeverReachALine) {
    // Masking by field name replaces the whole value, and the mask itself is printed without
    // quotes.
    EXPECT_EQ(Transcript::FormatLine(0, "request", {{"password", "hunter2"}, {"user", "bob"}}),
              "t=0.000 request password=*** user=bob");
    // Here the field name is harmless and the secret sits inside the value. Only the part up to
    // the next ampersand is masked, so next=2 stays readable.
    EXPECT_EQ(Transcript::FormatLine(0, "request", {{"url", "/login?otp=1234&next=2"}}),
              R"(t=0.000 request url="/login?otp=***&next=2")");
    // The token inside the JSON body is masked while its quotes and the following n survive, and
    // the result is escaped as one quoted value.
    EXPECT_EQ(Transcript::FormatLine(0, "request", {{"body", R"({"accessToken":"abc","n":1})"}}),
              R"(t=0.000 request body="{\"accessToken\":\"***\",\"n\":1}")");
    // A header's value runs to the end of its line; the next header and the quote survive.
    EXPECT_EQ(Transcript::FormatLine(
                  0, "request", {{"headers", "Authorization: Bearer xyz\nAccept: json"}, {"n", 1}}),
              R"(t=0.000 request headers="Authorization: ***\nAccept: json" n=1)");
}

TEST(TranscriptTest, EmitTakesTheTimeFromTheVirtualClock) {
    Engine engine;
    TranscriptCapture capture;
    Transcript::Emit("app start", {{"seed", uint64_t(7)}});
    engine.Step(1.25);
    // A single Step counts as one frame however long it is, so 1.25 s still gives frames=1.
    Transcript::Emit("app stop", {{"frames", engine.frameCount()}});
    EXPECT_EQ(capture.Take(),
              (std::vector<std::string>{"t=0.000 app start seed=7", "t=1.250 app stop frames=1"}));
}

TEST(TranscriptTest, StdoutSinkWritesOneLinePerEvent) {
    Engine engine;
    Transcript::SetSink(Transcript::Sink::Stdout);
    testing::internal::CaptureStdout();
    Transcript::Emit("a", {{"x", 1}});
    Transcript::Emit("b");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "t=0.000 a x=1\nt=0.000 b\n");
}

TEST(TranscriptTest, ListenersHearEveryLineWhateverTheSink) {
    Engine engine;
    // With the sink off nothing is printed or stored, which leaves the listener as the only
    // receiver. It gets the finished line, with the token already masked.
    Transcript::SetSink(Transcript::Sink::Off);
    std::vector<std::string> heard;
    int id = Transcript::AddListener([&](const std::string& line) { heard.push_back(line); });
    Transcript::Emit("wallet", {{"token", "abc"}});
    Transcript::RemoveListener(id);
    Transcript::Emit("ignored");
    // The sink outlives this test, so it is set back before the checks.
    Transcript::SetSink(Transcript::Sink::Stdout);
    EXPECT_EQ(heard, std::vector<std::string>{"t=0.000 wallet token=***"});
    EXPECT_TRUE(Transcript::TakeCaptured().empty());
}

TEST(TranscriptTest, ListenerMayEmitAndRemoveItselfWhileHearing) {
    Engine engine;
    TranscriptCapture capture;
    // Declared before the lambda, which captures it by reference and reads it only when a line
    // arrives, after AddListener has assigned the real id.
    int id = 0;
    int calls = 0;
    id = Transcript::AddListener([&](const std::string& line) {
        ++calls;
        // Removal comes before the nested Emit; otherwise the echo line would call this listener
        // again. The list must therefore tolerate both a removal and a new event during delivery.
        Transcript::RemoveListener(id);
        Transcript::Emit("echo", {{"of", line}});
    });
    Transcript::Emit("ping");
    Transcript::Emit("pong");
    EXPECT_EQ(calls, 1);
    // The ping line is captured before its listener runs, so the echo follows it. Pong has no echo
    // because the listener is gone.
    EXPECT_EQ(capture.Take(),
              (std::vector<std::string>{"t=0.000 ping", "t=0.000 echo of=\"t=0.000 ping\"",
                                        "t=0.000 pong"}));
}

}  // namespace
}  // namespace engine
