/*
 * Sends the chat's requests as coroutines and turns the answers into rows, bubbles and badges. The
 * list answer picks a chat and stores its id in GlobalData, which paging, sending and the filter
 * for incoming messages read back. Opening that chat builds its messages oldest first; older pages
 * are then laid in on top, and sent or received messages go through On_ChatMsgGeneratedClone.
 * Answers are kept in Classes before the code that reads them there runs. isResponseSuccess is
 * cleared after use, so that one answer cannot pass for the next. Visit counters mark answers that
 * come back after the conversation was left.
 */
#include "client/chat/ChatViews.h"

#include <algorithm>

#include "client/chat/ChatCountViews.h"
#include "client/chat/LiveChatOrSupportView.h"
#include "client/chat/PendingPicture.h"
#include "client/core/ApiLoader.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "client/core/LobbyHooks.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "engine/ui/Layout.h"

namespace client {

using engine::GameObject;

namespace {

void Play(const char* sound) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(sound);
}

LiveChatOrSupportView* Panel() {
    return LiveChatOrSupportView::instance.get();
}

bool ActiveInHierarchy(const engine::Ref<GameObject>& go) {
    return go && go->activeInHierarchy();
}

void ShowChatLoader(bool on) {
    if (ChatLoader::instance) ChatLoader::instance->OnChatLoaderActive(on);
}

// Sorts its own copy, so the answer keeps its order. The sort is stable: messages created at 5, 3,
// 5 come out as 3, then the two fives in the order they were sent by the server.
template <class List>
List OldestFirst(List messages) {
    std::stable_sort(messages.begin(), messages.end(),
                     [](const auto& a, const auto& b) { return a.createdAt < b.createdAt; });
    return messages;
}

}  // namespace

// An empty text and one of blanks such as " \n" have no text to send; " a" has.
bool HasChatText(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\v\f") != std::string::npos;
}

// Splits a message into the bubbles that show it. A text with one picture shares a bubble. With
// two pictures and createdAt 1000 it gives three: the text at 1000, the pictures at 1001 and 1002.
// A message with neither still gives one empty bubble.
std::vector<ChatBubbleSpec> BubblesOfMessage(const ChatMessageRecord& m, BubbleKind kind) {
    std::vector<ChatBubbleSpec> out;
    // Ownership comes from the requester's type and picks the side and the template.
    const bool own = m.requesterType == "PLAYER";
    const int readers = int(m.readBy.size());
    auto bubble = [&](std::string text, int64_t at, std::string attachment) {
        out.push_back({std::move(text), std::move(attachment), own, at, readers, kind, {}});
    };
    if (m.attachments.size() == 1) {
        bubble(m.messageStr, m.createdAt, m.attachments[0].id);
    } else if (m.attachments.empty()) {
        bubble(m.messageStr, m.createdAt, {});
    } else {
        if (!m.messageStr.empty()) bubble(m.messageStr, m.createdAt, {});
        for (size_t i = 0; i < m.attachments.size(); ++i)
            bubble({}, m.createdAt + int64_t(i) + 1, m.attachments[i].id);
    }
    return out;
}

// Call it before sending: it registers what a repeat of this request does. The name stored and the
// name registered have to be the same, and a later call replaces the earlier repeat.
void ChatApiView::Announce(const std::string& url, std::function<void()> recall) {
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    recallMethodName = "RecallAPI";
    RegisterRecall("RecallAPI", std::move(recall));
}

// ---- FindByIdWithMessagesView ----

void FindByIdWithMessagesView::Awake() {
    instance = this;
}

// Fills the builder from the current fields. It runs before each build and not in Awake, since the
// scene sets the templates and the content after adding this component.
void FindByIdWithMessagesView::Prepare() {
    builder_.ownTemplate = playerchatHitoryContainsBtn;
    builder_.otherTemplate = adminchatHitoryContainsBtn;
    builder_.content = openChatContent;
    builder_.owner = this;
    builder_.look.widthCap = 460;
    if (LiveChatOrSupportView* panel = Panel()) {
        // Pointers to the panel's own lists, not copies, so the panel can clear what was built
        // here.
        builder_.bubbles = &panel->totalChatHistory;
        builder_.helpers = &panel->totalHelperChatHistory;
        builder_.onPictureTap = [p = engine::Ref<LiveChatOrSupportView>(panel)](
                                    const std::string& sprite) {
            if (p) p->ShowPicture(sprite);
        };
    }
}

