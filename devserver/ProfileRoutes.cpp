#include <algorithm>

#include "devserver/RequestBody.h"
#include "devserver/Routes.h"

namespace devserver {

namespace {

constexpr int64_t kCodeLifetimeMs = 10 * 60 * 1000;
constexpr int kWrongTriesAllowed = 5;
constexpr int64_t kDeletionDelayMs = 30LL * 24 * 3600 * 1000;
constexpr const char* kVerify = "VERIFY";
constexpr const char* kResetPassword = "RESET_PASSWORD";

Reply Malformed(State& state) {
    return MalformedReply(state.Now());
}

// A new code replaces the player's earlier one for the same channel and purpose.
const SentCode& SendCode(State& state, const Player& player, const std::string& channel,
                         const std::string& purpose) {
    std::erase_if(state.outbox, [&](const SentCode& sent) {
        return sent.playerKey == player.id && sent.channel == channel && sent.purpose == purpose &&
               !sent.used;
    });
    SentCode sent;
    sent.playerKey = player.id;
    sent.channel = channel;
    sent.purpose = purpose;
    sent.code =
        state.options.fixedOtp.empty() ? state.accounts.NewDigits(6) : state.options.fixedOtp;
    sent.sentAtMs = state.Now();
    state.outbox.push_back(std::move(sent));
    return state.outbox.back();
}

// nullopt when the code is right (and now spent), else the reply refusing it.
std::optional<Reply> SpendCode(State& state, const Player& player, const std::string& channel,
                               const std::string& purpose, const std::string& code) {
    auto it = std::find_if(state.outbox.rbegin(), state.outbox.rend(), [&](const SentCode& sent) {
        return sent.playerKey == player.id && sent.channel == channel && sent.purpose == purpose &&
               !sent.used;
    });
    if (it == state.outbox.rend() || state.Now() - it->sentAtMs > kCodeLifetimeMs) {
        return ErrorReply(400, "OTP expired or not requested", state.Now());
    }
    if (it->wrongTries >= kWrongTriesAllowed) {
        return ErrorReply(429, "Too many wrong attempts. Please request a new OTP", state.Now());
    }
    if (it->code != code) {
        ++it->wrongTries;
        return ErrorReply(400, "Invalid OTP", state.Now());
    }
    it->used = true;
    return std::nullopt;
}

std::string ReceiverType(const RequestJson& body) {
    return TextField(body, "otpReceiverType");
}

Reply GenerateOtp(State& state, const ApiRequest& request, Player& player) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"otpReceiverType", Kind::Text}})) {
        return Malformed(state);
    }
    const std::string type = ReceiverType(*body);
    if (type == "PHONE") {
        if (IsBlank(player.phone)) {
            return ErrorReply(400, "Please add a phone number to your profile", state.Now());
        }
        SendCode(state, player, "PHONE", kVerify);
        return JsonReply(200, {{"message", "OTP sent to your mobile number"}});
    }
    if (type == "EMAIL") {
        SendCode(state, player, "EMAIL", kVerify);
        return JsonReply(200, {{"message", "OTP sent to your registered email address"}});
    }
    return ErrorReply(400, "VALIDATION ERROR", state.Now(),
                      {{"otpReceiverType", "OTP receiver type must be EMAIL or PHONE"}});
}

Reply VerifyOtp(State& state, const ApiRequest& request, Player& player) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"otp", Kind::Text}, {"otpReceiverType", Kind::Text}})) {
        return Malformed(state);
    }
    const std::string type = ReceiverType(*body);
    if (type != "PHONE" && type != "EMAIL") {
        return ErrorReply(400, "VALIDATION ERROR", state.Now(),
                          {{"otpReceiverType", "OTP receiver type must be EMAIL or PHONE"}});
    }
    if (IsBlank(TextField(*body, "otp"))) {
        return ErrorReply(400, "VALIDATION ERROR", state.Now(), {{"otp", "OTP must not be blank"}});
    }
    if (auto refused = SpendCode(state, player, type, kVerify, TextField(*body, "otp"))) {
        return *refused;
    }
    if (type == "PHONE") {
        player.phoneVerified = true;
    } else {
        player.emailVerified = true;
    }
    player.updatedAt = state.Now();
    return JsonReply(200, {{"message", type == "PHONE" ? "Phone number verified successfully"
                                                       : "Email verified successfully"}});
}

// The registration rule: not blank, equal to its confirmation; blanks are part of it.
std::optional<Reply> CheckNewPassword(State& state, const RequestJson& body) {
    const std::string password = TextField(body, "newPassword");
    if (IsBlank(password)) {
        return ErrorReply(400, "VALIDATION ERROR", state.Now(),
                          {{"newPassword", "New password must not be blank"}});
    }
    if (password != TextField(body, "confirmPassword")) {
        return ErrorReply(400, "VALIDATION ERROR", state.Now(),
                          {{"newPassword", "Password and confirm password do not match"}});
    }
    if (BoolField(body, "isEncrypt", false)) {
        return ErrorReply(400, "Encrypted credentials are not supported", state.Now());
    }
    return std::nullopt;
}

