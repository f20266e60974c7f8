// scripts/run as a user starts it: one seed replays the same session, and a port that is
// taken ends the run at once with what moves it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/support/ClientProcess.h"

namespace {

namespace fs = std::filesystem;

// A socket listening on a loopback port (0: a free one) for as long as it lives.
class Listener {
  public:
    // A failure doesn't throw: it leaves Port() at 0, so callers compare Port() with what they
    // asked for before relying on the socket.
    explicit Listener(int port = 0) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(uint16_t(port));
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A failed socket call leaves fd_ at -1, which makes bind fail too, so this one branch
        // handles all three calls.
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
            ::listen(fd_, 4) != 0) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
        // With port 0 the kernel picks the port at bind, so the real number has to be read back
        // from the socket.
        socklen_t size = sizeof at;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &size);
        port_ = ntohs(at.sin_port);
    }
    // Closing the socket gives the port back, which FreePortPair relies on between its probe and
    // its second look.
    ~Listener() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    int Port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// A port nothing listens on now, with the one after it free too.
int FreePortPair() {
    // The kernel only promises that one port is free, so a pair is found by trying: a candidate
    // whose neighbour is taken is dropped and another one drawn.
    for (int attempt = 0; attempt < 50; ++attempt) {
        int port = 0;
        {
            // The inner scope closes the probe before the same port is bound again below; left
            // open, it would make that bind fail.
            Listener probe;
            port = probe.Port();
        }
        // Zero means the probe failed, and 65535 has no port after it.
        if (port <= 0 || port >= 65535) continue;
        // For a probe that got 40000, these hold 40000 and 40001 together. Both close on return,
        // so the caller gets a number, not a reservation.
        Listener first(port), second(port + 1);
        if (first.Port() == port && second.Port() == port + 1) return port;
    }
    // Zero tells the caller that no attempt found a pair; check it before use.
    return 0;
}

// Each test gets an empty folder, which takes the run's stderr file and any data folder the test
// names below it.
class RunScript : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps tests running side by side in separate processes out of each
        // other's folders. An id can come round again, so leftovers under that name are removed
        // first.
        dir_ = testing::TempDir() + "/run_script_" + std::to_string(::getpid());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // scripts/run with the build this test belongs to, never building.
    test_support::ClientOutcome Run(const std::string& env, const std::string& args) {
        const std::string script = "'" + std::string(CASINO_SOURCE_DIR) + "/scripts/run' ";
        const std::string all = "CASINO_SKIP_BUILD=1 CASINO_BUILD_DIR='" +
                                std::string(CASINO_BUILD_DIR) + "' " + env;
        return test_support::RunClientProcess("bash", script + args, dir_ + "/stderr.txt", all,
                                              180);
    }

    std::string dir_;
};

// What a second play of one seed may change: the wall-clock stamps some request addresses
// carry (the virtual clock starts at the real time of day), and here the free ports.
std::string WithoutRealClock(const std::string& transcript) {
    // Ten digits or more cover Unix times in seconds and in milliseconds: "t=1700000000123"
    // becomes "t=<stamp>". Shorter numbers, such as the seed 4242, stay in the comparison.
    static const std::regex stamp("[0-9]{10,}");
    static const std::regex port("127\\.0\\.0\\.1:[0-9]+");
    return std::regex_replace(std::regex_replace(transcript, stamp, "<stamp>"), port, "<host>");
}

