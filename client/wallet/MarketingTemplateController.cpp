/*
 * Shows marketing pictures over the lobby one at a time and turns a press on a picture's button
 * into the opening of a screen. Start runs QueueTemplates, which fills the queue and after a short
 * wait calls ShowMarketingTemplate; that takes entries off the front until one has a picture.
 * Closing goes through DisableHelper, which either schedules the next template or leaves the queue
 * waiting for ShowNextIfQueued. The ids of the opening and closing tweens serve as the state:
 * while either runs, presses to close or redirect change nothing.
 */
#include "client/wallet/MarketingTemplateController.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "client/core/LobbyHooks.h"
#include "client/wallet/AllMarketingTemplatePlayerView.h"
#include "client/wallet/BonusUI.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"

namespace client {

namespace {

// The guards ask for a running animation by these names, so a tween started without its id would
// not hold off a press.
constexpr const char* kScaleIncrease = "ScaleIncrease";
constexpr const char* kScaleDecrease = "ScaleDecrease";

struct TagButton {
    const char* label;  // none: no button
    // Index into redirectSpriteList, which has two entries; another value needs a longer list
    // first.
    int sprite;
};

TagButton ButtonOf(MarketingTemplateTags tag) {
    switch (tag) {
        case MarketingTemplateTags::NO_ACTION:
            return {nullptr, 0};
        case MarketingTemplateTags::SHOP:
        case MarketingTemplateTags::SPECIAL_OFFER:
            return {"SHOP NOW", 1};
        case MarketingTemplateTags::REDEEM:
            return {"REDEEM NOW", 1};
        case MarketingTemplateTags::TERMS_AND_POLICY:
            return {"VISIT", 0};
        case MarketingTemplateTags::BONUS:
            return {"CLAIM NOW", 1};
        case MarketingTemplateTags::INVITE:
            return {"OPEN NOW", 1};
        // PROFILE, STATISTICS and ABOUT_US end up here, as does a tag added later without a case
        // of its own.
        default:
            return {"GO", 0};
    }
}

// Gives null when the file cannot be opened, and ShowMarketingTemplate then moves on to the next
// entry. Binary mode keeps the image bytes unchanged on platforms that translate line ends.
std::shared_ptr<engine::Texture2D> ReadPicture(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    return engine::Texture2D::Decode(bytes);
}

void Open(const std::string& screen) {
    if (CommonScreenControl::instance)
        CommonScreenControl::instance->OnCommonScreenGenerate(screen, true);
}

// True only once a profile with a player id has arrived; until then the profile and statistics
// actions do nothing.
bool HasPlayer() {
    return Classes::instance && !Classes::instance->playerProfRes.player.id.empty();
}

}  // namespace

// Sorts a copy, so the stored answer keeps its order. With entries A (order 2), B (1) and C (1),
// where C's action is not a known tag, the queue becomes B, A.
std::deque<MarketingTempleteList> MarketingTemplateController::Queue(
    const std::vector<AllMarketingTemplatePlayerModule::Response>& list) {
    std::vector<AllMarketingTemplatePlayerModule::Response> sorted = list;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.sortOrder < b.sortOrder; });
    std::deque<MarketingTempleteList> queue;
    for (const auto& entry : sorted) {
        auto tag = ParseMarketingTemplateTag(entry.actionUrl);
        if (!tag) continue;
        MarketingTempleteList item;
        item.imageId = entry.imageId;
        item.sortOrder = entry.sortOrder;
        item.actionURL = *tag;
        queue.push_back(std::move(item));
    }
    return queue;
}

