/*
 * Checks the rules of the start-up without a server or a scene: size texts, the version match,
 * progress texts and steps, and the reading of an encrypted hand-over that carries a player's
 * token and lobby. The first tests compare inputs with exact results. The hand-over tests share a
 * key pair in static fields, set before each test and cleared after it. They encrypt member names
 * and values with that pair, assemble a JSON page and pass it to ReadPlayerData, which yields the
 * data or nothing. Captured logs are searched to make sure that values from the page are not
 * written there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/core/AESCryptoManager.h"
#include "client/core/StartupRules.h"
#include "engine/Log.h"

using namespace client;

namespace {

// Units step by 1024 and a zero decimal is dropped: 1536 / 1024 gives 1.5KB, while 1075 / 1024 is
// about 1.05, which comes out as 1KB. A negative size keeps its sign and is scaled by its
// magnitude.
TEST(StartupRulesTest, SizeToStringUsesBinaryUnitsAndOneDecimal) {
    const struct {
        // Needs 64 bits: the 1TB row is 2 to the power of 40, which is also why its literal
        // carries LL before the shift.
        int64_t size;
        const char* text;
    } cases[] = {{0, "0B"},        {1, "1B"},         {1023, "1023B"},       {1536, "1.5KB"},
                 {3 << 20, "3MB"}, {-1536, "-1.5KB"}, {1024LL << 30, "1TB"}, {1075, "1KB"}};
    for (const auto& c : cases) EXPECT_EQ(SizeToString(c.size), c.text) << c.size;
}

// Plain equality of the whole text: a shorter form such as 1.2 or a trailing blank is refused, and
// versions are not compared as numbers.
TEST(StartupRulesTest, TheVersionGateMatchesProductionOrReviewExactly) {
    UpdateModule::Response published;
    published.android.production = "1.2.0";
    published.android.review = "1.3.0";
    EXPECT_TRUE(VersionAccepted("1.2.0", published));
    EXPECT_TRUE(VersionAccepted("1.3.0", published));
    EXPECT_FALSE(VersionAccepted("1.2", published));
    EXPECT_FALSE(VersionAccepted("1.2.0 ", published));
    UpdateModule::Response missing;
    EXPECT_FALSE(VersionAccepted("", missing));  // a missing field never matches
}

// Percentages are rounded and padded to two digits: 0.456 becomes 46% and zero becomes 00%.
// Exactly 1.0 still shows 100%; the completed text needs a value above 1, here 1.01.
TEST(StartupRulesTest, ProgressTextShowsWholePercentsThenTheCompletedText) {
    EXPECT_EQ(ProgressText("Loading ...", "Loading completed", 0.0f), "Loading ...00%");
    EXPECT_EQ(ProgressText("Loading ...", "Loading completed", 0.456f), "Loading ...46%");
    EXPECT_EQ(ProgressText("Downloading ...", "Downloading completed", 1.0f),
              "Downloading ...100%");
    EXPECT_EQ(ProgressText("Downloading ...", "Downloading completed", 1.01f),
              "Downloading completed");
}

// However the frames happened to sample a download, the same tenths are reported, once each.
TEST(StartupRulesTest, ProgressTenthsReportEachTenthOnceWhateverTheFramesSaw) {
    // The rows cover skipped tenths, a small step back from 0.3 to 0.299, and a download first
    // seen when already complete. In the first row the jump from 0 to 0.37 must report 10, 20 and
    // 30 together.
    const std::vector<std::vector<float>> samplings = {
        {0.0f, 0.37f, 0.62f, 1.0f}, {0.05f, 0.1f, 0.3f, 0.299f, 0.55f, 1.0f}, {1.0f}, {0.0f, 1.0f}};
    const std::vector<int> tenths = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    for (const auto& frames : samplings) {
        ProgressTenths progress;
        std::vector<int> reported;
        for (float fraction : frames)
            for (int percent : progress.Reached(fraction)) reported.push_back(percent);
        EXPECT_EQ(reported, tenths);
        // Once 100 has been reported, seeing the full fraction again adds nothing.
        EXPECT_TRUE(progress.Reached(1.0f).empty());
    }
    ProgressTenths partial;
    EXPECT_EQ(partial.Reached(0.3f), (std::vector<int>{0, 10, 20, 30}));
    EXPECT_TRUE(partial.Reached(0.2f).empty());  // a bar that steps back reports nothing
    EXPECT_TRUE(partial.Reached(-1.0f).empty());
}

// Supplies the key pair and builds encrypted pages. Enc and ReadPlayerData both use the static
// pair, so a page can be read just as long as the pair it was built with is in place.
class HandOver : public ::testing::Test {
  protected:
    void SetUp() override {
        AESCryptoManager::key = "0123456789abcdef0123456789abcdef";
        AESCryptoManager::iv = "fedcba9876543210";
    }
    // The fields are static, so a pair left here would carry over into later tests in the same
    // process.
    void TearDown() override { AESCryptoManager::key.clear(), AESCryptoManager::iv.clear(); }
    // Dereferences the result directly, so the key pair must be set when this is called.
    static std::string Enc(const std::string& s) { return *AESCryptoManager::AESEncryption(s); }
    // Names and values are encrypted one by one, while the JSON around them stays plain. The
    // cipher text goes in unescaped, which works because Base64 has no quotes or backslashes.
    std::string Page(const std::string& token, const std::string& lobby) {
        return "{\"" + Enc("refreshToken") + "\":\"" + Enc(token) + "\",\"" + Enc("lobbyCode") +
               "\":\"" + Enc(lobby) + "\"}";
    }
};

TEST_F(HandOver, AWellFormedHandOverIsRead) {
    auto data = ReadPlayerData(Page("r3fresh-token", "VS"));
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->refreshToken, "r3fresh-token");
    EXPECT_EQ(data->lobbyCode, "VS");
}

TEST_F(HandOver, MalformedOrUnexpectedHandOversAreIgnored) {
    engine::LogCapture log;
    const std::string onlyToken = "{\"" + Enc("refreshToken") + "\":\"" + Enc("t") + "\"}";
    const std::string notBase64 = "{\"" + Enc("refreshToken") + "\":\"%%%\",\"" + Enc("lobbyCode") +
                                  "\":\"" + Enc("VS") + "\"}";
    // In order: no JSON, an array instead of an object, a missing lobby, a value that is not
    // Base64, a lobby with a line break, a lobby of 40 characters and a token with a blank. The
    // last three decrypt properly and fail on the form of the plain text.
    for (const std::string& page : {std::string("not json"), std::string("[1,2]"), onlyToken,
                                    notBase64, Page("token", "VS\r\nX-Injected: 1"),
                                    Page("token", std::string(40, 'A')), Page("tok en", "VS")}) {
        EXPECT_FALSE(ReadPlayerData(page).has_value()) << page;
    }
    // Refusals may be logged, but without the lobby code they contained.
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.message.find("VS"), std::string::npos);
    // Built before the key is cleared, because Enc needs it; the page itself is valid, so the
    // missing key is the sole reason for the refusal.
    const std::string good = Page("token", "VS");
    AESCryptoManager::key.clear();  // no key pair: refused
    EXPECT_FALSE(ReadPlayerData(good).has_value());
}

// The browser build's hand-over, which also names the game.
TEST_F(HandOver, TheThreeKeyFormNeedsAGameIdOfTheLobbysShape) {
    engine::LogCapture log;
    const std::string t = Enc("refreshToken"), l = Enc("lobbyCode"), g = Enc("gameId");
    // Writes the value as given, so a row can put in cipher text or deliberately wrong plain text.
    auto member = [](const std::string& key, const std::string& value) {
        return "\"" + key + "\":\"" + value + "\"";
    };
    const std::string good = "{" + member(t, Enc("r3fresh")) + "," + member(l, Enc("VS")) + "," +
                             member(g, Enc("HRNS")) + "}";
    struct Case {
        std::string page;
        bool read;
    };
    std::string padded = Enc("HRNS");
    // Choosing between two letters makes sure that the last character really changes.
    padded.back() = padded.back() == 'A' ? 'B' : 'A';  // the last block no longer unpads
    // Each refused row departs from the accepted form in one respect where possible. The last one
    // takes the closing brace off the good page and adds a member of 17000 characters; since extra
    // members are accepted in the second row, it is the size that gets it refused.
    const Case cases[] = {
        {good, true},
        // any order, extra members
        {"{" + member(Enc("other"), "x") + "," + member(g, Enc("game_01-a")) + "," +
             member(l, Enc("VS")) + "," + member(t, Enc("r3fresh")) + "}",
         true},
        {"{" + member("refreshToken", Enc("r")) + "," + member("lobbyCode", Enc("VS")) + "," +
             member("gameId", Enc("HRNS")) + "}",
         false},  // plain keys
        {"{" + member(t, Enc("r3fresh")) + "," + member(l, Enc("VS")) + "}", false},
        {"[" + member(t, Enc("r")) + "]", false},
        {"{" + member(t, Enc("r3fresh")) + "," + member(l, Enc("VS")) + "," + member(g, "%%%") +
             "}",
         false},
        {"{" + member(t, Enc("r3fresh")) + "," + member(l, Enc("VS")) + "," + member(g, padded) +
             "}",
         false},
        {"{" + member(t, Enc("r3fresh")) + "," + member(l, Enc("VS")) + "," +
             member(g, Enc("../HRNS")) + "}",
         false},
        {"{" + member(t, Enc("r3fresh")) + "," + member(l, Enc("VS")) + "," +
             member(g, Enc(std::string(65, 'G'))) + "}",
         false},
        {good.substr(0, good.size() - 1) + "," + member("pad", std::string(17000, 'x')) + "}",
         false},
    };
    for (const Case& c : cases) {
        // The true argument asks for the three-key form, in which a missing game ID is an error.
        auto data = ReadPlayerData(c.page, true);
        // The cut to 200 characters keeps the oversized page out of a failure message.
        EXPECT_EQ(data.has_value(), c.read) << c.page.substr(0, 200);
        if (data && c.read) EXPECT_EQ(data->lobbyCode, "VS");
    }
    EXPECT_EQ(ReadPlayerData(good, true)->gameId, "HRNS");
    // The phone's two-key form reads the same text without the game.
    EXPECT_EQ(ReadPlayerData(good)->gameId, "");
    // Covers accepted and refused pages alike: neither the token nor the game may be logged.
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find("r3fresh"), std::string::npos);
        EXPECT_EQ(entry.message.find("HRNS"), std::string::npos);
    }
}

}  // namespace
