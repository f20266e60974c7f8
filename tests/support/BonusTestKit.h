#pragma once

// A bonus loader stand-in for the kit's tests: every registration written down.
#include <string>
#include <vector>

#include "client/bonus/frame/BonusGameLoaderInterface.h"
#include "client/bonus/frame/BonusTimers.h"

namespace test_support {

class RecordingLoader : public client::BonusGameLoaderInterface {
  public:
    std::vector<std::string> calls;
    // As the real loader's clear does: every count-down freezes until the next one starts.
    bool freezesCountDowns = false;

    void RegisterForceCloseTimer(bool claim, float time) override {
        calls.push_back("register " + std::to_string(claim) + " " + std::to_string(int(time)));
    }
    void StartPlayForceClose(float time) override {
        calls.push_back("play " + std::to_string(int(time)));
    }
    void ClearForceCloseTimer() override {
        if (freezesCountDowns) client::BonusForceFinishTimer::forceStopTimer = true;
        calls.push_back("clear");
    }
    int GetBonusGameIndex(const std::string&) const override { return 0; }
    void LoadBonusGame(int) override {}
    int BonusGameCount() const override { return 1; }
    bool HasBonusGameTemplate(int) const override { return true; }
};

}  // namespace test_support
