/*
 * Polls a web address until it answers and shows a no-internet overlay meanwhile.
 * CheckInternetByCourutine clears isInternetAvailable and starts Probe unless one is running;
 * Probe sets the flag again on the first good answer and hides the overlay. Callers therefore
 * start a check and then watch the flag.
 */
#include "client/core/CheckInternet.h"

#include <algorithm>

#include "client/core/GlobalUtils.h"
#include "client/core/WebApiUrls.h"
#include "engine/Device.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "engine/Transcript.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace client {

void CheckInternet::Awake() {
    engine::Singleton::KeepFirstDestroyLater(instance, this);
}

CheckInternet* CheckInternet::Create(engine::GameObject* parent) {
    auto* root = engine::GameObject::CreateUI("UI_NoInternet", parent);
    // Kept inactive until the probe has its canvas, scaler and panel, and switched on at the end.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 950;
    canvas->SetEnabled(false);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    auto* panel = engine::GameObject::CreateUI("NoInternetPopUp", root);
    auto* rt = panel->rectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    panel->AddComponent<engine::Image>()->color = {0, 0, 0, 0.8f};
    auto* text = engine::GameObject::CreateUI("Message", panel)->AddComponent<engine::Text>();
    text->SetText("No internet connection.<br>Trying to reconnect...");
    panel->SetActive(false);
    auto* probe = root->AddComponent<CheckInternet>();
    probe->conCanvas = canvas;
    probe->conScaler = scaler;
    probe->NoInternetPopUpGO = panel;
    root->SetActive(true);
    return probe;
}

void CheckInternet::CheckInternetByCourutine() {
    // Cleared even when a probe is already running; that probe will set it for this caller too.
    isInternetAvailable = false;
    // One probe loop for the whole process: every waiter shares the one already running.
    if (probesRunning_ == 0) StartRoutine(Probe());
}

engine::Routine CheckInternet::Probe() {
    // Counts the probe for as long as its coroutine frame lives, so the count drops on any exit
    // and a new check can start.
    struct Running {
        int& n;
        explicit Running(int& c) : n(c) { ++n; }
        ~Running() { --n; }
    } running(probesRunning_);
    double pause = kFirstProbePause;
    for (;;) {
        // An unreachable device shows the overlay at once, but the request is still sent, since
        // only an answer ends the loop.
        if (engine::Device::internetReachability() == engine::NetworkReachability::NotReachable) {
            isInternetAvailable = false;
            engine::Log::Debug("NetworkReachability.NotReachable");
            NoInternetPopUp(true);
        }
        std::string url = probeUrl.empty() ? WebApiUrls::BaseURL : probeUrl;
        auto call = engine::Http::Get().Send(engine::HttpRequest::Get(url));
        while (!call->isDone()) co_await engine::NextFrame();
        // A status from 1 to 399 counts as online, so 302 passes; 404, 500 or no status mean
        // another try.
        if (call->completed() && call->status() > 0 && call->status() < 400) break;
        isInternetAvailable = false;
        NoInternetPopUp(true);
        // A long outage is asked about every few seconds, not twice a second.
        co_await engine::WaitSeconds(pause);
        // Pauses run 0.5, 1, 2, 4, then 5 seconds from there on.
        pause = std::min(pause * 2, kMaxProbePause);
        engine::Log::Debug("Internet Not Available");
        isInternetAvailable = false;
    }
    isInternetAvailable = true;
    NoInternetPopUp(false);
}

void CheckInternet::NoInternetPopUp(bool value) {
    if (!value) {
        OnCloseConScreen();
        return;
    }
    // Read before the canvas is enabled, so that repeated failures emit the line only on the
    // change from hidden to shown.
    bool wasShown = conCanvas && conCanvas->enabled();
    if (conCanvas) conCanvas->SetEnabled(true);
    if (NoInternetPopUpGO) {
        NoInternetPopUpGO->SetActive(true);
        NoInternetPopUpGO->transform()->localScale = engine::Vec3::One();
    }
    GlobalUtils::OnChangeCanvasRes(conScaler.get());
    if (!wasShown) engine::Transcript::Emit("screen no-internet on");
}

void CheckInternet::OnCloseConScreen() {
    bool wasShown = conCanvas && conCanvas->enabled();
    if (conCanvas) conCanvas->SetEnabled(false);
    if (NoInternetPopUpGO) {
        NoInternetPopUpGO->transform()->localScale = {0, 0, 0};
        NoInternetPopUpGO->SetActive(false);
    }
    if (wasShown) engine::Transcript::Emit("screen no-internet off");
}

}  // namespace client
