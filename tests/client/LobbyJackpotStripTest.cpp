// The lobby jackpot strip against the local game server: still and scrolling rows, stored
// values shown first, count-ups on refresh, backgrounds in rotation, and the two views'
// repeat rules; and the social fan built from the lobby's social setting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/lobby/LobbyJackpotsManager.h"
#include "client/lobby/SocialMediaHandler.h"
#include "client/lobby/ViewSettingCanvas.h"
#include "client/wallet/AboutUsView.h"
#include "client/wallet/LobbyJackpotViews.h"
#include "devserver/Server.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/support/ClientTestKit.h"

using namespace client;
using engine::GameObject;

namespace {

// Used both to script answers and to count requests, so the two refer to the same endpoint.
constexpr const char* kList = "engine/v1/lobby/jackpot/player";

// Fixture that runs the real client services against a local server. The server is declared first
// and so destroyed last, after the engine whose components talk to it.
class JackpotStrip : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    void SetUp() override {
        server.Start();
        test_support::ResetClientState();
        test_support::StartClientServices(server);
        // A fatal failure here keeps the test body from running, so no test goes on without a
        // signed-in player. TearDown still runs.
        ASSERT_TRUE(test_support::SignInDemoPlayer(engine));
        auto* views = GameObject::Create("LobbyViews");
        views->AddComponent<GetAllLobbyJackpotView>();
        views->AddComponent<FindLobbyJackpotByIdView>();
        // Comes last, so that transcript lines from signing in do not enter the counts the tests
        // make.
        Forget();
    }
    void TearDown() override {
        // The static handle would otherwise carry over to the next test, pointing at this test's
        // strip.
        LobbyJackpotsManager::instance = {};
        engine::Prefs::Close();
    }

    // A strip 1000 wide of panels 300 wide, 20 apart, three backgrounds.
    LobbyJackpotsManager* Strip() {
        // The sizes decide the layout: three panels need 3 * 300 + 2 * 20 = 940 and fit into 1000,
        // while four need 1260 and have to scroll.
        auto* strip = GameObject::CreateUI("JackpotStrip");
        strip->rectTransform()->sizeDelta = {1000, 110};
        auto* manager = strip->AddComponent<LobbyJackpotsManager>();
        manager->spritePanelList = {"bg0", "bg1", "bg2"};
        manager->blackBGPanel = GameObject::CreateUI("Background", strip);
        auto* still = GameObject::CreateUI("StillRow", strip);
        manager->transformJackpotContainerStatic = still->rectTransform();
        manager->horizontalLayoutGroupJackpotContainerStatic =
            still->AddComponent<engine::HorizontalLayoutGroup>();
        manager->horizontalLayoutGroupJackpotContainerStatic->spacing = 20;
        manager->transformJackpotContainerScrollView =
            GameObject::CreateUI("ScrollRow", strip)->rectTransform();
        auto* panelObject = GameObject::CreateUI("Panel", strip);
        panelObject->rectTransform()->sizeDelta = {300, 100};
        auto* panel = panelObject->AddComponent<LobbyJackpotIndividualPanel>();
        panel->imgPanel = panelObject->AddComponent<engine::Image>();
        panel->txtName = GameObject::CreateUI("Name", panelObject)->AddComponent<engine::Text>();
        panel->txtValue = GameObject::CreateUI("Value", panelObject)->AddComponent<engine::Text>();
        // The strip makes its panels from this one, so the 300 width and the text references set
        // above apply to each jackpot.
        manager->panelTemplate = panel;
        return manager;
    }
    // Runs the virtual clock until the strip reports this layout. Returns false after 10 s without
    // it, so callers wrap it in ASSERT_TRUE before touching listJackpots.
    bool Built(const std::string& layout) {
        return engine.RunUntil([&] { return Seen("jackpot strip .*layout=" + layout); }, 10);
    }
    std::vector<std::string> Backgrounds(LobbyJackpotsManager* m) {
        std::vector<std::string> out;
        for (auto& p : m->listJackpots) out.push_back(p->imgPanel->sprite);
        return out;
    }

