// Identity verification: the status view, the screen's steps by stored status, the form's
// checks, the service client against the devserver's stand-in, and a whole verification by
// taps with the camera stand-in.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "client/account/CheckKycStatusView.h"
#include "client/account/UI_Veriff.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/CommonUIDialogBox.h"
#include "devserver/Server.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Hmac.h"
#include "engine/Log.h"
#include "engine/Photos.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Texture.h"
#include "engine/Transcript.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Resources.h"
#include "tests/support/ClientTestKit.h"

using namespace client;
using engine::GameObject;
using nlohmann::json;

namespace {

constexpr const char* kKey = "0f1e2d3c-4b5a-4968-8776-a5b4c3d2e1f0";
// The server and the client settings are given this same pair, so a signature computed in a test
// from this value can be compared with the one the client sent.
constexpr const char* kSecret = "9a8b7c6d-5e4f-4a3b-9c2d-1e0f9a8b7c6d";
constexpr const char* kPanel = "UI_VeriffCanvas(Clone)/Panel/";
// The engine's clock starts here, in milliseconds since 1970. It fixes what the tests expect of
// the calendar: the last birth year offered is 2025 - 19 = 2006, and a session's timestamp carries
// this day, whenever the tests are run.
constexpr int64_t kJune2025 = 1'748'736'000'000;

std::string P(const std::string& rest) {
    return kPanel + rest;
}

// Fixture for the verification screen, with one local server playing two parts: the player API
// that reports the stored status, and the verification service under the kyc/ path. Tests put a
// status into the response store or let it be fetched, open the screen, and then read the visible
// step, the requests and the transcript. SetUp signs a player in and waits out the first status
// fetch, so request counts in the tests start from one.
class Verification : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    void SetUp() override {
        test_support::ClearTokens();
        devserver::ServerOptions options;
        options.seed = 31;
        options.control = true;
        options.kycPublicKey = kKey;
        options.kycPrivateKey = kSecret;
        server.Start(options);
        auto& settings = engine::Settings::Global();
        // The settings are global to the process and outlast a test, so all six are written again
        // here. The base address can be set only now, because it is taken from the running server.
        settings.Override("kycBaseUrl", server.BaseUrl() + "kyc/v1/sessions/");
        settings.Override("kycPublicKey", kKey);
        settings.Override("kycPrivateKey", kSecret);
        settings.Override("kycCallbackUrl", "https://example.com/verified");
        settings.Override("cameraPicture", "");
        settings.Override("cameraPermission", "");
        test_support::StartClientServices(server, dir.path());
        // Signing in switches to the lobby. An empty scene under that name lets the switch finish
        // without building the real lobby.
        engine::SceneManager::Register("LobbyScene", [](engine::Scene&) {});
        capture = std::make_unique<engine::TranscriptCapture>();
        logs = std::make_unique<engine::LogCapture>();
        ASSERT_TRUE(test_support::SignInDemoPlayer(engine));
        engine.RunFor(3.0);  // the scene switch's cover fades away
        status = GameObject::Create("KycStatus")->AddComponent<CheckKycStatusView>();
        // Waiting for the view's first fetch here keeps it from landing in the middle of a test,
        // where it could overwrite a status set by hand or upset a count.
        ASSERT_TRUE(Run([&] { return Fetches() == 1; }));  // the view's own fetch at start
        engine.RunFor(0.2);
        Forget();
    }
    // Runs after each test, so whatever path a test takes is also checked for leaks. The names
    // looked for are those the tests type into the form. Both captures have to be read before they
    // are reset below. A test that calls Forget has dropped its earlier transcript lines, so the
    // search covers what came after; the log entries go back to SetUp.
    void TearDown() override {
        // Neither key nor signature, nor what the player typed, reaches a log or transcript.
        for (const auto& entry : logs->Entries())
            for (const char* secret : {kKey, kSecret, "Lovelace", "X1234567"})
                EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
        for (const std::string& line : Lines())
            for (const char* secret : {kKey, kSecret, "Lovelace", "X1234567", "1990"})
                EXPECT_EQ(line.find(secret), std::string::npos) << line;
        capture.reset();
        logs.reset();
    }

