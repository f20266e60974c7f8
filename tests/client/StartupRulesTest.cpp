#include <gtest/gtest.h>

#include "client/core/AESCryptoManager.h"
#include "client/core/StartupRules.h"
#include "engine/Log.h"

using namespace client;

namespace {

TEST(StartupRulesTest, SizeToStringUsesBinaryUnitsAndOneDecimal) {
    const struct {
        int64_t size;
        const char* text;
    } cases[] = {{0, "0B"},        {1, "1B"},         {1023, "1023B"},       {1536, "1.5KB"},
                 {3 << 20, "3MB"}, {-1536, "-1.5KB"}, {1024LL << 30, "1TB"}, {1075, "1KB"}};
    for (const auto& c : cases) EXPECT_EQ(SizeToString(c.size), c.text) << c.size;
}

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

TEST(StartupRulesTest, ProgressTextShowsWholePercentsThenTheCompletedText) {
    EXPECT_EQ(ProgressText("Loading ...", "Loading completed", 0.0f), "Loading ...00%");
    EXPECT_EQ(ProgressText("Loading ...", "Loading completed", 0.456f), "Loading ...46%");
    EXPECT_EQ(ProgressText("Downloading ...", "Downloading completed", 1.0f),
              "Downloading ...100%");
    EXPECT_EQ(ProgressText("Downloading ...", "Downloading completed", 1.01f),
              "Downloading completed");
}

class HandOver : public ::testing::Test {
  protected:
    void SetUp() override {
        AESCryptoManager::key = "0123456789abcdef0123456789abcdef";
        AESCryptoManager::iv = "fedcba9876543210";
    }
    void TearDown() override { AESCryptoManager::key.clear(), AESCryptoManager::iv.clear(); }
    static std::string Enc(const std::string& s) { return *AESCryptoManager::AESEncryption(s); }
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
    for (const std::string& page : {std::string("not json"), std::string("[1,2]"), onlyToken,
                                    notBase64, Page("token", "VS\r\nX-Injected: 1"),
                                    Page("token", std::string(40, 'A')), Page("tok en", "VS")}) {
        EXPECT_FALSE(ReadPlayerData(page).has_value()) << page;
    }
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.message.find("VS"), std::string::npos);
    const std::string good = Page("token", "VS");
    AESCryptoManager::key.clear();  // no key pair: refused
    EXPECT_FALSE(ReadPlayerData(good).has_value());
}

}  // namespace