    devserver::Server server;
    engine::TranscriptCapture capture;
    engine::Engine engine;
};

TEST_F(JackpotStrip, ThreeFitInAStillRowAndFourScrollFromHalfTheWidthInFiftySeconds) {
    LobbyJackpotsManager* strip = Strip();
    ASSERT_TRUE(Built("still"));
    EXPECT_EQ(Count("jackpot strip currency=GAME_TOKEN count=3 layout=still"), 1u);
    EXPECT_TRUE(strip->transformJackpotContainerStatic->gameObject()->activeSelf());
    EXPECT_FALSE(strip->transformJackpotContainerScrollView->gameObject()->activeSelf());
    EXPECT_EQ(Backgrounds(strip), (std::vector<std::string>{"bg0", "bg1", "bg2"}));

    // Changing the preference alone does not rebuild the strip; the call below does. No frame runs
    // before the checks, so the rebuild works at once from the list already received.
    engine::Prefs::SetString("LastSelectedCurrencyToPlay", "SWEEP_TOKEN");
    strip->UpdateLobbyJackpotByTokenSelection();
    EXPECT_EQ(Count("jackpot strip currency=SWEEP_TOKEN count=4 layout=scroll"), 1u);
    // Backgrounds repeat by position: the fourth panel, index 3, gets 3 % 3 = 0 and so bg0.
    EXPECT_EQ(Backgrounds(strip), (std::vector<std::string>{"bg0", "bg1", "bg2", "bg0"}));
    auto* row = strip->transformJackpotContainerScrollView.get();
    EXPECT_FLOAT_EQ(row->anchoredPosition.x, 500);
    engine.RunFor(25);
    // The row moves from 500 to -1780 in 50 s, 45.6 a second, so halfway it is at -640. The
    // tolerance of 15 is about a third of a second. 1780 is four panels with their gaps, 4 * 320,
    // plus half the strip's width.
    EXPECT_NEAR(row->anchoredPosition.x, (500 - 1780) / 2.0, 15);
    engine.RunFor(24.9);
    // At 49.9 s the row is near -1775, not yet at its end. Half a second later it is 0.4 s into
    // the next pass, at about 482.
    EXPECT_LT(row->anchoredPosition.x, -1740);
    engine.RunFor(0.5);
    EXPECT_GT(row->anchoredPosition.x, 480);  // starts again
}

