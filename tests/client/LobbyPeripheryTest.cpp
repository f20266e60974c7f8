// The lobby's periphery on the virtual clock: the settings screen's buttons by scene and
// client variant, its links and deletion routing, the coach-mark tutorial's flags, steps and
// replay, and the sweep-token suggestion toast.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/account/DeleteAccountViews.h"
#include "client/compose/CommonScreens.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/GlobalData.h"
#include "client/lobby/LobbyManager.h"
#include "client/lobby/LobbyScene.h"
#include "client/lobby/QuitGameControl.h"
#include "client/lobby/TutorialManager.h"
#include "client/lobby/ViewChooseSweepTokenSuggestionNotification.h"
#include "client/lobby/ViewLobbyCanvas.h"
#include "client/lobby/ViewSettingCanvas.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Transcript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/support/ClientTestKit.h"

using namespace client;
using engine::GameObject;

namespace {

// Drives the settings canvas, coach-mark tutorial, suggestion toast and quit panel through their
// public handlers, moving time with RunFor and Step, then judges them by transcript lines, widget
// state and stored preferences. SetUp resets the shared statics, builds the long-lived services
// and loads an empty lobby scene, and TearDown puts the statics back. A settings test calls
// OpenSettings and works on the canvas it returns. The tutorial and toast tests build an inactive
// rig and start it by activating its root. Counts run from the latest Forget, so a test with
// several rounds must either call it or expect the running total.
class LobbyPeriphery : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    void SetUp() override {
        // GlobalData and the preferences are static and outlive a test. A "lobbyTutorial" flag
        // left at 0 by an earlier test would keep the tutorial from starting in this one.
        GlobalData::Reset();
        engine::Prefs::DeleteAll();
        // The scene builders do nothing, so what a test finds in a scene was put there by the test
        // itself or by the shared services.
        engine::SceneManager::Register("LobbyScene", [](engine::Scene&) {});
        engine::SceneManager::Register("KenoScene", [](engine::Scene&) {});
        auto* services = GameObject::Create("Services");
        // The services have to survive the Load calls, because the tests go on using
        // Classes::instance and CommonScreenControl::instance after a scene change.
        engine::DontDestroyOnLoad(services);
        services->AddComponent<Classes>();
        services->AddComponent<CommonScreenControl>();
        services->AddComponent<ComingsoonControl>();
        RegisterCommonScreens();
        Load("LobbyScene");
        // Drops the lines written while the services and the first scene were set up, so a test's
        // counts start at zero.
        Forget();
    }
    void TearDown() override {
        GlobalData::Reset();
        engine::Prefs::DeleteAll();
        // The resize test leaves the screen at 1000 x 1900. The resolution is static as well, so
        // it is put back for whichever test runs next.
        engine::Screen::SetResolution(1920, 1080);
    }
    void Load(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        engine.RunFor(0.1);
    }
    // The request returns no canvas, so the result is read from ViewSettingCanvas::instance after
    // a tenth of a second. It is null if nothing opened, which is why some tests assert on it
    // first.
    ViewSettingCanvas* OpenSettings() {
        CommonScreenControl::instance->OnCommonScreenGenerate("CommonScreens/UI_SettingCanvas",
                                                              true);
        engine.RunFor(0.1);
        return ViewSettingCanvas::instance.get();
    }
    // Declared before the engine, so it is constructed first and destroyed last, and is there to
    // record during the whole life of the engine.
    engine::TranscriptCapture capture;
    engine::Engine engine;
};

// ---- settings ----

