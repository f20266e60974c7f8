#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/core/ApiView.h"
#include "client/records/wallet/LobbyJackpot.h"

namespace client {

// Fetches every lobby jackpot of the player for the strip; silent, repeats up to three
// times. After three repeated 500s the count stays at its limit, so later 500s are not
// repeated until another code resets it.
class GetAllLobbyJackpotView : public ApiView {
  public:
    using Callback = std::function<void(const std::vector<GetAllLobbyJackpotModule::Response>&)>;
    static inline engine::Ref<GetAllLobbyJackpotView> instance;

    void GetAllLobbyJackpot(Callback callback);
    void RecallAPI() { StartRoutine(TryToGetResponse()); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
    void ErrorHandlingPopUp(int64_t code);
    Callback callback_;
};

// Fetches one jackpot by id; each request has its own callback and success flag, never
// repeated and never shown.
class FindLobbyJackpotByIdView : public ApiView {
  public:
    using Callback = std::function<void(const FindLobbyJackpotByIdModule::Response&)>;
    static inline engine::Ref<FindLobbyJackpotByIdView> instance;

    // The id of the last request started (Object::id() is the engine's own).
    std::string requestedId;

    void FindLobbyJackpotById(const std::string& jackpotId, Callback callback);

  protected:
    void Awake() override { instance = this; }

  private:
    engine::Routine TryToGetResponse(std::string jackpotId, Callback callback);
};

}  // namespace client
