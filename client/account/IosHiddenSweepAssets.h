#pragma once

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace client {

// Trims the login screen to the reduced variant (no registration, no forgotten password)
// when the full client is not selected.
class IosHiddenSweepAssets : public engine::Behaviour {
  public:
    static inline engine::Ref<IosHiddenSweepAssets> instace;

    engine::Ref<engine::GameObject> loginGameIcon, orTxt, registerButton, forgetPassword,
        logInButton;
    engine::Ref<engine::Text> loginPlaceHolder;
    std::string examplePlaceholder = "example@example.com";

    void OnHideSweepAssets();

  protected:
    void Awake() override { instace = this; }
    void Start() override { OnHideSweepAssets(); }
};

}  // namespace client
