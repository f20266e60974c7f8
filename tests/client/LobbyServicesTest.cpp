// The lobby services against the local game server: today's winnings and the referral level
// of the statistics tab, the winnings card, invitations and the share sheet, the
// invitation-code request, global settings, the welcome bonus and the activity log.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "client/account/RegistrationView.h"
#include "client/account/ViewEditProfileCanvas.h"
#include "client/account/ViewWelComeBonusCanvas.h"
#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/GlobalData.h"
#include "client/lobby/LobbyScene.h"
#include "client/lobby/PlayerProfileManager.h"
#include "client/wallet/DailyWinningPanel.h"
#include "client/wallet/DailyWinningsViews.h"
#include "client/wallet/GlobalSettingsView.h"
#include "client/wallet/PlayerInviteView.h"
#include "client/wallet/RequestInvitationView.h"
#include "devserver/Server.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Share.h"
#include "engine/Texture.h"
#include "engine/Transcript.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Resources.h"
#include "tests/support/ClientTestKit.h"

using namespace client;
using engine::GameObject;
using test_support::Shown;
using test_support::TextAt;

namespace {

// Signs a demo player in against a local game server and checks the lobby's service screens from
// both ends: the requests that reach the server and the dialogs, labels and transcript lines the
// player's side produces. A test scripts answers for one of the paths below, opens a screen,
// clicks by object path and waits with Run until the outcome shows. Requests and transcript lines
// are cleared after sign-in, and again between rounds where a test counts them. The welcome-bonus
// tests at the end need no server and call the view directly.
constexpr const char* kWinnings = "player/v1/player/daily-winnings";
constexpr const char* kReferral = "player/v1/player/get-ref-bonus-detail";
constexpr const char* kInvite = "player/v1/player/invite";
constexpr const char* kContact = "common/v1/contact-us/public";
// Instantiated copies carry the suffix "(Clone)", so the paths name the copy and not the
// registered template. The trailing slash lets a child's name be appended directly.
constexpr const char* kProfile = "UI_PlayerProfileCanvas(Clone)/Panel/";
constexpr const char* kInviteCanvas = "UI_InvitePlayerCanvas(Clone)/";
constexpr const char* kCodeScreen = "UI_InviteCode(Clone)/Panel/";

// Signed in as the demo player, with the profile canvas and the shared screens registered
// and a lobby scene that holds nothing.
class LobbyServices : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    void SetUp() override {
        // The data path points at the test's own temporary directory before the tokens are cleared
        // and the services start, so this test's files stay apart from those of other runs.
        engine::Application::SetPersistentDataPath(dir.path());
        test_support::ClearTokens();
        devserver::ServerOptions options;
        // A fixed seed keeps the server's generated data the same from run to run.
        options.seed = 11;
        options.control = true;
        // The client services are handed the server in the next step, so it has to be running by
        // then.
        server.Start(options);
        test_support::StartClientServices(server, dir.path());
        RegisterLobbyScene();
        engine::SceneManager::Register("LobbyScene", [](engine::Scene&) {});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // signed-in player.
        ASSERT_TRUE(test_support::SignInDemoPlayer(engine));
        // Gives the requests that follow a sign-in time to finish. Then both records are emptied,
        // so they do not show up in a test's counts.
        engine.RunFor(3.0);
        server.ClearRequests();
        Forget();
    }

    // The data path set in SetUp is static and would otherwise still name this test's directory in
    // the next one.
    void TearDown() override { engine::Application::ResetToDefaults(); }

    // Advances the engine until the condition holds and returns false once the limit, 30 s by
    // default, has passed. Callers wrap it in ASSERT_TRUE so that a timeout ends the test.
    bool Run(const std::function<bool()>& done, double limit = 30) {
        return engine.RunUntil(done, limit);
    }
    bool Click(const std::string& path) { return engine::EventSystem::ClickPath(path); }
    size_t Requests(const char* path) { return test_support::CountRequests(server, path); }
    std::string Dialog() { return test_support::DialogText(); }
    static bool OverlayShown() {
        // False also when no ApiLoader exists, so a check for a hidden overlay does not need the
        // loader to be there.
        return ApiLoader::instance && ApiLoader::instance->canvasReff->enabled();
    }
    void CloseDialog() {
        Click("UI_DialogCanvas(Clone)/Panel/Buttons/OkButton");
        // The second lets the dialog close, so a later check for dialog text does not see the old
        // one.
        engine.RunFor(1);
    }

