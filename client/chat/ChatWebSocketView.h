#pragma once

#include "engine/GameObject.h"

namespace client {

// The chat's live connection, as far as the sign-in chain reaches it: the chain asks it to
// open once the game list has arrived, when a socket address is set.
class ChatWebSocketView : public engine::Behaviour {
  public:
    static inline engine::Ref<ChatWebSocketView> instance;

    void OpenWebSocket();

  protected:
    void Awake() override { instance = this; }
};

// The chat's online ping, as far as logout reaches it.
class OnlinePingForChatView : public engine::Behaviour {
  public:
    static inline engine::Ref<OnlinePingForChatView> instance;

    void OnLogoutcancelping() { CancelInvoke("Btn_OnlinePingForChat"); }

  protected:
    void Awake() override { instance = this; }
};

}  // namespace client
