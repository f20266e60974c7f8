#pragma once

#include "engine/GameObject.h"

namespace client {

// The currency choice before play, as far as a game launch reaches it: the full-screen touch
// blocker raised while a launch runs.
class CurrencyPlaySelectionPopup : public engine::Behaviour {
  public:
    static inline engine::Ref<CurrencyPlaySelectionPopup> Instance;
    engine::Ref<engine::GameObject> preventHit;

  protected:
    void Awake() override { Instance = this; }
    void OnRemap(const engine::RefRemap& remap) override { remap.Apply(preventHit); }
};

}  // namespace client