    // The profile canvas on its statistics tab, once both figures have answered.
    void OpenStatistics() {
        CommonScreenControl::instance->OnCommonScreenGenerate(
            "CommonScreens/UI_PlayerProfileCanvas", true);
        ASSERT_TRUE(Run([] { return Shown(std::string(kProfile) + "StatisticsTabButton"); }));
        engine.RunFor(1);
        ASSERT_TRUE(Click(std::string(kProfile) + "StatisticsTabButton"));
        // Both lines may already be in the transcript from an earlier round, and the wait would
        // then end at once. A test that opens the tab repeatedly has to call Forget before each
        // opening.
        ASSERT_TRUE(Run([&] { return Seen("daily winnings") && Seen("referral level"); }));
        engine.RunFor(0.5);
    }

    // As with the profile canvas, the view is fetched from its static instance once the screen has
    // had a second to open.
    PlayerInviteView* OpenInvite() {
        CommonScreenControl::instance->OnCommonScreenGenerate("CommonScreens/UI_InvitePlayerCanvas",
                                                              true);
        engine.RunFor(1);
        return PlayerInviteView::instance.get();
    }

    // Members are destroyed in reverse order, so the server, declared first, is still there while
    // the engine and its objects are taken down.
    devserver::Server server;
    engine::TranscriptCapture capture;
    engine::Engine engine;
    test_support::TempDataDir dir{"lobby-services"};
};

// ---- daily winnings and referral level ----

TEST_F(LobbyServices, TheWinningsLineSumsBothCurrenciesAndOffersTheShareAboveNothing) {
    struct Case {
        const char* body;
        const char* shown;
        bool share;
    };
    // The sum is shown with two decimals, but the share button goes by the unrounded value. 12.5
    // and 0.25 give "12.75"; 0.004 reads "0.00" and still offers the share, while a true zero does
    // not.
    const Case cases[] = {
        {R"({"totalGameTokens":0,"totalSweepTokens":0})", "0.00", false},
        {R"({"totalGameTokens":12.5,"totalSweepTokens":0.25})", "12.75", true},
        {R"({"totalGameTokens":0,"totalSweepTokens":0.004})", "0.00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // A scripted answer serves one request, so every round queues its own before the tab is
        // opened.
        server.Script(kWinnings, {200, c.body});
        Forget();
        OpenStatistics();
        GetDailyWinningslView* view = GetDailyWinningslView::instance.get();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(
            view->txtDailyWinValue->text(),
            std::string("Your Daily Winnings is <color=yellow>") + c.shown + "</color> Tokens");
        EXPECT_EQ(Shown(std::string(kProfile) + "StatisticsTab/ShareButton"), c.share);
        EXPECT_EQ(Count(std::string("daily winnings total=") + c.shown +
                        " share=" + (c.share ? "true" : "false")),
                  1u);
        // Disabled, the view waits for a fresh answer.
        view->SetEnabled(false);
        // The total goes back to 0.00 and the share button is hidden, so an old figure cannot be
        // shared before the next answer.
        EXPECT_EQ(view->txtDailyWinValue->plainText(), "Your Daily Winnings is 0.00 Tokens");
        EXPECT_FALSE(view->shareButtonObject->gameObject()->activeSelf());
        // Closes the canvas so that the next round opens a new one, which asks the server again.
        PlayerProfileManager::instance->OnCurrentScreenDestroy();
        engine.RunFor(1);
    }
}

TEST_F(LobbyServices, TheReferralLevelShowsItsNumbersOrDimmedZeros) {
    struct Case {
        const char* body;
        float alpha;
        const char* level;
        const char* requiredRecharge;
    };
    // Both bodies hold the same numbers and differ in isRefLevelBonusExist alone. When it is false
    // the numbers are ignored: the group fades to 0.25 and the labels read "00".
    const Case cases[] = {
        {R"({"currentRefBonusLevel":2,"requiredReference":5,"achievedReference":3,
             "requiredRecharge":2.5,"achievedRecharge":1,"isRefLevelBonusExist":true})",
         1, "2", "2.5"},
        {R"({"currentRefBonusLevel":2,"requiredReference":5,"achievedReference":3,
             "requiredRecharge":2.5,"achievedRecharge":1,"isRefLevelBonusExist":false})",
         0.25f, "00", "00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        server.Script(kReferral, {200, c.body});
        Forget();
        OpenStatistics();
        auto* view = GetReferralLevelBonusDetailsView::instance.get();
        EXPECT_FLOAT_EQ(view->refLevelCanvasGrp->alpha, c.alpha);
        EXPECT_EQ(view->txt_CurrentLevel->text(), c.level);
        EXPECT_EQ(view->txt_RequiredRecharge->text(), c.requiredRecharge);
        // The remaining three labels are compared in the dimmed case, where they must not show the
        // 5, 3 and 1 of the answer.
        if (c.alpha < 1)
            for (auto* text : {&view->txt_RequiredRefferal, &view->txt_AchivedRefferal,
                               &view->txt_AchievedRecharge})
                EXPECT_EQ((*text)->text(), "00");
        EXPECT_TRUE(view->statesticsTab->activeSelf());
        EXPECT_FALSE(view->playerProfileTab->activeSelf());
        engine.RunFor(1);
        // The waiting overlay must be gone once the answers are in, or it would go on covering the
        // tab.
        EXPECT_FALSE(OverlayShown());
        PlayerProfileManager::instance->OnCurrentScreenDestroy();
        engine.RunFor(1);
    }
}

