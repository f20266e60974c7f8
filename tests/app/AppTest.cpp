/*
 * Runs the client binary as a child process and judges it by its exit code, its two output streams
 * and the files it leaves. Each fixture test has a scratch folder for scripts, settings and client
 * data, so a second run in the same test meets what the first one stored. Tests that need a server
 * start one themselves and pass its address on the command line. The runs expect exit code 0 for a
 * normal end, 2 for refused arguments or settings and 3 for a failed script wait.
 */
#include "app/App.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "devserver/Server.h"
#include "tests/support/ClientProcess.h"
#include "tests/support/Files.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Outcome = test_support::ClientOutcome;

// Holds the scratch folder of one test and the helpers that start the client against it. Nothing
// is kept between tests.
class AppTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id separates test programs running at the same time, and the test name
        // separates the tests within one program.
        dir_ = testing::TempDir() + "/app_test_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name();
        // Process ids are reused, so a run that was cut short may have left a folder of this name;
        // its old data would otherwise leak into this test.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the client to its end; `timeout` bounds a client that would not stop.
    Outcome Run(const std::string& args, const std::string& env = "") {
        return test_support::RunClientProcess(CASINO_CLIENT_PATH, args, dir_ + "/stderr.txt", env);
    }

    // The quotes keep a path with spaces in one argument. Runs of one test that pass this share
    // the data folder, which is how a later run finds a stored token.
    std::string DataArg() const { return "--data-dir '" + dir_ + "/data'"; }
    // signin.txt: the demo player signs in at the login canvas, then the script ends.
    void WriteSignInScript() const {
        // Typing has to follow the first wait, as the fields are there only once the canvas is
        // shown. The last wait keeps the script from ending before the sign-in has brought the
        // balances. The text starts right after the opening parenthesis, so the script has no
        // blank first line.
        std::ofstream(dir_ + "/signin.txt") << R"(wait 30 view show name=LoginCanvas
type LoginCanvas/Panel/Email demo@example.com
type LoginCanvas/Panel/Password Demo#1234
click LoginCanvas/Panel/LoginButton
wait 30 balances
end
)";
    }

    std::string dir_;
};

// A final newline adds no empty element, so back() is the last line printed: "a\nb\n" gives "a"
// and "b". Empty text gives an empty list, which callers must rule out before using front() or
// back().
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(AppTest, StopsByItselfAfterFramesOrVirtualSeconds) {
    devserver::Server server;
    server.Start();
    const std::string api = " --api-base-url " + server.BaseUrl() + " ";
    // Frames that wait on the server add no game time, so only --seconds fixes the end time.
    const struct {
        std::string args;
        const char* first;
        const char* lastEnd;  // the last line ends with this
        // The two ends of the last line are matched apart, so that a case can fix the frame count
        // (the first), the time (the second) or both (the third).
        const char* lastStart;
    } cases[] = {
        {"--fast --frames 30 --seed 7" + api, "t=0.000 app start seed=7", "app stop frames=30",
         "t="},
        {"--seconds 2 --fast --seed 1" + api, "t=0.000 app start seed=1", "",
         "t=2.000 app stop frames="},
        {"--headless --fast --frames 0 --seed 18446744073709551615",
         "t=0.000 app start seed=18446744073709551615", "t=0.000 app stop frames=0", "t=0.000"},
    };
    // The third seed is 2^64 - 1, the largest unsigned 64-bit value, so a seed passed through a
    // signed type or a double would show in the first line.
    for (const auto& c : cases) {
        Outcome outcome = Run(c.args + " " + DataArg());
        EXPECT_EQ(outcome.exitCode, 0) << c.args << "\n" << outcome.err;
        auto lines = Lines(outcome.out);
        // Stops before front() and back() on an empty list, and makes sure that the start and stop
        // lines are two different lines.
        ASSERT_GE(lines.size(), 2u) << c.args;
        EXPECT_EQ(lines.front(), c.first);
        EXPECT_TRUE(lines.back().ends_with(c.lastEnd)) << lines.back();
        EXPECT_TRUE(lines.back().starts_with(c.lastStart)) << lines.back();
    }
}

