// The shared services that talk to the player: the dialog box, the busy overlay, the pop-up
// motion and the screens of the probe, driven through the event system on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/compose/CoreServices.h"
#include "client/core/AnimationManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/DialogBox.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/ui/EventSystem.h"

using namespace client;

namespace {

// Calls the client's shared services against a live engine, lets a chosen amount of virtual time
// pass and then checks what is left. Each test has its own engine; SetUp closes Prefs before it
// starts the services with a default config, and TearDown closes Prefs again. Time moves when a
// test calls Step or RunFor, so an expectation placed before such a call sees the immediate effect
// of a service call, and one placed after it sees the result of tweens and removals. Results are
// read from the current dialog, the scene's objects, the transcript and the recorded sounds.
class Services : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs::Close();
        StartCoreServices(ClientConfig{});
    }
    void TearDown() override { engine::Prefs::Close(); }
    engine::Engine engine;
};

TEST_F(Services, ANewDialogReplacesTheOldOneAtOnce) {
    CommonUIDialogBox::OnDialogBoxGenerated("A", "first", {}, false, "OK");
    CommonUIDialogBox::OnDialogBoxGenerated("B", "second", {}, false, "Fine");
    engine.Step(0.016);
    int dialogs = 0;
    // Adds one for each root object that carries a DialogBox. Looking at Current alone would not
    // notice a first dialog left on screen behind the second.
    for (auto* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
        dialogs += root->GetComponent<DialogBox>() != nullptr;
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(CommonUIDialogBox::Current()->message, "second");
    EXPECT_EQ(CommonUIDialogBox::Current()->button, "Fine");
}

TEST_F(Services, TheButtonRunsItsActionOnceAndTheDialogClosesWithItsTween) {
    engine::TranscriptCapture transcript;
    int runs = 0;
    CommonUIDialogBox::OnDialogBoxGenerated("ALERT!!", "Go", [&] { ++runs; }, false, "OK");
    auto* box = CommonUIDialogBox::CurrentBox();
    ASSERT_NE(box, nullptr);
    engine::GameObject* ok = box->btnOk->gameObject();
    EXPECT_TRUE(engine::EventSystem::ClickObject(ok));
    engine::EventSystem::ClickObject(ok);  // buttons stop reacting at once
    EXPECT_EQ(runs, 1);
    // The press starts a closing tween: after 0.2 s the dialog still counts as current, and after
    // 0.5 s in total it is gone. Code that asks for Current soon after a press can therefore still
    // find the old dialog.
    engine.RunFor(0.2);
    EXPECT_TRUE(CommonUIDialogBox::Current().has_value());  // still scaling out
    engine.RunFor(0.3);
    EXPECT_FALSE(CommonUIDialogBox::Current().has_value());
    auto lines = engine::Transcript::TakeCaptured();
    // Counts the lines that contain the text, not the hits within a line. Exactly one press line
    // after two clicks shows that the second click was not taken as a press.
    auto count = [&](const std::string& text) {
        int n = 0;
        for (auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    };
    EXPECT_EQ(count(R"(dialog title="ALERT!!" message="Go" buttons="OK")"), 1);
    EXPECT_EQ(count(R"(dialog press button="OK")"), 1);
    EXPECT_GE(count("sound name=MENU_OPEN"), 1);
}

TEST_F(Services, WithoutAnActionTheTemplatesButtonClosesTheDialog) {
    CommonUIDialogBox::OnDialogBoxGenerated("", "Note", {}, false, "OK");
    CommonUIDialogBox::PressButton();
    engine.RunFor(0.5);
    EXPECT_FALSE(CommonUIDialogBox::Current().has_value());
}

TEST_F(Services, ADialogThatMustRunIsNeverReplaced) {
    std::vector<std::string> ran;
    // The trailing true makes this a must-run dialog. While it is up, the test sends one dialog
    // without the flag and one with it, to show that the first is lost and the second is kept for
    // later.
    CommonUIDialogBox::OnDialogBoxGenerated(
        "ALERT!!", "blocked", [&] { ran.push_back("block"); }, false, "OK", true);
    // An ordinary error while it is up is dropped; another must-run dialog waits its turn.
    CommonUIDialogBox::OnDialogBoxGenerated(
        "OOPS!!", "ordinary", [&] { ran.push_back("ordinary"); }, false, "OK");
    CommonUIDialogBox::OnDialogBoxGenerated(
        "ALERT!!", "expired", [&] { ran.push_back("expired"); }, false, "OK", true);
    EXPECT_EQ(CommonUIDialogBox::Current()->message, "blocked");
    CommonUIDialogBox::PressButton();
    // The closing tween has to end before the waiting dialog can take the place, so the next
    // message is read after 0.6 s and not right after the press.
    engine.RunFor(0.6);
    ASSERT_TRUE(CommonUIDialogBox::Current().has_value());
    EXPECT_EQ(CommonUIDialogBox::Current()->message, "expired");
    CommonUIDialogBox::PressButton();
    engine.RunFor(0.6);
    EXPECT_FALSE(CommonUIDialogBox::Current().has_value());
    // The full list is compared, so it also proves that the dropped dialog's action did not run
    // later and that the two kept ones ran in the order they were shown.
    EXPECT_EQ(ran, (std::vector<std::string>{"block", "expired"}));
}

TEST_F(Services, AMustRunDialogSurvivesASceneLoadAndItsActionMayShowTheNext) {
    engine::SceneManager::Register("Other", [](engine::Scene&) {});
    std::vector<std::string> ran;
    CommonUIDialogBox::OnDialogBoxGenerated(
        "ALERT!!", "A",
        [&] {
            ran.push_back("A");
            CommonUIDialogBox::OnDialogBoxGenerated("", "follow-up", {}, false, "OK");
        },
        false, "OK", true);
    // B is queued behind A before the scene changes, so the test covers both the dialog on screen
    // and the one that waits.
    CommonUIDialogBox::OnDialogBoxGenerated(
        "ALERT!!", "B", [&] { ran.push_back("B"); }, false, "OK", true);
    engine::SceneManager::LoadScene("Other");
    engine.RunFor(0.1);
    ASSERT_TRUE(CommonUIDialogBox::Current().has_value());
    EXPECT_EQ(CommonUIDialogBox::Current()->message, "A");
    CommonUIDialogBox::PressButton();
    // No time passes between the press and this line: A's action ran inside the press and its
    // dialog took over at once, ahead of B, which was queued earlier. B comes up after the
    // follow-up has been pressed and has closed.
    EXPECT_EQ(CommonUIDialogBox::Current()->message, "follow-up");  // not dropped
    CommonUIDialogBox::PressButton();
    engine.RunFor(0.6);
    ASSERT_TRUE(CommonUIDialogBox::Current().has_value());
    EXPECT_EQ(CommonUIDialogBox::Current()->message, "B");
    CommonUIDialogBox::PressButton();
    engine.RunFor(0.6);
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "B"}));
}