TEST_F(LobbyServices, AReferralNotFoundAlertsOnceWithoutARepeat) {
    server.Script(kReferral, {404, R"({"message":"no level"})"});
    CommonScreenControl::instance->OnCommonScreenGenerate("CommonScreens/UI_PlayerProfileCanvas",
                                                          true);
    engine.RunFor(2);
    ASSERT_TRUE(Click(std::string(kProfile) + "StatisticsTabButton"));
    ASSERT_TRUE(Run([&] { return Seen("dialog title=\"ALERT!!\""); }));
    // Five more seconds leave room for a repeat or a second dialog, so the counts of 1 mean that
    // neither came.
    engine.RunFor(5);
    EXPECT_EQ(Count("dialog title=\"ALERT!!\""), 1u);
    EXPECT_EQ(Requests(kReferral), 1u);
    EXPECT_EQ(Dialog(), "ALERT!! We have encountered a server error.Please try again later.");
}

TEST_F(LobbyServices, TheWinningsRepeatAServerErrorThreeTimesThenSayOops) {
    // One first attempt and three repeats use up the four scripted errors. A fifth request would
    // get the server's own answer and raise the count below to 5.
    for (int i = 0; i < 4; ++i) server.Script(kWinnings, {500, "{}"});
    CommonScreenControl::instance->OnCommonScreenGenerate("CommonScreens/UI_PlayerProfileCanvas",
                                                          true);
    engine.RunFor(2);
    ASSERT_TRUE(Click(std::string(kProfile) + "StatisticsTabButton"));
    ASSERT_TRUE(Run([&] { return Seen("dialog title=\"OOPS!!\""); }));
    EXPECT_EQ(Requests(kWinnings), 4u);
    EXPECT_EQ(Dialog(), "OOPS!! We have encountered a server error.Please try again later.");
}

TEST_F(LobbyServices, TheWinningsCardSharesTodaysTotalAndTheInvitationCode) {
    server.Script(kWinnings, {200, R"({"totalGameTokens":40,"totalSweepTokens":2.5})"});
    // Takes the place of the desktop share sheet and keeps what was handed over, so it has to
    // exist before the share button is clicked.
    engine::ScriptedShareSheet sheet;
    OpenStatistics();
    // The card reads the code of the profile as the canvas stored it.
    Classes::instance->playerProfRes.player.inviteCode = "AB<12>";
    ASSERT_TRUE(Click(std::string(kProfile) + "StatisticsTab/ShareButton"));
    engine.RunFor(1);
    EXPECT_TRUE(Seen("screen open name=CommonScreens/UI_PlayerDailyWinnings"));
    // The profile canvas stays under the card.
    EXPECT_TRUE(Shown("UI_PlayerProfileCanvas(Clone)"));
    // 40 game tokens and 2.5 sweep tokens add up to 42.50, with both decimals written out.
    EXPECT_EQ(TextAt("UI_PlayerDailyWinnings(Clone)/Panel/Tokens"), "42.50");
    EXPECT_EQ(TextAt("UI_PlayerDailyWinnings(Clone)/Panel/InvitationCode"), "AB<12>");
    ASSERT_TRUE(Click("UI_PlayerDailyWinnings(Clone)/Panel/ShareButton"));
    engine.RunFor(0.5);
    ASSERT_EQ(sheet.requests().size(), 1u);
    EXPECT_EQ(sheet.requests()[0].text,
              "Try out the mesmerizing games & spin your luck!\nInvitation code: AB<12>\n"
              "Download the game from https://www.veloraslots.com/download");
    ASSERT_TRUE(Click("UI_PlayerDailyWinnings(Clone)/Panel/CloseButton"));
    engine.RunFor(1);
    // Closing the card removes its object from the scene, while the profile canvas beneath stays.
    EXPECT_EQ(GameObject::FindInScenes("UI_PlayerDailyWinnings(Clone)"), nullptr);
    EXPECT_TRUE(Shown("UI_PlayerProfileCanvas(Clone)"));
}

// The pixels of a picture that differ from the colour at (bx, by), in a rectangle.
static int Differing(const engine::Texture2D& p, int bx, int by, int x0, int y0, int x1, int y1) {
    const auto at = [&](int x, int y) {
        // Four bytes per pixel, row after row: in a picture 800 wide, the pixel (20, 150) starts
        // at byte (150 * 800 + 20) * 4 = 480080. The casts widen the operands before they are
        // multiplied.
        return &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
    };
    const uint8_t* back = at(bx, by);
    int count = 0;
    // The bounds x1 and y1 are exclusive. Three of the four bytes are compared, so a difference in
    // alpha alone does not count.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!std::equal(back, back + 3, at(x, y))) ++count;
    return count;
}

