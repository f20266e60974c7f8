/*
 * Answers the app-version, global-settings and push-token requests, none of which needs a
 * signed-in player. The first two build their replies from constants and state.options on each
 * request, so a changed option shows in the next reply. The third keeps one record per token in
 * state.pushTokens and updates it on each save. The handlers hold a reference to state, which must
 * outlive the router.
 */
#include <algorithm>

#include "devserver/RequestBody.h"
#include "devserver/Routes.h"

namespace devserver {

namespace {

// Fixed, so a client's stored copy stays comparable across server runs.
constexpr const char* kSettingsId = "5e2d9c1b-7a3f-4b6e-8d0c-1f2a3b4c5d6e";
constexpr int64_t kSettingsCreatedAt = 1'672'531'200'000;  // 2023-01-01

// Only inviteCodeRequired comes from the options; the rest is constant. Both timestamps stay the
// same even when that option changes.
Json GlobalSettings(const State& state) {
    Json body;
    body["createdAt"] = kSettingsCreatedAt;
    body["updatedAt"] = kSettingsCreatedAt;
    body["createdBy"] = "SYSTEM";
    body["updatedBy"] = "SYSTEM";
    body["deleted"] = false;
    body["id"] = kSettingsId;
    body["lobbyId"] = kLobbyId;
    body["primaryLobbyCode"] = kLobbyCode;
    body["shopFeature"] = true;
    body["location"] = Json::array({"US"});
    body["primaryParentAccount"] = {{"userId", kLobbyOwnerId}, {"userType", "LOBBY"}};
    body["inviteCodeRequired"] = state.options.inviteCodeRequired;
    return body;
}

// Public: the client registers its token again right after a logout, with no session left.
// A valid bearer token ties the token to its player.
Reply SavePushToken(State& state, const ApiRequest& request) {
    // A malformed body or a blank token is refused before anything is stored.
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"token", Kind::Text}, {"sessionType", Kind::Text}})) {
        return MalformedReply(state.Now());
    }
    const std::string token = TextField(*body, "token");
    if (IsBlank(token)) return ErrorReply(400, "Token must not be blank", state.Now());

    const Player* player = SignedInPlayer(state, request);
    const int64_t now = state.Now();
    auto saved = std::find_if(state.pushTokens.begin(), state.pushTokens.end(),
                              [&token](const SavedPushToken& s) { return s.token == token; });
    if (saved == state.pushTokens.end()) {
        SavedPushToken fresh;
        fresh.id = state.accounts.NewRecordId();
        fresh.token = token;
        fresh.createdAtMs = now;
        // insert returns an iterator to the new record, so the lines below can fill a new and a
        // found record alike. The old end iterator would not be usable after the vector grows.
        saved = state.pushTokens.insert(saved, std::move(fresh));
    }
    // These fields follow the latest save, while id and createdAtMs keep their first values. If a
    // player saves a token and it is sent again without a session, playerKey becomes empty and the
    // token belongs to nobody.
    saved->sessionType = TextField(*body, "sessionType");
    saved->playerKey = player ? player->id : std::string();
    saved->savedAtMs = now;

    Json reply;
    reply["createdAt"] = saved->createdAtMs;
    reply["updatedAt"] = saved->savedAtMs;
    // The reply names the player of this request, not the one who first saved the token. Without a
    // player, createdBy is null but updatedBy is "SYSTEM".
    reply["createdBy"] = player ? Json(player->id) : Json(nullptr);
    reply["updatedBy"] = player ? player->id : "SYSTEM";
    reply["deleted"] = false;
    reply["id"] = saved->id;
    reply["fcmToken"] = saved->token;
    reply["sentId"] = player ? player->id : "";
    return JsonReply(200, reply);
}

}  // namespace

void AddCommonRoutes(Router& router, State& state) {
    router.Add("GET", "common/v1/app-version/public", [&state](const ApiRequest&) {
        const Json versions = {{"review", state.options.reviewVersion},
                               {"production", state.options.productionVersion}};
        Json body;
        body["deleted"] = false;
        body["id"] = "0d5e8f6a-3c2b-4a19-8e7d-6b5a4c3d2e1f";
        body["android"] = versions;
        body["ios"] = versions;
        body["shopStatus"] = true;
        return JsonReply(200, body);
    });
    // Public: registration reads it before anyone has signed in.
    router.Add("GET", "common/v1/global-settings",
               [&state](const ApiRequest&) { return JsonReply(200, GlobalSettings(state)); });
    router.Add("POST", "common/v1/notification/public/save-fcm",
               [&state](const ApiRequest& request) { return SavePushToken(state, request); });
}

}  // namespace devserver
