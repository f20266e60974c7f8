#pragma once

#include "client/records/account/PlayerProfile.h"
#include "client/records/slots/SlotRecords.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace client {

// The bar above the reels: both balances (the client's running figures between spins), the
// player's photo, the game's icon and the header buttons. The currency is chosen in the
// lobby; tapping a balance here only says so.
class SlotGameHeaderPanel : public engine::Behaviour {
  public:
    // Scene settings.
    engine::Ref<engine::Image> imgHeaderGameIcon;
    engine::Ref<engine::Text> txtSweepToken, txtGameToken;
    engine::Ref<engine::Image> profileImg;
    engine::Ref<engine::Button> btnHome, btnProfile, btnSettingMenu;
    engine::Ref<engine::Toggle> toggleSound;
    engine::Ref<engine::CanvasGroup> notificationObj;
    engine::Ref<engine::CanvasGroup> gameTokenCG, sweepTokenCG;
    engine::Ref<engine::GameObject> sweepShimmer, gameShimmer;

    static constexpr const char* kNotificationTweenId = "AutoSpinNotification";

    // Setting a balance also sets the session state's and shows it with two decimals.
    double SweepTokenBalance() const { return _sweepTokenBalance; }
    void SetSweepTokenBalance(double value);
    double GameTokenBalance() const { return _gameTokenBalance; }
    void SetGameTokenBalance(double value);
    // Where the coin stream lands.
    engine::Transform* SweepTokenTextTransform() const;
    engine::Transform* GameTokenTextTransform() const;

    void UpdateHeaderData(const PlayerProfile::Response& profile);
    // 0 highlights sweep tokens, 1 game tokens, anything else both.
    void SetVisibilityOfToken(int selectId);
    void UpdateTokenUIValue(const SlotTokenValues& slotTokenValues);

    void TapOnHomeButton();
    void TapOnProfileButton();
    void TapOnSettingMenuButton();
    void TapOnSoundButton(bool active);
    void OnSweepTokenButtonTap();
    void OnGameTokenButtonTap();
    void ShowNotificationInGame();

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void HandleTokenChangeAction();
    void CallTokenChangeNotification();
    bool NotificationShowing() const;

    double _sweepTokenBalance = 0;
    double _gameTokenBalance = 0;
    uint64_t profileSubscription_ = 0;
};

}  // namespace client
