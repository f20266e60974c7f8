#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace client {

// The maintenance screen opened on a 503; once shown it stays above every scene until the
// process ends, and the client falls silent.
class ServerMaintenanceController : public engine::Behaviour {
  public:
    static inline engine::Ref<ServerMaintenanceController> instance;
    engine::Ref<engine::GameObject> dialogBoxClone;

    // Reaches the one instance.
    static void OpenServerMaintenancePanel(const std::string& maintenanceMessage);
    static bool IsShown() { return instance && instance->dialogBoxClone; }

  protected:
    void Awake() override;
};

class ViewServerMaintenanceCanvas : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> txtMaintenanceMessage;
    engine::Ref<engine::GameObject> serverMaintenanceCanvas;
    std::string defaultMaintenanceServerMsg =
        "The game is currently undergoing maintenance.\nPlease come back later.";

    void SetMaintenanceMessage(const std::string& maintenanceMessage);
    void PlayAnimationEffect();
    void OnRefreshButtonTap() { PlayAnimationEffect(); }

  protected:
    void Start() override;
};

}  // namespace client
