// The account screens: their checks, the profile body, name matching, the deletion
// count-down, and codes, password change, reset and deletion against the local game server.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "client/account/AccountSettingsPanels.h"
#include "client/account/ChangePasswordView.h"
#include "client/account/CountryViews.h"
#include "client/account/DeleteAccountViews.h"
#include "client/account/ForgotPasswordViews.h"
#include "client/account/NameMatch.h"
#include "client/account/OtpViews.h"
#include "client/account/ServerSelectionPanel.h"
#include "client/account/ViewEditProfileCanvas.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/InputValidationUtil.h"
#include "client/core/WebApiUrls.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Transcript.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "tests/support/ClientTestKit.h"
#include "tests/support/ServerTestKit.h"

using namespace client;
using engine::GameObject;

namespace {

// ---- checks and records, no server ----

TEST(AccountNames, AnEqualNameWinsOverOneThatContainsIt) {
    struct Case {
        std::vector<std::string> names;
        std::string wanted;
        int index;
    };
    // The rows pin three rules: an equal name wins wherever it stands, else the last name that
    // contains the wanted one, else -1. "Niger" is part of "Nigeria" and "York" of "New York", so
    // both orders of each pair are tried. An empty wanted text gives -1, although every name
    // contains it.
    const Case cases[] = {
        {{"Select", "Niger", "Nigeria"}, "Niger", 1},
        {{"Select", "Nigeria", "Niger"}, "Niger", 2},
        {{"Select", "Nigeria", "Niger"}, "Nigeria", 1},
        {{"New York", "York"}, "York", 1},
        {{"York", "New York"}, "York", 0},
        {{"New York"}, "York", 0},  // none equal: the last that contains it
        {{"Texas"}, "York", -1},
        {{"York"}, "", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchName(c.names, c.wanted), c.index) << c.wanted;
}

// Makes each id out of its name, so a test can tell which entry an id was taken from whatever the
// order of the list.
std::vector<GetCountriesModule::Response> Countries(std::vector<std::string> order) {
    std::vector<GetCountriesModule::Response> list;
    for (const std::string& name : order) {
        GetCountriesModule::Response country;
        country.name = name;
        country.id = "id-" + name;
        list.push_back(country);
    }
    return list;
}

TEST(CountryLists, SelectFirstThenNamesAndDistinctDialCodes) {
    auto countries = Countries({"Niger", "Nigeria", "Canada"});
    // The first and the last country share a dial code, so the list below must drop one of them.
    countries[0].dialCode = "+1";
    countries[1].dialCode = "+44";
    countries[2].dialCode = "+1";
    // "Select" takes index 0, so the country at place i of the server's list stands at i + 1 in
    // the drop-down.
    EXPECT_EQ(GetCountriesView::NameList(countries),
              (std::vector<std::string>{"Select", "Niger", "Nigeria", "Canada"}));
    // Three countries give two codes, in the order they first appear and with no "Select" before
    // them.
    EXPECT_EQ(GetDialCodeView::DialCodes(countries), (std::vector<std::string>{"+1", "+44"}));
}

// The profile as the server last gave it. Its ids differ from those Countries() makes, so a body
// shows whether an id was kept or looked up.
PlayerProfile::Player StoredPlayer() {
    PlayerProfile::Player player;
    player.firstName = "Ada";
    player.lastName = "Lovelace";
    player.city = "London";
    player.countryId = "stored-country";
    player.stateId = "stored-state";
    player.photoId = "4";
    player.deleteRequested = true;
    player.accountDeletionScheduledAt = "2027-01-30T00:00:00.000Z";
    player.playerRegistrationType = "APP_REGISTRATION";
    player.tags = {"vip"};
    player.dob = 631152000000;
    return player;
}

// Covers where each part of the request body comes from: the form, the stored player or a lookup
// by name.
TEST(ProfileBody, FieldsInOrderKeptFieldsAndIdsByName) {
    ViewEditProfileCanvas::Form form;
    form.displayName = "Ada";
    form.phone = "5550100";
    form.countryText = "Niger";
    form.stateText = "York";
    // The index does not fit the place of "Niger" in either list below, so an id taken by index
    // would not come out right. It only has to be other than 0, which stands for no choice.
    form.countryIndex = 3;
    form.stateIndex = 0;
    std::vector<StatesModule::Data> states = {{"s-ny", "New York"}, {"s-y", "York"}};
    // Both orders must give the same id, though "Niger" is contained in "Nigeria".
    for (auto order : {std::vector<std::string>{"Niger", "Nigeria"},
                       std::vector<std::string>{"Nigeria", "Niger"}}) {
        auto body =
            ViewEditProfileCanvas::CreateBody(form, StoredPlayer(), Countries(order), states);
        EXPECT_EQ(body.countryId, "id-Niger");
        EXPECT_EQ(body.stateId, "s-y");
    }
    auto body =
        ViewEditProfileCanvas::CreateBody(form, StoredPlayer(), Countries({"Niger"}), states);
    // The server's own fields go back as stored; the photo stays the stored one.
    EXPECT_TRUE(body.deleteRequested);
    EXPECT_EQ(body.accountDeletionScheduledAt, "2027-01-30T00:00:00.000Z");
    EXPECT_EQ(body.playerRegistrationType, "APP_REGISTRATION");
    EXPECT_EQ(body.photoId, "4");
    // The form never set a gender, and this is what goes out for it.
    EXPECT_EQ(body.gender, "NONE");
    // The order of the keys in the text is part of what is checked. The closing quote in each
    // search keeps "country" from matching at "countryId".
    const std::string json = engine::WriteJson(body);
    EXPECT_LT(json.find("\"city\""), json.find("\"country\""));
    EXPECT_LT(json.find("\"countryId\""), json.find("\"dialCode\""));
    EXPECT_LT(json.find("\"stateId\""), json.find("\"zipCode\""));
    EXPECT_LT(json.find("\"dob\""), json.find("\"depositLimitDays\""));

    // No name matches: the stored ids, never the list index.
    form.countryText = "Atlantis";
    form.stateText = "Nowhere";
    // An unknown name must not wipe or change what the player had, so the stored ids go back.
    body = ViewEditProfileCanvas::CreateBody(form, StoredPlayer(), Countries({"Niger"}), states);
    EXPECT_EQ(body.countryId, "stored-country");
    EXPECT_EQ(body.stateId, "stored-state");
    // Index 0 is the "Select" entry. It beats both the name and the stored ids: country and state
    // are sent as "0" and the country's name is empty.
    form.countryIndex = 0;
    body = ViewEditProfileCanvas::CreateBody(form, StoredPlayer(), Countries({"Niger"}), states);
    EXPECT_EQ(body.countryId, "0");
    EXPECT_EQ(body.stateId, "0");
    EXPECT_EQ(body.country, "");
}

// Each of the first rows mends the fault of the row before it, so the check that follows is the
// one to answer. This fixes the order: name, country, Skrill address, phone.
TEST(ProfileChecks, FirstFailureWins) {
    struct Case {
        std::string displayName, phone, skrill;
        int country;
        std::string message;
    };
    const Case cases[] = {
        {"", "", "", 0, "Display name should not be empty"},
        {"Al", "", "", 0, "Display name should be minimum 3 characters"},
        {"Ada", "", "", 0, "Country should not be empty"},
        {"Ada", "", "not-an-address", 2, "*"},
        {"Ada", "", "", 2, "Phone number should not be empty"},
        {"Ada", "555", "", 2, ""},
        {"Ada", "555", "ada@example.com", 2, ""},
    };
    for (const Case& c : cases) {
        ViewEditProfileCanvas::Form form;
        form.displayName = c.displayName;
        form.phone = c.phone;
        form.skrillEmailId = c.skrill;
        form.countryIndex = c.country;
        const std::string got = ViewEditProfileCanvas::CheckForm(form);
        // "*" stands for some message whose wording is not pinned here. The rows with an empty
        // address show that the address may be left out.
        if (c.message == "*")
            EXPECT_FALSE(got.empty()) << c.skrill;
        else
            EXPECT_EQ(got, c.message) << c.displayName;
    }
}

// The first text of a case is the current password for a change and the code for a reset; the
// other two are the new password and its confirmation.
TEST(PasswordChecks, ChangeAndResetFollowTheOnePasswordRule) {
    struct Case {
        std::string first, password, confirmation, message;
    };
    // In the blank row password and confirmation are equal, so only the rule about blanks at the
    // edge can refuse them. The row after it differs in length alone.
    const Case change[] = {
        {"", "Demo#1234", "Demo#1234", "Current password should not be empty"},
        {"x", " Demo#1234", " Demo#1234", InputValidationUtil::kPasswordEdgeBlankMessage},
        {"x", "Demo#1234", "Demo#12345", "Password does not match with confirm password!"},
        {"x", "Demo#1234", "Demo#1234", ""},
    };
    for (const Case& c : change)
        EXPECT_EQ(ChangePasswordView::Check(c.first, c.password, c.confirmation), c.message);
    // Three characters are too few for a code and four are enough. The blank stands at the end
    // this time, so the two tables together cover both edges.
    const Case reset[] = {
        {"123", "Demo#1234", "Demo#1234", "Please Enter Valid OTP"},
        {"1234", "Demo#1234 ", "Demo#1234 ", InputValidationUtil::kPasswordEdgeBlankMessage},
        {"1234", "Demo#1234", "Demo#1235", "Password does not match with confirm password!"},
        {"1234", "Demo#1234", "Demo#1234", ""},
    };
    for (const Case& c : reset)
        EXPECT_EQ(VerifyOtpForForgotPasswordView::Check(c.first, c.password, c.confirmation),
                  c.message);
}

// The days are counted between calendar dates in local time, not in spans of 24 hours, which is
// why the zone must be fixed for the test.
TEST(DeletionCountDown, LocalDatesAndHalvesToEven) {
    // UTC-5: 2027-01-10 23:30 local is 2027-01-11 04:30 UTC.
    test_support::FixedZone zone("EST5");
    const int64_t now = 1799641800000;  // 2027-01-11T04:30:00Z
    const int64_t day = 24LL * 3600 * 1000;
    struct Case {
        double at;
        int64_t days;
    };
    // The last row is 2.5 hours before now: 21:00 against 23:30 on the same local evening, so 0
    // days. Counted in UTC the two would lie on the 10th and the 11th or on one date depending on
    // the zone used, hence the local rule.
    const Case cases[] = {
        {double(now), 0},
        {double(now + day), 1},
        {double(now - day), -1},
        {double(now + 3 * day), 3},
        // 2027-01-11 02:00 UTC is still the 10th here, though the 11th in UTC.
        {double(now - 2.5 * 3600 * 1000), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeleteAccountRequestStatusView::DaysUntil(c.at, now), c.days) << c.at;
    // 1500 ms and 2500 ms both round to 2 s.
    EXPECT_EQ(DeleteAccountRequestStatusView::DaysUntil(1500, 2000),
              DeleteAccountRequestStatusView::DaysUntil(2500, 2000));
    // In UTC-5 both moments fall on the evening of 1969-12-31, so no day lies between them.
    EXPECT_EQ(DeleteAccountRequestStatusView::DaysUntil(1500, 2000), 0);
}

// ---- against the local game server ----

class AccountScreens : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    // The order matters: old tokens are cleared first, the server runs before the client services
    // are pointed at it, and both captures exist before the sign-in so that its lines are checked
    // too. Each test then starts signed in as the demo player.
    void SetUp() override {
        test_support::ClearTokens();
        devserver::ServerOptions options;
        options.seed = 17;
        options.control = true;
        server.Start(options);
        test_support::StartClientServices(server, dir.path());
        // An empty scene under the lobby's name, so that loading it builds no lobby.
        engine::SceneManager::Register("LobbyScene", [](engine::Scene&) {});
        capture = std::make_unique<engine::TranscriptCapture>();
        logCapture = std::make_unique<engine::LogCapture>();
        ASSERT_TRUE(test_support::SignInDemoPlayer(engine));
        engine.RunFor(3.0);
        // Drops the lines of the sign-in, so that Seen() in a test answers for what the test
        // itself did.
        Forget();
    }
    void TearDown() override {
        // No password or code in a log line or the transcript.
        for (const std::string& code : codes_) {
            for (const std::string& line : Lines()) EXPECT_EQ(line.find(code), std::string::npos);
            for (const auto& entry : logCapture->Entries())
                EXPECT_EQ(entry.message.find(code), std::string::npos) << entry.message;
        }
        // Only now, as the checks above still read the captured log.
        capture.reset();
        logCapture.reset();
    }

    // Steps the engine until done holds, and gives false if the limit is reached first.
    bool Run(const std::function<bool()>& done, double limit = 30) {
        return engine.RunUntil(done, limit);
    }
    bool RunUntilDialog() {
        return Run([] { return CommonUIDialogBox::Current().has_value(); });
    }
    // To be called between two waits for a dialog: RunUntilDialog() is met by whichever dialog is
    // up, so one left open would end the next wait at once.
    void CloseDialog() {
        CommonUIDialogBox::Close();
        engine.RunFor(0.1);
    }
    // The last unused code of a channel, read as a test reads the outbox.
    std::string LastCode(const std::string& channel) {
        // Goes through the whole outbox, so a later code replaces an earlier one; the text stays
        // empty if none fits. The code is also noted in codes_, which makes TearDown() look for it
        // in the log and the transcript.
        std::string code;
        for (const auto& sent : server.Outbox())
            if (sent.channel == channel && !sent.used) code = sent.code;
        codes_.push_back(code);
        return code;
    }
    // Makes an input field on an object of its own, in place of the one the real screen would wire
    // up.
    engine::InputField* Field(const char* name, const std::string& text = {}) {
        auto* field = GameObject::CreateUI(name)->AddComponent<engine::InputField>();
        field->SetText(text);
        return field;
    }
    template <class T>
    T* View(const char* name) {
        return GameObject::CreateUI(name)->AddComponent<T>();
    }

    // Members are destroyed from the last to the first, so the engine is gone before the server it
    // talks to.
    devserver::Server server;
    engine::Engine engine{engine::EngineOptions{.seed = 3}};
    std::unique_ptr<engine::TranscriptCapture> capture;
    std::unique_ptr<engine::LogCapture> logCapture;
    // Passwords, codes and addresses that must not turn up in any output; TearDown() searches for
    // each.
    std::vector<std::string> codes_;
    test_support::TempDataDir dir{"account-screens"};
};

// The panel has one code field for both channels and must send the code to the channel asked last.
// Asking by phone and then by e-mail shows that the second request switches it over.
TEST_F(AccountScreens, SmsThenEmailRoutesTheVerifyToEmailAndA429ShowsOnce) {
    auto* panel = View<ViewOtpVerifyPanel>("OtpPanel");
    auto* sms = View<GenerateOtpPhoneView>("Sms");
    sms->phoneTextFld = GameObject::CreateUI("PhoneText")->AddComponent<engine::Text>();
    sms->phoneTextFld->SetText("5550100");
    auto* mail = View<GenerateOtpEmailView>("Mail");
    mail->emailTextFld = GameObject::CreateUI("EmailText")->AddComponent<engine::Text>();
    mail->emailTextFld->SetText(devserver::kDemoEmail);
    auto* verifyMail = View<VerifyOtpEmailView>("VerifyMail");
    auto* verifyPhone = View<VerifyOtpPhoneView>("VerifyPhone");
    // One field shared by both verify views and the panel, as the panel decides which of the views
    // sends it.
    verifyMail->otpInput = verifyPhone->otpInput = panel->otpIPFld = Field("Code");

    sms->Btn_GenerateOtpPhoneView();
    ASSERT_TRUE(Run([&] { return Seen("otp sent via=PHONE"); }));
    CloseDialog();
    mail->Btn_GenerateOTPEmailView();
    ASSERT_TRUE(Run([&] { return Seen("otp sent via=EMAIL"); }));
    EXPECT_TRUE(panel->isEmailOtpActive);
    EXPECT_FALSE(panel->isPhoneOtpActive);

    // A three-character code stays on the device.
    panel->otpIPFld->SetText("123");
    panel->OnOTPVerified();
    EXPECT_EQ(test_support::DialogText(), "Alert! Please Enter Valid OTP");
    CloseDialog();

    server.ClearRequests();
    // "0000" has the four characters the device asks for, so each round reaches the server and is
    // refused there. Waiting for the dialog each time keeps the requests one after another.
    for (int i = 0; i < 5; ++i) {
        panel->otpIPFld->SetText("0000");
        panel->OnOTPVerified();
        ASSERT_TRUE(RunUntilDialog());
        CloseDialog();
    }
    // The right code, but after five wrong ones it is refused as well.
    panel->otpIPFld->SetText(LastCode("EMAIL"));
    panel->OnOTPVerified();
    ASSERT_TRUE(RunUntilDialog());
    EXPECT_EQ(CommonUIDialogBox::Current()->title, "ALERT!!");
    // Time enough for a retry to show up in the server's list, if the client were to send one.
    engine.RunFor(10);
    // Not repeated, and each went to the e-mail kind.
    const auto verifies = test_support::RequestsTo(server, "player/v1/player/otp/verify-otp/");
    // Five wrong codes and the right one make 6; a repeated request would make it more.
    ASSERT_EQ(verifies.size(), 6u);
    for (const auto& r : verifies)
        EXPECT_NE(r.body.find("\"otpReceiverType\":\"EMAIL\""), std::string::npos);
}

// The whole way for a phone: ask for a code, read it from the server's outbox, send it back.
TEST_F(AccountScreens, APhoneCodeFromTheOutboxVerifiesThePhone) {
    auto* panel = View<ViewOtpVerifyPanel>("OtpPanel");
    auto* sms = View<GenerateOtpPhoneView>("Sms");
    sms->phoneTextFld = GameObject::CreateUI("PhoneText")->AddComponent<engine::Text>();
    sms->phoneTextFld->SetText("5550100");
    auto* verifyPhone = View<VerifyOtpPhoneView>("VerifyPhone");
    verifyPhone->otpInput = panel->otpIPFld = Field("Code");
    sms->Btn_GenerateOtpPhoneView();
    ASSERT_TRUE(Run([&] { return Seen("otp sent via=PHONE"); }));
    CloseDialog();
    panel->otpIPFld->SetText(LastCode("PHONE"));
    panel->OnOTPVerified();
    ASSERT_TRUE(Run([&] { return Seen("otp verified via=PHONE"); }));
    EXPECT_EQ(CommonUIDialogBox::Current()->title, "Congratulations!");
    // Asks the server's own record, since the dialog alone would only show what the client
    // believes.
    EXPECT_TRUE(server.FindPlayer(devserver::kDemoEmail)->phoneVerified);
}

// The first try passes the checks on the device, as the new password and its confirmation agree,
// so the refusal comes from the server and its detail is what the dialog shows.
TEST_F(AccountScreens, PasswordChangeShowsTheCurrentPasswordDetailThenSucceeds) {
    auto* view = View<ChangePasswordView>("ChangePassword");
    view->currPasswordInput = Field("Current", "Wrong#1234");
    view->newPasswordInput = Field("New", "Fresh#5678");
    view->confirmPasswordInput = Field("Confirm", "Fresh#5678");
    view->On_ChangePasswordClicked();
    ASSERT_TRUE(RunUntilDialog());
    EXPECT_EQ(test_support::DialogText(), "ALERT!! Current password is incorrect");
    CloseDialog();
    // Only the current password is typed again: the other two fields must have kept their text
    // after the refusal for this second try to pass.
    view->currPasswordInput->SetText(devserver::kDemoPassword);
    view->On_ChangePasswordClicked();
    ASSERT_TRUE(Run([&] { return Seen("password changed"); }));
    EXPECT_EQ(CommonUIDialogBox::Current()->title, "Success ");
    // Success empties the field, so the new password does not stay on the screen.
    EXPECT_EQ(view->newPasswordInput->text(), "");
    // Hands both passwords to the search in TearDown().
    codes_ = {devserver::kDemoPassword, "Fresh#5678"};
    // A plain HTTP client beside the game client: a login with the new password proves that the
    // server took it.
    auto http = test_support::LoopbackClient(server.Port());
    EXPECT_EQ(test_support::Status(http->Post(
                  "/player/v1/login", test_support::LoginBody(devserver::kDemoEmail, "Fresh#5678"),
                  "application/json")),
              200);
}

// A plus sign in a URL can be read as a blank, so the address must be sent as %2B. If it were not,
// the server would look for another player and no code would come.
TEST_F(AccountScreens, ResetWithAPlusAddressEndToEnd) {
    auto http = test_support::LoopbackClient(server.Port());
    nlohmann::json registration = {{"deviceInfo", test_support::DeviceInfo()},
                                   {"confirmPassword", "Old#12345"},
                                   {"email", "ada+casino@example.com"},
                                   {"firstName", "Ada"},
                                   {"lastName", "Lovelace"},
                                   {"password", "Old#12345"},
                                   {"playerRegistrationType", "APP_REGISTRATION"},
                                   {"isEncrypt", false},
                                   {"inviteCode", ""}};
    ASSERT_EQ(test_support::Status(
                  http->Post("/player/v1/registration", registration.dump(), "application/json")),
              200);

    auto* first = View<SendOtpForForgotPasswordView>("ForgotPasswordCanvas");
    // The blanks around the address must be trimmed before it is sent.
    first->emailInput = Field("Email", " ada+casino@example.com ");
    first->sendOTPByEmailScreen = GameObject::CreateUI("SendCode");
    auto* second = View<VerifyOtpForForgotPasswordView>("SetPassword");
    // Both steps hold the same second screen: the first opens it, the second closes it when done.
    first->setForgotPWDScreen = second->setForgotPWDScreen = second->gameObject();
    second->otpInput = Field("Code");
    second->newPasswordInput = Field("New", "Next#2468");
    second->confirmPasswordInput = Field("Confirm", "Next#2468");
    first->On_SendOtpBtnClicked();
    ASSERT_TRUE(Run([&] { return Seen("password reset step=code"); }));
    // The address the code goes to is in the request's path, never in its request line.
    const auto sent = Matching("request method=.* url=.*generate-otp-reset-password/");
    ASSERT_EQ(sent.size(), 1u);
    // The path ends in stars where the address stood, while the rest of the request line stays
    // readable.
    EXPECT_NE(sent[0].find("generate-otp-reset-password/***\" status=200"), std::string::npos)
        << sent[0];
    // The address as typed, as encoded in the URL, and a piece of it that both forms share;
    // TearDown() looks for all three.
    for (const char* address : {"ada+casino@example.com", "ada%2Bcasino%40example.com", "casino"})
        codes_.push_back(address);
    CloseDialog();
    engine.RunFor(1);
    // Read only after the first step was seen to finish, as the code is not in the outbox before
    // that.
    second->otpInput->SetText(LastCode("EMAIL"));
    second->On_BtnVeryfiedClicked();
    ASSERT_TRUE(Run([&] { return Seen("password reset step=done"); }));
    EXPECT_EQ(CommonUIDialogBox::Current()->title, "Success ");
    codes_.push_back("Next#2468");
    EXPECT_EQ(
        test_support::Status(http->Post(
            "/player/v1/login", test_support::LoginBody("ada+casino@example.com", "Next#2468"),
            "application/json")),
        200);
    // Reopened, it starts at step 1 with empty fields.
    engine.RunFor(1);
    EXPECT_EQ(first->emailInput->text(), "");
    EXPECT_EQ(second->otpInput->text(), "");
    EXPECT_TRUE(first->sendOTPByEmailScreen->activeSelf());
    // This screen is hidden by its scale, not by being switched off, so its activeSelf() would not
    // tell.
    EXPECT_EQ(second->gameObject()->transform()->localScale.x, 0);
}

// Follows one request through its states: none, pending with 30 days, and none again after the
// cancel. The caption has to follow each change.
TEST_F(AccountScreens, DeletionRequestStatusAndCancel) {
    // These two texts are static and shared by the deletion views, so they are set before the
    // first view is made.
    DeletionTexts::deletionTxt = GameObject::CreateUI("Caption")->AddComponent<engine::Text>();
    DeletionTexts::cancelReqTimer = GameObject::CreateUI("Timer")->AddComponent<engine::Text>();
    auto* status = View<DeleteAccountRequestStatusView>("Status");
    engine.RunFor(0.1);
    ASSERT_TRUE(Run([&] { return Seen("account deletion state=none"); }));
    // Learning on opening that no deletion is pending is no news for the player, so no dialog may
    // show.
    EXPECT_FALSE(CommonUIDialogBox::Current().has_value());
    EXPECT_EQ(DeletionTexts::deletionTxt->plainText(), "Delete Account");

    auto* request = View<DeleteAccountRequestView>("Request");
    request->On_DeleteAccountRequestClicked();
    ASSERT_TRUE(Run([&] { return Seen("account deletion state=pending days=30"); }));
    EXPECT_EQ(DeletionTexts::deletionTxt->plainText(), "Account Deletion Status");
    CloseDialog();

    // A second status view fetches once and removes itself.
    server.ClearRequests();
    View<DeleteAccountRequestStatusView>("Status2");
    engine.RunFor(2);
    // The first view stays the instance; the second loses its component, while its game object
    // remains.
    EXPECT_EQ(DeleteAccountRequestStatusView::instance.get(), status);
    EXPECT_EQ(GameObject::FindInScenes("Status2")->GetComponent<DeleteAccountRequestStatusView>(),
              nullptr);
    EXPECT_EQ(
        test_support::CountRequests(server, "player/v1/player/check-account-deletion-status/"), 1u);

    // "state=none" was already logged when the status view opened. Without this the wait below
    // would be met by that old line.
    Forget();
    auto* cancel = View<DeleteAccountRequestCancelView>("Cancel");
    cancel->Btn_DeleteAccountRequest();
    ASSERT_TRUE(Run([&] { return Seen("account deletion state=none"); }));
    engine.RunFor(1);
    ASSERT_TRUE(CommonUIDialogBox::Current().has_value());
    EXPECT_EQ(CommonUIDialogBox::Current()->title, "Success ");
    EXPECT_EQ(DeletionTexts::deletionTxt->plainText(), "Delete Account");
    // 0 is how the server's record says that no deletion is scheduled.
    EXPECT_EQ(server.FindPlayer(devserver::kDemoEmail)->deletionScheduledAtMs, 0);
    // The texts belong to objects of this test's engine, so the static references are emptied
    // before it goes.
    DeletionTexts::deletionTxt = {};
    DeletionTexts::cancelReqTimer = {};
}

}  // namespace

namespace {

// Needs no server: the panel works on the preferences alone, which are opened in a directory of
// the test's own.
class ServerPicker : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SceneManager::Register("SplashScene", [](engine::Scene&) {});
        engine::Prefs::Open(dir.path() + "/prefs.db");
    }
    // The object is inactive while its fields are filled in, and SetActive(true) comes last, so
    // that the panel starts up with all of them in place.
    ServerSelectionPanel* MakePanel() {
        auto* go = GameObject::CreateUI("ServerSelection");
        go->SetActive(false);
        auto* panel = go->AddComponent<ServerSelectionPanel>();
        panel->dropDownServerSelection =
            GameObject::CreateUI("Servers", go)->AddComponent<engine::Dropdown>();
        panel->inputField = GameObject::CreateUI("Url", go)->AddComponent<engine::InputField>();
        panel->objectCustomUrlExample = GameObject::CreateUI("Example", go);
        go->SetActive(true);
        return panel;
    }