// The id is kept in a field because a repeat starts Fetch again without arguments.
void FindByIdWithMessagesView::Btn_FindByIdWithMessages(const std::string& id) {
    chatPosId = id;
    ShowChatLoader(true);
    StartRoutine(Fetch());
}

engine::Routine FindByIdWithMessagesView::Fetch() {
    // LeaveConversation raises visit_. If this fetch began at 4 and the player left, the counter
    // is 5: the answer is dropped, and a late repeat does nothing.
    const uint64_t visit = visit_;
    Announce(WebApiUrls::FindByIdWithMessages, [this, visit] {
        if (visit == visit_) StartRoutine(Fetch());
    });
    auto res = co_await WebRequest::Get<FindByIdWithMessagesModule::Response>(
        WebApiUrls::FindByIdWithMessages + WebRequest::EscapeURL(chatPosId),
        Message<FindByIdWithMessagesModule::Error>(nullptr));
    if (isResponseSuccess && res && visit != visit_) {
        // The window was left while the chat was on its way.
        isResponseSuccess = false;
        engine::Log::Info("chat answer dropped: the window was left");
    } else if (isResponseSuccess && res) {
        isResponseSuccess = false;
        if (Classes::instance) Classes::instance->findByIdWithMessagesModuleRes = *res;
        if (LiveChatOrSupportView* panel = Panel()) {
            // The conversation is made active before the bubbles are built, and the list behind it
            // is hidden.
            if (panel->uiChatHistoryContainer) panel->uiChatHistoryContainer->SetActive(true);
            if (panel->uiPosContainer) panel->uiPosContainer->SetActive(false);
        }
        engine::Transcript::Emit("chat window open",
                                 {{"chat", res->id},
                                  {"messages", std::to_string(res->messages.size())},
                                  {"unread", std::to_string(res->unreadMessages.size())}});
        // A second answer replaces a conversation still being built.
        StopRoutine(build_);
        build_ = StartRoutine(CallHistoryShowHelper(*res));
        // Sent without waiting for the bubbles. The unread part is still built in full, because it
        // comes from the answer already received.
        if (ReadAllMessagesView::instance) ReadAllMessagesView::instance->Btn_ReadAllMessages(res->id);
    }
    // Reached by the dropped and the failed answer too, so the loader never stays up after this
    // request.
    ShowChatLoader(false);
}

// The chat is taken by value: Fetch ends, and its answer with it, while this routine is still
// building. The read messages come first, then the unread ones under their divider.
engine::Routine FindByIdWithMessagesView::CallHistoryShowHelper(
    FindByIdWithMessagesModule::Response chat) {
    Prepare();
    LiveChatOrSupportView* panel = Panel();
    for (const auto& message : OldestFirst(chat.messages)) {
        // Each build is awaited before the next starts, which keeps the bubbles in order.
        for (auto& spec : BubblesOfMessage(message, BubbleKind::Fetched))
            co_await builder_.Build(std::move(spec));
        // Counts messages, not bubbles: a text with two pictures makes three bubbles but adds 1.
        if (panel) ++panel->loadedMessageCount;
    }
    ChatBubbleBuilder::Rearrange(openChatContent ? openChatContent->gameObject() : nullptr);
    StartRoutine(OnResetScroll());
    // Longer than the 0.01 s OnResetScroll waits, so the first scroll to the bottom is done before
    // unread messages are added.
    co_await engine::WaitSeconds(0.05);
    const auto unread = OldestFirst(chat.unreadMessages);
    if (unread.empty()) co_return;
    // The divider shows the number of messages, whatever number of bubbles they take.
    StartRoutine(OnUnreadSuggetionClone(int(unread.size())));
    for (const auto& message : unread) {
        for (auto& spec : BubblesOfMessage(message, BubbleKind::Unread))
            co_await builder_.Build(std::move(spec));
        if (panel) ++panel->loadedMessageCount;
    }
    ChatBubbleBuilder::Rearrange(openChatContent ? openChatContent->gameObject() : nullptr);
    StartRoutine(OnResetScroll());
}

