#pragma once

#include <string>

#include "client/core/ApiView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

// The invitation screen: the player's invitation code, an invitation to a friend by e-mail
// or phone, or the share sheet.
class PlayerInviteView : public ApiView {
  public:
    static inline engine::Ref<PlayerInviteView> instance;

    engine::Ref<engine::GameObject> inviteOptionsPanel, ShareViaEmailPanel, ShareViaPhonePanel;
    engine::Ref<engine::InputField> inputEmail, inputPhone;
    engine::Ref<engine::Dropdown> inputDial;
    engine::Ref<engine::Text> emailAlertTxt, phoneNumberAlertTxt, invitationCodeTxt;
    engine::Ref<engine::Button> othersBtn;
    engine::Ref<engine::Canvas> camRef;
    bool isEmail = false, isPhone = false;
    // The product's web site; invitations link to its registration page.
    std::string webSiteUrl;

    void OnShowCurrentScreen(engine::GameObject* panel);
    void OnHideCurrentScreen(engine::GameObject* panel);
    void Btn_PlayerInviteViaEmail();
    void Btn_PlayerInviteViaPhone();
    void OnShareOthers();
    void OnCurrentScreenDestroy();
    void RecallAPI() { StartRoutine(TryToGetResponse()); }

    // The body of the invitation being sent.
    std::string RequestBody() const;

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
    void ErrorHandlingPopUp(int64_t code);
    static void ShowAlert(const engine::Ref<engine::Text>& alert, const std::string& message);
};

// Hands the invitation picture and text to the device's share sheet; a second request within
// 0.3 s of one is ignored.
class NativeShareController : public engine::Behaviour {
  public:
    static inline engine::Ref<NativeShareController> instance;

    engine::Ref<engine::Image> shareImage;
    bool touchEnable = true;
    // Where the shared link leads when the player's lobby names no usable address.
    std::string webSiteUrl;

    void CallNativeShare();

    // "<name> invited you to play the game." and, with a code, the sentence that names it.
    static std::string ShareText(const std::string& firstName, const std::string& inviteCode);
    // The lobby's address when it is a web address, else `fallback`, followed by "/register".
    static std::string RegisterLink(const engine::Json& lobbyUrl, const std::string& fallback);

  protected:
    void Awake() override;

  private:
    engine::Routine ShareSequence();
};

}  // namespace client
