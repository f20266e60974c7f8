#pragma once

#include <string>

namespace client {

// Registers "WebGLSplashScene", the browser build's first scene.
void RegisterWebGLSplashScene();

// The browser build's run mode: the lobby and the phone splash lead to the browser splash,
// and `playerData` (when not empty) is handed over once the splash has started, as the
// hosting page would.
void EnterBrowserMode(std::string playerData);

}  // namespace client