    bool Run(const std::function<bool()>& done, double limit = 30) {
        return engine.RunUntil(done, limit);
    }
    // Counts from the start of the server and so includes the fetch made in SetUp: a value of 2 in
    // a test means one further fetch.
    size_t Fetches() { return test_support::CountRequests(server, VeriffPath()); }
    // Built from the signed-in player's id on each call, so it is right only after the sign-in in
    // SetUp.
    std::string VeriffPath() {
        return "player/v1/player/veriff/" + Classes::instance->playerProfRes.player.id;
    }
    // Keeps the order of arrival and leaves out the player API, so front() is the session request
    // and back() the latest thing sent to the service. It returns copies, which stay valid while
    // further requests come in.
    std::vector<devserver::LoggedRequest> ServiceRequests() {
        std::vector<devserver::LoggedRequest> out;
        for (auto& r : server.Requests())
            if (r.path.starts_with("kyc/")) out.push_back(r);
        return out;
    }
    UI_Veriff* Screen() {
        GameObject* panel = GameObject::FindInScenes("UI_VeriffCanvas(Clone)/Panel");
        return panel ? panel->GetComponent<UI_Veriff>() : nullptr;
    }
    // Opens the screen directly, without the fetch that CheckKycStatusView makes first for an
    // unverified player. That lets a test choose the stored status the screen starts from.
    UI_Veriff* Open() {
        CommonScreenControl::instance->OnVeriffPanel(CheckKycStatusView::kScreen);
        engine.RunFor(0.6);  // popped in
        return Screen();
    }
    // A reference into the store the client itself reads, so assigning through it changes what the
    // next opened screen sees.
    CheckKycStatusModule::Response& Stored() { return Classes::instance->checkKycStatusModuleRes; }
    // Which of the steps shows: form, photos, or the result child's name.
    std::string Step() {
        if (test_support::Shown(P("Form"))) return "form";
        if (test_support::Shown(P("Photos"))) return "photos";
        for (const char* child : {"VerifiedContainer", "InProgressContainer", "ExpiredContainer"})
            if (test_support::Shown(P("Result/") + child)) return child;
        return "none";
    }
    // Year, month and day are positions in the dropdowns, not values, and position 0 is the
    // heading. The years begin with 1925 at position 1, so 66 means 1925 + 65 = 1990. The document
    // type is left as the screen set it.
    void FillForm(UI_Veriff* v, const std::string& first, const std::string& last, int year,
                  int month, int day, const std::string& document) {
        v->firstNameInp->SetText(first);
        v->lastNameInp->SetText(last);
        v->yearDropDown->SetValue(year);
        v->monthDropDown->SetValue(month);
        v->dayDropDown->SetValue(day);
        v->documentIDInp->SetText(document);
    }
    // Destroys the whole canvas, which ends the screen without going through one of its buttons,
    // and does nothing if no screen is open. The short run lets the destruction take effect before
    // the next lookup.
    void CloseScreen() {
        engine::GameObject* root = GameObject::FindInScenes("UI_VeriffCanvas(Clone)");
        if (root) engine::Destroy(root);
        engine.RunFor(0.1);
    }

    devserver::Server server;
    engine::Engine engine{engine::EngineOptions{.seed = 6, .epochUtcMs = kJune2025}};
    std::unique_ptr<engine::TranscriptCapture> capture;
    std::unique_ptr<engine::LogCapture> logs;
    CheckKycStatusView* status = nullptr;
    test_support::TempDataDir dir{"verification"};
};

// ---- the screen by what is stored ----