TEST_F(Services, TheConfirmationCountDownShowsTheTimeThenRunsTheNegativeAction) {
    int negative = 0;
    // The count-down starts at 3 and the positive action is left empty. The negative button gets a
    // theme name that does not exist and is expected to fall back to the red sprite, while "blue"
    // gives the positive one btn_blue.
    CommonUIDialogBox::OnConfirmationDialogBoxGenerated(
        "", "Leave?", "YES", "NO", {}, [&] { ++negative; }, 3, "blue", "no-such-theme");
    DialogBox* box = CommonUIDialogBox::CurrentBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->txtTitle->gameObject()->activeSelf());  // an empty title hides its line
    EXPECT_EQ(box->btnPositive->GetComponent<engine::Image>()->sprite, "btn_blue");
    EXPECT_EQ(box->btnNegative->GetComponent<engine::Image>()->sprite, "btn_red");
    const struct {
        double at;
        const char* shown;
    } timeline[] = {{0.0, "00:03"}, {0.5, "00:02"}, {1.5, "00:01"}, {2.5, "00:00"}};
    double now = 0;
    for (const auto& step : timeline) {
        // Each sample is taken 1 ms after its mark: from 0.001 the second run lasts 0.5 s and ends
        // at 0.501. The marks show that the first second is dropped after half a second and the
        // later ones a full second apart.
        engine.RunFor(step.at - now + 0.001);
        now = step.at + 0.001;
        ASSERT_TRUE(box->IsAlive());
        EXPECT_EQ(box->txtAutoCloseTimer->text(), step.shown) << step.at;
    }
    // The action has run by the time 00:00 is shown, 2.5 s after the start, while the box itself
    // is still alive and needs a little longer to close.
    EXPECT_EQ(negative, 1);
    engine.RunFor(0.5);
    EXPECT_FALSE(CommonUIDialogBox::Current().has_value());
}

