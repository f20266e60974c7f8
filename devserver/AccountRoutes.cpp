#include <optional>

#include "devserver/Routes.h"

namespace devserver {

namespace {

using RequestJson = nlohmann::json;

double Tokens(int64_t cents) {
    return double(cents) / 100.0;
}

Json TokenAmountsRecord(const TokenAmounts& amounts) {
    return {{"gameTokens", Tokens(amounts.gameTokenCents)},
            {"sweepTokens", Tokens(amounts.sweepTokenCents)}};
}

Json GrantRecord(const Grant& grant) {
    return {{"token", grant.token},
            {"tokenType", "Bearer"},
            {"expiredIn", grant.expiresAtMs - grant.createdAtMs},
            {"createdAt", grant.createdAtMs}};
}

Json StatisticsRecord(const Player& player, bool profile) {
    Json statistics;
    statistics["currentTokens"] = TokenAmountsRecord(player.current);
    statistics["purchasedTokens"] = TokenAmountsRecord(player.purchased);
    statistics["winningTokens"] = TokenAmountsRecord(player.winning);
    statistics["accumulatedTokens"] = TokenAmountsRecord(player.accumulated);
    statistics["totalPurchaseAmount"] = 0.0;
    statistics["totalDailyPurchaseAmount"] = 0.0;
    if (profile) statistics["withdrawableWinnings"] = Tokens(player.withdrawableWinningsCents);
    return statistics;
}

// The sign-in answer carries a shorter player than the profile; the profile adds its fields
// at their places in the record.
Json PlayerRecord(const Player& player, bool profile) {
    Json lobby;
    lobby["id"] = player.lobbyId;
    lobby["code"] = player.lobbyCode;
    lobby["name"] = player.lobbyName;
    if (profile) {
        lobby["description"] = player.lobbyName + " lobby";
        lobby["location"] = Json::array({player.countryId});
    }
    lobby["lobbyType"] = "SWEEPSTAKES";
    if (profile) lobby["url"] = nullptr;

    Json record;
    record["createdAt"] = player.createdAt;
    record["updatedAt"] = player.updatedAt;
    record["createdBy"] = "SYSTEM";
    record["updatedBy"] = nullptr;
    record["deleted"] = false;
    record["id"] = player.id;
    record["playerId"] = player.playerId;
    record["firstName"] = player.firstName;
    record["lastName"] = player.lastName;
    record["displayName"] = player.displayName;
    record["email"] = player.email;
    if (profile) {
        record["skrillEmailId"] = nullptr;
        record["cashAppId"] = nullptr;
    }
    record["lobby"] = std::move(lobby);
    record["phone"] = player.phone;
    record["dialCode"] = player.dialCode;
    record["city"] = player.city;
    record["state"] = player.state;
    record["stateId"] = player.stateId;
    record["country"] = player.country;
    record["countryId"] = player.countryId;
    record["photoId"] = nullptr;
    record["active"] = player.active;
    record["emailVerified"] = player.emailVerified;
    record["phoneVerified"] = player.phoneVerified;
    if (profile) record["kycVerified"] = player.kycVerified;
    record["zipCode"] = player.zipCode;
    record["playerReputations"] = nullptr;
    record["gender"] = player.gender;
    record["deleteRequested"] = false;
    record["accountDeletionScheduledAt"] = nullptr;
    record["facebookId"] = nullptr;
    record["twitterId"] = nullptr;
    record["googleId"] = nullptr;
    record["playerRegistrationType"] = "APP_REGISTRATION";
    if (profile) {
        record["tags"] = Json::array();
        record["address"] = player.address;
        record["dob"] = player.dob;
        record["isPromoted"] = false;
        record["depositLimit"] = 0.0;
        record["depositLimitDays"] = 0;
        record["profileVerified"] = false;
        record["photoVerified"] = false;
        record["inviteCode"] = player.inviteCode;
        record["isRefLevelBonusExist"] = false;
        record["currentRefBonusLevel"] = 0;
        record["requiredReference"] = 0;
        record["achievedReference"] = 0.0;
        record["requiredRecharge"] = 0.0;
        record["achievedRecharge"] = 0.0;
    }
    record["parent"] = {{"userId", player.parentUserId},
                        {"userType", "LOBBY"},
                        {"username", player.parentUsername},
                        {"roleCode", "LOBBY_ADMIN"},
                        {"roleName", "Lobby Admin"}};
    return record;
}

enum class Kind { Text, Bool, Object };

bool HasKind(const RequestJson& value, Kind kind) {
    switch (kind) {
        case Kind::Text:
            return value.is_string();
        case Kind::Bool:
            return value.is_boolean();
        case Kind::Object:
            return value.is_object();
    }
    return false;
}

// A declared field of the wrong type makes the body unreadable as the record, as it would
// for a typed reader; null counts as absent.
bool FieldsHaveKinds(const RequestJson& body,
                     std::initializer_list<std::pair<const char*, Kind>> fields) {
    for (const auto& [name, kind] : fields) {
        auto it = body.find(name);
        if (it != body.end() && !it->is_null() && !HasKind(*it, kind)) return false;
    }
    return true;
}

std::optional<RequestJson> ParseObject(const std::string& text) {
    RequestJson body = RequestJson::parse(text, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return std::nullopt;
    return body;
}

std::string TextField(const RequestJson& body, const char* name) {
    auto it = body.find(name);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool BoolField(const RequestJson& body, const char* name, bool fallback) {
    auto it = body.find(name);
    return it != body.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

Reply Malformed(State& state) {
    return ErrorReply(400, "Malformed JSON request", state.Now());
}

Reply Login(State& state, const ApiRequest& request) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"deviceInfo", Kind::Object},
                                          {"email", Kind::Text},
                                          {"password", Kind::Text},
                                          {"isEncrypt", Kind::Bool},
                                          {"logOutFromOtherSession", Kind::Bool}})) {
        return Malformed(state);
    }
    if (auto device = body->find("deviceInfo"); device != body->end() && device->is_object()) {
        if (!FieldsHaveKinds(*device, {{"browser", Kind::Text},
                                       {"device", Kind::Text},
                                       {"deviceId", Kind::Text},
                                       {"deviceType", Kind::Text},
                                       {"ip", Kind::Text},
                                       {"userAgent", Kind::Text}})) {
            return Malformed(state);
        }
    }

