/*
 * Runs the static Log through its level filter, its redaction and its outputs: a LogCapture,
 * standard error and a file. The switch, the minimum level and the file path belong to the whole
 * process, so the fixture puts them back after its tests. Most tests open a LogCapture, write, and
 * compare the entries flattened to strings; the two output tests write with no capture alive and
 * search the real text.
 */
#include "engine/Log.h"

#include "engine/Clock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

class LogTest : public testing::Test {
  protected:
    // Lines carry the virtual time; earlier tests in the process may have moved it.
    void SetUp() override { Clock::Reset(0); }
    void TearDown() override {
        Log::SetEnabled(true);
        Log::SetMinLevel(LogLevel::Info);
        Log::SetFile("");
    }
};

// Flattens each entry to its level name, a space and its message, so one vector comparison checks
// order, level and text together.
std::vector<std::string> Messages(const LogCapture& capture) {
    std::vector<std::string> out;
    for (const LogEntry& entry : capture.Entries())
        out.push_back(std::string(LogLevelName(entry.level)) + " " + entry.message);
    return out;
}

void WriteOneOfEach() {
    Log::Debug("d");
    Log::Info("i");
    Log::Warning("w");
    Log::Error("e");
}

TEST_F(LogTest, MinimumLevelAndTheSwitchDecideWhatIsWritten) {
    const struct {
        bool enabled;
        LogLevel min;
        std::vector<std::string> expected;
    } cases[] = {
        {true, LogLevel::Debug, {"debug d", "info i", "warning w", "error e"}},
        {true, LogLevel::Info, {"info i", "warning w", "error e"}},
        {true, LogLevel::Error, {"error e"}},
        {false, LogLevel::Debug, {}},
    };
    for (const auto& c : cases) {
        Log::SetEnabled(c.enabled);
        Log::SetMinLevel(c.min);
        // Opened anew for each case, so entries of an earlier case cannot count towards this one.
        LogCapture capture;
        WriteOneOfEach();
        EXPECT_EQ(Messages(capture), c.expected) << LogLevelName(c.min) << " " << c.enabled;
        // Error passes every minimum in the table, so here the switch alone decides the answer.
        EXPECT_EQ(Log::IsOn(LogLevel::Error), c.enabled);
    }
}

TEST_F(LogTest, MessagesAreRedactedAndFormattedOnlyWithArguments) {
    LogCapture capture;
    Log::Info("login with password: hunter2");
    // The token arrives through an argument, so masking has to cover filled-in text too; it stops
    // at the ampersand and leaves x=1 readable.
    Log::Warning("retry {} of {} for {}", 2, 3, "/api/auth?token=abc&x=1");
    Log::Error("{literal braces}");
    EXPECT_EQ(Messages(capture),
              (std::vector<std::string>{"info login with password: ***",
                                        "warning retry 2 of 3 for /api/auth?token=***&x=1",
                                        "error {literal braces}"}));
}

TEST_F(LogTest, InnermostCaptureReceivesAndTheOuterResumes) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("inner");
        EXPECT_TRUE(inner.Contains("inner"));
    }
    Log::Info("outer");
    EXPECT_EQ(Messages(outer), std::vector<std::string>{"info outer"});
}

TEST_F(LogTest, GoesToStandardErrorNeverStandardOutput) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Log::Error("Authorization: Bearer xyz");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The time reads 0.000 because SetUp put the virtual clock back to zero.
    EXPECT_NE(err.find(" error t=0.000 Authorization: ***\n"), std::string::npos) << err;
    EXPECT_EQ(err.find("xyz"), std::string::npos);
}

TEST_F(LogTest, FileSinkAppendsAndABadPathKeepsTheSink) {
    std::string path = testing::TempDir() + "/log_test.log";
    // The sink appends, so a file left by an earlier run would mix its lines with these.
    std::remove(path.c_str());
    ASSERT_EQ(Log::SetFile(path), std::nullopt);
    Log::Warning("otp=4321 rejected");
    // The failed switch returns an error and leaves the first file in use, which is why "still
    // here" must turn up in it below.
    EXPECT_NE(Log::SetFile("/proc/no/such/dir/x.log"), std::nullopt);
    Log::Warning("still here");
    ASSERT_EQ(Log::SetFile(""), std::nullopt);
    Log::Warning("not in the file");

    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("warning t=0.000 otp=*** rejected\n"), std::string::npos);
    EXPECT_NE(text.str().find("still here"), std::string::npos);
    EXPECT_EQ(text.str().find("4321"), std::string::npos);
    EXPECT_EQ(text.str().find("not in the file"), std::string::npos);
    std::remove(path.c_str());
}

TEST(LogLevelTest, NamesParseInAnyCase) {
    EXPECT_EQ(ParseLogLevel("DEBUG"), LogLevel::Debug);
    EXPECT_EQ(ParseLogLevel("Info"), LogLevel::Info);
    EXPECT_EQ(ParseLogLevel("warn"), LogLevel::Warning);
    EXPECT_EQ(ParseLogLevel("warning"), LogLevel::Warning);
    EXPECT_EQ(ParseLogLevel("error"), LogLevel::Error);
    EXPECT_EQ(ParseLogLevel("verbose"), std::nullopt);
}

}  // namespace
}  // namespace engine
