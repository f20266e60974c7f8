// Requests that change state go once: only a 2xx is success, a sent-once request is never
// repeated without a definite answer (its view reads the state again instead), a tap never
// joins a pending request or its repeat, and a re-read shows on every header.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/account/ChangePasswordView.h"
#include "client/account/DeleteAccountViews.h"
#include "client/account/OtpViews.h"
#include "client/account/ViewEditProfileCanvas.h"
#include "client/chat/SupportTicketViews.h"
#include "client/compose/CoreServices.h"
#include "client/core/ApiView.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "client/lobby/PlayerProfileManager.h"
#include "client/wallet/WithdrawViews.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Transcript.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "tests/support/ClientTestKit.h"
#include "tests/support/FaultProxy.h"
#include "tests/support/ServerTestKit.h"

using namespace client;
using engine::GameObject;
using test_support::DialogText;
using test_support::Fault;

namespace {

// These paths carry no host. The client reaches them through WebApiUrls::BaseURL plus the path,
// while server.Script, proxy->Next and the request counts take the bare path, so a change here
// moves both ends of a test together.
constexpr const char* kPasswordPath = "player/v1/password/change";
constexpr const char* kProfilePath = "player/v1/player/profile";
constexpr const char* kWithdrawPath = "player/v1/withdraw";

// A view with one request of the chosen kind, on the baseline message rule.
class ProbeView : public ApiView {
  public:
    // Put selects the sending branch of Send and anything else takes the reading one. The body is
    // used by the Put branch alone, so a test may leave it set for a read.
    engine::HttpMethod method = engine::HttpMethod::Get;
    std::string url;
    std::string body;
    int successes = 0;

    // The result is the one StartRequest gives. The tests read false as a tap that was turned away
    // because a request or its repeat is still pending.
    bool Tap() { return StartRequest(Send()); }

  protected:
    // The recall name registered here must be the same string that Send puts into
    // recallMethodName. With two different names a scheduled repeat would have no registered
    // method to find.
    void Awake() override {
        hidesOverlayOnError = true;
        RegisterRecall("again", [this] { Tap(); });
    }

  private:
    // This is a coroutine, so the code after co_await runs when the final result of the call is
    // there. The recall name is set before the request starts, because a failed answer may need it
    // as soon as it arrives.
    engine::Routine Send() {
        recallMethodName = "again";
        auto handler =
            MessageHandler({}, [this](int64_t code) { ServerMessageErrorHandling(code, "no"); });
        std::optional<engine::Json> res;
        if (method == engine::HttpMethod::Put)
            res = co_await WebRequest::Put<engine::Json>(url, body, handler);
        else
            res = co_await WebRequest::Get<engine::Json>(url, handler);
        // A parsed body alone does not count. The 302 cases answer with readable JSON, so
        // isResponseSuccess has to hold as well before the tally goes up.
        if (res && isResponseSuccess) ++successes;
    }
};

// The client talks to the proxy and the proxy talks to the development server, which gives two
// places to count. RequestsTo tells what arrived at the server, proxy->Requests what the client
// sent out. Faults are set at the proxy, scripted answers at the server, and the transcript shows
// what the client concluded.
class SentOnce : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    // The order matters: the proxy needs the port of a started server, and the client services
    // need the proxy's address, or the faults would be bypassed. A fatal failure of the sign-in
    // ends the set-up and GoogleTest then skips the test body, though TearDown still runs.
    void SetUp() override {
        test_support::ClearTokens();
        devserver::ServerOptions options;
        options.seed = 41;
        options.control = true;
        // The server takes its time from the same clock object that Run uses to step the engine,
        // so both sides move through a test together.
        options.nowMs = clock.Follow();
        server.Start(options);
        proxy = std::make_unique<test_support::FaultProxy>(server.Port());
        test_support::StartClientServices(proxy->BaseUrl(), dir.path());
        // The lobby is registered with an empty builder, so loading it brings in no lobby views
        // with requests of their own that would disturb the counts.
        engine::SceneManager::Register("LobbyScene", [](engine::Scene&) {});
        capture = std::make_unique<engine::TranscriptCapture>();
        ASSERT_TRUE(test_support::SignInDemoPlayer(engine, nullptr, [this] { clock.Sync(); }));
        // Requests that follow the sign-in get three seconds to finish. Only then are the request
        // log and the transcript cleared, so that the tests count from zero.
        engine.RunFor(3.0);
        server.ClearRequests();
        Forget();
    }
    // The time-out and the dialog are static and outlive a fixture. Both are put back here because
    // a failed ASSERT can leave a test while the time-out is still 0.5 s or a dialog is open.
    void TearDown() override {
        WebRequest::requestTimeoutSeconds = ClientConfig().requestTimeoutSeconds;
        CommonUIDialogBox::Close();
        capture.reset();
        proxy->Stop();
    }