engine::Routine FindByIdWithMessagesView::OnUnreadSuggetionClone(int count) {
    co_await engine::EndOfFrame();
    // Checked after the wait, as both can be gone by the end of the frame.
    if (!unreadChatTitleBtn || !openChatContent) co_return;
    GameObject* divider = engine::Instantiate(unreadChatTitleBtn.get(), openChatContent->gameObject());
    // Remembered so that this divider alone can be taken away when a live message arrives, with
    // the other bubbles left in place.
    unreadChatTitleBtnClone = divider;
    divider->SetActive(true);
    divider->transform()->localScale = {1, 1, 1};
    if (GameObject* label = divider->Find("txt_Totalurm"))
        if (auto* text = label->GetComponent<engine::Text>())
            text->SetText(std::to_string(count) + " Unread Messages");
    if (LiveChatOrSupportView* panel = Panel()) panel->totalHelperChatHistory.push_back(divider);
    engine::Transcript::Emit("chat divider", {{"count", std::to_string(count)}});
    ChatBubbleBuilder::Rearrange(openChatContent->gameObject());
    StartRoutine(OnResetScroll());
}

// A second call does nothing, since the reference is dropped with the divider.
void FindByIdWithMessagesView::DestroyUnreadSuggetionClone() {
    if (unreadChatTitleBtnClone) engine::Destroy(unreadChatTitleBtnClone.get());
    unreadChatTitleBtnClone = nullptr;
}

// Tells whether a message becomes a bubble now. With the conversation hidden none does. With chat
// "A" open the player's own message does, and an agent's does if it names "A". An empty id is
// refused, as it would equal an empty ticket.
bool FindByIdWithMessagesView::AcceptsLive(bool isAdminMsg, const std::string& posId) const {
    LiveChatOrSupportView* panel = Panel();
    if (!panel || !ActiveInHierarchy(panel->uiChatHistoryContainer)) return false;
    // An agent's message belongs here only when it names the open chat.
    return !isAdminMsg || (!posId.empty() && GlobalData::chatTicketID() == posId);
}

// Takes the player's sent messages and incoming ones alike. What the conversation accepts becomes
// a bubble; the rest only changes a count, shown wherever the player is looking: the options
// panel, the open conversation, the lobby or a row of the list.
void FindByIdWithMessagesView::On_ChatMsgGeneratedClone(const std::string& text, int64_t createdAt,
                                                        bool isAdminMsg, const std::string& posId,
                                                        const std::string& attachmentId) {
    LiveChatOrSupportView* panel = Panel();
    if (AcceptsLive(isAdminMsg, posId)) {
        // The pending picture is read now, before the sender drops it.
        std::string pending;
        if (!isAdminMsg)
            if (PendingUpload()) pending = PendingUploadSprite();
        StartRoutine(OnChatMessageSend(text, createdAt, isAdminMsg, attachmentId, pending));
        return;
    }
    // The counts come from the chat message stored last, not from the arguments, so it must be
    // stored before this call. The conditional yields a copy that the reference keeps alive;
    // without Classes the counts have their default values.
    const auto& counts = Classes::instance ? Classes::instance->chatMessageModuleRes.messageObj
                                           : ChatWebSocketModule::ChatMessageModule::MessageObj{};
    const int total = counts.globalUnreadMessageCount.unreadCount;
    if (!panel) return;
    // The list is not showing, so the total goes to one badge: the options panel's first, then the
    // window's if another chat is open there, else the lobby's.
    if (!ActiveInHierarchy(panel->uiPosContainer)) {
        if (ActiveInHierarchy(panel->chatOptionContainer)) {
            panel->OnDisplayNotifiationCount(total);
            Play(GlobalAudio::notificationReceived);
            return;
        }
        Play(GlobalAudio::notificationReceived);
        if (ActiveInHierarchy(panel->uiChatHistoryContainer))
            OnDisplayUnReadChatCount(total);
        else
            LobbyHooks::OnDisplayUnReadChatCount(total);
        return;
    }
    const std::string& reqId = counts.unreadMessageCountById.reqId;
    // Every text contains the empty one, so an empty reqId would match all the rows below.
    if (reqId.empty() || !Classes::instance || !FindAllChatRequestsView::instance) return;
    const auto& data = Classes::instance->findAllChatRequestsModuleRes.data;
    const auto& rows = FindAllChatRequestsView::instance->totalPosCount;
    // OpenPosPanel adds one entry per record in the same order, so data[i] belongs to rows[i]. The
    // second bound covers a list not yet built for the newest answer.
    for (size_t i = 0; i < data.size() && i < rows.size(); ++i) {
        if (data[i].id.find(reqId) == std::string::npos || !rows[i]) continue;
        Play(GlobalAudio::notificationReceived);
        rows[i]->OnDisplayNotifiationCount(counts.unreadMessageCountById.unreadCount);
    }
}

