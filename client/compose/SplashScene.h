#pragma once

namespace client {

// Registers "SplashScene": the splash canvases and the content manager whose start-up chain
// runs when the scene starts.
void RegisterSplashScene();

}  // namespace client