    // Returns whether the condition came true within the limit, so callers wrap it in ASSERT_TRUE;
    // a false result would leave the later checks looking at a half-finished exchange.
    bool Run(const std::function<bool()>& done, double limit = 30) {
        return clock.RunUntil(engine, done, limit);
    }
    // Counts arrivals at the server. A request whose reply the proxy loses is included, since the
    // server has already received it.
    size_t RequestsTo(const std::string& path) { return test_support::CountRequests(server, path); }
    devserver::Player ServerPlayer() { return test_support::DemoPlayer(server); }
    bool BalancesAgree() { return test_support::BalancesAgree(server); }
    engine::InputField* Field(const char* name, const std::string& text = {}) {
        auto* field = GameObject::CreateUI(name)->AddComponent<engine::InputField>();
        field->SetText(text);
        return field;
    }

    // The ticket form, filled in, of the type "Issue".
    CreateSupportTicketView* TicketForm(const std::string& title, const std::string& text) {
        // The type is given through the caption text alone; the dropdown gets no options.
        auto* view = GameObject::CreateUI("Ticket")->AddComponent<CreateSupportTicketView>();
        view->ticketTitleFld = Field("Title", title);
        view->ticketDescFld = Field("Description", text);
        view->tickeTypeDrpDwn = GameObject::CreateUI("Type")->AddComponent<engine::Dropdown>();
        view->tickeTypeDrpDwn->captionText =
            GameObject::CreateUI("Caption")->AddComponent<engine::Text>();
        view->tickeTypeDrpDwn->captionText->SetText("Issue");
        return view;
    }

    // Members are destroyed in reverse order, so the transcript capture goes before the engine,
    // the engine before the proxy and server it talks to, and the server before the clock it
    // follows. Keep that order when adding a member.
    test_support::ServerClock clock;
    devserver::Server server;
    std::unique_ptr<test_support::FaultProxy> proxy;
    engine::Engine engine{engine::EngineOptions{.seed = 5}};
    std::unique_ptr<engine::TranscriptCapture> capture;
    test_support::TempDataDir dir{"sent-once"};
};

