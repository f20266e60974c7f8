#pragma once

#include <string>

#include "client/slots/SlotGamePopups.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

namespace engine {
class Text;
}

namespace client {

// One progressive pot's amount label: starts from the pot balance fetched with the game and
// counts to each new amount the spin answers report for its code.
class JackpotScript : public engine::Behaviour {
  public:
    using JackpotTypes = client::JackpotTypes;

    JackpotTypes jackpotType = JackpotTypes::STSJ;
    engine::Ref<engine::Text> piggyAmountTxt;
    // The first pot balance whose code contains the type's name; empty: no such pot.
    std::string jackpotCode;
    double piggyAmount = 0;

    void FetchJackpotValueFromInitAPI();
    // jackpotJson: an object of jackpot code to amount.
    void UpdateJackpotAmount(const std::string& jackpotJson);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    void ShowAmount(double amount);

    engine::Event<std::string>::Id subscription_ = 0;
};

}  // namespace client