engine::Routine MarketingTemplateController::QueueTemplates() {
    // The flag is global and is set before the first wait, so a controller created on a later
    // visit to the lobby leaves here. It is set even if nothing gets queued below.
    if (GlobalData::isLobbyVisited) co_return;
    GlobalData::isLobbyVisited = true;
    // A missing preference reads as 1, so only a stored 0 lets the queue fill.
    if (Classes::instance && !Classes::instance->allMarketingTemplateModuleRes.empty() &&
        engine::Prefs::GetInt("lobbyTutorial", 1) == 0)
        marketingTemplatesQueue = Queue(Classes::instance->allMarketingTemplateModuleRes);
    co_await engine::WaitSeconds(1);
    // Read after the wait, so a notification handled within that second still counts. The queue is
    // kept in that case, and ShowNextIfQueued can show it later.
    if (!GlobalData::isFromNotification) ShowMarketingTemplate();
}

void MarketingTemplateController::HideCanvas() {
    if (currentCanvas) currentCanvas->SetEnabled(false);
    if (currentCanvasGroup) currentCanvasGroup->alpha = 0;
}

void MarketingTemplateController::ShowMarketingTemplate() {
    // A running close still owns the container's scale and will hide the canvas when it ends,
    // which would take a newly opened template with it. Returning before the pop keeps the entry
    // in the queue.
    if (engine::Tween::IsTweening(kScaleDecrease)) return;
    std::shared_ptr<engine::Texture2D> picture;
    MarketingTempleteList shown;
    // Entries without a picture are dropped for good. If the first two of three have no file, the
    // third is shown and the queue is empty afterwards.
    while (!marketingTemplatesQueue.empty() && !picture) {
        shown = marketingTemplatesQueue.front();
        marketingTemplatesQueue.pop_front();
        const std::string tagName(MarketingTemplateTagName(shown.actionURL));
        // The image id names a folder: only a plain name can have a picture.
        if (AllMarketingTemplatePlayerView::SafeFolderName(shown.imageId))
            picture =
                ReadPicture(AllMarketingTemplatePlayerView::PicturePath(tagName, shown.imageId));
    }
    if (!picture) return HideCanvas();
    shownPicture = picture;
    if (showImage)
        showImage->sprite = "MarketingTemplate/" +
                            std::string(MarketingTemplateTagName(shown.actionURL)) + "/" +
                            shown.imageId;
    // The scale goes to zero before the canvas is enabled; otherwise a container left at full size
    // would flash before the animation.
    if (containerTrans) containerTrans->transform()->localScale = {0, 0, 0};
    if (currentCanvas) currentCanvas->SetEnabled(true);
    if (currentCanvasGroup) currentCanvasGroup->alpha = 1;
    const TagButton button = ButtonOf(shown.actionURL);
    if (redirectButton) {
        // Set for each template in both directions, since the one before may have had no action or
        // had its button hidden by a press.
        redirectButton->gameObject()->SetActive(button.label != nullptr);
        if (button.label) {
            if (txtName) txtName->SetText(button.label);
            if (auto* image = redirectButton->gameObject()->GetComponent<engine::Image>())
                image->sprite = redirectSpriteList[size_t(button.sprite)];
        }
    }
    if (containerTrans)
        engine::Tween::Scale(containerTrans->transform(), 1.0f, 0.5f)
            .SetEase(engine::Ease::OutBack)
            .SetId(kScaleIncrease);
    // RedirectButtonClick receives no argument and takes its action from here.
    currentTemplateTag = shown.actionURL;
    engine::Transcript::Emit("marketing show", {{"tag", MarketingTemplateTagName(shown.actionURL)},
                                                {"image", shown.imageId}});
}

