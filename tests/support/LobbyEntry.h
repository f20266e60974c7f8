#pragma once

#include "client/account/LoginViewControl.h"
#include "client/compose/SplashScene.h"
#include "client/core/SceneLoader.h"
#include "client/lobby/LobbyManager.h"
#include "client/lobby/LobbyScene.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/ClientTestKit.h"

namespace test_support {

// From the splash: the demo player signed in at the login canvas by taps, then the lobby up
// with its scene switch faded away. The client's services must be started.
[[nodiscard]] inline bool EnterLobbyAtLoginCanvas(engine::Engine& engine, double limit = 30) {
    using namespace client;
    RegisterSplashScene();
    RegisterLobbyScene();
    engine::SceneManager::LoadScene("SplashScene");
    if (!engine.RunUntil(
            [] { return LoginViewControl::instance && LoginViewControl::instance->IsShown(); },
            limit))
        return false;
    LoginViewControl::instance->emailInput->TypeText(devserver::kDemoEmail);
    LoginViewControl::instance->passwordInput->TypeText(devserver::kDemoPassword);
    if (!engine::EventSystem::ClickPath("LoginCanvas/Panel/LoginButton")) return false;
    return engine.RunUntil(
        [] {
            LobbyManager* lobby = LobbyManager::instance.get();
            return lobby && lobby->started() && SceneLoader::instance &&
                   !SceneLoader::instance->canvasReff->enabled();
        },
        limit);
}

// The demo player signed in with the tutorial done, the server's clock following, then the
// lobby started and settled. The client's services must be started.
[[nodiscard]] inline bool SignInToLobby(engine::Engine& engine, ServerClock& clock) {
    using namespace client;
    StoreLobbyTutorialDone();
    RegisterLobbyScene();
    if (!SignInDemoPlayer(engine, nullptr, [&clock] { clock.Sync(); })) return false;
    if (!clock.RunUntil(
            engine, [] { return LobbyManager::instance && LobbyManager::instance->started(); }, 30))
        return false;
    engine.RunFor(3);
    return true;
}

}  // namespace test_support
