#pragma once

#include <cstdint>
#include <string>

#include "client/core/ApiView.h"
#include "client/records/account/MergeWithSsoModule.h"
#include "engine/Json.h"

namespace client {

// The merge button's request. No sign-on source exists in the client yet, so both fields go
// out empty.
class MergeWithSsoView : public ApiView {
  public:
    void Btn_CreateSupportTicket();
    void RecallAPI() { StartRoutine(TryToGetResponse()); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
};

}  // namespace client
