// The lobby's marketing templates and its once-a-run activity log, in the lobby scene against
// the local game server: the queue's order and filters, the showing from the picture cache,
// the close and action buttons, and the screens that hand the queue on when they close.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/GlobalData.h"
#include "client/core/SceneBuilding.h"
#include "client/core/SceneLoader.h"
#include "client/lobby/LobbyManager.h"
#include "client/lobby/LobbyScene.h"
#include "client/lobby/ViewSettingCanvas.h"
#include "client/wallet/AllMarketingTemplatePlayerView.h"
#include "client/wallet/MarketingTemplateController.h"
#include "devserver/Server.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Resources.h"
#include "tests/support/ClientTestKit.h"

using namespace client;
using engine::GameObject;
using test_support::Shown;

namespace {

// Scene paths as the event system looks them up. Tests also append "/Label" to the redirect path
// to read the button's caption.
constexpr const char* kClose = "MarketingTemplateCanvas/Container/CloseButton";
constexpr const char* kRedirect = "MarketingTemplateCanvas/Container/RedirectButton";

// The usual order in a test is Cache, EnterLobby, then NextShown and CloseShown in turn, once per
// template. Pictures go in first so that they are on disk before the lobby runs its queue.
class MarketingTemplates : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    // Set ahead of the test body, since tests call Cache before EnterLobby hands the same folder
    // to the client services.
    void SetUp() override { engine::Application::SetPersistentDataPath(dir.path()); }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the preferences are closed
        // while their folder's owner, dir, still exists.
        engine::Prefs::Close();
        engine::Application::ResetToDefaults();
    }

    // A cached picture for every image id of `cached`; `emptyFolders` get a folder only.
    static void Cache(const std::vector<std::pair<std::string, std::string>>& cached,
                      const std::vector<std::pair<std::string, std::string>>& emptyFolders = {}) {
        engine::Texture2D picture;
        picture.width = picture.height = 4;
        // 4 x 4 pixels at 4 bytes each make 64 bytes; the buffer has to grow with the dimensions
        // if they change.
        picture.rgba.assign(64, 200);
        const std::vector<uint8_t> jpeg = picture.EncodeToJPG();
        for (const auto& [tag, id] : cached) {
            const auto path = AllMarketingTemplatePlayerView::PicturePath(tag, id);
            // An output stream creates a file but no folders, and a failed open would pass
            // silently here, so the parent has to exist first.
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
        }
        // Leaves a template's folder without a picture in it, the case in which the queue passes
        // over that template.
        for (const auto& [tag, id] : emptyFolders)
            std::filesystem::create_directories(AllMarketingTemplatePlayerView::Root() / tag / id);
    }

    // Signs in with the server listing `templates` and waits for the lobby.
    void EnterLobby(const std::string& templates, bool tutorialDone = true) {
        devserver::ServerOptions options;
        options.seed = 5;
        options.control = true;
        server.Start(options);
        // The list is in place before the client signs in, so the lobby finds it on its first
        // visit.
        server.LobbyServicesJson("POST", "marketing-templates", templates);
        test_support::StartClientServices(server, dir.path());
        if (tutorialDone) test_support::StoreLobbyTutorialDone();
        RegisterLobbyScene();
        // ASSERT needs a function returning void, and a failure leaves EnterLobby alone, not the
        // test that called it.
        ASSERT_TRUE(test_support::SignInDemoPlayer(engine));
        ASSERT_TRUE(WaitForLobby(nullptr));
    }
    // On a revisit, pass the manager of the lobby being left: it has already started and would
    // otherwise satisfy the wait at once. The first entry passes nullptr. The loader's canvas must
    // be off as well, so the wait covers the end of the loading screen.
    bool WaitForLobby(const LobbyManager* previous) {
        return Run([previous] {
            LobbyManager* lobby = LobbyManager::instance.get();
            return lobby && lobby != previous && lobby->started() && SceneLoader::instance &&
                   !SceneLoader::instance->canvasReff->enabled();
        });
    }
    bool Run(const std::function<bool()>& done, double limit = 30) {
        return engine.RunUntil(done, limit);
    }
    bool Click(const std::string& path) { return engine::EventSystem::ClickPath(path); }
    // The next template shown after the ones already taken, or "" when none came.
    std::string NextShown() {
        // Compares with the lines already taken instead of waiting for a new one, so a template
        // logged before this call is still returned. With taken at 1, the wait ends once a second
        // line exists.
        if (!Run([&] { return Count("marketing show") > taken; }, 5)) return "";
        const std::string line = Matching("marketing show")[taken++];
        engine.RunFor(0.6);  // its opening tween
        return line.substr(line.find("marketing show"));
    }
    // Call it after NextShown, which waits out the opening tween; a tap during that tween is
    // dropped and the template would stay.
    void CloseShown() {
        ASSERT_TRUE(Click(kClose));
        engine.RunFor(0.4);
    }

    // Forget empties the log but not this count, so NextShown cannot simply be used again after
    // Forget.
    size_t taken = 0;
    // Members are destroyed in reverse order, so the engine goes first while the capture and the
    // server it talks to still exist.
    devserver::Server server;
    engine::TranscriptCapture capture;
    engine::Engine engine;
    test_support::TempDataDir dir{"marketing"};
};

