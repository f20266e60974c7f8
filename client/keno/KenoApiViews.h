#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/core/ApiView.h"
#include "client/core/WebRequest.h"
#include "client/records/keno/KenoRecords.h"

namespace client {

class Classes;

// What the keno request views share: the message step and their four error families.
class KenoApiView : public ApiView {
  protected:
    enum class Family { Standard, GameList, TicketList, Feature };

    // The message step: logs the answer, keeps the success flag and turns a failure into its
    // family's retry or dialog. `hidesOverlay`: the busy overlay goes with every answer.
    OnWebReqMessage Message(Family family, bool hidesOverlay = true);
    void ErrorHandling(Family family, int64_t code);
    // The ending of the feature family: "OOPS!!" whose OK leaves the game.
    void GenerateDialogBox(const std::string& message);
    static void KickPlayerOnAPIIssue();
    // Starts a request operation under its recall name; the message step judges a failure by
    // this request's own address and method.
    void Begin(const std::string& url, const std::string& recall,
               engine::HttpMethod method = engine::HttpMethod::Get);
    // The answer is stored only when the message step reported success.
    bool Succeeded();
    // A plain GET of a list, stored in `field` on success, with the standard error family.
    template <class Record>
    engine::Routine ListInto(std::string url, std::string recall,
                             std::vector<Record> Classes::*field);

  private:
    std::string url_;
    engine::HttpMethod method_ = engine::HttpMethod::Get;
};

class GameDetailByGameIdView : public KenoApiView {
  public:
    static inline engine::Ref<GameDetailByGameIdView> instance;
    std::string gameId;
    void Btn_GameDetailByGameId() { StartRoutine(TryToGetGameDetailResponse()); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetGameDetailResponse();
};

// A standalone session for its own game; a real launch opens it through the launch chain.
class KenoGameSessionCreateView : public KenoApiView {
  public:
    static inline engine::Ref<KenoGameSessionCreateView> instance;
    std::string gameId;
    std::string sceneName = "CuestarKeno";
    void Btn_GameSessionCreate();
    std::string CreateJsonString() const;

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
};

class GetFeatureByGameIdView : public KenoApiView {
  public:
    static inline engine::Ref<GetFeatureByGameIdView> instance;
    std::string gameId, tokenType;
    void Btn_GetFeatureByGameId() { StartRoutine(TryToGetFeatureResponse()); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetFeatureResponse();
};

// The extra ball's set-up; `afterSuccess` hands over to the extra-ball screen.
class GetFeatureDetailByFeatureIdView : public KenoApiView {
  public:
    static inline engine::Ref<GetFeatureDetailByFeatureIdView> instance;
    std::string gameFeaturePlaySessionId;
    std::function<void()> afterSuccess;
    void Btn_GetFeatureDetailByFeatureId(const std::string& playSessionId);

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetFeatureDetailByFeatureIdResponse();
};

class GetJackpotByGameIdView : public KenoApiView {
  public:
    static inline engine::Ref<GetJackpotByGameIdView> instance;
    std::string gameId, tokenType;
    void Btn_GetJackpotByGameId() { StartRoutine(TryToGetJackpotResponse()); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetJackpotResponse();
};

class GetKenoGameListView : public KenoApiView {
  public:
    static inline engine::Ref<GetKenoGameListView> instance;
    void Btn_GetKenoGameList() { StartRoutine(TryToGetKenoGameListResponse()); }
    static std::string CreateKenoGameListJsonString();

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetKenoGameListResponse();
};

class GetPiggyBalanceByGameIdView : public KenoApiView {
  public:
    static inline engine::Ref<GetPiggyBalanceByGameIdView> instance;
    std::string gameId, tokenType;
    // This view's start operation bears the game list's name.
    void Btn_GetKenoGameList() { StartRoutine(TryToGetPiggyBalanceResponse()); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetPiggyBalanceResponse();
};

class GetTicketListByGameIdView : public KenoApiView {
  public:
    static inline engine::Ref<GetTicketListByGameIdView> instance;
    std::string gameId;
    void Btn_GetTicketListByGameId() { StartRoutine(TryToGetTicketListResponse()); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetTicketListResponse();
};

class PayTableByGameIdView : public KenoApiView {
  public:
    static inline engine::Ref<PayTableByGameIdView> instance;
    std::string gameId, ticketId;
    void Btn_PayTableByGameId() { StartRoutine(TryToGetPayTableResponse()); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetPayTableResponse();
};

// Plays the extra ball with the picked spots; it moves money, so a call without a reply is
// never sent again. `afterSuccess` hands the result to the extra-ball screen.
class PlayExtraKenoGameAsFeatureView : public KenoApiView {
  public:
    static inline engine::Ref<PlayExtraKenoGameAsFeatureView> instance;
    std::vector<int32_t> selectedSpotsList;
    std::function<void()> afterSuccess;
    void Btn_ExtraKenoGamesFeature() { StartRoutine(TryToGetResponse()); }
    // Empty when the last draw opened no extra ball.
    std::string CreateJsonString() const;

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
};

}  // namespace client
