#include "client/account/LoginViewControl.h"

#include "client/core/ApiLoader.h"
#include "client/core/ScreenController_Splash.h"

namespace client {

void LoginViewControl::EventForLoginScreen() {
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    if (auto* splash = ScreenController_Splash::instance.get())
        splash->ChangeView(splash->loginCanvas.get());
}

}  // namespace client
