#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace client {

// Probes the connection; the request layer routes a failure only once a probe has succeeded.
// One probe loop runs at a time, shared by every waiter.
class CheckInternet : public engine::Behaviour {
  public:
    static inline engine::Ref<CheckInternet> instance;

    bool isInternetAvailable = false;
    engine::Ref<engine::Canvas> conCanvas;
    engine::Ref<engine::CanvasScaler> conScaler;
    engine::Ref<engine::GameObject> NoInternetPopUpGO;
    // A page that answers without error whenever the device is online.
    std::string probeUrl;

    void CheckInternetByCourutine();
    bool IsInternetOn() const { return isInternetAvailable; }
    bool Probing() const { return probesRunning_ > 0; }
    void NoInternetPopUp(bool value);
    void OnCloseConScreen();

    // True when no probe service exists (nothing to wait for).
    static bool Available() { return !instance || instance->isInternetAvailable; }
    // The probe with its no-internet overlay, hidden at start.
    static CheckInternet* Create(engine::GameObject* parent);

  protected:
    void Awake() override;

  private:
    // The pause after a failed probe, doubling up to the longest.
    static constexpr double kFirstProbePause = 0.5;
    static constexpr double kMaxProbePause = 5;

    engine::Routine Probe();
    int probesRunning_ = 0;
};

}  // namespace client
