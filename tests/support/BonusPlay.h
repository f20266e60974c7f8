#pragma once

// A bonus round opened beside the client: a session and a spin of the slot with the bonus
// forced, played on the server directly with the client's access token.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>

#include "client/core/WebRequest.h"
#include "devserver/Server.h"

namespace test_support {

// The bonus play session id the spin handed out; empty when the server refused a step.
inline std::string PlayBonusSpin(devserver::Server& server, const std::string& gameId,
                                 const std::string& gameCode, const std::string& bonusCode) {
    using nlohmann::json;
    devserver::ForcedSpin forced;
    forced.bonus = true;
    forced.bonusCodes = {bonusCode};
    server.ForceSpin(gameCode, forced);
    httplib::Client http("127.0.0.1", server.Port());
    const httplib::Headers auth = {{"Authorization", "Bearer " + client::WebRequest::accessToken}};
    auto session = http.Post("/engine/v1/game/session", auth,
                             json{{"gameId", gameId}, {"gameTokenType", "GAME_TOKEN"}}.dump(),
                             "application/json");
    if (!session || session->status != 200) return {};
    auto spin = http.Post(
        "/engine/v1/spin", auth,
        json{{"betToken", 0.1}, {"gameSessionId", json::parse(session->body)["id"]}}.dump(),
        "application/json");
    if (!spin || spin->status != 200) return {};
    const json result = json::parse(spin->body, nullptr, false);
    if (!result.is_object() || !result.contains("features")) return {};
    for (const json& feature : result["features"])
        if (feature.value("code", "") == bonusCode)
            return feature.value("gameFeaturePlaySessionId", "");
    return {};
}

}  // namespace test_support