// Two kinds of request meet six kinds of answer, one row each. Every row runs on the same
// signed-in client, so the end of the loop has to undo whatever the row set up.
TEST_F(SentOnce, EachKindMeetsEachAnswerAsItsRuleSays) {
    const std::string unconfirmed =
        std::string("ALERT!! ") + ConstantMessages::ChangeUnconfirmedMsg;
    enum class Answer { Ok, Redirect, Refused, ServerError, Lost, TimeOut };
    struct Case {
        const char* name;
        // Chooses the whole request: true sends a PUT to the password path, false a GET to the
        // profile path.
        bool sentOnce;
        Answer answer;
        int successes;
        size_t reached;  // requests that reached the server
        std::string dialog;
    };
    // A script or fault spends itself on one request. For a 500 the PUT stops there, giving no
    // success, one arrival and the unconfirmed notice. The GET is repeated, the second request
    // meets the real server, and the row expects one success, two arrivals and no dialog. A lost
    // or stalled request still counts as an arrival.
    const Case cases[] = {
        {"sent once, 200", true, Answer::Ok, 1, 1, ""},
        {"sent once, 302 with a body", true, Answer::Redirect, 0, 1, unconfirmed},
        {"sent once, 400", true, Answer::Refused, 0, 1, "ALERT!! no"},
        {"sent once, 500", true, Answer::ServerError, 0, 1, unconfirmed},
        {"sent once, no reply after it acted", true, Answer::Lost, 0, 1, unconfirmed},
        {"sent once, time-out", true, Answer::TimeOut, 0, 1, unconfirmed},
        // A read is repeated after anything but a refusal, and the repeat is answered.
        {"repeatable, 200", false, Answer::Ok, 1, 1, ""},
        {"repeatable, 302 with a body", false, Answer::Redirect, 1, 2, ""},
        {"repeatable, 400", false, Answer::Refused, 0, 1, "ALERT!! no"},
        {"repeatable, 500", false, Answer::ServerError, 1, 2, ""},
        {"repeatable, no reply", false, Answer::Lost, 1, 2, ""},
        {"repeatable, time-out", false, Answer::TimeOut, 1, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.sentOnce ? kPasswordPath : kProfilePath;
        auto* view = GameObject::Create(c.name)->AddComponent<ProbeView>();
        view->method = c.sentOnce ? engine::HttpMethod::Put : engine::HttpMethod::Get;
        view->url = WebApiUrls::BaseURL + path;
        view->body = R"({"currentPassword":"x","newPassword":"y","confirmPassword":"y"})";
        const std::string method = c.sentOnce ? "PUT" : "GET";
        switch (c.answer) {
            case Answer::Ok:
                server.Script(path, {200, R"({"message":"done"})", 0, false, method});
                break;
            case Answer::Redirect:
                server.Script(path, {302, R"({"message":"moved"})", 0, false, method});
                break;
            case Answer::Refused:
                server.Script(path, {400, R"({"message":"no"})", 0, false, method});
                break;
            case Answer::ServerError:
                server.Script(path, {500, "{}", 0, false, method});
                break;
            case Answer::Lost:
                proxy->Next(path, Fault::LoseReply);
                break;
            case Answer::TimeOut:
                // The short time-out keeps the stalled case quick. It is static, so it also
                // applies to the repeat of a read and has to be restored before the next row.
                WebRequest::requestTimeoutSeconds = 0.5;
                proxy->Next(path, Fault::Stall);
                break;
        }
        ASSERT_TRUE(view->Tap());
        // RequestPending stays true while a repeat is scheduled, so this one wait covers the first
        // answer, the pause and the repeated request.
        ASSERT_TRUE(Run([&] { return !view->RequestPending(); }, 60));
        WebRequest::requestTimeoutSeconds = ClientConfig().requestTimeoutSeconds;
        // The extra three seconds give an unwanted late repeat time to show up in the counts
        // below.
        engine.RunFor(3.0);
        EXPECT_FALSE(view->RequestPending());
        EXPECT_EQ(view->successes, c.successes);
        EXPECT_EQ(RequestsTo(path), c.reached);
        EXPECT_EQ(DialogText(), c.dialog);
        CommonUIDialogBox::Close();
        // Leftover scripts, faults, log entries and the dialog would be counted against the next
        // row, so each is cleared before the view goes.
        server.ClearScripts();
        proxy->Clear();
        server.ClearRequests();
        engine::Destroy(view->gameObject());
        engine.RunFor(0.1);
    }
}

// Three moments are tapped: while the request runs, between the failed answer and its repeat, and
// after the final answer. The first two must be refused and the last accepted.
TEST_F(SentOnce, ATapNeverJoinsARequestInFlightOrItsScheduledRepeat) {
    auto* view = GameObject::Create("Probe")->AddComponent<ProbeView>();
    view->url = WebApiUrls::BaseURL + kProfilePath;
    server.Script(kProfilePath, {500, "{}"});
    ASSERT_TRUE(view->Tap());
    EXPECT_FALSE(view->Tap());  // in flight
    // The count turns 1 when the 500 has been dealt with. Waiting for it, and not for the pending
    // flag to fall, places the next tap inside the pause before the repeat.
    ASSERT_TRUE(Run([&] { return view->count == 1; }));
    ASSERT_TRUE(view->RequestPending());  // the repeat after the 500 is scheduled
    EXPECT_FALSE(view->Tap());
    ASSERT_TRUE(Run([&] { return !view->RequestPending(); }));
    engine.RunFor(3.0);
    EXPECT_EQ(view->successes, 1);
    // The two arrivals are the first request and its repeat; a refused tap that had slipped
    // through would make three.
    EXPECT_EQ(RequestsTo(kProfilePath), 2u);
    EXPECT_TRUE(view->Tap());  // free again once the final answer came
}

TEST_F(SentOnce, AReadAgainTellsEveryListeningHeader) {
    std::vector<double> heard;
    auto* header = GameObject::Create("Header");
    // The listener captures a local vector by reference while the event is static, so the id is
    // kept and removed at the end of the test. Otherwise a later update would write into a dead
    // variable.
    auto id = PlayerProfileManager::OnPlayerProfileUpdate.Add(
        header, [&](const PlayerProfile::Response& profile) {
            heard.push_back(profile.statistics.currentTokens.sweepTokens);
        });
    // Zeroing the stored balance first means the agreement checked below has to come from this
    // read and not from the sign-in.
    GlobalData::SetSweepToken(0);
    ApiView::RereadBalances();
    ASSERT_TRUE(Run([&] { return !heard.empty(); }));
    // The profile holds tokens as a double and the server holds cents, so the product is rounded.
    // With 0.29 the product 0.29 * 100 falls just under 29, and a plain cast would give 28.
    EXPECT_EQ(std::llround(heard[0] * 100), ServerPlayer().current.sweepTokenCents);
    EXPECT_TRUE(BalancesAgree());
    PlayerProfileManager::OnPlayerProfileUpdate.Remove(id);
}

TEST_F(SentOnce, APasswordChangeWhoseReplyIsLostIsSentOnceAndNeverReportedAsRefused) {
    auto* view = GameObject::CreateUI("ChangePassword")->AddComponent<ChangePasswordView>();
    // The real current password is needed: the server must accept the change so that only the
    // reply is missing.
    view->currPasswordInput = Field("Current", devserver::kDemoPassword);
    view->newPasswordInput = Field("New", "Fresh#5678");
    view->confirmPasswordInput = Field("Confirm", "Fresh#5678");
    proxy->Next(kPasswordPath, Fault::LoseReply);
    view->On_ChangePasswordClicked();
    view->On_ChangePasswordClicked();  // a second tap while it is pending
    ASSERT_TRUE(Run([] { return !DialogText().empty(); }));
    engine.RunFor(5.0);
    EXPECT_EQ(DialogText(), std::string("ALERT!! ") + ConstantMessages::ChangeUnconfirmedMsg);
    // One request, neither re-sent by the transport nor repeated by the view.
    EXPECT_EQ(proxy->Requests(kPasswordPath), 1u);
    EXPECT_EQ(RequestsTo(kPasswordPath), 1u);
    // This client goes straight to the server's port, past the proxy. The login with the new
    // password proves that the change took effect, which is why the dialog may say unconfirmed but
    // must not say refused.
    auto http = test_support::LoopbackClient(server.Port());
    EXPECT_EQ(test_support::Status(http->Post(
                  "/player/v1/login", test_support::LoginBody(devserver::kDemoEmail, "Fresh#5678"),
                  "application/json")),
              200);
}

TEST_F(SentOnce, APasswordChangeAnsweredWithARedirectIsNoSuccess) {
    auto* view = GameObject::CreateUI("ChangePassword")->AddComponent<ChangePasswordView>();
    view->currPasswordInput = Field("Current", devserver::kDemoPassword);
    view->newPasswordInput = Field("New", "Fresh#5678");
    view->confirmPasswordInput = Field("Confirm", "Fresh#5678");
    // The scripted body reads like a success, so a client that looked at the message and not at
    // the status would be caught here.
    server.Script(kPasswordPath, {302, R"({"message":"Password changed"})"});
    view->On_ChangePasswordClicked();
    ASSERT_TRUE(Run([] { return !DialogText().empty(); }));
    engine.RunFor(3.0);
    EXPECT_FALSE(Seen("password changed"));
    EXPECT_NE(DialogText().find("could not confirm"), std::string::npos) << DialogText();
    EXPECT_EQ(RequestsTo(kPasswordPath), 1u);
}

TEST_F(SentOnce, AVerifiedCodeWhoseReplyIsLostIsReadBackFromTheProfile) {
    auto* sms = GameObject::CreateUI("Sms")->AddComponent<GenerateOtpPhoneView>();
    sms->phoneTextFld = GameObject::CreateUI("PhoneText")->AddComponent<engine::Text>();
    sms->phoneTextFld->SetText("5550100");
    auto* verify = GameObject::CreateUI("VerifyPhone")->AddComponent<VerifyOtpPhoneView>();
    // The code field starts empty because the code exists only after the first view has asked the
    // server for one.
    verify->otpInput = Field("Code");
    sms->Btn_GenerateOtpPhoneView();
    ASSERT_TRUE(Run([&] { return Seen("otp sent via=PHONE"); }));
    // The dialog of the sending step is closed, or the wait for the verification's dialog would
    // end at once.
    CommonUIDialogBox::Close();
    std::string code;
    for (const auto& sent : server.Outbox())
        if (sent.channel == "PHONE" && !sent.used) code = sent.code;
    // The loop above does not stop at its first match, so the last unused PHONE entry of the
    // outbox is the one typed in.
    verify->otpInput->SetText(code);
    proxy->Next("player/v1/player/otp/verify-otp/", Fault::LoseReply);
    verify->Btn_VerifyOTPPhoneView();
    ASSERT_TRUE(Run([] { return !DialogText().empty(); }));
    engine.RunFor(3.0);
    EXPECT_EQ(CommonUIDialogBox::Current()->title, "Congratulations!");
    EXPECT_EQ(RequestsTo("player/v1/player/otp/verify-otp/"), 1u);
    EXPECT_TRUE(ServerPlayer().phoneVerified);
    // The transcript line shows that the success came from reading the state again, since the
    // reply to the verification itself never arrived.
    EXPECT_TRUE(Seen("outcome check state=done"));
}

TEST_F(SentOnce, AWithdrawAnsweredWithAServerErrorAfterItWasBookedGoesOnce) {
    auto* view = GameObject::CreateUI("Withdraw")->AddComponent<WithdrawCashView>();
    view->inputAmount = Field("Amount", "5");
    view->inputTipToken = Field("Tip", "0");
    // Emptying the stored profile makes the wait below end on the new read; the sign-in may
    // already have filled it.
    Classes::instance->playerProfRes = {};
    ApiView::RereadBalances();
    ASSERT_TRUE(Run([] { return !Classes::instance->playerProfRes.player.id.empty(); }));
    server.ClearRequests();
    const int64_t before = ServerPlayer().current.sweepTokenCents;
    std::vector<double> heard;
    auto* header = GameObject::Create("Header");
    auto id = PlayerProfileManager::OnPlayerProfileUpdate.Add(
        header, [&](const PlayerProfile::Response& profile) {
            heard.push_back(profile.statistics.currentTokens.sweepTokens);
        });
    // The request passes through and the server books it; the proxy then swaps the reply for an
    // empty object with status 500. The client thus sees a server error for a withdrawal that did
    // happen.
    proxy->Add({.pathPart = kWithdrawPath,
                .fault = Fault::Patch,
                .patch = [](const std::string&) { return std::string("{}"); },
                .status = 500});
    view->WithdrawRequest();
    view->WithdrawRequest();  // a second tap while it is pending
    ASSERT_TRUE(Run([] { return !DialogText().empty(); }));
    engine.RunFor(5.0);
    EXPECT_EQ(DialogText(), std::string("ALERT!! ") + ConstantMessages::OutcomeUnknownMsg);
    EXPECT_EQ(proxy->Requests(kWithdrawPath), 1u);
    const int64_t after = ServerPlayer().current.sweepTokenCents;
    EXPECT_LT(after, before);  // booked once on the server
    EXPECT_TRUE(BalancesAgree());
    ASSERT_FALSE(heard.empty());
    // Several profile updates may be heard, so the last one is compared: the headers must end on
    // the balance left after the booking.
    EXPECT_EQ(std::llround(heard.back() * 100), after);
    PlayerProfileManager::OnPlayerProfileUpdate.Remove(id);
}

TEST_F(SentOnce, ATicketWhoseReplyIsLostIsReadFromTheListAndNotMadeTwice) {
    auto* view = TicketForm("Lost reply", "The reply never came back");
    proxy->Next("support/v1/support-request/add", Fault::LoseReply);
    view->On_BtnCreateSupportTicket();
    ASSERT_TRUE(Run([] { return !DialogText().empty(); }));
    engine.RunFor(5.0);
    EXPECT_EQ(proxy->Requests("support/v1/support-request/add"), 1u);
    // The comparison is exact, so the two spaces after the title count.
    EXPECT_EQ(DialogText(), "Success  Ticket raised successfully!");
    EXPECT_TRUE(Seen("ticket created"));
    EXPECT_TRUE(Seen("outcome check state=done"));
}

}  // namespace