TEST_F(LobbyServices, TheSharedWinningsPictureHoldsTheCardsTextsAtTheRegionsSize) {
    server.Script(kWinnings, {200, R"({"totalGameTokens":40,"totalSweepTokens":2.5})"});
    engine::ScriptedShareSheet sheet;
    OpenStatistics();
    Classes::instance->playerProfRes.player.inviteCode = "AB12";
    ASSERT_TRUE(Click(std::string(kProfile) + "StatisticsTab/ShareButton"));
    engine.RunFor(1);
    ASSERT_TRUE(Click("UI_PlayerDailyWinnings(Clone)/Panel/ShareButton"));
    engine.RunFor(0.5);
    // The request holds a file path, not pixels, so the picture is loaded back from disk to be
    // examined.
    ASSERT_EQ(sheet.requests().size(), 1u);
    auto picture = engine::Texture2D::Load(sheet.requests()[0].filePath);
    ASSERT_NE(picture, nullptr);
    // The card's own copy of the figures: 800 x 300, the total above the code.
    EXPECT_EQ(picture->width, 800);
    EXPECT_EQ(picture->height, 300);
    // The colour at (20, 150), in the card's margin, serves as the background. Text shows as a
    // minimum number of differing pixels, which leaves room for changes in the glyphs, while the
    // small patch between the margin and the text must match exactly.
    EXPECT_GT(Differing(*picture, 20, 150, 50, 40, 750, 140), 300);   // "42.50"
    EXPECT_GT(Differing(*picture, 20, 150, 50, 180, 750, 240), 150);  // "AB12"
    EXPECT_EQ(Differing(*picture, 20, 150, 30, 140, 40, 160), 0);     // the card between

    // A region of 1080.6 x 1920.4 gives a picture of 1080 x 1920.
    auto* shot = GameObject::FindInScenes("UI_PlayerDailyWinnings(Clone)/Panel/ScreenShot");
    ASSERT_NE(shot, nullptr);
    // The fractions are cut off, not rounded: 1080.6 becomes 1080, where rounding would give 1081.
    shot->rectTransform()->sizeDelta = {1080.6f, 1920.4f};
    ASSERT_TRUE(Click("UI_PlayerDailyWinnings(Clone)/Panel/ShareButton"));
    engine.RunFor(0.5);
    ASSERT_EQ(sheet.requests().size(), 2u);
    picture = engine::Texture2D::Load(sheet.requests()[1].filePath);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 1080);
    EXPECT_EQ(picture->height, 1920);
    // The region has a new size, so fixed text areas no longer apply. The whole picture is
    // searched instead, to show that it is not one flat colour.
    EXPECT_GT(Differing(*picture, 20, 20, 0, 0, 1080, 1920), 1000);
}

// ---- invitations ----

