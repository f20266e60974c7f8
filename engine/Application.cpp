#include "engine/Application.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Strings.h"

extern char** environ;

namespace engine {

namespace {

constexpr size_t kMaxUrlLength = 8192;
constexpr int64_t kMaxScreenSide = 16384;

#if defined(_WIN32)
constexpr RuntimePlatform kBuildPlatform = RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
constexpr RuntimePlatform kBuildPlatform = RuntimePlatform::OSXPlayer;
#else
constexpr RuntimePlatform kBuildPlatform = RuntimePlatform::LinuxPlayer;
#endif

constexpr std::array<std::pair<RuntimePlatform, std::string_view>, 5> kPlatforms{{
    {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
    {RuntimePlatform::WindowsPlayer, "WindowsPlayer"},
    {RuntimePlatform::OSXPlayer, "OSXPlayer"},
    {RuntimePlatform::Android, "Android"},
    {RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
}};

constexpr std::array<std::pair<DeviceOrientation, std::string_view>, 7> kDeviceOrientations{{
    {DeviceOrientation::Unknown, "Unknown"},
    {DeviceOrientation::Portrait, "Portrait"},
    {DeviceOrientation::PortraitUpsideDown, "PortraitUpsideDown"},
    {DeviceOrientation::LandscapeLeft, "LandscapeLeft"},
    {DeviceOrientation::LandscapeRight, "LandscapeRight"},
    {DeviceOrientation::FaceUp, "FaceUp"},
    {DeviceOrientation::FaceDown, "FaceDown"},
}};

template <class T, size_t N>
std::optional<T> ParseName(const std::array<std::pair<T, std::string_view>, N>& table,
                           std::string_view name) {
    for (auto& [value, n] : table)
        if (SameIgnoringCase(n, name)) return value;
    return std::nullopt;
}

struct State {
    std::string version = "1.0.0";
    RuntimePlatform platform = kBuildPlatform;
    std::unique_ptr<UrlOpener> opener;  // made on first use
    UrlOpener* recorder = nullptr;
    bool focused = true;
    bool quitRequested = false;
    int quitExitCode = 0;
    std::string persistentDataPath;
    Event<bool> focusChanged;
};

State& S() {
    static State state;
    return state;
}

UrlOpener& Opener() {
    State& s = S();
    if (!s.opener) s.opener = std::make_unique<SystemUrlOpener>();
    return *s.opener;
}

// Host part of a URL CheckUrl accepted: what a log line may say about a link.
std::string_view HostOf(std::string_view url) {
    std::string_view rest = url.substr(url.find("//") + 2);
    return rest.substr(0, rest.find_first_of("/?#"));
}

bool IsSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// A positive pixel count, or nullopt with a warning naming the key.
std::optional<int> ScreenSide(const Settings& settings, std::string_view key) {
    auto text = settings.Find(key);
    if (!text) return std::nullopt;
    auto value = Settings::ParseInt(*text);
    if (!value || *value <= 0 || *value > kMaxScreenSide) {
        Log::Warning("setting {}: expected a pixel count from 1 to {}", key, kMaxScreenSide);
        return std::nullopt;
    }
    return int(*value);
}

}  // namespace

std::string_view RuntimePlatformName(RuntimePlatform platform) {
    for (auto& [p, name] : kPlatforms)
        if (p == platform) return name;
    return "?";
}

std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name) {
    return ParseName(kPlatforms, name);
}

// ---- SystemUrlOpener ----

SystemUrlOpener::SystemUrlOpener(std::vector<std::string> command) : command_(std::move(command)) {}

SystemUrlOpener::~SystemUrlOpener() {
    Reap();
}

bool SystemUrlOpener::Open(const std::string& url) {
    if (auto why = Application::CheckUrl(url)) {
        Log::Warning("OpenURL refused a link: {}", *why);
        return false;
    }
    if (command_.empty() || command_[0].empty()) {
        Log::Warning("OpenURL: no program to open links with");
        return false;
    }
    Reap();

    std::vector<std::string> args = command_;
    args.push_back(url);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Sockets and the store's file are not the browser's business.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Warning("OpenURL: could not start {}: {}", command_[0], std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void SystemUrlOpener::Reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno != EINTR);
    });
}