namespace {

TEST_F(SentOnce, AProfileSaveWhoseReplyIsLostIsReadBackAndNotSentAgain) {
    Classes::instance->playerProfRes = {};  // so the wait below is for this read
    ApiView::RereadBalances();
    ASSERT_TRUE(Run([] { return !Classes::instance->playerProfRes.player.id.empty(); }));
    // This is a copy, so the stored profile can be read again later without changing the values
    // the form was filled from.
    const PlayerProfile::Player stored = Classes::instance->playerProfRes.player;
    auto* editor = GameObject::CreateUI("Editor")->AddComponent<ViewEditProfileCanvas>();
    editor->displayNameFld = Field("DisplayName", "Ada Saved");
    editor->phNoFld = Field("Phone", stored.phone.empty() ? "5550100" : stored.phone);
    editor->countryDrpDwn = GameObject::CreateUI("Country")->AddComponent<engine::Dropdown>();
    // Entry 0 is the placeholder and entry 1 the stored country, or a stand-by when none is
    // stored. Index 1 is then chosen without notifying listeners.
    editor->countryDrpDwn->AddOptions(
        std::vector<std::string>{"Select", stored.country.empty() ? "Niger" : stored.country});
    editor->countryDrpDwn->SetValueWithoutNotify(1);
    editor->stateDrpDwn = GameObject::CreateUI("State")->AddComponent<engine::Dropdown>();
    server.ClearRequests();
    proxy->Next(kProfilePath, Fault::LoseReply);
    editor->Btn_UpdatePlayerProfile();
    editor->Btn_UpdatePlayerProfile();  // a second tap while it is pending
    ASSERT_TRUE(Run([] { return !DialogText().empty(); }));
    engine.RunFor(3.0);
    EXPECT_EQ(DialogText(), "Success Profile updated successfully!");
    EXPECT_TRUE(Seen("outcome check state=done"));
    // The check of the outcome reads the profile from the same path with a GET, so only PUTs are
    // counted.
    size_t puts = 0;
    for (const auto& r : test_support::RequestsTo(server, kProfilePath)) puts += r.method == "PUT";
    EXPECT_EQ(puts, 1u);
    EXPECT_EQ(ServerPlayer().displayName, "Ada Saved");
}

}  // namespace