TEST_F(LobbyServices, AnInvitationIsCheckedInlineAndSentAsTyped) {
    // The code looks like markup on purpose. Read back as plain text, the label must still contain
    // the tags, which proves that they were not interpreted.
    Classes::instance->playerProfRes.player.inviteCode = "<b>X1</b>";
    PlayerInviteView* view = OpenInvite();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->invitationCodeTxt->plainText(), "Invitation Code : <b>X1</b>");
    ASSERT_TRUE(Click(std::string(kInviteCanvas) + "Panel/EmailOption"));
    engine.RunFor(1);
    // An input of spaces counts as empty, so it brings the message for an empty field and not the
    // one for a malformed address.
    view->inputEmail->TypeText("   ");
    ASSERT_TRUE(Click(std::string(kInviteCanvas) + "EmailPanel/SendButton"));
    EXPECT_EQ(view->emailAlertTxt->text(), "Email ID should not be empty");
    view->inputEmail->SetText("not-an-address");
    view->Btn_PlayerInviteViaEmail();
    EXPECT_EQ(view->emailAlertTxt->text(), "Please enter valid email address.");
    engine.RunFor(1);
    // Neither rejected input may reach the server. The second of running time before this gives a
    // wrongly sent request the chance to arrive.
    EXPECT_EQ(Requests(kInvite), 0u);

    view->inputEmail->SetText("friend@example.com");
    ASSERT_TRUE(Click(std::string(kInviteCanvas) + "EmailPanel/SendButton"));
    ASSERT_TRUE(Run([&] { return Seen("dialog title=\"SUCCESS!!\""); }));
    EXPECT_TRUE(Seen("invite sent via=EMAIL"));
    auto sent = test_support::RequestsTo(server, kInvite);
    ASSERT_EQ(sent.size(), 1u);
    // The body is compared as a whole, so the order of its fields counts. Those of the other
    // contact type are sent as empty strings, not left out.
    EXPECT_EQ(sent[0].body,
              R"({"contactType":"EMAIL","dialCode":"","email":"friend@example.com","phone":"",)"
              R"("sharableLink":"https://www.veloraslots.com/register"})");
    engine.RunFor(1);
    EXPECT_FALSE(Shown(std::string(kInviteCanvas) + "EmailPanel"));
    CloseDialog();

    ASSERT_TRUE(Click(std::string(kInviteCanvas) + "Panel/PhoneOption"));
    // The dial codes are filled in after the phone panel opens. Index 1 is chosen further down, so
    // the list must have more than one entry first.
    ASSERT_TRUE(Run([&] { return view->inputDial->options.size() > 1; }));
    view->Btn_PlayerInviteViaPhone();
    EXPECT_EQ(view->phoneNumberAlertTxt->text(), "Phone number should not be empty");
    view->inputDial->SetValue(1);
    // The code is read from the dropdown's caption and reused in the expected body, so the test
    // does not depend on which country comes second.
    const std::string dial = view->inputDial->captionText->text();
    ASSERT_EQ(dial.front(), '+');
    view->inputPhone->TypeText("5550100");
    ASSERT_TRUE(Click(std::string(kInviteCanvas) + "PhonePanel/SendButton"));
    ASSERT_TRUE(Run([&] { return Seen("invite sent via=PHONE"); }));
    sent = test_support::RequestsTo(server, kInvite);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].body, R"({"contactType":"PHONE","dialCode":")" + dial +
                                R"(","email":"","phone":"5550100",)"
                                R"("sharableLink":"https://www.veloraslots.com/register"})");
    // No contact in the transcript.
    for (const std::string& line : Lines()) {
        EXPECT_EQ(line.find("friend@example.com"), std::string::npos) << line;
        EXPECT_EQ(line.find("5550100"), std::string::npos) << line;
    }
    // Asks the server for what it stored, which shows that both invitations were accepted and not
    // merely received.
    nlohmann::json kept =
        nlohmann::json::parse(server.LobbyServicesJson("GET", "invitations"))["invitations"];
    EXPECT_EQ(kept.size(), 2u);
}

