#pragma once

#include <optional>

#include "client/account/GetAccessToken.h"
#include "client/core/ApiView.h"
#include "client/core/WebRequest.h"

namespace client {

// A button-bound refresh of the token pair; it starts no timer.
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
    void OnWebReqMessage(const std::string& msg, bool value, const WebExchange* www);
    void FinalResponseFromServer(std::optional<GetAccessToken::Response> resObj);
};

}  // namespace client