namespace {

// The two steps depend on their order: the cancel acts on the pending deletion that the first step
// leaves on the server.
TEST_F(SentOnce, ADeletionRequestAndItsCancelWhoseRepliesAreLostAreReadFromTheStatus) {
    DeletionTexts::deletionTxt = GameObject::CreateUI("Caption")->AddComponent<engine::Text>();
    DeletionTexts::cancelReqTimer = GameObject::CreateUI("Timer")->AddComponent<engine::Text>();
    const struct {
        std::string path;
        const char* state;
        // Picks the button to press and also states what the server should hold afterwards: a
        // deletion time above zero, or none.
        bool scheduled;
    } steps[] = {
        {"player/v1/player/delete-account-request/", "pending", true},
        {"player/v1/player/cancel-account-delete-request/", "none", false},
    };
    auto* request = GameObject::CreateUI("Request")->AddComponent<DeleteAccountRequestView>();
    auto* cancel = GameObject::CreateUI("Cancel")->AddComponent<DeleteAccountRequestCancelView>();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.path);
        // Both steps look for the same outcome line, so the transcript is emptied first; the line
        // of the first step would otherwise satisfy the second.
        Forget();
        server.ClearRequests();
        proxy->Next(step.path, Fault::LoseReply);
        if (step.scheduled)
            request->On_DeleteAccountRequestClicked();
        else
            cancel->Btn_DeleteAccountRequest();
        ASSERT_TRUE(Run([] { return !DialogText().empty(); }));
        engine.RunFor(2.0);
        ASSERT_TRUE(CommonUIDialogBox::Current().has_value());
        EXPECT_EQ(CommonUIDialogBox::Current()->title, "Success ");
        EXPECT_TRUE(Seen(std::string("account deletion state=") + step.state));
        EXPECT_TRUE(Seen("outcome check state=done"));
        EXPECT_EQ(RequestsTo(step.path), 1u);
        EXPECT_EQ(ServerPlayer().deletionScheduledAtMs > 0, step.scheduled);
        CommonUIDialogBox::Close();
    }
    // These texts are static and belong to objects of this test's engine, so they are released
    // before the engine goes.
    DeletionTexts::deletionTxt = {};
    DeletionTexts::cancelReqTimer = {};
}

}  // namespace

