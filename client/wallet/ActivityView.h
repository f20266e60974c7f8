#pragma once

#include "client/core/ApiView.h"

namespace client {

// Tells the server once per run that the player has logged in. Failures are silent.
class ActivityView : public ApiView {
  public:
    static inline engine::Ref<ActivityView> instance;

    void Btn_Activity() { StartRoutine(TryToGetResponse()); }
    void RecallAPI() { Btn_Activity(); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
};

}  // namespace client