// The first play is the reference and the second must match it once stamps and ports are masked.
TEST_F(RunScript, OneSeedPlaysTheMainDemoTheSameWay) {
    const std::string env = "CASINO_DEVSERVER_PORT=0";
    std::string first;
    for (int play = 0; play < 2; ++play) {
        // Each play gets a data folder of its own. With a shared one, the second play would find
        // what the first had stored and could take another way.
        const std::string data = dir_ + "/data-" + std::to_string(play);
        auto run = Run(env, "--fast --seed 4242 --data-dir '" + data + "'");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The seed has to reach both sides: the client reports it in the transcript on stdout, the
        // server in its log on stderr.
        EXPECT_NE(run.out.find("app start seed=4242"), std::string::npos);
        EXPECT_NE(run.err.find("devserver seed 4242"), std::string::npos);
        if (play == 0) {
            first = WithoutRealClock(run.out);
            continue;
        }
        const std::string second = WithoutRealClock(run.out);
        if (first == second) continue;
        // Name the first line that differs rather than print both transcripts.
        size_t at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
        const size_t line = first.rfind('\n', at);
        const size_t from = line == std::string::npos ? 0 : line + 1;
        ADD_FAILURE() << "first difference:\n"
                      << first.substr(from, first.find('\n', at) - from) << "\n"
                      << second.substr(from, second.find('\n', at) - from);
    }
}

TEST_F(RunScript, TheSoakPlaysItsRunsSideBySide) {
    const std::string soak = "'" + std::string(CASINO_SOURCE_DIR) + "/scripts/soak' -n 4 -j 2";
    // Run is tied to scripts/run, so this call to scripts/soak passes the two build variables
    // itself.
    const std::string env =
        "CASINO_SKIP_BUILD=1 CASINO_BUILD_DIR='" + std::string(CASINO_BUILD_DIR) + "'";
    auto run = test_support::RunClientProcess("bash", soak, dir_ + "/stderr.txt", env, 300);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("soak: 4 runs passed"), std::string::npos) << run.out;
}

// One taken port is tried first as the server's and then as the chat socket's. The other port is 0
// each time, so only the one under test can clash.
TEST_F(RunScript, ATakenPortEndsTheRunAtOnceAndSaysWhatMovesIt) {
    Listener taken;
    ASSERT_GT(taken.Port(), 0);
    auto server = Run("CASINO_DEVSERVER_PORT=" + std::to_string(taken.Port()) +
                          " CASINO_CHAT_PORT=0",
                      "--fast --seconds 30");
    EXPECT_EQ(server.exitCode, 1);
    EXPECT_NE(server.err.find("127.0.0.1:" + std::to_string(taken.Port())), std::string::npos)
        << server.err;
    EXPECT_NE(server.err.find("CASINO_DEVSERVER_PORT"), std::string::npos) << server.err;
    // A client that runs writes "app start" to the transcript, so its absence shows that the run
    // ended before the client was started.
    EXPECT_EQ(server.out.find("app start"), std::string::npos) << "the client ran";

    auto chat = Run("CASINO_DEVSERVER_PORT=0 CASINO_CHAT_PORT=" + std::to_string(taken.Port()),
                    "--fast --seconds 30");
    EXPECT_EQ(chat.exitCode, 1);
    EXPECT_NE(chat.err.find("CASINO_CHAT_PORT"), std::string::npos) << chat.err;
    EXPECT_EQ(chat.out.find("app start"), std::string::npos) << "the client ran";
}

// Here CASINO_CHAT_PORT is not set, unlike in the test above. With the server on 40000 and 40001
// taken, the run must still succeed, with its chat socket on some other port.
TEST_F(RunScript, AChatPortTakenBesideTheServersIsReplacedByAFreeOne) {
    const int port = FreePortPair();
    ASSERT_GT(port, 0);
    // FreePortPair has let go of both ports by now, so the second is taken again here and the next
    // line checks that it worked.
    Listener next(port + 1);
    ASSERT_EQ(next.Port(), port + 1);
    auto run = Run("CASINO_DEMO=0 CASINO_DEVSERVER_PORT=" + std::to_string(port),
                   "--fast --seconds 3 --data-dir '" + dir_ + "/data'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The match holds iterators into run.err rather than copies, so run has to outlive it.
    const std::smatch found = [&] {
        std::smatch m;
        std::regex_search(run.err, m, std::regex("chat socket on ws://127\\.0\\.0\\.1:([0-9]+)/"));
        return m;
    }();
    ASSERT_FALSE(found.empty()) << run.err;
    EXPECT_NE(found[1].str(), std::to_string(port + 1));
}

}  // namespace
