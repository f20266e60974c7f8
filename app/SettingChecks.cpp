#include "app/SettingChecks.h"

#include <cmath>

#include "client/bonus/games_a/velvetto/VelvettoScene.h"
#include "client/bonus/games_b/blorbix/BlorbixGame.h"
#include "engine/SafeUrl.h"
#include "engine/Settings.h"
#include "engine/Strings.h"

namespace app {

namespace {

constexpr std::string_view kTimeoutSuffix = "TimeoutSeconds";
constexpr double kMaxTimeoutSeconds = 86400;

std::optional<std::string> CheckTimeout(const engine::Settings& settings, const std::string& key) {
    const auto text = settings.Find(key);
    if (!text) return std::nullopt;
    const auto value = engine::Settings::ParseDouble(*text);
    // A stall time-out of 0 would end every transfer at once.
    const bool stall = key == "stallTimeoutSeconds";
    if (!value || !std::isfinite(*value) || *value < 0 || (stall && *value == 0) ||
        *value > kMaxTimeoutSeconds)
        return "setting " + key + ": expected a number of seconds from " + (stall ? "above " : "") +
               "0 to 86400";
    return std::nullopt;
}

// Addresses that tokens or personal data go to.
constexpr std::pair<const char*, engine::UrlKind> kSecureUrls[] = {
    {"apiBaseUrl", engine::UrlKind::Http},
    {"kycBaseUrl", engine::UrlKind::Http},
    {"chatSocketUrl", engine::UrlKind::WebSocket},
};

}  // namespace

std::optional<std::string> CheckSettingValues(const engine::Settings& settings) {
    for (const std::string& key : settings.Keys())
        if (key.size() > kTimeoutSuffix.size() && key.ends_with(kTimeoutSuffix))
            if (auto error = CheckTimeout(settings, key)) return error;
    for (const auto& [key, kind] : kSecureUrls) {
        const auto url = settings.Find(key);
        // Empty is "not used" for the optional services; the API base is always used.
        if (!url || (url->empty() && std::string_view(key) != "apiBaseUrl")) continue;
        if (auto error = engine::CheckSecureUrl(*url, kind))
            return "setting " + std::string(key) + ": " + *error;
    }
    // Only a scene of its own that nothing else opens may start in place of the splash.
    if (auto scene = settings.Find("startScene"); scene && !scene->empty() &&
                                                  *scene != client::velvetto::kVelvettoScene &&
                                                  *scene != client::blorbix::kBlorbixScene)
        return "setting startScene: expected empty, " +
               std::string(client::velvetto::kVelvettoScene) + " or " +
               client::blorbix::kBlorbixScene;
    if (auto browser = settings.Find("browserBuild");
        browser && !engine::Settings::ParseBool(*browser))
        return "setting browserBuild: expected true or false";
    return std::nullopt;
}

}  // namespace app