// `continueFlow` tells the close button from the action button: true brings the next template,
// false leaves the queue as it is because a screen is about to open.
void MarketingTemplateController::DisableHelper(bool continueFlow) {
    // A second press during an animation is dropped, so a template is not closed twice and the
    // next one is not scheduled twice.
    if (engine::Tween::IsTweening(kScaleDecrease) || engine::Tween::IsTweening(kScaleIncrease))
        return;
    engine::Transcript::Emit("marketing close");
    if (!containerTrans) return HideCanvas();
    // The canvas is hidden only when the shrinking ends, or it would never be seen. With 0.3
    // seconds of shrinking and 0.6 of delay, the next template comes about 0.9 seconds after the
    // press. Both callbacks hold a Ref and check it, because the controller may be gone by then.
    engine::Tween::Scale(containerTrans->transform(), 0.0f, 0.3f)
        .SetEase(engine::Ease::InBack)
        .SetId(kScaleDecrease)
        .OnComplete([self = engine::Ref<MarketingTemplateController>(this), continueFlow] {
            if (!self) return;
            self->HideCanvas();
            if (continueFlow)
                self->Invoke("ShowMarketingTemplate", 0.6, [s = self] {
                    if (s) s->ShowMarketingTemplate();
                });
        });
}

void MarketingTemplateController::DisableMarketingTemplate() {
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::uiClick);
    DisableHelper(true);
}

void MarketingTemplateController::RedirectButtonClick() {
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::uiClick);
    // Not while the template is still opening or closing.
    if (engine::Tween::IsTweening(kScaleDecrease) || engine::Tween::IsTweening(kScaleIncrease))
        return;
    // Hidden before the close begins, so the action cannot be started again from the shrinking
    // template.
    if (redirectButton) redirectButton->gameObject()->SetActive(false);
    DisableHelper(false);
    engine::Transcript::Emit("marketing action",
                             {{"tag", MarketingTemplateTagName(currentTemplateTag)}});
    RunAction(currentTemplateTag);
}

void MarketingTemplateController::RunAction(MarketingTemplateTags tag) {
    // May be null; the shop case checks it, and Open makes its own check.
    CommonScreenControl* screens = CommonScreenControl::instance.get();
    switch (tag) {
        case MarketingTemplateTags::NO_ACTION:
            return;
        case MarketingTemplateTags::PROFILE:
            if (HasPlayer()) Open("CommonScreens/UI_PlayerProfileCanvas");
            return;
        case MarketingTemplateTags::STATISTICS:
            if (!HasPlayer()) return;
            // The profile canvas has to be opened first, since the statistics tab that the hook
            // turns to is part of it.
            Open("CommonScreens/UI_PlayerProfileCanvas");
            LobbyHooks::OnStatisticsTab();
            return;
        case MarketingTemplateTags::SHOP:
        case MarketingTemplateTags::SPECIAL_OFFER:
            if (screens) {
                // The reset comes before the flag is set; the other way round it could wipe the
                // choice just made.
                screens->OnShopOfferReset();
                (tag == MarketingTemplateTags::SHOP ? screens->isShopActive
                                                    : screens->isSpecialOfferActive) = true;
            }
            Open(tag == MarketingTemplateTags::SHOP ? "CommonScreens/UI_ShopView"
                                                    : "CommonScreens/UI_SpecialOffers");
            return;
        case MarketingTemplateTags::REDEEM:
            Open("CommonScreens/UI_RedeemViewCanvas");
            return;
        case MarketingTemplateTags::TERMS_AND_POLICY:
        case MarketingTemplateTags::ABOUT_US:
            Open("CommonScreens/UI_SettingCanvas");
            // Both tags open the same settings canvas; the argument is true for ABOUT_US and false
            // for the policy.
            LobbyHooks::OpenAboutUsOrPolicy(tag == MarketingTemplateTags::ABOUT_US);
            return;
        case MarketingTemplateTags::BONUS:
            // Through the lobby's bonus button: the list is fetched before it opens.
            if (BonusController::instance) BonusController::instance->On_BtnBonus();
            return;
        case MarketingTemplateTags::INVITE:
            Open("CommonScreens/UI_InvitePlayerCanvas");
            return;
    }
}

void MarketingTemplateController::ShowNextIfQueued() {
    // With an empty queue this leaves the canvas alone, whereas ShowMarketingTemplate would hide
    // it.
    if (instance && !instance->marketingTemplatesQueue.empty()) instance->ShowMarketingTemplate();
}

}  // namespace client