TEST_F(AppTest, ChecksTheAppVersionWithTheServerAndShowsTheRequest) {
    devserver::Server server;
    server.Start();
    Outcome outcome =
        Run("--fast --seconds 1 --seed 2 --api-base-url " + server.BaseUrl() + " " + DataArg());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    // Address and path are joined with no slash between them, so this relies on BaseUrl() ending
    // in one.
    EXPECT_NE(outcome.out.find("request method=GET url=" + server.BaseUrl() +
                               "common/v1/app-version/public status=200"),
              std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.out.find("version check build=1.0.0 accepted=true"), std::string::npos)
        << outcome.out;
}

TEST_F(AppTest, AScriptDrivesTheClientAndAFailedWaitExitsWithThree) {
    devserver::Server server;
    server.Start();
    std::ofstream(dir_ + "/ok.txt") << "wait 30 view show name=LoginCanvas\nend\n";
    // This text is not expected in the output, so the wait has to run out after its one second.
    std::ofstream(dir_ + "/late.txt") << "wait 1 never shown\n";
    const std::string api = " --api-base-url " + server.BaseUrl() + " ";
    Outcome ok = Run("--fast --seed 4" + api + "--script '" + dir_ + "/ok.txt' " + DataArg());
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_NE(ok.out.find("view show name=LoginCanvas"), std::string::npos);
    Outcome late = Run("--fast --seed 4" + api + "--script '" + dir_ + "/late.txt' " + DataArg());
    EXPECT_EQ(late.exitCode, 3);
    EXPECT_NE(late.err.find("script line 1"), std::string::npos) << late.err;
    // The log's lines, written out a few at a time, still come before the failure.
    const auto errLines = Lines(late.err);
    // With the failure as the only line, the next check would say nothing about the order of log
    // and failure.
    ASSERT_GT(errLines.size(), 1u) << late.err;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(errLines.back().rfind("casino-client: script line 1", 0), 0u) << late.err;
}

TEST_F(AppTest, TheStartSceneSettingOpensTheColourJarGameInsteadOfTheSplash) {
    // Taps a turn apart (a turn takes 8 s) until an alien wins; nine taps are always enough.
    std::string taps = "advance 1\n";
    // The buttons are taken in turn, 1 2 3 4 1 2 3 4 1. Each tap is followed by 9 s, one more than
    // a turn takes, so that the next tap does not fall into a running turn.
    for (int i = 0; i < 9; ++i)
        taps += "click BlorbixBonus/Buttons/Button_" + std::to_string(i % 4 + 1) +
                "\nadvance 9\n";
    std::ofstream(dir_ + "/jars.txt") << taps << "wait 1 blorbix win tag=\nend\n";
    Outcome won = Run("--fast --seed 6 --set startScene=BlorbixBonus --script '" + dir_ +
                      "/jars.txt' " + DataArg());
    EXPECT_EQ(won.exitCode, 0) << won.err;
    EXPECT_NE(won.out.find("blorbix win tag="), std::string::npos) << won.out;
    EXPECT_EQ(won.out.find("view show name=LoginCanvas"), std::string::npos);
    // The frame limit ends the run even if the name were accepted, so a failure shows as a wrong
    // exit code and not as a hang.
    Outcome unknown = Run("--fast --frames 1 --set startScene=NoSuchScene " + DataArg());
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("startScene"), std::string::npos) << unknown.err;
}

// The poster game starts in place of the splash and plays with no server call.
TEST_F(AppTest, TheStartSceneOpensThePosterGame) {
    devserver::Server server;
    server.Start();
    std::ofstream(dir_ + "/posters.txt")
        << "advance 1\nclick VelvettoBonus/Slots/Slot_4\nwait 5 poster reveal\nend\n";
    Outcome run =
        Run("--fast --seed 6 --api-base-url " + server.BaseUrl() +
            " --set startScene=VelvettoBonus --script '" + dir_ + "/posters.txt' " + DataArg());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("poster reveal lady="), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("view show name=LoginCanvas"), std::string::npos);
}

