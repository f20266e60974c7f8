// The client in a real window, on a virtual display (Xvfb) this test starts itself.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <SDL.h>

#include <cstdlib>

#include "app/Window.h"
#include "devserver/Server.h"
#include "engine/ui/Input.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/ClientProcess.h"

// Handed to posix_spawn() below, so that Xvfb starts with this process's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kXvfb = "/usr/bin/Xvfb";
// No session bus (after any -u of env): SDL would connect to one, and libdbus keeps a block the
// leak check reports.
const std::string kQuietSession = "DBUS_SESSION_BUS_ADDRESS=disabled:";

// An Xvfb on a display number it picks itself (-displayfd), so that tests side by side never
// share one; stopped when this goes.
class VirtualDisplay {
  public:
    // Leaves display_ empty and pid_ at -1 on each early return. The tests tell a failed start
    // from a good one by that empty name, as a constructor has no result to give.
    VirtualDisplay() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const std::string writeEnd = std::to_string(fds[1]);
        const char* argv[] = {kXvfb,        "-displayfd", writeEnd.c_str(), "-screen", "0",
                              "1280x1024x24", "-nolisten", "tcp",          nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Xvfb only writes, so it drops the read end. The write end stays open in it under the
        // same number, which is the number -displayfd was given as text.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        pid_t pid = 0;
        const bool spawned = posix_spawn(&pid, kXvfb, &actions, nullptr,
                                         const_cast<char* const*>(argv), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // This process's write end is closed by now. If it were still open, an Xvfb that died
        // would never show as an end of file, and the loop below would wait out its poll.
        if (!spawned) {
            ::close(fds[0]);
            return;
        }
        // It writes the number once it listens; an end of file means it gave up.
        std::string number;
        // The 10 seconds are for each byte, not for the whole number.
        pollfd readable{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&readable, 1, 10000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        // c keeps the last byte read, so a newline here means the number came through whole. For
        // "99\n" the loop ends with number "99"; after a timeout or an end of file c is a digit or
        // still 0, and the child is stopped and reaped here because the destructor won't know of
        // it.
        if (c != '\n' || number.empty()) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
            return;
        }
        pid_ = pid;
        display_ = ":" + number;
    }
    // The wait after the signal reaps the child, so no zombie stays and the display is gone before
    // the test goes on.
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

class WindowTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's directory;
        // what an earlier process with the same id left behind is removed first.
        dir_ = testing::TempDir() + "/window_test_" + std::to_string(::getpid());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string dir_;
};

TEST_F(WindowTest, OpensOnAVirtualDisplayTakesAClickAndEndsCleanly) {
    ASSERT_TRUE(fs::exists(kXvfb)) << "the window test needs Xvfb (scripts/setup installs xvfb)";
    VirtualDisplay x;
    ASSERT_FALSE(x.display().empty()) << "no virtual display could be started";
    devserver::Server server;
    server.Start();
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the client starts and reads it.
    std::ofstream(dir_ + "/script.txt") << "wait 30 view show name=LoginCanvas\n"
                                           "type LoginCanvas/Panel/Email demo@example.com\n"
                                           "type LoginCanvas/Panel/Password Demo#1234\n"
                                           "click LoginCanvas/Panel/LoginButton\n"
                                           "wait 30 balances\n"
                                           "end\n";
    const auto outcome = test_support::RunClientProcess(
        CASINO_CLIENT_PATH,
        "--window --seed 3 --api-base-url " + server.BaseUrl() + " --data-dir '" + dir_ +
            "/data' --script '" + dir_ + "/script.txt'",
        dir_ + "/stderr.txt",
        "-u WAYLAND_DISPLAY " + kQuietSession + " SDL_VIDEODRIVER=x11 DISPLAY=" + x.display(), 60);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("player/v1/login status=200"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("app stop"), std::string::npos);
}

// Sees the back key in the frame it went down.
class BackKeyWatch : public engine::Behaviour {
  public:
    int presses = 0;