TEST_F(Verification, TheStoredStatusChoosesTheStep) {
    // Either the profile's flag or code 9001 alone is enough for the verified step, and then
    // neither the dropdowns nor the session id are filled in. Code 9103 leads back to the form:
    // opening the screen clears the stored code, yet the screen still takes over the session id.
    const struct {
        bool verified;
        const char* code;
        const char* sessionId;
        const char* step;
        bool keptStatus;
        bool filled;
    } cases[] = {
        {true, "", "", "VerifiedContainer", true, false},
        {false, "9001", "s-1", "VerifiedContainer", true, false},
        {false, "", "", "form", true, true},
        {false, "7001", "s-1", "photos", true, true},
        {false, "9102", "s-1", "ExpiredContainer", true, true},
        {false, "9104", "s-1", "ExpiredContainer", true, true},
        {false, "9103", "s-1", "form", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.verified ? " verified" : ""));
        Classes::instance->playerProfRes.player.kycVerified = c.verified;
        Stored() = {};
        Stored().code = c.code;
        Stored().sessionId = c.sessionId;
        UI_Veriff* v = Open();
        ASSERT_TRUE(v);
        EXPECT_EQ(Step(), c.step);
        EXPECT_EQ(Stored().code, c.keptStatus ? c.code : "");
        EXPECT_EQ(v->yearDropDown->options.size(), c.filled ? 83u : 0u);  // YYYY and 82 years
        EXPECT_EQ(v->sessionId, c.filled ? c.sessionId : "");
        CloseScreen();
    }
    Classes::instance->playerProfRes.player.kycVerified = false;
}

TEST_F(Verification, InProgressPollsOnceTheFetchedStatusIsThere) {
    server.Script(VeriffPath(), {200, R"({"code":"9001","sessionId":"s-9","createdAt":5})"});
    Stored().code = "7002";
    Stored().sessionId = "s-9";
    Open();
    EXPECT_EQ(Step(), "InProgressContainer");
    ASSERT_TRUE(Run([&] { return Stored().code == "9001"; }));
    // The answer reaches the store first and the screen follows at its next look, so for a moment
    // the two differ. Running a full interval of three seconds below makes sure that one look
    // falls inside it.
    EXPECT_EQ(Step(), "InProgressContainer");  // the poll looks every 3 s
    engine.RunFor(3.0);
    EXPECT_EQ(Step(), "VerifiedContainer");
    // OK forgets the status; the next opening starts from the form.
    ASSERT_TRUE(engine::EventSystem::ClickPath(P("Result/OkButton")));
    EXPECT_EQ(Step(), "form");
    EXPECT_EQ(Stored().code, "");
    // Reopened by an unverified player, the screen waits for a fresh status first.
    CloseScreen();
    const size_t before = Fetches();
    // This time the screen is opened through the status view. It must not be there right after the
    // call, and a single extra fetch has to bring it up.
    status->GetKycStatus(true);
    EXPECT_FALSE(Screen());
    ASSERT_TRUE(Run([&] { return Screen() != nullptr; }));
    EXPECT_EQ(Fetches(), before + 1);
}

