/*
 * Runs the lobby's header and its currency choice. Enabling the lobby subscribes to profile
 * updates, fetches the profile and starts the opening routine; a good reply goes into the shared
 * Classes and GlobalData records, and LobbyDataShow draws the header from there. The chosen
 * currency lives in the preferences under kCurrencyKey: ShowNotification writes it, StoredCurrency
 * reads it, and the toast, the button highlight and the jackpot strip follow it. While the toast
 * is on screen no new choice is accepted.
 */
#include "client/lobby/LobbyManager.h"

#include <cstdio>

#include "client/account/ProfilePhoto.h"
#include "client/chat/LiveChatOrSupportView.h"
#include "client/core/AddressableManager.h"
#include "client/core/AnimationManager.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/LobbyHooks.h"
#include "client/core/SpinSessionManagement.h"
#include "client/core/WebApiUrls.h"
#include "client/lobby/LobbyJackpotsManager.h"
#include "client/lobby/PlayerProfileManager.h"
#include "client/lobby/ViewChooseSweepTokenSuggestionNotification.h"
#include "client/wallet/ActivityView.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/Selectable.h"

namespace client {

namespace {

// With nothing stored this answers game tokens, so a caller that must tell "chosen" from "never
// chosen" has to ask HasKey as well.
SlotGameTokenType StoredCurrency() {
    return ParseSlotGameTokenType(
        engine::Prefs::GetString(LobbyManager::kCurrencyKey, "GAME_TOKEN"));
}

void Play(const char* sound) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(sound);
}

// Only a reply that says `"active": false` locks the account; one that leaves the flag out
// (or sends null) says nothing about it.
bool ExplicitlyInactive(const std::string& body) {
    // Every shape is checked before the lookup that relies on it, and a body that fails a check
    // counts as not locked. A player object with active false gives true; one with active 0 gives
    // false, because 0 is not a boolean.
    auto parsed = engine::ParseJson(body);
    if (!parsed || !parsed->is_object()) return false;
    auto player = parsed->find("player");
    if (player == parsed->end() || !player->is_object()) return false;
    auto active = player->find("active");
    return active != player->end() && active->is_boolean() && !active->get<bool>();
}

}  // namespace