TEST_F(LobbyServices, InvitationFailuresAlertOrRepeatThenSayOops) {
    struct Case {
        std::vector<devserver::ScriptedAnswer> answers;
        size_t requests;
        std::string dialog;
    };
    // A 400 or 404 is final: one request, and the server's own message in the alert with each '<'
    // escaped. A 500 or 502 is repeated until four requests have gone out, and the closing text
    // differs between the two.
    const Case cases[] = {
        {{{400, R"({"message":"Already <i>invited</i>"})"}},
         1,
         "ALERT!! Already &lt;i>invited&lt;/i>"},
        {{{404, R"({"message":"No such player"})"}}, 1, "ALERT!! No such player"},
        {{{500, "{}"}, {500, "{}"}, {500, "{}"}, {500, "{}"}},
         4,
         "OOPS!! We have encountered a server error.Please try again later."},
        {{{502, "{}"}, {502, "{}"}, {502, "{}"}, {502, "{}"}},
         4,
         "OOPS!! Something went wrong. Please try again later."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        // The expected numbers are per case, so the requests of the case before must not be
        // counted.
        server.ClearRequests();
        for (const auto& answer : c.answers) server.Script(kInvite, answer);
        PlayerInviteView* view = OpenInvite();
        view->OnShowCurrentScreen(view->ShareViaEmailPanel.get());
        view->inputEmail->SetText("friend@example.com");
        view->Btn_PlayerInviteViaEmail();
        // Waits for a dialog with any text. This works from round to round because CloseDialog has
        // removed the one before.
        ASSERT_TRUE(Run([&] { return !Dialog().empty(); }));
        EXPECT_EQ(Dialog(), c.dialog);
        EXPECT_EQ(Requests(kInvite), c.requests);
        engine.RunFor(1);
        EXPECT_FALSE(OverlayShown());
        CloseDialog();
        view->OnCurrentScreenDestroy();
        engine.RunFor(1);
    }
}

TEST_F(LobbyServices, TheShareSheetGetsThePictureTextSubjectAndLinkOncePerTap) {
    struct Case {
        const char* code;
        const char* url;  // JSON
        const char* text;
        const char* link;
    };
    // The first row drops the slash before adding "/register", so the link has no double slash. A
    // null address and one with another scheme than the web's both fall back to the default link.
    // An empty code leaves out the sentence about registering. The last address needs the x
    // delimiter, as its text contains the characters that would end a plain raw string.
    const Case cases[] = {
        {"QX7", R"("https://lobby.example/")",
         "Demo invited you to play the game.Please register with this invited code QX7.",
         "https://lobby.example/register"},
        {"", "null", "Demo invited you to play the game.", "https://www.veloraslots.com/register"},
        {"", R"x("javascript:alert(1)")x", "Demo invited you to play the game.",
         "https://www.veloraslots.com/register"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto& player = Classes::instance->playerProfRes.player;
        player.firstName = "Demo";
        player.inviteCode = c.code;
        // The field holds JSON, so a row can give it a null as well as a string.
        player.lobby.url = nlohmann::json::parse(c.url);
        engine::ScriptedShareSheet sheet;
        OpenInvite();
        ASSERT_TRUE(Click(std::string(kInviteCanvas) + "Panel/OthersButton"));
        // The second tap comes 0.1 s after the first and must be swallowed. Half a second later
        // one request has been made, and the tap after that shares again.
        engine.RunFor(0.1);
        ASSERT_TRUE(Click(std::string(kInviteCanvas) + "Panel/OthersButton"));
        engine.RunFor(0.5);
        ASSERT_EQ(sheet.requests().size(), 1u);
        const engine::ShareRequest& shared = sheet.requests()[0];
        EXPECT_EQ(shared.text, c.text);
        EXPECT_EQ(shared.subject, "Invitation from VeloraSlot");
        EXPECT_EQ(shared.link, c.link);
        EXPECT_EQ(std::filesystem::path(shared.filePath).filename(), "sharedimg.png");
        // The picture must already be on disk when the sheet is asked, because the request carries
        // nothing but its path.
        EXPECT_TRUE(std::filesystem::exists(shared.filePath));
        // After the pause a tap shares again.
        ASSERT_TRUE(Click(std::string(kInviteCanvas) + "Panel/OthersButton"));
        engine.RunFor(0.5);
        EXPECT_EQ(sheet.requests().size(), 2u);
        PlayerInviteView::instance->OnCurrentScreenDestroy();
        engine.RunFor(1);
    }
}

TEST_F(LobbyServices, TheDesktopShareSheetKeepsThePictureTextAndLinkInTheOutbox) {
    Classes::instance->playerProfRes.player.firstName = "Demo";
    Classes::instance->playerProfRes.player.inviteCode = "QX7";
    Classes::instance->playerProfRes.player.lobby.url = "https://lobby.example";
    // No scripted sheet is in place here, so the share goes to the desktop one, which writes files
    // under the data directory.
    OpenInvite();
    ASSERT_TRUE(Click(std::string(kInviteCanvas) + "Panel/OthersButton"));
    engine.RunFor(0.5);
    EXPECT_EQ(Count("share file=sharedimg.png width=600 height=300 "
                    "text=\"Demo invited you to play the game.Please register with this invited "
                    "code QX7.\" subject=\"Invitation from VeloraSlot\""),
              1u);
    const std::string outbox = dir.path() + "/share-outbox/";
    EXPECT_TRUE(std::filesystem::exists(outbox + "sharedimg.png"));
    // The note beside the picture takes the picture's name plus ".txt". It holds the text, a line
    // break and the link; the subject is checked in the transcript line alone.
    std::ifstream in(outbox + "sharedimg.png.txt");
    std::stringstream words;
    words << in.rdbuf();
    EXPECT_EQ(words.str(),
              "Demo invited you to play the game.Please register with this invited code QX7.\n"
              "https://lobby.example/register");
}

// ---- the invitation-code request ----

TEST_F(LobbyServices, TheCodeRequestChecksItsFieldsInOrder) {
    struct Case {
        const char *first, *last, *email, *phone, *message;
        const char* complaint;  // "" for none
    };
    // Each field is left at fault until its rule has been seen, so a row shows which check comes
    // first. "Jo@n" fails on its characters, "Jo" on its length, and once the first name is "Joan"
    // the complaint moves on to the last name. The final row passes every check and yields an
    // empty string.
    const Case cases[] = {
        {"", "", "", "", "", "First name should not be empty"},
        {"Jo@n", "", "", "", "", "First name should be alphanumeric"},
        {"Jo.n", "", "", "", "", "First name should be alphanumeric"},
        {"Jo", "", "", "", "", "First name should be minimum 3 characters"},
        {"Joan", "", "", "", "", "Last name should not be empty"},
        {"Joan", "Li", "", "", "", "Last name should be minimum 3 characters"},
        {"Joan", "Lim", "", "", "", "Email Address should not be empty"},
        {"Joan", "Lim", "joan@", "", "", "Please enter valid email address."},
        {"Joan", "Lim", "joan@example.com", "", "", "Phone number should not be empty"},
        {"Joan", "Lim", "joan@example.com", "555", "", "Message should not be empty"},
        {"Joan", "Lim", "joan@example.com", "555", "A code, please", ""},
    };
    GameObject* root = engine::Resources::Instantiate("CommonScreens/UI_InviteCode");
    engine.RunFor(1);
    auto* view = root->GetComponentInChildren<RequestInvitationView>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complaint);
        // Set without notifying, so the listeners on the field cannot alter the text before it is
        // checked.
        view->firstNameInput->SetTextWithoutNotify(c.first);
        view->lastNameInput->SetTextWithoutNotify(c.last);
        view->emailInput->SetTextWithoutNotify(c.email);
        view->phoneNumberInput->SetTextWithoutNotify(c.phone);
        view->msgInput->SetTextWithoutNotify(c.message);
        EXPECT_EQ(view->FirstComplaint(), c.complaint);
    }
    view->firstNameInput->SetTextWithoutNotify("Jo");
    // The same check behind the button: the complaint appears in a dialog, and nothing is sent to
    // the server.
    ASSERT_TRUE(Click(std::string(kCodeScreen) + "RequestButton"));
    EXPECT_EQ(Dialog(), "ALERT!! First name should be minimum 3 characters");
    engine.RunFor(1);
    EXPECT_EQ(Requests(kContact), 0u);
}