TEST_F(Verification, FormChecksComeInOrderAndYearsEndNineteenYearsBack) {
    UI_Veriff* v = Open();
    ASSERT_TRUE(v);
    // One heading and 82 years: 1925 to 2006 inclusive is 2006 - 1925 + 1 = 82.
    ASSERT_EQ(v->yearList.size(), 83u);
    EXPECT_EQ(v->yearList[1], "1925");
    EXPECT_EQ(v->yearList.back(), "2006");
    EXPECT_EQ(v->dayList.back(), "31");
    EXPECT_EQ(v->monthList[7], "07");
    EXPECT_EQ(v->CountryDrop->options.size(), 1u);
    EXPECT_EQ(v->IdTypeSelectionDrop->options.size(), 4u);
    // Each of the first rows fills in one field more than the row before, so the message that
    // comes back shows which check is reached first. The document number is tried on both sides of
    // its limits: 5 and 10 characters are refused, 6 and 9 pass, and an empty message means that
    // the form is accepted. An empty number has its own message, not the one about length.
    const struct {
        const char* first;
        const char* last;
        int year, month, day;
        const char* document;
        const char* message;
    } cases[] = {
        {"", "", 0, 0, 0, "", "First name should not be empty"},
        {"A", "", 0, 0, 0, "", "Last name should not be empty"},
        {"A", "B", 0, 0, 0, "", "You must select Birth year"},
        {"A", "B", 5, 0, 0, "", "You must select Birth month"},
        {"A", "B", 5, 2, 0, "", "You must select Birth date"},
        {"A", "B", 5, 2, 31, "", "Document ID should not be empty"},
        {"A", "B", 5, 2, 31, "12345", "Document number has to be between 6 and 9 characters"},
        {"A", "B", 5, 2, 31, "1234567890", "Document number has to be between 6 and 9 characters"},
        {"A", "B", 5, 2, 31, "123456", ""},
        {"A", "B", 5, 2, 31, "123456789", ""},
    };
    for (const auto& c : cases) {
        FillForm(v, c.first, c.last, c.year, c.month, c.day, c.document);
        EXPECT_EQ(v->CheckValidationMessage(), c.message) << c.document;
    }
    FillForm(v, "Ada", "", 0, 0, 0, "");
    // The same check through the button: the message appears in a dialog and no session is
    // requested from the service.
    ASSERT_TRUE(engine::EventSystem::ClickPath(P("Form/NextButton")));
    EXPECT_EQ(test_support::DialogText(), "ALERT!! Last name should not be empty");
    engine.RunFor(0.5);
    EXPECT_TRUE(ServiceRequests().empty());
}

// ---- the service client against the stand-in ----

