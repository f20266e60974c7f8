/*
 * Runs the bonus popup from the lobby button to the credited tokens. BonusController fetches the
 * display names and then the bonus list into Classes and opens the list screen, whose BonusUI
 * reads both from there. Pressing a row copies its action and button aside, the claim panel posts
 * that action, and the answer greys the row, starts the coin streams and credits GlobalData. The
 * last part builds the screen in code and registers it under the path the controller opens.
 */
#include "client/wallet/BonusUI.h"

#include <algorithm>

#include "client/core/AnimationManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/SceneBuilding.h"
#include "client/core/WebApiUrls.h"
#include "client/wallet/DailyBonusView.h"
#include "client/wallet/MarketingTemplateController.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr const char* kBonusListScreen = "CommonScreens/UI_BonusList";
constexpr float kTimeDimmed = 0.7f;

void Play(const char* name) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}

void SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Does nothing when the button, its Time child or the group is absent, so callers need no checks.
void SetTimeOpacity(GameObject* button, float alpha) {
    GameObject* time = button ? button->Find("Time") : nullptr;
    auto* group = time ? time->GetComponent<engine::CanvasGroup>() : nullptr;
    if (group) group->alpha = alpha;
}

// Returns null for a missing row, path or text component, so callers test just the result.
engine::Text* TextAt(GameObject* row, const char* path) {
    GameObject* go = row ? row->Find(path) : nullptr;
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

// ---- the lobby's button ----

void BonusController::Awake() {
    // A later copy stops here: it registers no recalls and starts no animations.
    if (instance && instance.get() != this) return;
    instance = this;
    hidesOverlayOnError = true;
    // Two names because the fetch has two steps, and each routine puts its own name in
    // recallMethodName before sending. These strings must match the ones used there.
    RegisterRecall("RecallAPIForBonusListName", [this] { RecallAPIForBonusListName(); });
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    for (GameObject* go : {btn_SpecialOffer.get(), inviteCodeBtn.get()})
        if (go) engine::Tween::Scale(go->transform(), 1.0f, 0.25f);
    if (btn_DailyBonus) {
        btn_DailyBonus->SetActive(true);
        engine::Tween::Scale(btn_DailyBonus->transform(), 1.0f, 0.25f);
    }
    ChangeFooterImg();
}

void BonusController::ChangeFooterImg() {
    if (parentImg && !footerImg.empty()) parentImg->sprite = footerImg[0];
}

// The overlay raised here stays up across both requests and is lowered once the list screen has
// been asked for.
void BonusController::On_BtnBonus() {
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    Play(GlobalAudio::uiClick);
    StartRoutine(TryToGetBonusListNameResponse());
}

OnWebReqMessage BonusController::OnWebReqMessage() {
    return MessageHandler({}, [this](int64_t code) { ErrorHandlingPopUp(code); });
}

engine::Routine BonusController::TryToGetBonusListNameResponse() {
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + WebApiUrls::BonusListName);
    recallMethodName = "RecallAPIForBonusListName";
    auto res = co_await WebRequest::Get<BonusListNameModule::Response>(WebApiUrls::BonusListName,
                                                                       OnWebReqMessage());
    // A failure has already reached ErrorHandlingPopUp through the message handler, so the chain
    // just ends and the list is not requested.
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->bonusListNameModuleRes = *res;
    // The names come first because the rows look up their display names while they are being
    // built.
    co_await TryToGetBonusListResponse();
}

engine::Routine BonusController::TryToGetBonusListResponse() {
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + WebApiUrls::BonusList);
    recallMethodName = "RecallAPI";
    auto res = co_await WebRequest::GetList<BonusListModule::Response>(WebApiUrls::BonusList,
                                                                       OnWebReqMessage());
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    // Has to be stored before the screen opens, since BonusUI reads the list from Classes as soon
    // as it is enabled.
    if (Classes::instance) Classes::instance->bonusListModuleRes = *res;
    if (CommonScreenControl::instance)
        CommonScreenControl::instance->OnCommonScreenGenerate(kBonusListScreen, true);
    ApiLoader::OnApiLoaderActive(false, 0, 1);
}