  protected:
    void Update() override {
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ++presses;
    }
};

// Queues one SDL event for the next PumpEvents(). x and y are window pixels counted from the top
// left; SDL_Event is a union, so they must go into the member that fits the type.
void Push(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

// Runs the window inside the test process. Each input takes three steps in this order: push the
// event, let PumpEvents() hand it to the engine's input, then Step() one frame so that the
// behaviours see it.
TEST_F(WindowTest, TheMouseIsTheFingerEscapeTheBackKeyAndClosingTheWindowEnds) {
    ASSERT_TRUE(fs::exists(kXvfb)) << "the window test needs Xvfb (scripts/setup installs xvfb)";
    VirtualDisplay x;
    ASSERT_FALSE(x.display().empty()) << "no virtual display could be started";
    ::setenv("DISPLAY", x.display().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    uitest::DefaultScreen screen;
    engine::Engine engine;
    int clicks = 0;
    auto* canvas = uitest::MakeCanvas("Screen");
    uitest::MakeButton("Ok", canvas->gameObject(), {0, 0}, {200, 100}, &clicks);
    auto* watch = engine::GameObject::Create("Keys")->AddComponent<BackKeyWatch>();
    std::string error;
    // SDL reads the variables set above when it starts its video driver, so they have to be in
    // place before this call.
    auto window = app::Window::Open(error);
    ASSERT_NE(window, nullptr) << error;
    window->Present();

    // The window shows the 1920x1080 screen at half size: its middle is the button's.
    Push(SDL_MOUSEBUTTONDOWN, 480, 270);
    ASSERT_TRUE(window->PumpEvents());
    engine.Step(1.0 / 60);
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    Push(SDL_MOUSEMOTION, 490, 260);  // a drag of 20 screen pixels right and up
    ASSERT_TRUE(window->PumpEvents());
    engine.Step(1.0 / 60);
    // Window x 490 doubles to 980. The engine counts y from the bottom: the window is 540 high,
    // 540 - 260 = 280, doubled 560.
    EXPECT_EQ(engine::Input::mousePosition(), (engine::Vec2{980, 560}));
    Push(SDL_MOUSEBUTTONUP, 490, 260);
    ASSERT_TRUE(window->PumpEvents());
    engine.Step(1.0 / 60);
    // The drag ended 20 pixels off the middle each way, still inside the 200x100 button, so it
    // counts as a click.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(engine::Input::GetMouseButton(0));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    ASSERT_TRUE(window->PumpEvents());
    engine.Step(1.0 / 60);
    EXPECT_EQ(watch->presses, 1);
    window->Present();

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // False is the sign to end the main loop; the calls before returned true.
    EXPECT_FALSE(window->PumpEvents());
    window.reset();
}

// With all three variables taken out of the environment SDL has nothing to connect to. The client
// must give up before it logs its start, with exit code 1.
TEST_F(WindowTest, WithoutADisplayItStopsWithOneAndSaysWhy) {
    const auto outcome = test_support::RunClientProcess(
        CASINO_CLIENT_PATH, "--window --frames 1 --data-dir '" + dir_ + "/data'",
        dir_ + "/stderr.txt", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + kQuietSession,
        30);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.err.find("--window: no display to open a window on"), std::string::npos)
        << outcome.err;
    EXPECT_EQ(outcome.out.find("app start"), std::string::npos);
}

TEST_F(WindowTest, HeadlessAndWindowTogetherAreABadFlag) {
    const auto outcome = test_support::RunClientProcess(
        CASINO_CLIENT_PATH, "--window --headless --frames 1 --data-dir '" + dir_ + "/data'",
        dir_ + "/stderr.txt", "", 30);
    // A bad flag has its own exit code, apart from the 1 of a missing display.
    EXPECT_EQ(outcome.exitCode, 2);
}

}  // namespace
