/*
 * Moves the lobby's chat interface between its states: options panel open or closed, chat window
 * open, minimised or closed, badges grown or shrunk, notices and loading overlay shown or hidden.
 * Objects are activated before they grow or fade in, and deactivated in a completion or delayed
 * callback once the closing effect has played. The conversation state (bubble lists, message
 * count, paging flag) is shared with the other chat views, and OnClearChatHistory resets it as a
 * whole. A list row filled by On_ChatDetails hands its id through GlobalData to the view that
 * fetches the conversation.
 */
#include "client/chat/LiveChatOrSupportView.h"

#include "client/chat/ChatViews.h"
#include "client/core/AnimationManager.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "client/core/LobbyHooks.h"
#include "client/records/account/PlayerProfile.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/UiTweens.h"

namespace client {

using engine::GameObject;

namespace {

void Play(const char* sound) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(sound);
}

}  // namespace

// The text and the badge object are handled separately, so either may be null. With a count of 0
// the text becomes empty when emptyWhenNone is set and "0" otherwise; a count of 3 writes "3" and
// grows the badge.
void ShowCountBadge(GameObject* badge, engine::Text* number, int totalNumber, bool emptyWhenNone) {
    if (number) number->SetText(totalNumber <= 0 && emptyWhenNone ? std::string()
                                                                    : std::to_string(totalNumber));
    if (!badge) return;
    if (totalNumber <= 0) {
        // The badge stays active while it shrinks and is switched off at the end. The callback
        // holds a Ref and tests it because the badge may be destroyed during those 0.2 seconds.
        engine::Tween::Scale(badge->transform(), 0.0f, 0.2f)
            .OnComplete([ref = engine::Ref<GameObject>(badge)] {
                if (ref) ref->SetActive(false);
            });
        return;
    }
    badge->SetActive(true);
    engine::Tween::Scale(badge->transform(), 1.0f, 0.2f);
}

// ---- LiveChatOrSupportView ----

void LiveChatOrSupportView::On_BtnChatOptionClicked() {
    // Opening the panel passes 0 on, which clears the count while the options are in view; closing
    // it passes the stored unread count, so the number returns. Without Classes the count is 0 in
    // both cases.
    int badge = 0;
    if (chatOptionContainer && chatOptionContainer->activeSelf()) {
        On_MinimizeChatOptinPanel();
        badge = Classes::instance ? Classes::instance->unreadCountChatModuleRes.unreadCount : 0;
    } else {
        if (chatOptionContainer) chatOptionContainer->SetActive(true);
        if (ChatButtonAnim) ChatButtonAnim->Play("ChatButtonOpenAnim");
        engine::Transcript::Emit("chat options open");
    }
    LobbyHooks::OnDisplayUnReadChatCount(badge);
    Play(GlobalAudio::uiClick);
}

void LiveChatOrSupportView::On_MinimizeChatOptinPanel() {
    if (ChatButtonAnim) ChatButtonAnim->Play("ChatButtonCloseAnim");
    // Deactivating the container at once would cut the closing animation off, so it waits 0.33
    // seconds.
    Invoke("waitForClosePanal", 0.33, [this] {
        if (chatOptionContainer) chatOptionContainer->SetActive(false);
        engine::Transcript::Emit("chat options close");
    });
}

void LiveChatOrSupportView::On_BtnLiveChatClicked() {
    if (btn_LiveChat) btn_LiveChat->SetActive(false);
    if (ChatParentContainer) {
        ChatParentContainer->SetActive(true);
        engine::Tween::Scale(ChatParentContainer->transform(), 1.0f, speed);
    }
    // OnClearChatHistory sets this flag when the conversation is emptied; opening the window takes
    // it back.
    isBackFromChatHistory = false;
    Play(GlobalAudio::uiClick);
}

void LiveChatOrSupportView::On_BtnLiveChatCloseClicked() {
    if (btn_LiveChat) btn_LiveChat->SetActive(true);
    // As leaving the conversation: reopened, a chat is fetched afresh and shown once.
    if (FindByIdWithMessagesView::instance)
        FindByIdWithMessagesView::instance->LeaveConversation();
    else
        OnClearChatHistory();
    // The two containers go inactive only after the shrink, so the window keeps its content while
    // it is still visible.
    if (ChatParentContainer)
        engine::Tween::Scale(ChatParentContainer->transform(), 0.0f, speed)
            .OnComplete([self = engine::Ref<LiveChatOrSupportView>(this)] {
                if (!self) return;
                if (self->uiChatHistoryContainer) self->uiChatHistoryContainer->SetActive(false);
                if (self->uiPosContainer) self->uiPosContainer->SetActive(false);
                engine::Transcript::Emit("chat window close");
            });
    // This is the toggle, not a plain close: an options panel still open behind the window closes
    // and the unread count comes back, while a closed one opens. It also plays the click, which is
    // why none is played here.
    On_BtnChatOptionClicked();
}

