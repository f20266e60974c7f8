/*
 * Drives the support ticket canvas by taps on scene paths and checks the outcome in three places:
 * the client's transcript, the requests the devserver recorded and the scene objects. The fixture
 * signs in and stops in the lobby; OpenCanvas goes on to the open tab with its first list loaded.
 * Recorded requests add up over a test, so later counts include earlier steps. The pending picture
 * lives in Classes and the notification's ticket in GlobalData, both shared with the client. The
 * ticket type test needs no server and feeds its view directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "client/account/LoginViewControl.h"
#include "client/chat/SupportTicketViews.h"
#include "client/compose/SplashScene.h"
#include "client/core/AnimationManager.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/GlobalData.h"
#include "client/core/SceneLoader.h"
#include "client/lobby/LobbyManager.h"
#include "client/lobby/LobbyScene.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/Photos.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/support/ClientTestKit.h"
#include "tests/support/Files.h"
#include "tests/support/LobbyEntry.h"

using namespace client;

namespace {

// The name the canvas has once it is in the scene. OnCommonScreenGenerate is given the name
// without the "(Clone)" ending, while lookups and taps need it.
constexpr const char* kCanvas = "UI_SupportTicketCanvas(Clone)";

// The support ticket canvas from the lobby's chat button, by taps, against the devserver.
class SupportTickets : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    // The tutorial is stored as done before the lobby is entered. A fatal failure in here keeps
    // the test body from running, so each test can take the lobby as reached.
    void SetUp() override {
        server.Start({});
        engine = std::make_unique<engine::Engine>();
        test_support::StartClientServices(server, dir.path());
        test_support::StoreLobbyTutorialDone();
        ASSERT_TRUE(test_support::EnterLobbyAtLoginCanvas(*engine));
        engine->RunFor(2);
    }
    // The notification globals are static and one test sets them. They are reset here because that
    // test may stop at a failed ASSERT before the canvas has cleared them.
    void TearDown() override {
        GlobalData::isFromNotification = false;
        GlobalData::notificationId.clear();
        engine::Prefs::Close();
        engine.reset();
    }
    bool Run(const std::function<bool()>& done, double limit = 30) {
        return engine->RunUntil(done, limit);
    }
    bool Click(const std::string& path) { return engine::EventSystem::ClickPath(path); }
    // Prefixes a path inside the canvas, so At("Panel/OpenTab") gives
    // "UI_SupportTicketCanvas(Clone)/Panel/OpenTab".
    static std::string At(const std::string& rest) { return std::string(kCanvas) + "/" + rest; }
    // Takes the two taps from the lobby and waits for the open tab's list. That first list is
    // itself a get-tickets request, so ListBodies holds one entry when this returns.
    void OpenCanvas() {
        ASSERT_TRUE(Click("LiveChatCanvas/ChatButton"));
        engine->RunFor(0.5);
        ASSERT_TRUE(Click("LiveChatCanvas/ChatOptions/SupportButton"));
        ASSERT_TRUE(Run([&] { return Seen("ticket list tab=open"); }));
        engine->RunFor(1);
    }
    // The bodies of the list requests since the server started, oldest first. Nothing is removed
    // between steps, so a test compares the whole history or measures against an earlier size.
    std::vector<std::string> ListBodies() {
        std::vector<std::string> out;
        for (const auto& r : test_support::RequestsTo(server, "support/v1/support-request/get-tickets"))
            out.push_back(r.body);
        return out;
    }
    // Runs on for a second after the tap so that the dialog is gone before the next tap or the
    // next look at the dialog text.
    void OkDialog() {
        ASSERT_TRUE(Click("UI_DialogCanvas(Clone)/Panel/Buttons/OkButton"));
        engine->RunFor(1);
    }

    devserver::Server server;
    std::unique_ptr<engine::Engine> engine;
    engine::TranscriptCapture capture;
    test_support::TempDataDir dir{"support-tickets"};
};

// Compared with the recorded body as text, so key order and spacing count as well as the values.
// The closed tab's body differs in its pair of statuses alone.
constexpr const char* kOpenBody =
    R"({"directionId":"ASC","pageNumber":0,"pageSize":50,"sortById":"updatedAt","ticketStatus":["OPEN","IN_PROGRESS"]})";
constexpr const char* kClosedBody =
    R"({"directionId":"ASC","pageNumber":0,"pageSize":50,"sortById":"updatedAt","ticketStatus":["WONT_DO","RESOLVED"]})";

// One long session in which the steps build on each other: the reply goes to the ticket opened
// before it, and the new ticket is added to the list loaded before it. Moving a step changes the
// counts and rows that the later ones expect.
TEST_F(SupportTickets, TabsConversationReplyAndANewTicketByTaps) {
    OpenCanvas();
    EXPECT_TRUE(Seen("support canvas open"));
    EXPECT_TRUE(Seen("ticket list tab=open rows=2"));
    EXPECT_EQ(ListBodies(), (std::vector<std::string>{kOpenBody}));
    // Rows from the last entry down: n - 1 at the top; only the unread one has its badge.
    auto* content = engine::GameObject::FindInScenes(At("Panel/OpenList/Content"));
    ASSERT_TRUE(content);
    ASSERT_EQ(content->childCount(), 2);
    EXPECT_EQ(content->GetChild(0)->name, "1");
    EXPECT_EQ(content->GetChild(1)->name, "0");
    engine::GameObject* badge = content->GetChild(0)->Find("UnreadCountImage");
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_FALSE(content->GetChild(1)->Find("UnreadCountImage")->activeSelf());

    // The open tab again sends nothing; closed, then open, one each.
    ASSERT_TRUE(Click(At("Panel/OpenTab")));
    // A request that is not sent leaves nothing to wait for, so a second is allowed to pass before
    // the count is checked.
    engine->RunFor(1);
    EXPECT_EQ(ListBodies().size(), 1u);
    ASSERT_TRUE(Click(At("Panel/ClosedTab")));
    ASSERT_TRUE(Run([&] { return Seen("ticket list tab=closed rows=1"); }));
    engine->RunFor(1);
    ASSERT_TRUE(Click(At("Panel/OpenTab")));
    engine->RunFor(1);
    EXPECT_EQ(ListBodies(), (std::vector<std::string>{kOpenBody, kClosedBody, kOpenBody}));

    // The ticket in progress: its bubbles, read once after the answer, the row's badge gone.
    content = engine::GameObject::FindInScenes(At("Panel/OpenList/Content"));
    // Looked up again because the open list has been loaded anew since the first lookup, and the
    // earlier pointers may belong to rows of the old list.
    badge = content->GetChild(0)->Find("UnreadCountImage");
    ASSERT_TRUE(engine::EventSystem::ClickObject(content->GetChild(0)));
    ASSERT_TRUE(Run([&] { return Seen("ticket bubble side=staff"); }));
    EXPECT_TRUE(Seen("ticket open id=ticket-1002 ticket=TK1002 panel=open messages=2"));
    // Exactly one read-all request is expected, for the conversation as a whole and not one for
    // each of its two messages.
    EXPECT_EQ(test_support::CountRequests(server, "support/v1/support-request/message/read-all"), 1u);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(Count("ticket bubble side=player text=\"The daily bonus"), 1u);
    auto* view = ShowChatHistoryByTicketIdView::instance.get();
    // Bubbles are named by the index of their message: "0" is the player's first message and "1"
    // the staff's answer, which makes up the two messages logged above.
    auto* staff = view->openTicketChatParent->Find("1");
    ASSERT_TRUE(staff);
    EXPECT_FLOAT_EQ(staff->rectTransform()->anchoredPosition.x, 0);
    auto* player = view->openTicketChatParent->Find("0");
    // The player's bubble ends at the right edge: its x is the parent's width less its own. In a
    // parent 600 wide, a bubble of 400 stands at x 200, while the staff's stays at 0.
    EXPECT_FLOAT_EQ(player->rectTransform()->anchoredPosition.x,
                    view->openTicketChatParent->rectTransform()->rect().width -
                        player->rectTransform()->rect().width);
    engine->RunFor(1);

    // A reply: an empty field sends nothing; the text goes to the ticket shown.
    ASSERT_TRUE(Click(At("OpenTicketPanel/SendButton")));
    engine->RunFor(0.5);
    EXPECT_EQ(test_support::DialogText(), "ALERT!! This field should not be left blank");
    OkDialog();
    auto* reply = engine::GameObject::FindInScenes(At("OpenTicketPanel/Reply"))
                      ->GetComponent<engine::InputField>();
    reply->Select();
    reply->TypeText("Thanks");
    ASSERT_TRUE(Click(At("OpenTicketPanel/SendButton")));
    // The dialog's title has a space at its end, and the pattern has to keep it to match.
    ASSERT_TRUE(Run([&] { return Seen("dialog title=\"Success \" message=\"Chat history updated\""); }));
    const auto replies = test_support::RequestsTo(server, "support/v1/support-request/support-ticket-chat");
    // A single request also proves that the earlier tap with the empty field sent nothing, since
    // the record still covers that moment.
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].body, R"({"attachments":[],"chat":"Thanks","supportTicketId":"ticket-1002"})");
    OkDialog();

    // A new ticket: the form's checks in order, then the body and the reloaded open tab.
    AnimationManager::OpenPopup(engine::GameObject::FindInScenes(At("TicketForm")), false);
    engine->RunFor(1);
    // Both fields are empty at this tap and the title's message shows, so the title is checked
    // first. With a title typed, the same tap gets as far as the description.
    ASSERT_TRUE(Click(At("TicketForm/SubmitButton")));
    engine->RunFor(0.5);
    EXPECT_EQ(test_support::DialogText(), "ALERT!! The ticket title should not be left blank");
    OkDialog();
    auto* title = engine::GameObject::FindInScenes(At("TicketForm/Title"))->GetComponent<engine::InputField>();
    title->Select();
    title->TypeText("Demo ticket");
    ASSERT_TRUE(Click(At("TicketForm/SubmitButton")));
    engine->RunFor(0.5);
    EXPECT_EQ(test_support::DialogText(), "ALERT!! The support description should not be left blank");
    OkDialog();
    auto* type = engine::GameObject::FindInScenes(At("TicketForm/Type"))->GetComponent<engine::Dropdown>();
    ASSERT_EQ(type->options.size(), 4u);  // TRANSACTION last while the review flag is set
    EXPECT_EQ(type->options.back().text, "Transaction");
    // Index 1 is the review entry: the list shows the label, while the body further down carries
    // it as REVIEW.
    ASSERT_TRUE(type->Choose(1));
    auto* description = engine::GameObject::FindInScenes(At("TicketForm/Description"))->GetComponent<engine::InputField>();
    description->Select();
    description->TypeText("Where is it?");
    // Taken just before the tap as a baseline, so that the wait below asks for exactly one more
    // list request whatever the earlier steps have sent.
    const size_t before = ListBodies().size();
    ASSERT_TRUE(Click(At("TicketForm/SubmitButton")));
    ASSERT_TRUE(Run([&] { return Seen("ticket created ticket=TK1004 status=OPEN"); }));
    const auto adds = test_support::RequestsTo(server, "support/v1/support-request/add");
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0].body,
              R"({"attachments":[],"description":"Where is it?","ticketType":"REVIEW","title":"Demo ticket"})");
    ASSERT_TRUE(Run([&] { return ListBodies().size() == before + 1; }));
    EXPECT_EQ(ListBodies().back(), kOpenBody);  // reloaded though it was the tab shown
    EXPECT_EQ(title->text(), "");
    OkDialog();
    // The two rows from the start and the ticket just created.
    EXPECT_TRUE(Seen("ticket list tab=open rows=3"));

    ASSERT_TRUE(Click(At("Panel/CloseButton")));
    ASSERT_TRUE(Run([&] { return Seen("support canvas close"); }, 5));
    engine->RunFor(0.5);
    EXPECT_FALSE(engine::GameObject::FindInScenes(kCanvas));
}

}  // namespace

namespace {

// Scripts the server's answers to the creation request and checks the words shown and the number
// of requests for each. The form stays open and filled throughout, so the cases differ only in the
// answer.
TEST_F(SupportTickets, RejectedOrFailedCreationsShowTheirWordsAndRepeatOnlyTheServerErrors) {
    OpenCanvas();
    AnimationManager::OpenPopup(engine::GameObject::FindInScenes(At("TicketForm")), false);
    engine->RunFor(1);
    // Fills the fields with "A Title" and "A Description", so the form's own checks pass and each
    // tap below reaches the server.
    for (const char* field : {"Title", "Description"}) {
        auto* input = engine::GameObject::FindInScenes(At(std::string("TicketForm/") + field))
                          ->GetComponent<engine::InputField>();
        input->Select();
        input->TypeText(std::string("A ") + field);
    }
    auto error = [](const std::string& message, const engine::Json& fields) {
        return engine::Json{{"message", message}, {"fieldErrorDetails", fields}}.dump();
    };
    struct Case {
        int status;
        std::string body;
        size_t sent;         // requests, repeats included
        std::string dialog;  // what shows
    };
    // The cases run down the order in which a message is chosen: the title's, the description's,
    // the ticket type's, then the general one. An empty title message counts as none, so the
    // second case shows "Bad text". An empty body gives the fixed server error text, headed OOPS!!
    // for the 500 and ALERT!! for the 404.
    const Case cases[] = {
        {400, error("VALIDATION ERROR", {{"title", "Bad title"}, {"description", "Bad text"}}), 1,
         "ALERT!! Bad title"},
        {400, error("VALIDATION ERROR", {{"title", ""}, {"description", "Bad text"}}), 1,
         "ALERT!! Bad text"},
        // Nothing said for either field: the type's word, else the server's.
        {400, error("VALIDATION ERROR", {{"ticketType", "Bad type"}}), 1, "ALERT!! Bad type"},
        {400, error("VALIDATION ERROR", engine::Json::object()), 1, "ALERT!! VALIDATION ERROR"},
        {400, error("Too many tickets", engine::Json::object()), 1, "ALERT!! Too many tickets"},
        {404, "", 1, "ALERT!! We have encountered a server error.Please try again later."},
        {500, "", 4, "OOPS!! We have encountered a server error.Please try again later."},
    };
    size_t total = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // One scripted answer for each request expected, so that the repeats after a 500 fail in
        // the same way: that case queues four, for the first try and three repeats.
        for (size_t i = 0; i < c.sent; ++i)
            server.Script("support/v1/support-request/add", {c.status, c.body});
        ASSERT_TRUE(Click(At("TicketForm/SubmitButton")));
        // A single request is given 1.5 s, longer than the one-second gap, so an unwanted repeat
        // would show in the count. The repeated case is looked at after 0.5 s, before the first
        // repeat, and again after 4 s in all, when the repeats at about 1, 2 and 3 s are over.
        engine->RunFor(c.sent > 1 ? 0.5 : 1.5);
        if (c.sent > 1) {
            // One a second, the dialog only after the last.
            EXPECT_EQ(test_support::DialogText(), "");
            engine->RunFor(3.5);
        }
        // The server's count is never reset, so the expected number adds up over the cases: 1 to 6
        // for the single requests, then 10 after the four of the last case.
        total += c.sent;
        EXPECT_EQ(test_support::CountRequests(server, "support/v1/support-request/add"), total);
        EXPECT_EQ(test_support::DialogText(), c.dialog);
        OkDialog();
    }
    // The form kept what was typed.
    EXPECT_EQ(engine::GameObject::FindInScenes(At("TicketForm/Title"))
                  ->GetComponent<engine::InputField>()
                  ->text(),
              "A Title");
}

// Follows one pending upload through cancel, new ticket and reply. An empty id in the stored
// upload response is the sign that nothing is pending, and it has to be empty again after each of
// the three.
TEST_F(SupportTickets, APictureGoesWithTheNewTicketAndTheReplyAndIsDroppedAfterEach) {
    engine::ScriptedPhotoSource gallery(engine::ScriptedPhotoSource::Kind::Gallery);
    const std::string path = test_support::WritePngFile(dir.path() + "/receipt.png");
    // A reference to the client's own object, so each later look at it sees what the client has
    // stored or cleared by then.
    auto& stored = Classes::instance->uploadImageModuleRes;
    auto attach = [&](const std::string& button) {
        // The transcript keeps the lines of earlier uploads, so merely finding one would pass at
        // once from the second call on. The wait is for the count to rise above this one.
        const size_t uploads = Count("attachment uploaded");
        ASSERT_TRUE(Click(At(button)));
        ASSERT_EQ(gallery.pending(), 1u);
        gallery.Answer(path);
        ASSERT_TRUE(Run([&] { return Count("attachment uploaded") > uploads; }, 10));
        engine->RunFor(0.5);
    };
    auto input = [&](const std::string& where, const std::string& text) {
        auto* field = engine::GameObject::FindInScenes(At(where))->GetComponent<engine::InputField>();
        field->Select();
        field->TypeText(text);
    };
    // Builds the attachment as it stands in the request body. The comparison is by text, and here
    // contentType comes last, whereas the keys of the body around it are in alphabetical order.
    auto attachment = [](const UploadImageModule::Response& u) {
        return R"({"id":")" + u.id + R"(","name":")" + u.name + R"(","originalName":")" +
               u.originalName + R"(","contentType":")" + u.contentType + R"("})";
    };
    OpenCanvas();
    AnimationManager::OpenPopup(engine::GameObject::FindInScenes(At("TicketForm")), false);
    engine->RunFor(1);
    engine::GameObject* formPicture = engine::GameObject::FindInScenes(At("TicketForm/Picture"));
    ASSERT_TRUE(formPicture);
    EXPECT_FALSE(formPicture->activeSelf());

    // Attached, then cancelled: the preview hides and nothing is pending.
    attach("TicketForm/AttachButton");
    EXPECT_TRUE(formPicture->activeSelf());
    EXPECT_EQ(formPicture->GetComponent<engine::Image>()->sprite, "receipt.png");
    EXPECT_EQ(formPicture->Find("Name")->GetComponent<engine::Text>()->text(), "receipt.png");
    const auto parts = test_support::RequestsTo(server, "auth/v1/file/upload").back().parts;
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [](const auto& part) {
        return part.name == "actionType" && part.content == "SUPPORT";
    }));
    ASSERT_TRUE(Click(At("TicketForm/Picture/CancelButton")));
    EXPECT_FALSE(formPicture->activeSelf());
    EXPECT_TRUE(stored.id.empty());

    // Attached again and raised: the ticket carries it; the form is emptied of it.
    attach("TicketForm/AttachButton");
    // A copy, since auto drops the reference. It keeps the id and names for the checks below after
    // the client has emptied the original.
    const auto first = stored;
    input("TicketForm/Title", "Pictured");
    input("TicketForm/Description", "See the receipt.");
    ASSERT_TRUE(Click(At("TicketForm/SubmitButton")));
    ASSERT_TRUE(Run([&] { return Seen("ticket created .*status=OPEN"); }));
    // No type was chosen, so the ticket goes out with the dropdown's first entry, ISSUE.
    EXPECT_TRUE(Seen("ticket create type=ISSUE title=\"Pictured\" pictures=1"));
    EXPECT_EQ(test_support::RequestsTo(server, "support/v1/support-request/add").back().body,
              R"({"attachments":[)" + attachment(first) +
                  R"(],"description":"See the receipt.","ticketType":"ISSUE","title":"Pictured"})");
    EXPECT_TRUE(stored.id.empty());
    EXPECT_FALSE(formPicture->activeSelf());
    EXPECT_EQ(formPicture->GetComponent<engine::Image>()->sprite, "");
    OkDialog();
    // The server gives the new ticket its id, so it is read from the creation's answer. The
    // reply's transcript line and body are checked against it further down.
    const std::string ticket =
        Classes::instance->createSupportTicketModuleRes.value("id", std::string());
    ASSERT_TRUE(Run([&] { return Seen("ticket list tab=open rows=3"); }));
    engine->RunFor(1);

    // The new ticket's conversation shows the picture from the file store.
    auto* content = engine::GameObject::FindInScenes(At("Panel/OpenList/Content"));
    engine::GameObject* row = nullptr;
    // Row names are only positions in the list, so the new ticket's row is found by its title
    // text.
    for (int i = 0; i < content->childCount(); ++i)
        if (content->GetChild(i)->Find("Title")->GetComponent<engine::Text>()->text() == "Pictured")
            row = content->GetChild(i);
    ASSERT_TRUE(row);
    ASSERT_TRUE(engine::EventSystem::ClickObject(row));
    ASSERT_TRUE(Run([&] {
        return Seen("ticket bubble side=player text=\"See the receipt.\" picture=" + first.id);
    }));
    // The picture is fetched by the upload's id; the path ends in attachment.jpg although the file
    // was sent as receipt.png.
    ASSERT_TRUE(Run([&] { return test_support::CountRequests(server, "auth/v1/file/download/" + first.id + "/attachment.jpg") > 0; }, 10));
    engine->RunFor(1);

    // A reply with a picture: the body carries it, the reply line drops it.
    engine::GameObject* replyPicture = engine::GameObject::FindInScenes(At("OpenTicketPanel/Picture"));
    ASSERT_TRUE(replyPicture);
    attach("OpenTicketPanel/AttachButton");
    EXPECT_TRUE(replyPicture->activeSelf());
    const auto second = stored;
    // A different id shows that the reply carries an upload of its own and not the ticket's
    // picture left over.
    EXPECT_NE(second.id, first.id);
    input("OpenTicketPanel/Reply", "One more");
    ASSERT_TRUE(Click(At("OpenTicketPanel/SendButton")));
    ASSERT_TRUE(Run([&] { return Seen("dialog title=\"Success \" message=\"Chat history updated\""); }));
    EXPECT_TRUE(Seen("ticket reply id=" + ticket + " text=\"One more\" pictures=1"));
    EXPECT_EQ(test_support::RequestsTo(server, "support/v1/support-request/support-ticket-chat").back().body,
              R"({"attachments":[)" + attachment(second) + R"(],"chat":"One more","supportTicketId":")" +
                  ticket + R"("})");
    EXPECT_TRUE(stored.id.empty());
    EXPECT_FALSE(replyPicture->activeSelf());
    OkDialog();
}

TEST_F(SupportTickets, FromANotificationTheCanvasOpensOnTheTicketAndClosesWithIt) {
    // A resolved ticket opens in the closed panel; leaving it closes the whole canvas.
    GlobalData::isFromNotification = true;
    GlobalData::notificationId = "ticket-1003";
    // The flag and the ticket id have to be set before the canvas is generated, because it opens
    // on that ticket instead of waiting for a row to be tapped.
    CommonScreenControl::instance->OnCommonScreenGenerate("CommonScreens/UI_SupportTicketCanvas",
                                                          true);
    ASSERT_TRUE(Run([&] { return Seen("ticket open id=ticket-1003 .*panel=closed"); }));
    engine->RunFor(1);
    // The picture viewer and the new-ticket form close alone: the canvas stays on the ticket.
    auto* history =
        engine::GameObject::FindInScenes(kCanvas)->GetComponent<ShowChatHistoryByTicketIdView>();
    AnimationManager::OpenPopup(history->imageFullViewPanel.get(), true);  // a picture tapped
    engine->RunFor(1);
    ASSERT_TRUE(Click(At("PictureViewer/CloseButton")));
    engine->RunFor(1);
    EXPECT_FALSE(history->imageFullViewPanel->activeSelf());
    AnimationManager::OpenPopup(engine::GameObject::FindInScenes(At("TicketForm")), false);
    engine->RunFor(1);
    ASSERT_TRUE(Click(At("TicketForm/BackButton")));
    engine->RunFor(1);
    EXPECT_FALSE(engine::GameObject::FindInScenes(At("TicketForm"))->activeSelf());
    // Both popups have been closed by now, so a missing close line and a flag still set show that
    // neither took the canvas with it.
    EXPECT_FALSE(Seen("support canvas close"));
    EXPECT_TRUE(GlobalData::isFromNotification);
    EXPECT_TRUE(engine::GameObject::FindInScenes(At("ClosedTicketPanel"))->activeSelf());
    ASSERT_TRUE(Click(At("ClosedTicketPanel/BackButton")));
    ASSERT_TRUE(Run([&] { return Seen("support canvas close"); }, 5));
    EXPECT_FALSE(GlobalData::isFromNotification);

    // A ticket that cannot be had closes the canvas without a word.
    Forget();
    GlobalData::isFromNotification = true;
    GlobalData::notificationId = "ticket-none";
    CommonScreenControl::instance->OnCommonScreenGenerate("CommonScreens/UI_SupportTicketCanvas",
                                                          true);
    // The flag going back to false is the event to wait for, since no dialog announces the
    // failure.
    ASSERT_TRUE(Run([&] { return !GlobalData::isFromNotification; }));
    engine->RunFor(1);
    EXPECT_EQ(test_support::DialogText(), "");
    EXPECT_FALSE(engine::GameObject::FindInScenes(kCanvas));
    // Exactly one request: the failed fetch is not repeated.
    EXPECT_EQ(test_support::CountRequests(server, "support/v1/support-request/ticket-none"), 1u);
}

}  // namespace

namespace {

// Hands the same answer to the view twice under each setting of the flag and compares the whole
// list of options, so both the order and any leftovers count.
TEST(TicketTypes, TheReviewFlagAddsTransactionLastAndASecondAnswerAddsNothing) {
    engine::Engine e;
    auto* go = engine::GameObject::CreateUI("Types");
    auto* dropdown = go->AddComponent<engine::Dropdown>();
    auto* view = go->AddComponent<TicketTypeEnumView>();
    view->ticktTypeDrpDwn = dropdown;
    TicketTypeEnumModule::Response answer;
    // Transaction stands third here and not last, so finding it at the end shows that the view
    // moved it there.
    answer.data = {"Issue", "Review", "Transaction", "Feedback"};
    const bool saved = GlobalData::isIosSeletion;
    struct Case {
        bool review;
        std::vector<std::string> options;
    };
    const Case cases[] = {{true, {"Issue", "Review", "Feedback", "Transaction"}},
                          {false, {"Issue", "Review", "Feedback"}}};
    for (const Case& c : cases) {
        GlobalData::isIosSeletion = c.review;
        // The second call has to replace the options, not add to them: four stay four instead of
        // becoming eight. The case without the flag starts from the four options of the case
        // before, so it also shows that Transaction is taken out again.
        for (int twice = 0; twice < 2; ++twice) view->OnTicketEnumSet(answer);
        std::vector<std::string> shown;
        for (const auto& option : dropdown->options) shown.push_back(option.text);
        EXPECT_EQ(shown, c.options);
    }
    GlobalData::isIosSeletion = saved;
}

}  // namespace
