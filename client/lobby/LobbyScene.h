#pragma once

namespace client {

// Registers "LobbyScene" (header, category strip with its game tiles, currency popup,
// information panel and rotate prompt, jackpot strip, footer, coach marks, suggestion toast
// and quit panel) and the lobby's templates: the category and game tiles and the shared
// profile canvases "CommonScreens/UI_PlayerProfileCanvas" and its "_Portrait" twin.
void RegisterLobbyScene();

}  // namespace client
