#pragma once

#include <functional>
#include <optional>
#include <string>

#include "client/bonus/frame/BonusApiView.h"
#include "client/slots/SlotController.h"

namespace client {

class SlotGameMultiplierWinPopup;
class SymbolScript;

// The luck-based bonus chain as Hornstead plays it on its own: game information, feature
// options and the close at once, with the bonus views' repeats, failure path and one close
// per session, but without the bonus loader or the close events a bonus game listens to.
class HornsteadFeatureView : public BonusApiView {
  public:
    // The close answer, once per session.
    std::function<void(const CloseBonusGame::Response&)> onClosed;

    void LuckBasedGameInfoApiCall() { StartRoutine(LuckBaseFeatureGameInfo()); }
    void CloseBonusGameApiCall();
    // After the fixed dialog, a second one whose button leaves the game.
    void ErrorHandlingPopUp(int64_t responseCode) override;

  protected:
    void Awake() override;
    void RaiseCloseEvent(const CloseBonusGame::Response& response) override;
    // Every multiplier option pays its own part of the win: the close credits their sum.

  private:
    engine::Routine LuckBaseFeatureGameInfo();
    engine::Routine TryToGetResponse();
};

// Hornstead's wild multipliers: a winning spin with WILDMULTIPLIER symbols on the feature
// reels has a bonus session whose options are the multipliers. The pre-result hook fetches
// and closes it in the background; the post-result hook turns the symbols into their 1x to
// 3x forms, then into plain wilds, and shows the multiplied win.
class HornsteadSlotController : public SlotController {
  public:
    engine::Ref<SlotGameMultiplierWinPopup> multiplierWinPopup;
    engine::Ref<HornsteadFeatureView> featureView;
    int firstReelIndex = 0;
    int lastReelIndex = 4;
    bool isAllAPICallReceived = false;
    bool isPlayerWaitingForMultiplierAnimation = false;
    bool isMultiplierReceived = false;
    std::optional<CloseBonusGame::Response> closeBonusGameResponse;
    int totalMultiplierValue = 0;

    void PreResultHandler();
    void PostResultHandler();
    void ButtonCLick() { LuckBasedGameInfoApiCall(); }
    void LuckBasedGameInfoApiCall();
    void CloseBonusGame();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void OnFeatureClosed(const CloseBonusGame::Response& response);
    void ShowMultiplierSymbols();
    engine::Routine MultiplierRoutine();
    // Each visible cell of the feature reels, reel by reel, top row first.
    void ForEachFeatureCell(const std::function<void(SymbolScript&)>& visit) const;

    engine::RoutineHandle multiplierRoutine_;
};

}  // namespace client