TEST_F(JackpotStrip, StoredValuesShowFirstThenTheAnswerThenCountUpsEveryTwentySeconds) {
    // Stored before the strip exists, because the panel shows the stored value when it is filled,
    // ahead of any answer.
    engine::Prefs::SetString(LobbyJackpotIndividualPanel::StoreKey("ljp-g1"), "4321.5");
    LobbyJackpotsManager* strip = Strip();
    ASSERT_TRUE(Built("still"));
    LobbyJackpotIndividualPanel* first = strip->listJackpots[0].get();
    EXPECT_EQ(first->txtValue->text(), "<sprite name=GAME_TOKEN>4321.50");
    // This jackpot has nothing stored, so it shows zero, without the currency tag.
    EXPECT_EQ(strip->listJackpots[1]->txtValue->text(), "0.00");
    ASSERT_TRUE(engine.RunUntil([&] { return Count("jackpot value") == 3; }, 10));
    // The first answer replaces the stored value directly, without counting up from 4321.5.
    EXPECT_EQ(Count("jackpot value id=ljp-g1 value=5000.00 counted=false"), 1u);
    EXPECT_EQ(first->txtValue->text(), "<sprite name=GAME_TOKEN>5000.00");
    // The store keeps the plain number, not the two-decimal text with its tag.
    EXPECT_EQ(engine::Prefs::GetString(LobbyJackpotIndividualPanel::StoreKey("ljp-g1")), "5000");

    // Just past the 20 s refresh: the new value has arrived and the count-up towards it has begun.
    engine.RunFor(20.1);
    EXPECT_EQ(Count("jackpot value id=ljp-g1 value=5001.37 counted=true"), 1u);
    engine.RunFor(10);
    EXPECT_GT(first->_value, 5000);
    EXPECT_LT(first->_value, 5001.37);
    engine.RunFor(9.8);
    // The rise of 1.37 is spread over about 20 s, roughly 0.07 a second, so being 0.1 s short of
    // the end stays within 0.01.
    EXPECT_NEAR(first->_value, 5001.37, 0.01);

    // A value that went down counts in 2 s; an unchanged one does not move.
    auto* other = GameObject::CreateUI("Other")->AddComponent<LobbyJackpotIndividualPanel>();
    other->txtValue =
        GameObject::CreateUI("Value", other->gameObject())->AddComponent<engine::Text>();
    // Puts the panel by hand into the state it has after a first answer. It belongs to no strip,
    // so no refresh interferes.
    other->_value = 6000;
    other->showIncrementalAnimation = true;
    other->textIncrementDurtion = 20;
    FindLobbyJackpotByIdModule::Response lower;
    lower.piggyTokens = 5500;
    other->JackpotValueData(lower);
    engine.RunFor(2.1);
    // With the 20 s duration the value would still be near 5947 after 2.1 s. Exact equality shows
    // that the count ends on the target itself.
    EXPECT_DOUBLE_EQ(other->_value, 5500);
    // A marker text: a count-up, even between equal values, would write over it.
    other->txtValue->SetText("kept");
    other->JackpotValueData(lower);
    engine.RunFor(1);
    EXPECT_EQ(other->txtValue->text(), "kept");
}

TEST_F(JackpotStrip, ACurrencyWithoutJackpotsLeavesTheStripHidden) {
    LobbyJackpotsManager* strip = Strip();
    ASSERT_TRUE(Built("still"));
    engine::Prefs::SetString("LastSelectedCurrencyToPlay", "BONUS_TOKEN");
    strip->UpdateLobbyJackpotByTokenSelection();
    // The panels of the previous currency must go too: the still row was visible a moment ago, and
    // both it and the background have to be switched off.
    EXPECT_EQ(Count("jackpot strip currency=BONUS_TOKEN count=0 layout=hidden"), 1u);
    EXPECT_FALSE(strip->blackBGPanel->activeSelf());
    EXPECT_FALSE(strip->transformJackpotContainerStatic->gameObject()->activeSelf());
    EXPECT_TRUE(strip->listJackpots.empty());
}

TEST_F(JackpotStrip, TheListIsTriedFourTimesOnFiveHundredsAndTheCountStaysAtItsLimit) {
    // Five failures are queued: the first load uses four, one request and three repeats, and the
    // fifth is left for the extra call further down.
    for (int i = 0; i < 5; ++i) server.Script(kList, devserver::ScriptedAnswer(500));
    // Drops what the server recorded earlier, so the counts below start from zero.
    server.ClearRequests();
    Strip();
    engine.RunFor(6);
    EXPECT_EQ(test_support::RequestsTo(server, kList).size(), 4u);
    // The count holds the repeats and not the requests, hence 3 for four requests. Giving up does
    // not set it back.
    EXPECT_EQ(GetAllLobbyJackpotView::instance->count, 3);
    EXPECT_EQ(Count("jackpot strip"), 0u);
    // A later 500 is not repeated while the count is at its limit.
    GetAllLobbyJackpotView::instance->GetAllLobbyJackpot({});
    engine.RunFor(3);
    // Four from before plus one: with the count still at its limit, the new failure leads to no
    // repeat.
    EXPECT_EQ(test_support::RequestsTo(server, kList).size(), 5u);
}

TEST_F(JackpotStrip, AnUnknownIdIsNotFoundAndReachesNoCallback) {
    int calls = 0;
    FindLobbyJackpotByIdView::instance->FindLobbyJackpotById(
        "no such/id", [&](const FindLobbyJackpotByIdModule::Response&) { ++calls; });
    engine.RunFor(2);
    EXPECT_EQ(calls, 0);
    // The space and the slash are percent-encoded, which keeps the id a single path segment; a
    // bare slash would split it in two.
    EXPECT_EQ(Count("lobby/jackpot/no%20such%2Fid status=404"), 1u);
}

