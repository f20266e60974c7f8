/*
 * Runs app::CheckSettingValues over a table of settings and checks how environment names turn into
 * setting keys. Make builds each engine::Settings from override texts and a map that plays the
 * environment, so variables of the real process can't change a result. The check returns an empty
 * optional for usable settings and otherwise a message, in which the expected fragment is looked
 * for.
 */
#include "app/SettingChecks.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Settings.h"

namespace {

// Settings from --set assignments and an environment of its own.
engine::Settings Make(const std::vector<std::string>& sets,
                      std::map<std::string, std::string> env = {}) {
    // Both callbacks hold their own copy of the map. The settings are returned and may call them
    // after the parameter is gone, so capturing by reference would dangle.
    engine::Settings settings(
        [env](const std::string& name) -> std::optional<std::string> {
            // An unset name gives nullopt, which keeps it apart from a name set to an empty text.
            auto it = env.find(name);
            if (it == env.end()) return std::nullopt;
            return it->second;
        },
        [env] {
            // A lookup needs a name to ask for. This list is what lets keys that exist only in the
            // environment be found, as Keys() is expected to do below.
            std::vector<std::string> names;
            for (const auto& [name, value] : env) names.push_back(name);
            return names;
        });
    // A result that tests true would mean the assignment was refused. Values such as "abc" for a
    // time-out must get through here, since judging them is left to CheckSettingValues.
    for (const auto& set : sets) EXPECT_FALSE(settings.ApplyOverride(set)) << set;
    return settings;
}

// Time-outs must be finite numbers, not negative and not huge: 1e300 is finite and still refused.
// Zero is accepted for requestTimeoutSeconds but refused for stallTimeoutSeconds, also when
// written 0.0.
TEST(SettingChecks, UnusableValuesAreRefusedByName) {
    struct Case {
        std::vector<std::string> sets;
        std::map<std::string, std::string> env;
        // Part of the message is enough: some cases pin the setting's name, others the reason.
        const char* error;  // nullptr: accepted
    } cases[] = {
        {{}, {}, nullptr},
        {{"connectTimeoutSeconds=2.5", "stallTimeoutSeconds=30", "requestTimeoutSeconds=0"},
         {},
         nullptr},
        {{"connectTimeoutSeconds=abc"}, {}, "setting connectTimeoutSeconds"},
        {{"connectTimeoutSeconds=-1"}, {}, "setting connectTimeoutSeconds"},
        {{"connectTimeoutSeconds="}, {}, "setting connectTimeoutSeconds"},
        {{"connectTimeoutSeconds=nan"}, {}, "setting connectTimeoutSeconds"},
        {{"connectTimeoutSeconds=inf"}, {}, "setting connectTimeoutSeconds"},
        {{"connectTimeoutSeconds=1e300"}, {}, "setting connectTimeoutSeconds"},
        {{"stallTimeoutSeconds=0"}, {}, "setting stallTimeoutSeconds"},
        {{"stallTimeoutSeconds=0.0"}, {}, "setting stallTimeoutSeconds"},
        // Any time-out, also one this check has never heard of, from any source.
        {{"requestTimeoutSeconds=abc"}, {}, "setting requestTimeoutSeconds"},
        {{}, {{"CASINO_REQUEST_TIMEOUT_SECONDS", "-3"}}, "setting requestTimeoutSeconds"},
        {{}, {{"CASINO_STALL_TIMEOUT_SECONDS", "0"}}, "setting stallTimeoutSeconds"},
        {{"someNewTimeoutSeconds=x"}, {}, "setting someNewTimeoutSeconds"},
        {{"apiBaseUrl=http://127.0.0.1:8787/"}, {}, nullptr},
        {{"apiBaseUrl=http://127.1.2.3/"}, {}, nullptr},
        {{"apiBaseUrl=http://localhost:9000"}, {}, nullptr},
        {{"apiBaseUrl=HTTP://LOCALHOST/"}, {}, nullptr},
        {{"apiBaseUrl=http://[::1]:8787/"}, {}, nullptr},
        {{"apiBaseUrl=https://api.example.com/"}, {}, nullptr},
        {{"apiBaseUrl=https://[2001:db8::1]:443/v1/"}, {}, nullptr},
        {{"apiBaseUrl=http://api.example.com/"}, {}, "plain http only to a loopback host"},
        {{"apiBaseUrl=http://10.0.0.1/"}, {}, "plain http only to a loopback host"},
        {{"apiBaseUrl=http://128.0.0.1/"}, {}, "plain http only to a loopback host"},
        {{"apiBaseUrl=http://127.0.0.1.example.com/"}, {}, "plain http only to a loopback host"},
        {{"apiBaseUrl=http://[::2]/"}, {}, "plain http only to a loopback host"},
        {{"apiBaseUrl=http://127.0.0.1@evil.example/"}, {}, "user info"},
        {{"apiBaseUrl=http://127.0.0.1:@evil.example/"}, {}, "user info"},
        {{"kycBaseUrl=http://127.0.0.1:@evil.example/kyc/"},
         {},
         "setting kycBaseUrl: a URL with user info"},
        {{"kycBaseUrl=http://kyc.example.com/"}, {}, "setting kycBaseUrl: plain http only"},
        {{"kycBaseUrl=https://kyc.example.com/v1/sessions/"}, {}, nullptr},
        {{"kycBaseUrl="}, {}, nullptr},
        {{"chatSocketUrl=ws://chat.example.com/production"},
         {},
         "setting chatSocketUrl: plain ws only"},
        {{"chatSocketUrl=ws://127.0.0.1:@chat.example.com/"},
         {},
         "setting chatSocketUrl: a URL with user info"},
        {{"chatSocketUrl=http://127.0.0.1/"},
         {},
         "setting chatSocketUrl: expected a ws or wss URL"},
        {{"chatSocketUrl=wss://chat.example.com/production"}, {}, nullptr},
        {{"chatSocketUrl=ws://127.0.0.1:8788/production"}, {}, nullptr},
        {{"chatSocketUrl="}, {}, nullptr},
        {{"apiBaseUrl=ftp://127.0.0.1/"}, {}, "expected an http or https URL"},
        {{"apiBaseUrl=127.0.0.1:8787"}, {}, "expected an http or https URL"},
        {{"apiBaseUrl="}, {}, "expected an http or https URL"},
        {{"apiBaseUrl=https:///path"}, {}, "expected a host"},
        {{"apiBaseUrl=https://host:80x/"}, {}, "malformed port"},
        {{"apiBaseUrl=https://ho st/"}, {}, "without spaces"},
        {{}, {{"CASINO_API_BASE_URL", "http://example.com/"}}, "setting apiBaseUrl"},
    };
    for (const auto& c : cases) {
        const engine::Settings settings = Make(c.sets, c.env);
        const auto error = app::CheckSettingValues(settings);
        // The label spells out the case's settings, since a failure inside the loop would not
        // otherwise say which row it came from.
        std::string label;
        for (const auto& set : c.sets) label += set + " ";
        for (const auto& [name, value] : c.env) label += name + "=" + value;
        if (!c.error) {
            // The message after << is built only when the expectation fails, that is, when there
            // is an error to read.
            EXPECT_FALSE(error) << label << ": " << *error;
            continue;
        }
        // This has to be an ASSERT: the next line reads the error's text, which an empty optional
        // doesn't have.
        ASSERT_TRUE(error) << label;
        EXPECT_NE(error->find(c.error), std::string::npos) << label << ": " << *error;
    }
}

// The CASINO_ prefix is dropped and the remaining words are joined in camel case, so API_BASE_URL
// becomes apiBaseUrl. A name without the prefix, or with nothing after it, gives no key.
TEST(SettingChecks, EnvironmentNamesReadBackIntoKeys) {
    EXPECT_EQ(engine::Settings::KeyOfEnvironmentName("CASINO_REQUEST_TIMEOUT_SECONDS"),
              "requestTimeoutSeconds");
    EXPECT_EQ(engine::Settings::KeyOfEnvironmentName("CASINO_API_BASE_URL"), "apiBaseUrl");
    EXPECT_EQ(engine::Settings::KeyOfEnvironmentName("CASINO_"), std::nullopt);
    EXPECT_EQ(engine::Settings::KeyOfEnvironmentName("HOME"), std::nullopt);
    // Keys from both sources end up in one list: aKey comes from the environment and b from the
    // override, while PATH lacks the prefix and is left out.
    const engine::Settings settings = Make({"b=1"}, {{"CASINO_A_KEY", "x"}, {"PATH", "/bin"}});
    EXPECT_EQ(settings.Keys(), (std::vector<std::string>{"aKey", "b"}));
}

}  // namespace