// The texts are taken by value because the routine goes on after the caller's strings are gone.
engine::Routine FindByIdWithMessagesView::OnChatMessageSend(std::string text, int64_t createdAt,
                                                            bool isAdminMsg,
                                                            std::string attachmentId,
                                                            std::string pending) {
    Prepare();
    // The divider goes as soon as a live message is added: the chat is reported as read below, so
    // "unread" no longer holds.
    DestroyUnreadSuggetionClone();
    Play(isAdminMsg ? GlobalAudio::chatReceived : GlobalAudio::chatSend);
    // The reader count starts at 0, so an own message appears as unread until
    // OnMessageReadOrUnread marks it.
    ChatBubbleSpec spec{std::move(text), std::move(attachmentId), !isAdminMsg, createdAt, 0,
                        BubbleKind::Live,  std::move(pending)};
    co_await builder_.Build(std::move(spec), [this, own = !isAdminMsg](GameObject* bubble) {
        // Collects the player's live bubbles, the ones whose mark can still change. Fetched
        // bubbles already got their reader count from readBy.
        if (own) sendMsgHistory.push_back(bubble);
    });
    StartRoutine(OnResetScroll());
    if (ReadAllMessagesView::instance)
        ReadAllMessagesView::instance->Btn_ReadAllMessages(GlobalData::chatTicketID());
}

// Marks the player's live bubbles as read by one reader. Entries whose bubble was destroyed in the
// meantime are skipped.
void FindByIdWithMessagesView::OnMessageReadOrUnread() {
    int marked = 0;
    for (auto& bubble : sendMsgHistory) {
        if (!bubble) continue;
        if (auto* details = bubble->GetComponent<ChatDetails>()) {
            details->OnMessageRead(1);
            ++marked;
        }
    }
    engine::Transcript::Emit("chat read marks", {{"count", std::to_string(marked)}});
}

void FindByIdWithMessagesView::OnChatHistoryDeActive() {
    if (LiveChatOrSupportView* panel = Panel()) {
        if (panel->uiPosContainer) panel->uiPosContainer->SetActive(true);
        if (panel->uiChatHistoryContainer) panel->uiChatHistoryContainer->SetActive(false);
    }
    LeaveConversation();
    Play(GlobalAudio::uiClick);
}

// The counter goes up first so that answers under way count as outdated, and the builds are
// stopped before clearing; a running one would go on adding bubbles to the emptied conversation.
void FindByIdWithMessagesView::LeaveConversation() {
    ++visit_;
    StopRoutine(build_);
    if (AllMessageByChatView::instance) AllMessageByChatView::instance->StopPage();
    if (LiveChatOrSupportView* panel = Panel()) panel->OnClearChatHistory();
    OnRecieveMessageReadOrUnread();
    // Only forgets the divider: the object was also put into the panel's totalHelperChatHistory.
    unreadChatTitleBtnClone = nullptr;
    OnDisplayUnReadChatCount(0);
}

