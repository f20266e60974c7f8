/*
 * Keeps the two token balances in step across the header's own copy, the session data and the
 * text, and answers taps on the header. OnEnable loads the balances and photo, subscribes to
 * profile updates and highlights the currency stored in the preferences; OnDisable drops the
 * subscription. Later balance changes come in through the two setters, one currency at a time or
 * both by UpdateTokenUIValue. Tapping a balance changes no currency and can at most bring up a
 * notice that fades away.
 */
#include "client/slots/SlotGameHeaderPanel.h"

#include <string>

#include <fmt/format.h>

#include "client/account/ProfilePhoto.h"
#include "client/core/AnimationManager.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "client/lobby/LobbyManager.h"
#include "client/lobby/PlayerProfileManager.h"
#include "client/slots/SlotGamePopups.h"
#include "client/slots/SlotIconSetter.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/ui/UiTweens.h"

namespace client {

namespace {

void Play(const char* sound) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(sound);
}

void OpenScreen(const char* landscape, const char* portrait) {
    if (CommonScreenControl::instance)
        CommonScreenControl::instance->OnCommonScreenGenerate(
            GlobalData::isGameInPortraitMode ? portrait : landscape, true);
}

// The press squeeze for widgets that are not buttons, as AnimationManager::ButtonPressed.
void Squeeze(engine::Transform* t) {
    // The squeeze down takes 0.08 s and its completion starts the 0.08 s return, 0.16 s in total.
    // The Ref is tested there because the widget may be destroyed while the first half runs.
    engine::Tween::Scale(t, AnimationManager::effectScaleOut, 0.08f)
        .OnComplete([r = engine::Ref<engine::Transform>(t)] {
            if (r) engine::Tween::Scale(r.get(), AnimationManager::endScale, 0.08f);
        });
}

}  // namespace

void SlotGameHeaderPanel::Awake() {
    if (btnHome) btnHome->onClick.AddListener(this, [this] { TapOnHomeButton(); });
    if (btnProfile) btnProfile->onClick.AddListener(this, [this] { TapOnProfileButton(); });
    if (btnSettingMenu)
        btnSettingMenu->onClick.AddListener(this, [this] { TapOnSettingMenuButton(); });
    if (toggleSound)
        toggleSound->onValueChanged.AddListener(this, [this](bool on) { TapOnSoundButton(on); });
    // The reduced client plays with game tokens and has no settings screen.
    if (!GlobalData::isIosSeletion) {
        if (sweepTokenCG) sweepTokenCG->gameObject()->SetActive(false);
        if (btnSettingMenu) btnSettingMenu->gameObject()->SetActive(false);
    }
}

void SlotGameHeaderPanel::Start() {
    if (!imgHeaderGameIcon) return;
    if (SlotIconSetter::Instance)
        imgHeaderGameIcon->sprite = SlotIconSetter::Instance->GetHeaderGameIcon();
    imgHeaderGameIcon->SetEnabled(true);
    imgHeaderGameIcon->gameObject()->SetActive(true);
}

void SlotGameHeaderPanel::OnEnable() {
    // Writing the session's own figures back through the setters changes no amount; it copies them
    // into this panel and refreshes the text.
    SetSweepTokenBalance(GlobalData::SweepToken());
    SetGameTokenBalance(GlobalData::GameToken());
    if (Classes::instance) UpdateHeaderData(Classes::instance->playerProfRes);
    // The handle is kept because OnDisable needs it; without the removal, switching the header off
    // and on would add a second handler.
    profileSubscription_ = PlayerProfileManager::OnPlayerProfileUpdate.Add(
        this, [this](const PlayerProfile::Response& profile) { UpdateHeaderData(profile); });
    const SlotGameTokenType stored =
        ParseSlotGameTokenType(engine::Prefs::GetString(LobbyManager::kCurrencyKey, "GAME_TOKEN"));
    // A missing preference counts as game tokens. The argument is 0 or 1, so one currency stands
    // out here.
    SetVisibilityOfToken(stored == SlotGameTokenType::SWEEP_TOKEN ? 0 : 1);
}

void SlotGameHeaderPanel::OnDisable() {
    if (WinPopupEffects::StopAllEffect) WinPopupEffects::StopAllEffect();
    PlayerProfileManager::OnPlayerProfileUpdate.Remove(profileSubscription_);
}

// ---- balances ----

void SlotGameHeaderPanel::SetSweepTokenBalance(double value) {
    // The copies must change together: the footer's balance check reads this field, while a
    // re-enabled header reloads from the session data.
    _sweepTokenBalance = value;
    GlobalData::SetSweepToken(value);
    if (txtSweepToken) txtSweepToken->SetText(fmt::format("{:.2f}", value));
}

