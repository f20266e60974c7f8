#pragma once

#include "client/core/GameEvents.h"
#include "client/lobby/LeaveGameControl.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"

namespace client {

// The slot scene's way out and into its side panels: the info panel, the leave panel behind
// the home button, and the switch back to the lobby. Lives with the game scene, whose content
// handle it lets go of when the scene ends.
class UIManager : public engine::Behaviour {
  public:
    static inline engine::Ref<UIManager> instance;
    // The player confirmed leaving for the lobby; raised by the leave panel.
    static inline engine::Event<>& _OnHomeLobbyButtonPressed = GameEvents::homeLobbyButtonPressed;

    static constexpr const char* kGameLeavePanel = LeaveGameControl::kGameLeavePanel;

    // Scene settings.
    engine::Ref<engine::GameObject> infoPanel;
    engine::Ref<engine::Button> btnHome;

    void OpenInfoPanel();
    void OpenGameLeavePanel();
    void ExitGame();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace client
