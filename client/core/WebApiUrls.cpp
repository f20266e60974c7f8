#include "client/core/WebApiUrls.h"

namespace client {

void WebApiUrls::Init(const std::string& baseUrl, const std::string& socketUrl,
                      const std::string& lobbyCode) {
    BaseURL = baseUrl;
    if (BaseURL.empty() || BaseURL.back() != '/') BaseURL += '/';
    BaseURLWebSocket = socketUrl;
    LobbyCode = lobbyCode;
#define CLIENT_BUILD_URL(name, path) name = BaseURL + (path);
    CLIENT_WEB_API_URLS(CLIENT_BUILD_URL)
#undef CLIENT_BUILD_URL
}

}  // namespace client
