#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"

namespace engine {

class Settings;

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

std::string_view RuntimePlatformName(RuntimePlatform platform);
// Accepts the names above in any case.
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name);

// Whatever shows a web page outside the client. Application::OpenURL checks the URL first.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual bool Open(const std::string& url) = 0;
};

// Starts a desktop program (xdg-open unless told otherwise) with the URL as its last
// argument. The program is started directly from an argument vector, never through a
// shell, so nothing in a URL is ever interpreted. Its standard input and output are
// /dev/null (standard output is the transcript) and it inherits no descriptor beyond
// standard error. The call does not wait for the program.
class SystemUrlOpener final : public UrlOpener {
  public:
    // command[0] is looked up on PATH; the rest are arguments placed before the URL.
    explicit SystemUrlOpener(std::vector<std::string> command = {"xdg-open"});
    ~SystemUrlOpener() override;
    SystemUrlOpener(const SystemUrlOpener&) = delete;
    SystemUrlOpener& operator=(const SystemUrlOpener&) = delete;

    // Refuses what Application::CheckUrl refuses, and logs why a program would not start.
    bool Open(const std::string& url) override;
    const std::vector<std::string>& command() const { return command_; }

    // Blocks until every program started here has exited or the limit passes; true when
    // none is left. For shutdown and tests.
    bool WaitForExit(std::chrono::milliseconds limit);

  private:
    void Reap();

    std::vector<std::string> command_;
    std::vector<pid_t> children_;
};

// Test hook: while alive, Application::OpenURL hands accepted URLs to this recorder and
// launches nothing. Recorders nest; the innermost one receives.
class UrlOpenRecorder final : public UrlOpener {
  public:
    UrlOpenRecorder();
    ~UrlOpenRecorder() override;
    UrlOpenRecorder(const UrlOpenRecorder&) = delete;
    UrlOpenRecorder& operator=(const UrlOpenRecorder&) = delete;

    bool Open(const std::string& url) override;
    const std::vector<std::string>& urls() const { return urls_; }

  private:
    UrlOpener* previous_ = nullptr;
    std::vector<std::string> urls_;
};

// The app around the client: version, platform, focus, quit request and opening links.
// Process-wide; a test that changes it calls ResetToDefaults.
class Application {
  public:
    // Reads dataDir, appVersion, platform and urlOpener (a program name or path, no arguments), and
    // for the screen stand-ins screenWidth, screenHeight, screenOrientation and
    // deviceOrientation. A malformed value is skipped with a warning naming the key.
    static void Configure(const Settings& settings);

    static const std::string& version();
    // An empty version is refused.
    static void SetVersion(std::string version);

    // The build's own platform unless the platform setting pretends otherwise.
    static RuntimePlatform platform();
    static std::string_view platformName() { return RuntimePlatformName(platform()); }
    static bool isMobilePlatform();
    static void SetPlatform(RuntimePlatform platform);

    // Opens https links only; anything else is refused with a log line and nothing starts.
    // True when the opener took the URL.
    static bool OpenURL(std::string_view url);
    // Why OpenURL would refuse this URL; nullopt when it would open it.
    static std::optional<std::string> CheckUrl(std::string_view url);
    // Replaces the system opener; nullptr goes back to xdg-open.
    static void SetUrlOpener(std::unique_ptr<UrlOpener> opener);

    // The app's own data folder (the dataDir setting); "" until configured.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // <data folder>/cache, for files that may go at any time; "" until configured.
    static std::string temporaryCachePath();

    static bool isFocused();
    // What the window back end calls. On a change, raises focusChanged and, while an engine
    // runs, every behaviour's OnApplicationFocus.
    static void SetFocus(bool focused);
    static Event<bool>& focusChanged();

    // Asks the app loop to stop after the current frame.
    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int quitExitCode();

    // Data folder, version, platform, focus, quit request and opener back to their start values,
    // without raising events; subscribers and recorders stay.
    static void ResetToDefaults();
};

}  // namespace engine