void BonusController::ErrorHandlingPopUp(int64_t code) {
    RetryOrShowFixedDialog(code);
}

// ---- the list screen ----

bool BonusUI::IsDailyAction(const std::string& action) {
    return action == DailyBonusModule::kCustomDailyLoginBonus ||
           action == DailyBonusModule::kDailyLoginBonus;
}

// Both daily variants share one display name and one transcript name. This matches on a part of
// the action, so a longer action containing the custom key is mapped too, while IsDailyAction
// wants an exact match.
std::string BonusUI::DisplayKey(const std::string& action) {
    return action.find(DailyBonusModule::kCustomDailyLoginBonus) != std::string::npos
               ? std::string(DailyBonusModule::kDailyLoginBonus)
               : action;
}

void BonusUI::Awake() {
    hidesOverlayOnError = true;
    RegisterRecall("RecallAPIBonusClaim", [this] { RecallAPIBonusClaim(); });
    // The copies ride under the claim panel, then keep their world placement alone.
    stream.coinParent = claimPenal;
    stream.startDepthOffset = -90;
    stream.startDepthFromSpawn = false;
    stream.endDepthOffset = -90;
    stream.endDepthFromTarget = false;
    // Holds a Ref instead of a bare this, so a call after the screen is gone does nothing.
    stream.closePanel = [self = engine::Ref<BonusUI>(this)] {
        if (self) self->CloseClaimPenal();
    };
}

// Builds the rows once. A second copy destroys itself, and the same copy enabled again returns
// early, because CreateBonus adds rows without removing old ones and would show them twice.
void BonusUI::OnEnable() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    if (instance) return;
    instance = this;
    UpdateBonesList();
}

// Targets and texts may be left null; FinalResponseFromServer then falls back to those of the
// lobby's BonusController.
void BonusUI::SetTarget(engine::Transform* sweepTokenTarget, engine::Transform* gameTokenTarget,
                        engine::Text* txtSweep, engine::Text* txtGame,
                        std::function<void()> closeAction) {
    stream.sweepTokenTarget = sweepTokenTarget;
    stream.gameTokenTarget = gameTokenTarget;
    txtSweepToken = txtSweep;
    txtGameToken = txtGame;
    closePopupAction = std::move(closeAction);
}

void BonusUI::UpdateBonesList() {
    // Gives the reference below something to bind to when Classes is absent, which then counts as
    // an empty list.
    const std::vector<BonusListModule::Response> empty;
    const auto& list = Classes::instance ? Classes::instance->bonusListModuleRes : empty;
    if (list.empty()) {
        SetActive(scrollView.get(), false);
        if (noBonusListText) {
            noBonusListText->gameObject()->SetActive(true);
            noBonusListText->SetText(kNoBonusText);
        }
        engine::Transcript::Emit("bonus list", {{"rows", 0}});
    } else {
        SetActive(scrollView.get(), true);
        if (noBonusListText) noBonusListText->gameObject()->SetActive(false);
        // Two passes put the daily bonuses on top and keep the server's order within both groups:
        // invite, daily, offer becomes daily, invite, offer.
        std::vector<BonusListModule::Response> ordered;
        for (const auto& b : list)
            if (IsDailyAction(b.action)) ordered.push_back(b);
        for (const auto& b : list)
            if (!IsDailyAction(b.action)) ordered.push_back(b);
        CreateBonus(ordered);
        if (bonusListParent) {
            // The container hangs from its top edge, so y = 0 shows the first row again.
            auto* rt = bonusListParent->rectTransform();
            rt->anchoredPosition = {rt->anchoredPosition.x, 0};
        }
    }
    AnimationManager::OpenPopup(bonusList.get(), true);
    Play(GlobalAudio::menuOpen);
}