    const std::string email = TextField(*body, "email");
    const std::string password = TextField(*body, "password");
    Json fieldErrors;
    if (IsBlank(email)) fieldErrors["email"] = "Email / Player ID must not be blank";
    if (IsBlank(password)) fieldErrors["password"] = "Password must not be blank";
    if (!fieldErrors.empty()) {
        return ErrorReply(400, "VALIDATION ERROR", state.Now(), std::move(fieldErrors));
    }
    if (BoolField(*body, "isEncrypt", false)) {
        return ErrorReply(400, "Encrypted credentials are not supported", state.Now());
    }

    Player* player = state.accounts.FindByLogin(email);
    if (!player || player->password != password) {
        return ErrorReply(400, "Invalid email or password", state.Now());
    }
    if (!player->active) return ErrorReply(403, "Player account is inactive", state.Now());

    const bool logOutOthers = BoolField(*body, "logOutFromOtherSession", true);
    const Session session = state.accounts.SignIn(*player, state.Now(), logOutOthers);
    Json reply;
    reply["player"] = PlayerRecord(*player, false);
    reply["statistics"] = StatisticsRecord(*player, false);
    reply["authorization"] = {{"refreshToken", GrantRecord(session.refresh)},
                              {"accessToken", GrantRecord(session.access)}};
    return JsonReply(200, reply);
}

Reply RefreshToken(State& state, const ApiRequest& request) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"refreshToken", Kind::Text}})) return Malformed(state);
    const std::string token = TextField(*body, "refreshToken");
    if (IsBlank(token)) {
        return ErrorReply(400, "VALIDATION ERROR", state.Now(),
                          {{"refreshToken", "Refresh token must not be blank"}});
    }
    Session session;
    switch (state.accounts.Refresh(token, state.Now(), session)) {
        case Accounts::RefreshCheck::Ok:
            break;
        case Accounts::RefreshCheck::Unknown:
            return ErrorReply(403, "Invalid refresh token", state.Now());
        case Accounts::RefreshCheck::Revoked:
            return ErrorReply(403, "Refresh token has been revoked", state.Now());
        case Accounts::RefreshCheck::Expired:
            return ErrorReply(403, "Refresh token expired", state.Now());
    }
    Json reply;
    reply["accessToken"] = session.access.token;
    reply["refreshToken"] = session.refresh.token;
    reply["tokenType"] = "Bearer";
    reply["expiredIn"] = session.access.expiresAtMs - session.access.createdAtMs;
    reply["createdAt"] = session.access.createdAtMs;
    return JsonReply(200, reply);
}

}  // namespace

void AddAccountRoutes(Router& router, State& state) {
    router.Add("POST", "player/v1/login",
               [&state](const ApiRequest& request) { return Login(state, request); });
    router.Add("POST", "player/v1/refreshToken",
               [&state](const ApiRequest& request) { return RefreshToken(state, request); });
    router.Add("GET", "player/v1/player/profile",
               WithPlayer(state, [](const ApiRequest&, Player& player) {
                   Json reply;
                   reply["statistics"] = StatisticsRecord(player, true);
                   reply["player"] = PlayerRecord(player, true);
                   return JsonReply(200, reply);
               }));
}

}  // namespace devserver
