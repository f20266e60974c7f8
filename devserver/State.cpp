#include "devserver/State.h"

#include <strings.h>

#include <chrono>

namespace devserver {

namespace {

int64_t RealNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Player DemoPlayer(const ServerOptions& options, int64_t nowMs) {
    Player player;
    player.id = "6f1c2a9e-5b7d-4c3e-9a10-d3e0a1b2c301";
    player.playerId = kDemoPlayerId;
    player.email = kDemoEmail;
    player.password = options.demoPassword;
    player.firstName = "Demo";
    player.lastName = "Player";
    player.displayName = "DemoPlayer";
    player.phone = "5550100";
    player.dialCode = "+1";
    player.city = "Springfield";
    player.state = "Illinois";
    player.stateId = "IL";
    player.country = "United States";
    player.countryId = "US";
    player.zipCode = "62701";
    player.gender = "UNDISCLOSED";
    player.address = "1 Main Street";
    player.inviteCode = "DEMO1234";
    player.dob = 631152000000;  // 1990-01-01
    player.lobbyId = "b7e4d2c1-0f3a-4e5b-8c6d-7a8b9c0d1e2f";
    player.lobbyCode = "VS";
    player.lobbyName = "Vegas Sweeps";
    player.parentUserId = "a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d";
    player.parentUsername = "lobby-admin";
    player.createdAt = nowMs;
    player.updatedAt = nowMs;
    player.current = {options.demoGameTokenCents, options.demoSweepTokenCents};
    player.accumulated = player.current;
    return player;
}

}  // namespace

State::State(const ServerOptions& serverOptions)
    : options(serverOptions),
      nowMs(serverOptions.nowMs ? serverOptions.nowMs : std::function<int64_t()>(RealNowMs)),
      accounts(serverOptions.seed, serverOptions.accessTtlSeconds * 1000,
               serverOptions.refreshTtlSeconds * 1000) {
    accounts.Add(DemoPlayer(options, Now()));
}

std::string BearerToken(const std::string& authorization) {
    constexpr std::string_view kScheme = "Bearer ";
    if (authorization.size() <= kScheme.size() ||
        strncasecmp(authorization.data(), kScheme.data(), kScheme.size()) != 0) {
        return {};
    }
    size_t start = authorization.find_first_not_of(' ', kScheme.size());
    if (start == std::string::npos) return {};
    size_t end = authorization.find_last_not_of(' ');
    return authorization.substr(start, end + 1 - start);
}

RouteHandler WithPlayer(State& state, PlayerRouteHandler handler) {
    return [&state, handler = std::move(handler)](const ApiRequest& request) {
        const std::string token = BearerToken(request.Header("Authorization"));
        if (token.empty()) {
            return ErrorReply(401, "Full authentication is required to access this resource",
                              state.Now());
        }
        Player* player = nullptr;
        switch (state.accounts.Authenticate(token, state.Now(), player)) {
            case Accounts::AccessCheck::Ok:
                return handler(request, *player);
            case Accounts::AccessCheck::Expired:
                return ErrorReply(401, "Access token expired", state.Now());
            case Accounts::AccessCheck::Unknown:
                break;
        }
        return ErrorReply(401, "Invalid access token", state.Now());
    };
}

}  // namespace devserver