// Clones the hidden template for each bonus worth something and fills it through child paths. A
// part that is not found is skipped without an error.
void BonusUI::CreateBonus(const std::vector<BonusListModule::Response>& list) {
    if (!templateRow || !bonusListParent) return;
    const auto& names = Classes::instance ? Classes::instance->bonusListNameModuleRes.data
                                          : BonusListNameModule::Data{};
    const bool expirable = Classes::instance &&
                           Classes::instance->withdrawSettingDetailsModuleRes.isDailyBonusExpirable;
    int rows = 0;
    for (const BonusListModule::Response& record : list) {
        // A bonus with neither kind of token gets no row and uses up no number: of three records
        // with the middle one worth nothing, the rows are Row_0 and Row_1, and the transcript
        // reports 2.
        if (record.token.sweepTokens <= 0 && record.token.gameTokens <= 0) continue;
        GameObject* row = engine::Instantiate(templateRow.get(), bonusListParent.get());
        if (!row) continue;
        row->name = "Row_" + std::to_string(rows++);
        row->transform()->localScale = engine::Vec3::One();
        // The template is inactive and so are its copies, until switched on here.
        row->SetActive(true);
        // An action without an entry in the fetched names falls back to the name carried by the
        // bonus itself.
        const std::string name =
            names.GetValueByKey(DisplayKey(record.action)).value_or(record.name);
        if (engine::Text* label = TextAt(row, "Name/DailyBonusName")) label->SetText(name);
        // The template hides both token icons, so one is switched on only for an amount above
        // zero, and the amount shows along with it.
        if (record.token.sweepTokens > 0) {
            SetActive(row->Find("Grp_Parent/STImage"), true);
            if (engine::Text* v = TextAt(row, "Grp_Parent/STImage/STValue"))
                v->SetText(GlobalUtils::General(record.token.sweepTokens));
        }
        if (record.token.gameTokens > 0) {
            SetActive(row->Find("Grp_Parent/GTImage"), true);
            if (engine::Text* v = TextAt(row, "Grp_Parent/GTImage/GTValue"))
                v->SetText(GlobalUtils::General(record.token.gameTokens));
        }
        GameObject* claim = row->Find("Claim Button");
        auto* button = claim ? claim->GetComponent<engine::Button>() : nullptr;
        auto* image = claim ? claim->GetComponent<engine::Image>() : nullptr;
        if (IsDailyAction(record.action) && expirable) {
            SetActive(claim ? claim->Find("Time") : nullptr, true);
            SetTimeOpacity(claim, 1);
        }
        const char* state = "claimable";
        // Gives three states. Eligible and unclaimed can be pressed; eligible and claimed shows
        // the claimed picture; not eligible keeps the claim picture but is locked and reported as
        // disabled, whatever isClaimed says.
        if (record.isEligible && !record.isClaimed) {
            if (image) image->sprite = claimImage;
            if (button) {
                button->interactable = true;
                // The record is copied into the listener because the list being walked is a local
                // of UpdateBonesList and is gone by the time of a press. The row is held by Ref
                // and checked, as it may have been destroyed meanwhile.
                button->onClick.AddListener(this,
                                            [this, record, r = engine::Ref<GameObject>(row), name] {
                                                if (r) OpenClaimFor(record, r.get(), name);
                                            });
            }
        } else {
            state = record.isEligible ? "claimed" : "disabled";
            if (image) image->sprite = record.isEligible ? claimedImage : claimImage;
            if (button) button->interactable = false;
            SetTimeOpacity(claim, kTimeDimmed);
        }
        GameObject* info = row->Find("Name/DailyBonusName/Info");
        if (auto* infoButton = info ? info->GetComponent<engine::Button>() : nullptr) {
            infoButton->onClick.AddListener(this, [this, text = record.description,
                                                   b = engine::Ref<engine::Button>(infoButton)] {
                if (text.empty() || !b) return;
                AnimationManager::ButtonPressed(b.get());
                // Read at the moment of the press, so the speech box opens at the button even
                // after the list has been scrolled.
                const engine::Vec3 at = b->transform()->position();
                OpenDescription(text, at.x, at.y, at.z);
            });
        }
        engine::Transcript::Emit("bonus row",
                                 {{"action", DisplayKey(record.action)}, {"state", state}});
    }
    engine::Transcript::Emit("bonus list", {{"rows", rows}});
}

