/*
 * Queues the presentation steps of a draw and plays them one at a time in configured order.
 * RegisterEvents copies matching entries into the result list, InitiateEventTrigger sorts it and
 * starts the first step, and each step's handler calls TriggerEventInSequence to go on. When the
 * queue is empty, actionEventSequenceCompleted tells KenoController that the round is over.
 */
#include "client/keno/KenoEventSequenceHandlerManager.h"

#include <algorithm>

#include "client/keno/KenoController.h"
#include "engine/Log.h"
#include "engine/Transcript.h"

namespace client {

namespace {

const char* NameOf(KenoEventName type) {
    switch (type) {
        case KenoEventName::ballWithdraw:
            return "ballWithdraw";
        case KenoEventName::bigWin:
            return "bigWin";
        case KenoEventName::megaWin:
            return "megaWin";
        case KenoEventName::jackpotWin:
            return "jackpotWin";
        case KenoEventName::NA:
            break;
    }
    return "";
}

}  // namespace

void KenoEventSequenceHandlerManager::Awake() {
    // A second manager stops here, so its entries get neither ranks nor names.
    if (instance && instance.get() != this) return;
    instance = this;
    for (size_t i = 0; i < kenoPredefinedEventList.size(); ++i) {
        KenoEventData& entry = kenoPredefinedEventList[i];
        // The list position overrides any configured rank. An entry of type NA keeps the name it
        // was configured with.
        entry.eventRank = int(i);
        if (entry.eventType != KenoEventName::NA) entry.eventName = NameOf(entry.eventType);
    }
}

// The first entry of that name wins. The pointer leads into the configured list, so it must not be
// kept across changes to that list.
const KenoEventData* KenoEventSequenceHandlerManager::GetEventData(
    const std::string& eventName) const {
    for (const KenoEventData& entry : kenoPredefinedEventList)
        if (entry.eventName == eventName) return &entry;
    return nullptr;
}

void KenoEventSequenceHandlerManager::RegisterEvents(const std::string& eventName) {
    // Unknown names are dropped silently, and a name registered twice is played twice.
    if (const KenoEventData* entry = GetEventData(eventName)) kenoResultEventList.push_back(*entry);
}

void KenoEventSequenceHandlerManager::SortEventList() {
    // Equal ranks keep their registration order.
    std::vector<size_t> order(kenoResultEventList.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Indices are sorted, not entries, because std::sort may reorder equals: ranks 2, 0, 2 give
    // the order 1, 0, 2.
    std::sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        const int ra = kenoResultEventList[a].eventRank, rb = kenoResultEventList[b].eventRank;
        return ra != rb ? ra < rb : a < b;
    });
    std::vector<KenoEventData> sorted;
    sorted.reserve(order.size());
    for (size_t i : order) sorted.push_back(std::move(kenoResultEventList[i]));
    kenoResultEventList = std::move(sorted);
}

void KenoEventSequenceHandlerManager::InitiateEventTrigger() {
    SortEventList();
    TriggerEventInSequence();
}

void KenoEventSequenceHandlerManager::TriggerEventInSequence() {
    engine::Log::Debug("kenoResultEventList.Count: " + std::to_string(kenoResultEventList.size()));
    if (kenoResultEventList.empty()) {
        engine::Log::Debug("Event list is empty");
        KenoController::actionEventSequenceCompleted.Invoke();
        return;
    }
    // Taken out of the queue before its handlers run, since a handler may call this method again
    // at once.
    KenoEventData next = std::move(kenoResultEventList.front());
    kenoResultEventList.erase(kenoResultEventList.begin());
    engine::Transcript::Emit("keno step", {{"name", next.eventName}});
    for (auto& handler : next.handlers)
        if (handler) handler();
}

}  // namespace client
