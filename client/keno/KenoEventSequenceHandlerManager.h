#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace client {

enum class KenoEventName { NA, ballWithdraw, bigWin, megaWin, jackpotWin };

// One configured result event: its place in the presentation order, its name and what runs it.
// Every handler ends its staging with TriggerEventInSequence.
struct KenoEventData {
    int eventRank = 0;
    KenoEventName eventType = KenoEventName::NA;
    std::string eventName;
    std::vector<std::function<void()>> handlers;
};

// Turns a draw into a queue of named presentation steps that run strictly one after another.
class KenoEventSequenceHandlerManager : public engine::Behaviour {
  public:
    static inline engine::Ref<KenoEventSequenceHandlerManager> instance;

    // The configured events, in presentation order; only entries with a handler belong here,
    // since one without would hold the sequence.
    std::vector<KenoEventData> kenoPredefinedEventList;
    std::vector<KenoEventData> kenoResultEventList;

    void RegisterEvents(const std::string& eventName);
    void TriggerEventInSequence();
    void SortEventList();
    void InitiateEventTrigger();
    void ResetEvents() { kenoResultEventList.clear(); }
    const KenoEventData* GetEventData(const std::string& eventName) const;

  protected:
    void Awake() override;
};

}  // namespace client
