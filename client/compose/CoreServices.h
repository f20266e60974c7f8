#pragma once

#include <string>

#include "engine/GameObject.h"

namespace engine {
class Settings;
}

namespace client {

// What a deployment sets: where the server is, the product's lobby code, time-outs, and
// where the key-value store lives.
struct ClientConfig {
    std::string apiBaseUrl = "http://127.0.0.1:8787/";
    std::string chatSocketUrl;
    std::string lobbyCode = "VS";
    std::string probeUrl;  // empty: the API's app-version page
    std::string dataDir;   // empty: the store stays in memory
    double connectTimeoutSeconds = 10;
    double stallTimeoutSeconds = 30;
    // The whole of one request, however slowly its bytes arrive.
    double requestTimeoutSeconds = 40;
    // PEM certificates trusted beside the system's, for the API and the chat socket.
    std::string caBundleFile;
    // The player-data cipher's pair, shared with the hosting page.
    std::string playerDataKey;
    std::string playerDataIv;
    // The device's push-notification token; empty: the device has none.
    std::string pushToken;
    // The payment provider's direct session.
    std::string skrillMerchantEmail, skrillLogoUrl, skrillSessionUrl, skrillPagePrefix;

    static ClientConfig FromSettings(const engine::Settings& settings);
};

// Sets up the endpoint table, the key-value store and the long-lived managers that survive
// scene loads. Returns their object.
engine::GameObject* StartCoreServices(const ClientConfig& config);

}  // namespace client
