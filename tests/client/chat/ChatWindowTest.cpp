/*
 * Plays the lobby's live chat through taps on its canvas and checks what the player sees against
 * what the devserver received. The fixture starts the server, enters the lobby and waits for the
 * chat socket; OpenLiveChat then brings up the conversation that every window test starts from.
 * Messages come in by HTTP answers or as socket frames, turn into bubbles in the panel's lists and
 * leave transcript lines, which the tests wait for and count. Two plain tests need neither server
 * nor engine: they check the time text and the splitting of a message into bubbles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/account/LoginViewControl.h"
#include "client/chat/ChatBubbles.h"
#include "client/chat/ChatViews.h"
#include "client/chat/ChatWebSocketView.h"
#include "client/chat/LiveChatOrSupportView.h"
#include "client/compose/SplashScene.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/SceneLoader.h"
#include "client/core/WebApiUrls.h"
#include "client/lobby/LobbyManager.h"
#include "client/lobby/LobbyScene.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "engine/ui/EventSystem.h"
#include "engine/Photos.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/support/ClientTestKit.h"
#include "tests/support/Files.h"
#include "tests/support/LobbyEntry.h"
#include "tests/support/SocketPump.h"

using namespace client;

namespace {

constexpr const char* kCanvas = "LiveChatCanvas";

// The lobby's live chat against the devserver and its chat socket, driven by taps.
class ChatWindow : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    void SetUp() override {
        devserver::ServerOptions options;
        options.chatPort = 0;
        server.Start(options);
        // Held by pointer, so TearDown can end the engine at a chosen moment, after Prefs is
        // closed and while the server it talks to still exists.
        engine = std::make_unique<engine::Engine>();
        test_support::StartClientServices(server, dir.path());
        test_support::StoreLobbyTutorialDone();
        // Must be set before the lobby is entered, since the wait below counts on the view having
        // connected by itself.
        WebApiUrls::BaseURLWebSocket = server.ChatSocketUrl();
        ASSERT_TRUE(test_support::EnterLobbyAtLoginCanvas(*engine));
        ASSERT_TRUE(Run([] {
            return ChatWebSocketView::instance && ChatWebSocketView::instance->isConnected;
        }));
        engine->RunFor(2);
    }
    void TearDown() override {
        WebApiUrls::BaseURLWebSocket.clear();
        engine::Prefs::Close();
        engine.reset();
    }

    bool Run(const std::function<bool()>& done, double limit = 30) {
        return engine->RunUntil(done, limit);
    }
    bool Click(const std::string& path) { return engine::EventSystem::ClickPath(path); }
    static std::string At(const std::string& rest) { return std::string(kCanvas) + "/" + rest; }

    // Opens live chat from the chat button and waits for the whole conversation.
    void OpenLiveChat() {
        ASSERT_TRUE(Click(At("ChatButton")));
        engine->RunFor(0.5);
        ASSERT_TRUE(Click(At("ChatOptions/LiveChatButton")));
        ASSERT_TRUE(Run([&] { return Seen("chat bubble side=agent kind=unread .*new games"); }));
        engine->RunFor(0.5);
    }
    void Push(const engine::Json& body) {
        ASSERT_EQ(server.ChatPushJson(body.dump()), "");
    }
    // For lines that follow a socket frame: the frame arrives in real time, which Run's virtual
    // limit doesn't measure.
    bool PumpFor(const std::string& pattern) {
        return test_support::PumpUntil(*engine, [&] { return Seen(pattern); });
    }

    static LiveChatOrSupportView& Panel() { return *LiveChatOrSupportView::instance; }
    static engine::GameObject* Content() {
        return FindByIdWithMessagesView::instance->openChatContent->gameObject();
    }
    // The conversation's bubbles from the top down.
    static std::vector<engine::GameObject*> BubblesTopDown() {
        std::vector<engine::GameObject*> out;
        for (auto& b : Panel().totalChatHistory)
            if (b) out.push_back(b.get());
        // Sorted by place and not by list order, so the order checks test what is on screen. y
        // grows upwards, so the greatest comes first.
        std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) {
            return a->rectTransform()->anchoredPosition.y > b->rectTransform()->anchoredPosition.y;
        });
        return out;
    }
    // Gives an empty string when the bubble has no description object, so callers can compare
    // without a null check.
    static std::string TextOf(engine::GameObject* bubble) {
        engine::GameObject* go = bubble->Find("ChatParent/ChatDescription");
        return go ? go->GetComponent<engine::Text>()->text() : std::string();
    }

    devserver::Server server;
    std::unique_ptr<engine::Engine> engine;
    engine::TranscriptCapture capture;
    test_support::TempDataDir dir{"chat-window"};
};

TEST_F(ChatWindow, LiveChatByTapsPagesSendsAndGetsTheAnswerAndReadMark) {
    OpenLiveChat();
    // The create request, then the list, then the chat with the parent account.
    EXPECT_EQ(test_support::CountRequests(server, "chat/v1/chat-request/"), 1u);
    // Both counts are 1 although one path begins with the other, so a path is counted as a whole
    // and not as a prefix.
    EXPECT_EQ(test_support::CountRequests(server, "chat/v1/chat-request/search"), 1u);
    const std::string chat = GlobalData::chatTicketID();
    ASSERT_FALSE(chat.empty());
    EXPECT_TRUE(Seen("chat window open chat=" + chat + " messages=10 unread=2"));

    // Oldest at the top; a message with two pictures gives its text and two picture bubbles
    // (t, t+1, t+2); the divider stands right above the first unread message.
    auto bubbles = BubblesTopDown();
    // Twelve messages, ten read and two unread: eleven give one bubble each and the one with two
    // pictures gives three, 11 + 3 = 14.
    ASSERT_EQ(bubbles.size(), 14u);
    // A bubble is named by its time in milliseconds, so names compared as numbers give the order
    // in time.
    for (size_t i = 1; i < bubbles.size(); ++i)
        EXPECT_LT(std::stoll(bubbles[i - 1]->name), std::stoll(bubbles[i]->name)) << i;
    // Places 9 to 11 belong to the message with pictures: text at t, first picture at t + 1,
    // second at t + 2. The two unread messages follow at 12 and 13.
    const int64_t pictures = std::stoll(bubbles[10]->name);
    EXPECT_EQ(TextOf(bubbles[9]), "Here are the screens:");
    EXPECT_EQ(std::stoll(bubbles[9]->name) + 1, pictures);
    EXPECT_EQ(std::stoll(bubbles[11]->name), pictures + 1);
    EXPECT_EQ(Count("chat divider count=2"), 1u);
    engine::GameObject* divider = FindByIdWithMessagesView::instance->unreadChatTitleBtnClone.get();
    ASSERT_TRUE(divider);
    // y grows upwards, so standing above the first unread message means a greater y than its own,
    // and below the last picture a smaller one.
    const float dividerY = divider->rectTransform()->anchoredPosition.y;
    EXPECT_GT(dividerY, bubbles[12]->rectTransform()->anchoredPosition.y);
    EXPECT_LT(dividerY, bubbles[11]->rectTransform()->anchoredPosition.y);
    EXPECT_EQ(TextOf(bubbles[12]), "One more thing: the weekly bonus is live.");
    // Own bubbles stand at the right edge, agents' at the left.
    const float width = Content()->rectTransform()->rect().width;
    for (auto* b : bubbles) {
        const auto* place = b->GetComponent<ChatBubblePlace>();
        const float x = b->rectTransform()->anchoredPosition.x;
        EXPECT_FLOAT_EQ(x, place->own ? width - b->rectTransform()->rect().width : 0) << b->name;
    }

    // A pull past the top: one page request, however long the pull lasts.
    engine::GameObject* scroll = engine::GameObject::FindInScenes(At("ChatWindow/Conversation/Scroll"));
    ASSERT_TRUE(scroll);
    const engine::Vec2 from = engine::RectTransformUtility::WorldCenter(scroll->rectTransform());
    engine::EventSystem::PointerDown(from);
    // Each move is 100 further down and gets a frame of its own, so the pull lasts for many
    // frames. A request sent on each of them would show up below as more than one page.
    for (int i = 1; i <= 20; ++i) {
        engine::EventSystem::PointerMove(from + engine::Vec2{0, -100.0f * float(i)});
        engine->Step(1.0 / 60);
    }
    engine::EventSystem::PointerUp(from + engine::Vec2{0, -2000});
    ASSERT_TRUE(Run([&] { return Count("chat bubble side=.* kind=history") == 4; }, 10));
    const auto pages = test_support::RequestsTo(server, "chat/v1/chat-request/message/search");
    ASSERT_EQ(pages.size(), 1u);
    // Skipped by messages shown (12), not by bubbles (14).
    EXPECT_EQ(pages[0].body, R"({"chatRequestId":")" + chat + R"(","paging":{"pageSize":10,"skipCount":12}})");
    bubbles = BubblesTopDown();
    ASSERT_EQ(bubbles.size(), 18u);
    EXPECT_EQ(TextOf(bubbles[0]), "Hi, I need help with my account.");
    for (size_t i = 1; i < bubbles.size(); ++i)
        EXPECT_LT(std::stoll(bubbles[i - 1]->name), std::stoll(bubbles[i]->name)) << i;
    // The page pushed every placeholder down; every bubble followed its own.
    for (auto* b : bubbles)
        EXPECT_FLOAT_EQ(b->rectTransform()->anchoredPosition.y,
                        b->GetComponent<ChatBubblePlace>()->placeholder->anchoredPosition.y)
            << b->name;
    engine->RunFor(2);

    // Sending: the body, the own bubble with the text sent, the agent's read mark and answer.
    engine::GameObject* input = engine::GameObject::FindInScenes(At("ChatWindow/Conversation/Input"));
    ASSERT_TRUE(input);
    auto* field = input->GetComponent<engine::InputField>();
    // The button follows the text: empty and spaces only both leave it disabled. Submit is tried
    // as well, because it doesn't go through the button.
    EXPECT_FALSE(SendMessageView::instance->btnSend->interactable);
    field->Select();
    field->TypeText("   ");
    EXPECT_FALSE(SendMessageView::instance->btnSend->interactable);
    field->Submit();  // only spaces: nothing goes
    engine->RunFor(0.5);
    EXPECT_EQ(test_support::CountRequests(server, "chat/v1/chat-request/chat"), 0u);
    field->SetText("");
    field->Select();
    field->TypeText(" Hello <b>");
    ASSERT_TRUE(Click(At("ChatWindow/Conversation/SendButton")));
    ASSERT_TRUE(Run([&] { return Seen("chat bubble side=own kind=live"); }, 10));
    const auto sent = test_support::RequestsTo(server, "chat/v1/chat-request/chat");
    ASSERT_EQ(sent.size(), 1u);
    // The text goes out as typed, with its leading space and its tag unescaped; only the label
    // gets the escaped form.
    EXPECT_EQ(sent[0].body,
              R"({"attachments":[],"chatTicketId":")" + chat + R"(","messageStr":" Hello <b>"})");
    EXPECT_EQ(field->text(), "");
    engine::GameObject* own = FindByIdWithMessagesView::instance->sendMsgHistory.back().get();
    EXPECT_EQ(TextOf(own), " Hello &lt;b>");  // escaped for the label
    ASSERT_TRUE(PumpFor("chat bubble side=agent kind=live"));
    EXPECT_TRUE(Seen("chat read marks count=1"));
    EXPECT_TRUE(own->GetComponent<ChatDetails>()->IsRead());
    EXPECT_EQ(FindByIdWithMessagesView::instance->unreadChatTitleBtnClone.get(), nullptr);
    engine->RunFor(1);  // the loading overlay fades away

    // Leaving the window empties it; the list shows the one chat.
    ASSERT_TRUE(Click(At("ChatWindow/Conversation/BackButton")));
    engine->RunFor(0.5);
    EXPECT_TRUE(Panel().totalChatHistory.empty());
    EXPECT_TRUE(Panel().totalHelperChatHistory.empty());
    EXPECT_TRUE(FindByIdWithMessagesView::instance->sendMsgHistory.empty());
    EXPECT_EQ(FindAllChatRequestsView::instance->totalPosCount.size(), 1u);
    EXPECT_TRUE(Panel().uiPosContainer->activeSelf());
}

TEST_F(ChatWindow, ClosedByItsXAndReopenedTheChatShowsOnceAndALatePageIsDropped) {
    OpenLiveChat();
    const std::string chat = GlobalData::chatTicketID();
    const size_t shown = Panel().totalChatHistory.size();
    ASSERT_EQ(shown, 14u);
    // An older page asked for, answered only after the window has been closed.
    server.Script("chat/v1/chat-request/message/search", devserver::ScriptedAnswer::Delayed(300));
    // A vertical position above 1 is past the top, so this asks for an older page just as the pull
    // by hand does.
    Panel().OnLoadNewChat({0, 1.05f});
    ASSERT_TRUE(Click(At("ChatWindow/CloseButton")));
    // Checked right after the tap, with no frame run here, so closing has to empty the lists at
    // once and not over the next frames.
    EXPECT_TRUE(Panel().totalChatHistory.empty());
    EXPECT_TRUE(Panel().totalHelperChatHistory.empty());
    EXPECT_TRUE(FindByIdWithMessagesView::instance->sendMsgHistory.empty());
    EXPECT_FALSE(FindByIdWithMessagesView::instance->unreadChatTitleBtnClone);
    engine->RunFor(1);

    // Opened again: one fresh fetch, shown once (the unread ones were read the first time).
    Forget();
    ASSERT_TRUE(Click(At("ChatButton")));
    engine->RunFor(0.5);
    ASSERT_TRUE(Click(At("ChatOptions/LiveChatButton")));
    ASSERT_TRUE(Run([&] { return Seen("chat window open chat=" + chat); }));
    // Real time for the late answer to come, without moving the clock.
    for (int i = 0; i < 500; ++i) {
        // Over the loop at least 500 milliseconds pass on the real clock, while Step(0) lets the
        // engine take in answers and the virtual time stands still.
        engine->Step(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine->RunFor(3);
    const auto& fetched = Classes::instance->findByIdWithMessagesModuleRes;
    // The expected number is worked out from the fetched data with BubblesOfMessage, since the
    // messages unread the first time may now come as read ones, and a message with pictures can
    // count for several bubbles.
    size_t expected = 0;
    for (const auto& m : fetched.messages)
        expected += BubblesOfMessage(m, BubbleKind::Fetched).size();
    for (const auto& m : fetched.unreadMessages)
        expected += BubblesOfMessage(m, BubbleKind::Unread).size();
    const size_t messages = fetched.messages.size() + fetched.unreadMessages.size();
    ASSERT_GT(expected, 0u);
    EXPECT_EQ(Count("chat window open chat=" + chat), 1u);
    // A late page taken in after all would show here, and also in the size of the list below.
    EXPECT_EQ(Count("chat bubble side=.* kind=history"), 0u);
    EXPECT_EQ(Panel().totalChatHistory.size(), expected);
    auto bubbles = BubblesTopDown();
    for (size_t i = 1; i < bubbles.size(); ++i)
        EXPECT_LT(std::stoll(bubbles[i - 1]->name), std::stoll(bubbles[i]->name)) << i;

    // Paging goes on from what this opening shows.
    server.ClearRequests();
    Panel().OnLoadNewChat({0, 1.05f});
    ASSERT_TRUE(Run([&] { return Count("chat bubble side=.* kind=history") > 0; }, 10));
    engine->RunFor(2);
    // Only the request of this opening can be here, as the delayed one was cleared before the
    // pull.
    const auto pages = test_support::RequestsTo(server, "chat/v1/chat-request/message/search");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].body, R"({"chatRequestId":")" + chat +
                                 R"(","paging":{"pageSize":10,"skipCount":)" +
                                 std::to_string(messages) + "}}");
    EXPECT_EQ(Panel().totalChatHistory.size(),
              expected + Count("chat bubble side=.* kind=history"));
}

TEST_F(ChatWindow, AMessageWithPicturesIsSplitOverTimeAndStopsWhenTheWindowGoes) {
    OpenLiveChat();
    Forget();
    Push({{"kind", "message"}, {"text", "Look"}, {"attachments", 3}});
    ASSERT_TRUE(PumpFor("chat frame kind=CHAT_MESSAGE"));
    const int64_t t = Classes::instance->chatMessageModuleRes.messageObj.message.createdAt;
    // Two frames with no time passing: the text bubble needs frames but no delay, unlike the
    // pictures.
    engine->Step(0);
    engine->Step(0);
    EXPECT_EQ(Count("chat bubble side=agent kind=live"), 1u);  // the text at once
    engine->RunFor(0.05);  // a live bubble stands a couple of frames after its call
    // One picture is due about every 0.2 seconds, and the 0.05 above keeps the checks clear of the
    // moment a bubble appears: 2 bubbles after the first round, 4 after the third.
    for (int i = 1; i <= 3; ++i) {
        engine->RunFor(0.2);
        EXPECT_EQ(Count("chat bubble side=agent kind=live"), size_t(i) + 1) << i;
    }
    std::vector<std::string> names;
    // Older bubbles carry smaller times, so the filter keeps the pushed message only: its text at
    // t and its pictures from t + 1 to t + 3.
    for (auto& b : Panel().totalChatHistory)
        if (b && std::stoll(b->name) >= t) names.push_back(b->name);
    EXPECT_EQ(names, (std::vector<std::string>{std::to_string(t), std::to_string(t + 1),
                                               std::to_string(t + 2), std::to_string(t + 3)}));

    // The window goes mid-split: the rest is dropped.
    engine->RunFor(0.5);
    Forget();
    // With no text there is no bubble to show at once, so both pictures are still to come when the
    // canvas is destroyed.
    Push({{"kind", "message"}, {"text", ""}, {"attachments", 2}});
    ASSERT_TRUE(PumpFor("chat frame kind=CHAT_MESSAGE"));
    engine::Destroy(engine::GameObject::FindInScenes(kCanvas));
    engine->RunFor(1);
    EXPECT_EQ(Count("chat bubble"), 0u);
}

TEST_F(ChatWindow, NewMessagesGoToTheWindowOrTheRightBadge) {
    OpenLiveChat();
    const std::string chat = GlobalData::chatTicketID();
    // The two counts differ, 7 over all chats and 4 in this one, so the badge line tells which was
    // used. The time grows with the length of the text, which keeps each case from being taken for
    // a message already handled.
    auto frame = [](const std::string& chatId, const std::string& text) {
        engine::Json message = {{"messageStr", text}, {"chatRequestId", chatId},
                                {"createdAt", 1800000000000 + int64_t(text.size())},
                                {"requesterId", "agent"}};
        return engine::Json{{"kind", "raw"},
                            {"frame", GlobalUtils::Base64Encode(
                                          engine::Json{{"messageObj",
                                                        {{"message", message},
                                                         {"globalUnreadMessageCount",
                                                          {{"unreadCount", 7}}},
                                                         {"unreadMessageCountById",
                                                          {{"reqId", chatId}, {"unreadCount", 4}}}}},
                                                       {"topic", "CHAT_MESSAGE"}}
                                              .dump())}};
    };
    struct Case {
        const char* where;
        std::string chatId;
        std::string line;  // what shows
    };
    // The order is a walk out of the chat: conversation, then the list, then the lobby. Each case
    // starts from the screen left by the one before.
    const Case cases[] = {
        {"window", chat, "chat bubble side=agent kind=live"},
        // Another chat, or none named, never enters the window: the options panel is open.
        {"window", "chat-other", "chat badge target=button count=7"},
        {"window", "", "chat badge target=button count=7"},
        {"list", chat, "chat badge target=row count=4"},
        {"lobby", chat, "chat badge target=lobby count=7"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where) + " " + c.chatId);
        // The tap is made only while the conversation is open. The wait then makes sure that the
        // list has its row before a badge is looked for on it.
        if (std::string(c.where) == "list" && Panel().uiChatHistoryContainer->activeSelf()) {
            ASSERT_TRUE(Click(At("ChatWindow/Conversation/BackButton")));
            ASSERT_TRUE(Run([] { return FindAllChatRequestsView::instance->totalPosCount.size() == 1; }));
            engine->RunFor(0.5);
        }
        if (std::string(c.where) == "lobby") {
            ASSERT_TRUE(Click(At("ChatWindow/CloseButton")));
            ASSERT_TRUE(Run([&] { return Seen("chat options close"); }, 5));
        }
        Forget();
        // The texts are 1 to 5 characters long: the first case sends "x" at 1800000000001, the
        // second "xx" at 1800000000002.
        Push(frame(c.chatId, std::string(size_t(++n), 'x')));
        ASSERT_TRUE(PumpFor("chat frame kind=CHAT_MESSAGE"));
        engine->RunFor(0.2);
        EXPECT_TRUE(Seen(c.line));
        if (c.line.find("chat bubble") == std::string::npos)
            EXPECT_EQ(Count("chat bubble"), 0u);
    }
}

TEST_F(ChatWindow, BubblesAreCappedAt460AndReadMarksOnlyReachTheOpenChat) {
    OpenLiveChat();
    Forget();
    // At 20 units a character is 10 wide: 46 characters fit, 47 wrap at the cap.
    for (int length : {46, 47}) {
        Forget();
        Push({{"kind", "message"}, {"text", std::string(size_t(length), 'w')}});
        ASSERT_TRUE(PumpFor("chat frame kind=CHAT_MESSAGE"));
        engine->RunFor(0.3);
    }
    // New live bubbles go to the end of the list, so the last two are the two just pushed, in
    // order.
    auto& list = Panel().totalChatHistory;
    ASSERT_GE(list.size(), 2u);
    engine::GameObject* fits = list[list.size() - 2].get();
    engine::GameObject* capped = list.back().get();
    // 46 characters need 460 units and just fit on one line. 47 need 470, so the width stops at
    // 460 and the text takes a second line, which the heights below show.
    EXPECT_FLOAT_EQ(fits->rectTransform()->rect().width, 460);
    EXPECT_FLOAT_EQ(capped->rectTransform()->rect().width, 460);
    EXPECT_GT(capped->rectTransform()->rect().height, fits->rectTransform()->rect().height);
    for (auto* b : {fits, capped}) {
        // The placeholder has the bubble's size.
        auto* holder = b->GetComponent<ChatBubblePlace>()->placeholder.get();
        EXPECT_EQ(holder->gameObject()->name, b->name + "_Temp");
        EXPECT_FLOAT_EQ(holder->rect().height, b->rectTransform()->rect().height);
    }

    // A read notice of another chat marks nothing; the open chat's marks the own live ones.
    FindByIdWithMessagesView::instance->sendMsgHistory.push_back(list.back());
    // The bubble came from the agent, so it is given by hand what a sent one has: a place in
    // sendMsgHistory and a ChatDetails with a mark image. That way a notice has one bubble to
    // mark, with no message sent.
    capped->AddComponent<ChatDetails>()->messageReadby =
        capped->AddComponent<engine::Image>();
    Forget();
    const auto readFrame = [](const std::string& chatId) {
        return engine::Json{{"kind", "raw"},
                            {"frame", GlobalUtils::Base64Encode(
                                          engine::Json{{"messageObj", {{"chatRequestId", chatId}}},
                                                       {"topic", "READ_ALL_UPDATE"}}
                                              .dump())}};
    };
    Push(readFrame("chat-other"));
    // The frame's own line shows that the notice arrived, so the missing mark line isn't just a
    // late one.
    ASSERT_TRUE(PumpFor("chat frame kind=READ_ALL_UPDATE"));
    EXPECT_FALSE(Seen("chat read marks"));
    Push(readFrame(GlobalData::chatTicketID()));
    ASSERT_TRUE(PumpFor("chat read marks count=1"));
}

TEST_F(ChatWindow, APictureGoesWithTheNextMessageOnlyAndACancelledOneWithNone) {
    // Picks stay pending until the test answers them with a file path, so this source has to exist
    // before the first tap on the attach button.
    engine::ScriptedPhotoSource gallery(engine::ScriptedPhotoSource::Kind::Gallery);
    const std::string path = test_support::WritePngFile(dir.path() + "/screen.png");
    OpenLiveChat();
    const std::string chat = GlobalData::chatTicketID();
    auto* field = engine::GameObject::FindInScenes(At("ChatWindow/Conversation/Input"))
                      ->GetComponent<engine::InputField>();
    engine::GameObject* row = engine::GameObject::FindInScenes(At("ChatWindow/Conversation/Attachment"));
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->activeSelf());
    // A reference, so later reads show the upload being cleared. The values needed after that are
    // copied first, into upload and removed.
    auto& stored = Classes::instance->uploadImageModuleRes;
    // Attaches the picture by the input line's button and waits for its upload.
    auto attach = [&] {
        // Counted before the tap, so the second call waits for an upload of its own and not for
        // the first one's line. An ASSERT that fails in here ends the lambda, not the test.
        const size_t uploads = Count("attachment uploaded");
        ASSERT_TRUE(Click(At("ChatWindow/Conversation/AttachButton")));
        ASSERT_EQ(gallery.pending(), 1u);
        gallery.Answer(path);
        ASSERT_TRUE(Run([&] { return Count("attachment uploaded") > uploads; }, 10));
        engine->RunFor(0.5);
    };
    auto send = [&](const std::string& text) {
        const size_t own = Count("chat bubble side=own kind=live");
        field->SetText("");
        field->Select();
        field->TypeText(text);
        ASSERT_TRUE(Click(At("ChatWindow/Conversation/SendButton")));
        ASSERT_TRUE(Run([&] { return Count("chat bubble side=own kind=live") > own; }, 10));
        engine->RunFor(1);
    };
    auto lastBody = [&] {
        return test_support::RequestsTo(server, "chat/v1/chat-request/chat").back().body;
    };

    attach();
    EXPECT_TRUE(row->activeSelf());
    EXPECT_EQ(row->Find("Name")->GetComponent<engine::Text>()->text(), "screen.png");
    const auto parts = test_support::RequestsTo(server, "auth/v1/file/upload").back().parts;
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [](const auto& part) {
        return part.name == "actionType" && part.content == "CHAT";
    }));
    const auto upload = stored;
    ASSERT_FALSE(upload.id.empty());
    // A screen with attach buttons of its own, opened and closed meanwhile, leaves this one's
    // picture pending.
    CommonScreenControl::instance->OnCommonScreenGenerate("CommonScreens/UI_SupportTicketCanvas",
                                                          true);
    engine->RunFor(1);
    ASSERT_TRUE(Click("UI_SupportTicketCanvas(Clone)/Panel/NewTicketButton"));
    engine->RunFor(1);
    // Shows that the other screen's attach button was really active, or the check that follows
    // would prove nothing.
    ASSERT_TRUE(engine::GameObject::FindInScenes("UI_SupportTicketCanvas(Clone)/TicketForm/AttachButton")
                    ->activeInHierarchy());
    CommonScreenControl::instance->OnCommonScreenDestroy();
    engine->RunFor(1);
    ASSERT_FALSE(engine::GameObject::FindInScenes("UI_SupportTicketCanvas(Clone)"));
    send("See this");
    EXPECT_EQ(lastBody(), R"({"attachments":[{"contentType":")" + upload.contentType +
                              R"(","id":")" + upload.id + R"(","name":")" + upload.name +
                              R"(","originalName":")" + upload.originalName + R"("}],"chatTicketId":")" +
                              chat + R"(","messageStr":"See this"})");
    EXPECT_TRUE(Seen("chat send chat=" + chat + " text=\"See this\" pictures=1"));
    // The own bubble shows the picked picture; a tap shows it full size.
    engine::GameObject* own = FindByIdWithMessagesView::instance->sendMsgHistory.back().get();
    EXPECT_TRUE(Seen("chat bubble side=own kind=live .*text=\"See this\" picture=pending"));
    ASSERT_TRUE(own->Find("PhotoImageContainer")->activeSelf());
    auto* photo = own->Find("PhotoImageContainer/PhotoImage")->GetComponent<engine::Image>();
    // The own bubble uses the picked file under its name. After reopening, the same picture is
    // found by its upload id instead.
    EXPECT_EQ(photo->sprite, "screen.png");
    ASSERT_TRUE(engine::EventSystem::ClickObject(photo->gameObject()));
    engine->RunFor(1);
    EXPECT_EQ(Panel().imageFullView->sprite, "screen.png");
    ASSERT_TRUE(Click(At("PictureViewer/CloseButton")));
    engine->RunFor(1);
    // Sent: dropped with its row; the next message goes without it.
    EXPECT_TRUE(stored.id.empty());
    EXPECT_FALSE(row->activeSelf());
    send("And more");
    EXPECT_EQ(lastBody(), R"({"attachments":[],"chatTicketId":")" + chat + R"(","messageStr":"And more"})");
    EXPECT_TRUE(Seen("chat send chat=" + chat + " text=\"And more\" pictures=0"));

    // A cancelled attachment: the row hides, the upload is deleted, nothing goes with the text.
    attach();
    const std::string removed = stored.id;
    ASSERT_TRUE(Click(At("ChatWindow/Conversation/Attachment/CancelButton")));
    EXPECT_FALSE(row->activeSelf());
    EXPECT_TRUE(stored.id.empty());
    // The deletion is a request that goes on after the row is hidden, so it is waited for and
    // matched by the id in its path.
    ASSERT_TRUE(Run([&] { return test_support::CountRequests(server, "auth/v1/file/upload/" + removed) == 1; }, 10));
    send("Never mind");
    EXPECT_EQ(lastBody(), R"({"attachments":[],"chatTicketId":")" + chat + R"(","messageStr":"Never mind"})");

    // Reopened, the conversation loads the sent picture from the file store by its id.
    ASSERT_TRUE(Click(At("ChatWindow/Conversation/BackButton")));
    ASSERT_TRUE(Run([] { return FindAllChatRequestsView::instance->totalPosCount.size() == 1; }));
    engine->RunFor(0.5);
    Forget();
    ASSERT_TRUE(engine::EventSystem::ClickObject(
        FindAllChatRequestsView::instance->totalPosCount[0]->gameObject()));
    ASSERT_TRUE(Run([&] { return Seen("chat bubble side=own kind=fetched .*text=\"See this\" picture=" + upload.id); }));
    ASSERT_TRUE(Run([&] { return test_support::CountRequests(server, "auth/v1/file/download/" + upload.id + "/attachment.jpg") > 0; }, 10));
    engine->RunFor(1);
    engine::GameObject* fetched = nullptr;
    for (auto& b : Panel().totalChatHistory)
        if (b && TextOf(b.get()) == "See this") fetched = b.get();
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->Find("PhotoImageContainer/PhotoImage")->GetComponent<engine::Image>()->sprite,
              ChatBubbleBuilder::AttachmentSprite(upload.id));
}

TEST(ChatBubbleTime, LocalTimeToTheMinuteWithSecondsRoundedHalfToEven) {
    const char* old = std::getenv("TZ");
    // Copied at once, since setenv may overwrite or move the text that old points to. Afterwards
    // old only tells whether TZ was set.
    const std::string saved = old ? old : "";
    setenv("TZ", "Asia/Kolkata", 1);  // +05:30
    tzset();
    struct Case {
        int64_t ms;
        const char* window;
        const char* history;
    };
    // The rounding comes before the cut to minutes. 58.5 lies midway and goes to the even 58; 59.5
    // goes to 60 and so into the next minute. The last case is 23:59:59.6 UTC on 30 December 2026,
    // which rounds to midnight and so reads 05:30 on the 31st instead of 05:29.
    const Case cases[] = {
        {0, "01/01/1970 05:30", "1970-01-01 05:30"},
        {58'500, "01/01/1970 05:30", "1970-01-01 05:30"},  // 58.5 s: 58
        {59'500, "01/01/1970 05:31", "1970-01-01 05:31"},  // 59.5 s: 60
        {59'499, "01/01/1970 05:30", "1970-01-01 05:30"},
        {59'501, "01/01/1970 05:31", "1970-01-01 05:31"},
        {1'798'675'199'600, "31/12/2026 05:30", "2026-12-31 05:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(ChatBubbleBuilder::TimeText(c.ms, false), c.window);
        EXPECT_EQ(ChatBubbleBuilder::TimeText(c.ms, true), c.history);
    }
    // An unset TZ and an empty one mean different things, so the variable is removed if it wasn't
    // there before. The tzset below then takes the change in for later tests.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(ChatBubbleSplit, AMessageGivesOneBubbleOrOnePerPicture) {
    auto message = [](std::string text, int pictures) {
        ChatMessageRecord m;
        m.messageStr = std::move(text);
        m.createdAt = 1000;
        m.requesterType = "USER";
        for (int i = 0; i < pictures; ++i) m.attachments.push_back({"p" + std::to_string(i)});
        return m;
    };
    struct Case {
        std::string text;
        int pictures;
        std::vector<std::pair<int64_t, std::string>> bubbles;  // time, picture
    };
    // One picture shares the bubble of its text. With two, the text keeps the message's time and
    // picture i gets createdAt + 1 + i, so p1 stands at 1000 + 1 + 1 = 1002. An empty text gives
    // no bubble, but the pictures still start at 1001.
    const Case cases[] = {
        {"hi", 0, {{1000, ""}}},
        {"hi", 1, {{1000, "p0"}}},
        {"hi", 2, {{1000, ""}, {1001, "p0"}, {1002, "p1"}}},
        {"", 2, {{1001, "p0"}, {1002, "p1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::to_string(c.pictures));
        std::vector<std::pair<int64_t, std::string>> got;
        for (const auto& b : BubblesOfMessage(message(c.text, c.pictures), BubbleKind::Fetched))
            got.emplace_back(b.createdAt, b.attachmentId);
        EXPECT_EQ(got, c.bubbles);
    }
}

}  // namespace

namespace {

// A send without a definite answer is looked for in the conversation before it goes again.
TEST_F(ChatWindow, ASendAnsweredWithAServerErrorIsLookedForBeforeItIsSentAgain) {
    OpenLiveChat();
    engine->RunFor(2);
    // The first send is answered with a 500, which leaves open whether the message was stored. The
    // check finds it missing, so a second request goes out: two requests, but one bubble.
    server.Script("chat/v1/chat-request/chat", {500, "{}"});
    auto* field = engine::GameObject::FindInScenes(At("ChatWindow/Conversation/Input"))
                      ->GetComponent<engine::InputField>();
    field->Select();
    field->TypeText("Only once");
    ASSERT_TRUE(Click(At("ChatWindow/Conversation/SendButton")));
    ASSERT_TRUE(Run([&] { return Seen("chat bubble side=own kind=live"); }, 10));
    // Time for a wrong third send or a second bubble to show before the counts are taken.
    engine->RunFor(3);
    EXPECT_TRUE(Seen("outcome check state=missing"));
    EXPECT_EQ(test_support::CountRequests(server, "chat/v1/chat-request/chat"), 2u);
    EXPECT_EQ(Count("chat bubble side=own kind=live"), 1u);
    EXPECT_EQ(field->text(), "");
}

}  // namespace