// The player's whole way in, as taps and typing: registration at the splash, the chain to the
// lobby, and on the next start the stored token signs in without any input.
TEST_F(AppTest, AScriptedSignUpReachesTheLobbyAndTheNextStartSignsInByItself) {
    devserver::Server server;
    server.Start();
    std::ofstream(dir_ + "/signup.txt") << R"(wait 30 view show name=LoginCanvas
click LoginCanvas/Panel/RegisterButton
wait 5 view show name=RegisterCanvas
type RegisterCanvas/Panel/FirstName ada
type RegisterCanvas/Panel/LastName Lovelace
type RegisterCanvas/Panel/Email ada@example.com
type RegisterCanvas/Panel/Password Engine#1843
type RegisterCanvas/Panel/ConfirmPassword Engine#1843
click RegisterCanvas/Panel/Terms
click RegisterCanvas/Panel/RegisterButton
wait 30 welcome bonus game=5K sweep=2
advance 1
click WelcomeBonusCanvas/Panel/CollectButton
wait 30 balances game=5000.00 sweep=2.00
wait 10 scene load name=LobbyScene
end
)";
    // There is no typing or tapping here, so the balances can come only from a sign-in the client
    // does by itself.
    std::ofstream(dir_ + "/again.txt") << "wait 30 balances\nend\n";
    const std::string api = " --api-base-url " + server.BaseUrl() + " ";
    Outcome first =
        Run("--fast --seed 5" + api + "--script '" + dir_ + "/signup.txt' " + DataArg());
    EXPECT_EQ(first.exitCode, 0) << first.err << first.out;
    EXPECT_NE(first.out.find("player/v1/registration status=200"), std::string::npos);
    // The script typed the password twice, so its absence from both streams shows that neither the
    // transcript nor the log repeats what goes into such a field.
    EXPECT_EQ(first.out.find("Engine#1843"), std::string::npos);
    EXPECT_EQ(first.err.find("Engine#1843"), std::string::npos);
    // Has to be an ASSERT, since the next line dereferences the result.
    ASSERT_TRUE(server.FindPlayer("ada@example.com").has_value());
    // The script types the first name in lower case; the capital shows that it is changed on its
    // way into the server's record.
    EXPECT_EQ(server.FindPlayer("ada@example.com")->firstName, "Ada");

    // Only the data folder links this run to the first one; the seed differs.
    Outcome again = Run("--fast --seed 6" + api + "--script '" + dir_ + "/again.txt' " + DataArg());
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_NE(again.out.find("player/v1/refreshToken status=200"), std::string::npos);
    EXPECT_EQ(again.out.find("view show name=LoginCanvas"), std::string::npos);
}

// The product's lobby code is a setting: every lobby request's body and URL carry it.
TEST_F(AppTest, TheLobbyCodeSetOnTheCommandLineReachesTheLobbyRequests) {
    devserver::Server server;
    server.Start();
    WriteSignInScript();
    Outcome run = Run("--fast --seed 8 --set lobbyCode=XY --api-base-url " + server.BaseUrl() +
                      " --script '" + dir_ + "/signin.txt' " + DataArg());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    size_t lobbyBodies = 0;
    // No request may carry the code VS, neither as a quoted value in the body nor at the start of
    // a path segment. The two game lists must also name the code that was set.
    for (const auto& r : server.Requests()) {
        EXPECT_EQ(r.body.find("\"VS\""), std::string::npos) << r.path << " " << r.body;
        EXPECT_EQ(r.path.find("/VS"), std::string::npos) << r.path;
        if (r.path == "engine/v1/game/list" || r.path == "keno/v1/game/list") {
            ++lobbyBodies;
            EXPECT_NE(r.body.find("\"lobbyCode\":\"XY\""), std::string::npos) << r.body;
        }
    }
    // Without this count, a run that asked for neither list would pass the loop. A list requested
    // twice fails as well.
    EXPECT_EQ(lobbyBodies, 2u);
}

