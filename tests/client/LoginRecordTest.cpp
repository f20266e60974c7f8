/*
 * Checks the JSON form of the sign-in and profile records in both directions, without a server or
 * a running scene. A request is written out and compared as exact text, while answers are parsed
 * from literals and then compared field by field. The two tests share no state, so each can fail
 * on its own.
 */
#include <gtest/gtest.h>

#include "client/records/account/Login.h"
#include "client/records/account/PlayerProfile.h"

using namespace client;

namespace {

TEST(LoginRecordTest, TheRequestListsEveryFieldInOrderAndTheAnswerReadsWhatTheClientNeeds) {
    Login::Request request;
    request.email = "demo@example.com";
    request.deviceInfo.device = "ANDROID";
    request.deviceInfo.deviceType = "MOBILE";
    // The whole string is compared, so a renamed, added or moved field fails here. Unset strings
    // are written as "" instead of being left out, and logOutFromOtherSession is true without
    // being set.
    EXPECT_EQ(
        engine::WriteJson(request),
        R"({"deviceInfo":{"browser":"","device":"ANDROID","deviceId":"","deviceType":"MOBILE","ip":"",)"
        R"("userAgent":""},"email":"demo@example.com","password":"","isEncrypt":false,)"
        R"("logOutFromOtherSession":true})");
    auto answer = engine::ReadJson<Login::Response>(
        R"({"player":{"lobby":{"code":"VS"},"photoId":null,"gender":3},"statistics":{"currentTokens":)"
        R"({"gameTokens":10.5,"sweepTokens":2}},"authorization":{"accessToken":{"token":"a"},)"
        R"("refreshToken":{"token":"r","expiredIn":604800000}},"extra":true})");
    ASSERT_TRUE(answer) << answer.error;
    EXPECT_EQ(answer->player.lobby.code, "VS");
    EXPECT_EQ(answer->authorization.accessToken.token, "a");
    EXPECT_EQ(answer->authorization.refreshToken.token, "r");
    EXPECT_DOUBLE_EQ(answer->statistics.currentTokens.gameTokens, 10.5);
}

TEST(LoginRecordTest, TheProfileKeepsDefaultsForMissingOrNullFields) {
    // Covers both ways a value can be absent: photoVerified is null and inviteCode is not there at
    // all, and they must end as false and "".
    auto profile = engine::ReadJson<PlayerProfile::Response>(
        R"({"player":{"photoId":"3","photoVerified":null,"tags":[],"lobby":{"location":["a"]}},)"
        R"("statistics":{"currentTokens":{"gameTokens":100,"sweepTokens":0.25}}})");
    ASSERT_TRUE(profile) << profile.error;
    EXPECT_EQ(profile->player.photoId, "3");
    EXPECT_FALSE(profile->player.photoVerified);
    EXPECT_TRUE(profile->player.tags.empty());
    EXPECT_EQ(profile->player.lobby.location.size(), 1u);
    EXPECT_DOUBLE_EQ(profile->statistics.currentTokens.sweepTokens, 0.25);
    EXPECT_EQ(profile->player.inviteCode, "");
}

}  // namespace
