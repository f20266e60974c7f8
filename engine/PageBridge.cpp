/*
 * Routes named calls from the page to callbacks kept in one process-wide map, keyed by object and
 * operation name. Register fills an entry, Deliver finds it, runs it and logs the outcome, and an
 * entry counts only while its owner is alive.
 */
#include "engine/PageBridge.h"

#include <map>
#include <utility>

#include "engine/Transcript.h"

namespace engine {

namespace {

struct Receiver {
    Ref<Object> owner;
    PageBridge::Operation fn;
};

std::map<std::pair<std::string, std::string>, Receiver>& Receivers() {
    static std::map<std::pair<std::string, std::string>, Receiver> receivers;
    return receivers;
}

}  // namespace

bool PageBridge::Register(const std::string& object, const std::string& operation,
                          const Object* owner, Operation fn) {
    if (!owner || !fn) return false;
    auto& receivers = Receivers();
    auto it = receivers.find({object, operation});
    // An entry whose owner has died does not block the names; the assignment below replaces it.
    if (it != receivers.end() && it->second.owner) return false;
    receivers[{object, operation}] = {Ref<Object>(owner), std::move(fn)};
    return true;
}

bool PageBridge::Deliver(const std::string& object, const std::string& operation,
                         const std::string& text) {
    auto& receivers = Receivers();
    auto it = receivers.find({object, operation});
    std::string reason;
    if (it == receivers.end() || !it->second.owner) {
        // The owner's death alone leaves its entry in the map, so a call that finds such an entry
        // drops it.
        if (it != receivers.end()) receivers.erase(it);
        reason = "no-receiver";
    } else {
        // A copy: the operation may register or end receivers.
        Operation fn = it->second.fn;
        reason = fn(text);
    }
    // An empty answer means the call was taken, so an operation that refuses must return some
    // text.
    const bool accepted = reason.empty();
    Transcript::Emit("page call", {{"object", object},
                                   {"operation", operation},
                                   {"accepted", accepted},
                                   {"reason", accepted ? std::string("none") : reason}});
    return accepted;
}

void PageBridge::Clear() {
    Receivers().clear();
}

}  // namespace engine
