#pragma once

#include <functional>

namespace client {

// What starts once the sign-in has the game list, in this order: the marketing templates'
// fetch (wallet) and the chat socket (chat). Each class fills its hook when it awakes; the
// hook reaches its current instance, so it does nothing while there is none.
struct SignInHooks {
    static inline std::function<void()> FetchMarketingTemplates = [] {};
    static inline std::function<void()> OpenChatWebSocket = [] {};
};

}  // namespace client