bool SystemUrlOpener::WaitForExit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        Reap();
        if (children_.empty()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// ---- UrlOpenRecorder ----

UrlOpenRecorder::UrlOpenRecorder() : previous_(S().recorder) {
    S().recorder = this;
}

UrlOpenRecorder::~UrlOpenRecorder() {
    S().recorder = previous_;
}

bool UrlOpenRecorder::Open(const std::string& url) {
    urls_.push_back(url);
    return true;
}

// ---- Application ----

void Application::Configure(const Settings& settings) {
    if (auto dir = settings.Find("dataDir")) S().persistentDataPath = *dir;
    if (auto v = settings.Find("appVersion")) {
        if (v->empty())
            Log::Warning("setting appVersion: expected a version, got an empty value");
        else
            SetVersion(*v);
    }
    if (auto p = settings.Find("platform")) {
        if (auto platform = ParseRuntimePlatform(*p))
            SetPlatform(*platform);
        else
            Log::Warning(
                "setting platform: expected one of LinuxPlayer, WindowsPlayer, "
                "OSXPlayer, Android, IPhonePlayer");
    }
    if (auto program = settings.Find("urlOpener")) {
        if (program->empty())
            Log::Warning("setting urlOpener: expected a program, got an empty value");
        else
            SetUrlOpener(std::make_unique<SystemUrlOpener>(std::vector<std::string>{*program}));
    }
    // The orientation first, so the size is the one shown in it.
    if (auto o = settings.Find("deviceOrientation")) {
        if (auto orientation = ParseName(kDeviceOrientations, *o))
            Device::SetPhysicalOrientation(*orientation);
        else
            Log::Warning("setting deviceOrientation: expected a device orientation name");
    }
    if (auto o = settings.Find("screenOrientation")) {
        if (auto orientation = ParseScreenOrientation(*o))
            Screen::SetOrientation(*orientation);
        else
            Log::Warning("setting screenOrientation: expected a screen orientation name");
    }
    auto width = ScreenSide(settings, "screenWidth");
    auto height = ScreenSide(settings, "screenHeight");
    if (width || height)
        Screen::SetResolution(width.value_or(Screen::width()), height.value_or(Screen::height()));
}

const std::string& Application::version() {
    return S().version;
}

void Application::SetVersion(std::string version) {
    if (version.empty()) {
        Log::Warning("Application.version: an empty version is refused");
        return;
    }
    S().version = std::move(version);
}

RuntimePlatform Application::platform() {
    return S().platform;
}

bool Application::isMobilePlatform() {
    return platform() == RuntimePlatform::Android || platform() == RuntimePlatform::IPhonePlayer;
}

void Application::SetPlatform(RuntimePlatform platform) {
    S().platform = platform;
}

std::optional<std::string> Application::CheckUrl(std::string_view url) {
    if (url.empty()) return "the link is empty";
    if (url.size() > kMaxUrlLength)
        return fmt::format("the link is longer than {} characters", kMaxUrlLength);
    for (char c : url)
        if (c <= ' ' || c >= 0x7f)
            return "the link contains a space, a control or a non-ASCII character";

    const size_t colon = url.find(':');
    const std::string_view scheme = url.substr(0, colon);
    if (colon == std::string_view::npos || scheme.empty() ||
        !std::isalpha(static_cast<unsigned char>(scheme[0])) ||
        !std::all_of(scheme.begin(), scheme.end(), IsSchemeChar))
        return "the link has no scheme";
    if (!SameIgnoringCase(scheme, "https"))
        return fmt::format("only https links open, not {}:", scheme.substr(0, 32));

    std::string_view rest = url.substr(colon + 1);
    if (!rest.starts_with("//")) return "the link has no host";
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    // https://bank.example@elsewhere.example goes to elsewhere.
    if (authority.find('@') != std::string_view::npos) return "the link carries user info";
    std::string_view host = authority;
    std::string_view port;
    if (authority.starts_with('[')) {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return "the link has a malformed host";
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty() && !after.starts_with(':')) return "the link has a malformed host";
        if (!after.empty()) port = after.substr(1);
    } else if (const size_t p = authority.find(':'); p != std::string_view::npos) {
        host = authority.substr(0, p);
        port = authority.substr(p + 1);
    }
    if (host.empty()) return "the link has no host";
    if (!std::all_of(port.begin(), port.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return "the link has a malformed port";
    return std::nullopt;
}

bool Application::OpenURL(std::string_view url) {
    if (auto why = CheckUrl(url)) {
        Log::Warning("OpenURL refused a link: {}", *why);
        return false;
    }
    Log::Debug("OpenURL: opening a link to {}", HostOf(url));
    UrlOpener& target = S().recorder ? *S().recorder : Opener();
    return target.Open(std::string(url));
}

void Application::SetUrlOpener(std::unique_ptr<UrlOpener> opener) {
    S().opener = std::move(opener);
}

bool Application::isFocused() {
    return S().focused;
}

void Application::SetFocus(bool focused) {
    State& s = S();
    if (s.focused == focused) return;
    s.focused = focused;
    if (Engine::Exists()) Engine::Get().SetApplicationFocus(focused);
    s.focusChanged.Invoke(focused);
}

Event<bool>& Application::focusChanged() {
    return S().focusChanged;
}

void Application::Quit(int exitCode) {
    S().quitRequested = true;
    S().quitExitCode = exitCode;
}

bool Application::quitRequested() {
    return S().quitRequested;
}

int Application::quitExitCode() {
    return S().quitExitCode;
}

const std::string& Application::persistentDataPath() {
    return S().persistentDataPath;
}

std::string Application::temporaryCachePath() {
    return S().persistentDataPath.empty() ? std::string() : S().persistentDataPath + "/cache";
}

void Application::SetPersistentDataPath(std::string path) {
    S().persistentDataPath = std::move(path);
}

void Application::ResetToDefaults() {
    State& s = S();
    s.persistentDataPath.clear();
    s.version = "1.0.0";
    s.platform = kBuildPlatform;
    s.opener.reset();
    s.focused = true;
    s.quitRequested = false;
    s.quitExitCode = 0;
}

}  // namespace engine
