#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/core/ApiView.h"
#include "client/core/ProfileEvents.h"
#include "client/core/WebRequest.h"
#include "client/records/account/PlayerProfile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

// The player profile canvas: fetches the profile when it opens, fills the profile and the
// statistics tabs, and tells every header that listens about the fresh profile.
class PlayerProfileManager : public ApiView {
  public:
    static inline engine::Ref<PlayerProfileManager> instance;

    // Listeners get the profile just stored.
    using PlayerProfileUpdated = ProfileEvents::PlayerProfileUpdated;
    static inline PlayerProfileUpdated& OnPlayerProfileUpdate =
        ProfileEvents::OnPlayerProfileUpdate;

    engine::Ref<engine::Canvas> camRef;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    std::vector<engine::Ref<engine::Image>> proPicImg;

    engine::Ref<engine::Text> txt_PlayerName, txt_PlayerId, txt_Displayname, txt_CountryName,
        txt_StateName, txt_SweepsToken, txt_GameToken, txt_Email, txt_phoneNumber, txt_skrillid,
        txt_cashAppId;
    engine::Ref<engine::Text> txt_StatisticsPlayerName, txt_StatisticsDisplayname,
        txt_StatisticsCountryName, txt_StatisticsState, txt_SweepWinningTokens,
        txt_SweepAccumulatedTokens, txt_SweepCurrentTokens, txt_GameWinningTokens,
        txt_GameSweepAccumulatedTokens, txt_GameSweepCurrentTokens;
    engine::Ref<engine::GameObject> playerProfileTab, statesticsTab;
    // Hidden in the reduced client.
    engine::Ref<engine::GameObject> playerDetailsSweep, SweepGameTokens, sweepTokensValue,
        playerEditSweep, SkrillId, CashAppId;
    // Shown in the reduced client.
    engine::Ref<engine::GameObject> gameTokensValue, GameTokens;
    engine::Ref<engine::GameObject> verifyEmailBtn, emailVerified, verifyPhNoBtn, phoneVerified;
    engine::Ref<engine::GameObject> editProfileScreen;

    void OnProfileClick();
    void OnStatisticsClick();
    void OnPlayerProfileTab();
    void OnTabMenuClick();
    void SweepsTokenDataShow();
    void GameTokenDataShow();
    void ProfileSectionDataShow();
    void StatisticsDataShow();
    // Opens the profile editor (the edit button).
    void ForEditProfileData(engine::Button* btnClicked);
    void OnComingSoonScreen();
    // A code just verified: the phone's (or the e-mail's) verify button gives way to its
    // check mark and the profile tab is shown again.
    void OnContactVerified(bool phone);
    void OnCurrentScreenDestroy();
    void RecallAPIGetProfile() { StartRoutine(TryToGetResponse()); }

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine OpenAfterAMoment();
    engine::Routine TryToGetResponse();
    void OnWebReqMessage(const std::string& msg, bool value, const WebExchange* www);
    void FinalResponseFromServer(const std::optional<PlayerProfile::Response>& res);
};

}  // namespace client
