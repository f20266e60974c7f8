// The page bridge: calls reach the operation registered under their object and name, the first
// live receiver keeps them, and each call leaves one transcript line without its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PageBridge.h"
#include "engine/Transcript.h"

namespace engine {
namespace {

TEST(PageBridgeTest, CallsReachTheirReceiverAndTheFirstLiveOneKeepsThem) {
    Engine engine;
    TranscriptCapture capture;
    PageBridge::Clear();
    std::vector<std::string> first, second;
    auto* a = GameObject::Create("Splash");
    auto* b = GameObject::Create("Splash");
    EXPECT_TRUE(PageBridge::Register("Splash", "ReceivePlayerData", a, [&](const std::string& t) {
        first.push_back(t);
        return std::string();
    }));
    EXPECT_FALSE(PageBridge::Register("Splash", "ReceivePlayerData", b, [&](const std::string& t) {
        second.push_back(t);
        return std::string();
    }));
    EXPECT_TRUE(PageBridge::Deliver("Splash", "ReceivePlayerData", "secret-session"));
    EXPECT_FALSE(PageBridge::Deliver("Splash", "Other", "x"));
    EXPECT_FALSE(PageBridge::Deliver("Nobody", "ReceivePlayerData", "x"));
    EXPECT_EQ(first, std::vector<std::string>{"secret-session"});

    // Once the first has ended, a later receiver takes the calls.
    Destroy(a);
    engine.RunFor(0.1);
    EXPECT_FALSE(PageBridge::Deliver("Splash", "ReceivePlayerData", "y"));
    EXPECT_TRUE(PageBridge::Register("Splash", "ReceivePlayerData", b, [&](const std::string& t) {
        second.push_back(t);
        return t == "bad" ? std::string("refused") : std::string();
    }));
    EXPECT_FALSE(PageBridge::Deliver("Splash", "ReceivePlayerData", "bad"));
    EXPECT_EQ(second, std::vector<std::string>{"bad"});

    const auto lines = Transcript::TakeCaptured();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find("page call object=Splash operation=ReceivePlayerData accepted=true "
                            "reason=none"),
              std::string::npos);
    EXPECT_NE(lines[1].find("accepted=false reason=no-receiver"), std::string::npos);
    EXPECT_NE(lines[4].find("accepted=false reason=refused"), std::string::npos);
    for (const auto& line : lines) EXPECT_EQ(line.find("secret-session"), std::string::npos);
    PageBridge::Clear();
}

}  // namespace
}  // namespace engine
