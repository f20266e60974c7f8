#pragma once

// Set-up and look-ups the client's end-to-end tests share: a data folder per test, the
// core services against a local game server, the demo player's sign-in, the captured
// transcript, and what the scenes show.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "client/account/LoginViewControl.h"
#include "client/compose/CoreServices.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/GlobalData.h"
#include "client/core/WebRequest.h"
#include "devserver/Server.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "engine/Transcript.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace test_support {

// The store closed and the session state back to a fresh start.
inline void ResetClientState() {
    engine::Prefs::Close();
    client::GlobalData::Reset();
}

// No access or refresh token left over from an earlier test.
inline void ClearTokens() {
    client::WebRequest::accessToken.clear();
    client::WebRequest::refreshToken.clear();
}

// A test's own empty data folder, made the "dataDir" setting, with the client state reset;
// named after the process and the test, so parallel runs never share a store. Declare it as
// the fixture's last member: it is made right before SetUp, and it closes the store and goes
// right after TearDown, before the engine and the server end.
class TempDataDir {
  public:
    explicit TempDataDir(const std::string& prefix)
        : path_(::testing::TempDir() + "/" + prefix + "-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        engine::Settings::Global().Override("dataDir", path_);
        ResetClientState();
    }
    ~TempDataDir() {
        engine::Prefs::Close();
        std::filesystem::remove_all(path_);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// The core services talking to an address or to `server`; an empty `dataDir` keeps the store
// in memory.
inline engine::GameObject* StartClientServices(const std::string& apiBaseUrl,
                                               const std::string& dataDir = "") {
    client::ClientConfig config;
    config.apiBaseUrl = apiBaseUrl;
    config.dataDir = dataDir;
    return client::StartCoreServices(config);
}
inline engine::GameObject* StartClientServices(const devserver::Server& server,
                                               const std::string& dataDir = "") {
    return StartClientServices(server.BaseUrl(), dataDir);
}

// Lobby tests not about the coach marks keep them out of the way.
inline void StoreLobbyTutorialDone() {
    engine::Prefs::SetInt("lobbyTutorial", 0);
}

// The in-process server's clock, following the client's virtual one so session expiry and
// idle timers agree. Declare it before the server: the server's threads read it until Stop.
class ServerClock {
  public:
    void Sync() { nowMs_ = engine::Clock::NowUtcMs(); }
    // For ServerOptions::nowMs, starting from the client's time now.
    std::function<int64_t()> Follow() {
        Sync();
        return [this] { return nowMs_.load(); };
    }
    // engine.RunUntil with the clock moved on before every check.
    bool RunUntil(engine::Engine& engine, const std::function<bool()>& done, double limit) {
        return engine.RunUntil(
            [&] {
                Sync();
                return done();
            },
            limit);
    }

  private:
    std::atomic<int64_t> nowMs_{0};
};

// Types the demo player's e-mail and password into fresh fields of `login` (a new view when
// null) and taps sign-in; true once the balances arrived. `eachStep` runs before every check,
// for a server that follows the client's clock.
[[nodiscard]] inline bool SignInDemoPlayer(engine::Engine& engine,
                                           client::LoginViewControl* login = nullptr,
                                           const std::function<void()>& eachStep = {}) {
    if (!login)
        login = engine::GameObject::Create("Login")->AddComponent<client::LoginViewControl>();
    login->emailInput = engine::GameObject::CreateUI("E")->AddComponent<engine::InputField>();
    login->passwordInput = engine::GameObject::CreateUI("P")->AddComponent<engine::InputField>();
    login->emailInput->SetText(devserver::kDemoEmail);
    login->passwordInput->SetText(devserver::kDemoPassword);
    login->On_BtnLoginClicked();
    return engine.RunUntil(
        [&] {
            if (eachStep) eachStep();
            return client::GlobalData::GameToken() > 0;
        },
        30);
}

// The transcript lines captured so far, kept so a test can look back over them. Patterns are
// regular expressions found anywhere in a line. Meant as a base of the fixture, beside a live
// engine::TranscriptCapture.
class TranscriptLog {
  public:
    // Everything so far, with what arrived since the last look.
    const std::vector<std::string>& Lines() {
        for (auto& line : engine::Transcript::TakeCaptured()) lines.push_back(std::move(line));
        return lines;
    }
    std::vector<std::string> Matching(const std::string& pattern) {
        const std::regex re(pattern);
        std::vector<std::string> out;
        for (const auto& line : Lines())
            if (std::regex_search(line, re)) out.push_back(line);
        return out;
    }
    size_t Count(const std::string& pattern) { return Matching(pattern).size(); }
    bool Seen(const std::string& pattern) { return Index(pattern) >= 0; }
    // The first line after line `after` that matches, or -1.
    int Index(const std::string& pattern, int after = -1) {
        Lines();
        const std::regex re(pattern);
        for (int i = after + 1; i < int(lines.size()); ++i)
            if (std::regex_search(lines[size_t(i)], re)) return i;
        return -1;
    }
    // Drops everything captured so far.
    void Forget() {
        Lines();
        lines.clear();
    }

    std::vector<std::string> lines;
};

// A fixed time zone while it lives; the process's zone comes back afterwards.
class FixedZone {
  public:
    explicit FixedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~FixedZone() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::string old_;
    bool had_ = false;
};

inline std::vector<devserver::LoggedRequest> RequestsTo(const devserver::Server& server,
                                                        const std::string& path) {
    std::vector<devserver::LoggedRequest> out;
    for (auto& r : server.Requests())
        if (r.path == path) out.push_back(r);
    return out;
}
// The demo player as the server holds it.
inline devserver::Player DemoPlayer(const devserver::Server& server) {
    return server.FindPlayer(devserver::kDemoEmail).value();
}

// The client holds the balances the server has, to the cent.
inline bool BalancesAgree(const devserver::Server& server) {
    const auto player = DemoPlayer(server);
    return client::GlobalData::GameTokenCents() == player.current.gameTokenCents &&
           client::GlobalData::SweepTokenCents() == player.current.sweepTokenCents;
}

inline size_t CountRequests(const devserver::Server& server, const std::string& path) {
    size_t n = 0;
    for (const auto& r : server.Requests()) n += r.path == path;
    return n;
}

// The open dialog's title and message, or nothing.
inline std::string DialogText() {
    auto shown = client::CommonUIDialogBox::Current();
    return shown ? shown->title + " " + shown->message : "";
}

inline bool Shown(const std::string& path) {
    engine::GameObject* go = engine::GameObject::FindInScenes(path);
    return go && go->activeInHierarchy();
}
inline std::string TextAt(const std::string& path) {
    engine::GameObject* go = engine::GameObject::FindInScenes(path);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->plainText() : "<none>";
}

}  // namespace test_support
