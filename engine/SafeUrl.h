#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// An absolute URL split into its parts; the host as written (IPv6 in brackets), lower case.
struct UrlParts {
    std::string scheme;  // lower case
    std::string host;
    std::string port;    // empty: the scheme's own
    std::string target;  // path, query and fragment; "/" when none
};

// Scheme "://" host [":" digits] then "/", "?", "#" or the end. Refuses user info, spaces,
// control and non-ASCII characters. On failure `error` (when given) says why.
std::optional<UrlParts> ParseUrl(std::string_view url, std::string* error = nullptr);

// localhost, 127.0.0.0/8 or ::1 (in brackets, as a URL writes it).
bool IsLoopbackHost(std::string_view host);

enum class UrlKind { Http, WebSocket };

// The one check for an address that a token or personal data goes to: https (wss), or plain
// http (ws) only to a loopback host. nullopt when fine, else the reason, without the URL.
std::optional<std::string> CheckSecureUrl(std::string_view url, UrlKind kind);

}  // namespace engine
