/*
 * Builds the shop, payment and cash app screens in code and registers each under a resource path
 * as a function that creates it. Each builder makes a canvas, lays the widgets out beneath it,
 * adds the view components and stores the widgets in those components' fields, so the fields must
 * be set before the views are used. Clicks and text changes are bound to view methods while the
 * tree is built. The three shop paths share one builder, which differs by name and orientation.
 * Panels start at zero scale, so a screen shows nothing until its panel is scaled up.
 */
#include "client/wallet/ShopScreens.h"

#include "client/core/SceneBuilding.h"
#include "client/wallet/ShopItemsView.h"
#include "client/wallet/ShopPaymentOptionView.h"
#include "client/wallet/ShopProductDetailClass.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Resources.h"
#include "engine/ui/ScrollRect.h"

namespace client {

using engine::GameObject;
using engine::Vec2;

namespace {

using scene::Press;
using scene::ScreenCanvas;
using scene::UI;
using scene::Words;

// Builds a sprite button and binds its click to a method without parameters on the given view. The
// view is passed to the listener as its target and only the member pointer is captured. Empty text
// means no label child at all, which the close buttons rely on.
template <class View>
engine::Button* Action(const char* name, GameObject* parent, Vec2 size, Vec2 pos, View* view,
                       void (View::*action)(), const std::string& text = {}) {
    engine::Button* button = Press(name, parent, "btn_shop", size, pos);
    if (!text.empty()) Words("Text", button->gameObject(), text, 36, size);
    button->onClick.AddPersistentListener<View>(view, [action](View& v) { (v.*action)(); });
    return button;
}

// With a match of 0 the scaler follows the width alone: the layout stays 1080 units wide and a
// taller or shorter device only changes the height available.
GameObject* Portrait(GameObject* root) {
    root->rectTransform()->sizeDelta = {1080, 1920};
    auto* scaler = root->GetComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0;
    return root;
}

// One package card: its tokens, the struck full price and banner of a discount, the buy button.
GameObject* Card(GameObject* root) {
    auto* card = UI("ShopCard", root, {400, 560});
    scene::Picture("Background", card, "shop_card", {400, 560});
    auto* detail = card->AddComponent<ShopProductDetailClass>();
    auto* chips = UI("ChipsPanel", card, {360, 200}, {0, -106});
    detail->transformChipsPanel = chips->transform();
    detail->txtGameTokenValue = Words("GameTokenValue", chips, "", 40, {360, 60}, {0, 40});
    detail->txtSweepTokenValue = Words("SweepTokenValue", chips, "", 40, {360, 60}, {0, -40});
    auto* fullPrice = UI("FullPrice", card, {300, 50}, {0, -190});
    detail->txtNoDiscountProductAmount = Words("Amount", fullPrice, "", 32, {300, 50});
    detail->objectSaleBaner =
        scene::Picture("SaleBanner", card, "sale_banner", {200, 80}, {120, 240})->gameObject();
    engine::Button* buy = Press("BuyButton", card, "btn_buy", {320, 90}, {0, -245});
    detail->btnBuy = buy;
    detail->txtBuyingAmount = Words("Text", buy->gameObject(), "", 32, {320, 90});
    // Left inactive because its texts are still empty; a card has to be filled and activated
    // before it can show.
    card->SetActive(false);
    return card;
}

// The portrait flag must be applied the same way throughout: panel size, anchors, layout group,
// fitter axis and scroll direction all depend on it. The portrait panel of 1000 by 1700 leaves
// margins of 40 at the sides and 110 above and below on the 1080 by 1920 canvas.
GameObject* ShopScreen(const char* name, bool portrait) {
    GameObject* root = ScreenCanvas(name, 300);
    if (portrait) Portrait(root);
    auto* view = root->AddComponent<ShopItemsView>();
    root->AddComponent<GetCashAppDetailsView>();
    view->canvasReff = root->GetComponent<engine::CanvasScaler>();
    auto* panel = UI("Panel", root, portrait ? Vec2{1000, 1700} : Vec2{1800, 900});
    panel->AddComponent<engine::Image>()->sprite = "shop_panel";
    // Zero scale hides the panel while it stays active; nothing in this builder scales it up.
    panel->transform()->localScale = {0, 0, 0};
    Words("Title", panel, "SHOP", 56, {600, 80}, {0, portrait ? 780.0f : 390.0f});
    Action("CloseButton", panel, {90, 90}, {portrait ? 440.0f : 840.0f, portrait ? 780.0f : 390.0f},
           view, &ShopItemsView::OnCurrentScreenDestroy);
    auto* scrollObject =
        UI("Scroll", panel, portrait ? Vec2{940, 1500} : Vec2{1700, 700}, {0, -40});
    auto* scroll = scrollObject->AddComponent<engine::ScrollRect>();
    auto* container = UI("Container", scrollObject, {0, 0});
    // Anchor and pivot sit on the edge where the list begins, top in portrait and left in
    // landscape. The container starts with no size and grows away from that edge, so the first
    // card stays at the start of the view.
    container->rectTransform()->anchorMin = container->rectTransform()->anchorMax =
        portrait ? Vec2{0.5f, 1} : Vec2{0, 0.5f};
    container->rectTransform()->pivot = portrait ? Vec2{0.5f, 1} : Vec2{0, 0.5f};
    if (portrait) {
        auto* column = container->AddComponent<engine::VerticalLayoutGroup>();
        column->spacing = 30;
        column->childAlignment = engine::TextAnchor::UpperCenter;
        column->childForceExpandWidth = column->childForceExpandHeight = false;
        container->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
    } else {
        // The fitter widens the row to its cards so the scroll view knows how far it can move.
        // Four cards of 400 with three gaps of 30 take 1690 and fit the 1700 view; a fifth makes
        // 2120 and has to be scrolled to. Forced expansion is off so that spare room does not
        // spread the cards apart.
        auto* row = container->AddComponent<engine::HorizontalLayoutGroup>();
        row->spacing = 30;
        row->childAlignment = engine::TextAnchor::MiddleLeft;
        row->childForceExpandWidth = row->childForceExpandHeight = false;
        container->AddComponent<engine::ContentSizeFitter>()->horizontalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
    }
    scroll->content = container->rectTransform();
    scroll->horizontal = !portrait;
    scroll->vertical = portrait;
    view->shopListParent = container;
    auto* note = Words("Note", panel, "No packages available right now.", 40, {900, 80});
    note->gameObject()->SetActive(false);
    view->note = note->gameObject();
    // Parented to the root and not to the container, so the template is neither laid out in the
    // list nor counted among its cards.
    view->itemContainer = Card(root);
    return root;
}

// Two components on one root share the work: the option view owns the channels and reacts to
// typing, while the coupon view handles the apply button. Both hold the same input field, and the
// coupon view also points back to the option view.
GameObject* PaymentOptions() {
    GameObject* root = ScreenCanvas("UI_ShopPaymentOptionView", 400);
    auto* panel = UI("Panel", root, {1250, 800});
    panel->AddComponent<engine::Image>()->sprite = "payment_panel";
    panel->transform()->localScale = {0, 0, 0};
    auto* view = root->AddComponent<ShopPaymentOptionView>();
    auto* coupon = root->AddComponent<ApplyCouponView>();
    view->canvasReff = root->GetComponent<engine::CanvasScaler>();
    view->selectPaymentOptions = panel;
    view->payAbleText = Words("PayableText", panel, "", 40, {800, 60}, {0, 330});
    view->cartValueText = Words("CartValue", panel, "", 40, {400, 60}, {0, 260});
    // The fields keep the button objects, so a whole channel can be shown or hidden. Buttons 340
    // wide placed 380 apart leave gaps of 40 and span 1100 of the panel's 1250.
    view->skrillObj = Action("SkrillButton", panel, {340, 110}, {-380, 120}, view,
                             &ShopPaymentOptionView::TapOnSkrillButton, "PAY ONLINE")
                          ->gameObject();
    view->cashAppObj = Action("CashAppButton", panel, {340, 110}, {0, 120}, view,
                              &ShopPaymentOptionView::TapOnCashAppButton, "CASH APP")
                           ->gameObject();
    view->bankAccountObj = Action("OthersButton", panel, {340, 110}, {380, 120}, view,
                                  &ShopPaymentOptionView::TapOnOthersButton, "OTHERS")
                               ->gameObject();
    Action("CloseButton", panel, {90, 90}, {580, 360}, view,
           &ShopPaymentOptionView::TapOnCloseButton);

    auto* row = UI("Coupon", panel, {670, 80}, {0, -120});
    view->promoCodeObj = row;
    view->wrongRectTransform = row->rectTransform();
    auto* field = UI("Code", row, {440, 70}, {-110, 0});
    field->AddComponent<engine::Image>()->sprite = "input_field";
    auto* input = field->AddComponent<engine::InputField>();
    input->textComponent = Words("Text", field, "", 32, {440, 70});
    input->placeholder = Words("Placeholder", field, "Coupon code", 32, {440, 70});
    input->onValueChanged.AddPersistentListener<ShopPaymentOptionView>(
        view, [](ShopPaymentOptionView& v, std::string text) { v.OnValueChangedCouponCode(text); });
    view->coupenCodeInp = input;
    engine::Button* apply = Action("ApplyButton", row, {200, 70}, {230, 0}, coupon,
                                   &ApplyCouponView::On_CouponCodeBtnClicked, "APPLY");
    // The alpha only dims the button; the interactable flag is what stops clicks. Both have to
    // change together when the button is enabled.
    apply->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    apply->interactable = false;
    view->applyButton = apply;
    auto* wrong = Words("WrongCode", row, "Invalid coupon code", 28, {670, 30}, {0, -50});
    wrong->gameObject()->SetActive(false);
    view->wrongCodeObj = wrong->gameObject();

    // Has the same size and position as the coupon row, so the two take each other's place and
    // only one should be active at a time. The row starts visible and the result hidden.
    auto* result = UI("CouponResult", panel, {670, 80}, {0, -120});
    view->couponValueText = Words("CouponValue", result, "", 36, {300, 70}, {-170, 0});
    view->payAbleValueText = Words("PayableValue", result, "", 36, {300, 70}, {170, 0});
    result->SetActive(false);
    view->promoCodeCalculateObj = result;
    coupon->inputCode = input;
    coupon->shopPaymentOptionView = view;
    return root;
}

GameObject* CashAppPanel() {
    GameObject* root = ScreenCanvas("UI_ShopPaymentCashAppView", 450);
    auto* panel = UI("Panel", root, {1100, 900});
    panel->AddComponent<engine::Image>()->sprite = "cashapp_panel";
    panel->transform()->localScale = {0, 0, 0};
    auto* view = root->AddComponent<ShopPaymentCashAppView>();
    view->openPanel = panel;
    view->packageNameText = Words("PackageName", panel, "", 40, {900, 60}, {0, 360});
    view->finalValueText = Words("FinalValue", panel, "", 40, {900, 60}, {0, 290});
    view->cashAppIdText = Words("CashAppId", panel, "", 40, {900, 60}, {0, 220});
    auto* qr = scene::Picture("QRImage", panel, "", {400, 400}, {0, -60});
    // Only the image component is disabled, as it has no picture yet. The object stays active
    // because the loading image is its child and would be hidden along with it.
    qr->SetEnabled(false);
    scene::Picture("LoadingImg", qr->gameObject(), "loading", {100, 100})
        ->gameObject()
        ->SetActive(false);
    view->QRImage = qr;
    Action("CloseButton", panel, {90, 90}, {500, 400}, view,
           &ShopPaymentCashAppView::TapOnCloseButton);
    return root;
}

}  // namespace

// Registration builds nothing by itself: each function makes a new tree when it is run. The shop
// entries need lambdas to supply the name and orientation, while the other builders take no
// arguments and are passed directly.
void RegisterShopScreens() {
    engine::Resources::Register("CommonScreens/UI_ShopView",
                                [] { return ShopScreen("UI_ShopView", false); });
    engine::Resources::Register("CommonScreens/UI_ShopView_Portraits",
                                [] { return ShopScreen("UI_ShopView_Portraits", true); });
    engine::Resources::Register("CommonScreens/UI_SpecialOffers",
                                [] { return ShopScreen("UI_SpecialOffers", false); });
    engine::Resources::Register("CommonScreens/UI_ShopPaymentOptionView", PaymentOptions);
    engine::Resources::Register("CommonScreens/UI_ShopPaymentCashAppView", CashAppPanel);
}

}  // namespace client