// Despite its name it marks nothing: it destroys the player's live bubbles and empties their list.
void FindByIdWithMessagesView::OnRecieveMessageReadOrUnread() {
    for (auto& bubble : sendMsgHistory)
        if (bubble) engine::Destroy(bubble.get());
    sendMsgHistory.clear();
}

void FindByIdWithMessagesView::OnMessageReadFromOtherDevice() {
    DestroyUnreadSuggetionClone();
    OnDisplayUnReadChatCount(0);
    LobbyHooks::OnDisplayUnReadChatCount(0);
    if (LiveChatOrSupportView* panel = Panel()) panel->OnDisplayNotifiationCount(0);
    if (LiveChatHistoryDetailsView::instance)
        LiveChatHistoryDetailsView::instance->OnDisplayNotifiationCount(0);
}

void FindByIdWithMessagesView::OnDisplayUnReadChatCount(int n) {
    engine::Transcript::Emit("chat badge", {{"target", "window"}, {"count", std::to_string(n)}});
    ShowCountBadge(uReadChatCountParent.get(), txt_TotalURChatCount.get(), n, false);
}

void FindByIdWithMessagesView::On_BtnCurrentMsgClicked() {
    StartRoutine(OnResetScroll());
}

// The short wait lets the layout take in new bubbles; set at once, the position would be worked
// out for the old height. Position 0 is the bottom, where the newest message is.
engine::Routine FindByIdWithMessagesView::OnResetScroll() {
    co_await engine::WaitSeconds(0.01);
    if (LiveChatOrSupportView* panel = Panel())
        if (panel->openChatScrollView) panel->openChatScrollView->SetNormalizedPosition({0, 0});
}

// ---- CreateAChatRequestView ----

void CreateAChatRequestView::Btn_CreateAChatRequest() {
    StartRoutine(Fetch());
}

engine::Routine CreateAChatRequestView::Fetch() {
    // Raised before the first wait, because LiveChatWiring's Open starts waiting on it right after
    // the call.
    waiting_ = true;
    const std::string body = engine::WriteJson(CreateAChatRequestModule::Request{});
    Announce(WebApiUrls::CreateAChatRequest, [this] { StartRoutine(Fetch()); });
    engine::Log::Debug(std::string(ConstantMessages::RequestData) + body);
    auto res = co_await WebRequest::Post<CreateAChatRequestModule::Response>(
        WebApiUrls::CreateAChatRequest, body,
        Message(Classes::instance ? &Classes::instance->createAChatRequestModuleError : nullptr));
    // Lowered before the success check, so a failed request also releases whoever waits.
    waiting_ = false;
    if (!isResponseSuccess || !res) co_return;
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->createAChatRequestModuleRes = *res;
}

// ---- FindAllChatRequestsView ----

void FindAllChatRequestsView::Btn_FindAllChatRequests() {
    ShowChatLoader(true);
    // A picture picked but not sent is dropped when the list is asked for, so it cannot go out
    // with a later message.
    DropPendingUpload();
    StartRoutine(Fetch());
}

engine::Routine FindAllChatRequestsView::Fetch() {
    const std::string body = engine::WriteJson(FindAllChatRequestsModule::Request{});
    Announce(WebApiUrls::FindAllChatRequests, [this] { StartRoutine(Fetch()); });
    engine::Log::Debug(std::string(ConstantMessages::RequestData) + body);
    auto res = co_await WebRequest::Post<FindAllChatRequestsModule::Response>(
        WebApiUrls::FindAllChatRequests, body,
        Message(Classes::instance ? &Classes::instance->findAllChatRequestsModuleError : nullptr));
    if (isResponseSuccess && res) {
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        isResponseSuccess = false;
        // Stored before the call below, which reads the list from Classes and not from the answer.
        if (Classes::instance) Classes::instance->findAllChatRequestsModuleRes = *res;
        On_BtnLiveChatClicked();
    }
    ShowChatLoader(false);
}

