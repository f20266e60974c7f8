#pragma once

#include "devserver/Router.h"
#include "devserver/State.h"

namespace devserver {

// common/v1/...: app version.
void AddCommonRoutes(Router& router, State& state);
// player/v1/...: login, token refresh, profile.
void AddAccountRoutes(Router& router, State& state);
// content/...: the downloadable-content catalogue and its entries, by hash or key.
void AddContentRoutes(Router& router, State& state);

}  // namespace devserver