TEST_F(MarketingTemplates, TheQueueFollowsTheOrderAndSkipsUntaggedAndMissingPictures) {
    // NOT_A_TAG gets a real picture, so only its tag can be the reason it is skipped; BONUS has a
    // valid tag and an empty folder.
    Cache({{"PROFILE", "img-a"},
           {"NOT_A_TAG", "img-b"},
           {"SHOP", "img-c"},
           {"INVITE", "img-d"},
           {"NO_ACTION", "img-f"}},
          {{"BONUS", "img-e"}});
    // By sortOrder: img-b (0) is skipped, img-c and img-d tie at 1 and keep their listed order,
    // img-a (2) follows, img-e (3) is skipped and img-f (4) comes last.
    EnterLobby(R"([{"imageId":"img-a","actionUrl":"PROFILE","sortOrder":2},
                   {"imageId":"img-b","actionUrl":"NOT_A_TAG","sortOrder":0},
                   {"imageId":"img-c","actionUrl":"SHOP","sortOrder":1},
                   {"imageId":"img-d","actionUrl":"INVITE","sortOrder":1},
                   {"imageId":"img-e","actionUrl":"BONUS","sortOrder":3},
                   {"imageId":"img-f","actionUrl":"NO_ACTION","sortOrder":4}])");
    EXPECT_EQ(NextShown(), "marketing show tag=SHOP image=img-c");
    EXPECT_EQ(test_support::TextAt(std::string(kRedirect) + "/Label"), "SHOP NOW");
    CloseShown();
    EXPECT_EQ(NextShown(), "marketing show tag=INVITE image=img-d");
    EXPECT_EQ(test_support::TextAt(std::string(kRedirect) + "/Label"), "OPEN NOW");
    CloseShown();
    EXPECT_EQ(NextShown(), "marketing show tag=PROFILE image=img-a");
    CloseShown();
    // The bonus picture never arrived: the template without an action is next.
    EXPECT_EQ(NextShown(), "marketing show tag=NO_ACTION image=img-f");
    EXPECT_FALSE(Shown(kRedirect));
    CloseShown();
    // An empty result means the full five-second wait passed without another template.
    EXPECT_EQ(NextShown(), "");
    EXPECT_FALSE(MarketingTemplateController::instance->currentCanvas->enabled());
    EXPECT_EQ(Count("marketing show"), 4u);
    // A second lobby visit of the run offers none again.
    Forget();
    // Taken before the scene change, because WaitForLobby has to tell the new manager from this
    // one.
    const LobbyManager* previous = LobbyManager::instance.get();
    SceneLoader::instance->OnNextScene("LobbyScene");
    ASSERT_TRUE(WaitForLobby(previous));
    engine.RunFor(3);
    EXPECT_FALSE(Seen("marketing show"));
}

TEST_F(MarketingTemplates, APictureTheServerListsIsDownloadedIntoTheCacheAndShown) {
    // Cache is not called here, so the picture can only come from the server's download.
    EnterLobby(R"([{"imageId":"tpl-9","actionUrl":"REDEEM","sortOrder":1}])");
    EXPECT_EQ(NextShown(), "marketing show tag=REDEEM image=tpl-9");
    EXPECT_EQ(test_support::TextAt(std::string(kRedirect) + "/Label"), "REDEEM NOW");
    EXPECT_TRUE(
        std::filesystem::exists(AllMarketingTemplatePlayerView::PicturePath("REDEEM", "tpl-9")));
    EXPECT_EQ(test_support::CountRequests(server, "auth/v1/file/download/tpl-9/attachment.jpg"),
              1u);
}