void LiveChatOrSupportView::On_BtnChatMinimizeClicked() {
    if (!ChatParentContainer) return;
    // Only the height shrinks and nothing is cleared, so the conversation is still there when
    // maximised. The maximise button appears once the window has folded.
    engine::Tween::ScaleY(ChatParentContainer->transform(), 0.0f, speed)
        .OnComplete([self = engine::Ref<LiveChatOrSupportView>(this)] {
            if (self && self->btnChatMaximize) self->btnChatMaximize->SetActive(true);
        });
}

void LiveChatOrSupportView::On_BtnLiveChatMaximizeClicked() {
    if (!ChatParentContainer) return;
    engine::Tween::ScaleY(ChatParentContainer->transform(), 1.0f, speed)
        .OnComplete([self = engine::Ref<LiveChatOrSupportView>(this)] {
            if (self && self->btnChatMaximize) self->btnChatMaximize->SetActive(false);
        });
}

void LiveChatOrSupportView::OnDisplayNotifiationCount(int totalNumber) {
    engine::Transcript::Emit("chat badge",
                             {{"target", "button"}, {"count", std::to_string(totalNumber)}});
    ShowCountBadge(notificationTxtContainer.get(), txt_UnreadCount.get(), totalNumber, true);
}

void LiveChatOrSupportView::OnScaleOutScreen() {
    AnimationManager::ScaleOutPopup(ImageFullView_Container.get());
}

void LiveChatOrSupportView::ShowPicture(const std::string& sprite) {
    if (!ImageFullView_Container) return;
    AnimationManager::OpenPopup(ImageFullView_Container.get(), true);
    if (imageFullView) imageFullView->sprite = sprite;
    engine::Transcript::Emit("chat picture open", {{"picture", sprite}});
}

void LiveChatOrSupportView::OnMoreChatLaodingText(bool active, const std::string& msg) {
    if (!txt_LoadChatHistory) return;
    txt_LoadChatHistory->gameObject()->SetActive(active);
    txt_LoadChatHistory->SetText(msg);
}

void LiveChatOrSupportView::OnNoMoreChatText(bool active, const std::string& msg) {
    if (txt_NoMoreMessages) {
        txt_NoMoreMessages->gameObject()->SetActive(active);
        txt_NoMoreMessages->SetText(msg);
    }
    // An answer about older messages ends the wait, so the loading notice goes even when this
    // notice is being switched off.
    HideMoreChatLoadingInstruction();
    if (active) Invoke("HideInstruction", 2, [this] { HideInstruction(); });
}

void LiveChatOrSupportView::HideInstruction() {
    if (txt_NoMoreMessages) {
        txt_NoMoreMessages->gameObject()->SetActive(false);
        txt_NoMoreMessages->SetText("");
    }
    HideMoreChatLoadingInstruction();
}

void LiveChatOrSupportView::OnLoadNewChat(engine::Vec2 position) {
    // Position 1 is the top of the list, and the extra 0.01 demands a real pull: 1.005 asks for
    // nothing, 1.02 asks for a page. The flag is set before the request because the position
    // changes many times during one pull, and each change would otherwise ask again.
    if (position.y > 1.01f && !isChatHistoryLoaded) {
        isChatHistoryLoaded = true;
        // The stored page is emptied before the request, so messages of the earlier page are not
        // left there while the next is awaited.
        if (Classes::instance) Classes::instance->allMessageByChatModuleRes = {};
        if (AllMessageByChatView::instance)
            AllMessageByChatView::instance->Btn_AllMessageByChatRequests(loadedMessageCount);
        OnMoreChatLaodingText(true, "Loading...");
        Invoke("HideMoreChatLoadingInstruction", 1, [this] { HideMoreChatLoadingInstruction(); });
    }
    if (btnBackToCurrentMsg)
        engine::Tween::Scale(btnBackToCurrentMsg->transform(), position.y > 0.5f ? 1.0f : 0.0f,
                             0.3f);
}