// On the way back from a conversation it only shows the list. Otherwise it opens the first chat
// whose participant matches the player's parent; with no match it opens neither a chat nor the
// list.
void FindAllChatRequestsView::On_BtnLiveChatClicked() {
    if (!Classes::instance) return;
    const auto list = Classes::instance->findAllChatRequestsModuleRes;
    LiveChatOrSupportView* panel = Panel();
    if (panel && panel->isBackFromChatHistory) {
        OpenPosPanel(list);
        return;
    }
    const std::string& parent = Classes::instance->playerProfRes.player.parent.userId;
    for (const auto& item : list.data) {
        // An empty id would be "contained" in any text: it matches nothing. One chat opens.
        if (item.participants.userId.empty() ||
            parent.find(item.participants.userId) == std::string::npos)
            continue;
        // Must be set before OpenChatPanel, which reads the id back to fetch the messages.
        GlobalData::SetChatTicketID(item.id);
        OpenChatPanel(list);
        return;
    }
}

void FindAllChatRequestsView::OpenChatPanel(const FindAllChatRequestsModule::Response& response) {
    if (LiveChatOrSupportView* panel = Panel())
        if (panel->uiPosContainer) panel->uiPosContainer->SetActive(true);
    // The rows are built even though the conversation is about to cover them: going back only
    // switches the two containers, so the list has to be filled already.
    OpenPosPanel(response);
    if (FindByIdWithMessagesView::instance)
        FindByIdWithMessagesView::instance->Btn_FindByIdWithMessages(GlobalData::chatTicketID());
}

void FindAllChatRequestsView::OpenPosPanel(const FindAllChatRequestsModule::Response& response) {
    // Old rows go first, so a second answer does not add its rows to them. Without a template or
    // content the list simply stays empty.
    OnClearPosList();
    if (!chatHistoryContainer || !posContent) return;
    for (size_t i = 0; i < response.data.size(); ++i) {
        GameObject* row = engine::Instantiate(chatHistoryContainer.get(), posContent.get());
        chatHistoryContainerClone = row;
        auto* details = row->GetComponent<LiveChatHistoryDetailsView>();
        // Stored even when the copy has no view, so that the index keeps matching the record's
        // index.
        totalPosCount.push_back(details);
        row->SetActive(true);
        row->transform()->localScale = {1, 1, 1};
        row->transform()->localPosition = {0, 0, 0};
        if (details) details->On_ChatDetails(int(i));
    }
    engine::Transcript::Emit("chat list", {{"rows", std::to_string(totalPosCount.size())}});
}

void FindAllChatRequestsView::OnClearPosList() {
    for (auto& row : totalPosCount)
        if (row) engine::Destroy(row->gameObject());
    totalPosCount.clear();
}

// ---- AllMessageByChatView ----

void AllMessageByChatView::Awake() {
    instance = this;
}

// skip is the number of messages to pass over, so 0 asks for the newest page. The routine is kept
// in fetch_ for StopPage to end.
void AllMessageByChatView::Btn_AllMessageByChatRequests(int skip) {
    skipCount = skip;
    chatRequestId = GlobalData::chatTicketID();
    if (Classes::instance) Classes::instance->allMessageByChatModuleRes = {};
    fetch_ = StartRoutine(Fetch());
}

// Stopping the routines is not enough: the registered repeat could still start a new fetch later.
// Raising the counter turns that repeat into a no-op.
void AllMessageByChatView::StopPage() {
    ++visit_;
    StopRoutine(fetch_);
    StopRoutine(page_);
}