TEST_F(LobbyPeriphery, SettingsButtonsFollowTheSceneAndTheClientVariant) {
    struct Case {
        const char* scene;
        // fullClient is written to GlobalData::isIosSeletion, portrait to isGameInPortraitMode and
        // kycRequired to the withdrawal settings.
        bool fullClient, portrait, kycRequired;
        const char* buttons;
        float scale;
    };
    // The first two rows differ in kycRequired alone, which adds kycBtn between changePwdBtn and
    // faqsBtn. The third row has kycRequired set too, yet the Keno scene shows no kycBtn and also
    // leaves out logOut, changePwdBtn, faqsBtn and tutorialBtn. The parent of the buttons is
    // scaled by 1.25 there in landscape, by 1.1 in portrait, and by 1 in the lobby.
    const Case cases[] = {
        {"LobbyScene", true, false, false,
         "sweepRules,privacyPolicyBtn,termsBtn,aboutUsBtn,policyBtn,logOut,changePwdBtn,faqsBtn,"
         "deleteAccount,tutorialBtn",
         1},
        {"LobbyScene", true, false, true,
         "sweepRules,privacyPolicyBtn,termsBtn,aboutUsBtn,policyBtn,logOut,changePwdBtn,kycBtn,"
         "faqsBtn,deleteAccount,tutorialBtn",
         1},
        {"KenoScene", true, false, true,
         "sweepRules,privacyPolicyBtn,termsBtn,aboutUsBtn,policyBtn,deleteAccount", 1.25f},
        {"KenoScene", true, true, false,
         "sweepRules,privacyPolicyBtn,termsBtn,aboutUsBtn,policyBtn,deleteAccount", 1.1f},
        {"LobbyScene", false, false, true, "privacyPolicyBtn,logOut,helpBtn,tutorialBtn", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.fullClient ? " full" : " reduced") +
                     (c.portrait ? " portrait" : ""));
        Load(c.scene);
        // The flags must be in place before OpenSettings, since the button list is noted as the
        // canvas opens.
        GlobalData::isIosSeletion = c.fullClient;
        GlobalData::isGameInPortraitMode = c.portrait;
        Classes::instance->withdrawSettingDetailsModuleRes.kycRequired = c.kycRequired;
        Forget();
        ViewSettingCanvas* view = OpenSettings();
        ASSERT_NE(view, nullptr);
        // The list is compared as one quoted string, so a missing, extra or reordered button gives
        // a count of 0. The last transcript line is then printed to show what was listed instead.
        EXPECT_EQ(
            Count(std::string("settings open scene=") + c.scene + " buttons=\"" + c.buttons + "\""),
            1u)
            << (Lines().empty() ? "" : Lines().back());
        EXPECT_FLOAT_EQ(view->settingsBtnParent->transform()->localScale.x, c.scale);
        // The canvas gets a second to go away. The instance handle must read as empty before the
        // next case opens its own canvas.
        view->OnCurrentScreenDestroy();
        engine.RunFor(1);
        EXPECT_FALSE(ViewSettingCanvas::instance);
    }
}

TEST_F(LobbyPeriphery, TheWebSiteLineDropsOneTrailingSlash) {
    struct Case {
        const char* website;
        const char* shown;
    };
    // The empty address matters as much as the slash: it has no last character to look at and must
    // come out empty.
    for (const Case& c : {Case{"https://velora.example/", "https://velora.example"},
                          Case{"https://velora.example", "https://velora.example"}, Case{"", ""}}) {
        Classes::instance->aboutUsModuleRes.website = c.website;
        Classes::instance->aboutUsModuleRes.copyRights = "(c) Velora";
        ViewSettingCanvas* view = OpenSettings();
        EXPECT_EQ(view->webSiteNametext->text(), c.shown);
        EXPECT_EQ(view->copyRightsText->text(), "(c) Velora");
    }
}

TEST_F(LobbyPeriphery, TheDeleteEntryRoutesOnNotFoundAnywhereInTheStatus) {
    struct Case {
        const char* status;
        bool requestScreen;
    };
    // "404 Not Found here" shows that the words are searched for inside the status, not compared
    // with the whole of it. A status without them, the empty one included, leads to the cancel
    // screen.
    for (const Case& c : {Case{"Not Found", true}, Case{"404 Not Found here", true},
                          Case{"PENDING", false}, Case{"", false}}) {
        SCOPED_TRACE(c.status);
        ViewSettingCanvas* view = OpenSettings();
        engine.RunFor(1.0);  // the canvas's own status request has landed
        // Set after the wait, because an answer that arrived later could replace this status and
        // the click would be routed by the wrong value.
        Classes::instance->deleteAccountRequestStatusModuleError.status = c.status;
        view->On_DeleteBtnClicked();
        engine.RunFor(0.5);
        EXPECT_EQ(view->reqAccDeleteScreen->activeSelf(), c.requestScreen);
        EXPECT_EQ(view->cancelAccDeletionScreen->activeSelf(), !c.requestScreen);
    }
}

