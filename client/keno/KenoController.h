#pragma once

#include "engine/Event.h"
#include "engine/GameObject.h"

namespace client {

class KenoGameHeaderPanel;
class KenoGameFooterPanel;
class KenoSpotsDrawnView;

// The keno scene's hub: its panels never call each other for a round's progress, they meet on
// these events. The controller itself plays the base music and paces auto play.
class KenoController : public engine::Behaviour {
  public:
    static inline engine::Ref<KenoController> instance;

    engine::Ref<engine::GameObject> infoPanel;
    bool isAutoSpinActive = false;
    float autoPlayActionTimeInterval = 1.0f;

    static inline engine::Event<> actionKenoAPIResultReceived;
    static inline engine::Event<> actionResetGame;
    static inline engine::Event<> actionHardResetGame;
    static inline engine::Event<bool> actionUpdateGameButtonInteraction;
    static inline engine::Event<bool> actionAutospinStatus;
    static inline engine::Event<> actionGameConditionIdle;
    static inline engine::Event<> actionEventSequenceCompleted;
    static inline engine::Event<bool> actionGameStarted;
    static inline engine::Event<> actionGameFinished;
    static inline engine::Event<> actionSpotSelectionEnds;
    static inline engine::Event<> actionRandomSpotSelection;
    static inline engine::Event<> actionClearSpotSelection;
    // (number, fireball, hits so far)
    static inline engine::Event<double, bool, int> matchedDrawnNumber;
    static inline engine::Event<> randomSpotsTrigger;
    static inline engine::Event<> randomSpotsResetPosTrigger;
    static inline engine::Event<int> totalNumberSelected;
    static inline engine::Event<double> betValueUpdate;

    void AutoSpinStatusUpdated(bool autoSpinStatus);
    void EventActionSequenceCompleted();
    engine::Routine AutoPlayAction();

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

// The keno scene's directory of its main panels, and its way back to the lobby.
class KenoGameManager : public engine::Behaviour {
  public:
    static inline engine::Ref<KenoGameManager> instance;

    engine::Ref<KenoGameHeaderPanel> headerPanel;
    engine::Ref<KenoGameFooterPanel> footerPanel;
    engine::Ref<KenoController> kenoController;
    engine::Ref<KenoSpotsDrawnView> kenoSpotDrawnView;

    static void OpenLobbyScene();

  protected:
    void Awake() override { instance = this; }
};

}  // namespace client