TEST_F(LobbyServices, TheCodeRequestsNameFieldsFollowTheFirstLetterRule) {
    GameObject* root = engine::Resources::Instantiate("CommonScreens/UI_InviteCode");
    engine.RunFor(1);
    auto* view = root->GetComponentInChildren<RequestInvitationView>();
    // A small first letter is raised, a leading digit empties the whole field, and a text that
    // already fits stays as it is.
    for (auto [typed, kept] : {std::pair{"joan", "Joan"}, {"9joan", ""}, {"Joan", "Joan"}}) {
        view->firstNameInput->SetText("");
        // This needs the notifying setter, because the rule runs in the field's change listener.
        // SetTextWithoutNotify would leave "joan" as typed.
        view->firstNameInput->SetText(typed);
        EXPECT_EQ(view->firstNameInput->text(), kept) << typed;
    }
    // The e-mail field has no such rule.
    view->emailInput->TypeText("joan@example.com");
    EXPECT_EQ(view->emailInput->text(), "joan@example.com");
}

// The copy's own field gets the rule, not the template's: the listener's handle follows the copy.
TEST_F(LobbyServices, TheProfileCopysDisplayNameFollowsTheFirstLetterRule) {
    GameObject* root = engine::Resources::Instantiate("CommonScreens/UI_PlayerProfileCanvas");
    ASSERT_NE(root, nullptr);
    engine.RunFor(1);
    // The search takes inactive children in, so the edit view is found even while its tab is not
    // the one showing.
    auto* view = root->GetComponentInChildren<ViewEditProfileCanvas>(true);
    ASSERT_NE(view, nullptr);
    engine::InputField* field = view->displayNameFld.get();
    ASSERT_NE(field, nullptr);
    // Compares the view's handle with the field found by path inside this copy. A handle still
    // pointing at the template would fail here, before any text is tried.
    EXPECT_EQ(field->gameObject(), root->Find("Panel/EditProfile/DisplayName"));
    field->SetText("");
    field->SetText("joan");
    EXPECT_EQ(field->text(), "Joan");
}

