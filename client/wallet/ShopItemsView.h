#pragma once

#include <vector>

#include "client/core/ApiView.h"
#include "client/records/wallet/ShopItemsModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace client {

// The shop screen, regular or special offers by the screen flags: fetches the packages the
// server assigns, selects and lays them out as cards.
class ShopItemsView : public ApiView {
  public:
    // The uniform card scale; regular cards in portrait take 0.8.
    float specialOfferObj = 0.7f;
    engine::Ref<engine::CanvasScaler> canvasReff;
    engine::Ref<engine::GameObject> shopListParent, itemContainer, note;
    engine::Ref<engine::GameObject> itemContainerClone;

    void On_BtnGetShopItems();
    void RecallAPI() { StartRoutine(TryToGetResponse()); }
    void On_ShopItemDisplay();
    void On_SpecialOfferDisplay();
    void OnCurrentScreenDestroy();

    // Regular: stable by amount, then every type but exactly "CUSTOM". Special: only
    // "CUSTOM", in the server's order.
    static std::vector<ShopItemsModule::Response> SortRegularOfferPackages(
        std::vector<ShopItemsModule::Response> list);
    static std::vector<ShopItemsModule::Response> SortCustomOfferPackages(
        const std::vector<ShopItemsModule::Response>& list);
    // Whether n cards are centred in a frame w wide: fewer than fit at 424 each.
    static bool Centred(int n, float w) { return n < int(w) / 424; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine TryToGetResponse();
    void ErrorHandlingPopUp(int64_t code);
    void FinalResponseFromServer(std::vector<ShopItemsModule::Response> resObj);
    void LayOut(const std::vector<ShopItemsModule::Response>& list, bool special);
    engine::Routine OnResetScroll();
};

// The merchant's cash app details, stored for the payment options; nothing is shown.
class GetCashAppDetailsView : public ApiView {
  public:
    static inline engine::Ref<GetCashAppDetailsView> instance;

    void GetCashAppDetails() { RecallAPI(); }
    void RecallAPI() { StartRoutine(TryToGetResponse()); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
};

}  // namespace client
