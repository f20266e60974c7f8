/*
 * Fills one shop card from its package and decides whether the buy button may open the payment
 * options. ShopItemsView calls SetData on each card it creates, and a later tap works from the
 * copy kept there. The tap first runs BuyGate on the player's profile and the withdraw settings; a
 * non-empty text ends in a dialog, an empty one creates the payment panel and hands it the
 * package.
 */
#include "client/wallet/ShopProductDetailClass.h"

#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/wallet/ShopPaymentOptionView.h"
#include "engine/Transcript.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

namespace {
// For a RectTransform only x and y count; z is used just for a plain transform.
void Place(engine::Transform* t, engine::Vec3 at) {
    if (!t) return;
    if (engine::RectTransform* rect = t->gameObject()->rectTransform())
        rect->anchoredPosition = {at.x, at.y};
    else
        t->localPosition = at;
}
}  // namespace

void ShopProductDetailClass::Awake() {
    if (btnBuy) btnBuy->onClick.AddListener(this, [this] { OpenPaymentOptionPanel(); });
}

void ShopProductDetailClass::SetData(const ShopItemsModule::Response& detail) {
    // A copy is needed because the shared package list can be replaced while the card is still on
    // screen.
    productDetail = detail;
    const double d = detail.discountAmount;
    const bool discounted = d > 0;
    using Number = std::string (*)(double);
    const Number number = &GlobalUtils::Number;
    if (txtGameTokenValue) txtGameTokenValue->SetText(number(detail.gameToken));
    if (txtSweepTokenValue) txtSweepTokenValue->SetText(number(detail.sweepToken));
    if (txtNoDiscountProductAmount) {
        txtNoDiscountProductAmount->SetText("$" + number(detail.amount));
        // The label's parent is switched, so everything grouped with the full price disappears
        // when there is no discount.
        if (engine::Transform* parent = txtNoDiscountProductAmount->transform()->parent())
            parent->gameObject()->SetActive(discounted);
    }
    if (objectSaleBaner) objectSaleBaner->SetActive(discounted);
    engine::Transform* buyParent =
        txtBuyingAmount ? txtBuyingAmount->transform()->parent() : nullptr;
    if (GlobalData::isGameInPortraitMode) {
        Place(buyParent, discounted ? engine::Vec3{350, -50, 0} : engine::Vec3{350, 0, 0});
    } else {
        Place(buyParent, discounted ? engine::Vec3{0, -270, 0} : engine::Vec3{0, -245, 0});
        // Only landscape moves the chips panel; in portrait it keeps the prefab's position.
        Place(transformChipsPanel.get(),
              discounted ? engine::Vec3{0, -72, 0} : engine::Vec3{0, -106, 0});
    }
    // Amount 20 with discountAmount 15 reads "Just For $15"; with 0 it reads "Buy Now $20".
    if (txtBuyingAmount)
        txtBuyingAmount->SetText(discounted ? "Just For $" + number(d)
                                            : "Buy Now $" + number(detail.amount));
}

std::string ShopProductDetailClass::BuyGate(bool kycRequired, bool contactConfirmed,
                                            bool kycVerified) {
    // The combined case has to be tested first, or the player would be told of the contact details
    // alone. KYC counts only when required: with kycRequired false and the contact confirmed, the
    // result is "" even for an unverified player.
    if (!contactConfirmed && kycRequired && !kycVerified)
        return "Please verify your KYC and Contact Information to proceed";
    if (!contactConfirmed) return "Please verify your Contact Information to proceed";
    if (kycRequired && !kycVerified) return "Please verify your KYC Information to proceed";
    return {};
}

void ShopProductDetailClass::OpenPaymentOptionPanel() {
    static const PlayerProfile::Response noProfile;
    const auto& player =
        Classes::instance ? Classes::instance->playerProfRes.player : noProfile.player;
    const bool kycRequired =
        Classes::instance && Classes::instance->withdrawSettingDetailsModuleRes.kycRequired;
    // One confirmed contact is enough, either the email or the phone.
    const std::string gate =
        BuyGate(kycRequired, player.emailVerified || player.phoneVerified, player.kycVerified);
    engine::Transcript::Emit("shop card buy", {{"result", gate.empty() ? "options" : "blocked"}});
    if (!gate.empty()) {
        CommonUIDialogBox::OnDialogBoxGenerated("ALERT!!", gate, {}, false, "OK");
        return;
    }
    // Each accepted tap creates a new panel, which destroys itself on closing. If the prefab or
    // its component is not found, nothing opens.
    engine::GameObject* options =
        engine::Resources::Instantiate("CommonScreens/UI_ShopPaymentOptionView");
    if (auto* panel = options ? options->GetComponent<ShopPaymentOptionView>() : nullptr)
        panel->SetDataAndOpenPanel(productDetail);
}

}  // namespace client
