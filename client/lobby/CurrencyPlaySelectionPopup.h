#pragma once

#include <string>

#include "engine/GameObject.h"

namespace client {

// The currency choice before the first play of a run without a stored currency, and the
// full-screen touch blocker every launch raises.
class CurrencyPlaySelectionPopup : public engine::Behaviour {
  public:
    static inline engine::Ref<CurrencyPlaySelectionPopup> Instance;

    engine::Ref<engine::GameObject> preventHit;
    engine::Ref<engine::GameObject> mainContainer;
    // The game waiting for a currency.
    std::string gameCode, gameID, gameCategory;
    bool containsJackPot = false;
    bool isPortraitGame = false;

    void ShowPopup(const std::string& _gameCode, const std::string& _gameID, bool _containsJackPot,
                   bool _isPortraitGame, const std::string& _gameCategory);
    void HidePopup();
    void OnGameTokenPlayButtonClicked();
    void OnSweepTokenPlayButtonClicked();

  protected:
    void Awake() override;

  private:
    void Choose(const char* currency);
    engine::Routine Launch();
};

}  // namespace client