void LiveChatOrSupportView::OnClearChatHistory() {
    isBackFromChatHistory = true;
    // The lists hold references that may already be empty, so each is tested before it is
    // destroyed. The lists are cleared afterwards, or later code would walk over dead bubbles.
    for (auto& bubble : totalChatHistory)
        if (bubble) engine::Destroy(bubble.get());
    for (auto& helper : totalHelperChatHistory)
        if (helper) engine::Destroy(helper.get());
    totalChatHistory.clear();
    totalHelperChatHistory.clear();
    // The count is the skip value of the next page, so it must go back to 0 together with the
    // bubbles; otherwise the next request would pass over the newest messages.
    loadedMessageCount = 0;
    isChatHistoryLoaded = false;
    OnMoreChatLaodingText(false, "");
    if (txt_NoMoreMessages) {
        txt_NoMoreMessages->gameObject()->SetActive(false);
        txt_NoMoreMessages->SetText("");
    }
}

void LiveChatOrSupportView::On_BtnSupportTicketClicked() {
    if (CommonScreenControl::instance)
        CommonScreenControl::instance->OnCommonScreenGenerate("CommonScreens/UI_SupportTicketCanvas",
                                                            true);
    Play(GlobalAudio::uiClick);
}

// ---- LiveChatHistoryDetailsView ----

std::string LiveChatHistoryDetailsView::getName(const std::string& roleCode) {
    // Builds a short tag from the first letters of the first two parts between underscores:
    // "CHAT_AGENT" gives "CA". A code without an underscore gives its first two characters,
    // "ADMIN" becoming "AD", and an empty code gives an empty tag.
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t cut = roleCode.find('_', start);
        // On the last part cut is npos, so the length is far too large and substr stops at the end
        // of the text.
        parts.push_back(roleCode.substr(start, cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    if (parts.size() < 2) return roleCode.substr(0, 2);
    std::string tag;
    // A part is empty when the code starts with an underscore or has two in a row; it adds no
    // letter, so "A__B" gives just "A".
    if (!parts[0].empty()) tag += parts[0][0];
    if (!parts[1].empty()) tag += parts[1][0];
    return tag;
}

void LiveChatHistoryDetailsView::On_ChatDetails(int i) {
    if (!Classes::instance) return;
    const auto& list = Classes::instance->findAllChatRequestsModuleRes;
    // The negative test comes before the cast, since a negative index cast to size_t would become
    // a huge number.
    if (i < 0 || size_t(i) >= list.data.size()) return;
    const auto& item = list.data[size_t(i)];
    const std::string& parent = Classes::instance->playerProfRes.player.parent.userId;
    // Only a real id matches: an empty one would be found in any text.
    const bool own = !item.participants.userId.empty() &&
                     parent.find(item.participants.userId) != std::string::npos;
    const std::string title =
        own ? "Support Agent" : "Support Agent " + getName(item.userInfo.roleCode);
    // The role code is data from a record, so the title is escaped to keep characters in it from
    // being read as text markup.
    if (posName) posName->SetText(engine::RichText::Escape(title));
    // On_ChatHistoryClicked opens whatever id is kept here, so the row must be filled before it is
    // tapped.
    posId = item.id;
    OnDisplayNotifiationCount(item.playerInfo.unreadCount);
}

void LiveChatHistoryDetailsView::OnDisplayNotifiationCount(int totalNumber) {
    engine::Transcript::Emit("chat badge",
                             {{"target", "row"}, {"count", std::to_string(totalNumber)}});
    ShowCountBadge(notificationTxtContainer.get(), totalMsg.get(), totalNumber, true);
}

void LiveChatHistoryDetailsView::On_ChatHistoryClicked() {
    GlobalData::SetChatTicketID(posId);
    if (FindByIdWithMessagesView::instance)
        FindByIdWithMessagesView::instance->Btn_FindByIdWithMessages(GlobalData::chatTicketID());
    Play(GlobalAudio::uiClick);
}

// ---- ChatLoader ----

void ChatLoader::OnChatLoaderActive(bool active) {
    if (!LoadingContainer) return;
    GameObject* go = LoadingContainer->gameObject();
    // The latest call wins: a fade-out never ends after a later fade-in began.
    fade_.Kill();
    if (active) {
        // The overlay must be active before it fades in, and it stays active through a fade-out
        // until the alpha has reached 0.
        go->SetActive(true);
        fade_ = engine::Tween::Fade(LoadingContainer.get(), 1, 0.5f).SetEase(engine::Ease::Linear);
        return;
    }
    fade_ = engine::Tween::Fade(LoadingContainer.get(), 0, 0.5f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([ref = engine::Ref<GameObject>(go)] {
            if (ref) ref->SetActive(false);
        });
}

}  // namespace client
