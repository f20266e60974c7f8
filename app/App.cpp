/*
 * Turns the command line into a run of the game client and gives back the process exit code. Main
 * parses the flags and hands them to Run, which merges the settings sources, makes the result
 * global, checks the other inputs, then builds the engine, registers the scenes and loads the
 * first one. A loop steps the engine one fixed frame at a time until a signal, a limit, a quit
 * request or a closed window ends it. The order inside Run matters: settings become global before
 * the engine is built, and scenes are registered before one is looked up or loaded.
 */
#include "app/App.h"

#include "app/ScriptDriver.h"
#include "app/SettingChecks.h"
#include "app/Window.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include <time.h>

#include "client/bonus/games_a/velvetto/VelvettoScene.h"
#include "client/compose/BonusGames.h"
#include "client/compose/CoreServices.h"
#include "client/compose/SplashScene.h"
#include "client/keno/KenoScene.h"
#include "client/lobby/LobbyScene.h"
#include "client/slots/SlotScene.h"
#include "client/web/WebGLSplashScene.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/HeldOutput.h"
#include "engine/Log.h"
#include "engine/Photos.h"
#include "engine/PrivateFiles.h"
#include "engine/Redact.h"
#include "engine/Settings.h"
#include "engine/Transcript.h"

namespace app {

namespace {

// The game time of one step, the same in both pacing modes, and also the real interval at which a
// window is refreshed.
constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kMaxSeconds = 1e9;  // keeps the frame count of --seconds in range

// Shared by the signal handler and the frame loop. Relaxed access is enough because no other data
// is handed over along with the flag.
std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

extern "C" void OnStopSignal(int) {
    // A handler may do very little, and storing to a lock-free atomic is allowed. Transcript
    // output and teardown are left to the frame loop, which tests the flag before each step.
    stopRequested.store(true, std::memory_order_relaxed);
}

// Installs the stop handlers for the duration of a run. A second signal of the same kind
// gets the default action, so a stuck client can still be interrupted.
class StopSignals {
  public:
    StopSignals() {
        struct sigaction action{};
        action.sa_handler = OnStopSignal;
        // SA_RESTART is not set, so a system call interrupted by one of these signals can come
        // back with EINTR.
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previousInt_);
        sigaction(SIGTERM, &action, &previousTerm_);
    }
    ~StopSignals() {
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
    }
    // A copy would put the previous actions back as soon as one of the two objects is destroyed,
    // while the run still relies on the handlers.
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

  private:
    struct sigaction previousInt_{};
    struct sigaction previousTerm_{};
};

// Returns the code it was given, so a caller can report and leave in one statement. The message
// can carry text from flags, settings or exceptions, so it passes through Redact first.
int Fail(int code, const std::string& message) {
    std::cerr << "casino-client: " << engine::Redact(message) << '\n';
    return code;
}

uint64_t DrawSeed() {
    std::random_device device;
    // One draw fills 32 bits, so two make up the seed: draws of 1 and 2 give 0x100000002 or
    // 0x200000001, and either order will do. The cast comes before the shift because shifting a
    // 32-bit value by 32 is undefined.
    return (uint64_t(device()) << 32) ^ device();
}

std::optional<std::string> DefaultDataDir() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; otherwise the folder would land directly under the file
    // system root.
    if (!home || !*home) return std::nullopt;
    return std::string(home) + "/.local/share/casino-client";
}

// Applies logLevel, logEnabled and logFile.
std::optional<std::pair<int, std::string>> ConfigureLog(const engine::Settings& settings) {
    // Both values are parsed before either is applied, so a bad setting leaves the log as it was.
    // The first half of a returned pair is the exit code: a bad value is a usage error, a log file
    // that cannot be set is a start failure.
    auto level = engine::ParseLogLevel(settings.GetString("logLevel", "info"));
    if (!level)
        return std::pair{kExitUsage,
                         std::string("setting logLevel: expected debug, info, warning or error")};
    auto enabled = engine::Settings::ParseBool(settings.GetString("logEnabled", "true"));
    if (!enabled)
        return std::pair{kExitUsage, std::string("setting logEnabled: expected true or false")};
    engine::Log::SetMinLevel(*level);
    engine::Log::SetEnabled(*enabled);
    if (auto error = engine::Log::SetFile(settings.GetString("logFile")))
        return std::pair{kExitFailure, "log file: " + *error};
    return std::nullopt;
}

