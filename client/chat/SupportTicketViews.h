/*
 * Declares the views of the support-ticket canvas and the state they share. The list, conversation
 * and canvas classes publish themselves as static instances in Awake, so other views can use them
 * from Start on and test for null first. The tab flags of the list and currentTicket of the
 * conversation are public because other views read or set them. The two forms that change
 * something on the server also override ConfirmChange, which needs the values kept from the last
 * request.
 */
#pragma once

#include <string>
#include <vector>

#include "client/chat/ChatBubbles.h"
#include "client/chat/ChatViews.h"
#include "client/records/chat/SupportTicketRecords.h"
#include "engine/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace client {

// The ticket types for the creation form's drop-down.
class TicketTypeEnumView : public ChatApiView {
  public:
    engine::Ref<engine::Dropdown> ticktTypeDrpDwn;
    // The options in drop-down order, replaced as a whole by every successful fetch.
    std::vector<std::string> ticketType;

    void On_BtnTicketTypeEnum();
    void OnTicketEnumSet(const TicketTypeEnumModule::Response& resObj);

  protected:
    void Awake() override;

  private:
    engine::Routine Fetch();
};

// The ticket states, fetched and stored.
class TicketStatusEnumView : public ChatApiView {
  public:
    void On_BtnTicketStatusEnumClicked();

  protected:
    void Start() override;

  private:
    engine::Routine Fetch();
};

// The open and closed tabs of the player's tickets.
class TicketListOpenClosedView : public ChatApiView {
  public:
    // Set in Awake, so a view created later takes the place of an earlier one.
    static inline engine::Ref<TicketListOpenClosedView> instance;

    engine::Ref<engine::GameObject> openClosedTicketScreen;
    engine::Ref<engine::GameObject> openTicketInfoContainsObjParent;
    engine::Ref<engine::GameObject> closedTicketInfoContainsObjParent;
    // The template for the rows: it is copied once per ticket, with the title as child 0 and the
    // number as child 1.
    engine::Ref<engine::Button> ticketInfoContainsBtn;
    // False means the next open-tab call must reset the tab flags and set the switches;
    // OnSetOpenCloseTicketPanel brings it back to false.
    bool isOpenCloseTicketScreenActive = false;
    // Shown when the chosen tab has no tickets and hidden before each tab's request.
    engine::Ref<engine::Text> ticketAvailableTxt;
    // At most one of these is true, and both are false until a tab is first chosen. They guard
    // against repeated requests, choose the states to ask for, and tell the conversation view
    // which panel to open.
    bool openTab = false, closedTab = false;
    engine::Ref<engine::Toggle> openTicketTgle, closeTicketTgle;

    void On_BtnShowOpenTicketClicked();
    void On_BtnShowClosedTicketClicked();
    void OnSetOpenCloseTicketPanel();
    void On_OpenTicketDestroy();
    void On_ClosedTicketDestroy();
    void OnChatIdSet(const std::string& ticketID);
    // Adds rows without removing old ones; the caller clears the parent first.
    void OnShowTicket(const TicketListOpenClosedModule::Response& resObj,
                      engine::GameObject* parentObj);
    std::string CreateJsonString() const;

  protected:
    void Awake() override { instance = this; }

  private:
    engine::Routine Fetch();
};

// The form that raises a ticket.
class CreateSupportTicketView : public ChatApiView {
  public:
    engine::Ref<engine::InputField> ticketTitleFld, ticketDescFld;
    engine::Ref<engine::Dropdown> tickeTypeDrpDwn;
    // The preview of the picked picture. The upload that is really sent is held outside this view
    // and shared with the reply form.
    engine::Ref<engine::Image> pickedImage;

    void On_BtnCreateSupportTicket();
    bool CheckValidationOfAllFields();
    std::string CreateJsonString() const;
    void OnResetFields();
    void ErrorHandlingPopUp(int64_t code) override;