TEST_F(AppTest, BadFlagsAndSettingsExitWithTwoAndAMessage) {
    std::ofstream(dir_ + "/bad.json") << R"({"logLevel": )";
    // A valid file, so the cases that use it can fail only for the bad value given beside it on
    // the command line or in the environment.
    std::ofstream(dir_ + "/good.json") << R"({"logLevel": "warning"})";
    const struct {
        std::string args;
        std::string env;
        // A part of the error text. A bad environment variable is reported under its setting's
        // name: CASINO_LOG_ENABLED comes back as logEnabled.
        const char* message;
    } cases[] = {
        {"--bogus", "", "--bogus"},
        {"--frames x", "", "--frames"},
        {"--seed -1", "", "--seed"},
        {"--seconds nan", "", "--seconds"},
        {"--frames 1 --seconds 1", "", "excludes"},
        {"--set novalue", "", "expected key=value"},
        {"--settings '" + dir_ + "/missing.json'", "", "cannot be read"},
        {"--settings '" + dir_ + "/bad.json'", "", "not valid JSON"},
        {"--settings '" + dir_ + "/good.json' --set logLevel=loud", "", "logLevel"},
        {"--settings '" + dir_ + "/good.json'", "CASINO_LOG_ENABLED=maybe", "logEnabled"},
        {"--set connectTimeoutSeconds=abc", "", "connectTimeoutSeconds"},
        {"--set stallTimeoutSeconds=0", "", "stallTimeoutSeconds"},
        {"", "CASINO_REQUEST_TIMEOUT_SECONDS=-1", "requestTimeoutSeconds"},
        {"--api-base-url ftp://127.0.0.1/", "", "apiBaseUrl"},
        {"--api-base-url http://api.example.com/", "", "loopback"},
        {"--set startScene=LobbyScene", "", "startScene"},
    };
    for (const auto& c : cases) {
        Outcome outcome = Run(c.args + " --fast " + DataArg(), c.env);
        EXPECT_EQ(outcome.exitCode, 2) << c.args;
        // Not even the start line may be printed: the refusal comes before the transcript begins.
        EXPECT_EQ(outcome.out, "") << c.args;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << c.args << ": " << outcome.err;
    }
}

