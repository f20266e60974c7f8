#include "app/SettingChecks.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "client/bonus/games_a/velvetto/VelvettoScene.h"
#include "client/bonus/games_b/blorbix/BlorbixGame.h"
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

// The scheme, "//", then a host; user info is refused, as it hides where a request goes.
std::optional<std::string> CheckApiBase(std::string_view url) {
    const std::string key = "setting apiBaseUrl: ";
    for (char c : url)
        if (c <= ' ' || c >= 0x7f)
            return key + "expected a URL without spaces or control characters";
    const size_t colon = url.find("://");
    const std::string_view scheme = url.substr(0, colon);
    const bool https = engine::SameIgnoringCase(scheme, "https");
    if (colon == std::string_view::npos || (!https && !engine::SameIgnoringCase(scheme, "http")))
        return key + "expected an http or https URL";
    const std::string_view rest = url.substr(colon + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) return key + "a URL with user info";
    std::string_view host = authority;
    std::string_view port;
    if (authority.starts_with('[')) {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return key + "a malformed host";
        host = authority.substr(0, close + 1);
        port = authority.substr(close + 1);
    } else if (const size_t p = authority.rfind(':'); p != std::string_view::npos) {
        host = authority.substr(0, p);
        port = authority.substr(p);
    }
    if (!port.empty() && (port.size() < 2 || port[0] != ':' ||
                          !std::all_of(port.begin() + 1, port.end(), [](char c) {
                              return std::isdigit(static_cast<unsigned char>(c));
                          })))
        return key + "a malformed port";
    if (host.empty() || host == "[]") return key + "expected a host";
    // In the clear, tokens and passwords would cross the network readable by anyone on it.
    if (!https && !IsLoopbackHost(host))
        return key + "plain http only to a loopback host (127.0.0.0/8, ::1, localhost); use https";
    return std::nullopt;
}

}  // namespace

bool IsLoopbackHost(std::string_view host) {
    if (engine::SameIgnoringCase(host, "localhost")) return true;
    if (host == "[::1]") return true;
    in_addr address{};
    const std::string text(host);
    return inet_pton(AF_INET, text.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

std::optional<std::string> CheckSettingValues(const engine::Settings& settings) {
    for (const std::string& key : settings.Keys())
        if (key.size() > kTimeoutSuffix.size() && key.ends_with(kTimeoutSuffix))
            if (auto error = CheckTimeout(settings, key)) return error;
    if (auto base = settings.Find("apiBaseUrl"))
        if (auto error = CheckApiBase(*base)) return error;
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
