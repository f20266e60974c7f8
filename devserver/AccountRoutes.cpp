#include "devserver/RequestBody.h"
#include "devserver/Routes.h"

namespace devserver {

// One "@" with something before it and a dotted domain after it; no blanks.
bool LooksLikeEmail(const std::string& email) {
    const size_t at = email.find('@');
    if (at == 0 || at == std::string::npos || email.find('@', at + 1) != std::string::npos ||
        email.find_first_of(" \t\r\n") != std::string::npos) {
        return false;
    }
    const size_t dot = email.find('.', at + 2);
    return dot != std::string::npos && dot + 1 < email.size();
}

namespace {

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

Reply Malformed(State& state) {
    return MalformedReply(state.Now());
}

bool HasDeviceInfoKinds(const RequestJson& body) {
    auto device = body.find("deviceInfo");
    return device == body.end() || !device->is_object() ||
           FieldsHaveKinds(*device, {{"browser", Kind::Text},
                                     {"device", Kind::Text},
                                     {"deviceId", Kind::Text},
                                     {"deviceType", Kind::Text},
                                     {"ip", Kind::Text},
                                     {"userAgent", Kind::Text}});
}

Reply Login(State& state, const ApiRequest& request) {
    auto body = ParseObject(request.body);
    if (!body ||
        !FieldsHaveKinds(*body, {{"deviceInfo", Kind::Object},
                                 {"email", Kind::Text},
                                 {"password", Kind::Text},
                                 {"isEncrypt", Kind::Bool},
                                 {"logOutFromOtherSession", Kind::Bool}}) ||
        !HasDeviceInfoKinds(*body)) {
        return Malformed(state);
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
    if (!player || !CheckPassword(player->password, password)) {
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

// Whole tokens: the registration answer declares its balances as integers.
Json WholeTokenAmountsRecord(const TokenAmounts& amounts) {
    return {{"gameTokens", amounts.gameTokenCents / 100},
            {"sweepTokens", amounts.sweepTokenCents / 100}};
}

Json RegistrationStatisticsRecord(const Player& player) {
    Json statistics;
    statistics["currentTokens"] = WholeTokenAmountsRecord(player.current);
    statistics["purchasedTokens"] = WholeTokenAmountsRecord(player.purchased);
    statistics["winningTokens"] = WholeTokenAmountsRecord(player.winning);
    statistics["accumulatedTokens"] = WholeTokenAmountsRecord(player.accumulated);
    statistics["totalPurchaseAmount"] = 0.0;
    statistics["totalDailyPurchaseAmount"] = 0.0;
    statistics["megaWin"] = 0;
    statistics["bigWin"] = 0;
    statistics["totalWithdrawAmount"] = 0.0;
    return statistics;
}

Reply Registration(State& state, const ApiRequest& request) {
    auto body = ParseObject(request.body);
    if (!body ||
        !FieldsHaveKinds(*body, {{"deviceInfo", Kind::Object},
                                 {"confirmPassword", Kind::Text},
                                 {"email", Kind::Text},
                                 {"firstName", Kind::Text},
                                 {"lastName", Kind::Text},
                                 {"password", Kind::Text},
                                 {"playerRegistrationType", Kind::Text},
                                 {"isEncrypt", Kind::Bool},
                                 {"inviteCode", Kind::Text}}) ||
        !HasDeviceInfoKinds(*body)) {
        return Malformed(state);
    }
    const std::string firstName = Trimmed(TextField(*body, "firstName"));
    const std::string lastName = Trimmed(TextField(*body, "lastName"));
    const std::string email = Trimmed(TextField(*body, "email"));
    // Blanks around a password are part of it.
    const std::string password = TextField(*body, "password");
    const std::string inviteCode = Trimmed(TextField(*body, "inviteCode"));

    Json fieldErrors;
    if (firstName.empty()) fieldErrors["firstName"] = "First name must not be blank";
    if (lastName.empty()) fieldErrors["lastName"] = "Last name must not be blank";
    if (email.empty()) {
        fieldErrors["email"] = "Email must not be blank";
    } else if (!LooksLikeEmail(email)) {
        fieldErrors["email"] = "Please enter valid email address";
    }
    if (IsBlank(password)) {
        fieldErrors["password"] = "Password must not be blank";
    } else if (password != TextField(*body, "confirmPassword")) {
        fieldErrors["password"] = "Password and confirm password do not match";
    }
    if (!fieldErrors.empty()) {
        return ErrorReply(400, "VALIDATION ERROR", state.Now(), std::move(fieldErrors));
    }
    if (BoolField(*body, "isEncrypt", false)) {
        return ErrorReply(400, "Encrypted credentials are not supported", state.Now());
    }
    if (inviteCode.empty() ? state.options.inviteCodeRequired
                           : !state.accounts.FindByInviteCode(inviteCode)) {
        return ErrorReply(400, "Invalid invite code", state.Now());
    }
    if (state.accounts.FindByLogin(email)) {
        return ErrorReply(400, "Player already exists with this email", state.Now());
    }

    const int64_t now = state.Now();
    Player player;
    player.id = state.accounts.NewRecordId();
    player.playerId = kLobbyCode + std::to_string(++state.lastPlayerNumber);
    player.email = email;
    player.password = HashPassword(password);
    player.firstName = firstName;
    player.lastName = lastName;
    player.displayName = firstName + lastName;
    do {
        player.inviteCode = state.accounts.NewCode(8);
    } while (state.accounts.FindByInviteCode(player.inviteCode));
    if (std::string type = TextField(*body, "playerRegistrationType"); !type.empty()) {
        player.registrationType = std::move(type);
    }
    JoinLobby(player);
    player.createdAt = now;
    player.updatedAt = now;
    player.emailVerified = false;
    player.current = {state.options.welcomeGameTokenCents, state.options.welcomeSweepTokenCents};
    player.accumulated = player.current;
    Player& added = state.accounts.Add(std::move(player));
    const Session session = state.accounts.SignIn(added, now, true);

    Json reply;
    reply["player"] = PlayerRecord(added, false);
    reply["statistics"] = RegistrationStatisticsRecord(added);
    reply["authorization"] = {{"refreshToken", GrantRecord(session.refresh)},
                              {"accessToken", GrantRecord(session.access)}};
    Json bonus = nullptr;
    if (added.current.gameTokenCents > 0 || added.current.sweepTokenCents > 0) {
        bonus["createdAt"] = now;
        bonus["updatedAt"] = now;
        bonus["createdBy"] = "SYSTEM";
        bonus["updatedBy"] = nullptr;
        bonus["deleted"] = false;
        bonus["id"] = state.accounts.NewRecordId();
        bonus["action"] = "WELCOME_BONUS";
        bonus["token"] = TokenAmountsRecord(added.current);
        bonus["name"] = "Welcome Bonus";
    }
    reply["bonus"] = std::move(bonus);
    return JsonReply(200, reply);
}

Reply Logout(State& state, const ApiRequest& request) {
    std::string refreshToken;
    if (!request.body.empty()) {
        auto body = ParseObject(request.body);
        if (!body || !FieldsHaveKinds(*body, {{"refreshToken", Kind::Text}})) {
            return Malformed(state);
        }
        refreshToken = TextField(*body, "refreshToken");
    }
    state.accounts.LogOut(BearerToken(request.Header("Authorization")), refreshToken);
    return JsonReply(200, {{"msg", "Logged out successfully"}});
}

}  // namespace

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
        record["skrillEmailId"] = player.skrillEmailId;
        record["cashAppId"] = player.cashAppId;
    }
    record["lobby"] = std::move(lobby);
    record["phone"] = player.phone;
    record["dialCode"] = player.dialCode;
    record["city"] = player.city;
    record["state"] = player.state;
    record["stateId"] = player.stateId;
    record["country"] = player.country;
    record["countryId"] = player.countryId;
    record["photoId"] = player.photoId;
    record["active"] = player.active;
    record["emailVerified"] = player.emailVerified;
    record["phoneVerified"] = player.phoneVerified;
    if (profile) record["kycVerified"] = player.kycVerified;
    record["zipCode"] = player.zipCode;
    record["playerReputations"] = nullptr;
    record["gender"] = player.gender;
    record["deleteRequested"] = player.deletionScheduledAtMs != 0;
    record["accountDeletionScheduledAt"] = player.deletionScheduledAtMs != 0
                                               ? Json(IsoTimestamp(player.deletionScheduledAtMs))
                                               : Json(nullptr);
    record["facebookId"] = nullptr;
    record["twitterId"] = nullptr;
    record["googleId"] = nullptr;
    record["playerRegistrationType"] = player.registrationType;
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

void AddAccountRoutes(Router& router, State& state) {
    router.Add("POST", "player/v1/login",
               [&state](const ApiRequest& request) { return Login(state, request); });
    router.Add("POST", "player/v1/registration",
               [&state](const ApiRequest& request) { return Registration(state, request); });
    router.Add("POST", "player/v1/logout",
               WithPlayer(state, [&state](const ApiRequest& request, Player&) {
                   return Logout(state, request);
               }));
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
