/*
 * Builds the support ticket screen entirely in code and connects its controls to the view
 * components that run it. The views on the root are created first, because the panels, lists and
 * templates built later are stored in their fields and their listeners are bound to them. Panels
 * start inactive at scale zero and wait to be opened as popups; rows and bubbles are inactive
 * templates. Listeners work on the view passed to them at the time of the tap, so they can be
 * bound before its fields are filled. RegisterSupportTicketCanvas puts the builder under the
 * resource name that the lobby's support button asks for.
 */
#include "client/chat/ChatBubbles.h"
#include "client/chat/ChatCountViews.h"
#include "client/chat/ChatSceneKit.h"
#include "client/chat/SupportTicketViews.h"
#include "client/core/AnimationManager.h"
#include "client/core/SceneBuilding.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Resources.h"
#include "engine/ui/ScrollRect.h"

namespace client {

using engine::GameObject;
using engine::Vec2;
using scene::AttachButton;
using scene::Bind;
using scene::Left;
using scene::Picture;
using scene::Press;
using scene::Stretch;
using scene::TopLeft;
using scene::UI;
using scene::Words;

namespace {

// A vertical scroll view whose content stacks its children from the top.
GameObject* ScrollList(const char* name, GameObject* parent, Vec2 size, Vec2 pos,
                       bool controlSizes) {
    // The result is the content object that rows are added to, not the scroll area around it; to
    // show or hide the whole list, go through the content's parent.
    auto* scroll = UI(name, parent, size, pos);
    // The image is fully transparent: it draws nothing, but gives the empty parts of the list a
    // graphic for drags to land on.
    scroll->AddComponent<engine::Image>()->color.a = 0;
    auto* rect = scroll->AddComponent<engine::ScrollRect>();
    rect->horizontal = false;
    auto* content = UI("Content", scroll, {0, 0});
    auto* rt = content->rectTransform();
    // Anchored to the top edge over the full width with its pivot at the top, the content grows
    // downwards and the first row stays in place when more are added.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    auto* stack = content->AddComponent<engine::VerticalLayoutGroup>();
    stack->spacing = 12;
    stack->padding = {10, 10, 10, 10};
    // With false, children keep the size they were given and are only placed by the stack; with
    // true, the stack sets their sizes as well.
    stack->childControlWidth = stack->childControlHeight = controlSizes;
    stack->childForceExpandWidth = stack->childForceExpandHeight = false;
    // The height follows the children, which gives the scroll view its range. Two rows of 100 make
    // 10 + 100 + 12 + 100 + 10 = 232.
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    rect->content = rt;
    return content;
}

engine::InputField* Field(const char* name, GameObject* parent, Vec2 size, Vec2 pos) {
    auto* go = UI(name, parent, size, pos);
    go->AddComponent<engine::Image>()->sprite = "input_field";
    auto* field = go->AddComponent<engine::InputField>();
    // The text is 20 narrower and 10 lower than the box, which keeps it off the frame: a field of
    // 1060 by 80 holds text of 1040 by 70.
    field->textComponent = Left(Words("Text", go, "", 28, {size.x - 20, size.y - 10}));
    field->SetCharacterLimit(500);
    return field;
}

// A ticket bubble: the message text, its one picture (hidden until there is one).
GameObject* BubbleTemplate(const char* name, GameObject* parent, bool player) {
    auto* root = TopLeft(UI(name, parent, {0, 0}));
    root->AddComponent<engine::Image>()->sprite = player ? "bubble_own" : "bubble_agent";
    auto* column = root->AddComponent<engine::VerticalLayoutGroup>();
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    auto* fitter = root->AddComponent<engine::ContentSizeFitter>();
    // Both directions follow the content, so the bubble is as large as its text and, once shown,
    // its picture.
    fitter->horizontalFit = fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    root->AddComponent<engine::LayoutElement>();
    auto* text = UI("TicketSupport", root, {0, 0});
    auto* textColumn = text->AddComponent<engine::VerticalLayoutGroup>();
    textColumn->childControlWidth = textColumn->childControlHeight = true;
    textColumn->childForceExpandWidth = textColumn->childForceExpandHeight = false;
    auto* description = Left(Words("TicketDescription", text, "", 24, {0, 0}));
    description->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    // The layout element is present but disabled, so it puts no width on the text until it is
    // enabled; wrapping is already on for when a width is set.
    description->gameObject()->AddComponent<engine::LayoutElement>()->SetEnabled(false);
    auto* photo = UI("PhotoImageContainer", root, {300, 260});
    // The photo frame asks for a fixed 300 by 260, so the bubble reserves the same space whatever
    // the size of the picture. While the frame is inactive it takes no room.
    auto* photoSize = photo->AddComponent<engine::LayoutElement>();
    photoSize->preferredWidth = 300;
    photoSize->preferredHeight = 260;
    auto* image = TopLeft(UI("PhotoImage", photo, {300, 260}))->AddComponent<engine::Image>();
    image->gameObject()->AddComponent<engine::Button>()->targetGraphic = image;
    Picture("LoadingImg", image->gameObject(), "loading", {80, 80}, {150, -130})
        ->gameObject()
        ->SetActive(false);
    photo->SetActive(false);
    // The template itself is inactive, so a copy has to be activated before it can be seen.
    root->SetActive(false);
    return root;
}

engine::Toggle* Tab(const char* name, GameObject* parent, Vec2 pos, const char* label,
                    engine::ToggleGroup* group) {
    auto* go = UI(name, parent, {300, 80}, pos);
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = "tab";
    auto* toggle = go->AddComponent<engine::Toggle>();
    toggle->targetGraphic = image;
    toggle->group = group;
    Words("Label", go, label, 30, {300, 80});
    return toggle;
}

// The conversation panel of a ticket; an open ticket's has the reply line.
// Closes one panel of the canvas; the panel is read from the view at the time of the tap, so
// copies of the template close their own.
using PanelOf = GameObject* (*)(ShowChatHistoryByTicketIdView&);

void BindClose(engine::Button* button, ShowChatHistoryByTicketIdView* view, PanelOf panel) {
    // The panel argument is a plain function pointer, so the listener stores how to find the panel
    // and not the panel itself. That also lets the button be bound before the view's field is set.
    button->onClick.AddPersistentListener<ShowChatHistoryByTicketIdView>(
        view, [panel](ShowChatHistoryByTicketIdView& v) {
            if (ViewSupportTicketCanvas::instance)
                ViewSupportTicketCanvas::instance->OnScaleOutPopUp(panel(v));
        });
}

// The picture viewer and the ticket form close alone, also on a canvas opened on one ticket.
void ClosePanelOnly(GameObject* panel) {
    AnimationManager::ScaleOutPopup(panel);
}

// The title and the content are handed back through the reference parameters, and the caller
// stores them in the view together with the returned panel. The back button depends on this: until
// the field that self reads is set, it has no panel to close.
GameObject* ConversationPanel(const char* name, GameObject* root, ShowChatHistoryByTicketIdView* view,
                              PanelOf self, engine::Text*& title, GameObject*& content) {
    auto* panel = UI(name, root, {1500, 900});
    panel->AddComponent<engine::Image>()->sprite = "ticket_panel";
    panel->transform()->localScale = {0, 0, 0};
    panel->SetActive(false);
    // The list spans 290 down to -330 from the panel's centre, which leaves the title and back
    // button at 400 above it and the reply line, -350 to -430, below it.
    content = ScrollList("Scroll", panel, {1400, 620}, {0, -20}, false);
    title = Words("Title", panel, "", 38, {1100, 70}, {0, 400});
    BindClose(Press("BackButton", panel, "btn_back", {80, 80}, {-680, 400}), view, self);
    return panel;
}

GameObject* SupportTicketCanvas() {
    GameObject* root = scene::ScreenCanvas("UI_SupportTicketCanvas", 310);
    auto* canvas = root->AddComponent<ViewSupportTicketCanvas>();
    canvas->camRef = root->GetComponent<engine::Canvas>();
    root->AddComponent<TicketTypeEnumView>();
    root->AddComponent<TicketStatusEnumView>();
    auto* list = root->AddComponent<TicketListOpenClosedView>();
    auto* history = root->AddComponent<ShowChatHistoryByTicketIdView>();
    root->AddComponent<ReadAllSupportMessagesView>();
    root->AddComponent<UnreadCountSupportView>();
    Stretch(Picture("Backdrop", root, "", {0, 0})->gameObject())->GetComponent<engine::Image>()
        ->color = {0, 0, 0, 0.6f};
    // This has to come before the panels are added: the search takes the first image it finds,
    // which at this point is the backdrop's. As a raycast target the backdrop catches taps beside
    // the panels, so they don't reach the screen underneath.
    root->GetComponentInChildren<engine::Image>()->raycastTarget = true;

    // The ticket list with its two tabs.
    auto* panel = UI("Panel", root, {1500, 900});
    panel->AddComponent<engine::Image>()->sprite = "ticket_panel";
    panel->transform()->localScale = {0, 0, 0};
    panel->SetActive(false);
    canvas->panel_SupportTicket = panel;
    // The canvas and the list view hold the same panel, so both fields must change together if the
    // panel is replaced.
    list->openClosedTicketScreen = panel;
    Words("Title", panel, "SUPPORT TICKETS", 44, {900, 80}, {0, 400});
    Bind(Press("CloseButton", panel, "btn_close", {80, 80}, {700, 400}), canvas,
         &ViewSupportTicketCanvas::OnCurrentScreenDestroy);
    auto* group = panel->AddComponent<engine::ToggleGroup>();
    // Neither tab has to be on, so the group doesn't force a choice before a list has been asked
    // for.
    group->allowSwitchOff = true;
    list->openTicketTgle = Tab("OpenTab", panel, {-500, 300}, "OPEN", group);
    list->closeTicketTgle = Tab("ClosedTab", panel, {-180, 300}, "CLOSED", group);
    // Changing tabs raises two events, off for the old tab and on for the new one. Reacting to
    // "on" alone loads one list per change.
    list->openTicketTgle->onValueChanged.AddPersistentListener<TicketListOpenClosedView>(
        list, [](TicketListOpenClosedView& v, bool on) {
            if (on) v.On_BtnShowOpenTicketClicked();
        });
    list->closeTicketTgle->onValueChanged.AddPersistentListener<TicketListOpenClosedView>(
        list, [](TicketListOpenClosedView& v, bool on) {
            if (on) v.On_BtnShowClosedTicketClicked();
        });
    // Both lists take up the same rectangle, so one has to be hidden while the other is shown.
    list->openTicketInfoContainsObjParent = ScrollList("OpenList", panel, {1400, 600}, {0, -80}, false);
    list->closedTicketInfoContainsObjParent =
        ScrollList("ClosedList", panel, {1400, 600}, {0, -80}, false);
    // Each tab shows its own list.
    for (auto* tab : {list->openTicketTgle.get(), list->closeTicketTgle.get()}) {
        const bool open = tab == list->openTicketTgle.get();
        // The listener keeps only the open flag, by value, and reads the lists from the view it is
        // given, so it doesn't depend on the loop variable or on this particular canvas.
        tab->onValueChanged.AddPersistentListener<TicketListOpenClosedView>(
            list, [open](TicketListOpenClosedView& v, bool on) {
                if (!on) return;
                GameObject* shown = open ? v.openTicketInfoContainsObjParent.get()
                                         : v.closedTicketInfoContainsObjParent.get();
                GameObject* hidden = open ? v.closedTicketInfoContainsObjParent.get()
                                          : v.openTicketInfoContainsObjParent.get();
                // The fields hold the content objects, so the parent is switched: that is the
                // scroll area with everything in it.
                if (shown) shown->parent()->SetActive(true);
                if (hidden) hidden->parent()->SetActive(false);
            });
    }
    auto* notice = Words("Notice", panel, "No tickets found.", 32, {800, 60}, {0, 0});
    notice->gameObject()->SetActive(false);
    list->ticketAvailableTxt = notice;
    // The model for a ticket's row, kept inactive and given to the list view as its template. The
    // child names are part of it: code that looks up "Title", "Number" or "UnreadCount" in a copy
    // depends on them.
    auto* row = Press("Row", panel, "ticket_row", {1360, 100}, {0, 0});
    TopLeft(row->gameObject());
    Left(Words("Title", row->gameObject(), "", 30, {900, 50}, {480, -25}));
    Left(Words("Number", row->gameObject(), "", 24, {300, 40}, {480, -70}));
    auto* badge = Picture("UnreadCountImage", row->gameObject(), "badge", {50, 50}, {1300, -50});
    Words("UnreadCount", badge->gameObject(), "", 26, {50, 50});
    badge->gameObject()->SetActive(false);
    row->gameObject()->SetActive(false);
    list->ticketInfoContainsBtn = row;

    // The conversations.
    engine::Text* openTitle = nullptr;
    GameObject* openContent = nullptr;
    auto* openPanel = ConversationPanel(
        "OpenTicketPanel", root, history,
        [](ShowChatHistoryByTicketIdView& v) { return v.openTicketChatPanel.get(); }, openTitle,
        openContent);
    canvas->open_TicketChatPanel = openPanel;
    history->openTicketChatPanel = openPanel;
    history->openTicketChatParent = openContent;
    history->openTicketTitle = openTitle;
    auto* reply = openPanel->AddComponent<ChatUpdateTicketView>();
    reply->chatHistoryPanel = openPanel;
    // The reply line is laid out by hand: the field covers -560 to 500, the attach button -650 to
    // -570 to its left and the send button 540 to 700 to its right. Widening one means moving the
    // others.
    reply->txtChatMsg = Field("Reply", openPanel, {1060, 80}, {-30, -390});
    Bind(Press("SendButton", openPanel, "btn_send", {160, 80}, {620, -390}), reply,
         &ChatUpdateTicketView::On_BtnUpdateTicket);
    // The reply's picture: attached left of the field, shown above it with its name.
    auto* replyPicture = Picture("Picture", openPanel, "", {80, 80}, {-640, -300});
    AttachButton(openPanel, {80, 80}, {-610, -390}, "SUPPORT", replyPicture->gameObject(),
                 replyPicture, {210, 0}, {390, 0});
    // The reply view and the attach button share this one image, so the picture that was attached
    // is the one the reply view sees.
    reply->pickedImage = replyPicture;
    // The closed panel offers no reply: a closed ticket takes none.
    engine::Text* closedTitle = nullptr;
    GameObject* closedContent = nullptr;
    auto* closedPanel = ConversationPanel(
        "ClosedTicketPanel", root, history,
        [](ShowChatHistoryByTicketIdView& v) { return v.closedTicketChatPanel.get(); }, closedTitle,
        closedContent);
    history->closedTicketChatPanel = closedPanel;
    history->closedTicketChatParent = closedContent;
    history->closedTicketTitle = closedTitle;
    // Later siblings are drawn over earlier ones and get taps first. Moving the title and the back
    // button to the end keeps them above the scroll area and anything added to the panel before
    // this point.
    for (GameObject* p : {openPanel, closedPanel})
        for (const char* path : {"Title", "BackButton"}) p->Find(path)->transform()->SetAsLastSibling();

    // The form that raises a ticket.
    auto* form = UI("TicketForm", root, {1200, 850});
    form->AddComponent<engine::Image>()->sprite = "ticket_panel";
    form->transform()->localScale = {0, 0, 0};
    form->SetActive(false);
    // The view sits on the form object itself, which is why the listeners below can use its
    // gameObject as the panel to open or close.
    auto* create = form->AddComponent<CreateSupportTicketView>();
    Words("Heading", form, "NEW TICKET", 40, {800, 70}, {0, 360});
    create->ticketTitleFld = Field("Title", form, {1000, 80}, {0, 240});
    auto* typeObject = UI("Type", form, {1000, 80}, {0, 130});
    typeObject->AddComponent<engine::Image>()->sprite = "dropdown";
    auto* type = typeObject->AddComponent<engine::Dropdown>();
    // Until the types arrive the caption is the first type's.
    type->captionText = Words("Label", typeObject, "Issue", 30, {960, 70});
    create->tickeTypeDrpDwn = type;
    // The type view on the root and the form's view share one dropdown, so the types listed and
    // the type chosen belong to the same control.
    root->GetComponent<TicketTypeEnumView>()->ticktTypeDrpDwn = type;
    create->ticketDescFld = Field("Description", form, {1000, 240}, {0, -60});
    auto* picked = Picture("Picture", form, "", {120, 120}, {-420, -260});
    AttachButton(form, {80, 80}, {-540, -360}, "SUPPORT", picked->gameObject(), picked,
                 {230, 0}, {410, 0});
    create->pickedImage = picked;
    Bind(Press("SubmitButton", form, "btn_submit", {300, 90}, {0, -360}), create,
         &CreateSupportTicketView::On_BtnCreateSupportTicket);
    // The button was passed straight to Bind and not kept, so it is found again by name; renaming
    // it above means renaming it here.
    Words("Label", form->Find("SubmitButton"), "SUBMIT", 30, {300, 90});
    Press("BackButton", form, "btn_back", {80, 80}, {-560, 360})
        ->onClick.AddPersistentListener<CreateSupportTicketView>(
            create, [](CreateSupportTicketView& v) { ClosePanelOnly(v.gameObject()); });
    auto* newTicket = Press("NewTicketButton", panel, "btn_new_ticket", {300, 80}, {520, 300});
    Words("Label", newTicket->gameObject(), "NEW TICKET", 28, {300, 80});
    // The button belongs to the list panel but opens the form, which is a sibling of that panel
    // under the root. The form can therefore open over the list and close again without touching
    // it.
    newTicket->onClick.AddPersistentListener<CreateSupportTicketView>(
        create, [](CreateSupportTicketView& v) {
            if (ViewSupportTicketCanvas::instance)
                ViewSupportTicketCanvas::instance->OpenPopUp(v.gameObject());
        });

    // The bubble templates and the picture viewer.
    auto* templates = UI("Templates", root, {0, 0});
    // The holder is inactive as well, so nothing under it is shown even if a template is switched
    // on. A copy becomes visible only under an active parent.
    templates->SetActive(false);
    history->userchatHitoryContainsBtn = BubbleTemplate("PlayerBubble", templates, true);
    history->adminchatHitoryContainsBtn = BubbleTemplate("StaffBubble", templates, false);
    // Built last among the root's children, the viewer is drawn over the list, the conversations
    // and the form, and its stretched dark image covers them while a picture is open.
    auto* viewer = Stretch(UI("PictureViewer", root, {0, 0}));
    viewer->AddComponent<engine::Image>()->color = {0, 0, 0, 0.8f};
    history->imgFullView = Picture("Picture", viewer, "", {900, 900});
    Press("CloseButton", viewer, "btn_close", {90, 90}, {800, 420})
        ->onClick.AddPersistentListener<ShowChatHistoryByTicketIdView>(
            history,
            [](ShowChatHistoryByTicketIdView& v) { ClosePanelOnly(v.imageFullViewPanel.get()); });
    viewer->transform()->localScale = {0, 0, 0};
    viewer->SetActive(false);
    history->imageFullViewPanel = viewer;
    return root;
}

}  // namespace

void RegisterSupportTicketCanvas() {
    // The function is registered, not a finished canvas. The name must stay the same as the one
    // On_BtnSupportTicketClicked passes, or the support button would no longer find this screen.
    engine::Resources::Register("CommonScreens/UI_SupportTicketCanvas", SupportTicketCanvas);
}

}  // namespace client
