/*
 * Fetches the player's profile, keeps it in the store on Classes and paints the profile and
 * statistics tabs from that stored copy. Opening the canvas, a profile click and a verified
 * contact go through OnProfileClick to TryToGetResponse; OnWebReqMessage records whether the
 * request succeeded, and FinalResponseFromServer stores the result only if it did, then refreshes
 * the screen and tells the listeners. The painting methods read the store and not the reply, so
 * the store must be written before they run. The static lobby hooks reach the canvas through
 * instance, which Awake sets.
 */
#include "client/lobby/PlayerProfileManager.h"

#include "client/account/CountryViews.h"
#include "client/account/ProfilePhoto.h"
#include "client/account/ViewAvatarPanel.h"
#include "client/account/ViewEditProfileCanvas.h"
#include "client/core/AddressableManager.h"
#include "client/core/AnimationManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/LobbyHooks.h"
#include "client/core/WebApiUrls.h"
#include "client/wallet/DailyWinningsViews.h"
#include "client/wallet/MarketingTemplateController.h"
#include "engine/Log.h"
#include "engine/Transcript.h"

namespace client {

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    // Names and addresses come from the server: shown as they are, never read as markup.
    if (text) text->SetText(engine::RichText::Escape(value));
}

void SetShown(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (part) part->SetActive(shown);
}

// The stored profile; an empty one where there is no response store.
PlayerProfile::Response& StoredProfile() {
    // Emptied again on each call that falls back to it, so a default one caller writes into it
    // does not reach the next. Where there is a store, the reference is to the stored profile
    // itself and writes stay.
    static PlayerProfile::Response none;
    return Classes::instance ? Classes::instance->playerProfRes : (none = {});
}

}  // namespace

void PlayerProfileManager::Awake() {
    instance = this;
    // The hooks hold no pointer to this canvas but look instance up on each call, so a hook called
    // while instance is empty does nothing.
    LobbyHooks::OnProfileClick = [] {
        if (instance) instance->OnProfileClick();
    };
    LobbyHooks::OnStatisticsTab = [] {
        if (instance) {
            instance->OnTabMenuClick();
            instance->OnStatisticsClick();
        }
    };
    LobbyHooks::OnContactVerified = [](bool phone) {
        if (PlayerProfileManager* profile = instance.get()) profile->OnContactVerified(phone);
    };
    // The name must match the recallMethodName that TryToGetResponse sets.
    RegisterRecall("RecallAPIGetProfile", [this] { RecallAPIGetProfile(); });
    hidesOverlayOnError = true;
    if (!GlobalData::isIosSeletion) {
        for (auto* part : {&playerDetailsSweep, &SweepGameTokens, &sweepTokensValue,
                           &playerEditSweep, &SkrillId, &CashAppId})
            SetShown(*part, false);
        SetShown(gameTokensValue, true);
        SetShown(GameTokens, true);
    }
    GlobalUtils::OnChangeCanvasRes(canvasScaler.get());
}

void PlayerProfileManager::Start() {
    StartRoutine(OpenAfterAMoment());
}

engine::Routine PlayerProfileManager::OpenAfterAMoment() {
    co_await engine::WaitSeconds(0.1);
    OnProfileClick();
}

// Swaps the button for the mark before the server is asked. The fetch that follows repaints the
// section, and for the phone the fetched phoneVerified then decides whether the button stays
// hidden.
void PlayerProfileManager::OnContactVerified(bool phone) {
    auto& button = phone ? verifyPhNoBtn : verifyEmailBtn;
    auto& mark = phone ? phoneVerified : emailVerified;
    if (button) button->SetActive(false);
    if (mark) mark->SetActive(true);
    OnProfileClick();
}

// The loader goes up before the request starts and comes down in FinalResponseFromServer.
// RecallAPIGetProfile starts the same routine without touching the loader.
void PlayerProfileManager::OnProfileClick() {
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRoutine(TryToGetResponse());
}

// The result arrives in two steps: the message callback sets isResponseSuccess, and the awaited
// value goes to FinalResponseFromServer, which checks that flag. The callback therefore has to run
// before the await returns.
engine::Routine PlayerProfileManager::TryToGetResponse() {
    engine::Log::Debug(std::string(ConstantMessages::ApiName) +
                       WebApiUrls::PlayerProfileResponseURL);
    recallMethodName = "RecallAPIGetProfile";
    auto res = co_await WebRequest::Get<PlayerProfile::Response>(
        WebApiUrls::PlayerProfileResponseURL,
        [this](const std::string& msg, bool value, const WebExchange* www) {
            OnWebReqMessage(msg, value, www);
        },
        [this] { RecallAPIGetProfile(); });
    FinalResponseFromServer(res);
}

