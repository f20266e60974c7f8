// The script step that stands in for the hosting page's calls, and the browser mode's flags.
#include <gtest/gtest.h>

#include "app/App.h"
#include "app/ScriptDriver.h"

namespace {

// Only the first two words after "page" are split off. What follows stays one text with its inner
// spaces and quotes, so JSON needs no escaping.
TEST(PageStep, ParsesObjectOperationAndTheRestAsText) {
    auto parsed = app::ParseScript("page WebGLSplash ReceivePlayerData {\"a\": \"b c\"}\n");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.steps.size(), 1u);
    const auto& step = parsed.steps[0];
    EXPECT_EQ(step.kind, app::ScriptStep::Kind::Page);
    EXPECT_EQ(step.path, "WebGLSplash");
    EXPECT_EQ(step.operation, "ReceivePlayerData");
    EXPECT_EQ(step.text, "{\"a\": \"b c\"}");
    // The argument may be left out and then reads as empty text, but a line without an operation
    // is an error.
    EXPECT_EQ(app::ParseScript("page WebGLSplash ReceivePlayerData\n").steps[0].text, "");
    EXPECT_NE(app::ParseScript("page WebGLSplash\n").error, "");
}

// "--player-data" takes the next word as its value; "--browser" takes none. The count of 4
// includes the program name in argv[0].
TEST(BrowserFlags, BrowserAndPlayerDataAreRead) {
    const char* argv[] = {"casino-client", "--browser", "--player-data", "/tmp/h.json"};
    auto parsed = app::ParseArgs(4, argv);
    ASSERT_TRUE(parsed.options);
    EXPECT_TRUE(parsed.options->browser);
    EXPECT_EQ(parsed.options->playerDataFile, "/tmp/h.json");
}

}  // namespace