Reply ChangePassword(State& state, const ApiRequest& request, Player& player) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"currentPassword", Kind::Text},
                                          {"newPassword", Kind::Text},
                                          {"confirmPassword", Kind::Text},
                                          {"isEncrypt", Kind::Bool}})) {
        return Malformed(state);
    }
    if (auto refused = CheckNewPassword(state, *body)) return *refused;
    if (!CheckPassword(player.password, TextField(*body, "currentPassword"))) {
        return ErrorReply(400, "VALIDATION ERROR", state.Now(),
                          {{"currentPassword", "Current password is incorrect"}});
    }
    player.password = HashPassword(TextField(*body, "newPassword"));
    player.updatedAt = state.Now();
    return JsonReply(200, {{"message", "Password changed successfully"}});
}

Reply SendResetCode(State& state, const ApiRequest& request) {
    Player* player = state.accounts.FindByLogin(Trimmed(request.pathParams.at("login")));
    if (!player) return ErrorReply(400, "No account found for this Email / Player ID", state.Now());
    SendCode(state, *player, "EMAIL", kResetPassword);
    return JsonReply(200, {{"message", "OTP sent to your registered email address"}});
}

Reply ResetPassword(State& state, const ApiRequest& request) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"email", Kind::Text},
                                          {"otp", Kind::Text},
                                          {"newPassword", Kind::Text},
                                          {"confirmPassword", Kind::Text},
                                          {"isEncrypt", Kind::Bool}})) {
        return Malformed(state);
    }
    Player* player = state.accounts.FindByLogin(Trimmed(TextField(*body, "email")));
    if (!player) return ErrorReply(400, "No account found for this Email / Player ID", state.Now());
    if (auto refused = CheckNewPassword(state, *body)) return *refused;
    if (auto refused =
            SpendCode(state, *player, "EMAIL", kResetPassword, TextField(*body, "otp"))) {
        return *refused;
    }
    player->password = HashPassword(TextField(*body, "newPassword"));
    player->updatedAt = state.Now();
    return JsonReply(200, {{"message", "Password reset successfully"}});
}

Json DeletionRecord(const std::string& message, int64_t scheduledAtMs) {
    return {{"message", message}, {"dayRemainingToDelete", scheduledAtMs}};
}

// This answer names its status by the reason phrase; the client looks for "Not Found".
Reply NoDeletion(State& state) {
    Reply reply = ErrorReply(404, "No account deletion request found", state.Now());
    Json body = Json::parse(reply.body);
    body["status"] = ReasonPhrase(404);
    return JsonReply(404, body);
}

void AddDeletionRoutes(Router& router, State& state) {
    router.Add("POST", "player/v1/player/delete-account-request/",
               WithPlayer(state, [&state](const ApiRequest&, Player& player) {
                   if (player.deletionScheduledAtMs == 0) {
                       player.deletionScheduledAtMs = state.Now() + kDeletionDelayMs;
                   }
                   return JsonReply(
                       200, DeletionRecord("Your account deletion request has been received",
                                           player.deletionScheduledAtMs));
               }));
    router.Add("POST", "player/v1/player/check-account-deletion-status/",
               WithPlayer(state, [&state](const ApiRequest&, Player& player) {
                   if (player.deletionScheduledAtMs == 0) return NoDeletion(state);
                   return JsonReply(200, DeletionRecord("Account deletion is pending",
                                                        player.deletionScheduledAtMs));
               }));
    router.Add("POST", "player/v1/player/cancel-account-delete-request/",
               WithPlayer(state, [&state](const ApiRequest&, Player& player) {
                   if (player.deletionScheduledAtMs == 0) return NoDeletion(state);
                   player.deletionScheduledAtMs = 0;
                   return JsonReply(
                       200, DeletionRecord("Your account deletion request has been cancelled", 0));
               }));
}

}  // namespace

void AddProfileRoutes(Router& router, State& state) {
    using PlayerRoute = Reply (*)(State&, const ApiRequest&, Player&);
    const auto signedIn = [&state](PlayerRoute route) {
        return WithPlayer(state, [&state, route](const ApiRequest& request, Player& player) {
            return route(state, request, player);
        });
    };
    router.Add("PUT", "player/v1/player/profile", signedIn(UpdateProfile));
    router.Add("POST", "player/v1/player/otp/generate-otp/", signedIn(GenerateOtp));
    router.Add("POST", "player/v1/player/otp/verify-otp/", signedIn(VerifyOtp));
    router.Add("PUT", "player/v1/password/change", signedIn(ChangePassword));
    router.Add("GET", "player/v1/password/public/generate-otp-reset-password/{login}",
               [&state](const ApiRequest& request) { return SendResetCode(state, request); });
    router.Add("POST", "player/v1/password/public/verify-otp-reset-password",
               [&state](const ApiRequest& request) { return ResetPassword(state, request); });
    AddDeletionRoutes(router, state);
}

Reply OutboxControl(State& state) {
    Json list = Json::array();
    for (const SentCode& sent : state.outbox) {
        const Player* player = state.accounts.FindById(sent.playerKey);
        list.push_back({{"playerId", player ? player->playerId : std::string()},
                        {"channel", sent.channel},
                        {"purpose", sent.purpose},
                        {"code", sent.code},
                        {"sentAt", sent.sentAtMs},
                        {"used", sent.used}});
    }
    return JsonReply(200, list);
}

}  // namespace devserver
