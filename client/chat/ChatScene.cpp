/*
 * Builds the whole chat screen from code and connects it to its views: buttons get their
 * listeners, and the views' fields get the objects they show, hide or copy. The request views go
 * on an object beside the window, so hiding the window does not hide them. LiveChatWiring adds the
 * flow between them: an unread count at the start, a create request followed by the chat list on a
 * tap, and pings while text is typed. The window, the badges and the templates are built hidden.
 * Fields are filled after AddComponent, so a view's Awake must not count on them.
 */
#include "client/chat/ChatScene.h"

#include "client/chat/ChatBubbles.h"
#include "client/chat/ChatCountViews.h"
#include "client/chat/ChatViews.h"
#include "client/chat/LiveChatOrSupportView.h"
#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "client/chat/ChatSceneKit.h"
#include "client/core/SceneBuilding.h"
#include "engine/Clock.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

namespace client {

using engine::GameObject;
using engine::Vec2;
using scene::Bind;
using scene::Left;
using scene::Picture;
using scene::Press;
using scene::Stretch;
using scene::TopLeft;
using scene::UI;
using scene::Words;

namespace {

// The scene's own wiring: the unread count when the lobby starts, the window's first
// opening (the create request, then the list), and typing pings a few seconds apart.
class LiveChatWiring : public engine::Behaviour {
  public:
    // In seconds, measured from the last ping sent: after a ping at 10.0 a key at 12.9 sends
    // nothing and one at 13.0 pings again.
    static constexpr double kTypingGap = 3;

    void OpenLiveChat() { StartRoutine(Open()); }
    void Typed() {
        TypingForChatView* typing = TypingForChatView::instance.get();
        const double now = engine::Clock::Seconds();
        // These early returns leave lastTyping_ alone, so a key typed before a chat is known does
        // not delay the first ping once one is. A negative lastTyping_ means no ping was sent yet.
        if (!typing || GlobalData::chatTicketID().empty() ||
            (lastTyping_ >= 0 && now - lastTyping_ < kTypingGap))
            return;
        lastTyping_ = now;
        typing->chatRequestId = GlobalData::chatTicketID();
        typing->posRequesterId =
            Classes::instance ? Classes::instance->playerProfRes.player.id : std::string();
        typing->Btn_TypingForChat();
    }

  protected:
    // The count view sets its instance in Awake, so the lookup waits for Start.
    void Start() override {
        if (UnreadCountChatView::instance) UnreadCountChatView::instance->Btn_UnreadCountChat();
    }

  private:
    // Chains two requests: the list is asked for after the create request has ended, so a chat
    // made by it can already be in the list. The wait also ends if the create view is gone, which
    // keeps the routine from hanging.
    engine::Routine Open() {
        if (!created_ && CreateAChatRequestView::instance) {
            // Set before the answer arrives, so a second tap during the wait sends no second
            // create request and goes straight to the list.
            created_ = true;
            CreateAChatRequestView::instance->Btn_CreateAChatRequest();
            co_await engine::WaitUntil([] {
                return !CreateAChatRequestView::instance ||
                       !CreateAChatRequestView::instance->waiting();
            });
        }
        if (FindAllChatRequestsView::instance)
            FindAllChatRequestsView::instance->Btn_FindAllChatRequests();
    }

