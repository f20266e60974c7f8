/*
 * Checks the script language in two stages: app::ParseScript turns text into steps, and
 * app::StartScript plays drag steps in an engine that the test drives itself. A parse result is
 * checked for its error first, because a script with a bad line yields no steps. The tests that
 * play a script let the engine run until the script asks the application to quit, then read the
 * exit code. Screen, application and input state is static and so shared between tests, which is
 * why those tests reset the application before they start a script.
 */
#include <gtest/gtest.h>

#include "app/ScriptDriver.h"

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/ui/Input.h"
#include "engine/ui/UI.h"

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
    // A path may hold spaces. The last word is the duration, so "KenoGame/Footer/Play Button 1.2"
    // splits before 1.2.
    EXPECT_EQ(parsed.steps[4].kind, app::ScriptStep::Kind::Hold);
    EXPECT_EQ(parsed.steps[4].path, "KenoGame/Footer/Play Button");
    EXPECT_DOUBLE_EQ(parsed.steps[4].seconds, 1.2);
    // The slashes are taken off the pattern, and the rest of the line is read as an ordinary step
    // with its own path.
    EXPECT_EQ(parsed.steps[5].when, "name=LoginCanvas");
    EXPECT_EQ(parsed.steps[5].path, "LoginCanvas/Panel/LoginButton");
    EXPECT_EQ(parsed.steps[0].kind, app::ScriptStep::Kind::Wait);
    EXPECT_DOUBLE_EQ(parsed.steps[0].seconds, 30);
    EXPECT_EQ(parsed.steps[0].text, "view show name=LoginCanvas");
    EXPECT_EQ(parsed.steps[1].path, "LoginCanvas/Panel/Email");
    EXPECT_EQ(parsed.steps[1].text, "demo@example.com");
    EXPECT_EQ(parsed.steps[2].kind, app::ScriptStep::Kind::Click);
    EXPECT_EQ(parsed.steps[3].line, 6);

    // A step that lacks a part is refused rather than given a default: "hold 2" has a duration but
    // no path. A shot's name may not hold a slash or a space or begin with a dot.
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
        {"drag A/Stick 1\n", "line 1: expected: drag <path> <seconds> <dx,dy> ..."},
        {"drag A/Stick 1 10\n", "line 1: expected: drag <path> <seconds> <dx,dy> ..."},
        {"drag A/Stick 1 10,x\n", "line 1: expected: drag <path> <seconds> <dx,dy> ..."},
        {"drag A/Stick soon 10,0\n", "line 1: expected: drag <path> <seconds> <dx,dy> ..."},
        {"shot\n", "line 1: expected: shot <name>"},
        {"shot ../lobby\n", "line 1: expected: shot <name>"},
        {"shot .hidden\n", "line 1: expected: shot <name>"},
        {"shot a/b\n", "line 1: expected: shot <name>"},
        {"shot two words\n", "line 1: expected: shot <name>"},
    };
    for (const auto& c : bad) {
        auto result = app::ParseScript(c.script);
        // One bad line empties the whole result: in the second case the valid "end" before it is
        // dropped too.
        EXPECT_TRUE(result.steps.empty()) << c.script;
        // Only the start of the message is compared, so more detail may follow it, as after "not a
        // regular expression".
        EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
    }
}

