/*
 * Builds the endpoint URLs from the settings and recognises those whose requests may be sent only
 * once.
 */
#include "client/core/WebApiUrls.h"

#include <string_view>

namespace client {

namespace {

bool OfEndpoint(std::string_view url, std::string_view endpoint) {
    // Before Init the endpoints are empty, and every URL starts with an empty text.
    if (endpoint.empty() || !url.starts_with(endpoint)) return false;
    if (endpoint.back() == '/') return true;
    // The end or a query must follow, so "withdraw/search" is not taken for "withdraw".
    return url.size() == endpoint.size() || url[endpoint.size()] == '?';
}

}  // namespace

bool WebApiUrls::SentOnce(const std::string& url) {
#define CLIENT_MATCH_URL(name) \
    if (OfEndpoint(url, name)) return true;
    CLIENT_SENT_ONCE_URLS(CLIENT_MATCH_URL)
#undef CLIENT_MATCH_URL
    return false;
}

void WebApiUrls::Init(const std::string& baseUrl, const std::string& socketUrl,
                      const std::string& lobbyCode) {
    BaseURL = baseUrl;
    if (BaseURL.empty() || BaseURL.back() != '/') BaseURL += '/';
    BaseURLWebSocket = socketUrl;
    // Set before the expansion below, because two of the paths contain it.
    LobbyCode = lobbyCode;
#define CLIENT_BUILD_URL(name, path) name = BaseURL + (path);
    CLIENT_WEB_API_URLS(CLIENT_BUILD_URL)
#undef CLIENT_BUILD_URL
}

}  // namespace client