TEST_F(LobbyServices, TheCodeRequestIsSentTrimmedAndAnswersInOneDialog) {
    struct Case {
        devserver::ScriptedAnswer answer;  // status 0: the server's own
        std::string dialog;
    };
    // Status 0 leaves the request to the server itself. Among field errors the first name wins
    // over the e-mail although it comes later in the answer, and an error on the message field
    // alone brings no dialog. The last row answers with 504, which gives the general text and not
    // the one for 500.
    const Case cases[] = {
        {{0}, "INVITE CODE Your request has been received. We will contact you soon."},
        {{400, R"({"message":"VALIDATION ERROR","fieldErrorDetails":{"phone":"Bad phone"}})"},
         "ALERT!! Bad phone"},
        {{400, R"({"message":"VALIDATION ERROR","fieldErrorDetails":{"message":"m",
                   "email":"Bad email","firstName":"Bad first"}})"},
         "ALERT!! Bad first"},
        {{400, R"({"message":"VALIDATION ERROR","fieldErrorDetails":{"message":"m"}})"}, ""},
        {{400, R"({"message":"Too <b>many</b>"})"}, "ALERT!! Too &lt;b>many&lt;/b>"},
        {{500, "{}"}, "OOPS!! We have encountered a server error.Please try again later."},
        {{503 + 1, "{}"}, "OOPS!! Something went wrong. Please try again later."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        server.ClearRequests();
        if (c.answer.status) server.Script(kContact, c.answer);
        GameObject* root = engine::Resources::Instantiate("CommonScreens/UI_InviteCode");
        engine.RunFor(1);
        auto* view = root->GetComponentInChildren<RequestInvitationView>();
        // The spaces around the name and after the message must be gone from the body that is
        // sent.
        view->firstNameInput->SetTextWithoutNotify(" Joan ");
        view->lastNameInput->SetTextWithoutNotify("Lim");
        view->emailInput->SetTextWithoutNotify("joan@example.com");
        view->phoneNumberInput->SetTextWithoutNotify("555");
        view->msgInput->SetTextWithoutNotify("A code, please ");
        view->On_BtnRequestInviteClicked();
        // Waits for the transcript line and not for a dialog, because one of the cases shows none.
        ASSERT_TRUE(Run([&] { return Seen("invite code request sent"); }));
        engine.RunFor(3);
        EXPECT_EQ(Dialog(), c.dialog);
        // One request even for the server errors: unlike the invitations, this request is not
        // repeated.
        EXPECT_EQ(Requests(kContact), 1u);
        auto sent = test_support::RequestsTo(server, kContact);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body,
                  R"({"firstName":"Joan","lastName":"Lim","email":"joan@example.com",)"
                  R"("phone":"555","message":"A code, please","contactType":"INVITE_CODE"})");
        // Only a success closes the screen.
        EXPECT_EQ(GameObject::FindInScenes("UI_InviteCode(Clone)") == nullptr,
                  c.answer.status == 0);
        if (!Dialog().empty()) CloseDialog();
        // A screen that stayed open is destroyed by hand. Otherwise the next round would have two
        // under one name, and the lookup by name could find the old one.
        if (GameObject* left = GameObject::FindInScenes("UI_InviteCode(Clone)"))
            engine::Destroy(left);
        engine.RunFor(0.1);
        // Without this the wait for "invite code request sent" would be met at once by the line of
        // the round before.
        Forget();
    }
}

// ---- welcome bonus ----

TEST(WelcomeBonus, AmountsAreShortenedWithAtMostTwoDecimals) {
    struct Case {
        int64_t amount;
        const char* shown;
    };
    // The unit is chosen before rounding: 999999 is 999.999 thousand and reads "1000K", not "1M".
    // Trailing zeros are dropped, so 1500 gives "1.5K", while 12345678 is rounded up from
    // 12.345678 to "12.35M".
    const Case cases[] = {{0, "0"},          {999, "999"},    {1000, "1K"},
                          {1500, "1.5K"},    {1234, "1.23K"}, {999999, "1000K"},
                          {2500000, "2.5M"}, {1000000, "1M"}, {12345678, "12.35M"}};
    for (const Case& c : cases) EXPECT_EQ(ViewWelComeBonusCanvas::Amount(c.amount), c.shown);
}

TEST(WelcomeBonus, ThePanelsFollowTheAmountsAndTheReducedClient) {
    struct Case {
        int64_t game, sweep;
        bool reduced;
        bool both, gameOnly, sweepOnly;
    };
    // Two positive amounts show the combined panel alone, not all three. The reduced client shows
    // the game panel for the same amounts, and two zeros show none.
    const Case cases[] = {
        {100, 0, false, false, true, false}, {100, 5, false, true, false, false},
        {0, 5, false, false, false, true},   {100, 5, true, false, true, false},
        {0, 0, false, false, false, false},
    };
    // There is no fixture here, so the test makes its own engine, and it must exist before the
    // first object is created.
    engine::Engine engine;
    auto* go = GameObject::CreateUI("Welcome");
    auto* view = go->AddComponent<ViewWelComeBonusCanvas>();
    view->gameSweepToken = GameObject::CreateUI("Both", go);
    view->gameToken = GameObject::CreateUI("Game", go);
    view->sweepToken = GameObject::CreateUI("Sweep", go);
    view->welcomeGTTxt = GameObject::CreateUI("GT", go)->AddComponent<engine::Text>();
    view->onlySweepToken = GameObject::CreateUI("ST", go)->AddComponent<engine::Text>();
    // One view serves all rows, so every call must also turn off what the call before had shown.
    // The first row leaves the game panel on, and the second expects it off.
    for (const Case& c : cases) {
        view->OnWelComeBonus(c.game, c.sweep, c.reduced);
        EXPECT_EQ(view->gameSweepToken->activeSelf(), c.both) << c.game << " " << c.sweep;
        EXPECT_EQ(view->gameToken->activeSelf(), c.gameOnly) << c.game << " " << c.sweep;
        EXPECT_EQ(view->sweepToken->activeSelf(), c.sweepOnly) << c.game << " " << c.sweep;
        // Both labels are written whichever panel shows: with 0 and 5 the game label still reads
        // "0".
        EXPECT_EQ(view->welcomeGTTxt->text(), ViewWelComeBonusCanvas::Amount(c.game));
        EXPECT_EQ(view->onlySweepToken->text(), ViewWelComeBonusCanvas::Amount(c.sweep));
    }
}

}  // namespace