engine::Routine AllMessageByChatView::Fetch() {
    const uint64_t visit = visit_;
    // Copied because chatRequestId can change while the answer is on its way.
    const std::string chat = chatRequestId;
    const std::string body =
        engine::WriteJson(AllMessageByChatModule::Request{chatRequestId, {kPageSize, skipCount}});
    Announce(WebApiUrls::AllMessageByChat, [this, visit] {
        if (visit == visit_) fetch_ = StartRoutine(Fetch());
    });
    engine::Log::Debug(std::string(ConstantMessages::RequestData) + body);
    auto res = co_await WebRequest::Post<AllMessageByChatModule::Response>(
        WebApiUrls::AllMessageByChat, body,
        Message(Classes::instance ? &Classes::instance->allMessageByChatModuleError : nullptr));
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    // A page of a conversation left (or of another chat) belongs to no window.
    if (visit != visit_ || chat != GlobalData::chatTicketID()) {
        engine::Log::Info("chat page dropped: the conversation was left");
        co_return;
    }
    if (Classes::instance) Classes::instance->allMessageByChatModuleRes = *res;
    engine::Transcript::Emit("chat history",
                             {{"skip", std::to_string(skipCount)},
                              {"messages", std::to_string(res->data.messages.size())}});
    // An empty page means there is nothing older: the panel says so and no bubbles are built.
    if (res->data.messages.empty()) {
        if (LiveChatOrSupportView* panel = Panel()) panel->OnNoMoreChatText(true, "No more message!");
        engine::Transcript::Emit("chat history end");
        co_return;
    }
    page_ = StartRoutine(CallHistoryShowHelper(std::move(*res)));
}

engine::Routine AllMessageByChatView::CallHistoryShowHelper(AllMessageByChatModule::Response page) {
    FindByIdWithMessagesView* window = FindByIdWithMessagesView::instance.get();
    if (!window) co_return;
    // A copy of the window's builder, so the date style and the owner set here do not reach the
    // window's own bubbles. It relies on the window having run Prepare.
    builder_ = window->bubbles();
    builder_.look.dashedDates = true;
    builder_.owner = this;
    // Each bubble goes on top of the conversation: the page is laid in newest first, so it
    // reads oldest at the top like the rest.
    std::vector<ChatBubbleSpec> specs;
    for (const auto& message : OldestFirst(page.data.messages))
        for (auto& spec : BubblesOfMessage(message, BubbleKind::History))
            specs.push_back(std::move(spec));
    // Messages at 10, with a text and two pictures, and at 20 give the specs 10, 11, 12, 20. Built
    // as 20, 12, 11, 10, each on top of the last, they read 10, 11, 12, 20.
    for (auto it = specs.rbegin(); it != specs.rend(); ++it) co_await builder_.Build(*it);
    LiveChatOrSupportView* panel = Panel();
    if (panel) panel->loadedMessageCount += int(page.data.messages.size());
    ChatBubbleBuilder::Rearrange(builder_.content ? builder_.content->gameObject() : nullptr);
    co_await engine::WaitSeconds(1);
    // Looked up again because the panel can be gone after a second's wait.
    if ((panel = Panel())) panel->isChatHistoryLoaded = false;
}

// ---- SendMessageView ----

void SendMessageView::Awake() {
    instance = this;
}

// A listener id other than 0 means the box is already listened to, so one submit never sends
// twice. OnDisable sets it back to 0, which lets the next OnEnable add the listener again.
void SendMessageView::OnEnable() {
    if (!chatMsgBox || submitListener_) return;
    submitListener_ = chatMsgBox->onSubmit.AddListener(this, [this](const std::string& text) {
        // Submitting goes past the send button, so the blank check is made here too.
        if (HasChatText(text)) On_BtnSendMessageClicked();
    });
}

void SendMessageView::OnDisable() {
    if (chatMsgBox && submitListener_) chatMsgBox->onSubmit.RemoveListener(submitListener_);
    submitListener_ = 0;
}

void SendMessageView::On_ChatValidation(const std::string& text) {
    // Follows the text alone: a picked picture without any text leaves the button off.
    if (btnSend) btnSend->interactable = HasChatText(text);
}

void SendMessageView::On_BackAndCloseButtonClicked() {
    if (chatMsgBox) chatMsgBox->SetText("");
}

