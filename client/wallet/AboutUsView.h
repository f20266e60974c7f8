#pragma once

#include <functional>

#include "client/core/ApiView.h"
#include "client/records/wallet/AboutUsModule.h"

namespace client {

// Fetches the lobby's app information (web site, rights line, outside links) for the
// settings and redeem screens; the common error rule with its dialogs.
class AboutUsView : public ApiView {
  public:
    // Runs after each stored answer, for the screen that shows it.
    std::function<void()> onStored;

    void RecallAPI() { StartRoutine(TryToGetResponse()); }

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine TryToGetResponse();
    void ErrorHandlingPopUp(int64_t code);
};

}  // namespace client
