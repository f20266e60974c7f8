// The benchmarks' way in: the demo player signs in through the real login view.
#pragma once

#include "client/account/LoginViewControl.h"
#include "client/core/GlobalData.h"
#include "devserver/Server.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"

namespace bench {

// True once the server's balances have arrived.
inline bool SignInDemoPlayer(engine::Engine& engine) {
    auto* login = engine::GameObject::Create("Login")->AddComponent<client::LoginViewControl>();
    login->emailInput = engine::GameObject::CreateUI("E")->AddComponent<engine::InputField>();
    login->passwordInput = engine::GameObject::CreateUI("P")->AddComponent<engine::InputField>();
    login->emailInput->SetText(devserver::kDemoEmail);
    login->passwordInput->SetText(devserver::kDemoPassword);
    login->On_BtnLoginClicked();
    return engine.RunUntil([] { return client::GlobalData::GameToken() > 0; }, 30);
}

}  // namespace bench