TEST_F(Services, AShowDuringTheHideFadeKeepsTheOverlayUp) {
    auto* loader = ApiLoader::instance.get();
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    engine.RunFor(1.0);
    EXPECT_FLOAT_EQ(loader->canvasGrpReff->alpha, 1.0f);
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    // 0.25 s is inside the hide fade. If that fade went on after the new show, it would end by
    // switching the canvas off under a running request.
    engine.RunFor(0.25);
    ApiLoader::OnApiLoaderActive(true, 0, 1);  // a new request while hiding
    engine.RunFor(2.0);
    EXPECT_TRUE(loader->canvasReff->enabled());
    EXPECT_FLOAT_EQ(loader->canvasGrpReff->alpha, 1.0f);
    // A hide during the show fade stops it where it is and fades out in 0.5 s.
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    // Hide and show are called with no frame in between, then the next hide comes 0.3 s later, so
    // no fade here gets to finish before it is replaced.
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    engine.RunFor(0.3);
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    engine.RunFor(0.6);
    EXPECT_FALSE(loader->canvasReff->enabled());
    EXPECT_FLOAT_EQ(loader->canvasGrpReff->alpha, 0.0f);
}

TEST_F(Services, ADialogIsAnsweredEvenWhileTheBusyOverlayIsUp) {
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    engine.RunFor(1.0);
    int runs = 0;
    CommonUIDialogBox::OnDialogBoxGenerated("OOPS!!", "Down", [&] { ++runs; }, false, "OK");
    engine.RunFor(0.5);
    // The tap goes to the topmost target at the button's place: the dialog, not the overlay.
    CommonUIDialogBox::PressButton();
    EXPECT_EQ(runs, 1);
    ApiLoader::OnApiLoaderActive(false, 0, 1);
}

TEST_F(Services, PopUpsOpenWithOvershootAndCloseToNothing) {
    auto* panel = engine::GameObject::CreateUI("Panel");
    panel->AddComponent<engine::Image>();
    panel->SetActive(false);
    // Earlier sounds are cleared, because the test later expects that MENU_OPEN is not playing
    // when the pop-up is opened with false.
    engine::AudioRecorder::Get().Clear();
    AnimationManager::OpenPopup(panel, false);
    EXPECT_TRUE(panel->activeSelf());
    // The scale passes its target, 1.2 at 0.3 s, and settles at 1.0 by 0.5 s, so both moments are
    // sampled.
    engine.RunFor(0.3);
    EXPECT_NEAR(panel->transform()->localScale.x, 1.2f, 1e-3);
    engine.RunFor(0.2);
    EXPECT_NEAR(panel->transform()->localScale.x, 1.0f, 1e-3);
    EXPECT_NEAR(panel->GetComponent<engine::Image>()->color.a, 0.75f, 1e-3);
    EXPECT_FALSE(engine::AudioRecorder::Get().IsPlaying("MENU_OPEN"));
    bool called = false;
    AnimationManager::ScaleOutPopup(panel, [&] { called = true; });
    // Within 0.36 s the callback has run and the panel is inactive. The panel is switched off and
    // not destroyed, which is why its scale can still be read.
    engine.RunFor(0.36);
    EXPECT_TRUE(called);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_NEAR(panel->transform()->localScale.x, 0.0f, 1e-3);
}

TEST_F(Services, ComingSoonScreenReplacesItselfAndPlaysItsSound) {
    ComingsoonControl::instance->OnCommingSoonScreenGenerate();
    ComingsoonControl::instance->OnCommingSoonScreenGenerate();
    engine.Step(0.016);
    int screens = 0;
    for (auto* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
        screens += root->name == "UI_ComingSoonCanvas(Clone)";
    EXPECT_EQ(screens, 1);
    EXPECT_TRUE(engine::AudioRecorder::Get().IsPlaying("COMING_SOON_POPUP"));
    EXPECT_TRUE(engine::EventSystem::ClickPath("UI_ComingSoonCanvas(Clone)/Panel/CloseButton"));
    engine.Step(0.016);
    EXPECT_FALSE(ComingsoonControl::instance->cloneObjReff);
}

}  // namespace
