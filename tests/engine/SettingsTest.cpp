/*
 * Pins down how Settings resolves a key: an override wins over the environment, the environment
 * over loaded JSON, and the getter's fallback comes last. Most tests build Settings over a
 * map-backed lookup, so the real process environment cannot change the result, then load JSON or
 * apply overrides and read the values back through the getters. Loading and overriding report
 * failure as an optional message, with nullopt for success, so setup steps assert on nullopt
 * before any value is read.
 */
#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

// The map is moved into the lambda, so the lookup owns its data after this function returns. An
// unlisted name gives nullopt, which differs from a variable that is set but empty.
Settings WithEnvironment(std::map<std::string, std::string> env) {
    return Settings([env = std::move(env)](const std::string& name) -> std::optional<std::string> {
        auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    });
}

TEST(SettingsTest, FlagsBeatEnvironmentWhichBeatsTheFile) {
    Settings s =
        WithEnvironment({{"CASINO_API_BASE_URL", "http://env"}, {"CASINO_LOG_LEVEL", "debug"}});
    // Each key is present in one layer fewer than the one before: apiBaseUrl in file, environment
    // and flag, logLevel in file and environment, dataDir in the file only. Each check below
    // therefore isolates one step of the precedence.
    ASSERT_EQ(
        s.LoadJson(R"({"apiBaseUrl":"http://file","logLevel":"error","dataDir":"/d"})", "test"),
        std::nullopt);
    ASSERT_EQ(s.ApplyOverride("apiBaseUrl=http://flag"), std::nullopt);

    EXPECT_EQ(s.GetString("apiBaseUrl"), "http://flag");
    EXPECT_EQ(s.GetString("logLevel"), "debug");
    EXPECT_EQ(s.GetString("dataDir"), "/d");
    EXPECT_EQ(s.GetString("logFile", "none"), "none");
    EXPECT_FALSE(s.Has("logFile"));
}

TEST(SettingsTest, EnvironmentNamesAreUpperSnakeWithPrefix) {
    // A run of capitals stays one word until a capital followed by a lower-case letter starts the
    // next: HTTPTimeoutMs gives HTTP_TIMEOUT_MS and cipherIV gives CIPHER_IV. Digits stay with the
    // word before them, and a dot becomes an underscore.
    const std::pair<const char*, const char*> cases[] = {
        {"apiBaseUrl", "CASINO_API_BASE_URL"},
        {"dataDir", "CASINO_DATA_DIR"},
        {"logEnabled", "CASINO_LOG_ENABLED"},
        {"cipherIV", "CASINO_CIPHER_IV"},
        {"HTTPTimeoutMs", "CASINO_HTTP_TIMEOUT_MS"},
        {"retry2Count", "CASINO_RETRY2_COUNT"},
        {"chat.url", "CASINO_CHAT_URL"},
        {"x", "CASINO_X"},
    };
    for (auto [key, name] : cases) EXPECT_EQ(Settings::EnvironmentName(key), name) << key;
}

TEST(SettingsTest, ReadsTheProcessEnvironmentByDefault) {
    ::setenv("CASINO_SETTINGS_TEST_PROBE", "from-env", 1);
    EXPECT_EQ(Settings().GetString("settingsTestProbe"), "from-env");
    ::unsetenv("CASINO_SETTINGS_TEST_PROBE");
}

TEST(SettingsTest, TypedGettersFallBackOnMalformedValues) {
    Settings s = WithEnvironment({});
    ASSERT_EQ(s.LoadJson(R"({"i":42,"neg":"-7","f":0.25,"b":true,"s":"yes","off":"OFF",
                             "bad":"4.5x","big":"99999999999999999999","sp":" 3"})",
                         "test"),
              std::nullopt);
    // Capture has to begin before the getters run, because the complaint about a bad value is
    // logged at read time and not by LoadJson.
    LogCapture log;
    EXPECT_EQ(s.GetInt("i", -1), 42);
    EXPECT_EQ(s.GetInt("neg", -1), -7);
    // A fraction is refused, not truncated to 0. The next two refusals are a number too large for
    // int and a leading space.
    EXPECT_EQ(s.GetInt("f", -1), -1);
    EXPECT_EQ(s.GetInt("big", -1), -1);
    EXPECT_EQ(s.GetInt("sp", -1), -1);
    EXPECT_EQ(s.GetInt("missing", -1), -1);
    EXPECT_DOUBLE_EQ(s.GetDouble("f", -1), 0.25);
    EXPECT_DOUBLE_EQ(s.GetDouble("i", -1), 42);
    EXPECT_DOUBLE_EQ(s.GetDouble("bad", -1), -1);
    EXPECT_TRUE(s.GetBool("b", false));
    EXPECT_TRUE(s.GetBool("s", false));
    EXPECT_FALSE(s.GetBool("off", true));
    EXPECT_TRUE(s.GetBool("bad", true));
    EXPECT_TRUE(log.Contains("setting bad: expected a number"));
    EXPECT_FALSE(log.Contains("4.5x"));  // values may be secrets
}

