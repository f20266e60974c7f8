/*
 * Encrypts texts and decrypts them back under a fixed key and iv, then feeds in broken text and
 * unfit keys, which must give an empty optional. Key and iv are static, so the fixture sets them
 * before each test and clears them after.
 */
#include <gtest/gtest.h>

#include "client/core/AESCryptoManager.h"

using namespace client;

namespace {

class CipherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AESCryptoManager::key = "0123456789abcdef0123456789abcdef";
        AESCryptoManager::iv = "fedcba9876543210";
    }
    void TearDown() override { AESCryptoManager::key.clear(), AESCryptoManager::iv.clear(); }
};

TEST_F(CipherTest, EqualTextsGiveEqualCiphertextsAndDecryptBack) {
    for (const char* text : {"", "refreshToken", "lobbyCode", "a longer text than one block"}) {
        auto once = AESCryptoManager::AESEncryption(text);
        ASSERT_TRUE(once.has_value());
        EXPECT_EQ(once, AESCryptoManager::AESEncryption(text));
        EXPECT_EQ(AESCryptoManager::AESDecryption(*once), std::string(text));
    }
    // The empty text is one block of padding.
    EXPECT_EQ(AESCryptoManager::AESEncryption("")->size(), 24u);
}

TEST_F(CipherTest, BadInputIsAnEmptyResultNotACrash) {
    auto cipher = *AESCryptoManager::AESEncryption("gameId");
    EXPECT_FALSE(AESCryptoManager::AESDecryption("not base64!").has_value());
    EXPECT_FALSE(AESCryptoManager::AESDecryption("QUJD").has_value());  // not a whole block
    AESCryptoManager::key = "ffffffffffffffffffffffffffffffff";
    auto wrong = AESCryptoManager::AESDecryption(cipher);
    // A wrong key may fail on the padding or yield other bytes, so only the original text is ruled
    // out.
    EXPECT_NE(wrong, std::optional<std::string>("gameId"));
    AESCryptoManager::key = "short";
    EXPECT_FALSE(AESCryptoManager::AESEncryption("x").has_value());
}

}  // namespace
