/*
 * Builds the daily-winnings share card and runs it from opening to closing. A builder function
 * lays out the card, with a second copy of the figures in a smaller block meant for the shared
 * picture, and is registered under a resource path. On awake the panel reads the stored winnings
 * answer and the player profile from Classes, so both should be filled before the card opens.
 * Sharing hands that block and an invitation text to the capture component, and closing destroys
 * the whole screen once its animation ends.
 */
#include "client/wallet/DailyWinningPanel.h"

#include "client/core/AnimationManager.h"
#include "client/core/Classes.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/SceneBuilding.h"
#include "engine/Settings.h"
#include "engine/ui/Resources.h"

namespace client {

using engine::GameObject;

// Fills the texts and then opens the popup. Without a Classes store the total is 0 and the code is
// empty, so the card still opens. With 10.5 game tokens and 2.25 sweep tokens both total texts get
// 12.75.
void DailyWinningPanel::Awake() {
    const Classes* store = Classes::instance.get();
    const double total = store ? store->getDailyWinningsModuleRes.totalGameTokens +
                                     store->getDailyWinningsModuleRes.totalSweepTokens
                               : 0;
    // Escaped because these texts interpret rich-text tags; markup characters in a code would
    // otherwise be taken as formatting.
    const std::string code =
        engine::RichText::Escape(store ? store->playerProfRes.player.inviteCode : "");
    // The screen text and its twin in the shared picture are set in one loop, so the two cannot
    // show different totals.
    for (auto* text : {&txtTokensValue, &txtScreenShotTokensValue})
        if (*text) (*text)->SetText(GlobalUtils::F2(total));
    for (auto* text : {&txtReferralCode, &txtScreenShotReferralCode})
        if (*text) (*text)->SetText(code);
    // Shrunk to nothing before OpenPopup below; reversing the two would undo whatever scale the
    // animation had already set.
    if (dialogBoxReff) dialogBoxReff->transform()->localScale = {0, 0, 0};
    if (canvas) canvas->SetEnabled(true);
    if (captureRectTransformAndShare) captureRectTransformAndShare->gameObject()->SetActive(true);
    // Landscape keeps the scaler's existing reference resolution; portrait replaces it with a tall
    // one.
    if (GlobalData::isGameInPortraitMode && canvasScaler)
        canvasScaler->referenceResolution = {1080, 1920};
    if (dialogBoxReff) AnimationManager::OpenPopup(dialogBoxReff.get(), true);
}

void DailyWinningPanel::Start() {
    if (btnClose) btnClose->onClick.AddListener(this, [this] { OnClose(); });
    if (btnShare) btnShare->onClick.AddListener(this, [this] { OnShare(); });
}

void DailyWinningPanel::OnClose() {
    AnimationManager::ScaleOutPopup(dialogBoxReff.get(),
                                    [root = engine::Ref<GameObject>(gameObject())] {
                                        // Destruction waits for the scale-out callback. The root
                                        // is held as a Ref and tested, since the screen may
                                        // already be gone by then.
                                        if (root) engine::Destroy(root.get());
                                    });
}

// An empty invitation code does not drop the second line: it then ends right after the colon. With
// the code AB12 it reads "Invitation code: AB12".
std::string DailyWinningPanel::ShareText(const std::string& inviteCode,
                                         const std::string& downloadPage) {
    return "Try out the mesmerizing games & spin your luck!\nInvitation code: " + inviteCode +
           "\nDownload the game from " + downloadPage;
}

// Reads the code again at the press and leaves it unescaped, because the share text is plain text
// and not rich text.
void DailyWinningPanel::OnShare() {
    const std::string code =
        Classes::instance ? Classes::instance->playerProfRes.player.inviteCode : "";
    if (captureRectTransformAndShare)
        captureRectTransformAndShare->TakeScreenShotAndShare(ShareText(code, downloadPageUrl),
                                                             false);
}

namespace {

using scene::Press;
using scene::ScreenCanvas;
using scene::UI;
using scene::Words;

GameObject* DailyWinningsCard() {
    GameObject* root = ScreenCanvas("UI_PlayerDailyWinnings", 400);
    auto* card = UI("Panel", root, {1000, 700});
    card->AddComponent<engine::Image>()->sprite = "daily_winnings_card";
    Words("Title", card, "TODAY'S WINNINGS", 48, {900, 80}, {0, 280});
    auto* tokens = Words("Tokens", card, "0.00", 60, {800, 100}, {0, 140});
    auto* code = Words("InvitationCode", card, "", 36, {800, 60}, {0, 20});
    // The picture that is shared: the same figures on a card of its own.
    auto* shot = UI("ScreenShot", card, {800, 300}, {0, -150});
    shot->AddComponent<engine::Image>()->sprite = "daily_winnings_shot";
    auto* shotTokens = Words("Tokens", shot, "0.00", 60, {700, 100}, {0, 60});
    auto* shotCode = Words("InvitationCode", shot, "", 36, {700, 60}, {0, -60});
    auto* capture = shot->AddComponent<CaptureRectTransformAndShare>();
    // The capture area is the inner block's own rectangle, so the card's title and buttons are not
    // part of that block.
    capture->rectTransform = shot->rectTransform();
    auto* close = Press("CloseButton", card, "btn_close", {90, 90}, {460, 310});
    auto* share = Press("ShareButton", card, "btn_share", {260, 90}, {0, -300});
    Words("Label", share->gameObject(), "SHARE", 36, {260, 90});

    // Added last: it fills the card as it is created.
    auto* panel = root->AddComponent<DailyWinningPanel>();
    panel->canvas = root->GetComponent<engine::Canvas>();
    panel->canvasScaler = root->GetComponent<engine::CanvasScaler>();
    panel->dialogBoxReff = card;
    panel->captureRectTransformAndShare = capture;
    panel->txtTokensValue = tokens;
    panel->txtScreenShotTokensValue = shotTokens;
    panel->txtReferralCode = code;
    panel->txtScreenShotReferralCode = shotCode;
    panel->btnClose = close;
    panel->btnShare = share;
    // The configured page wins; the literal is the fallback when the setting is absent.
    panel->downloadPageUrl = engine::Settings::Global().GetString(
        "downloadPageUrl", "https://www.veloraslots.com/download");
    return root;
}

}  // namespace

// Registers the builder itself, so no card is built here. The path has to match the one
// OnShareButtonTap passes to OnCommonScreenGenerate.
void RegisterDailyWinningPanel() {
    engine::Resources::Register("CommonScreens/UI_PlayerDailyWinnings", DailyWinningsCard);
}

}  // namespace client