TEST_F(MarketingTemplates, ACloseTapWhileTheTemplateOpensIsIgnored) {
    Cache({{"SHOP", "img-1"}, {"SHOP", "img-2"}});
    EnterLobby(R"([{"imageId":"img-1","actionUrl":"SHOP","sortOrder":1},
                   {"imageId":"img-2","actionUrl":"SHOP","sortOrder":2}])");
    EXPECT_EQ(NextShown(), "marketing show tag=SHOP image=img-1");
    ASSERT_TRUE(Click(kClose));
    // No frame has run since the tap, so the close is logged within the click itself.
    EXPECT_EQ(Count("marketing close"), 1u);
    // The next one follows 0.6 s after the closing tween; a tap while it opens is ignored.
    ASSERT_TRUE(Run([&] { return Count("marketing show") == 2; }, 5));
    // Run stops as soon as the second show is logged, which leaves its opening tween under way.
    // NextShown would wait 0.6 s and miss that moment.
    ASSERT_TRUE(engine::Tween::IsTweening("ScaleIncrease"));
    // The click still reports true, as the button is hit; only the unchanged close count shows
    // that the tap was ignored.
    ASSERT_TRUE(Click(kClose));
    engine.RunFor(0.1);
    EXPECT_EQ(Count("marketing close"), 1u);
    // With the 0.1 s above, 0.7 s have passed since the show, beyond the opening tween, so the
    // next tap counts.
    engine.RunFor(0.6);
    ASSERT_TRUE(Click(kClose));
    EXPECT_EQ(Count("marketing close"), 2u);
}

TEST_F(MarketingTemplates, NothingIsQueuedBeforeTheCoachMarksAreDone) {
    Cache({{"SHOP", "img-1"}});
    EnterLobby(R"([{"imageId":"img-1","actionUrl":"SHOP","sortOrder":1}])", false);
    engine.RunFor(3);
    EXPECT_FALSE(Seen("marketing show"));
    // The template never enters the queue, unlike the notification case, where it is queued but
    // not shown.
    EXPECT_TRUE(MarketingTemplateController::instance->marketingTemplatesQueue.empty());
}

TEST_F(MarketingTemplates, NothingShowsWhenTheAppOpenedFromANotification) {
    Cache({{"SHOP", "img-1"}});
    // Set before signing in, so the flag already holds when the lobby starts.
    GlobalData::isFromNotification = true;
    EnterLobby(R"([{"imageId":"img-1","actionUrl":"SHOP","sortOrder":1}])");
    engine.RunFor(3);
    EXPECT_FALSE(Seen("marketing show"));
    // The entry stays queued: a notification start holds back the showing, not the filling of the
    // queue.
    EXPECT_EQ(MarketingTemplateController::instance->marketingTemplatesQueue.size(), 1u);
}

TEST_F(MarketingTemplates, TheInviteActionOpensItsScreenWhoseCloseShowsTheNext) {
    Cache({{"INVITE", "img-1"}, {"NO_ACTION", "img-2"}});
    EnterLobby(R"([{"imageId":"img-1","actionUrl":"INVITE","sortOrder":1},
                   {"imageId":"img-2","actionUrl":"NO_ACTION","sortOrder":2}])");
    EXPECT_EQ(NextShown(), "marketing show tag=INVITE image=img-1");
    ASSERT_TRUE(Click(kRedirect));
    EXPECT_TRUE(Seen("marketing action tag=INVITE"));
    engine.RunFor(1);
    EXPECT_TRUE(Seen("screen open name=CommonScreens/UI_InvitePlayerCanvas"));
    // The queue waits for the screen.
    EXPECT_EQ(Count("marketing show"), 1u);
    ASSERT_TRUE(Click("UI_InvitePlayerCanvas(Clone)/Panel/CloseButton"));
    // The second template appears only after the invite screen's close button, which shows that
    // the close hands the queue on.
    EXPECT_EQ(NextShown(), "marketing show tag=NO_ACTION image=img-2");
    EXPECT_EQ(GameObject::FindInScenes("UI_InvitePlayerCanvas(Clone)"), nullptr);
}

TEST_F(MarketingTemplates, TheBonusActionOpensTheBonusListWhoseCloseShowsTheNext) {
    Cache({{"BONUS", "img-1"}, {"PROFILE", "img-2"}});
    EnterLobby(R"([{"imageId":"img-1","actionUrl":"BONUS","sortOrder":1},
                   {"imageId":"img-2","actionUrl":"PROFILE","sortOrder":2}])");
    EXPECT_EQ(NextShown(), "marketing show tag=BONUS image=img-1");
    EXPECT_EQ(test_support::TextAt(std::string(kRedirect) + "/Label"), "CLAIM NOW");
    ASSERT_TRUE(Click(kRedirect));
    engine.RunFor(1);
    EXPECT_TRUE(Seen("screen open name=CommonScreens/UI_BonusList"));
    EXPECT_FALSE(MarketingTemplateController::instance->currentCanvas->enabled());
    // The list is fetched first: the server's bonuses are the rows shown.
    ASSERT_TRUE(Run([this] { return Seen("bonus list rows="); }));
    // The wait above guarantees at least one matching line, so index 0 exists when the failure
    // message is built.
    EXPECT_EQ(Count("bonus list rows=4"), 1u) << Matching("bonus list")[0];
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(Shown("UI_BonusList(Clone)/Panel/Scroll/Container/Row_" + std::to_string(row)))
            << row;
    EXPECT_EQ(test_support::TextAt("UI_BonusList(Clone)/Panel/Scroll/Container/Row_2/Name/"
                                   "DailyBonusName"),
              "Daily Purchase Bonus");
    ASSERT_TRUE(Click("UI_BonusList(Clone)/Panel/CloseButton"));
    engine.RunFor(1);  // the list scales out, then hands the queue on
    EXPECT_EQ(NextShown(), "marketing show tag=PROFILE image=img-2");
}