void PlayerProfileManager::OnWebReqMessage(const std::string& msg, bool value,
                                           const WebExchange* www) {
    engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
    isResponseSuccess = value;
    // With no exchange there is no status to read, so 1 is passed on in its place.
    if (!www)
        RetryOrShowFixedDialog(1);
    else if (!value)
        RetryOrShowFixedDialog(www->status());
}

void PlayerProfileManager::FinalResponseFromServer(
    const std::optional<PlayerProfile::Response>& res) {
    // A failed request ends here with the stored profile and the balances as they were;
    // OnWebReqMessage has already picked the retry or the dialog.
    if (!isResponseSuccess || !res) return;
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    // Used up here, so the next reply counts only if its own callback sets the flag again.
    isResponseSuccess = false;
    // Stored before ProfileSectionDataShow and the event, since both read StoredProfile and would
    // otherwise use the previous profile.
    if (Classes::instance) Classes::instance->playerProfRes = *res;
    GlobalData::SetSweepToken(res->statistics.currentTokens.sweepTokens);
    GlobalData::SetGameToken(res->statistics.currentTokens.gameTokens);
    ProfileSectionDataShow();
    engine::Transcript::Emit("profile update",
                             {{"game", GlobalUtils::Number(GlobalData::GameToken())},
                              {"sweep", GlobalUtils::Number(GlobalData::SweepToken())}});
    if (OnPlayerProfileUpdate.HasHandlers()) OnPlayerProfileUpdate.Invoke(StoredProfile());
}

void PlayerProfileManager::ProfileSectionDataShow() {
    PlayerProfile::Response& profile = StoredProfile();
    PlayerProfile::Player& player = profile.player;
    const auto& current = profile.statistics.currentTokens;
    const std::string name = player.firstName + " " + player.lastName;
    SetText(txt_PlayerName, name);
    SetText(txt_StatisticsPlayerName, name);
    SetText(txt_Displayname, player.displayName);
    SetText(txt_PlayerId, player.playerId);
    // A country id of "0" counts as no country, and then the state label is emptied too, whatever
    // text the profile carries.
    const bool noCountry = player.countryId == "0";
    SetText(txt_CountryName, noCountry ? std::string() : player.country);
    SetText(txt_StateName, noCountry ? std::string() : player.state);
    SetText(txt_SweepsToken, GlobalUtils::Number(current.sweepTokens));
    SetText(txt_GameToken, GlobalUtils::Number(current.gameTokens));
    SetText(txt_Email, player.email);
    SetText(txt_cashAppId, player.cashAppId);
    SetText(txt_skrillid, player.skrillEmailId);
    SetText(txt_phoneNumber, player.phone);
    GlobalData::SetSweepToken(current.sweepTokens);
    GlobalData::SetGameToken(current.gameTokens);

    // player refers into the store, so the default is kept there and ForEditProfileData later sees
    // "2" and not an empty id.
    if (player.photoId.empty()) player.photoId = "2";
    if (AddressableManager* manager = AddressableManager::instance.get())
        // Another photo than the one loaded: drop it, so the new one is loaded.
        if (AddressableManager::TryParseInt(player.photoId) != manager->currentSelectedPlayerPhoto)
            manager->ForgetPlayerPhoto();
    if (const int avatar = ViewAvatarPanel::AvatarIndex(player.photoId);
        avatar >= 0 && ViewAvatarPanel::instance)
        ViewAvatarPanel::instance->updatePhotoId = avatar;
    // Runs after the check above: a stored id of "5" with photo 3 loaded first drops 3, and then
    // the images ask for 5.
    for (const auto& image : proPicImg) ShowPlayerPhoto(image.get(), player.photoId);

    if (gameObject()->childCount() > 0) {
        engine::GameObject* panel = gameObject()->GetChild(0);
        // A refresh while the panel is open only changes its contents; the opening animation plays
        // just when the panel was hidden.
        if (!panel->activeSelf()) AnimationManager::OpenPopup(panel, true);
    }
    // Has to come before the phoneVerified check: for a verified number the button is shown here
    // and then hidden by that check. In the other order the button would come back.
    SetShown(verifyPhNoBtn, !player.phone.empty());
    if (player.emailVerified) {
        SetShown(verifyEmailBtn, false);
        SetShown(emailVerified, true);
    }
    if (player.phoneVerified) {
        SetShown(verifyPhNoBtn, false);
        SetShown(phoneVerified, true);
    }
    // The editor's country list.
    if (GetCountriesView::instance) GetCountriesView::instance->On_GetCountryList();
}

