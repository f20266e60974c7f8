#pragma once

#include "engine/GameObject.h"

namespace client {

class PlayerProfileManager;

// Registers the invitation screen, the invitation-code request and the daily-winnings card.
void RegisterLobbyServicesScreens();
// The statistics tab's daily winnings and referral level, with their two views on the
// profile canvas.
void AddStatisticsServices(engine::GameObject* root, engine::GameObject* profileTab,
                           engine::GameObject* statsTab);
// The lobby's marketing-template canvas and the browser build's full-screen control.
void AddLobbyServices(engine::GameObject* views);

}  // namespace client