// A file's text, when it can be read and is not larger than a hand-over could be.
std::optional<std::string> ReadSmallFile(const std::string& path) {
    constexpr std::streamsize kLimit = 1 << 20;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // One byte more than the limit is asked for, so that a file that is too large shows itself:
    // 1048576 bytes are accepted, 1048577 are refused. A shorter file sets the stream's fail bit
    // at its end, which is why the check below looks at bad() and the byte count instead.
    std::string text(size_t(kLimit) + 1, '\0');
    in.read(text.data(), kLimit + 1);
    if (in.bad() || in.gcount() > kLimit) return std::nullopt;
    text.resize(size_t(in.gcount()));
    return text;
}

}  // namespace

ParseResult ParseArgs(int argc, const char* const* argv) {
    CLI::App cli{
        "The player app of the casino. Runs headless unless --window; the transcript goes to "
        "standard output, the log to standard error.",
        "casino-client"};
    Options options;
    // Numbers are read here rather than by CLI11, which wraps -1 into an unsigned seed and
    // lets NaN through a range check.
    std::string seconds, frames, seed;
    auto* headlessOption = cli.add_flag("--headless", options.headless, "No window (the default)");
    // The exclusion makes CLI11 reject a command line that names both modes.
    cli.add_flag("--window", options.window,
                 "Show the screen in a window: the mouse is the finger, Escape the back key")
        ->excludes(headlessOption);
    cli.add_option("--screenshots", options.screenshotsDir,
                   "Write a picture of the screen after each script step into DIR, and the "
                   "pictures of `shot` steps")
        ->type_name("DIR");
    auto* secondsOption =
        cli.add_option("--seconds", seconds, "Stop after N virtual seconds")->type_name("N");
    auto* framesOption = cli.add_option("--frames", frames, "Stop after N frames")->type_name("N");
    secondsOption->excludes(framesOption);
    cli.add_flag("--fast", options.fast,
                 "Step frames back to back on the virtual clock instead of at 60 Hz");
    auto* seedOption =
        cli.add_option("--seed", seed, "Seed of the one random generator")->type_name("N");
    cli.add_option("--data-dir", options.dataDir,
                   "Folder of the key-value store and caches (created with mode 0700)")
        ->type_name("DIR");
    cli.add_option("--settings", options.settingsFile, "Settings file (JSON)")->type_name("FILE");
    cli.add_option("--api-base-url", options.apiBaseUrl, "Root of the game server's REST API")
        ->type_name("URL");
    cli.add_option("--probe-url", options.probeUrl, "Page the connectivity probe asks")
        ->type_name("URL");
    cli.add_option("--script", options.scriptFile,
                   "Run the player steps in FILE (wait, click, type, advance, end)")
        ->type_name("FILE");
    cli.add_flag("--browser", options.browser,
                 "The browser build: start at the browser splash, signed in by the page");
    cli.add_option("--player-data", options.playerDataFile,
                   "In browser mode, hand FILE's text to the splash as the hosting page would")
        ->type_name("FILE");
    // With one value per --set, the option cannot swallow the arguments after it; TakeAll keeps
    // all the repetitions, in command-line order.
    cli.add_option("--set", options.sets, "Override a setting (repeatable)")
        ->type_name("KEY=VALUE")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);

    ParseResult result;
    // Fills in the shared result and returns a copy whose options are still empty, which is what
    // tells Main to print the message and exit.
    auto usage = [&](const std::string& message) {
        result.exitCode = kExitUsage;
        result.message = "casino-client: " + message + "\nRun with --help for more information.\n";
        return result;
    };
    // CLI11 reports --help by throwing too, and its Success type derives from ParseError. The
    // Success handler must therefore stand first, or asking for help would end as a usage error.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success&) {
        result.message = cli.help();
        return result;
    } catch (const CLI::ParseError& e) {
        return usage(e.what());
    }
    if (options.window) options.headless = false;
    // Asking whether the flag was given, rather than whether its text is empty, lets an explicit
    // empty value reach the check.
    if (secondsOption->count()) {
        auto value = engine::Settings::ParseDouble(seconds);
        // Written as "not within the range" because each comparison with NaN is false, so NaN is
        // refused as well.
        if (!value || !(*value >= 0 && *value <= kMaxSeconds))
            return usage("--seconds: expected a number from 0 to 1e9");
        options.seconds = *value;
    }
    if (framesOption->count()) {
        auto value = engine::Settings::ParseInt(frames);
        if (!value || *value < 0) return usage("--frames: expected a whole number of at least 0");
        options.frames = *value;
    }
    if (seedOption->count()) {
        uint64_t value = 0;
        // from_chars takes no sign or leading space for an unsigned value, so -1 is refused. An
        // overflow sets ec, and trailing text as in 12x leaves end short of the last character.
        auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
        if (ec != std::errc() || end != seed.data() + seed.size() || seed.empty())
            return usage("--seed: expected a whole number from 0 to 2^64-1");
        options.seed = value;
    }
    // Options are handed over at the very end, so each earlier return means "do not run".
    result.options = std::move(options);
    return result;
}