std::string SendMessageView::CreateJsonString() const {
    SendMessageModule::Request request;
    // At most one picture goes with a message. The values are filled in by position, so their
    // order must match the record's fields.
    if (auto upload = PendingUpload())
        request.attachments.push_back(
            {upload->contentType, upload->id, upload->name, upload->originalName});
    request.chatTicketId = GlobalData::chatTicketID();
    request.messageStr = chatMsgBox ? chatMsgBox->text() : std::string();
    return engine::WriteJson(request);
}

void SendMessageView::On_BtnSendMessageClicked() {
    const std::string text = chatMsgBox ? chatMsgBox->text() : std::string();
    engine::Transcript::Emit("chat send", {{"chat", GlobalData::chatTicketID()},
                                           {"text", engine::TranscriptValue::Quoted(text)},
                                           {"pictures", PendingUpload() ? "1" : "0"}});
    ShowChatLoader(true);
    StartRoutine(Fetch());
}

engine::Routine SendMessageView::Fetch() {
    const std::string body = CreateJsonString();
    // Taken at the same moment as the body, before any wait, so ConfirmChange looks for the text
    // that was really sent.
    sending_ = chatMsgBox ? chatMsgBox->text() : std::string();
    Announce(WebApiUrls::SendMessages, [this] { StartRoutine(Fetch()); });
    engine::Log::Debug(std::string(ConstantMessages::RequestData) + body);
    auto res = co_await WebRequest::Post<SendMessageModule::Response>(
        WebApiUrls::SendMessages, body,
        Message(Classes::instance ? &Classes::instance->sendMessageModuleError : nullptr));
    if (isResponseSuccess && res) {
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        isResponseSuccess = false;
        if (Classes::instance) Classes::instance->sendMessageModuleRes = *res;
        Sent(res->messageStr, res->createdAt, res->requesterId);
    }
    ShowChatLoader(false);
}

// The common end of a send, reached from a normal answer and from ConfirmChange. The attachment id
// stays empty, as the bubble takes its picture from the pending upload; that is why the upload is
// dropped after the bubble call.
void SendMessageView::Sent(const std::string& text, int64_t createdAt,
                           const std::string& requesterId) {
    // The bubble shows what was sent, whatever the input holds by now.
    if (FindByIdWithMessagesView::instance)
        FindByIdWithMessagesView::instance->On_ChatMsgGeneratedClone(text, createdAt, false,
                                                                     requesterId, "");
    if (LiveChatOrSupportView* panel = Panel()) ++panel->loadedMessageCount;
    if (chatMsgBox) chatMsgBox->SetText("");
    DropPendingUpload();
    if (attachmentObj) attachmentObj->SetActive(false);
}

// A send whose answer was lost: the conversation's newest page says whether the server
// stored it; only a text that is not there is sent again.
engine::Task<ApiView::ChangeSeen> SendMessageView::ConfirmChange() {
    // Both are copied before the wait, so a change of chat or a new send cannot alter what is
    // looked for.
    const std::string text = sending_;
    const std::string chat = GlobalData::chatTicketID();
    auto res = co_await WebRequest::Post<AllMessageByChatModule::Response>(
        WebApiUrls::AllMessageByChat,
        engine::WriteJson(
            AllMessageByChatModule::Request{chat, {AllMessageByChatView::kPageSize, 0}}),
        {});
    ShowChatLoader(false);
    // No answer proves nothing either way, so it is not reported as NotDone, which would let the
    // text be sent twice.
    if (!res) co_return ChangeSeen::Unknown;
    for (const auto& m : res->data.messages) {
        // For a lost "hi", an agent's "hi" is passed over and the player's own "hi" counts as
        // stored; it is then finished like a normal send, with its bubble and an emptied box.
        if (m.requesterType != "PLAYER" || m.messageStr != text) continue;
        Sent(m.messageStr, m.createdAt, m.requesterId);
        co_return ChangeSeen::Done;
    }
    co_return ChangeSeen::NotDone;
}

}  // namespace client
