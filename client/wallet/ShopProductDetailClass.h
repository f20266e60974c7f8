#pragma once

#include <string>

#include "client/records/wallet/ShopItemsModule.h"
#include "engine/GameObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace client {

// One card of the shop: the package's tokens and price, the sale banner and struck price of a
// discounted one, and a buy button that checks the player's contact and identity first.
class ShopProductDetailClass : public engine::Behaviour {
  public:
    ShopItemsModule::Response productDetail;
    engine::Ref<engine::Text> txtGameTokenValue, txtSweepTokenValue, txtNoDiscountProductAmount,
        txtBuyingAmount;
    engine::Ref<engine::GameObject> objectSaleBaner;
    engine::Ref<engine::Transform> transformChipsPanel;
    engine::Ref<engine::Button> btnBuy;

    void SetData(const ShopItemsModule::Response& detail);
    void OpenPaymentOptionPanel();

    // The dialog text that stops a purchase; empty when the payment options may open.
    static std::string BuyGate(bool kycRequired, bool contactConfirmed, bool kycVerified);

  protected:
    void Awake() override;
};

}  // namespace client
