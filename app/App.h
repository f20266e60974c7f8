#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Exit codes of the client.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // could not start, e.g. the data folder
inline constexpr int kExitUsage = 2;    // bad flags, bad settings file or setting

struct Options {
    bool headless = true;
    std::optional<double> seconds;  // virtual seconds to run, then stop
    std::optional<int64_t> frames;  // frames to run, then stop
    bool fast = false;              // frames back to back, no real-time pacing
    std::optional<uint64_t> seed;   // none: drawn at start and written to the transcript
    std::string dataDir;
    std::string settingsFile;
    std::vector<std::string> sets;  // key=value
    std::string apiBaseUrl;         // empty: the setting apiBaseUrl
    std::string probeUrl;           // empty: the setting probeUrl
    std::string scriptFile;         // player steps to run, see ScriptDriver.h
    bool browser = false;           // the browser build's run mode (the setting browserBuild)
    std::string playerDataFile;     // the page stand-in's hand-over, given once in browser mode
    bool window = false;            // a desktop window (SDL2) instead of headless
    std::string screenshotsDir;     // a picture per script step and per `shot` step goes here
};

struct ParseResult {
    std::optional<Options> options;  // empty: exit with exitCode after printing message
    int exitCode = kExitOk;
    std::string message;  // help text for standard output, or an error for standard error
};

ParseResult ParseArgs(int argc, const char* const* argv);

// Loads settings, sets up logging and the data folder, then runs frames until a stop
// condition or a stop request. Returns the exit code; errors go to standard error.
int Run(const Options& options);

// Parse and run: what main() does.
int Main(int argc, const char* const* argv);

// Creates the folder (and missing parents) with mode 0700, and sets an existing one to 0700.
std::optional<std::string> EnsureDataDir(const std::string& path);

}  // namespace app