void BonusUI::OpenDescription(const std::string& text, float x, float y, float z) {
    if (text.empty() || !speechBoxObjRect) return;
    engine::Transform* t = speechBoxObjRect->transform();
    // Starts at zero so that the tween at the end can grow the box to full size.
    t->localScale = engine::Vec3{0, 0, 0};
    // The text must be set before the height is measured below. A description 80 high gives a box
    // of 180, and the width stays as it is.
    if (descriptionText) descriptionText->SetText(engine::RichText::Escape(text));
    if (auto* rt = speechBoxObjRect->rectTransform())
        rt->sizeDelta = {rt->sizeDelta.x,
                         (descriptionText ? descriptionText->preferredHeight() : 0) + 100};
    speechBoxObjRect->SetActive(true);
    t->SetPosition({x, y, z});
    engine::Tween::Scale(t, 1.0f, 0.25f).SetOwner(this);
}

// Fills the one claim panel that all rows share and remembers what the claim needs later: the
// action to post and the row's button. The record is taken by value because its action may be
// rewritten.
void BonusUI::OpenClaimFor(BonusListModule::Response record, GameObject* row,
                           const std::string& rowName) {
    // Hidden first, since the panel may still show the amounts of the row opened before.
    SetActive(gameTokensObj.get(), false);
    SetActive(sweepTokensObj.get(), false);
    if (record.token.gameTokens > 0) {
        if (gameTokens)
            gameTokens->SetText(GlobalUtils::General(record.token.gameTokens) + "\nGame Tokens");
        SetActive(gameTokensObj.get(), true);
    }
    if (record.token.sweepTokens > 0) {
        if (sweepTokens)
            sweepTokens->SetText(GlobalUtils::General(record.token.sweepTokens) + "\nSweep Tokens");
        SetActive(sweepTokensObj.get(), true);
    }
    // The custom daily bonus is claimed under the plain daily action, so the request never carries
    // the custom one from here.
    if (record.action == DailyBonusModule::kCustomDailyLoginBonus)
        record.action = DailyBonusModule::kDailyLoginBonus;
    if (claimBtn) claimBtn->interactable = true;
    GameObject* claim = row->Find("Claim Button");
    // Kept for after the answer, when GreyClaimButton dims the row this claim came from.
    mainClamBtu = claim ? claim->GetComponent<engine::Button>() : nullptr;
    claimBonusAction = record.action;
    // The title takes the name from the bonus record, the line below it the display name shown in
    // the row.
    if (claimTitle) claimTitle->SetText(engine::RichText::Escape(record.name));
    if (bonusClaimName) bonusClaimName->SetText(engine::RichText::Escape(rowName));
    OpenClaimPenal();
}

void BonusUI::OpenClaimPenal() {
    AnimationManager::OpenPopup(claimPenal.get(), true);
    Play(GlobalAudio::menuOpen);
    // Fades out the list's own background behind the claim panel; CloseClaimPenal brings it back
    // to 0.75.
    if (auto* image = bonusList ? bonusList->GetComponent<engine::Image>() : nullptr)
        engine::Tween::Fade(image, 0.0f, 0.22f).SetOwner(this);
}

void BonusUI::CloseClaimPenal() {
    AnimationManager::ScaleOutPopup(claimPenal.get());
    if (auto* image = bonusList ? bonusList->GetComponent<engine::Image>() : nullptr)
        engine::Tween::Fade(image, 0.75f, 0.2f).SetOwner(this);
}

std::string BonusUI::CreateJsonString() {
    return engine::WriteJson(DailyBonusModule::Request{claimBonusAction});
}

// A press while a request is pending is dropped, so a double tap sends a single claim.
void BonusUI::On_BtnBonusClaimed() {
    if (RequestPending()) return;
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    Play(GlobalAudio::uiClick);
    StartRequest(TryToGetResponseBonusClaim());
}

