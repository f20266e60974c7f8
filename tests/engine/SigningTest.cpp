// What a signed request to an outside service is made of: the HMAC and the timestamp form.
#include <gtest/gtest.h>

#include <string>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Hmac.h"

using namespace engine;

namespace {

TEST(Signing, HmacSha256IsLowerCaseHexOfTheDigest) {
    const struct {
        std::string key, data, hex;
    } cases[] = {
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"", "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
    };
    // The key is passed first and the data second; swapping them would change the digest.
    for (const auto& c : cases) EXPECT_EQ(HmacSha256Hex(c.key, c.data), c.hex) << c.data;
    EXPECT_NE(HmacSha256Hex("key", "body"), HmacSha256Hex("key", "body "));
}

TEST(Signing, UtcRoundTripHasSevenFractionalDigits) {
    // The input is in microseconds, so the seventh digit is a padded zero: 123'456 becomes
    // .1234560.
    EXPECT_EQ(Clock::UtcRoundTrip(1'714'566'896'123'456), "2024-05-01T12:34:56.1234560Z");
    EXPECT_EQ(Clock::UtcRoundTrip(1'714'566'896'000'001), "2024-05-01T12:34:56.0000010Z");
    // One microsecond before the epoch must round down to the previous second, not toward zero.
    EXPECT_EQ(Clock::UtcRoundTrip(-1), "1969-12-31T23:59:59.9999990Z");
    Engine engine{EngineOptions{1, 1'714'566'896'000}};
    engine.RunFor(0.5);
    // The first 21 characters end at the tenths digit, so a slight overshoot by RunFor does not
    // matter.
    EXPECT_EQ(Clock::UtcRoundTrip(Clock::NowUtcUs()).substr(0, 21), "2024-05-01T12:34:56.5");
}

}  // namespace
