#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace client {

// The leave panel a game's home button opens: asks whether to go back to the lobby and
// closes by itself, as a No, when its count-down runs out.
class LeaveGameControl : public engine::Behaviour {
  public:
    static constexpr const char* kGameLeavePanel = "CommonScreens/UI_GameLeavePanel";

    engine::Ref<engine::GameObject> gameLeavePanel;
    engine::Ref<engine::Canvas> canvasRef;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::Text> timerTxt;
    float timeToHidePanel = 15;

    static constexpr engine::Vec3 effectScale{1.2f, 1.2f, 1.2f};
    static constexpr engine::Vec3 endScale{1, 1, 1};

    void no_BtnClicked();
    void yes_BtnClicked();

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void ScaleOutAndDestroy();
};

// Registers the template "CommonScreens/UI_GameLeavePanel".
void RegisterGameLeavePanel();

}  // namespace client