engine::Routine BonusUI::TryToGetResponseBonusClaim() {
    auto res = co_await PostBonusClaim(
        *this, claimBtn.get(), CreateJsonString(),
        [this](const std::string& text, bool success, const WebExchange* request) {
            engine::Log::Debug(std::string(ConstantMessages::ResponseData) + text +
                               (request ? std::to_string(request->status()) : ""));
            isResponseSuccess = success;
            if (success) return;
            // Tested before the ordinary error path, because that path can schedule a retry and
            // would send the claim a second time.
            if (WebRequest::MayHaveActed(WebApiUrls::DailyBonusClaimResponseURL, request)) {
                // It may have been credited: never sent again; the balances come anew.
                CloseClaimPenal();
                CheckOpenOutcome();
                return;
            }
            if (Classes::instance) StoreError(text, Classes::instance->dailyBonusClaimError);
            // A request without an exchange is reported as code 1, which ErrorHandlingPopUp treats
            // like any other unlisted code: retry first, then the general message.
            ErrorHandlingPopUp(request ? request->status() : 1);
        });
    if (!isResponseSuccess || !res) co_return;
    FinalResponseFromServer(*res);
}

void BonusUI::GreyClaimButton() {
    if (!mainClamBtu) return;
    mainClamBtu->interactable = false;
    SetTimeOpacity(mainClamBtu->gameObject(), kTimeDimmed);
}

// Greys the row first, whatever the answer says, and then either explains in a dialog or pays out.
// The claim panel is not closed here; that is left to the closePanel callback handed to the coin
// stream in Awake.
void BonusUI::FinalResponseFromServer(const DailyBonusModule::DailyBonusClaim::Response& res) {
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->dailyBonusClaimRes = res;
    GreyClaimButton();
    if (mainClamBtu) {
        if (auto* image = mainClamBtu->GetComponent<engine::Image>()) image->sprite = claimedImage;
        // Takes away the listener that opens the claim panel, so this row cannot start another
        // claim.
        mainClamBtu->onClick.RemoveAllListeners();
    }
    const auto& token = res.bonus.token;
    engine::Transcript::Emit("bonus claim", {{"action", claimBonusAction},
                                             {"claimed", res.isClaimed},
                                             {"game", GlobalUtils::F2(token.gameTokens)},
                                             {"sweep", GlobalUtils::F2(token.sweepTokens)}});
    // An answer marked as claimed ends with the server's message: no coins fly and nothing is
    // credited.
    if (res.isClaimed) {
        engine::Log::Debug("Parent Clsoed");
        CommonUIDialogBox::OnDialogBoxGenerated(ConstantMessages::TitleAlertMsg,
                                                engine::RichText::Escape(res.message), {}, false,
                                                "OK");
        return;
    }
    if (BonusController* lobby = BonusController::instance.get()) {
        // Filled in before the stream starts, and only where SetTarget left a gap, so targets
        // given by the opener win.
        if (!stream.sweepTokenTarget) stream.sweepTokenTarget = lobby->sweepTokenTarget;
        if (!stream.gameTokenTarget) stream.gameTokenTarget = lobby->gameTokenTarget;
    }
    StartRoutine(stream.Generate2StreamCoins(this, token.sweepTokens > 0, token.gameTokens > 0));
    engine::Text* sweepText = txtSweepToken.get();
    engine::Text* gameText = txtGameToken.get();
    if (BonusController* lobby = BonusController::instance.get()) {
        if (!sweepText) sweepText = lobby->headerSweepToken.get();
        if (!gameText) gameText = lobby->headerGameToken.get();
    }
    // Credited before the header texts are written, because they read the totals back from
    // GlobalData and would otherwise show the old balance.
    GlobalData::Credit(token.gameTokens, token.sweepTokens);
    if (sweepText) sweepText->SetText(GlobalUtils::F2(GlobalData::SweepToken()));
    if (gameText) gameText->SetText(GlobalUtils::F2(GlobalData::GameToken()));
}

// Sorts failed claims by code. 400 closes the panel, greys the row and shows the server's own
// message; 404 closes the panel but leaves the row claimable; the rest may be retried before a
// dialog appears.
void BonusUI::ErrorHandlingPopUp(int64_t code) {
    std::string message;
    if (code == 400) {
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        CloseClaimPenal();
        GreyClaimButton();
        message = Classes::instance ? Classes::instance->dailyBonusClaimError.message : "";
    } else if (code == 404) {
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        CloseClaimPenal();
        message = ConstantMessages::UnknownErrorCodeMsg;
    } else {
        // While a retry is accepted the overlay stays up and no dialog is shown.
        if (ScheduleRetry(code)) return;
        // Starts the retry count afresh, so the next claim gets its full number of tries.
        count = 0;
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        message =
            code == 500 ? ConstantMessages::ErrorCode500Msg : ConstantMessages::UnknownErrorCodeMsg;
    }
    ShowDialog(ConstantMessages::TitleOopsMsg, engine::RichText::Escape(message));
}