void SlotGameHeaderPanel::SetGameTokenBalance(double value) {
    _gameTokenBalance = value;
    GlobalData::SetGameToken(value);
    if (txtGameToken) txtGameToken->SetText(fmt::format("{:.2f}", value));
}

engine::Transform* SlotGameHeaderPanel::SweepTokenTextTransform() const {
    return txtSweepToken ? txtSweepToken->transform() : nullptr;
}

engine::Transform* SlotGameHeaderPanel::GameTokenTextTransform() const {
    return txtGameToken ? txtGameToken->transform() : nullptr;
}

void SlotGameHeaderPanel::UpdateTokenUIValue(const SlotTokenValues& slotTokenValues) {
    SetSweepTokenBalance(slotTokenValues.sweepTokens);
    SetGameTokenBalance(slotTokenValues.gameTokens);
}

void SlotGameHeaderPanel::UpdateHeaderData(const PlayerProfile::Response& profile) {
    ShowPlayerPhoto(profileImg.get(), profile.player.photoId);
}

void SlotGameHeaderPanel::SetVisibilityOfToken(int selectId) {
    // Written as exclusions so that other ids light both: 2 is neither 1 nor 0, while 0 fails just
    // the second test. The unselected balance is dimmed to 0.5, not hidden.
    const bool sweep = selectId != 1;
    const bool game = selectId != 0;
    if (sweepTokenCG) sweepTokenCG->alpha = sweep ? 1.0f : 0.5f;
    if (gameTokenCG) gameTokenCG->alpha = game ? 1.0f : 0.5f;
    if (sweepShimmer) sweepShimmer->SetActive(sweep);
    if (gameShimmer) gameShimmer->SetActive(game);
}

// ---- header buttons ----

void SlotGameHeaderPanel::TapOnHomeButton() {
    AnimationManager::ButtonPressed(btnHome.get());
    Play(GlobalAudio::uiClick);
    Play(GlobalAudio::menuOpen);
}

void SlotGameHeaderPanel::TapOnProfileButton() {
    // The test comes before the press effect, so in the reduced client the profile button does not
    // react to a tap.
    if (!GlobalData::isIosSeletion) return;
    AnimationManager::ButtonPressed(btnProfile.get());
    OpenScreen("CommonScreens/UI_PlayerProfileCanvas",
               "CommonScreens/UI_PlayerProfileCanvas_Portrait");
}

void SlotGameHeaderPanel::TapOnSettingMenuButton() {
    AnimationManager::ButtonPressed(btnSettingMenu.get());
    OpenScreen("CommonScreens/UI_SettingCanvas", "CommonScreens/UI_SettingCanvas_Portraits");
}

void SlotGameHeaderPanel::TapOnSoundButton(bool) {
    if (toggleSound) Squeeze(toggleSound->transform());
}

// ---- currency notice ----

void SlotGameHeaderPanel::OnSweepTokenButtonTap() {
    if (GlobalData::isIosSeletion) HandleTokenChangeAction();
}

void SlotGameHeaderPanel::OnGameTokenButtonTap() {
    if (GlobalData::isIosSeletion) HandleTokenChangeAction();
}

bool SlotGameHeaderPanel::NotificationShowing() const {
    return notificationObj && notificationObj->gameObject()->activeSelf();
}

void SlotGameHeaderPanel::HandleTokenChangeAction() {
    // Taps while the notice is up end here, before the sound, so quick tapping does not repeat it.
    if (NotificationShowing()) return;
    ShowNotificationInGame();
    Play(GlobalAudio::wrongTap);
}

void SlotGameHeaderPanel::ShowNotificationInGame() {
    CallTokenChangeNotification();
}

void SlotGameHeaderPanel::CallTokenChangeNotification() {
    // ShowNotificationInGame is public and can be called without the check in
    // HandleTokenChangeAction, so the test is repeated. A second sequence would fight the first
    // over the same alpha.
    if (!notificationObj || NotificationShowing()) return;
    engine::GameObject* notice = notificationObj->gameObject();
    notice->SetActive(false);
    notice->transform()->SetAsLastSibling();
    notificationObj->alpha = 0;
    notice->SetActive(true);
    // Fade, hold and fade take 1.5 + 0.5 + 1.5 = 3.5 s. Deactivating the object at the end is what
    // lets NotificationShowing answer false and the next tap show the notice again.
    engine::Tween::Sequence(notificationObj.get())
        .Append(engine::Tween::Fade(notificationObj.get(), 0.9f, 1.5f))
        .AppendInterval(0.5f)
        .Append(engine::Tween::Fade(notificationObj.get(), 0.0f, 1.5f))
        .SetId(engine::TweenId(kNotificationTweenId, this))
        .OnComplete([group = notificationObj] {
            if (group) group->gameObject()->SetActive(false);
        });
}

}  // namespace client