TEST_F(Verification, SessionPhotosAndPatchesAreSignedOverWhatIsSent) {
    UI_Veriff* v = Open();
    FillForm(v, "Ada", "Lovelace", 66, 7, 4, "X1234567");  // 1990-07-04
    v->OnNextButtonClick();
    // Waits for the transcript line of the patch as well as for the step, because the photos may
    // show before the patch is answered. Without it, the last request could still be the one that
    // created the session.
    ASSERT_TRUE(Run([&] { return Step() == "photos" && Seen("kyc patch status=started"); }));
    const auto created = ServiceRequests().front();
    EXPECT_EQ(created.method, "POST");
    EXPECT_EQ(created.path, "kyc/v1/sessions/");
    // The creating request carries the client key but no signature. The player's own login headers
    // must not be there either, since this request goes to the verification service and not to the
    // player API.
    EXPECT_EQ(created.Header("X-AUTH-CLIENT"), kKey);
    EXPECT_FALSE(created.HasHeader("X-HMAC-SIGNATURE"));
    EXPECT_FALSE(created.HasHeader("Authorization"));
    EXPECT_FALSE(created.HasHeader("Device-Action"));
    EXPECT_EQ(created.Header("Content-Type"), "application/json");
    const json body = json::parse(created.body);
    const json& verification = body["verification"];
    EXPECT_EQ(verification["callback"], "https://example.com/verified");
    EXPECT_EQ(verification["person"]["dateOfBirth"], "1990-07-04");
    EXPECT_EQ(verification["document"],
              (json{{"number", "X1234567"}, {"type", "PASSPORT"}, {"country", "US"}}));
    EXPECT_EQ(verification["vendorData"], Classes::instance->playerProfRes.player.id);
    // The date comes from the engine's fixed clock. The pattern asks for exactly seven digits
    // after the second and a closing Z.
    EXPECT_TRUE(std::regex_match(verification["timestamp"].get<std::string>(),
                                 std::regex(R"(2025-06-01T\d\d:\d\d:\d\d\.\d{7}Z)")));
    EXPECT_TRUE(Seen("kyc session status=success"));

    const std::string id = v->sessionId;
    ASSERT_FALSE(id.empty());
    const auto patch = ServiceRequests().back();
    EXPECT_EQ(patch.method, "PATCH");
    EXPECT_EQ(patch.path, "kyc/v1/sessions/" + id);
    // The signature is worked out again from the body as the server received it. Were the JSON
    // written out a second time between signing and sending, a changed space or key order would
    // already make the two differ.
    EXPECT_EQ(patch.Header("X-HMAC-SIGNATURE"), engine::HmacSha256Hex(kSecret, patch.body));
    EXPECT_EQ(json::parse(patch.body)["verification"]["status"], "started");
    // The started patch is followed by a status fetch, and changes no step.
    ASSERT_TRUE(Run([&] { return Fetches() == 2; }));
    EXPECT_EQ(Step(), "photos");

    // Takes the place of the camera: it records what the screen asks for and holds the answer back
    // until the test calls Answer, so the request can be checked first.
    engine::ScriptedPhotoSource camera(engine::ScriptedPhotoSource::Kind::Camera);
    const std::string shot = engine::Application::temporaryCachePath() + "/shot.jpg";
    // An output stream does not create missing directories, so the cache directory has to exist
    // before the picture is written.
    std::filesystem::create_directories(engine::Application::temporaryCachePath());
    {
        engine::Texture2D t;
        t.width = 1600;
        t.height = 900;
        // Four bytes per pixel, 1600 * 900 * 4 = 5,760,000 in total. One grey value for the whole
        // picture is enough, since its content is not looked at.
        t.rgba.assign(size_t(t.width) * t.height * 4, 77);
        const auto jpeg = t.EncodeToJPG(90);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before its path is handed over as the camera's answer.
        std::ofstream(shot, std::ios::binary)
            .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    }
    ASSERT_TRUE(engine::EventSystem::ClickPath(P("Photos/FaceButton")));
    ASSERT_EQ(camera.requests().size(), 1u);
    EXPECT_EQ(camera.requests()[0].maxSize, 1024);
    camera.Answer(shot);
    // The flag stands for an answered upload, not for a picture taken, so once it is set the last
    // request to the service is the upload.
    ASSERT_TRUE(Run([&] { return v->faceImage; }));
    const auto upload = ServiceRequests().back();
    EXPECT_EQ(upload.path, "kyc/v1/sessions/" + id + "/media");
    EXPECT_EQ(upload.Header("X-HMAC-SIGNATURE"), engine::HmacSha256Hex(kSecret, upload.body));
    EXPECT_EQ(json::parse(upload.body)["image"]["context"], "face");
    EXPECT_TRUE(json::parse(upload.body)["image"]["inflowFeedback"].get<bool>());
    EXPECT_FALSE(std::filesystem::exists(shot));  // gone once its upload answered
    EXPECT_TRUE(Seen("kyc upload context=face status=success"));
    EXPECT_TRUE(test_support::Shown(P("Photos/FaceButton/Photo")));
    EXPECT_FALSE(test_support::Shown(P("Photos/FaceButton/PersonIcon")));

    // Reads and the delete sign the session id alone.
    v->GetDecision(id);
    v->CallTODelete(id);
    ASSERT_TRUE(Run([&] { return ServiceRequests().size() >= 5; }));
    for (const auto& r : ServiceRequests())
        if (r.method == "GET" || r.method == "DELETE")
            EXPECT_EQ(r.Header("X-HMAC-SIGNATURE"), engine::HmacSha256Hex(kSecret, id)) << r.path;
}

