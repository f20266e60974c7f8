#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"

namespace engine {
class SpriteRenderer;
}

namespace client {

class ReelScript;

// One cell of a reel: the pictures it shows now and the server code it stands for.
class SymbolScript : public engine::Behaviour {
  public:
    std::string normalIcon;
    std::string blurIcon;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<ReelScript> reelScript;
    std::string Code;         // set only when a result is placed
    std::string DynamicCode;  // the dynamic bonus code a placeholder stands for

    void ChangeToNormalIcon();
    void ChangeToBlurIcon();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Event<>::Id blurSubscription_ = 0;
    engine::Event<>::Id normalSubscription_ = 0;
};

}  // namespace client
