#pragma once

#include "client/core/ApiView.h"
#include "engine/Routine.h"

namespace client {

// A button-bound refresh of the token pair; it starts no timer. It goes through the one shared
// refresh, so its repeats and a refused token are handled there, once.
class GetRefreshToken : public ApiView {
  public:
    static inline engine::Ref<GetRefreshToken> instance;

    void GenerateAccessToken();
    void Btn_RefreshToken() { GenerateAccessToken(); }
    void RecallAPI() { GenerateAccessToken(); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
};

}  // namespace client