TEST_F(JackpotStrip, NamesAreEscapedAndOnlyKnownCurrenciesGetATag) {
    LobbyJackpotsManager* strip = Strip();
    // The template is filled directly, so this test does not wait for the list from the server.
    LobbyJackpotIndividualPanel* panel = strip->panelTemplate.get();
    engine::Prefs::SetString(LobbyJackpotIndividualPanel::StoreKey("x"), "12");
    panel->SetData("x", "", "<b>", "<color=red>Big</color>");
    // "<b>" is no known currency, so the tag stays empty and the value below has no sprite in
    // front of it.
    EXPECT_EQ(panel->textMeshGameTokenSpriteTag, "");
    EXPECT_EQ(panel->txtValue->text(), "12.00");
    // Strip removes real tags. Getting the whole name back proves that it was escaped; unescaped,
    // only "Big" would be left.
    EXPECT_EQ(engine::RichText::Strip(panel->txtName->text()), "<color=red>Big</color>");
}

// ---- social fan ----

TEST(RadialPlace, ButtonsShareAQuarterCircleEachInTheMiddleOfItsShare) {
    // Each button gets 90 / n degrees and sits at (i + 0.5) of that share: alone at 45, and with
    // four the share is 22.5, so the first is at 11.25.
    EXPECT_DOUBLE_EQ(RadialObjectPlace::AngleDegrees(0, 1), 45);
    const double four[] = {11.25, 33.75, 56.25, 78.75};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(RadialObjectPlace::AngleDegrees(i, 4), four[i]);
}

// Derives from the strip's fixture for its server and signed-in player; no strip is built here.
class SocialButtons : public JackpotStrip {
  protected:
    // Builds the handler with all its links. The engine must not step before this returns, because
    // the handler needs its buttons when it starts to work.
    SocialMediaHandler* Fan() {
        auto* fan = GameObject::CreateUI("Fan");
        auto* place = fan->AddComponent<RadialObjectPlace>();
        place->radius = 100;
        RadialObjectPlace::instance = place;
        auto* handler = fan->AddComponent<SocialMediaHandler>();
        SocialMediaHandler::clickToChatHost = "https://chat.example";
        auto button = [&](const char* name) {
            auto* go = GameObject::CreateUI(name, fan);
            go->AddComponent<engine::Image>();
            go->AddComponent<engine::Button>();
            // Buttons start hidden, so one that is visible later was switched on by the handler.
            go->SetActive(false);
            return go;
        };
        auto* social = GameObject::CreateUI("Social");
        social->AddComponent<engine::Image>();
        handler->btnSocialSharing = social->AddComponent<engine::Button>();
        handler->btnFbMessenger = button("Fb");
        handler->btnInstagram = button("Insta");
        handler->btnWhatsApp = button("WhatsApp");
        handler->btnTwitter = button("Twitter");
        return handler;
    }
    const char* kSetting = "common/v1/social-media-setting/player";
};

TEST_F(SocialButtons, TheServersThreeLinksMakeThreeButtons) {
    SocialMediaHandler* fan = Fan();
    ASSERT_TRUE(engine.RunUntil([&] { return Seen("social buttons"); }, 10));
    EXPECT_EQ(Count("social buttons count=3"), 1u);
    EXPECT_TRUE(fan->btnSocialSharing->gameObject()->activeSelf());
    EXPECT_FALSE(fan->btnTwitter->activeSelf());
    // The placer holds one entry per visible button, which is what divides the quarter circle.
    EXPECT_EQ(RadialObjectPlace::instance->iconObj.size(), 3u);
}

