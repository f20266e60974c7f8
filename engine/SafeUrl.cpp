/*
 * Splits an absolute URL into lower-cased scheme and host, port and target, and decides from those
 * parts whether the address may be used. CheckSecureUrl runs ParseUrl first, then judges the
 * scheme, and asks IsLoopbackHost only when the scheme is the unencrypted one. Mind the opposite
 * meanings of an empty result: from ParseUrl it is a failure, from CheckSecureUrl it is approval.
 * No state is kept between calls.
 */
#include "engine/SafeUrl.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

#include "engine/Strings.h"

namespace engine {

namespace {

// Also serves as a marker: CheckSecureUrl compares the error text with it to put its own wording,
// which names the accepted schemes, in its place.
constexpr const char* kNotAbsolute = "expected an absolute URL";

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// False for empty input, so a colon with no digits after it ("host:") is a malformed port.
bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

}  // namespace

std::optional<UrlParts> ParseUrl(std::string_view url, std::string* error) {
    auto fail = [error](const char* why) -> std::optional<UrlParts> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Runs before any splitting, so all later steps see printable ASCII only. The casts matter
    // where char is signed: bytes from 0x80 up would compare as negative.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f)
            return fail("expected a URL without spaces or control characters");
    const size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0) return fail(kNotAbsolute);
    UrlParts parts;
    parts.scheme = Lower(url.substr(0, colon));
    if (!std::all_of(parts.scheme.begin(), parts.scheme.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        }))
        return fail(kNotAbsolute);
    const std::string_view rest = url.substr(colon + 3);
    const size_t end = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, end);
    // User info hides where a request really goes ("http://127.0.0.1:@other/").
    if (authority.find('@') != std::string_view::npos) return fail("a URL with user info");
    std::string_view host = authority;
    std::string_view port;
    // Colons inside brackets belong to the address, so the port is sought only after "]":
    // "[::1]:8080" gives "[::1]" and ":8080".
    if (authority.starts_with('[')) {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return fail("a malformed host");
        host = authority.substr(0, close + 1);
        port = authority.substr(close + 1);
    } else if (const size_t p = authority.find(':'); p != std::string_view::npos) {
        host = authority.substr(0, p);
        port = authority.substr(p);
    }
    // The port still carries its colon here, which also catches stray text after a bracket, as in
    // "[::1]x".
    if (!port.empty() && (port[0] != ':' || !AllDigits(port.substr(1))))
        return fail("a malformed port");
    if (host.empty() || host == "[]") return fail("expected a host");
    const std::string_view bare = host.starts_with('[') ? host.substr(1, host.size() - 2) : host;
    if (bare.find_first_of("[]") != std::string_view::npos) return fail("a malformed host");
    parts.host = Lower(host);
    parts.port = port.empty() ? std::string() : std::string(port.substr(1));
    parts.target = end == std::string_view::npos ? "/" : std::string(rest.substr(end));
    if (parts.target.front() != '/') parts.target.insert(0, "/");
    return parts;
}

bool IsLoopbackHost(std::string_view host) {
    if (SameIgnoringCase(host, "localhost")) return true;
    if (host == "[::1]") return true;
    in_addr address{};
    const std::string text(host);
    return inet_pton(AF_INET, text.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

std::optional<std::string> CheckSecureUrl(std::string_view url, UrlKind kind) {
    const bool web = kind == UrlKind::WebSocket;
    const std::string secure = web ? "wss" : "https";
    const std::string plain = web ? "ws" : "http";
    const std::string wrongScheme =
        std::string(web ? "expected a " : "expected an ") + plain + " or " + secure + " URL";
    std::string error;
    const auto parts = ParseUrl(url, &error);
    if (!parts) return error == kNotAbsolute ? wrongScheme : error;
    if (parts->scheme != secure && parts->scheme != plain) return wrongScheme;
    // In the clear, tokens and personal data would cross the network readable by anyone on it.
    if (parts->scheme == plain && !IsLoopbackHost(parts->host))
        return "plain " + plain + " only to a loopback host (127.0.0.0/8, ::1, localhost); use " +
               secure;
    return std::nullopt;
}

}  // namespace engine