void LobbyManager::Awake() {
    instance = this;
    // The hooks look up the instance when they are called and do not capture this, so a call made
    // while no lobby is set does nothing, and the profile hook reports that with false.
    LobbyHooks::TryToGetProfileResponse = [] {
        if (!instance) return false;
        instance->TryToGetProfileResponse();
        return true;
    };
    LobbyHooks::OnDisplayUnReadChatCount = [](int totalNumber) {
        if (instance) instance->OnDisplayUnReadChatCount(totalNumber);
    };
    // The name must match the recallMethodName that TryToGetResponse sets.
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

void LobbyManager::OnEnable() {
    GlobalData::isGameInPortraitMode = false;
    // The id is kept because OnDisable needs it to remove this same listener; without that, each
    // new visit would add one more.
    profileSubscription_ = PlayerProfileManager::OnPlayerProfileUpdate.Add(
        this, [this](const PlayerProfile::Response& res) { PlayerProfileUpdated(res); });
    TryToGetProfileResponse();
    // With no stored choice the highlight is left as the scene built it, with game tokens bright.
    if (engine::Prefs::HasKey(kCurrencyKey))
        SetVisibilityOfToken(StoredCurrency() == SlotGameTokenType::SWEEP_TOKEN ? 0 : 1);
    if (GlobalData::PlayerKickoutFromSlotGame()) {
        // Cleared before the dialog opens, so one kickout gives one notice.
        GlobalData::SetPlayerKickoutFromSlotGame(false);
        ShowDialog("", ConstantMessages::SlotGameKickoutMsg);
    }
    // Asked only while game tokens are chosen, so its once-only answer keeps for later.
    if (StoredCurrency() == SlotGameTokenType::GAME_TOKEN && SpinSessionManagement::instance &&
        SpinSessionManagement::instance->IsShowSweepTokenPlaySuggestionPopup() &&
        viewChooseSweepTokenSuggestionNotification)
        viewChooseSweepTokenSuggestionNotification->SetActive(true);
    StartRoutine(StartUp());
}

void LobbyManager::OnDisable() {
    PlayerProfileManager::OnPlayerProfileUpdate.Remove(profileSubscription_);
}

engine::Routine LobbyManager::StartUp() {
    // The flag lets the activity call run once while it stays set. With no ActivityView the flag
    // stays false, and the next visit tries again.
    if (!engine::Prefs::GetString("REFRESH_TOKEN").empty() && !GlobalData::setPlayerActivityLog &&
        ActivityView::instance) {
        GlobalData::setPlayerActivityLog = true;
        ActivityView::instance->Btn_Activity();
    }
    LobbyDataShow();
    if (AudioManager* audio = AudioManager::instance.get()) {
        SnapShotHandler* snaps = SnapShotHandler::instance.get();
        // Started on the audio manager and not on the lobby, so the routine belongs to the object
        // that plays the sound.
        audio->StartRoutine(audio->DuckSound(snaps ? snaps->fadeOutSnap : nullptr,
                                             snaps ? snaps->baseMusic_Snap : nullptr, 0, "LOBBY_BG",
                                             ""));
    }
    co_await engine::WaitSeconds(1.5);
    // The first lobby of a run reminds the player which currency is chosen.
    if (engine::Prefs::HasKey(kCurrencyKey) && GlobalData::IsFreshLaunch()) {
        // Cleared before the toast, which also writes the currency back; it is the value just
        // read, so the choice does not change.
        GlobalData::SetIsFreshLaunch(false);
        if (StoredCurrency() == SlotGameTokenType::SWEEP_TOKEN)
            ShowNotificationSweepToken();
        else
            ShowNotificationGameToken();
    }
    // The total of the last chat frame; 0 until one has arrived.
    OnDisplayUnReadChatCount(Classes::instance ? Classes::instance->chatMessageModuleRes.messageObj
                                                     .globalUnreadMessageCount.unreadCount
                                               : 0);
}

void LobbyManager::PlayerProfileUpdated(const PlayerProfile::Response&) {
    LobbyDataShow();
}

void LobbyManager::LobbyDataShow() {
    // The name and photo come from the shared profile and the balances from GlobalData, so both
    // must be stored before this is called. Without Classes an empty record stands in.
    const PlayerProfile::Response& profile =
        Classes::instance ? Classes::instance->playerProfRes : PlayerProfile::Response{};
    const std::string name = profile.player.firstName + " " + profile.player.lastName;
    // Escaped so that markup characters in a name show as typed and do not style the label; the
    // transcript gets the plain name.
    if (playerName) playerName->SetText(engine::RichText::Escape(name));
    if (gameToken) gameToken->SetText(GlobalUtils::F2(GlobalData::GameToken()));
    if (sweepsToken) sweepsToken->SetText(GlobalUtils::F2(GlobalData::SweepToken()));
    ShowPlayerPhoto(headerProPic.get(), profile.player.photoId);
    if (LiveChatOrSupportView::instance)
        ShowPlayerPhoto(LiveChatOrSupportView::instance->chatProPic.get(), profile.player.photoId);
    engine::Transcript::Emit("lobby header",
                             {{"name", engine::TranscriptValue::Quoted(name)},
                              {"game", GlobalUtils::F2(GlobalData::GameToken())},
                              {"sweep", GlobalUtils::F2(GlobalData::SweepToken())}});
}

// ---- profile fetch ----

void LobbyManager::TryToGetProfileResponse() {
    StartRoutine(TryToGetResponse());
}

engine::Routine LobbyManager::TryToGetResponse() {
    engine::Log::Debug(std::string(ConstantMessages::ApiName) +
                       WebApiUrls::PlayerProfileResponseURL);
    recallMethodName = "RecallAPI";
    // The reply reaches this routine by two ways: the callback sets isResponseSuccess and
    // lockedReply_ from the raw text, and the awaited result carries the parsed record.
    // FinalResponseFromServer needs both.
    auto res = co_await WebRequest::Get<PlayerProfile::Response>(
        WebApiUrls::PlayerProfileResponseURL,
        [this](const std::string& msg, bool value, const WebExchange* www) {
            OnWebReqMessage(msg, value, www);
        },
        [this] { RecallAPI(); });
    FinalResponseFromServer(res);
}

void LobbyManager::OnWebReqMessage(const std::string& msg, bool value, const WebExchange* www) {
    engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
    isResponseSuccess = value;
    // Worked out afresh for every reply, so an earlier lock does not carry over. It needs the raw
    // text, since that still tells a missing flag from a false one.
    lockedReply_ = value && ExplicitlyInactive(msg);
    // Without an exchange there is no status to pass on, so 1 takes its place.
    if (!www)
        ErrorHandlingPopUp(1);
    else if (!value)
        ErrorHandlingPopUp(www->status());
}

void LobbyManager::ErrorHandlingPopUp(int64_t responseCode) {
    RetryOrShowFixedDialog(responseCode);
}

void LobbyManager::FinalResponseFromServer(const std::optional<PlayerProfile::Response>& res) {
    if (!isResponseSuccess || !res) return;
    // The success is used up here, so a later call stores nothing until another good reply has set
    // the flag.
    isResponseSuccess = false;
    // Checked before anything is stored, so a locked account's name and balances do not reach the
    // header.
    if (lockedReply_) {
        LockAccount();
        return;
    }
    if (Classes::instance) Classes::instance->playerProfRes = *res;
    GlobalData::SetSweepToken(res->statistics.currentTokens.sweepTokens);
    GlobalData::SetGameToken(res->statistics.currentTokens.gameTokens);
    LobbyDataShow();
}

// The store goes first (tokens, currency and settings); the only way on is the splash.
void LobbyManager::LockAccount() {
    WebRequest::ClearStoredSession();
    ShowDialog(
        ConstantMessages::TitleOopsMsg, ConstantMessages::accountBlockedMsg,
        [] { AddressableManager::backToslpesh(); }, true);
}

// ---- currency of play ----

bool LobbyManager::ToastShowing() const {
    return notificationObj && notificationObj->activeSelf();
}

void LobbyManager::Press(engine::GameObject* shimmer) {
    // GetChild(0) needs a child to exist, so an empty highlight simply gets no press effect.
    if (!shimmer || shimmer->childCount() == 0) return;
    AnimationManager::ButtonPressed(shimmer->GetChild(0)->GetComponent<engine::Button>());
}

void LobbyManager::OnGameTokenButtonClick() {
    if (!GlobalData::isIosSeletion) return;
    // A first pick is accepted although StoredCurrency already answers game tokens, because it has
    // yet to be written down. The currency in force stays the same, so the strip is not rebuilt.
    if (!engine::Prefs::HasKey(kCurrencyKey)) {
        if (ToastShowing()) return Play(GlobalAudio::wrongTap);
        Play(GlobalAudio::menuOpen);
        ShowNotificationGameToken();
        Press(gameShimmer.get());
        return;
    }
    if (StoredCurrency() == SlotGameTokenType::GAME_TOKEN || ToastShowing())
        return Play(GlobalAudio::wrongTap);
    Play(GlobalAudio::menuOpen);
    Press(gameShimmer.get());
    ShowNotificationGameToken();
    // Must follow the notification call, which stores the new currency; rebuilt earlier, the strip
    // would still find the old one.
    RebuildJackpotStrip();
}

void LobbyManager::OnSweepTokenButtonClick() {
    // Needs no case for a first pick: with nothing stored the answer is game tokens, so the tap
    // goes through.
    if (StoredCurrency() == SlotGameTokenType::SWEEP_TOKEN || ToastShowing())
        return Play(GlobalAudio::wrongTap);
    Play(GlobalAudio::menuOpen);
    ShowNotificationSweepToken();
    Press(sweepShimmer.get());
    RebuildJackpotStrip();
}

void LobbyManager::RebuildJackpotStrip() {
    if (LobbyJackpotsManager::instance)
        LobbyJackpotsManager::instance->UpdateLobbyJackpotByTokenSelection();
}

void LobbyManager::ShowNotificationGameToken() {
    ShowNotification(notification_GameToken, "GAME_TOKEN", 1);
}

void LobbyManager::ShowNotificationSweepToken() {
    ShowNotification(notification_SweepToken, "SWEEP_TOKEN", 0);
}

void LobbyManager::ShowNotification(const std::string& message, const char* currency,
                                    int selectId) {
    // Returning here also leaves the stored currency as it was, which is why both button handlers
    // test for a showing toast before they play the accepting sound.
    if (ToastShowing()) return;
    if (notificationDesc) notificationDesc->SetText(message);
    engine::Prefs::SetString(kCurrencyKey, currency);
    engine::Transcript::Emit("toast", {{"text", engine::TranscriptValue::Quoted(message)}});
    StartRoutine(TweenAnimationNotification(selectId));
    if (ViewChooseSweepTokenSuggestionNotification::instance)
        ViewChooseSweepTokenSuggestionNotification::instance->HideNotification();
}

void LobbyManager::SetVisibilityOfToken(int selectId) {
    // 1 selects game tokens; any other value, such as the 0 the callers pass, selects sweep
    // tokens.
    const bool game = selectId == 1;
    if (gameTokenCG) gameTokenCG->alpha = game ? 1.0f : 0.5f;
    if (sweepTokenCG) sweepTokenCG->alpha = game ? 0.5f : 1.0f;
    if (gameShimmer) gameShimmer->SetActive(game);
    if (sweepShimmer) sweepShimmer->SetActive(!game);
    engine::Transcript::Emit("currency highlight",
                             {{"currency", game ? "GAME_TOKEN" : "SWEEP_TOKEN"}});
}

engine::Routine LobbyManager::TweenAnimationNotification(int selectId) {
    // Done before the check for the toast object, so the highlight changes even in a scene without
    // one.
    SetVisibilityOfToken(selectId);
    if (!notificationObj) co_return;
    engine::RectTransform* toast = notificationObj->rectTransform();
    toast->anchoredPosition = {0, 100};
    notificationObj->SetActive(true);
    engine::Tween::AnchorPosY(toast, -115, 0.8f).SetEase(engine::Ease::Linear);
    // The slide in takes 0.8 s of these 2 s, so the toast rests for about 1.2 s. It then leaves in
    // 0.8 s and is hidden at 3 s, and until then ToastShowing holds off new choices.
    co_await engine::WaitSeconds(2);
    // Looked at again after each wait, because the object may have gone in the meantime.
    if (!notificationObj) co_return;
    engine::Tween::AnchorPosY(notificationObj->rectTransform(), 300, 0.8f)
        .SetEase(engine::Ease::Linear);
    co_await engine::WaitSeconds(1);
    if (notificationObj) notificationObj->SetActive(false);
}

// ---- unread chat ----

void LobbyManager::OnDisplayUnReadChatCount(int totalNumber) {
    engine::Transcript::Emit("chat badge",
                             {{"target", "lobby"}, {"count", std::to_string(totalNumber)}});
    ShowCountBadge(uReadChatCountParent.get(), txt_TotalURChatCount.get(), totalNumber, false);
}

}  // namespace client