TEST_F(MarketingTemplates, ClosingThePrivacyPanelOfATemplateShowsTheNextAndLeavesTheSettings) {
    Cache({{"TERMS_AND_POLICY", "img-1"}, {"ABOUT_US", "img-2"}, {"NO_ACTION", "img-3"}});
    EnterLobby(R"([{"imageId":"img-1","actionUrl":"TERMS_AND_POLICY","sortOrder":1},
                   {"imageId":"img-2","actionUrl":"ABOUT_US","sortOrder":2},
                   {"imageId":"img-3","actionUrl":"NO_ACTION","sortOrder":3}])");
    // Both tags lead to the settings screen but to different panels: TERMS_AND_POLICY to the
    // privacy panel with img-1, ABOUT_US to its own with img-2.
    for (const char* tag : {"TERMS_AND_POLICY", "ABOUT_US"}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(NextShown(), std::string("marketing show tag=") + tag + " image=img-" +
                                   (std::string(tag) == "ABOUT_US" ? "2" : "1"));
        ASSERT_TRUE(Click(kRedirect));
        engine.RunFor(1);
        // Fetched anew on each pass, since closing the panel removes the settings canvas of the
        // pass before.
        ViewSettingCanvas* settings = ViewSettingCanvas::instance.get();
        ASSERT_NE(settings, nullptr);
        GameObject* panel = std::string(tag) == "ABOUT_US" ? settings->panel_AboutUs.get()
                                                           : settings->panel_PrivacyPolicy.get();
        EXPECT_TRUE(panel->activeSelf());
        settings->OnScaleOutPopUp(panel);
        engine.RunFor(1);
        EXPECT_EQ(GameObject::FindInScenes("UI_SettingCanvas(Clone)"), nullptr);
    }
    // The loop takes two templates; the third show is img-3, which came up during the second after
    // the last panel closed.
    EXPECT_EQ(Matching("marketing show").size(), 3u);
}

TEST_F(MarketingTemplates, TheActivityIsLoggedOncePerRunAndOnlyWithAStoredSession) {
    // An empty list keeps marketing templates out of this test.
    EnterLobby("[]");
    ASSERT_TRUE(
        Run([&] { return test_support::CountRequests(server, "player/v1/player/activity") == 1; }));
    auto sent = test_support::RequestsTo(server, "player/v1/player/activity");
    // Compared as exact text: the unset deviceId and ip are sent as "" and not left out.
    EXPECT_EQ(
        sent[0].body,
        R"({"device":"ANDROID","deviceId":"","deviceType":"MOBILE","ip":"","activity":"Login"})");
    EXPECT_EQ(server.Activities().size(), 1u);
    EXPECT_EQ(Count("activity sent"), 1u);
    // The browser build's full-screen control has left.
    EXPECT_EQ(GameObject::FindInScenes("LobbyViews/FullScreenButton"), nullptr);
    EXPECT_NE(GameObject::FindInScenes("LobbyViews"), nullptr);
    // Another lobby visit of the run sends none.
    const LobbyManager* previous = LobbyManager::instance.get();
    SceneLoader::instance->OnNextScene("LobbyScene");
    ASSERT_TRUE(WaitForLobby(previous));
    engine.RunFor(2);
    // Nor does a run without a stored session.
    GlobalData::setPlayerActivityLog = false;
    // The flag cleared above would otherwise hold the log back by itself; with it false, this
    // visit tests the missing token.
    engine::Prefs::DeleteKey("REFRESH_TOKEN");
    previous = LobbyManager::instance.get();
    SceneLoader::instance->OnNextScene("LobbyScene");
    ASSERT_TRUE(WaitForLobby(previous));
    engine.RunFor(2);
    // One count covers both revisits: it is still the single request of the first lobby.
    EXPECT_EQ(test_support::CountRequests(server, "player/v1/player/activity"), 1u);
    // A visit without a session does not mark the activity as logged.
    EXPECT_FALSE(GlobalData::setPlayerActivityLog);
}

}  // namespace