TEST_F(LobbyPeriphery, TheSettingsHoldOnePairOfDeletionScreensTheViewsWrite) {
    ViewSettingCanvas* view = OpenSettings();
    ASSERT_NE(view, nullptr);
    // The climb to the topmost parent makes the counts below cover the whole canvas, so a second
    // pair of deletion screens elsewhere under it would be found too.
    GameObject* root = view->gameObject();
    while (root->parent()) root = root->parent();
    const auto requests = root->GetComponentsInChildren<DeleteAccountRequestView>(true);
    const auto cancels = root->GetComponentsInChildren<DeleteAccountRequestCancelView>(true);
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(view->reqAccDeleteScreen.get(), requests[0]->gameObject());
    EXPECT_EQ(view->cancelAccDeletionScreen.get(), cancels[0]->gameObject());
    // The texts the deletion views write are the ones the canvas shows.
    EXPECT_EQ(view->deletionTxt.get(), DeletionTexts::deletionTxt.get());
    // These checks compare pointers, not strings. A duplicate label with the same words would
    // fail, and that matters because the deletion views write through the static DeletionTexts
    // handles.
    EXPECT_EQ(view->cancelReqTimer.get(), DeletionTexts::cancelReqTimer.get());
    EXPECT_EQ(view->deletionTxt.get(),
              view->deleteAccount->GetComponentInChildren<engine::Text>(true));
    ASSERT_TRUE(view->cancelReqBtn);
    EXPECT_EQ(view->cancelReqBtn->parent(), view->cancelAccDeletionScreen.get());
    // With two listeners on the button, one click would run the cancellation twice.
    EXPECT_EQ(view->cancelReqBtn->GetComponent<engine::Button>()->onClick.GetPersistentEventCount(),
              1);
}

TEST_F(LobbyPeriphery, LinksOpenByVariantAndAreNoted) {
    // Has to exist before the first click, as it collects the opened addresses in order.
    engine::UrlOpenRecorder recorder;
    auto& about = Classes::instance->aboutUsModuleRes;
    about.website = "https://velora.example/";
    about.termsCondition = "https://velora.example/terms";
    about.privacyPolicy = "https://velora.example/privacy";
    ViewSettingCanvas* view = OpenSettings();
    view->Btn_TermsCondition();
    // Switched while the canvas is already open, so the flag has to be read at the click. With it
    // false the privacy button opens the website address instead of privacyPolicy, and with its
    // trailing slash kept, unlike the address shown on the canvas.
    GlobalData::isIosSeletion = false;
    view->Btn_PrivacyPolicy();
    ASSERT_EQ(recorder.urls().size(), 2u);
    EXPECT_EQ(recorder.urls()[0], "https://velora.example/terms");
    EXPECT_EQ(recorder.urls()[1], "https://velora.example/");
    EXPECT_EQ(Count("link open url=https://velora.example/terms accepted=true"), 1u);
}

// ---- tutorial ----

// A lobby of three controls and the coach marks over them, as the scene builds them.
struct TutorialRig {
    GameObject* starterRoot;
    ActivateTutorialInGameplay* starter;
    TutorialManager* tutorial;
    std::vector<GameObject*> controls;

    // Wires the fields by hand and leaves everything but the controls switched off. A test can
    // therefore still change the rig, for example hide a control, before it activates starterRoot.
    explicit TutorialRig(int steps) {
        auto* canvas = GameObject::CreateUI("Canvas");
        canvas->rectTransform()->sizeDelta = {1920, 1080};
        starterRoot = GameObject::CreateUI("TutorialCanvas");
        // Inactive from the start, so that no component beneath it begins to run while its fields
        // are still unset.
        starterRoot->SetActive(false);
        auto* root = GameObject::CreateUI("Tutorial", starterRoot);
        tutorial = root->AddComponent<TutorialManager>();
        auto* next = GameObject::CreateUI("NextButton", root);
        next->AddComponent<engine::Image>();
        tutorial->gotItButton = next->AddComponent<engine::Button>();
        tutorial->nextButton = next->rectTransform();
        tutorial->nextLabel = GameObject::CreateUI("Label", next)->AddComponent<engine::Text>();
        tutorial->maskCircleImageRect =
            GameObject::CreateUI("Mask", root)->AddComponent<engine::Image>();
        for (int i = 0; i < steps; ++i) {
            // The controls hang under their own canvas, not under starterRoot. They are active
            // before the tutorial starts, and hiding one leaves the tutorial's objects alone.
            auto* control = GameObject::CreateUI("Control" + std::to_string(i), canvas);
            controls.push_back(control);
            LobbyTutorialData data;
            data.id = "Step" + std::to_string(i);
            data.tutorialDescription = "Text " + std::to_string(i);
            // Step 0 alone has a second description; the others leave it empty.
            data.tutorialDescription2 = i == 0 ? "Reduced 0" : "";
            data.tPosRect = control->rectTransform();
            data.maskSize = {100, 100};
            tutorial->tutorialData.push_back(data);
        }
        // The tutorial's own root is off as well, so activating starterRoot does not show it yet.
        // That is left to the starter, after its delay.
        root->SetActive(false);
        starter = starterRoot->AddComponent<ActivateTutorialInGameplay>();
        starter->tutorial = tutorial;
    }
};