// Sets the session and the photo flags by hand, so no picture is uploaded and what remains is the
// rule of the submit button itself. The first press has no photo, the second has two of three, and
// neither may send a patch.
TEST_F(Verification, SubmitNeedsThreeUploadsAndItsAnswerDecidesTheStep) {
    UI_Veriff* v = Open();
    v->NewSession("s-1");
    v->ShowPhotos();
    const std::string patchPath = "kyc/v1/sessions/s-1";
    v->OnSubmitButtonClick();
    v->faceImage = v->frontImage = true;
    v->OnSubmitButtonClick();
    engine.RunFor(0.5);
    EXPECT_EQ(test_support::CountRequests(server, patchPath), 0u);
    const size_t fetches = Fetches();
    // An accepted submit moves on and fetches the status again. A refusal stays on the photos but
    // fetches all the same, as the service did answer. When it can't be reached there is nothing
    // new to ask about, so no fetch follows.
    const struct {
        int status;  // 0: the service can't be reached
        const char* step;
        bool refetched;
    } cases[] = {
        {204, "InProgressContainer", true},
        {409, "photos", true},
        {0, "photos", false},
    };
    size_t expectedFetches = fetches;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Each round has to begin from the photos step with three uploads, because the accepted
        // submit of the first round has moved the screen on.
        v->ShowPhotos();
        v->faceImage = v->frontImage = v->backImage = true;
        if (c.status)
            server.Script(patchPath, {c.status, c.status == 204 ? "" : R"({"status":"fail"})"});
        else
            v->baseURL = "http://127.0.0.1:1/kyc/v1/sessions/";  // nothing listens there
        const size_t before = test_support::CountRequests(server, patchPath);
        v->OnSubmitButtonClick();
        // In the unreachable case no request arrives that could be waited for, so the second of
        // running time below has to be enough.
        if (c.status)
            ASSERT_TRUE(
                Run([&] { return test_support::CountRequests(server, patchPath) > before; }));
        engine.RunFor(1.0);
        EXPECT_EQ(Step(), c.step);
        // The flag adds 0 or 1, so over the three rows the expected count rises by one, by one
        // more, and then stays.
        expectedFetches += c.refetched;
        EXPECT_EQ(Fetches(), expectedFetches);
    }
}

