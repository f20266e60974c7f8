#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/core/UIView.h"
#include "client/core/WebRequest.h"
#include "client/records/account/GetAccessToken.h"
#include "client/records/account/Login.h"
#include "client/records/account/PlayerProfile.h"
#include "client/records/keno/KenoRecords.h"
#include "client/records/wallet/GameList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"

namespace client {

// The login canvas: signs the player in with e-mail (or player id) and password, or from
// the stored refresh token, then runs the sign-in chain: game list, keno game list, profile,
// lobby. One view serves the five request kinds and shares their retry state.
class LoginViewControl : public UIView {
  public:
    static inline engine::Ref<LoginViewControl> instance;

    engine::Ref<engine::InputField> emailInput;
    engine::Ref<engine::InputField> passwordInput;
    engine::Ref<engine::GameObject> hidePwdBtn, showPwdBtn;
    // The splash artwork, faded out on the way to the login canvas.
    std::vector<engine::Ref<engine::Image>> splashSprite;

    void EventForLoginScreen();
    void On_BtnLoginClicked();
    void Btn_ShowUserPassword();
    void OnResetField();
    void OnEmailReset();
    bool IsValidateEmail();
    bool IsValidatePassword();
    void GenerateAccessToken();
    void CallGameListAPI();
    void GetProfileData();
    void OnDialogMessage(const std::string& msg);

    void RecallAPILogin() { StartRoutine(TryToGetResponse()); }
    void RecallAPIGetAccessToken() { GenerateAccessToken(); }
    void RecallAPIGetGameList() { CallGameListAPI(); }
    void RecallAPIGetProfileData() { GetProfileData(); }
    void RecallAPI() { StartRoutine(KenoGameList()); }

  protected:
    void Awake() override;
    void OnEnable() override { instance = this; }

  private:
    engine::Routine TryToGetResponse();
    engine::Routine FadeSplashImage(engine::Ref<engine::Image> image);
    engine::Routine TryToGetAccessTokenResponse();
    engine::Routine GameListStep();
    engine::Routine KenoGameList();
    engine::Routine ProfileStep();
    // Which error record a failed answer's body is read into.
    enum class ErrorBody { None, Login, AccessToken };
    OnWebReqMessage Callback(void (LoginViewControl::*handler)(int64_t),
                             ErrorBody errorBody = ErrorBody::None, bool hideOverlay = false);
    void ErrorHandlingPopUpLogin(int64_t code);
    void ErrorHandlingPopUpAccessToken(int64_t code);
    void ErrorHandlingPopUpGameList(int64_t code);
    void ErrorHandlingPopUpPlayerProfile(int64_t code);
    void ShowLoginCanvas();
    // The stored-token sign-in has failed for good; a refused token goes, any other failure
    // keeps it for the next try.
    void StoredSignInFailed(bool tokenRefused);
};

}  // namespace client
