#include "client/core/CheckInternet.h"

#include "client/core/WebApiUrls.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "engine/Transcript.h"

namespace client {

void CheckInternet::Awake() {
    engine::Singleton::KeepFirstDestroyLater(instance, this);
}

void CheckInternet::CheckInternetByCourutine() {
    isInternetAvailable = false;
    StartRoutine(Probe());
}

engine::Routine CheckInternet::Probe() {
    struct Running {
        int& n;
        explicit Running(int& c) : n(c) { ++n; }
        ~Running() { --n; }
    } running(probesRunning_);
    for (;;) {
        std::string url = probeUrl.empty() ? WebApiUrls::BaseURL : probeUrl;
        auto call = engine::Http::Get().Send(engine::HttpRequest::Get(url));
        while (!call->isDone()) co_await engine::NextFrame();
        if (call->completed() && call->status() < 400) break;
        isInternetAvailable = false;
        NoInternetPopUp(true);
        co_await engine::WaitSeconds(0.5);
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
    if (overlayShown_) return;
    overlayShown_ = true;
    engine::Transcript::Emit("screen no-internet on");
}

void CheckInternet::OnCloseConScreen() {
    if (!overlayShown_) return;
    overlayShown_ = false;
    engine::Transcript::Emit("screen no-internet off");
}

}  // namespace client
