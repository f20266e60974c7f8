#pragma once

#include <string>

#include "client/wallet/CaptureRectTransformAndShare.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

// The daily-winnings share card: today's total and the player's invitation code, on screen
// and in the shared picture, with a share text that invites to the game.
class DailyWinningPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::GameObject> dialogBoxReff;
    engine::Ref<CaptureRectTransformAndShare> captureRectTransformAndShare;
    engine::Ref<engine::Text> txtTokensValue, txtScreenShotTokensValue, txtReferralCode,
        txtScreenShotReferralCode;
    engine::Ref<engine::Button> btnClose, btnShare;
    // The product's download page, named in the share text.
    std::string downloadPageUrl;

    void OnClose();
    void OnShare();
    // The three lines handed to the share sheet.
    static std::string ShareText(const std::string& inviteCode, const std::string& downloadPage);

  protected:
    void Awake() override;
    void Start() override;
};

void RegisterDailyWinningPanel();

}  // namespace client
