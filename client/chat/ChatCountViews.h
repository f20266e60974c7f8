#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/ApiView.h"
#include "client/core/WebRequest.h"
#include "client/records/chat/ChatCountRecords.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Routine.h"

namespace client {

// The chat's fire-and-forget requests: the answer is logged and kept, a failure is only
// logged (no dialog, no repeat).
class SilentChatRequestView : public ApiView {
  public:
    void OnWebReqMessage(const std::string& msg, bool value, const WebExchange* www);
    // The success flag of the last answer, cleared for the next one.
    bool TakeSuccess();
    void ErrorHandlingPopUp(int64_t) {}
    // Sends the view's request from its fields; the repeat operation is the same.
    void TryToGetResponse() { StartRoutine(Fetch()); }
    void RecallAPI() { TryToGetResponse(); }

  protected:
    virtual engine::Routine Fetch() = 0;
    ::client::OnWebReqMessage MessageCallback() {
        return [this](const std::string& msg, bool value, const WebExchange* www) {
            OnWebReqMessage(msg, value, www);
        };
    }
    // " API NAME: " and the repeat's name, before each request.
    void Announce(const std::string& url);
};

class UnreadCountChatView : public SilentChatRequestView {
  public:
    static inline engine::Ref<UnreadCountChatView> instance;
    void Btn_UnreadCountChat() { TryToGetResponse(); }

  protected:
    void Awake() override { instance = this; }
    engine::Routine Fetch() override;
};

class UnreadCountSupportView : public SilentChatRequestView {
  public:
    static inline engine::Ref<UnreadCountSupportView> instance;
    void Btn_UnreadCountSupport() { TryToGetResponse(); }

  protected:
    void Awake() override { instance = this; }
    engine::Routine Fetch() override;
};

class ReadAllMessagesView : public SilentChatRequestView {
  public:
    static inline engine::Ref<ReadAllMessagesView> instance;
    std::string chatPosId;

    void Btn_ReadAllMessages(const std::string& chatPosId);

  protected:
    void Awake() override { instance = this; }
    engine::Routine Fetch() override;
};

class ReadAllSupportMessagesView : public SilentChatRequestView {
  public:
    static inline engine::Ref<ReadAllSupportMessagesView> instance;
    std::string supportId;
    // The unread badge of the ticket row tapped last; hidden once the ticket is read.
    engine::Ref<engine::GameObject> displayCount;

    void Btn_ReadAllSupportMessages(const std::string& obj);

  protected:
    void Awake() override { instance = this; }
    engine::Routine Fetch() override;
};

// The player's online ping, every 20 s from its start until logout. One repetition runs: a
// later ping view restarts the first one's instead of adding its own.
class OnlinePingForChatView : public SilentChatRequestView {
  public:
    static inline engine::Ref<OnlinePingForChatView> instance;
    static constexpr double kInterval = 20;
    std::string playerId;

    void Btn_OnlinePingForChat() { TryToGetResponse(); }
    void OnLogoutcancelping() { CancelInvoke("Btn_OnlinePingForChat"); }
    // Takes the player id of the stored profile and starts the repetition again.
    void StartPinging();

  protected:
    void Awake() override;
    void Start() override;
    engine::Routine Fetch() override;
};

// A ping while the player types in a chat; the scene decides how often.
class TypingForChatView : public SilentChatRequestView {
  public:
    static inline engine::Ref<TypingForChatView> instance;
    std::string chatRequestId;
    std::string posRequesterId;

    void Btn_TypingForChat() { TryToGetResponse(); }

  protected:
    void Awake() override { instance = this; }
    engine::Routine Fetch() override;
};

// Whole seconds since the epoch on the game clock: every ping's URL differs from the last.
std::string CurrentTimeStamp();

}  // namespace client
