#pragma once

namespace client {

// Registers "LobbyScene" (header, category strip with its game tiles, currency popup,
// information panel and rotate prompt) and the lobby's templates: the category and game
// tiles and the shared profile canvas "CommonScreens/UI_PlayerProfileCanvas".
void RegisterLobbyScene();

}  // namespace client
