#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/chat/ChatBubbles.h"
#include "client/core/ApiView.h"
#include "client/records/chat/ChatRecords.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

class LiveChatHistoryDetailsView;

// The chat requests' error rule: every code is repeated after the recall interval while the
// budget lasts, then the fixed dialog.
class ChatApiView : public ApiView {
  public:
    virtual void ErrorHandlingPopUp(int64_t code) { RetryOrShowFixedDialog(code); }

  protected:
    ChatApiView() { hidesOverlayOnError = true; }
    // The message step; a failure's body is read into `error` when given.
    template <class Error>
    OnWebReqMessage Message(Error* error) {
        return MessageHandler(
            [error](const std::string& body) {
                if (error) StoreError(body, *error);
            },
            [this](int64_t code) { ErrorHandlingPopUp(code); });
    }
    // Names the repeat operation before each request.
    void Announce(const std::string& url, std::function<void()> recall);
};

// The chat window: one chat request fetched by id and shown as bubbles, and the road of
// each new message into the window or onto a badge.
class FindByIdWithMessagesView : public ChatApiView {
  public:
    static inline engine::Ref<FindByIdWithMessagesView> instance;

    engine::Ref<engine::GameObject> playerchatHitoryContainsBtn, adminchatHitoryContainsBtn;
    engine::Ref<engine::GameObject> unreadChatTitleBtn;
    engine::Ref<engine::RectTransform> openChatContent;
    engine::Ref<engine::GameObject> unreadChatTitleBtnClone;
    std::vector<engine::Ref<engine::GameObject>> sendMsgHistory;
    std::string chatPosId;
    engine::Ref<engine::GameObject> uReadChatCountParent;
    engine::Ref<engine::Text> txt_TotalURChatCount;

    void Btn_FindByIdWithMessages(const std::string& chatPosId);
    void On_ChatMsgGeneratedClone(const std::string& text, int64_t createdAt, bool isAdminMsg,
                                  const std::string& posId, const std::string& attachmentId);
    void OnMessageReadOrUnread();
    void OnChatHistoryDeActive();
    // The conversation goes (bubbles, placeholders, divider, own-bubble list) and answers
    // still out for it are dropped: a reopened chat starts from a fresh fetch.
    void LeaveConversation();
    void OnRecieveMessageReadOrUnread();
    void OnMessageReadFromOtherDevice();
    void OnDisplayUnReadChatCount(int n);
    void On_BtnCurrentMsgClicked();
    void DestroyUnreadSuggetionClone();
    // A new message goes into the open window (own ones, and agents' of the open chat).
    bool AcceptsLive(bool isAdminMsg, const std::string& posId) const;
    engine::GameObject* chatHitoryContainsBtnClone() const { return builder_.last.get(); }
    // The bubble recipe, shared with the history pages.
    ChatBubbleBuilder& bubbles() { return builder_; }

  protected:
    void Awake() override;

  private:
    engine::Routine Fetch();
    engine::Routine CallHistoryShowHelper(FindByIdWithMessagesModule::Response chat);
    engine::Routine OnUnreadSuggetionClone(int count);
    engine::Routine OnChatMessageSend(std::string text, int64_t createdAt, bool isAdminMsg,
                                      std::string attachmentId, std::string pending);
    engine::Routine OnResetScroll();
    void Prepare();

    ChatBubbleBuilder builder_;
    engine::RoutineHandle build_;
    uint64_t visit_ = 0;  // one per conversation shown; an answer of an earlier one is dropped
};

// The bubbles one message makes: one for a single attachment or none; with more, the text
// first (when there is one), then one per picture at createdAt + 1, + 2, ...
std::vector<ChatBubbleSpec> BubblesOfMessage(const ChatMessageRecord& message, BubbleKind kind);

// Asks the server for the player's chat request (made on first use).
class CreateAChatRequestView : public ChatApiView {
  public:
    static inline engine::Ref<CreateAChatRequestView> instance;
    void Btn_CreateAChatRequest();
    bool waiting() const { return waiting_; }

  protected:
    void Awake() override { instance = this; }
    void Start() override { Btn_CreateAChatRequest(); }

  private:
    engine::Routine Fetch();
    bool waiting_ = false;
};

// The player's chat requests: opens the one with the parent account, or lists them after
// the player has left a chat.
class FindAllChatRequestsView : public ChatApiView {
  public:
    static inline engine::Ref<FindAllChatRequestsView> instance;

    engine::Ref<engine::GameObject> posContent;
    engine::Ref<engine::GameObject> chatHistoryContainer;
    engine::Ref<engine::GameObject> chatHistoryContainerClone;
    std::vector<engine::Ref<LiveChatHistoryDetailsView>> totalPosCount;

    void Btn_FindAllChatRequests();
    void On_BtnLiveChatClicked();
    void OpenChatPanel(const FindAllChatRequestsModule::Response& response);
    void OpenPosPanel(const FindAllChatRequestsModule::Response& response);
    void OnClearPosList();

  protected:
    void Awake() override { instance = this; }

  private:
    engine::Routine Fetch();
};

// Older messages of the open chat, a page of ten above what is shown.
class AllMessageByChatView : public ChatApiView {
  public:
    static inline engine::Ref<AllMessageByChatView> instance;
    static constexpr int kPageSize = 10;

    std::string chatRequestId;
    int skipCount = 0;

    void Btn_AllMessageByChatRequests(int skipCount);
    // The conversation was left: a page asked for or still being laid in is dropped.
    void StopPage();

  protected:
    void Awake() override;

  private:
    engine::Routine Fetch();
    engine::Routine CallHistoryShowHelper(AllMessageByChatModule::Response page);

    ChatBubbleBuilder builder_;
    engine::RoutineHandle fetch_, page_;
    uint64_t visit_ = 0;
};

// The chat window's input line.
class SendMessageView : public ChatApiView {
  public:
    static inline engine::Ref<SendMessageView> instance;

    engine::Ref<engine::InputField> chatMsgBox;
    engine::Ref<engine::Button> btnSend;
    engine::Ref<engine::GameObject> attachmentObj;

    void On_ChatValidation(const std::string& text);
    void On_BtnSendMessageClicked();
    void On_BackAndCloseButtonClicked();
    // The body of the send request from the input and the pending picture.
    std::string CreateJsonString() const;

  protected:
    void Awake() override;
    void Start() override { On_ChatValidation(""); }
    void OnEnable() override;
    void OnDisable() override;
    engine::Task<ChangeSeen> ConfirmChange() override;

  private:
    engine::Routine Fetch();
    void Sent(const std::string& text, int64_t createdAt, const std::string& requesterId);
    engine::UiEvent<std::string>::Id submitListener_ = 0;
    std::string sending_;  // the text of the send under way
};

// Whether the trimmed text holds anything.
bool HasChatText(const std::string& text);

}  // namespace client
