#pragma once

#include <string>

#include "engine/GameObject.h"

namespace engine {
class Image;
}

namespace client {

// One jackpot symbol's progress bar: fills with the symbols the server counted in this game
// session, and empties when that jackpot's pop-up has played out.
class JackpotIconProgressPanel : public engine::Behaviour {
  public:
    std::string iconCode;  // the symbol code it counts
    engine::Ref<engine::Image> imgProgressBar;
    std::string iconId;  // the symbol's server id
    std::string jackpotCode;
    // Symbols needed; 0 when the symbol has no jackpot detail, and the bar then stays empty.
    int thresholdValue = 0;
    int occurrenceValue = 0;
    float progressAniamtionSpeed = 0.5f;

    void InitFunction();
    void ResetProgressBar(const std::string& code);
    // jackpotIconCountJson: an object of symbol id to count.
    void UpdateJackpotIconProgress(const std::string& jackpotIconCountJson);

    // The fill a count shows, never dividing by a threshold of 0.
    float FillFor(int count) const;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void TweenFill(float to);
};

}  // namespace client