    engine::Engine engine{engine::EngineOptions{.seed = 5}};
    test_support::TempDataDir dir{"server-picker"};
};

TEST_F(ServerPicker, CustomIsEditableAndAnotherServerWipesTheStoreButThePushToken) {
    // The store is filled before the panel is made, so that the panel finds a saved address when
    // it starts.
    engine::Prefs::SetString("CUSTOM_SERVER_URL", "https://custom.example/");
    engine::Prefs::SetString("FCM Token", "device-1");
    engine::Prefs::SetString("REFRESH_TOKEN", "kept-until-a-change");
    ServerSelectionPanel* panel = MakePanel();
    // Seven entries, so index 6 is the last one: the custom server, the only choice tried here
    // that opens the address field.
    ASSERT_EQ(panel->dropDownServerSelection->options.size(), 7u);
    EXPECT_FALSE(panel->inputField->interactable);
    panel->ServerSelectionUpdated(6);
    EXPECT_TRUE(panel->inputField->interactable);
    EXPECT_TRUE(panel->objectCustomUrlExample->activeSelf());
    EXPECT_EQ(panel->inputField->text(), "https://custom.example/");

    // Back to the entry the panel started with. Looking at the custom entry in between must not
    // count as a change.
    panel->ServerSelectionUpdated(0);
    panel->TapOnStartGame();  // the same entry: the store stays
    EXPECT_EQ(engine::Prefs::GetString("REFRESH_TOKEN"), "kept-until-a-change");
    panel->ServerSelectionUpdated(6);
    panel->inputField->SetText("https://other.example/");
    panel->TapOnStartGame();
    // A change of server drops the tokens of the old one. The push token belongs to the device, so
    // it is kept, and the new choice and address must be in the store after the wipe.
    EXPECT_FALSE(engine::Prefs::HasKey("REFRESH_TOKEN"));
    EXPECT_EQ(engine::Prefs::GetString("FCM Token"), "device-1");
    EXPECT_EQ(engine::Prefs::GetInt("SERVER_SELECTION_INDEX"), 6);
    EXPECT_EQ(engine::Prefs::GetString("CUSTOM_SERVER_URL"), "https://other.example/");
    // The endpoint table keeps its own base address.
    EXPECT_EQ(WebApiUrls::BaseURL.find("other.example"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(AccountScreens, AVerifiedPhoneLocksThreeRowsAndAValidationErrorShowsItsFirstDetail) {
    auto* editor = View<ViewEditProfileCanvas>("Editor");
    editor->displayNameFld = Field("DisplayName");
    editor->phNoFld = Field("Phone");
    editor->countryDrpDwn = GameObject::CreateUI("Country")->AddComponent<engine::Dropdown>();
    editor->stateDrpDwn = GameObject::CreateUI("State")->AddComponent<engine::Dropdown>();
    editor->countryListObj = GameObject::CreateUI("CountryRow");
    editor->stateListObj = GameObject::CreateUI("StateRow");
    editor->phNoObj = GameObject::CreateUI("PhoneRow");
    // Set straight in the client's copy of the profile, so no code has to be verified first.
    Classes::instance->playerProfRes.player.phoneVerified = true;
    Classes::instance->playerProfRes.player.displayName = "Ada";
    editor->OnDisaplyEditScreen();
    EXPECT_FALSE(editor->phNoFld->interactable);
    EXPECT_FALSE(editor->countryDrpDwn->interactable);
    EXPECT_FALSE(editor->stateDrpDwn->interactable);
    // Half transparent is how a locked row looks; the checks above cover that it cannot be used
    // either.
    for (auto* row : {&editor->countryListObj, &editor->stateListObj, &editor->phNoObj})
        EXPECT_FLOAT_EQ((*row)->GetComponent<engine::CanvasGroup>()->alpha, 0.5f);

    // The form has to pass CheckForm() or no request would be sent. Index 1 is "Niger", the name
    // comes from the profile set above, and the phone is filled in below.
    editor->countryDrpDwn->AddOptions(std::vector<std::string>{"Select", "Niger"});
    editor->countryDrpDwn->SetValueWithoutNotify(1);
    editor->phNoFld->SetText("555");
    struct Case {
        std::string details, shown;
    };
    // First means first in the server's text, not in the alphabet: "phone" is shown although
    // "city" would sort before it. With no details at all nothing is shown.
    const Case cases[] = {
        {R"({"phone":"Phone is taken","city":"City?"})", "ALERT!! Phone is taken"},
        {R"({"state":"Unknown state","phone":"Phone is taken"})", "ALERT!! Unknown state"},
        {R"({})", ""},
    };
    for (const Case& c : cases) {
        // The next PUT to this path is answered with a 400 whose details are those of the case.
        server.Script("player/v1/player/profile",
                      {400,
                       R"({"status":"Bad Request","code":400,"message":"VALIDATION ERROR",)"
                       R"("fieldErrorDetails":)" +
                           c.details + "}",
                       0, false, "PUT"});
        editor->Btn_UpdatePlayerProfile();
        // Waits for the request, not for a dialog, because the last case must show none. The half
        // second after it leaves time for the answer to be handled.
        ASSERT_TRUE(Run(
            [&] { return test_support::CountRequests(server, "player/v1/player/profile") > 0; }));
        engine.RunFor(0.5);
        EXPECT_EQ(test_support::DialogText(), c.shown) << c.details;
        CloseDialog();
        // The wait above looks for a count over 0, so a request left from this round would end the
        // next round's wait too early.
        server.ClearRequests();
    }
}

// The details name just the confirmation field, and for that one the view has no message to show.
TEST_F(AccountScreens, APasswordValidationErrorOnlyOnTheConfirmationShowsNothing) {
    auto* view = View<ChangePasswordView>("ChangePassword");
    view->currPasswordInput = Field("Current", devserver::kDemoPassword);
    view->newPasswordInput = Field("New", "Fresh#5678");
    view->confirmPasswordInput = Field("Confirm", "Fresh#5678");
    server.Script("player/v1/password/change",
                  {400,
                   R"({"status":"Bad Request","code":400,"message":"VALIDATION ERROR",)"
                   R"("fieldErrorDetails":{"confirmPassword":"Does not match"}})",
                   0, false, "PUT"});
    view->On_ChangePasswordClicked();
    ASSERT_TRUE(
        Run([&] { return test_support::CountRequests(server, "player/v1/password/change") > 0; }));
    engine.RunFor(1);
    EXPECT_FALSE(CommonUIDialogBox::Current().has_value());
    // The refusal must not make the client send the change a second time.
    EXPECT_EQ(test_support::CountRequests(server, "player/v1/password/change"), 1u);
    codes_ = {devserver::kDemoPassword, "Fresh#5678"};
}

}  // namespace

namespace {

// One button leads to two panels: OpenDeletion() opens the request panel while no deletion is
// pending and the pending panel after one was asked for.
TEST_F(AccountScreens, TheSettingsPanelsOpenByTheDeletionState) {
    auto* root = GameObject::CreateUI("Settings");
    root->SetActive(false);
    auto* caption = GameObject::CreateUI("Caption", root)->AddComponent<engine::Text>();
    AccountSettingsPanels* panels = AccountSettingsPanels::Add(root, caption);
    root->SetActive(true);
    // The state has to be known before OpenDeletion() is called, as it chooses the panel by it.
    ASSERT_TRUE(Run([&] { return Seen("account deletion state=none"); }));
    EXPECT_EQ(caption->plainText(), "Delete Account");
    panels->OpenDeletion();
    EXPECT_TRUE(panels->deleteRequestPanel->activeSelf());
    panels->deleteRequestPanel->GetComponent<DeleteAccountRequestView>()
        ->On_DeleteAccountRequestClicked();
    ASSERT_TRUE(Run([&] { return Seen("account deletion state=pending days=30"); }));
    CloseDialog();
    engine.RunFor(1);
    // The request panel closes by itself once the request went through.
    EXPECT_FALSE(panels->deleteRequestPanel->activeSelf());
    panels->OpenDeletion();
    EXPECT_TRUE(panels->pendingDeletionPanel->activeSelf());
    // text() keeps the markup, so the bold tags around the 30 days can be checked; plainText() is
    // used for the captions.
    EXPECT_NE(panels->cancelReqTimer->text().find("<b>30</b>"), std::string::npos);
    panels->OpenChangePassword();
    EXPECT_TRUE(panels->changePasswordPanel->activeSelf());
    // Static, as in the deletion test above: emptied before the engine takes the text objects with
    // it.
    DeletionTexts::deletionTxt = {};
    DeletionTexts::cancelReqTimer = {};
}

}  // namespace

namespace {

// Covers two refusals of the same view: one made on the device and one sent by the server.
TEST_F(AccountScreens, TheOneStepResetCanvasShowsItsOwnRefusal) {
    auto* view = View<ViewForgotpasswordCanvas>("OneStep");
    view->emailInput = Field("Email", "not-an-address");
    view->Btn_GenerateOTPEmailView();
    // Checked with no engine run in between, so this dialog comes from the device's own check of
    // the address and not from an answer.
    ASSERT_TRUE(CommonUIDialogBox::Current().has_value());
    EXPECT_EQ(CommonUIDialogBox::Current()->title, "ALERT!!");
    CloseDialog();
    server.Script("player/v1/password/public/generate-otp-reset-password/",
                  {400, R"({"status":"Bad Request","code":400,"message":"No such player"})", 0,
                   false, "POST"});
    // A well-formed address gets past that check, so the scripted 400 answers and its message is
    // shown as it is.
    view->emailInput->SetText("ada@example.com");
    view->Btn_GenerateOTPEmailView();
    ASSERT_TRUE(RunUntilDialog());
    EXPECT_EQ(test_support::DialogText(), "ALERT!! No such player");
}

}  // namespace