TEST_F(LobbyPeriphery, TheFirstRunListsTheIdAndStartsSevenTenthsAfterTheStarter) {
    TutorialRig rig(2);
    rig.starterRoot->SetActive(true);
    // The checks stand at 0.65 s and 0.75 s, on either side of the 0.7 s start. The id is already
    // in the key list at the first check, before a step has been shown.
    engine.RunFor(0.65);
    EXPECT_EQ(Count("tutorial step"), 0u);
    EXPECT_EQ(TutorialManager::TutorialKeyList(), "lobbyTutorial#");
    engine.RunFor(0.1);
    EXPECT_EQ(Count("tutorial step id=Step0 index=0 label=Next"), 1u);
    EXPECT_EQ(rig.tutorial->descriptionText.get(), nullptr);  // the rig has no speech box
    engine.RunFor(2);
    // With two steps, index 1 is the last, so the label turns from Next into "Got It!". The
    // transcript puts quotes around a value with spaces, which is why this pattern has them and
    // the one for Next does not.
    rig.tutorial->OnGotItButtonClick();
    EXPECT_EQ(Count("tutorial step id=Step1 index=1 label=\"Got It!\""), 1u);
    EXPECT_EQ(rig.tutorial->nextLabel->text(), "Got It!");
    engine.RunFor(2);
    rig.tutorial->OnGotItButtonClick();
    EXPECT_EQ(Count("tutorial done skipped=false"), 1u);
    // The fallback is 1, so reading 0 proves that the flag was stored and is not merely absent.
    EXPECT_EQ(engine::Prefs::GetInt("lobbyTutorial", 1), 0);
    EXPECT_FALSE(rig.tutorial->gameObject()->activeSelf());
}

TEST_F(LobbyPeriphery, AHiddenStepIsPassedAndAHiddenLastStepEndsTheTutorial) {
    TutorialRig rig(3);
    // Both controls are hidden before the start. A single press on Step0 then has to pass Step1,
    // find Step2 hidden too, and finish as completed, not as skipped.
    rig.controls[1]->SetActive(false);
    rig.controls[2]->SetActive(false);
    rig.starterRoot->SetActive(true);
    engine.RunFor(2);
    rig.tutorial->OnGotItButtonClick();
    EXPECT_EQ(Count("tutorial step id=Step1"), 0u);
    EXPECT_EQ(Count("tutorial step id=Step2"), 0u);
    EXPECT_EQ(Count("tutorial done skipped=false"), 1u);
    EXPECT_EQ(engine::Prefs::GetInt("lobbyTutorial", 1), 0);
}

TEST_F(LobbyPeriphery, ResizesWithinATenthLayTheStepOutOnce) {
    TutorialRig rig(2);
    rig.starterRoot->SetActive(true);
    engine.RunFor(2);
    // Removes the line of the first showing, so the counts below belong to the resizes.
    Forget();
    // The two changes come one frame apart. About 0.067 s after the second nothing has been laid
    // out yet; 0.1 s later there is one new step line, not two.
    engine::Screen::SetResolution(1080, 1920);
    engine.Step(1.0 / 60);
    engine::Screen::SetResolution(1000, 1900);
    engine.Step(1.0 / 60);
    engine.RunFor(0.05);
    EXPECT_EQ(Count("tutorial step"), 0u);
    engine.RunFor(0.1);
    EXPECT_EQ(Count("tutorial step id=Step0"), 1u);
}