TEST(SettingsTest, NullKeepsTheDefaultAndLaterFilesOverlay) {
    Settings s = WithEnvironment({});
    ASSERT_EQ(s.LoadJson(R"({"a":"1","b":"2"})", "first"), std::nullopt);
    // The null entry for c leaves the key unset, while b is replaced and a survives from the first
    // load.
    ASSERT_EQ(s.LoadJson(R"({"b":"3","c":null})", "second"), std::nullopt);
    EXPECT_EQ(s.GetString("a"), "1");
    EXPECT_EQ(s.GetString("b"), "3");
    EXPECT_FALSE(s.Has("c"));
}

TEST(SettingsTest, BadContentIsAnErrorAndChangesNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"a\":", "f.json: not valid JSON"},
        {"", "f.json: not valid JSON"},
        {"[1,2]", "f.json: expected a JSON object"},
        {R"({"a":"ok","nested":{"x":1}})", "f.json: nested: expected a string, number or boolean"},
        {R"({"a":"ok","list":[1]})", "f.json: list: expected a string, number or boolean"},
    };
    // Two of the documents hold a valid "a":"ok" ahead of the offending entry. A loader that
    // stored entries as it read them would leave "ok" behind instead of "kept".
    for (auto [json, message] : cases) {
        Settings s = WithEnvironment({});
        ASSERT_EQ(s.LoadJson(R"({"a":"kept"})", "good"), std::nullopt);
        EXPECT_EQ(s.LoadJson(json, "f.json"), std::optional<std::string>(message)) << json;
        EXPECT_EQ(s.GetString("a"), "kept") << json;
    }
}

TEST(SettingsTest, LoadsAFileAndNamesItInErrors) {
    std::string path = testing::TempDir() + "/settings_test.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadFile opens it.
    std::ofstream(path) << R"({"dataDir":"/tmp/x","logEnabled":false})";
    Settings s = WithEnvironment({});
    ASSERT_EQ(s.LoadFile(path), std::nullopt);
    EXPECT_EQ(s.GetString("dataDir"), "/tmp/x");
    EXPECT_FALSE(s.GetBool("logEnabled", true));

    std::ofstream(path) << "not json";
    EXPECT_EQ(s.LoadFile(path), "settings file " + path + ": not valid JSON");
    std::string missing = testing::TempDir() + "/no_such_settings.json";
    EXPECT_EQ(s.LoadFile(missing), "settings file " + missing + ": cannot be read");
    std::remove(path.c_str());
}

TEST(SettingsTest, OverridesSplitAtTheFirstEquals) {
    Settings s = WithEnvironment({});
    EXPECT_EQ(s.ApplyOverride("url=http://h/?a=b"), std::nullopt);
    EXPECT_EQ(s.ApplyOverride("empty="), std::nullopt);
    EXPECT_EQ(s.GetString("url"), "http://h/?a=b");
    // An override with nothing after the equals sign still counts as set, so the getter returns
    // the empty value and not its fallback.
    EXPECT_TRUE(s.Has("empty"));
    EXPECT_EQ(s.GetString("empty", "default"), "");
    for (const char* bad : {"novalue", "=x", ""}) EXPECT_NE(s.ApplyOverride(bad), std::nullopt);
}

}  // namespace
}  // namespace engine
