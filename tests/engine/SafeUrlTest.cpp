/*
 * Checks the two URL functions that come before a connection is made. CheckSecureUrl returns
 * nothing for an acceptable address and otherwise a reason; ParseUrl splits an address into
 * scheme, host, port and target. The first test runs a table of addresses through the check, the
 * second looks at the split parts.
 */
#include "engine/SafeUrl.h"

#include <gtest/gtest.h>

namespace {

TEST(SafeUrl, OnlyTlsOrLoopbackPassesAndTheHostIsTheHostItself) {
    using engine::UrlKind;
    const struct {
        const char* url;
        // The scheme must suit the kind asked for: wss is refused as Http and https as WebSocket,
        // encrypted or not.
        UrlKind kind;
        const char* error;  // nullptr: accepted
    } cases[] = {
        {"https://api.example.com/v1/", UrlKind::Http, nullptr},
        {"HTTPS://API.EXAMPLE.COM", UrlKind::Http, nullptr},
        {"http://127.0.0.1:8787/", UrlKind::Http, nullptr},
        {"http://127.9.9.9", UrlKind::Http, nullptr},
        {"http://localhost?x=1", UrlKind::Http, nullptr},
        {"http://[::1]:80/a", UrlKind::Http, nullptr},
        {"https://[2001:db8::1]:443/", UrlKind::Http, nullptr},
        {"wss://chat.example.com/production", UrlKind::WebSocket, nullptr},
        {"ws://127.0.0.1:8788/production", UrlKind::WebSocket, nullptr},
        {"ws://chat.example.com/production", UrlKind::WebSocket, "plain ws only to a loopback"},
        {"http://api.example.com/", UrlKind::Http, "plain http only to a loopback"},
        {"http://127.0.0.1.example.com/", UrlKind::Http, "plain http only to a loopback"},
        {"http://128.0.0.1/", UrlKind::Http, "plain http only to a loopback"},
        {"http://[::2]/", UrlKind::Http, "plain http only to a loopback"},
        // The loopback name in front of an outside host, in every spelling.
        {"http://127.0.0.1:@evil.example/v1/", UrlKind::Http, "user info"},
        {"http://127.0.0.1@evil.example/", UrlKind::Http, "user info"},
        {"http://localhost:x@evil.example/", UrlKind::Http, "user info"},
        {"ws://127.0.0.1:@evil.example/production", UrlKind::WebSocket, "user info"},
        {"https://user:pw@api.example.com/", UrlKind::Http, "user info"},
        {"http://127.0.0.1:80:81/", UrlKind::Http, "malformed port"},
        {"http://127.0.0.1:8x/", UrlKind::Http, "malformed port"},
        {"http://[::1/", UrlKind::Http, "malformed host"},
        {"http://[::1]]/", UrlKind::Http, "malformed"},
        {"https:///path", UrlKind::Http, "expected a host"},
        {"https://ho st/", UrlKind::Http, "without spaces"},
        {"http://127.0.0.1\t.evil/", UrlKind::Http, "without spaces"},
        {"ftp://127.0.0.1/", UrlKind::Http, "expected an http or https URL"},
        {"wss://chat.example.com/", UrlKind::Http, "expected an http or https URL"},
        {"https://chat.example.com/", UrlKind::WebSocket, "expected a ws or wss URL"},
        {"127.0.0.1:8787", UrlKind::Http, "expected an http or https URL"},
        {"", UrlKind::Http, "expected an http or https URL"},
    };
    for (const auto& c : cases) {
        const auto error = engine::CheckSecureUrl(c.url, c.kind);
        if (!c.error) {
            // The streamed text is evaluated only if the check fails, so *error is not read when
            // it is empty.
            EXPECT_FALSE(error) << c.url << ": " << *error;
            continue;
        }
        // Must be an ASSERT, since the lines below dereference the result.
        ASSERT_TRUE(error) << c.url;
        // The table holds only a fragment of each reason, so the rest of the wording can change
        // without touching the rows.
        EXPECT_NE(error->find(c.error), std::string::npos) << c.url << ": " << *error;
        EXPECT_EQ(error->find("evil"), std::string::npos) << "the reason names no address";
    }
}

TEST(SafeUrl, PartsAreSplitForConnecting) {
    // Scheme and host come back in lower case, and the target keeps its query.
    auto parts = engine::ParseUrl("WSS://Chat.Example.com:8443/production?auth-token=x");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->scheme, "wss");
    EXPECT_EQ(parts->host, "chat.example.com");
    EXPECT_EQ(parts->port, "8443");
    EXPECT_EQ(parts->target, "/production?auth-token=x");
    parts = engine::ParseUrl("ws://[::1]?q");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->host, "[::1]");
    // A missing port stays empty here and is not filled in with the scheme's default.
    EXPECT_EQ(parts->port, "");
    // With no path before the query, a slash is put in front: ?q becomes /?q, as a request target
    // needs.
    EXPECT_EQ(parts->target, "/?q");
}

}  // namespace