TEST_F(LobbyPeriphery, AfterSkipTheTutorialStaysAwayUntilTheReplay) {
    {
        TutorialRig rig(2);
        rig.starterRoot->SetActive(true);
        engine.RunFor(1);
        rig.tutorial->OnSkipButtonClick();
        EXPECT_EQ(Count("tutorial done skipped=true"), 1u);
    }
    // The rig holds plain pointers and leaving the block destroys none of its objects. Loading the
    // scene again clears them away before the next rig is built.
    Load("LobbyScene");
    {
        TutorialRig rig(2);
        rig.starterRoot->SetActive(true);
        engine.RunFor(2);
        // Nothing was forgotten in between, so a total of 1 means that the second rig showed no
        // step.
        EXPECT_EQ(Count("tutorial step"), 1u);  // the first run's only
        EXPECT_FALSE(rig.tutorial->gameObject()->activeSelf());
    }
    // The replay from the settings deletes every listed flag and shows the canvas again.
    Load("LobbyScene");
    TutorialRig rig(2);
    auto* lobby = GameObject::Create("Lobby")->AddComponent<LobbyManager>();
    // The replay shows the tutorial again through this field, so it must point at the object the
    // starter would have activated.
    lobby->tutorialCanvas = rig.tutorial->gameObject();
    rig.starterRoot->SetActive(true);
    engine.RunFor(1);
    EXPECT_EQ(Count("tutorial step id=Step0"), 1u);
    lobby->gameObject()->SetActive(false);
    // Set by hand after the object has been turned off, so that the settings button finds this
    // lobby through the static handle.
    LobbyManager::instance = lobby;
    ViewSettingCanvas* view = OpenSettings();
    view->On_BtnTutorialClicked();
    // The key must be gone altogether; a flag that had merely been given another value would fail
    // here.
    EXPECT_FALSE(engine::Prefs::HasKey("lobbyTutorial"));
    engine.RunFor(1);
    EXPECT_EQ(Count("tutorial step id=Step0"), 2u);
}

TEST_F(LobbyPeriphery, ListedIdsAreMatchedWholeAndTheirFlagsOutliveAWipe) {
    // The stored id begins with "lobbyTutorial". A plain substring search would take the shorter
    // id for listed and never append it, so the expected list holds both, each ended by '#'.
    engine::Prefs::SetString("tKeyList", "lobbyTutorialExtra#");
    engine::Prefs::SetInt("lobbyTutorialExtra", 0);
    TutorialRig rig(1);
    EXPECT_TRUE(rig.tutorial->HasTutorial());
    EXPECT_EQ(TutorialManager::TutorialKeyList(), "lobbyTutorialExtra#lobbyTutorial#");
    rig.tutorial->SetHasTutorial(false);
    // The snapshot has to be taken before the wipe. It carries the flags, here 0 for both ids, and
    // not the key list itself.
    const auto flags = TutorialManager::StoredFlags();
    engine::Prefs::DeleteAll();
    TutorialManager::RestoreFlags(flags);
    EXPECT_EQ(engine::Prefs::GetInt("lobbyTutorial", 1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("lobbyTutorialExtra", 1), 0);
    // The list went with the wipe; the next read lists the id again, so replay reaches it.
    EXPECT_FALSE(rig.tutorial->HasTutorial());
    // Deleting goes by the key list. Had the read above not listed the id again, the restored 0
    // would stay and HasTutorial would remain false.
    TutorialManager::DeleteTutorialData();
    EXPECT_TRUE(rig.tutorial->HasTutorial());
}

// ---- suggestion toast ----

struct ToastRig {
    GameObject* root;
    ViewChooseSweepTokenSuggestionNotification* toast;
    // Root and panel are both inactive when this returns, so the toast's time starts when a test
    // activates the root.
    explicit ToastRig() {
        root = GameObject::CreateUI("Toast");
        root->SetActive(false);
        toast = root->AddComponent<ViewChooseSweepTokenSuggestionNotification>();
        auto* panel = GameObject::CreateUI("Panel", root);
        panel->SetActive(false);
        toast->rectTransformObject = panel->rectTransform();
    }
};

TEST_F(LobbyPeriphery, TheToastHidesByItselfAndIsInactiveAfterItsSlide) {
    ToastRig rig;
    rig.root->SetActive(true);
    // The slide in has ended at y -120 by 0.8 s. The hide falls between 10.7 s and 10.85 s. At
    // 12.55 s the object is still active for its slide out, and by 12.7 s it is off, with the
    // panel resting at y 330.
    engine.RunFor(0.8);
    EXPECT_FLOAT_EQ(rig.toast->rectTransformObject->anchoredPosition.y, -120);
    engine.RunFor(9.9);
    EXPECT_EQ(Count("suggestion toast hide"), 0u);
    engine.RunFor(0.15);
    EXPECT_EQ(Count("suggestion toast hide"), 1u);
    engine.RunFor(1.7);
    EXPECT_TRUE(rig.root->activeSelf());
    engine.RunFor(0.15);
    EXPECT_FALSE(rig.root->activeSelf());
    EXPECT_FLOAT_EQ(rig.toast->rectTransformObject->anchoredPosition.y, 330);
}

TEST_F(LobbyPeriphery, ALobbyButtonSlidesTheToastOutOnce) {
    ToastRig rig;
    rig.root->SetActive(true);
    engine.RunFor(2);
    auto* canvas = GameObject::CreateUI("LobbyCanvas")->AddComponent<ViewLobbyCanvas>();
    // The settings click already hides the toast, so the direct call after it is a second request
    // during the slide. It must neither add a hide line nor stop the object from being turned off.
    canvas->OnSettingClick(nullptr);
    ViewLobbyCanvas::HideSweepTokenSuggestionNotification();
    engine.RunFor(2);
    EXPECT_EQ(Count("suggestion toast hide"), 1u);
    EXPECT_FALSE(rig.root->activeSelf());
    EXPECT_EQ(Count("settings open scene=LobbyScene"), 1u);
}

}  // namespace

