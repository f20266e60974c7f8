/*
 * Runs the support-ticket screens: it loads ticket types and states, lists open and closed
 * tickets, shows one ticket's conversation, and sends new tickets and replies. A button method
 * starts a Fetch routine, which waits for the answer, uses it when isResponseSuccess is set and a
 * result came, stores it in Classes and updates the screen. Views reach each other through static
 * instances: the list hands a ticket id to the conversation view, whose currentTicket the reply
 * form then sends. The flags openTab and closedTab choose both the states asked for and the panel
 * a conversation opens in. The two forms share one pending picture upload, and both can ask the
 * server about a change whose answer was lost.
 */
#include "client/chat/SupportTicketViews.h"

#include <algorithm>
#include <cctype>

#include "client/chat/ChatCountViews.h"
#include "client/chat/PendingPicture.h"
#include "client/core/AnimationManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transcript.h"
#include "engine/ui/ScrollRect.h"

namespace client {

using engine::GameObject;

namespace {

constexpr const char* kSuccessTitle = "Success ";

// Having no active scene counts as not being in the lobby. The type and state views use this to
// decide whether to fetch on their own at start-up; elsewhere their button methods have to be
// called.
bool InLobby() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->name == "LobbyScene";
}

void Overlay(bool on) {
    ApiLoader::OnApiLoaderActive(on, 0, 1);
}

std::string Upper(std::string text) {
    // The lambda takes an unsigned char because std::toupper is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes. The text is changed byte by byte, so
    // "Feedback" becomes "FEEDBACK".
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

void DestroyChildren(GameObject* parent) {
    if (!parent) return;
    // The index moves up while childCount is read anew, so this relies on Destroy leaving the
    // child in place during the loop. If children left the parent at once, the rest would shift
    // down and every second one would be skipped.
    for (int i = 0; i < parent->childCount(); ++i) engine::Destroy(parent->GetChild(i));
}

// The scroll view that holds a content, moved to its top (1) or bottom (0).
void ScrollTo(GameObject* content, float y) {
    // The walk begins at the content itself and stops at the nearest ScrollRect above it, so an
    // outer scroll view is not moved. A null content, or one with no ScrollRect around it, does
    // nothing.
    for (GameObject* g = content; g; g = g->parent())
        if (auto* scroll = g->GetComponent<engine::ScrollRect>()) {
            scroll->SetVerticalNormalizedPosition(y);
            return;
        }
}

// Forgets the pending upload before looking at the preview, so the upload goes even when no
// preview image is bound. Both forms read the same pending upload, and one left behind would be
// attached to the next ticket or reply.
void DropPicture(engine::Image* preview) {
    DropPendingUpload();
    if (!preview) return;
    preview->sprite.clear();
    preview->gameObject()->SetActive(false);
}

}  // namespace

// ---- TicketTypeEnumView ----

void TicketTypeEnumView::Awake() {
    if (InLobby()) On_BtnTicketTypeEnum();
}

void TicketTypeEnumView::On_BtnTicketTypeEnum() {
    StartRoutine(Fetch());
}

// Loads the type texts, keeps a copy in Classes and fills the drop-down through OnTicketEnumSet.
// The lambda given to Announce starts this same routine again from the top.
engine::Routine TicketTypeEnumView::Fetch() {
    Announce(WebApiUrls::TicketTypeEnumResponseURL, [this] { StartRoutine(Fetch()); });
    auto res = co_await WebRequest::Get<TicketTypeEnumModule::Response>(
        WebApiUrls::TicketTypeEnumResponseURL, Message<ChatRequestError>(nullptr));
    if (!isResponseSuccess || !res) co_return;
    // The success flag is cleared as soon as it has been used, so that a later request cannot take
    // this success for its own. The other Fetch routines do the same.
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->ticketTypeEnumModuleRes = *res;
    OnTicketEnumSet(*res);
}

void TicketTypeEnumView::OnTicketEnumSet(const TicketTypeEnumModule::Response& resObj) {
    engine::Log::Debug("TicketTypeEnumView 5 " + resObj.data.ISSUE);
    // Assigning a new list drops the types of an earlier fetch. The order here is the order of the
    // options.
    ticketType = {resObj.data.ISSUE, resObj.data.REVIEW, resObj.data.FEEDBACK};
    // TRANSACTION is offered only when this flag is set, and then comes last: the drop-down has
    // four options with it and three without.
    if (GlobalData::isIosSeletion) ticketType.push_back(resObj.data.TRANSACTION);
    if (ticktTypeDrpDwn) {
        // AddOptions is preceded by a clear so that a second fetch replaces the options instead of
        // adding the same ones again.
        ticktTypeDrpDwn->ClearOptions();
        ticktTypeDrpDwn->AddOptions(ticketType);
    }
    engine::Transcript::Emit("ticket types", {{"options", std::to_string(ticketType.size())}});
}

// ---- TicketStatusEnumView ----

void TicketStatusEnumView::Start() {
    if (InLobby()) On_BtnTicketStatusEnumClicked();
}

void TicketStatusEnumView::On_BtnTicketStatusEnumClicked() {
    StartRoutine(Fetch());
}

// Follows the same steps as the type fetch but ends at storing the answer: no control of this view
// changes.
engine::Routine TicketStatusEnumView::Fetch() {
    Announce(WebApiUrls::TicketStatusResponseURL, [this] { StartRoutine(Fetch()); });
    auto res = co_await WebRequest::Get<TicketStatusEnumModule::Response>(
        WebApiUrls::TicketStatusResponseURL, Message<ChatRequestError>(nullptr));
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->ticketStatusEnumModuleRes = *res;
}

// ---- TicketListOpenClosedView ----

void TicketListOpenClosedView::On_BtnShowOpenTicketClicked() {
    // A call that arrives while the closed switch is on is ignored, so the two tabs do not both
    // send a request.
    if (closeTicketTgle && closeTicketTgle->isOn()) return;
    if (!isOpenCloseTicketScreenActive) {
        // Both flags must be cleared before the switch is turned on, or the nested call would stop
        // at the openTab test and nothing would be sent. In the usual case the nested call sets
        // openTab and sends, and the outer call then finds openTab true and returns: one request
        // in all. With no open switch bound, or if turning it on triggers nothing, the outer call
        // goes on and sends the request itself.
        openTab = closedTab = false;
        // Turning the open switch on runs this again through its binding: that call sends.
        isOpenCloseTicketScreenActive = true;
        if (closeTicketTgle) closeTicketTgle->SetIsOn(false);
        if (openTicketTgle) openTicketTgle->SetIsOn(true);
    }
    // The tab already chosen is not fetched again. To force a reload, OnSetOpenCloseTicketPanel
    // has to come first, as Created does.
    if (openTab) return;
    // The "no tickets" text may still be showing from an empty list, so it is hidden until the new
    // answer is known.
    if (ticketAvailableTxt) ticketAvailableTxt->gameObject()->SetActive(false);
    openTab = true;
    closedTab = false;
    Overlay(true);
    StartRoutine(Fetch());
}

void TicketListOpenClosedView::On_BtnShowClosedTicketClicked() {
    // Mirrors the open tab: ignored while the open switch is on or when the closed tab is already
    // chosen. There is no first-time step here, because the screen is entered through the open
    // tab.
    if ((openTicketTgle && openTicketTgle->isOn()) || closedTab) return;
    if (ticketAvailableTxt) ticketAvailableTxt->gameObject()->SetActive(false);
    openTab = false;
    closedTab = true;
    Overlay(true);
    StartRoutine(Fetch());
}

// Puts the list back to its not-yet-entered state, so the next open-tab call starts afresh and
// fetches. The switches are turned off without notifying, because a notification could run the tab
// methods in the middle of the reset. The openTab flag is left alone here; the next open-tab call
// clears it.
void TicketListOpenClosedView::OnSetOpenCloseTicketPanel() {
    isOpenCloseTicketScreenActive = false;
    if (openTicketTgle) openTicketTgle->SetIsOnWithoutNotify(false);
    if (closeTicketTgle) closeTicketTgle->SetIsOnWithoutNotify(false);
}

void TicketListOpenClosedView::On_OpenTicketDestroy() {
    DestroyChildren(openTicketInfoContainsObjParent.get());
}

void TicketListOpenClosedView::On_ClosedTicketDestroy() {
    DestroyChildren(closedTicketInfoContainsObjParent.get());
}

// Takes the entry's id, not the ticketId shown in the row. The same value becomes currentTicket,
// which loads the conversation and addresses replies.
void TicketListOpenClosedView::OnChatIdSet(const std::string& ticketID) {
    if (ShowChatHistoryByTicketIdView::instance)
        ShowChatHistoryByTicketIdView::instance->On_BtnShowChatHistoryClicked(ticketID);
}

std::string TicketListOpenClosedView::CreateJsonString() const {
    TicketListOpenClosedModule::Request request;
    // Each tab covers two server states: open means OPEN or IN_PROGRESS, closed means WONT_DO or
    // RESOLVED. When neither flag is set, no state is filled in.
    if (openTab)
        request.ticketStatus = {"OPEN", "IN_PROGRESS"};
    else if (closedTab)
        request.ticketStatus = {"WONT_DO", "RESOLVED"};
    return engine::WriteJson(request);
}

engine::Routine TicketListOpenClosedView::Fetch() {
    // The body is built before the wait, from the tab flags as they stand when the routine starts.
    // A restarted routine builds it anew and so asks for the tab chosen by then.
    const std::string body = CreateJsonString();
    Announce(WebApiUrls::TicketListOpenClosedResponseURL, [this] { StartRoutine(Fetch()); });
    engine::Log::Debug(std::string(ConstantMessages::RequestData) + body);
    auto res = co_await WebRequest::Post<TicketListOpenClosedModule::Response>(
        WebApiUrls::TicketListOpenClosedResponseURL, body, Message<ChatRequestError>(nullptr));
    if (!isResponseSuccess || !res) co_return;
    // Opens the popup only if the screen is not showing yet, so changing tabs does not play the
    // opening again.
    if (openClosedTicketScreen && !openClosedTicketScreen->activeSelf())
        AnimationManager::OpenPopup(openClosedTicketScreen.get(), true);
    Overlay(false);
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->ticketListOpenClosedModuleRes = *res;
    if (openTab) {
        // The old rows go before the new ones are made; OnShowTicket only adds rows, so without
        // this a reload would list tickets twice.
        On_OpenTicketDestroy();
        OnShowTicket(*res, openTicketInfoContainsObjParent.get());
    } else {
        On_ClosedTicketDestroy();
        OnShowTicket(*res, closedTicketInfoContainsObjParent.get());
    }
}

void TicketListOpenClosedView::OnShowTicket(const TicketListOpenClosedModule::Response& resObj,
                                            GameObject* parentObj) {
    engine::Transcript::Emit("ticket list", {{"tab", openTab ? "open" : "closed"},
                                             {"rows", std::to_string(resObj.data.size())}});
    // An empty list shows the notice in place of rows. The notice is hidden again by the tab
    // methods before they fetch.
    if (resObj.data.empty()) {
        if (ticketAvailableTxt) ticketAvailableTxt->gameObject()->SetActive(true);
        return;
    }
    if (!ticketInfoContainsBtn || !parentObj) return;
    // Last entry first: with the ascending order asked for, the latest ticket is on top.
    for (int i = int(resObj.data.size()) - 1; i >= 0; --i) {
        // The index is signed so that the loop can end at -1. With three entries the rows are made
        // for 2, 1 and 0, and each is named after its place in the answer, not its place on
        // screen.
        const auto& entry = resObj.data[size_t(i)];
        GameObject* row = engine::Instantiate(ticketInfoContainsBtn->gameObject(), parentObj);
        row->name = std::to_string(i);
        // The copy takes over the template's active state, so it is switched on here in case the
        // template is kept hidden.
        row->SetActive(true);
        row->transform()->localScale = {1, 1, 1};
        row->transform()->localPosition = {0, 0, 0};
        // Child 0 is the title and child 1 the ticket number, so at least two children are needed
        // before either is read. Reordering the template's children would swap or lose these
        // texts. Both are escaped so that markup typed into a title shows as plain characters.
        if (row->childCount() > 1) {
            if (auto* title = row->GetChild(0)->GetComponent<engine::Text>())
                title->SetText(engine::RichText::Escape(entry.title));
            if (auto* number = row->GetChild(1)->GetComponent<engine::Text>())
                number->SetText(engine::RichText::Escape(entry.ticketId));
        }
        engine::Ref<GameObject> badge = row->Find("UnreadCountImage");
        // The badge is switched on only for a positive count; with 0 unread messages or no player
        // info it stays as the template has it.
        if (badge && entry.playerInfo && entry.playerInfo->unreadCount > 0) {
            badge->SetActive(true);
            if (GameObject* count = badge->Find("UnreadCount"))
                if (auto* text = count->GetComponent<engine::Text>())
                    text->SetText(std::to_string(entry.playerInfo->unreadCount));
        }
        // The listener holds its own copy of the id and a reference to the badge, because entry
        // belongs to an answer that is gone by the time the row is tapped.
        if (auto* button = row->GetComponent<engine::Button>())
            button->onClick.AddListener(row, [this, badge, id = entry.id] {
                // The badge is handed over before the conversation is asked for, since the
                // conversation's Fetch later calls Btn_ReadAllSupportMessages on this same view.
                if (ReadAllSupportMessagesView::instance)
                    ReadAllSupportMessagesView::instance->displayCount = badge;
                OnChatIdSet(id);
            });
    }
    // The scroll is put off by 0.1 seconds, after all rows have been added. The parent is held as
    // a Ref and tested again because the screen may be closed in the meantime.
    Invoke("ScrollToTop", 0.1, [parent = engine::Ref<GameObject>(parentObj)] {
        if (parent) ScrollTo(parent.get(), 1);
    });
}

// ---- CreateSupportTicketView ----

bool CreateSupportTicketView::CheckValidationOfAllFields() {
    // The title is checked first and the first failure ends the check, so two blank fields bring
    // up one dialog. A field that is not bound counts as blank.
    if (!ticketTitleFld || ticketTitleFld->text().empty()) {
        ShowDialog(ConstantMessages::TitleAlertMsg, "The ticket title should not be left blank");
        return false;
    }
    if (!ticketDescFld || ticketDescFld->text().empty()) {
        ShowDialog(ConstantMessages::TitleAlertMsg,
                   "The support description should not be left blank");
        return false;
    }
    return true;
}

std::string CreateSupportTicketView::CreateJsonString() const {
    CreateSupportTicketModule::Request request;
    // A ticket carries at most one picture here, the pending upload. Without one the attachment
    // list stays empty.
    if (auto upload = PendingUpload())
        request.attachments.push_back(
            {upload->id, upload->name, upload->originalName, upload->contentType});
    request.title = ticketTitleFld ? ticketTitleFld->text() : std::string();
    // The type is taken from the caption on screen and upper-cased, not from the option's index,
    // so changing the display texts changes what is sent. A caption "Issue" is sent as "ISSUE"; a
    // missing drop-down or caption gives an empty type.
    request.ticketType = Upper(tickeTypeDrpDwn && tickeTypeDrpDwn->captionText
                                   ? tickeTypeDrpDwn->captionText->text()
                                   : std::string());
    request.description = ticketDescFld ? ticketDescFld->text() : std::string();
    const std::string body = engine::WriteJson(request);
    engine::Log::Debug(std::string(ConstantMessages::RequestData) + body);
    return body;
}

void CreateSupportTicketView::On_BtnCreateSupportTicket() {
    // The pending test comes first, so a second tap during a request neither validates nor sends.
    // The overlay goes on only after both tests pass, otherwise a blank field would leave it
    // covering the form.
    if (RequestPending() || !CheckValidationOfAllFields()) return;
    Overlay(true);
    StartRequest(Fetch());
}

engine::Routine CreateSupportTicketView::Fetch() {
    Announce(WebApiUrls::CreateTicketResponseURL, [this] { StartRequest(Fetch()); });
    const std::string body = CreateJsonString();
    // The title and type are read back from the body itself, so what ConfirmChange later compares
    // is what was sent, even if the form is edited during the wait. If the body cannot be read,
    // both are kept empty.
    auto request = engine::ReadJson<CreateSupportTicketModule::Request>(body);
    sendingTitle_ = request ? request->title : std::string();
    sendingType_ = request ? request->ticketType : std::string();
    engine::Transcript::Emit(
        "ticket create",
        {{"type", request ? request->ticketType : std::string()},
         {"title", engine::TranscriptValue::Quoted(request ? request->title : std::string())},
         {"pictures", std::to_string(request ? request->attachments.size() : 0)}});
    // The error record is passed along with the request so that a refusal's details end up in
    // Classes, where ErrorHandlingPopUp reads them.
    auto res = co_await WebRequest::Post<CreateSupportTicketModule::Response>(
        WebApiUrls::CreateTicketResponseURL, body,
        Message(Classes::instance ? &Classes::instance->createSupportTicketModuleError : nullptr));
    if (!isResponseSuccess || !res) co_return;
    Overlay(false);
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->createSupportTicketModuleRes = *res;
    // The answer is kept as plain JSON, so each value is looked up by name, with empty text as the
    // fallback.
    Created(res->value("ticketId", std::string()), res->value("status", std::string()));
}

// A ticket whose answer was lost: the open tickets say whether the server made it; only one
// that is not there is asked for again.
engine::Task<ApiView::ChangeSeen> CreateSupportTicketView::ConfirmChange() {
    TicketListOpenClosedModule::Request request;
    request.ticketStatus = {"OPEN", "IN_PROGRESS"};
    auto res = co_await WebRequest::Post<TicketListOpenClosedModule::Response>(
        WebApiUrls::TicketListOpenClosedResponseURL, engine::WriteJson(request), {});
    // No list proves nothing either way, so the result is Unknown and not NotDone, which would
    // allow a second ticket to be made.
    if (!res) co_return ChangeSeen::Unknown;
    for (const auto& ticket : res->data) {
        // Title and type must both match. The type was sent in upper case and is compared exactly,
        // so the list has to give it in the same form.
        if (ticket.title != sendingTitle_ || ticket.ticketType != sendingType_) continue;
        Overlay(false);
        Created(ticket.ticketId, ticket.status);
        co_return ChangeSeen::Done;
    }
    co_return ChangeSeen::NotDone;
}

// The shared ending for a ticket that was answered normally and for one found by ConfirmChange;
// changes to the success steps belong here so that both paths get them.
void CreateSupportTicketView::Created(const std::string& ticketId, const std::string& status) {
    engine::Transcript::Emit("ticket created", {{"ticket", ticketId}, {"status", status}});
    ShowDialog(kSuccessTitle, "Ticket raised successfully!");
    AnimationManager::ScaleOutPopup(gameObject());
    if (TicketListOpenClosedView* list = TicketListOpenClosedView::instance.get()) {
        // The reset must come before the open-tab call. With openTab still true, or the closed
        // switch on, that call would return early and the new ticket would not appear in the list.
        list->OnSetOpenCloseTicketPanel();
        list->On_BtnShowOpenTicketClicked();
    }
    OnResetFields();
}

// Clears both texts and the picture. The chosen ticket type is left as it is.
void CreateSupportTicketView::OnResetFields() {
    if (ticketTitleFld) ticketTitleFld->SetText("");
    if (ticketDescFld) ticketDescFld->SetText("");
    DropPicture(pickedImage.get());
}

void CreateSupportTicketView::ErrorHandlingPopUp(int64_t code) {
    // When Classes is missing an empty error takes its place; the const reference keeps the chosen
    // temporary alive until the method ends.
    const auto& error = Classes::instance ? Classes::instance->createSupportTicketModuleError
                                          : CreateSupportTicketModule::Error{};
    if (code == 400) {
        Overlay(false);
        std::string message = error.message;
        // Only this exact message makes the field details count, looked up in the order title,
        // description, type. Any other 400 answer shows the server's message.
        if (error.message == "VALIDATION ERROR") {
            const auto& fields = error.fieldErrorDetails;
            // Never a rejected form without a word: the type's message, else the server's.
            message = FirstFieldDetail({fields.title, fields.description, fields.ticketType});
            if (message.empty()) message = error.message;
        }
        ShowDialog(ConstantMessages::TitleAlertMsg, engine::RichText::Escape(message));
        return;
    }
    NotFoundErrorHandling(code);
}

// ---- ShowChatHistoryByTicketIdView ----

void ShowChatHistoryByTicketIdView::On_BtnShowChatHistoryClicked(const std::string& ticketId) {
    Overlay(true);
    // The id is stored before the routine starts, because Fetch, the reply form and the read-all
    // call all take it from this field.
    currentTicket = ticketId;
    StartRoutine(Fetch());
}

void ShowChatHistoryByTicketIdView::On_openTicketDestroy() {
    DestroyChildren(openTicketChatParent.get());
}

void ShowChatHistoryByTicketIdView::On_closedTicketDestroy() {
    DestroyChildren(closedTicketChatParent.get());
}

engine::Routine ShowChatHistoryByTicketIdView::Fetch() {
    Announce(WebApiUrls::ShowChatHistoryTicketResponseURL, [this] { StartRoutine(Fetch()); });
    // The id is escaped before it joins the address, so that a character with a meaning in URLs
    // stays part of the id.
    auto res = co_await WebRequest::Get<ShowChatHistoryByTicketIdModule::Response>(
        WebApiUrls::ShowChatHistoryTicketResponseURL + WebRequest::EscapeURL(currentTicket),
        Message<ChatRequestError>(nullptr));
    if (!isResponseSuccess || !res) co_return;
    Overlay(false);
    if (ReadAllSupportMessagesView::instance)
        ReadAllSupportMessagesView::instance->Btn_ReadAllSupportMessages(currentTicket);
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->showChatHistoryTicketModuleRes = *res;
    TicketListOpenClosedView* list = TicketListOpenClosedView::instance.get();
    // A ticket opened from a notification was not tapped in a tab, so its own status sets the
    // flags. The canvas has already chosen the open tab by then; a RESOLVED ticket switches to
    // closedTab here and opens in the closed panel. A status outside these four leaves the flags
    // unchanged.
    if (GlobalData::isFromNotification && list) {
        if (res->status == "OPEN" || res->status == "IN_PROGRESS") {
            list->openTab = true;
            list->closedTab = false;
        } else if (res->status == "WONT_DO" || res->status == "RESOLVED") {
            list->openTab = false;
            list->closedTab = true;
        }
    }
    // Without a list view this is false, and the closed panel is used.
    const bool open = list && list->openTab;
    engine::Log::Debug(std::string("Closed Ticket :") + (open ? "True" : "False"));
    // A second answer replaces the first one's bubbles, never mixes with them.
    StopRoutine(build_);
    // Both parents are cleared, not just the one about to be filled, because the last conversation
    // may have been shown in the other panel.
    On_openTicketDestroy();
    On_closedTicketDestroy();
    GameObject* panel = open ? openTicketChatPanel.get() : closedTicketChatPanel.get();
    if (panel) AnimationManager::OpenPopup(panel, true);
    engine::Transcript::Emit("ticket open", {{"id", res->id},
                                             {"ticket", res->ticketId},
                                             {"panel", open ? "open" : "closed"},
                                             {"messages", std::to_string(res->chatHistories.size())}});
    // The handle is kept so that the next answer can stop this build while it is still adding
    // bubbles.
    build_ = StartRoutine(OnShowTicket(*res, open ? openTicketChatParent.get()
                                                  : closedTicketChatParent.get(),
                                       open ? openTicketTitle.get() : closedTicketTitle.get()));
}

void ShowChatHistoryByTicketIdView::ShowPicture(const std::string& sprite) {
    if (!imageFullViewPanel) return;
    imageFullViewPanel->SetActive(true);
    AnimationManager::OpenPopup(imageFullViewPanel.get(), true);
    if (imgFullView) imgFullView->sprite = sprite;
}

engine::Routine ShowChatHistoryByTicketIdView::OnShowTicket(
    ShowChatHistoryByTicketIdModule::Response resObj, GameObject* parentObj,
    engine::Text* ticketTitle) {
    // The raw pointers become Refs before the first wait, so that the tests after it can notice
    // objects destroyed meanwhile. The answer is taken by value for a like reason: the caller's
    // copy ends long before the last bubble is built.
    engine::Ref<GameObject> parent = parentObj;
    engine::Ref<engine::Text> title = ticketTitle;
    co_await engine::EndOfFrame();
    if (title) title->SetText(engine::RichText::Escape(resObj.title));
    if (!parent) co_return;
    // The builder is set up anew on every run, because it serves both panels and its content
    // changes with the ticket.
    builder_.look.widthCap = kWidthCap;
    builder_.look.textPart = "TicketSupport";
    builder_.look.textPath = "TicketSupport/TicketDescription";
    builder_.look.timePath.clear();
    builder_.look.transcriptKind = "ticket bubble";
    builder_.look.ownSide = "player";
    builder_.look.otherSide = "staff";
    builder_.look.announceKind = false;
    builder_.ownTemplate = userchatHitoryContainsBtn;
    builder_.otherTemplate = adminchatHitoryContainsBtn;
    builder_.content = parent->rectTransform();
    builder_.owner = this;
    builder_.onPictureTap = [this](const std::string& sprite) { ShowPicture(sprite); };
    int index = 0;
    for (const auto& message : resObj.chatHistories) {
        ChatBubbleSpec spec;
        spec.text = message.chat;
        // Only the first picture shows.
        if (!message.attachments.empty()) spec.attachmentId = message.attachments[0].id;
        // The two flags use different tests. "PLAYER" gives own and right, "USER" gives neither,
        // and any other value gives own without right.
        spec.own = message.requesterType != "USER";
        spec.atRight = message.requesterType == "PLAYER";
        spec.kind = BubbleKind::Fetched;
        spec.name = std::to_string(index++);
        // Waiting for each bubble before starting the next keeps them in the order of the answer,
        // named 0, 1, 2 and so on.
        co_await builder_.Build(std::move(spec));
    }
    co_await engine::WaitSeconds(0.1);
    // Scrolls to the newest message once all bubbles exist. The parent is tested again, since the
    // panel may have been closed during the build or the wait.
    if (parent) ScrollTo(parent.get(), 0);
}

void ShowChatHistoryByTicketIdView::ErrorHandlingPopUp(int64_t code) {
    if (GlobalData::isFromNotification) {
        // A ticket opened from a notification that cannot be shown closes the canvas quietly.
        Overlay(false);
        // The flag has to be cleared here, or the next normal opening of the canvas would be
        // treated as coming from a notification.
        GlobalData::isFromNotification = false;
        if (CommonScreenControl::instance) CommonScreenControl::instance->OnCommonScreenDestroy();
        return;
    }
    NotFoundErrorHandling(code);
}

// ---- ChatUpdateTicketView ----

bool ChatUpdateTicketView::CheckValidationFields() {
    if (txtChatMsg && !txtChatMsg->text().empty()) return true;
    ShowDialog(ConstantMessages::TitleAlertMsg, "This field should not be left blank");
    return false;
}

std::string ChatUpdateTicketView::CreateJsonString() const {
    ChatUpdateTicketModule::Request request;
    if (auto upload = PendingUpload()) request.attachments.push_back(*upload);
    request.chat = txtChatMsg ? txtChatMsg->text() : std::string();
    // The reply goes to the ticket last opened in the conversation view. Without that view the id
    // is empty.
    request.supportTicketId = ShowChatHistoryByTicketIdView::instance
                                  ? ShowChatHistoryByTicketIdView::instance->currentTicket
                                  : std::string();
    const std::string body = engine::WriteJson(request);
    engine::Log::Debug(std::string(ConstantMessages::RequestData) + body);
    return body;
}

void ChatUpdateTicketView::On_BtnUpdateTicket() {
    if (RequestPending() || !CheckValidationFields()) return;
    StartRequest(Fetch());
}

engine::Routine ChatUpdateTicketView::Fetch() {
    Announce(WebApiUrls::ChatUpdateTicketResponseURL, [this] { StartRequest(Fetch()); });
    // The overlay is switched on inside the routine, not in the button method, so a restarted
    // request shows it as well.
    Overlay(true);
    const std::string body = CreateJsonString();
    auto request = engine::ReadJson<ChatUpdateTicketModule::Request>(body);
    // The ticket and text are remembered as sent. ConfirmChange cannot use currentTicket, which
    // changes when another ticket is opened during the wait.
    sendingTicket_ = request ? request->supportTicketId : std::string();
    sendingText_ = request ? request->chat : std::string();
    if (request)
        engine::Transcript::Emit("ticket reply",
                                 {{"id", request->supportTicketId},
                                  {"text", engine::TranscriptValue::Quoted(request->chat)},
                                  {"pictures", std::to_string(request->attachments.size())}});
    auto res = co_await WebRequest::Post<ChatUpdateTicketModule::Response>(
        WebApiUrls::ChatUpdateTicketResponseURL, body, Message<ChatRequestError>(nullptr));
    Overlay(false);
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->chatUpdateTicketModuleRes = *res;
    engine::Log::Debug("Updated chat history res : " + res->title);
    Replied();
}

// A reply whose answer was lost: the ticket's conversation says whether the server stored
// it; only a text that is not there is sent again.
engine::Task<ApiView::ChangeSeen> ChatUpdateTicketView::ConfirmChange() {
    auto res = co_await WebRequest::Get<ShowChatHistoryByTicketIdModule::Response>(
        WebApiUrls::ShowChatHistoryTicketResponseURL + WebRequest::EscapeURL(sendingTicket_), {});
    if (!res) co_return ChangeSeen::Unknown;
    for (const auto& chat : res->chatHistories) {
        // Only the player's own messages count, so staff quoting the same words are not taken for
        // the reply. The text must match exactly.
        if (chat.requesterType != "PLAYER" || chat.chat != sendingText_) continue;
        Replied();
        co_return ChangeSeen::Done;
    }
    co_return ChangeSeen::NotDone;
}

// Ends a reply both after a normal answer and after ConfirmChange finds it. No bubble is added:
// the panel closes, and the conversation is fetched in full when it is next opened.
void ChatUpdateTicketView::Replied() {
    ShowDialog(kSuccessTitle, "Chat history updated");
    OnResetFields();
    AnimationManager::ScaleOutPopup(chatHistoryPanel.get());
}

void ChatUpdateTicketView::OnResetFields() {
    if (txtChatMsg) txtChatMsg->SetText("");
    DropPicture(pickedImage.get());
}

void ChatUpdateTicketView::ErrorHandlingPopUp(int64_t code) {
    Overlay(false);
    NotFoundErrorHandling(code);
}

// ---- ViewSupportTicketCanvas ----

void ViewSupportTicketCanvas::Start() {
    engine::Transcript::Emit("support canvas open");
    // The list is started in either case. For a notification this also sets openTab, which the
    // conversation's Fetch then corrects from the ticket's status.
    if (TicketListOpenClosedView::instance)
        TicketListOpenClosedView::instance->On_BtnShowOpenTicketClicked();
    const bool fromNotification = GlobalData::isFromNotification;
    OpenPopUp(panel_SupportTicket.get());
    // No ticket named: nothing to open.
    if (fromNotification && !GlobalData::notificationId.empty() &&
        ShowChatHistoryByTicketIdView::instance)
        ShowChatHistoryByTicketIdView::instance->On_BtnShowChatHistoryClicked(
            GlobalData::notificationId);
}

void ViewSupportTicketCanvas::OpenPopUp(GameObject* targetView) {
    AnimationManager::OpenPopup(targetView, false);
}

void ViewSupportTicketCanvas::OnCurrentScreenDestroy() {
    AnimationManager::ScaleOutPopup(panel_SupportTicket.get(),
                                    [root = engine::Ref<GameObject>(gameObject())] {
                                        engine::Transcript::Emit("support canvas close");
                                        if (root) engine::Destroy(root.get());
                                    });
}

void ViewSupportTicketCanvas::OnScaleOutPopUp(GameObject* targetView) {
    // In normal use only the given panel closes and the ticket list stays behind it.
    if (!GlobalData::isFromNotification) {
        AnimationManager::ScaleOutPopup(targetView);
        return;
    }
    // Opened on one ticket: leaving it closes the whole canvas.
    GlobalData::isFromNotification = false;
    AnimationManager::ScaleOutPopup(open_TicketChatPanel.get(),
                                    [root = engine::Ref<GameObject>(gameObject())] {
                                        engine::Transcript::Emit("support canvas close");
                                        if (root) engine::Destroy(root.get());
                                    });
}

}  // namespace client
