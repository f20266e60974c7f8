#pragma once

#include <cstdint>
#include <functional>

#include "devserver/Accounts.h"
#include "devserver/Router.h"
#include "devserver/Server.h"

namespace devserver {

// Everything the routes share. The server holds its lock around every route call.
struct State {
    explicit State(const ServerOptions& options);

    int64_t Now() const { return nowMs(); }

    ServerOptions options;
    std::function<int64_t()> nowMs;  // never empty
    Accounts accounts;
};

// A route for a signed-in player: 401 with the error record when the bearer token is
// missing, unknown or expired.
using PlayerRouteHandler = std::function<Reply(const ApiRequest&, Player&)>;
RouteHandler WithPlayer(State& state, PlayerRouteHandler handler);

// The bearer token of an Authorization header, "" when there is none.
std::string BearerToken(const std::string& authorization);

}  // namespace devserver
