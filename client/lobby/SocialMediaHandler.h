#pragma once

#include <string>
#include <vector>

#include "client/core/ApiView.h"
#include "engine/GameObject.h"

namespace engine {
class Button;
}

namespace client {

// Lays the social link buttons out on a quarter circle, the first nearest the top.
class RadialObjectPlace : public engine::Behaviour {
  public:
    static inline engine::Ref<RadialObjectPlace> instance;
    float radius = 200;
    std::vector<engine::Ref<engine::GameObject>> iconObj;

    void On_RadilaObjectPlacement();
    // Degrees from straight up towards the left of button i of n.
    static double AngleDegrees(int i, int n);

  protected:
    void Awake() override;
};

// The lobby's social button and its fan of link buttons, one per link the lobby's setting
// names; with no link the button stays hidden.
class SocialMediaHandler : public ApiView {
  public:
    static inline engine::Ref<SocialMediaHandler> instance;
    // The messaging service's click-to-chat host, a deployment setting ("clickToChatHost").
    static inline std::string clickToChatHost;

    engine::Ref<engine::Button> btnSocialSharing;
    engine::Ref<engine::GameObject> uiOptionsParent;
    float speed = 0.3f;
    engine::Ref<engine::GameObject> btnFbMessenger, btnInstagram, btnWhatsApp, btnTwitter;
    bool isSocialMediaActive = true;

    void On_BtnShowSocialClicked();
    void OpenURL(const std::string& url);
    void RecallAPI() { StartRoutine(TryToGetResponse()); }
    // The click-to-chat address of a number, the number percent-encoded.
    static std::string WhatsAppUrl(const std::string& number);

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine TryToGetResponse();
    void ErrorHandlingPopUp(int64_t code);
};

}  // namespace client