TEST_F(AppTest, CreatesAMissingDataFolderForTheOwnerOnly) {
    // Two levels are missing, so the client has to create the parent as well.
    std::string data = dir_ + "/deep/data";
    Outcome outcome = Run("--fast --frames 1 --set dataDir='" + data + "'");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    struct stat info {};
    ASSERT_EQ(::stat(data.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type bits and leaves the permissions, which must give group and
    // others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    std::ofstream(dir_ + "/file") << "x";
    EXPECT_EQ(app::EnsureDataDir(dir_ + "/file"), "data folder " + dir_ + "/file: not a directory");
    // The result holds a message on failure, so true means that the call failed: no folder can be
    // made below a regular file.
    EXPECT_TRUE(app::EnsureDataDir(dir_ + "/file/x"));
}

// The store, the content cache and the log are the user's own, also when the data folder was
// there before with a wider mode.
TEST_F(AppTest, LocalFilesAreTheOwnersOnlyAfterARunWithALogFile) {
    devserver::Server server;
    server.Start();
    const std::string data = dir_ + "/data";
    ASSERT_EQ(::mkdir(data.c_str(), 0755), 0);
    // The mode given to mkdir is cut by the process's umask; chmod sets it exactly, so the folder
    // really starts out readable by others.
    ASSERT_EQ(::chmod(data.c_str(), 0755), 0);
    // The log's folder may be a shared one: only what the client makes there is narrowed.
    const std::string logs = dir_ + "/logs";
    ASSERT_EQ(::mkdir(logs.c_str(), 0755), 0);
    // World-writable with the sticky bit, the usual mode of a shared temporary folder.
    ASSERT_EQ(::chmod(logs.c_str(), 01777), 0);
    // The run folder does not exist yet, so the client has to make it and is answerable for its
    // mode.
    const std::string log = logs + "/run/client.log";
    WriteSignInScript();
    Outcome outcome =
        Run("--fast --seed 8 --api-base-url " + server.BaseUrl() + " --script '" + dir_ +
            "/signin.txt' " + DataArg() + " --set logLevel=debug --set " + "logFile='" + log + "'");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err << outcome.out;
    struct stat info {};
    ASSERT_EQ(::stat(log.c_str(), &info), 0);
    // The wider mask also covers the setuid, setgid and sticky bits, so none of those may be set
    // either.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_GT(info.st_size, 0);
    EXPECT_EQ(test_support::OpenToOthers(logs + "/run"), std::vector<std::string>{});
    EXPECT_EQ(test_support::ModeOf(logs), 01777u);
    // The store and the cache must have been written, or the mode check on the data folder would
    // say nothing about them.
    EXPECT_TRUE(std::filesystem::exists(data + "/prefs.db"));
    EXPECT_FALSE(test_support::FilesIn(data + "/content").empty());
    EXPECT_EQ(test_support::OpenToOthers(data), std::vector<std::string>{});
}

// Reads until `until` appears in the text or the pipe closes; false on the time limit.
bool ReadUntil(int fd, std::string& text, const std::string& until) {
    // One deadline covers the whole call, so output that trickles in cannot extend the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    char buffer[4096];
    // An empty `until` asks for everything up to the close of the pipe. It needs its own test,
    // because a search for empty text succeeds at once.
    while (until.empty() || text.find(until) == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        // poll gives 0 when the time is up and a negative value on an error; both end the wait as
        // a failure. At most 60000 ms are left, which fits an int.
        if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0) return false;
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // The close is what an empty `until` waits for; with any other text it means that the text
        // can no longer come.
        if (n <= 0) return until.empty();
        text.append(buffer, size_t(n));
    }
    return true;
}

TEST_F(AppTest, TerminationSignalEndsTheRunCleanly) {
    for (int signal : {SIGTERM, SIGINT}) {
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string data = dir_ + "/data";
        // Neither --frames nor --seconds is given, so the run has no end of its own and the signal
        // must bring it. posix_spawn needs the closing null.
        std::vector<const char*> argv = {CASINO_CLIENT_PATH, "--fast",     "--seed", "3",
                                         "--data-dir",       data.c_str(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(::posix_spawn(&pid, CASINO_CLIENT_PATH, &actions, nullptr,
                                const_cast<char* const*>(argv.data()), environ),
                  0);
        // The parent must also give up its write end now; while it stays open, the pipe does not
        // close when the client exits and the second read would run into its time limit.
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);

        std::string transcript;
        // The signal waits for the start line, since an earlier one could reach a client that is
        // not yet ready to handle it. If the line does not come, SIGKILL ends the stuck client.
        bool started = ReadUntil(out[0], transcript, "app start seed=3\n");
        ::kill(pid, started ? signal : SIGKILL);
        // Reading on to the close also empties the pipe, so the client cannot block on a full one
        // while it stops.
        bool ended = started && ReadUntil(out[0], transcript, "");
        if (!ended) ::kill(pid, SIGKILL);
        ::close(out[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);

        // Checked only after the kill, the close and the waitpid, so that a failure here leaves no
        // child process or open pipe behind.
        ASSERT_TRUE(ended) << transcript;
        // A client that died from the signal itself would not count as exited, so this asks for a
        // handled stop with code 0.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << signal;
        EXPECT_EQ(transcript.rfind("t=0.000 app start seed=3\nt=", 0), 0u) << transcript;
        EXPECT_NE(transcript.find(" app stop frames="), std::string::npos) << transcript;
    }
}

TEST(AppArgsTest, HelpAndRepeatedSettingsParseInProcess) {
    const char* help[] = {"casino-client", "--help"};
    app::ParseResult shown = app::ParseArgs(2, help);
    // Help gives no options, yet exit code 0 and the usage text as the message; a caller has to
    // look at the code to tell it from an error.
    EXPECT_FALSE(shown.options);
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_NE(shown.message.find("--seconds"), std::string::npos);

    const char* args[] = {"casino-client", "--seconds", "1.5",   "--seed",     "9",     "--set",
                          "a=1",           "--set",     "b=x=y", "--settings", "s.json"};
    // The count includes the program name: one name and five flags with a value each make 11.
    app::ParseResult parsed = app::ParseArgs(11, args);
    ASSERT_TRUE(parsed.options) << parsed.message;
    EXPECT_EQ(parsed.options->seconds, 1.5);
    // A flag that was not given stays unset, which differs from an explicit --frames 0.
    EXPECT_FALSE(parsed.options->frames);
    EXPECT_EQ(parsed.options->seed, 9u);
    EXPECT_FALSE(parsed.options->fast);
    // Pairs are kept whole and in the order given, so a value may itself contain an equals sign.
    EXPECT_EQ(parsed.options->sets, (std::vector<std::string>{"a=1", "b=x=y"}));
    EXPECT_EQ(parsed.options->settingsFile, "s.json");
}

}  // namespace