void PlayerProfileManager::ForEditProfileData(engine::Button* btnClicked) {
    const PlayerProfile::Player& player = StoredProfile().player;
    ViewEditProfileCanvas* editor = ViewEditProfileCanvas::instance.get();
    // An uploaded photo shows in the editor; a built-in avatar is the avatar grid's to mark.
    if (AddressableManager::TryParseInt(player.photoId) < 0 && editor && editor->proPic)
        ShowPlayerPhoto(editor->proPic.get(), player.photoId);
    // The avatar grid starts from the profile's picture: an uploaded photo's id stays the one
    // a save sends, a built-in avatar is marked as confirmed.
    if (ViewAvatarPanel* avatars = ViewAvatarPanel::instance.get()) {
        // For a built-in avatar the index must be in place before AvatarSelected, which is given
        // none of its own.
        avatars->updatePhotoId = ViewAvatarPanel::AvatarIndex(player.photoId);
        if (avatars->updatePhotoId < 0)
            avatars->photoId = player.photoId;
        else
            avatars->AvatarSelected();
    }
    if (btnClicked) AnimationManager::ButtonPressed(btnClicked);
    if (editor) editor->OnDisaplyEditScreen();
    if (editProfileScreen) AnimationManager::OpenPopup(editProfileScreen.get(), true);
}

void PlayerProfileManager::OnStatisticsClick() {
    // A click while the tab is already open would only repeat the calls below.
    if (statesticsTab && statesticsTab->activeSelf()) return;
    if (GetDailyWinningslView::instance) GetDailyWinningslView::instance->GetDailyWinnings();
    if (GetReferralLevelBonusDetailsView::instance)
        GetReferralLevelBonusDetailsView::instance->Btn_GetRerralLevelBonus();
    StatisticsDataShow();
    SweepsTokenDataShow();
    GameTokenDataShow();
}

void PlayerProfileManager::StatisticsDataShow() {
    const PlayerProfile::Player& player = StoredProfile().player;
    SetText(txt_StatisticsPlayerName, player.firstName + " " + player.lastName);
    SetText(txt_StatisticsCountryName, player.country);
    SetText(txt_StatisticsDisplayname, player.displayName);
    SetText(txt_StatisticsState, player.state);
}

void PlayerProfileManager::SweepsTokenDataShow() {
    const PlayerProfile::Statistics& stats = StoredProfile().statistics;
    SetText(txt_SweepWinningTokens, GlobalUtils::Number(stats.winningTokens.sweepTokens));
    SetText(txt_SweepAccumulatedTokens, GlobalUtils::Number(stats.accumulatedTokens.sweepTokens));
    SetText(txt_SweepCurrentTokens, GlobalUtils::Number(stats.currentTokens.sweepTokens));
}

void PlayerProfileManager::GameTokenDataShow() {
    const PlayerProfile::Statistics& stats = StoredProfile().statistics;
    SetText(txt_GameWinningTokens, GlobalUtils::Number(stats.winningTokens.gameTokens));
    SetText(txt_GameSweepAccumulatedTokens,
            GlobalUtils::Number(stats.accumulatedTokens.gameTokens));
    SetText(txt_GameSweepCurrentTokens, GlobalUtils::Number(stats.currentTokens.gameTokens));
}

void PlayerProfileManager::OnPlayerProfileTab() {
    SetShown(playerProfileTab, true);
    // With the tab hidden, the early return in OnStatisticsClick no longer applies, so the next
    // click fills it afresh.
    SetShown(statesticsTab, false);
}

void PlayerProfileManager::OnTabMenuClick() {
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::uiClick);
}

void PlayerProfileManager::OnComingSoonScreen() {
    if (ComingsoonControl::instance) ComingsoonControl::instance->OnCommingSoonScreenGenerate();
}

void PlayerProfileManager::OnCurrentScreenDestroy() {
    // Holds a Ref because the animation ends later, when the canvas may already be gone. The
    // queued template is handled either way.
    auto closed = [canvas = engine::Ref<engine::GameObject>(gameObject())] {
        MarketingTemplateController::ShowNextIfQueued();
        if (canvas) engine::Destroy(canvas.get());
    };
    // Without a child there is no panel to animate, so the closing step runs at once.
    if (gameObject()->childCount() == 0) return closed();
    AnimationManager::ScaleOutPopup(gameObject()->GetChild(0), closed);
}

}  // namespace client