std::optional<std::string> EnsureDataDir(const std::string& path) {
    if (auto error = engine::MakePrivateFolder(path)) return "data folder " + *error;
    return std::nullopt;
}

int Run(const Options& options) {
    // Settings are gathered in a local object and become global further down, after they have been
    // checked. Later sources are applied over earlier ones: the file, then --set, then the
    // dedicated flags, so --api-base-url is applied after --set apiBaseUrl=...
    engine::Settings settings;
    if (!options.settingsFile.empty())
        if (auto error = settings.LoadFile(options.settingsFile)) return Fail(kExitUsage, *error);
    for (const std::string& assignment : options.sets)
        if (auto error = settings.ApplyOverride(assignment)) return Fail(kExitUsage, *error);
    if (!options.apiBaseUrl.empty()) settings.Override("apiBaseUrl", options.apiBaseUrl);
    if (!options.probeUrl.empty()) settings.Override("probeUrl", options.probeUrl);
    if (options.browser) settings.Override("browserBuild", "true");
    // Runs after the merge, so values from the file and from the flags meet the same checks.
    if (auto error = CheckSettingValues(settings)) return Fail(kExitUsage, *error);
    if (auto error = ConfigureLog(settings)) return Fail(error->first, error->second);

    // The flag comes first, then the setting, then the folder under HOME. The outcome is written
    // back to the settings, so readers of dataDir find the folder in use.
    std::string dataDir = options.dataDir;
    if (dataDir.empty()) dataDir = settings.GetString("dataDir");
    if (dataDir.empty()) {
        auto fallback = DefaultDataDir();
        if (!fallback) return Fail(kExitFailure, "no data folder: set --data-dir or dataDir");
        dataDir = *fallback;
    }
    if (auto error = EnsureDataDir(dataDir)) return Fail(kExitFailure, *error);
    settings.Override("dataDir", dataDir);
    // The local object is moved from here; everything below has to read Global().
    engine::Settings::Global() = std::move(settings);

    // The script is parsed in full before the engine exists, so a mistake on its last line is
    // reported before any step has run.
    std::vector<ScriptStep> script;
    if (!options.scriptFile.empty()) {
        std::ifstream in(options.scriptFile);
        if (!in) return Fail(kExitUsage, "script " + options.scriptFile + ": cannot be read");
        std::stringstream text;
        text << in.rdbuf();
        ParsedScript parsed = ParseScript(text.str());
        if (!parsed.error.empty())
            return Fail(kExitUsage, "script " + options.scriptFile + ": " + parsed.error);
        script = std::move(parsed.steps);
    }

    // Read from the merged settings, not from the flag, so setting browserBuild by file or --set
    // selects the same mode.
    const bool browser = engine::Settings::Global().GetBool("browserBuild");
    std::string playerData;
    if (!options.playerDataFile.empty()) {
        if (!browser) return Fail(kExitUsage, "--player-data needs the browser mode (--browser)");
        auto text = ReadSmallFile(options.playerDataFile);
        if (!text)
            return Fail(kExitUsage, "player data " + options.playerDataFile + ": cannot be read");
        playerData = std::move(*text);
    }

    if (!options.screenshotsDir.empty())
        if (auto error = engine::MakePrivateFolder(options.screenshotsDir))
            return Fail(kExitFailure, "screenshots folder " + *error);
    // Declared before the engine, so the window is destroyed after it.
    std::unique_ptr<Window> window;
    if (options.window) {
        std::string error;
        window = Window::Open(error);
        if (!window) return Fail(kExitFailure, "--window: " + error);
    }

    // Tests whether a seed was given, not its value, so --seed 0 is honoured.
    const uint64_t seed = options.seed ? *options.seed : DrawSeed();
    std::optional<uint64_t> frameLimit;
    if (options.frames) frameLimit = uint64_t(*options.frames);
    // --fast frames that wait on I/O add no game time, so --seconds counts virtual time.
    std::optional<int64_t> endUs;
    // 1.5 seconds become 1500000 us. The largest accepted value gives 1e15, well within int64_t.
    if (options.seconds) endUs = int64_t(std::llround(*options.seconds * 1e6));

    // Cleared before the handlers go in: the other way round, a signal arriving in between would
    // be forgotten. The handlers outlive the engine declared below, so they are still in place
    // during its teardown.
    stopRequested.store(false);
    StopSignals signals;
    // Lines reach the files a few at a time; the scope ends after the engine's last words.
    struct HeldOutputScope {
        // Being tied to the scope, holding also ends on the early return for an unknown start
        // scene and when an exception leaves Run.
        HeldOutputScope() { engine::HoldOutput(true); }
        ~HeldOutputScope() { engine::HoldOutput(false); }
    } heldOutput;
    engine::Engine engine(engine::EngineOptions{.seed = seed});
    engine::Log::Debug("data folder {}", dataDir);
    // Records the seed even when it was drawn, so that it can be passed to --seed later.
    engine::Transcript::Emit("app start", {{"seed", seed}});
    engine::Application::Configure(engine::Settings::Global());
    engine::Camera::SweepCaptures();
    client::StartCoreServices(client::ClientConfig::FromSettings(engine::Settings::Global()));
    client::RegisterSplashScene();
    client::RegisterLobbyScene();
    client::RegisterSlotScenes();
    client::RegisterBonusGames();
    client::RegisterKenoScenes();
    client::velvetto::RegisterVelvettoScene();
    // Registered in browser mode alone, and before the start scene is looked up by name below.
    if (browser) {
        client::RegisterWebGLSplashScene();
        client::EnterBrowserMode(std::move(playerData));
    }
    // A scene of its own that nothing else opens starts in place of the splash.
    std::string startScene = engine::Settings::Global().GetString("startScene");
    if (browser && startScene.empty()) startScene = "WebGLSplashScene";
    if (!startScene.empty() && !engine::SceneManager::Has(startScene))
        return Fail(kExitUsage, "setting startScene: no scene named " + startScene);
    engine::SceneManager::LoadScene(startScene.empty() ? "SplashScene" : startScene);
    // Asks for the file name, not for steps: a script holding just comments still starts, and
    // quits at once.
    if (!options.scriptFile.empty()) StartScript(std::move(script), options.screenshotsDir);

    using Clock = std::chrono::steady_clock;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    auto next = Clock::now();
    auto shown = next;
    // Whether held output is due is asked after every frame, and fast frames take a few
    // microseconds: the coarse clock (a few ms of resolution) answers without reading the
    // hardware counter.
    const auto coarseNow = [] {
#ifdef CLOCK_MONOTONIC_COARSE
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
        return std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(ts.tv_sec) +
                                                           std::chrono::nanoseconds(ts.tv_nsec));
#else
        return Clock::now().time_since_epoch();
#endif
    };
    // Dated one full period back, so the first pending output is written without delay.
    auto flushed = coarseNow() - engine::kHeldOutputPeriod;
    auto flush = [&] {
        if (!engine::HeldOutputPending()) return;
        const auto now = coarseNow();
        if (now - flushed < engine::kHeldOutputPeriod) return;
        engine::FlushHeldOutput();
        flushed = now;
    };
    // The stop conditions are tested before a step, so --frames 0 runs none, though the start and
    // stop lines are still written.
    while (!stopRequested.load(std::memory_order_relaxed)) {
        if (frameLimit && engine.frameCount() >= *frameLimit) break;
        if (engine::Application::quitRequested()) break;
        // 1 us of slack absorbs the rounding of 1/60 s frames.
        if (endUs && engine::Clock::NowUs() + 1 >= *endUs) break;
        if (window && !window->PumpEvents()) break;  // closed: a clean stop
        if (options.fast) {
            engine.StepSettled(kFrameSeconds);
            flush();
            // Fast frames come quicker than a window shows them.
            if (window && Clock::now() - shown >= period) {
                window->Present();
                shown = Clock::now();
            }
            continue;
        }
        engine.Step(kFrameSeconds);
        flush();
        if (window) window->Present();
        // The schedule advances from the previous target, not from the current time, so small
        // oversleeps do not add up. When up to four periods late (about 67 ms), sleep_until
        // returns at once and the loop catches up.
        next += period;
        auto now = Clock::now();
        if (next + 4 * period < now)
            next = now;  // far behind: start a fresh schedule rather than a burst of frames
        else
            std::this_thread::sleep_until(next);
    }

    engine::Transcript::Emit("app stop", {{"frames", engine.frameCount()}});
    // A requested quit brings its own code, such as that of a failed script step. Signals, limits
    // and a closed window count as success.
    return engine::Application::quitRequested() ? engine::Application::quitExitCode() : kExitOk;
}

int Main(int argc, const char* const* argv) {
    ParseResult parsed = ParseArgs(argc, argv);
    if (!parsed.options) {
        (parsed.exitCode == kExitOk ? std::cout : std::cerr) << parsed.message << std::flush;
        return parsed.exitCode;
    }
    // By the time an exception arrives here, Run's locals have been destroyed: held output is
    // released and the signal actions are restored.
    try {
        return Run(*parsed.options);
    } catch (const std::exception& e) {
        return Fail(kExitFailure, std::string("stopped by an error: ") + e.what());
    }
}

}  // namespace app