void BonusUI::OnDestroyCloneObj() {
    // The closing animation takes time, and a second press during it would run the close action
    // twice.
    if (closing_) return;
    closing_ = true;
    // The callback runs when the animation has ended, so it holds a Ref and checks that the screen
    // still exists.
    AnimationManager::ScaleOutPopup(bonusList.get(), [self = engine::Ref<BonusUI>(this)] {
        if (!self) return;
        MarketingTemplateController::ShowNextIfQueued();
        if (self->closePopupAction) self->closePopupAction();
        engine::Log::Debug("CLose this");
        // Given up before the object is destroyed; otherwise a list opened right afterwards could
        // take itself for a second copy in OnEnable and be destroyed.
        if (instance.get() == self.get()) instance = nullptr;
        engine::Destroy(self->gameObject());
    });
}

// ---- the template ----

namespace {

using scene::Picture;
using scene::Press;
using scene::UI;
using scene::Words;

// Builds the row that CreateBonus clones. The child names form the paths it searches, such as
// Grp_Parent/STImage/STValue, so a rename here must be made there too, or that part silently stays
// empty.
GameObject* RowTemplate(GameObject* parent) {
    auto* row = UI("RowTemplate", parent, {1300, 140});
    row->AddComponent<engine::Image>()->sprite = "bonus_row";
    row->GetComponent<engine::Image>()->raycastTarget = false;
    auto* name = UI("Name", row, {500, 100}, {-380, 0});
    Words("DailyBonusName", name, "", 34, {440, 80});
    Press("Info", name->Find("DailyBonusName"), "btn_info", {50, 50}, {250, 0});
    auto* group = UI("Grp_Parent", row, {400, 100}, {120, 0});
    auto* st = Picture("STImage", group, "icon_sweep_token", {60, 60}, {-100, 0});
    Words("STValue", st->gameObject(), "", 30, {140, 50}, {90, 0});
    st->gameObject()->SetActive(false);
    auto* gt = Picture("GTImage", group, "icon_game_token", {60, 60}, {100, 0});
    Words("GTValue", gt->gameObject(), "", 30, {140, 50}, {90, 0});
    gt->gameObject()->SetActive(false);
    auto* claim = Press("Claim Button", row, "bonus_claim", {220, 90}, {520, 0});
    auto* time = UI("Time", claim->gameObject(), {200, 30}, {0, -55});
    // SetTimeOpacity dims the time through this group; without it the call has no effect.
    time->AddComponent<engine::CanvasGroup>();
    Words("Text", time, "", 24, {200, 30});
    time->SetActive(false);
    row->SetActive(false);
    return row;
}

// Builds the list screen once as a template and hands its parts to the BonusUI on the root. Panels
// that open with an animation start at scale zero, and coins, speech box and row template start
// inactive.
GameObject* BonusListScreen() {
    GameObject* root = scene::ScreenCanvas("UI_BonusList", 400);
    auto* ui = root->AddComponent<BonusUI>();
    ui->camRef = root->GetComponent<engine::Canvas>();
    auto* panel = UI("Panel", root, {1500, 900});
    auto* image = panel->AddComponent<engine::Image>();
    image->sprite = "bonus_panel";
    panel->transform()->localScale = engine::Vec3{0, 0, 0};
    ui->bonusList = panel;
    Words("Title", panel, "BONUSES", 48, {600, 80}, {0, 390});
    auto* scroll = UI("Scroll", panel, {1400, 700}, {0, -20});
    ui->scrollView = scroll;
    auto* container = UI("Container", scroll, {1400, 0});
    // Anchors and pivot sit at the top middle, so the column grows downwards as rows are added.
    // Five rows of 140 with four gaps of 12 need 748, already more than the 700 of the scroll
    // area.
    container->rectTransform()->anchorMin = {0.5f, 1};
    container->rectTransform()->anchorMax = {0.5f, 1};
    container->rectTransform()->pivot = {0.5f, 1};
    auto* column = container->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 12;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    column->childAlignment = engine::TextAnchor::UpperCenter;
    container->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    ui->bonusListParent = container;
    // Placed under the panel and not in the container, so it is never one of the laid-out rows.
    ui->templateRow = RowTemplate(panel);
    ui->noBonusListText = Words("NoBonusText", panel, "", 40, {1200, 200});
    ui->noBonusListText->gameObject()->SetActive(false);
    // The handler receives its BonusUI as an argument instead of capturing ui, which is the one
    // belonging to this template.
    Press("CloseButton", panel, "btn_close", {90, 90}, {700, 400})
        ->onClick.AddPersistentListener<BonusUI>(ui, [](BonusUI& b) { b.OnDestroyCloneObj(); });
    auto* speech = UI("SpeechBox", panel, {500, 200});
    speech->AddComponent<engine::Image>()->sprite = "speech_box";
    speech->GetComponent<engine::Image>()->raycastTarget = false;
    ui->descriptionText = Words("Description", speech, "", 28, {460, 120});
    speech->SetActive(false);
    ui->speechBoxObjRect = speech;

    // A child of the root added after the list panel, so it is drawn above the list and does not
    // scale with it.
    auto* claimPanel = UI("ClaimPanel", root, {1000, 700});
    claimPanel->AddComponent<engine::Image>()->sprite = "claim_panel";
    claimPanel->transform()->localScale = engine::Vec3{0, 0, 0};
    claimPanel->SetActive(false);
    ui->claimPenal = claimPanel;
    ui->claimTitle = Words("Title", claimPanel, "", 44, {800, 70}, {0, 280});
    ui->bonusClaimName = Words("BonusName", claimPanel, "", 34, {800, 60}, {0, 200});
    auto* game = Picture("GameTokens", claimPanel, "icon_game_token", {160, 160}, {-200, 20});
    // The amount text is a child of the icon, so hiding this one object hides both.
    ui->gameTokensObj = game->gameObject();
    ui->gameTokens = Words("Amount", game->gameObject(), "", 30, {300, 100}, {0, -130});
    auto* sweep = Picture("SweepTokens", claimPanel, "icon_sweep_token", {160, 160}, {200, 20});
    ui->sweepTokensObj = sweep->gameObject();
    ui->sweepTokens = Words("Amount", sweep->gameObject(), "", 30, {300, 100}, {0, -130});
    // The coins set out from the two token icons of the claim panel.
    ui->stream.gametokenSpawnPos = game->transform();
    ui->stream.sweeptokenSpawnPos = sweep->transform();
    auto* claim = Press("ClaimButton", claimPanel, "btn_claim", {300, 100}, {0, -260});
    Words("Label", claim->gameObject(), "CLAIM", 36, {300, 100});
    claim->onClick.AddPersistentListener<BonusUI>(ui, [](BonusUI& b) { b.On_BtnBonusClaimed(); });
    ui->claimBtn = claim;
    Press("CloseButton", claimPanel, "btn_close", {80, 80}, {460, 310})
        ->onClick.AddPersistentListener<BonusUI>(ui, [](BonusUI& b) { b.CloseClaimPenal(); });
    auto coin = [&](const char* name, const char* sprite) {
        auto* c = Picture(name, root, sprite, {60, 60});
        c->gameObject()->SetActive(false);
        return c->gameObject();
    };
    ui->stream.gameToken = coin("GameCoin", "coin_game_token");
    ui->stream.sweepToken = coin("SweepCoin", "coin_sweep_token");
    return root;
}

}  // namespace

// Has to run before the lobby button opens the list, because the controller asks for the screen by
// this path.
void RegisterBonusList() {
    // A template registered first (a test's own) stays.
    if (!engine::Resources::Has(kBonusListScreen))
        engine::Resources::Register(kBonusListScreen, BonusListScreen);
}

}  // namespace client
