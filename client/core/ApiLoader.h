#pragma once

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace client {

// The busy overlay that covers the screen while a request is in flight.
class ApiLoader : public engine::Behaviour {
  public:
    static inline engine::Ref<ApiLoader> instance;

    engine::Ref<engine::Canvas> canvasReff;
    engine::Ref<engine::CanvasGroup> canvasGrpReff;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    // The whole client's debug and error log output.
    bool repoter = true;

    // Shows (true) or hides the overlay; minFadeValue is not used. Reaches the one instance.
    static void OnApiLoaderActive(bool isAPIStatus, float minFadeValue, float duration);
    void OnAPILoaderFadeEffect(bool isAPIStatus, float duration);
    // Whether the last call asked for the overlay.
    static bool IsShown() { return shown_; }

    // The overlay object: a full-screen canvas above every screen, hidden at start.
    static ApiLoader* Create(engine::GameObject* parent);

  protected:
    void Awake() override;

  private:
    static inline bool shown_ = false;
};

}  // namespace client