TEST_F(SocialButtons, AWhatsAppNumberAloneSitsAtFortyFiveDegreesAndIsEncoded) {
    // Scripted before the fan exists, so that its first request gets this answer. The button
    // appears although isWhatsAppActive is false: the number decides.
    server.Script(kSetting, devserver::ScriptedAnswer(
                                200, R"({"whatsAppNumber":"+1 555&x","isWhatsAppActive":false})"));
    SocialMediaHandler* fan = Fan();
    ASSERT_TRUE(engine.RunUntil([&] { return Seen("social buttons"); }, 10));
    EXPECT_EQ(Count("social buttons count=1"), 1u);
    const engine::Vec2 at = fan->btnWhatsApp->rectTransform()->anchoredPosition;
    // One button sits at 45 degrees on radius 100, and 100 * sin(45) = 70.71. The negative x puts
    // it to the left and above.
    EXPECT_NEAR(at.x, -70.71, 0.01);
    EXPECT_NEAR(at.y, 70.71, 0.01);
    // Has to exist before the click, so that the link is recorded here.
    engine::UrlOpenRecorder recorder;
    fan->btnWhatsApp->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_EQ(recorder.urls().size(), 1u);
    // Left bare in a query, the plus would be read as a space and the ampersand would end the
    // phone parameter.
    EXPECT_EQ(recorder.urls()[0], "https://chat.example/send?phone=%2B1%20555%26x");
}

TEST_F(SocialButtons, NoLinkKeepsTheButtonHiddenAndFailuresStaySilent) {
    // An empty link counts as no link. The handler still reports count=0, which gives the test
    // something to wait for.
    server.Script(kSetting, devserver::ScriptedAnswer(200, R"({"fbPage":""})"));
    SocialMediaHandler* fan = Fan();
    ASSERT_TRUE(engine.RunUntil([&] { return Seen("social buttons count=0"); }, 10));
    EXPECT_FALSE(fan->btnSocialSharing->gameObject()->activeSelf());

    for (int i = 0; i < 5; ++i) server.Script(kSetting, devserver::ScriptedAnswer(500));
    server.ClearRequests();
    fan->RecallAPI();
    engine.RunFor(6);
    EXPECT_EQ(test_support::RequestsTo(server, kSetting).size(), 4u);
    EXPECT_FALSE(CommonUIDialogBox::Current().has_value());
    // Unlike the jackpot list, this count returns to 0 after giving up, so a later call has its
    // full number of repeats again.
    EXPECT_EQ(fan->count, 0);
}

// ---- app information ----

TEST_F(JackpotStrip, TheAppInformationIsStoredAndItsWebSiteShownWithoutTheSlash) {
    auto* about = GameObject::Create("About")->AddComponent<AboutUsView>();
    bool stored = false;
    // Set after the component is added but before the engine runs, so the answer cannot arrive
    // ahead of it.
    about->onStored = [&] { stored = true; };
    ASSERT_TRUE(engine.RunUntil([&] { return stored; }, 10));
    const auto& info = Classes::instance->aboutUsModuleRes;
    EXPECT_EQ(info.website, "https://veloraslots.example/");
    // The slash is dropped for display alone; the stored address keeps it.
    EXPECT_EQ(ViewSettingCanvas::WebSiteName(info.website), "https://veloraslots.example");
    EXPECT_NE(info.copyRights, "");
}

TEST_F(JackpotStrip, AnAppInformationBadRequestShowsTheServersMessage) {
    server.Script(
        "common/v1/app-info/lobby-code/VS",
        devserver::ScriptedAnswer(400, R"({"status":"BAD_REQUEST","message":"No lobby"})"));
    GameObject::Create("About")->AddComponent<AboutUsView>();
    ASSERT_TRUE(engine.RunUntil([] { return CommonUIDialogBox::Current().has_value(); }, 10));
    EXPECT_EQ(CommonUIDialogBox::Current()->title, "ALERT!!");
    // The text comes from the message field of the server's answer, while the title is the
    // client's own.
    EXPECT_EQ(CommonUIDialogBox::Current()->message, "No lobby");
}

}  // namespace