namespace {

TEST_F(SentOnce, ATicketReplyWhoseReplyIsLostIsFoundInTheTicketAndNotSentTwice) {
    auto* create = TicketForm("A question", "Where is my prize?");
    create->On_BtnCreateSupportTicket();
    ASSERT_TRUE(Run([&] { return Seen("ticket created"); }));
    CommonUIDialogBox::Close();
    auto* history = GameObject::CreateUI("History")->AddComponent<ShowChatHistoryByTicketIdView>();
    // A missing id yields an empty string here, which the assertion below stops before a reply is
    // sent to no ticket.
    history->currentTicket =
        Classes::instance->createSupportTicketModuleRes.value("id", std::string());
    ShowChatHistoryByTicketIdView::instance = history;
    ASSERT_FALSE(history->currentTicket.empty());
    auto* reply = GameObject::CreateUI("Reply")->AddComponent<ChatUpdateTicketView>();
    reply->txtChatMsg = Field("Message", "Any news?");
    const std::string path = "support/v1/support-request/support-ticket-chat";
    proxy->Next(path, Fault::LoseReply);
    // The creation has written its own lines, so the transcript is emptied to make the outcome
    // line below belong to the reply.
    Forget();
    reply->On_BtnUpdateTicket();
    reply->On_BtnUpdateTicket();  // a second tap while it is pending
    ASSERT_TRUE(Run([] { return !DialogText().empty(); }));
    engine.RunFor(3.0);
    EXPECT_EQ(DialogText(), "Success  Chat history updated");
    EXPECT_TRUE(Seen("outcome check state=done"));
    EXPECT_EQ(proxy->Requests(path), 1u);
}

}  // namespace
