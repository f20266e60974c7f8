#pragma once

#include "client/bonus/frame/BonusApiView.h"
#include "engine/Event.h"

namespace client {

// The bonus API of games whose outcome is fixed when the bonus opens: the game information,
// then the feature options at once, and later the close the bonus game asks for. One per
// slot scene; every new one replaces the registered instance.
class LuckBasedView : public BonusApiView {
  public:
    using CloseBonusGameRes = engine::Event<const CloseBonusGame::Response&>;

    static inline engine::Ref<LuckBasedView> instance;
    // Raised after a successful close; the open bonus game, or the loader's forced close.
    static inline CloseBonusGameRes onCloseBonusGame;

    // The loader's way in: the loader waits until the feature options are stored.
    void LuckBasedGameInfoApiCall();
    void ButtonCLick() { StartRoutine(LuckBaseFeatureGameInfo()); }
    void GetFeatureOptions() { StartRoutine(TryToGetResponse()); }
    // Sent once per bonus session (GlobalData::gameFeaturePlaySessionId): a second call for
    // the same session sends nothing, and gets the answer again once it is in.
    void CloseBonusGameApiCall();
    void CloseBonusGame() { CloseBonusGameApiCall(); }

  protected:
    void Awake() override;
    void RaiseCloseEvent(const CloseBonusGame::Response& response) override;

  private:
    engine::Routine LuckBaseFeatureGameInfo();
    engine::Routine TryToGetResponse();
};

}  // namespace client
