#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class Canvas;
class CanvasScaler;
class Text;
}  // namespace engine

namespace client {

// The settings screen, opened from the lobby and from inside the games; its button set is
// fixed at creation from the scene it opens in and the client variant.
class ViewSettingCanvas : public engine::Behaviour {
  public:
    static inline engine::Ref<ViewSettingCanvas> instance;
    // The address of the help dialog; a deployment setting ("supportEmail").
    static inline std::string supportEmail;

    engine::Ref<engine::GameObject> panel_Setting, panel_SoundVibration, panel_PrivacyPolicy,
        panel_AboutUs;
    engine::Ref<engine::GameObject> reqAccDeleteScreen, cancelAccDeletionScreen;
    engine::Ref<engine::Text> deletionTxt, cancelReqTimer;
    engine::Ref<engine::GameObject> cancelReqBtn;
    engine::Ref<engine::Canvas> camRef;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::GameObject> settingsBtnParent;
    engine::Ref<engine::GameObject> sweepRules, privacyPolicyBtn, termsBtn, aboutUsBtn, policyBtn,
        logOut, changePwdBtn, kycBtn, faqsBtn, deleteAccount, helpBtn, tutorialBtn;
    engine::Ref<engine::Text> copyRightsText, webSiteNametext, ApverTxt;

    void OpenPopUp(engine::GameObject* targetView);
    void ClosePopup(engine::GameObject* targetView);
    void OnScaleOutPopUp(engine::GameObject* targetView);
    void OnCurrentScreenDestroy();
    void OnVeriffClicked();
    void OnComingSoonScreen();
    void On_BtnHelpClicekd();
    void On_BtnTutorialClicked();
    void OnOPenLinkURL(engine::Text* _urlStr);
    void On_DeleteBtnClicked();
    void Btn_AboutUs();
    void Btn_TermsCondition();
    void Btn_PrivacyPolicy();
    void Btn_SweepRules();
    void Btn_Faqs();
    // Fills the rights and web-site lines from the stored app information.
    void ShowAboutUs();

    // The web site as the settings line shows it: one trailing "/" dropped.
    static std::string WebSiteName(const std::string& website);
    // The field names of the buttons shown, in declaration order.
    std::vector<std::string> ShownButtons() const;

  protected:
    void Awake() override;
    void Start() override;

  private:
    std::vector<std::pair<const char*, engine::Ref<engine::GameObject>*>> Buttons();
    void OpenLink(const std::string& url, const char* sound);
};

// Registers "CommonScreens/UI_SettingCanvas" and its portrait twin
// "CommonScreens/UI_SettingCanvas_Portraits".
void RegisterSettingCanvas();

}  // namespace client