    bool created_ = false;
    double lastTyping_ = -1;
};

// Children get their preferred size and are not stretched to fill the column. With fit, the object
// itself also shrinks or grows to its children, which is how a bubble wraps its content.
engine::VerticalLayoutGroup* Column(GameObject* go, bool fit) {
    auto* column = go->AddComponent<engine::VerticalLayoutGroup>();
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    if (fit) {
        auto* fitter = go->AddComponent<engine::ContentSizeFitter>();
        fitter->horizontalFit = fitter->verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
    }
    return column;
}

// A bubble: the text part (message and time), the picture part (picture with its loading
// mark and button, and a time of its own) and, on own bubbles, the read mark.
GameObject* BubbleTemplate(const char* name, GameObject* parent, bool own) {
    // The child names and the order of the parts belong to the template: the column stacks them in
    // the order they are created here, text part first, picture part below.
    auto* root = TopLeft(UI(name, parent, {0, 0}));
    root->AddComponent<engine::Image>()->sprite = own ? "bubble_own" : "bubble_agent";
    Column(root, true);
    root->AddComponent<engine::LayoutElement>();
    auto* text = UI("ChatParent", root, {0, 0});
    Column(text, false);
    auto* description = Left(Words("ChatDescription", text, "", 20, {0, 0}));
    description->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    // Added switched off, so the text's own size counts in the layout until this element is
    // enabled.
    description->gameObject()->AddComponent<engine::LayoutElement>()->SetEnabled(false);
    // The time's line is there before its text: the bubble is measured without it.
    auto* time = Left(Words("DateTime", text, "", 16, {0, 0}))->gameObject();
    auto* timeSize = time->AddComponent<engine::LayoutElement>();
    timeSize->preferredWidth = 130;
    timeSize->preferredHeight = 20;
    auto* photo = UI("PhotoImageContainer", root, {300, 300});
    auto* photoSize = photo->AddComponent<engine::LayoutElement>();
    // The 300 units of height are shared out below: 260 for the picture and 40 for the time line,
    // which starts at -260.
    photoSize->preferredWidth = photoSize->preferredHeight = 300;
    auto* image = TopLeft(UI("PhotoImage", photo, {300, 260}))->AddComponent<engine::Image>();
    image->gameObject()->AddComponent<engine::Button>()->targetGraphic = image;
    Picture("LoadingImg", image->gameObject(), "loading", {80, 80}, {150, -130})
        ->gameObject()
        ->SetActive(false);
    // A picture-only bubble's time, under the picture.
    TopLeft(Left(Words("DateTime", photo, "", 16, {300, 40}, {0, -260}))->gameObject());
    photo->SetActive(!own);
    if (own) {
        auto* mark = Picture("ReadMark", root, "chat_unread", {24, 24});
        // Keeps the mark out of the root's column; otherwise its 24 units would be stacked under
        // the message and make the bubble taller.
        mark->gameObject()->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
        // OnMessageReadOrUnread looks for this component on the bubble's root to change the mark.
        // Agent bubbles have none.
        auto* details = root->AddComponent<ChatDetails>();
        details->messageReadby = mark;
    }
    root->SetActive(false);
    return root;
}

// The view sits on the row's root because OpenPosPanel fetches it with GetComponent from the copy.
// The row is left inactive, so a copy has to be switched on before it shows.
GameObject* RowTemplate(GameObject* parent) {
    auto* row = UI("ChatRow", parent, {940, 110});
    auto* view = row->AddComponent<LiveChatHistoryDetailsView>();
    auto* image = row->AddComponent<engine::Image>();
    image->sprite = "chat_row";
    auto* button = row->AddComponent<engine::Button>();
    button->targetGraphic = image;
    Bind(button, view, &LiveChatHistoryDetailsView::On_ChatHistoryClicked);
    view->playerPic = Picture("Photo", row, "", {90, 90}, {-410, 0});
    view->posName = Words("Title", row, "", 30, {600, 60}, {-20, 0});
    auto* badge = UI("Badge", row, {50, 50}, {420, 0});
    badge->AddComponent<engine::Image>()->sprite = "badge";
    // The badge takes no pointer hits, so a tap on it reaches the row's button underneath.
    badge->GetComponent<engine::Image>()->raycastTarget = false;
    badge->transform()->localScale = {0, 0, 0};
    badge->SetActive(false);
    view->notificationTxtContainer = badge;
    view->totalMsg = Words("Count", badge, "", 26, {50, 50});
    row->SetActive(false);
    return row;
}

// Returns the badge's container and hands its number text back through the last parameter. The
// callers pass a local pointer and store it in their view's field afterwards. The badge starts
// both inactive and at scale zero, so showing it means undoing both.
GameObject* Badge(const char* name, GameObject* parent, Vec2 pos, engine::Text*& number) {
    auto* badge = UI(name, parent, {50, 50}, pos);
    badge->AddComponent<engine::Image>()->sprite = "badge";
    badge->GetComponent<engine::Image>()->raycastTarget = false;
    badge->transform()->localScale = {0, 0, 0};
    badge->SetActive(false);
    number = Words("Count", badge, "", 26, {50, 50});
    return badge;
}

}  // namespace

// Order matters here: the views are added first because the buttons built later bind to them, and
// the overlays come last because later siblings draw on top of earlier ones.
void BuildLiveChatPanel() {
    GameObject* canvas = scene::ScreenCanvas("LiveChatCanvas", 60);
    auto* root = Stretch(UI("LiveChat", canvas, {0, 0}));
    auto* panel = root->AddComponent<LiveChatOrSupportView>();
    auto* wiring = root->AddComponent<LiveChatWiring>();
    root->AddComponent<UnreadCountChatView>();
    root->AddComponent<ReadAllMessagesView>();
    root->AddComponent<TypingForChatView>();
    root->AddComponent<CreateAChatRequestView>()->SetEnabled(false);
    auto* window = root->AddComponent<FindByIdWithMessagesView>();
    auto* list = root->AddComponent<FindAllChatRequestsView>();
    root->AddComponent<AllMessageByChatView>();
    // The online ping's first object outlives the lobby; later ones restart its repetition.
    GameObject::Create("ChatOnlinePing")->AddComponent<OnlinePingForChatView>();

    // The chat button in the header's free slot, with its badge and its options panel.
    auto* button = Press("ChatButton", canvas, "btn_chat", {100, 100}, {-190, -70});
    // Anchored to the middle of the screen's top edge, so the offset {-190, -70} holds at any
    // screen width.
    button->gameObject()->rectTransform()->anchorMin = button->gameObject()->rectTransform()->anchorMax = {0.5f, 1};
    Bind(button, panel, &LiveChatOrSupportView::On_BtnChatOptionClicked);
    auto* anim = button->gameObject()->AddComponent<engine::Animator>();
    anim->AddState("Idle", 0, true);
    anim->AddState("ChatButtonOpenAnim", 0.33f);
    anim->AddState("ChatButtonCloseAnim", 0.33f);
    panel->ChatButtonAnim = anim;
    engine::Text* buttonCount = nullptr;
    panel->notificationTxtContainer =
        Badge("Badge", button->gameObject(), {40, 40}, buttonCount);
    panel->txt_UnreadCount = buttonCount;

    auto* options = UI("ChatOptions", canvas, {320, 240}, {-190, -260});
    // Same anchor as the chat button, so the two move together. With centred pivots the panel's
    // top edge is at -260 + 120 = -140, 20 units below the button's bottom edge at -70 - 50 =
    // -120.
    options->rectTransform()->anchorMin = options->rectTransform()->anchorMax = {0.5f, 1};
    options->AddComponent<engine::Image>()->sprite = "chat_options";
    auto* live = Press("LiveChatButton", options, "btn_live_chat", {280, 90}, {0, 55});
    Words("Label", live->gameObject(), "LIVE CHAT", 30, {280, 90});
    // The panel reacts first, then the requests start. The wiring is held as a Ref and tested at
    // each tap, since the listener hangs on the panel and not on the wiring.
    live->onClick.AddPersistentListener<LiveChatOrSupportView>(
        panel, [wiring = engine::Ref<LiveChatWiring>(wiring)](LiveChatOrSupportView& p) {
            p.On_BtnLiveChatClicked();
            if (wiring) wiring->OpenLiveChat();
        });
    panel->btn_LiveChat = live->gameObject();
    auto* support = Press("SupportButton", options, "btn_support", {280, 90}, {0, -55});
    Words("Label", support->gameObject(), "SUPPORT", 30, {280, 90});
    Bind(support, panel, &LiveChatOrSupportView::On_BtnSupportTicketClicked);
    options->SetActive(false);
    panel->chatOptionContainer = options;

    // The chat window.
    auto* frame = UI("ChatWindow", canvas, {1100, 900}, {0, -40});
    frame->AddComponent<engine::Image>()->sprite = "chat_window";
    frame->transform()->localScale = {0, 0, 0};
    frame->SetActive(false);
    panel->ChatParentContainer = frame;
    panel->chatProPic = Picture("PlayerPhoto", frame, "", {90, 90}, {-480, 390});
    Words("Title", frame, "LIVE CHAT", 40, {600, 80}, {0, 390});
    Bind(Press("CloseButton", frame, "btn_close", {80, 80}, {500, 390}), panel,
         &LiveChatOrSupportView::On_BtnLiveChatCloseClicked);
    Bind(Press("MinimizeButton", frame, "btn_minimize", {80, 80}, {400, 390}), panel,
         &LiveChatOrSupportView::On_BtnChatMinimizeClicked);
    // A child of the canvas, not of the window: inside the window it would vanish together with it
    // and could not bring it back.
    auto* maximize = Press("MaximizeButton", canvas, "btn_chat_maximize", {300, 90}, {0, 60});
    maximize->gameObject()->rectTransform()->anchorMin = maximize->gameObject()->rectTransform()->anchorMax = {0.5f, 0};
    Bind(maximize, panel, &LiveChatOrSupportView::On_BtnLiveChatMaximizeClicked);
    maximize->gameObject()->SetActive(false);
    panel->btnChatMaximize = maximize->gameObject();

    // The chat list.
    auto* rows = UI("ChatList", frame, {1000, 760}, {0, -50});
    // The list and the conversation fill the same area of the window. Both start hidden, and the
    // views switch one off when they switch the other on.
    rows->SetActive(false);
    panel->uiPosContainer = rows;
    auto* rowContent = TopLeft(UI("Rows", rows, {1000, 760}, {0, 0}));
    Column(rowContent, false)->spacing = 10;
    // Column lets the layout size its children; here that is turned off again so the rows keep
    // their 940 x 110. With a spacing of 10, row tops lie 120 apart: 0, 120, 240.
    rowContent->GetComponent<engine::VerticalLayoutGroup>()->childControlWidth = false;
    rowContent->GetComponent<engine::VerticalLayoutGroup>()->childControlHeight = false;
    list->posContent = rowContent;
    // The template hangs beside the row content, not in it, so it is never one of the list's own
    // rows.
    list->chatHistoryContainer = RowTemplate(rows);

    // The conversation.
    auto* history = UI("Conversation", frame, {1000, 760}, {0, -50});
    history->SetActive(false);
    panel->uiChatHistoryContainer = history;
    Bind(Press("BackButton", history, "btn_back", {80, 80}, {-460, 340}), window,
         &FindByIdWithMessagesView::OnChatHistoryDeActive);
    engine::Text* windowCount = nullptr;
    window->uReadChatCountParent = Badge("Badge", history, {-400, 360}, windowCount);
    window->txt_TotalURChatCount = windowCount;
    auto* scroll = UI("Scroll", history, {960, 560}, {0, 20});
    // Fully transparent but still hit by the pointer, so a drag can start in the gaps between
    // bubbles.
    scroll->AddComponent<engine::Image>()->color.a = 0;
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    scrollRect->horizontal = false;
    scrollRect->movementType = engine::ScrollRect::MovementType::Elastic;
    auto* content = UI("Content", scroll, {0, 0});
    auto* contentRect = content->rectTransform();
    // Stretched to the scroll area's width and hung from its top edge: the fitter below sets the
    // height alone, and new bubbles make the content grow downwards.
    contentRect->anchorMin = {0, 1};
    contentRect->anchorMax = {1, 1};
    contentRect->pivot = {0.5f, 1};
    auto* stack = content->AddComponent<engine::VerticalLayoutGroup>();
    stack->spacing = 12;
    stack->padding = {10, 10, 10, 10};
    stack->childForceExpandWidth = stack->childForceExpandHeight = false;
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scrollRect->content = contentRect;
    scrollRect->onValueChanged.AddPersistentListener<LiveChatOrSupportView>(
        panel, [](LiveChatOrSupportView& p, Vec2 position) { p.OnLoadNewChat(position); });
    panel->openChatScrollView = scrollRect;
    window->openChatContent = contentRect;
    auto* newest = Press("NewestButton", history, "btn_newest", {70, 70}, {450, -220});
    // Hidden by its scale alone; unlike the badges, the object stays active.
    newest->transform()->localScale = {0, 0, 0};
    Bind(newest, window, &FindByIdWithMessagesView::On_BtnCurrentMsgClicked);
    panel->btnBackToCurrentMsg = newest->gameObject();
    auto* loading = Words("LoadingText", history, "", 26, {400, 40}, {0, 320});
    loading->gameObject()->SetActive(false);
    panel->txt_LoadChatHistory = loading;
    auto* noMore = Words("NoMoreText", history, "", 26, {400, 40}, {0, 320});
    noMore->gameObject()->SetActive(false);
    panel->txt_NoMoreMessages = noMore;

    // The input line.
    auto* sender = history->AddComponent<SendMessageView>();
    auto* inputObject = UI("Input", history, {680, 80}, {-50, -320});
    inputObject->AddComponent<engine::Image>()->sprite = "chat_input";
    auto* input = inputObject->AddComponent<engine::InputField>();
    input->textComponent = Left(Words("Text", inputObject, "", 26, {660, 70}));
    input->SetCharacterLimit(500);
    input->onValueChanged.AddPersistentListener<SendMessageView>(
        sender, [wiring = engine::Ref<LiveChatWiring>(wiring)](SendMessageView& s,
                                                              const std::string& text) {
            // Validation runs for an empty text too, so that the send button is switched off
            // again. Emptying the box is not typing and sends no ping.
            s.On_ChatValidation(text);
            if (wiring && !text.empty()) wiring->Typed();
        });
    sender->chatMsgBox = input;
    auto* send = Press("SendButton", history, "btn_send", {160, 80}, {400, -320});
    Words("Label", send->gameObject(), "SEND", 30, {160, 80});
    Bind(send, sender, &SendMessageView::On_BtnSendMessageClicked);
    sender->btnSend = send;
    // The picture to go with the next message: the attach button left of the input, the
    // attachment row (picture, name, cancel) above it.
    auto* attachment = UI("Attachment", history, {460, 60}, {-260, -252});
    attachment->AddComponent<engine::Image>()->sprite = "chat_attachment";
    attachment->GetComponent<engine::Image>()->raycastTarget = false;
    auto* picked = Picture("Picture", attachment, "", {50, 50}, {-200, 0});
    scene::AttachButton(history, {80, 80}, {-445, -320}, "CHAT", attachment, picked, {-20, 0},
                        {200, 0});
    // The upload view shows this row after an upload; the sender needs it as well, to hide it once
    // the message is sent.
    sender->attachmentObj = attachment;

    // The templates.
    auto* templates = UI("Templates", frame, {0, 0});
    window->playerchatHitoryContainsBtn = BubbleTemplate("OwnBubble", templates, true);
    window->adminchatHitoryContainsBtn = BubbleTemplate("AgentBubble", templates, false);
    auto* divider = UI("UnreadDivider", templates, {940, 40});
    // OnUnreadSuggetionClone finds this text by its name, so the two names must stay the same.
    Words("txt_Totalurm", divider, "", 22, {940, 40});
    divider->SetActive(false);
    window->unreadChatTitleBtn = divider;

    // Nothing clips the conversation: its header and controls stand above it.
    for (const char* path : {"PlayerPhoto", "Title", "CloseButton", "MinimizeButton"})
        frame->Find(path)->transform()->SetAsLastSibling();
    for (const char* path : {"BackButton", "Badge"})
        history->Find(path)->transform()->SetAsLastSibling();

    // The loading overlay.
    auto* loaderObject = Stretch(UI("Loader", frame, {0, 0}));
    // The overlay is made after the header was moved to the front, so it is still the window's
    // last child and covers the header as well.
    loaderObject->AddComponent<engine::Image>()->color = {0, 0, 0, 0.4f};
    auto* group = loaderObject->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    loaderObject->SetActive(false);
    // The component sits on the window rather than on the overlay, which starts inactive.
    frame->AddComponent<ChatLoader>()->LoadingContainer = group;

    // The full-size picture viewer.
    auto* viewer = Stretch(UI("PictureViewer", canvas, {0, 0}));
    // The last child of the canvas, so the viewer lies over the window, and its dark backdrop
    // catches taps meant for what is behind it.
    viewer->AddComponent<engine::Image>()->color = {0, 0, 0, 0.8f};
    panel->imageFullView = Picture("Picture", viewer, "", {900, 900});
    Bind(Press("CloseButton", viewer, "btn_close", {90, 90}, {800, 420}), panel,
         &LiveChatOrSupportView::OnScaleOutScreen);
    viewer->transform()->localScale = {0, 0, 0};
    viewer->SetActive(false);
    panel->ImageFullView_Container = viewer;
}

}  // namespace client