TEST_F(Verification, ANewSessionClearsThePhotosAndDimsSubmit) {
    UI_Veriff* v = Open();
    v->NewSession("s-1");
    v->faceImage = v->frontImage = v->backImage = true;
    // Forced on first, so that finding it off afterwards shows that NewSession switched it off.
    // Photos belong to the session they were uploaded to, and a new one must not be submitted on
    // the strength of the old ones.
    v->submitButton->interactable = true;
    v->NewSession("s-2");
    EXPECT_FALSE(v->faceImage || v->frontImage || v->backImage);
    EXPECT_FALSE(v->submitButton->interactable);
    EXPECT_LT(v->submitButton->gameObject()->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

TEST_F(Verification, UnsetSettingsOrAPlainOutsideAddressSendNothing) {
    // In the last row the loopback address stands before the @ sign, where a URL keeps user
    // information; the host is what follows it. The address has to be judged by its real host, as
    // a comparison of its beginning would take it for a local one.
    const struct {
        const char* key;
        std::string value;
        const char* said;
    } cases[] = {
        {"kycPrivateKey", "", "kycPrivateKey is not set"},
        {"kycPublicKey", "", "kycPublicKey is not set"},
        {"kycCallbackUrl", "", "kycCallbackUrl is not set"},
        {"kycBaseUrl", "http://kyc.example.com/v1/sessions/", "must be an https address"},
        {"kycBaseUrl", "http://127.0.0.1:@kyc.example.com/v1/sessions/",
         "must be an https address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string kept = engine::Settings::Global().GetString(c.key);
        engine::Settings::Global().Override(c.key, c.value);
        UI_Veriff* v = Open();
        // The setting is put back before Next is pressed, and still nothing may be sent: the
        // screen works with the values it read when it was opened. Restoring it here also keeps
        // the change out of the following cases.
        engine::Settings::Global().Override(c.key, kept);
        FillForm(v, "Ada", "Lovelace", 66, 7, 4, "X1234567");
        v->OnNextButtonClick();
        engine.RunFor(1.0);
        EXPECT_TRUE(ServiceRequests().empty());
        bool said = false;
        for (const auto& entry : logs->Entries())
            said = said || entry.message.find(c.said) != std::string::npos;
        EXPECT_TRUE(said);
        CloseScreen();
    }
}

// ---- the status view ----

TEST_F(Verification, TheSettingsButtonOpensTheScreenOnlyOnceTheStatusIsStored) {
    // Verified: nothing is sent and the screen opens at once.
    Classes::instance->playerProfRes.player.kycVerified = true;
    status->GetKycStatus(true);
    EXPECT_TRUE(Screen());
    engine.RunFor(0.5);
    // Still the one fetch from SetUp, so a verified player's tap has asked the server for nothing.
    EXPECT_EQ(Fetches(), 1u);
    CloseScreen();

    Classes::instance->playerProfRes.player.kycVerified = false;
    status->GetKycStatus(true);
    EXPECT_FALSE(Screen());
    ASSERT_TRUE(Run([&] { return Screen() != nullptr; }));
    EXPECT_EQ(Fetches(), 2u);
    CloseScreen();

    // Four failures are scripted because the request is repeated: the count goes from 2 to 6, one
    // attempt and three retries, before the dialog comes up. With fewer of them a retry would get
    // a normal answer and the screen would open.
    for (int i = 0; i < 4; ++i) server.Script(VeriffPath(), {500, "{}"});
    status->GetKycStatus(true);
    ASSERT_TRUE(Run([] { return CommonUIDialogBox::Current().has_value(); }));
    EXPECT_EQ(test_support::DialogText(),
              "OOPS!! We have encountered a server error.Please try again later.");
    engine.RunFor(1.0);
    EXPECT_FALSE(Screen());
    EXPECT_EQ(Fetches(), 6u);
}

TEST_F(Verification, TwoTapsOpenOneScreen) {
    const std::string opened = "screen open name=CommonScreens/UI_VeriffCanvas";
    // Verified, the screen opens at once; unverified, both taps fetch before it opens.
    for (const bool verified : {true, false}) {
        SCOPED_TRACE(verified);
        // Clears the transcript per round, so the count of opened screens starts from zero for the
        // verified and the unverified player alike.
        Forget();
        Classes::instance->playerProfRes.player.kycVerified = verified;
        status->GetKycStatus(true);
        status->GetKycStatus(true);
        ASSERT_TRUE(Run([&] { return Screen() != nullptr; }));
        engine.RunFor(1.0);
        EXPECT_EQ(Count(opened), 1u);
        status->GetKycStatus(true);  // a tap while it shows
        engine.RunFor(1.0);
        EXPECT_EQ(Count(opened), 1u);
        size_t screens = 0;
        // Counts the canvases in the scene as well, because a second one lying on top of the first
        // would look the same to a lookup by name.
        for (GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            screens += root->name == "UI_VeriffCanvas(Clone)";
        EXPECT_EQ(screens, 1u);
        CloseScreen();
    }
    // Closed, the next tap opens a new one.
    status->GetKycStatus(true);
    ASSERT_TRUE(Run([&] { return Screen() != nullptr; }));
    // Two since the last Forget: the one from the unverified round and this one. Whatever holds
    // back a second screen must let go once the first is closed.
    EXPECT_EQ(Count(opened), 2u);
}

TEST_F(Verification, NoCapturedPhotoOutlivesTheScreen) {
    engine::ScriptedPhotoSource camera(engine::ScriptedPhotoSource::Kind::Camera);
    const std::string cache = engine::Application::temporaryCachePath();
    std::filesystem::create_directories(cache);
    // Writes a small picture into the cache directory, as a camera would leave it there, and
    // returns its path. The tests below then check whether that very file is gone.
    auto shoot = [&](const std::string& name) {
        engine::Texture2D t;
        t.width = t.height = 64;
        t.rgba.assign(size_t(t.width) * t.height * 4, 90);
        const auto jpeg = t.EncodeToJPG(90);
        std::ofstream(cache + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
        return cache + "/" + name;
    };
    UI_Veriff* v = Open();
    FillForm(v, "Ada", "Lovelace", 66, 7, 4, "X1234567");
    v->OnNextButtonClick();
    ASSERT_TRUE(Run([&] { return Step() == "photos"; }));

    // Closed while the upload is on its way.
    const std::string inFlight = shoot("capture-1-1.jpg");
    ASSERT_TRUE(engine::EventSystem::ClickPath(P("Photos/FaceButton")));
    camera.Answer(inFlight);
    // No frame has run since the camera answered, so the screen closes with the upload still open.
    // The file has to be removed by the closing, since the answer that would normally lead to it
    // no longer counts.
    CloseScreen();
    EXPECT_FALSE(std::filesystem::exists(inFlight));
    // Whether the upload reached the service before the close ended it depends on the
    // machine; either way its answer shows nothing.
    Run([&] {
        return !ServiceRequests().empty() && ServiceRequests().back().path.ends_with("/media");
    });
    engine.RunFor(0.5);
    EXPECT_FALSE(Seen("kyc upload"));

    // The camera answers after the screen closed.
    Open()->CameraOpenForFront(nullptr);
    CloseScreen();
    const std::string late = shoot("capture-2-2.jpg");
    // There is no screen left to take the picture, yet its file must not stay behind.
    camera.Answer(late);
    engine.RunFor(0.5);
    EXPECT_FALSE(std::filesystem::exists(late));
}

// ---- a whole verification by taps ----

TEST_F(Verification, ByTapsFormPhotosSubmitThenVerified) {
    status->GetKycStatus(true);
    ASSERT_TRUE(Run([&] { return Step() == "form"; }));
    engine::InputField* first =
        GameObject::FindInScenes(P("Form/FirstName"))->GetComponent<engine::InputField>();
    // The field is selected before typing, as a player would tap into it first. The tests above
    // set the text directly and do not cover this way in.
    first->Select();
    first->TypeText("Ada");
    for (const auto& [path, text] : std::vector<std::pair<const char*, const char*>>{
             {"Form/LastName", "Lovelace"}, {"Form/DocumentId", "X1234567"}}) {
        auto* field = GameObject::FindInScenes(P(path))->GetComponent<engine::InputField>();
        field->Select();
        field->TypeText(text);
    }
    // Positions again, with 0 as the heading: 66 stands for 1990 and 7 for July.
    for (const auto& [path, index] : std::vector<std::pair<const char*, int>>{
             {"Form/Year", 66}, {"Form/Month", 7}, {"Form/Day", 4}, {"Form/DocumentType", 1}})
        ASSERT_TRUE(
            GameObject::FindInScenes(P(path))->GetComponent<engine::Dropdown>()->Choose(index))
            << path;
    ASSERT_TRUE(engine::EventSystem::ClickPath(P("Form/NextButton")));
    ASSERT_TRUE(Run([&] { return Step() == "photos"; }));
    EXPECT_FALSE(GameObject::FindInScenes(P("Photos/SubmitButton"))
                     ->GetComponent<engine::Button>()
                     ->IsInteractable());
    for (const char* button : {"FaceButton", "FrontButton", "BackButton"}) {
        ASSERT_TRUE(engine::EventSystem::ClickPath(P(std::string("Photos/") + button))) << button;
        // This pause is no wait for the upload, so several may be under way at the same time. The
        // wait below for the three flags covers them together.
        engine.RunFor(0.1);
    }
    ASSERT_TRUE(
        Run([&] { return Screen()->faceImage && Screen()->frontImage && Screen()->backImage; }));
    ASSERT_TRUE(engine::EventSystem::ClickPath(P("Photos/SubmitButton")));
    ASSERT_TRUE(Run([&] { return Step() == "InProgressContainer"; }));
    // The player does nothing more after the submit: the status has to reach the store by itself,
    // while the server marks the player as verified on its own side.
    ASSERT_TRUE(Run([&] { return Stored().code == "9001"; }));
    EXPECT_TRUE(server.FindPlayer(devserver::kDemoEmail)->kycVerified);
    // No captured photo is left in the cache.
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::Application::temporaryCachePath()))
        ADD_FAILURE() << "left behind: " << entry.path().filename();

    CloseScreen();
    status->GetKycStatus(true);
    ASSERT_TRUE(Run([&] { return Step() == "VerifiedContainer"; }));
    EXPECT_TRUE(Seen("kyc step name=photos"));
    // The devserver answers the submit with 200, while the scripted test above uses 204; both have
    // to lead to the in-progress step.
    EXPECT_TRUE(Seen("kyc patch status=submitted code=200"));
    EXPECT_TRUE(Seen("kyc status code=9001"));
    EXPECT_EQ(Count("kyc upload context=.* status=success"), 3u);
}

}  // namespace