// Dashes, dots and underscores are allowed inside the name, which is kept in the step's path
// field.
TEST(ScriptDriverTest, AShotNamesItsPicture) {
    auto parsed = app::ParseScript("shot lobby-1.main_road\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.steps.size(), 1u);
    EXPECT_EQ(parsed.steps[0].kind, app::ScriptStep::Kind::Shot);
    EXPECT_EQ(parsed.steps[0].path, "lobby-1.main_road");
}

// The index must be a number, as the bad lines above show, yet the step keeps it as text.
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

// Both guards store their pattern in "when", and the "unless" flag alone turns the test round. The
// pattern runs to its closing slash, so it may hold a space.
TEST(ScriptDriverTest, UnlessGuardsAStepTheOtherWayRound) {
    auto parsed = app::ParseScript("unless /bonus finish/ click A/Spin\nwhen /x/ advance 1\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.steps.size(), 2u);
    EXPECT_TRUE(parsed.steps[0].unless);
    EXPECT_EQ(parsed.steps[0].when, "bonus finish");
    EXPECT_EQ(parsed.steps[0].path, "A/Spin");
    EXPECT_FALSE(parsed.steps[1].unless);
}

// The repeated 40,0 is kept as a stop of its own; merging the two would lose the rest between
// them.
TEST(ScriptDriverTest, DragParsesItsWay) {
    auto parsed = app::ParseScript("drag Root/Stick 0.5 40,0 40,0 -12.5,30\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.steps.size(), 1u);
    EXPECT_EQ(parsed.steps[0].kind, app::ScriptStep::Kind::Drag);
    EXPECT_EQ(parsed.steps[0].path, "Root/Stick");
    EXPECT_DOUBLE_EQ(parsed.steps[0].seconds, 0.5);
    EXPECT_EQ(parsed.steps[0].offsets,
              (std::vector<std::pair<double, double>>{{40, 0}, {40, 0}, {-12.5, 30}}));
}

// Where a drag's pointer went: the pad's handlers, and the held pointer each frame.
class DragTrace : public engine::Behaviour,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IDragHandler {
  public:
    // One entry for each frame with the button held, in frame order.
    std::vector<engine::Vec2> way;
    int downs = 0, ups = 0, drags = 0;
    // The release point has its own field because "way" records held frames only.
    engine::Vec2 upAt;
    void OnPointerDown(engine::PointerEventData&) override { ++downs; }
    void OnPointerUp(engine::PointerEventData& e) override {
        ++ups;
        upAt = e.position;
    }
    void OnDrag(engine::PointerEventData&) override { ++drags; }

  protected:
    // Polling each frame also records the frames in which the pointer rests, which the count at
    // the repeated offset needs.
    void Update() override {
        if (engine::Input::GetMouseButton(0)) way.push_back(engine::Input::mousePosition());
    }
};

TEST(ScriptDriverTest, DragPressesAtTheCentreMovesThroughTheOffsetsAndLetsGo) {
    // The expected centre of 960,540 is half of this resolution.
    engine::Screen::SetResolution(1920, 1080);
    engine::Engine e;
    engine::Application::ResetToDefaults();
    auto* canvasGo = engine::GameObject::CreateUI("Canvas");
    canvasGo->AddComponent<engine::Canvas>();
    auto* pad = engine::GameObject::CreateUI("Pad", canvasGo);
    pad->rectTransform()->sizeDelta = {300, 300};
    pad->AddComponent<engine::Image>();
    auto* trace = pad->AddComponent<DragTrace>();

    e.Step(1.0 / 60);  // the canvas is laid out, as in a running client
    // Three offsets share one second, so each leg lasts a third of it. Offsets count from the
    // centre, not from each other: the way ends at x 960 and y 490, where a running sum would end
    // at x 1160.
    auto parsed = app::ParseScript("drag Canvas/Pad 1 100,0 100,0 0,-50\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    app::StartScript(parsed.steps);
    // The script has no "end" step, so this also shows that running out of steps quits with code
    // 0. The limit of 5 turns a script that hangs into a failure.
    ASSERT_TRUE(e.RunUntil([] { return engine::Application::quitRequested(); }, 5));
    EXPECT_EQ(engine::Application::quitExitCode(), 0);

    const engine::Vec2 centre{960, 540};
    EXPECT_EQ(trace->downs, 1);
    EXPECT_EQ(trace->ups, 1);
    EXPECT_GT(trace->drags, 10);
    EXPECT_FLOAT_EQ(trace->upAt.x, centre.x);
    EXPECT_FLOAT_EQ(trace->upAt.y, centre.y - 50);
    // It stays at the repeated offset for a leg, and passes evenly between offsets.
    int atFirst = 0;
    for (const engine::Vec2& p : trace->way) {
        if (p.x == centre.x + 100 && p.y == centre.y) ++atFirst;
        // The slack of 0.01 allows for float rounding. An overshoot, or offsets added up, would
        // leave this range.
        EXPECT_GE(p.x, centre.x - 0.01f);
        EXPECT_LE(p.x, centre.x + 100.01f);
    }
    // A third of a second is about 20 frames at 60 a second, so 15 leaves room for the frames at
    // either end of the leg.
    EXPECT_GE(atFirst, 15);
    ASSERT_FALSE(trace->way.empty());
    EXPECT_NEAR(trace->way.back().y, centre.y - 50, 10);  // the last held frame, near the end
}

// With no object at the path the script has to stop with its own exit code, within the time limit,
// rather than wait on or pass.
TEST(ScriptDriverTest, DragOfWhatIsNotThereFailsTheScript) {
    engine::Engine e;
    engine::Application::ResetToDefaults();
    app::StartScript(app::ParseScript("drag Nowhere/Stick 1 10,0\n").steps);
    ASSERT_TRUE(e.RunUntil([] { return engine::Application::quitRequested(); }, 5));
    EXPECT_EQ(engine::Application::quitExitCode(), app::kExitScriptFailed);
}

}  // namespace
