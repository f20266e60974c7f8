#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace client {

// The panel that shows a game's information text over a dimmed backdrop.
class TileInfoPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> transculateImage;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> infoText;

    void Open(const std::string& info);
    // Ignored while the panel opens or closes.
    void Close();
};

}  // namespace client
