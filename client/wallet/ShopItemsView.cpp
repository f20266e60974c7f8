/*
 * Fetches the shop's packages and shows them as cards, and separately fetches the merchant's cash
 * app details for the payment panel. Start sends the package request; its answer goes through
 * FinalResponseFromServer into the shared list in Classes, and the screen flag then picks the
 * regular or the special display. Both displays narrow that shared list in place before LayOut
 * builds a card per package. The cash app routine only fills its own record in Classes.
 */
#include "client/wallet/ShopItemsView.h"

#include <algorithm>

#include "client/core/AnimationManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "client/wallet/ShopProductDetailClass.h"
#include "client/wallet/WalletScreens.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

namespace client {

namespace {

bool IsCustom(const ShopItemsModule::Response& item) {
    return item.type == "CUSTOM";
}

}  // namespace

std::vector<ShopItemsModule::Response> ShopItemsView::SortRegularOfferPackages(
    std::vector<ShopItemsModule::Response> list) {
    // Sorting and erasing both keep the relative order of what remains, so packages of equal
    // amount stay as the server sent them. Amounts 20, 10 (CUSTOM) and 5 come out as 5, 20.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.amount < b.amount; });
    std::erase_if(list, IsCustom);
    return list;
}

std::vector<ShopItemsModule::Response> ShopItemsView::SortCustomOfferPackages(
    const std::vector<ShopItemsModule::Response>& list) {
    std::vector<ShopItemsModule::Response> out;
    std::copy_if(list.begin(), list.end(), std::back_inserter(out), IsCustom);
    return out;
}

void ShopItemsView::Awake() {
    // TryToGetResponse puts the same string in recallMethodName, so the two must change together.
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    hidesOverlayOnError = true;
}

void ShopItemsView::Start() {
    On_BtnGetShopItems();
    GlobalUtils::OnChangeCanvasRes(canvasReff.get());
    // The payment options read the cash app's details from the store; the shop is where a
    // purchase starts, so they are asked for here.
    if (auto* cashApp = gameObject()->GetComponent<GetCashAppDetailsView>())
        cashApp->GetCashAppDetails();
}

void ShopItemsView::On_BtnGetShopItems() {
    // The overlay is raised here and not in RecallAPI; FinalResponseFromServer takes it down.
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    RecallAPI();
}

engine::Routine ShopItemsView::TryToGetResponse() {
    const std::string& url = WebApiUrls::ShopItemsResponseURL;
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    recallMethodName = "RecallAPI";
    // The first handler is left empty because this view stores no error body; only the status code
    // is acted on.
    auto res = co_await WebRequest::GetList<ShopItemsModule::Response>(
        url, MessageHandler({}, [this](int64_t code) { ErrorHandlingPopUp(code); }));
    // Without both a success flag and a parsed list, the routine leaves the stored packages as
    // they were.
    if (!isResponseSuccess || !res) co_return;
    FinalResponseFromServer(std::move(*res));
}

void ShopItemsView::ErrorHandlingPopUp(int64_t code) {
    NotFoundErrorHandling(code);
}

void ShopItemsView::FinalResponseFromServer(std::vector<ShopItemsModule::Response> resObj) {
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    // Cleared so that the next request does not start with this one's success.
    isResponseSuccess = false;
    // Must come before the display calls, which take their packages from the store and not from
    // resObj.
    if (Classes::instance) Classes::instance->shopItemsRes = std::move(resObj);
    // The flag is read when the answer arrives, so a screen change during the request decides
    // which packages are shown.
    if (CommonScreenControl::instance && CommonScreenControl::instance->isShopActive)
        On_ShopItemDisplay();
    else
        On_SpecialOfferDisplay();
    // The popup is the first child of this object, so the order of children in the prefab matters.
    if (transform()->childCount() > 0)
        AnimationManager::OpenPopup(transform()->GetChild(0)->gameObject(), true);
}

void ShopItemsView::On_ShopItemDisplay() {
    if (!Classes::instance) return;
    auto& store = Classes::instance->shopItemsRes;
    // The store keeps only the regular packages from here on. Switching to the special offers
    // therefore needs a fresh answer, not just the other display call.
    store = SortRegularOfferPackages(std::move(store));
    LayOut(store, false);
}

void ShopItemsView::On_SpecialOfferDisplay() {
    if (!Classes::instance) return;
    auto& store = Classes::instance->shopItemsRes;
    // The result is a new vector, so assigning it over the list it was read from is sound.
    store = SortCustomOfferPackages(store);
    LayOut(store, true);
}

void ShopItemsView::LayOut(const std::vector<ShopItemsModule::Response>& list, bool special) {
    const bool portrait = GlobalData::isGameInPortraitMode;
    engine::Transcript::Emit(
        "shop open", {{"kind", special ? "special" : "regular"}, {"packages", int(list.size())}});
    if (note) note->SetActive(list.empty());
    engine::GameObject* container = shopListParent.get();
    if (!list.empty() && container && itemContainer) {
        // The visible frame is taken to be the container's grandparent; its width, not the
        // container's, decides the centring.
        engine::Transform* frame =
            container->transform()->parent() ? container->transform()->parent()->parent() : nullptr;
        engine::RectTransform* frameRect = frame ? frame->gameObject()->rectTransform() : nullptr;
        // In a frame 1300 wide, int(1300) / 424 is 3, so one or two cards are centred and three
        // are not. Regular packages in portrait are left out of this whatever their number.
        if ((special || !portrait) && frameRect &&
            Centred(int(list.size()), frameRect->rect().width)) {
            engine::RectTransform* rect = container->rectTransform();
            rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        }
        int index = 0;
        for (const auto& item : list) {
            engine::GameObject* card = engine::Instantiate(itemContainer.get(), container);
            card->name = "Card_" + std::to_string(index++);
            if (portrait && !special) specialOfferObj = 0.8f;
            card->transform()->localScale = {specialOfferObj, specialOfferObj, specialOfferObj};
            card->SetActive(true);
            if (auto* detail = card->GetComponent<ShopProductDetailClass>()) detail->SetData(item);
            itemContainerClone = card;
        }
        // A card carries no layout component of its own: the row must be told.
        engine::LayoutRebuilder::MarkLayoutForRebuild(container->rectTransform());
    }
    StartRoutine(OnResetScroll());
}

engine::Routine ShopItemsView::OnResetScroll() {
    // LayOut only marks the row for rebuilding, so the scroll position is set a little later, when
    // the content can have its new size.
    co_await engine::WaitSeconds(0.1);
    engine::ScrollRect* scroll =
        shopListParent ? shopListParent->GetComponentInParent<engine::ScrollRect>() : nullptr;
    if (scroll)
        scroll->SetNormalizedPosition(GlobalData::isGameInPortraitMode ? engine::Vec2{0, 1}
                                                                       : engine::Vec2{0, 0});
}

void ShopItemsView::OnCurrentScreenDestroy() {
    WalletScreens::CloseThenNextTemplate(gameObject());
}

void GetCashAppDetailsView::Awake() {
    instance = this;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

engine::Routine GetCashAppDetailsView::TryToGetResponse() {
    const std::string& url = WebApiUrls::GetCashAppDetailsResponseURL;
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    recallMethodName = "RecallAPI";
    auto res = co_await WebRequest::Get<GetCashAppDetailsModule::Response>(
        url, MessageHandler(
                 [](const std::string& body) {
                     if (Classes::instance)
                         StoreError(body, Classes::instance->getCashAppDetailsModuleError);
                 },
                 [this](int64_t code) { RetryOrShowFixedDialog(code); }));
    // On failure the earlier details stay in place. The payment panel leaves the cash app channel
    // out while the stored id or QR image id is empty.
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->getCashAppDetailsModuleRes = *res;
}

}  // namespace client
