#include <gtest/gtest.h>

#include "app/ScriptDriver.h"

namespace {

TEST(ScriptDriverTest, ParsesTheStepsAndNamesTheFirstBadLine) {
    auto parsed = app::ParseScript(
        "# sign in\n"
        "wait 30 view show name=LoginCanvas\n"
        "type LoginCanvas/Panel/Email demo@example.com\n"
        "click LoginCanvas/Panel/LoginButton\n"
        "\n"
        "advance 1.5\n"
        "hold KenoGame/Footer/Play Button 1.2\n"
        "when /name=LoginCanvas/ click LoginCanvas/Panel/LoginButton\n"
        "end\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.steps.size(), 7u);
    EXPECT_EQ(parsed.steps[4].kind, app::ScriptStep::Kind::Hold);
    EXPECT_EQ(parsed.steps[4].path, "KenoGame/Footer/Play Button");
    EXPECT_DOUBLE_EQ(parsed.steps[4].seconds, 1.2);
    EXPECT_EQ(parsed.steps[5].when, "name=LoginCanvas");
    EXPECT_EQ(parsed.steps[5].path, "LoginCanvas/Panel/LoginButton");
    EXPECT_EQ(parsed.steps[0].kind, app::ScriptStep::Kind::Wait);
    EXPECT_DOUBLE_EQ(parsed.steps[0].seconds, 30);
    EXPECT_EQ(parsed.steps[0].text, "view show name=LoginCanvas");
    EXPECT_EQ(parsed.steps[1].path, "LoginCanvas/Panel/Email");
    EXPECT_EQ(parsed.steps[1].text, "demo@example.com");
    EXPECT_EQ(parsed.steps[2].kind, app::ScriptStep::Kind::Click);
    EXPECT_EQ(parsed.steps[3].line, 6);

    const struct {
        const char* script;
        const char* error;
    } bad[] = {
        {"wait soon x\n", "line 1: expected: wait <seconds> <pattern>"},
        {"end\nwait 1 ([\n", "line 2: not a regular expression"},
        {"click\n", "line 1: expected: click <path>"},
        {"advance -1\n", "line 1: expected: advance <seconds>"},
        {"hold KenoGame/Footer/PlayButton\n", "line 1: expected: hold <path> <seconds>"},
        {"hold 2\n", "line 1: expected: hold <path> <seconds>"},
        {"jump now\n", "line 1: unknown step \"jump\""},
        {"when name click x\n", "line 1: expected: when /<pattern>/ <step>"},
        {"unless name click x\n", "line 1: expected: unless /<pattern>/ <step>"},
        {"choose A/Country\n", "line 1: expected: choose <path> <index>"},
        {"choose A/Country two\n", "line 1: expected: choose <path> <index>"},
        {"submit\n", "line 1: expected: submit <path>"},
    };
    for (const auto& c : bad) {
        auto result = app::ParseScript(c.script);
        EXPECT_TRUE(result.steps.empty()) << c.script;
        EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
    }
}

TEST(ScriptDriverTest, ChooseTakesAnEntryAndSubmitAField) {
    auto parsed = app::ParseScript("choose P/EditProfile/Country 3\nsubmit P/EditProfile/Phone\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.steps.size(), 2u);
    EXPECT_EQ(parsed.steps[0].kind, app::ScriptStep::Kind::Choose);
    EXPECT_EQ(parsed.steps[0].path, "P/EditProfile/Country");
    EXPECT_EQ(parsed.steps[0].text, "3");
    EXPECT_EQ(parsed.steps[1].kind, app::ScriptStep::Kind::Submit);
    EXPECT_EQ(parsed.steps[1].path, "P/EditProfile/Phone");
}

TEST(ScriptDriverTest, UnlessGuardsAStepTheOtherWayRound) {
    auto parsed = app::ParseScript("unless /bonus finish/ click A/Spin\nwhen /x/ advance 1\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.steps.size(), 2u);
    EXPECT_TRUE(parsed.steps[0].unless);
    EXPECT_EQ(parsed.steps[0].when, "bonus finish");
    EXPECT_EQ(parsed.steps[0].path, "A/Spin");
    EXPECT_FALSE(parsed.steps[1].unless);
}

}  // namespace
