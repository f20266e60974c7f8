#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace client {

// The lobby's chat button with its options panel (live chat, support tickets), the chat
// window's frame, the button's unread badge, the pull that asks for older messages and the
// conversation's notices.
class LiveChatOrSupportView : public engine::Behaviour {
  public:
    static inline engine::Ref<LiveChatOrSupportView> instance;

    engine::Ref<engine::Image> chatProPic;
    engine::Ref<engine::Image> imageFullView;
    engine::Ref<engine::GameObject> ImageFullView_Container;
    engine::Ref<engine::GameObject> uiPosContainer;
    engine::Ref<engine::GameObject> uiChatHistoryContainer;
    engine::Ref<engine::GameObject> notificationTxtContainer;
    engine::Ref<engine::Text> txt_UnreadCount;
    engine::Ref<engine::ScrollRect> openChatScrollView;
    engine::Ref<engine::GameObject> btnBackToCurrentMsg;
    engine::Ref<engine::Animator> ChatButtonAnim;
    engine::Ref<engine::GameObject> btn_LiveChat;
    engine::Ref<engine::GameObject> chatOptionContainer;
    engine::Ref<engine::GameObject> ChatParentContainer;
    engine::Ref<engine::GameObject> btnChatMaximize;
    engine::Ref<engine::Text> txt_LoadChatHistory;
    engine::Ref<engine::Text> txt_NoMoreMessages;
    float speed = 0.2f;
    bool isBackFromChatHistory = false;
    bool isChatHistoryLoaded = false;
    std::vector<engine::Ref<engine::GameObject>> totalChatHistory;
    std::vector<engine::Ref<engine::GameObject>> totalHelperChatHistory;
    // The messages shown (not bubbles: a message with pictures makes several), the skip
    // count of the next older page.
    int loadedMessageCount = 0;

    void On_BtnChatOptionClicked();
    void On_MinimizeChatOptinPanel();
    void On_BtnLiveChatClicked();
    void On_BtnLiveChatCloseClicked();
    void On_BtnChatMinimizeClicked();
    void On_BtnLiveChatMaximizeClicked();
    void OnDisplayNotifiationCount(int totalNumber);
    void OnScaleOutScreen();
    void OnMoreChatLaodingText(bool active, const std::string& msg);
    void HideMoreChatLoadingInstruction() { OnMoreChatLaodingText(false, ""); }
    void OnNoMoreChatText(bool active, const std::string& msg);
    void HideInstruction();
    // The conversation's scroll position changed: a pull past the top asks for a page.
    void OnLoadNewChat(engine::Vec2 position);
    void OnClearChatHistory();
    void On_BtnSupportTicketClicked();
    // The full-size viewer on a picture.
    void ShowPicture(const std::string& sprite);

  protected:
    void Awake() override { instance = this; }
};

// One chat request row of the chat list.
class LiveChatHistoryDetailsView : public engine::Behaviour {
  public:
    static inline engine::Ref<LiveChatHistoryDetailsView> instance;

    engine::Ref<engine::Text> posName;
    engine::Ref<engine::GameObject> notificationTxtContainer;
    engine::Ref<engine::Text> totalMsg;
    engine::Ref<engine::Image> playerPic;
    std::string posId;

    void On_ChatDetails(int i);
    static std::string getName(const std::string& roleCode);
    void OnDisplayNotifiationCount(int totalNumber);
    void On_ChatHistoryClicked();

  protected:
    void Awake() override { instance = this; }
};

// The chat window's loading overlay.
class ChatLoader : public engine::Behaviour {
  public:
    static inline engine::Ref<ChatLoader> instance;
    engine::Ref<engine::CanvasGroup> LoadingContainer;

    void OnChatLoaderActive(bool active);

  protected:
    void Awake() override { instance = this; }

  private:
    engine::TweenHandle fade_;
};

// A badge (object and number) shown at scale 1 above 0 and shrunk away otherwise.
void ShowCountBadge(engine::GameObject* badge, engine::Text* number, int totalNumber,
                    bool emptyWhenNone);

}  // namespace client