namespace {

// ---- quit panel ----

TEST_F(LobbyPeriphery, TheBackKeyOpensTheQuitPanelAgainAndCancelTurnsItsCanvasOff) {
    auto* root = GameObject::CreateUI("QuitCanvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    // Turned off first, so that finding it enabled after the key press proves that the panel's
    // opening did it.
    canvas->SetEnabled(false);
    auto* quit = root->AddComponent<QuitGameControl>();
    quit->canvasRef = canvas;
    quit->gameQuitPanel = GameObject::CreateUI("Panel", root);
    quit->gameQuitPanel->SetActive(false);
    engine::Input::QueueKeyPress(engine::KeyCode::Escape);
    engine.RunFor(0.1);
    EXPECT_EQ(Count("quit panel open"), 1u);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_TRUE(quit->gameQuitPanel->activeSelf());
    // A second press while the panel is open notes another opening; it does not close the panel.
    // Closing goes through On_QuitCancel, which turns the canvas off without asking to quit.
    engine::Input::QueueKeyPress(engine::KeyCode::Escape);
    engine.RunFor(0.1);
    EXPECT_EQ(Count("quit panel open"), 2u);
    quit->On_QuitCancel();
    engine.RunFor(1);
    EXPECT_FALSE(canvas->enabled());
    EXPECT_FALSE(engine::Application::quitRequested());
    quit->On_QuickBtnClicked();
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(engine::Application::quitExitCode(), 0);
    // The quit request is static and would still be set when the next test runs.
    engine::Application::ResetToDefaults();
}

}  // namespace

namespace {

TEST_F(LobbyPeriphery, BothProfileCanvasesAndBothSettingCanvasesAreRegistered) {
    RegisterLobbyScene();
    for (const char* path :
         {"CommonScreens/UI_PlayerProfileCanvas", "CommonScreens/UI_PlayerProfileCanvas_Portrait",
          "CommonScreens/UI_SettingCanvas", "CommonScreens/UI_SettingCanvas_Portraits"}) {
        SCOPED_TRACE(path);
        GameObject* copy = engine::Resources::Instantiate(path);
        ASSERT_NE(copy, nullptr);
        // Each copy is destroyed before the next path is tried, so the four canvases do not pile
        // up in the scene.
        engine::Destroy(copy);
    }
    // Load is read here without destroying the result, unlike the instantiated copies. The line is
    // reached after all four paths gave an object, since a failed ASSERT_NE leaves the test.
    auto* portrait = engine::Resources::Load("CommonScreens/UI_PlayerProfileCanvas_Portrait");
    EXPECT_FLOAT_EQ(portrait->rectTransform()->sizeDelta.y, 1920);
}

}  // namespace
