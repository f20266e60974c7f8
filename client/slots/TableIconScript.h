#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace client {

// One pay-table row of the info panel: the symbol's picture and a text per payout.
class TableIconScript : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> iconImage;
    std::string iconId;  // symbol code
    std::vector<engine::Ref<engine::Text>> valueTextList;

    // The symbol's picture, faded in.
    void SetIcons();

  protected:
    void Start() override;
};

// One bonus rule of the info panel: the symbol's picture and its description; a long
// description makes the item taller.
class TableBonusScript : public engine::Behaviour {
  public:
    static constexpr float kTallTextHeight = 250;
    static constexpr float kTallItemMargin = 100;

    engine::Ref<engine::Image> iconImage;
    std::string iconId;  // symbol code
    engine::Ref<engine::Text> valueText;

    void SetIcons();

  protected:
    void Start() override;
};

}  // namespace client