  protected:
    engine::Task<ChangeSeen> ConfirmChange() override;

  private:
    engine::Routine Fetch();
    void Created(const std::string& ticketId, const std::string& status);
    // The title and upper-cased type of the last ticket sent, kept for ConfirmChange to look for
    // among the open tickets.
    std::string sendingTitle_, sendingType_;
};

// One ticket's conversation, in the open or the closed panel.
class ShowChatHistoryByTicketIdView : public ChatApiView {
  public:
    static inline engine::Ref<ShowChatHistoryByTicketIdView> instance;
    static constexpr float kWidthCap = 830;

    // The id of the ticket last asked for, set before its conversation has arrived. Replies are
    // addressed with it.
    std::string currentTicket;
    engine::Ref<engine::GameObject> openTicketChatPanel, openTicketChatParent;
    engine::Ref<engine::Text> openTicketTitle;
    engine::Ref<engine::GameObject> closedTicketChatPanel, closedTicketChatParent;
    engine::Ref<engine::Text> closedTicketTitle;
    // The two bubble templates: the first serves as the builder's own side, the second as the
    // other side.
    engine::Ref<engine::GameObject> userchatHitoryContainsBtn, adminchatHitoryContainsBtn;
    engine::Ref<engine::GameObject> imageFullViewPanel;
    engine::Ref<engine::Image> imgFullView;

    void On_BtnShowChatHistoryClicked(const std::string& ticketId);
    void On_openTicketDestroy();
    void On_closedTicketDestroy();
    void ErrorHandlingPopUp(int64_t code) override;
    engine::GameObject* chatHitoryContainsBtnClone() const { return builder_.last.get(); }

  protected:
    void Awake() override { instance = this; }

  private:
    engine::Routine Fetch();
    // Takes the answer by value because the routine goes on over several waits after its caller
    // has ended.
    engine::Routine OnShowTicket(ShowChatHistoryByTicketIdModule::Response resObj,
                                 engine::GameObject* parentObj, engine::Text* ticketTitle);
    void ShowPicture(const std::string& sprite);

    // One builder serves both panels, so two builds must not run at once.
    ChatBubbleBuilder builder_;
    // The build in progress, stopped before a new answer clears the bubbles.
    engine::RoutineHandle build_;
};

// A reply to the ticket shown.
class ChatUpdateTicketView : public ChatApiView {
  public:
    // Closed after a reply has gone through.
    engine::Ref<engine::GameObject> chatHistoryPanel;
    engine::Ref<engine::InputField> txtChatMsg;
    engine::Ref<engine::Image> pickedImage;

    void On_BtnUpdateTicket();
    bool CheckValidationFields();
    std::string CreateJsonString() const;
    void OnResetFields();
    void ErrorHandlingPopUp(int64_t code) override;

  protected:
    engine::Task<ChangeSeen> ConfirmChange() override;

  private:
    engine::Routine Fetch();
    void Replied();
    // The ticket id and text of the last reply sent, compared with the stored conversation when
    // the answer was lost.
    std::string sendingTicket_, sendingText_;
};

// The root of the support ticket canvas.
class ViewSupportTicketCanvas : public engine::Behaviour {
  public:
    static inline engine::Ref<ViewSupportTicketCanvas> instance;

    engine::Ref<engine::GameObject> panel_SupportTicket;
    // The panel scaled out when a canvas opened from a notification is left; the whole canvas is
    // then destroyed.
    engine::Ref<engine::GameObject> open_TicketChatPanel;
    engine::Ref<engine::Canvas> camRef;

    void OpenPopUp(engine::GameObject* targetView);
    void OnCurrentScreenDestroy();
    void OnScaleOutPopUp(engine::GameObject* targetView);

  protected:
    void Awake() override { instance = this; }
    void Start() override;
};

// Registers "CommonScreens/UI_SupportTicketCanvas".
void RegisterSupportTicketCanvas();

}  // namespace client
