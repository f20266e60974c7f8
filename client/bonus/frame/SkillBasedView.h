#pragma once

#include <string>

#include "client/bonus/frame/BonusApiView.h"
#include "engine/Event.h"

namespace client {

// The bonus API of games in which the player's play selects one of the server's options:
// the game information, then the option ids at once, and later, when the game reports its
// result, the option's value and the close one after the other. One per slot scene; every
// new one replaces the registered instance.
class SkillBasedView : public BonusApiView {
  public:
    using CloseSkillBaseBonusGame = engine::Event<const CloseBonusGame::Response&>;

    static SkillBasedView* Instance() { return _instance.get(); }
    // Raised after a successful close; the open bonus game, or the loader's forced close.
    static inline CloseSkillBaseBonusGame OnSkillBaseBonusGameClose;

    // The query of the last option-value request, kept for its repeat.
    std::string parameter;

    // The loader's way in: the loader waits until the option ids are stored.
    void CallGetBonusGameInfo();
    void GetGameOption() { StartRoutine(GameOptionRequest()); }
    // The option reached, then the close. Both close entries count once per bonus session
    // (GlobalData::gameFeaturePlaySessionId): a later call sends nothing, and gets the
    // close answer again once it is in.
    void FinishBonusGame(const std::string& rewardId);
    void CloseBonusGameApiCall();

  protected:
    void Awake() override;
    void StoreCloseAnswer(const CloseBonusGame::Response& response) override;
    void RaiseCloseEvent(const CloseBonusGame::Response& response) override;

  private:
    static inline engine::Ref<SkillBasedView> _instance;

    engine::Routine GetGameInformation();
    engine::Routine GameOptionRequest();
    engine::Routine GetGameOptionView(std::string query);
};

}  // namespace client
