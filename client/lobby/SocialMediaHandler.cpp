/*
 * Fetches the lobby's social media setting, wires one button per filled-in link and spreads those
 * buttons over a quarter circle. The request runs from Start and again through RecallAPI when a
 * retry is scheduled, so the wiring is written to be repeated. The handler fills
 * RadialObjectPlace's icon list and then asks it to place them, which ties the two through their
 * static instances. A click on the main button only turns the fan and recolours the button; it
 * fetches nothing.
 */
#include "client/lobby/SocialMediaHandler.h"

#include <cmath>
#include <numbers>

#include "client/core/AnimationManager.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalAudio.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "client/lobby/OutsideLink.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace client {

using engine::GameObject;

namespace {
void Play(const char* name) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}
}  // namespace

// ---- placing ----

void RadialObjectPlace::Awake() {
    if (!instance) instance = this;
}

// Each button sits in the middle of its own equal slice of 90 degrees. With n = 4 the angles are
// 11.25, 33.75, 56.25 and 78.75; a single button lands on 45. n must not be 0, which the caller's
// loop ensures.
double RadialObjectPlace::AngleDegrees(int i, int n) {
    return (i + 0.5) * 360.0 / n * 0.25;
}

void RadialObjectPlace::On_RadilaObjectPlacement() {
    const int n = int(iconObj.size());
    for (int i = 0; i < n; ++i) {
        GameObject* icon = iconObj[size_t(i)].get();
        // A null entry still counts in n, so it leaves a gap in the arc instead of closing it up.
        if (!icon) continue;
        const double theta = AngleDegrees(i, n) * std::numbers::pi / 180;
        icon->SetActive(true);
        // The minus sign sends the buttons to the left of straight up. At 11.25 degrees and radius
        // 200 this gives about (-39, 196).
        const engine::Vec3 at{float(-std::sin(theta) * radius), float(std::cos(theta) * radius), 0};
        if (engine::RectTransform* rect = icon->rectTransform())
            rect->anchoredPosition = {at.x, at.y};
        else
            icon->transform()->localPosition = at;
    }
}

// ---- the fan ----

void SocialMediaHandler::Awake() {
    if (!instance) instance = this;
    // The host is static and read only while empty, so a value set earlier wins over the setting.
    // WhatsAppUrl relies on this having run.
    if (clickToChatHost.empty())
        clickToChatHost = engine::Settings::Global().GetString("clickToChatHost", "https://wa.me");
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

void SocialMediaHandler::Start() {
    if (btnSocialSharing) btnSocialSharing->gameObject()->SetActive(false);
    StartRoutine(TryToGetResponse());
}

std::string SocialMediaHandler::WhatsAppUrl(const std::string& number) {
    return clickToChatHost + "/send?phone=" + WebRequest::EscapeURL(number);
}

engine::Routine SocialMediaHandler::TryToGetResponse() {
    // Must match the name registered in Awake, since that is how a retry finds its way back to
    // RecallAPI.
    recallMethodName = "RecallAPI";
    auto res = co_await WebRequest::Get<SocialMediaSettingModule::Response>(
        WebApiUrls::SocialMediaSetting,
        LoggedMessageStep([this](int64_t code) { ErrorHandlingPopUp(code); }));
    if (!isResponseSuccess || !res) co_return;
    // Cleared once used, so a later recall cannot take this run's success for its own.
    isResponseSuccess = false;
    const SocialMediaSettingModule::Response& setting = *res;
    if (Classes::instance) Classes::instance->socialMediaSettingModuleRes = setting;
    struct Link {
        const std::string& text;
        engine::Ref<GameObject>& button;
        std::string url;
    };
    // The entries refer to strings inside res, which lives as long as this coroutine. The WhatsApp
    // address is built even for an empty number, but the test on text below then drops the entry.
    const Link links[] = {
        {setting.fbPage, btnFbMessenger, setting.fbPage},
        {setting.instagramAccount, btnInstagram, setting.instagramAccount},
        {setting.whatsAppNumber, btnWhatsApp, WhatsAppUrl(setting.whatsAppNumber)},
        {setting.twitterHandler, btnTwitter, setting.twitterHandler},
    };
    RadialObjectPlace* place = RadialObjectPlace::instance.get();
    // Without this a second run would add the same buttons again and squeeze the arc.
    if (place) place->iconObj.clear();
    int count = 0;
    for (const Link& link : links) {
        if (link.text.empty() || !link.button) continue;
        ++count;
        if (place) place->iconObj.emplace_back(link.button.get());
        if (auto* button = link.button->GetComponent<engine::Button>()) {
            // A repeated run would otherwise stack listeners, and one click would open the link
            // several times.
            button->onClick.RemoveAllListeners();
            // The listener outlives the links array, so it copies the url and holds the button
            // through a Ref.
            button->onClick.AddListener(
                this, [this, url = link.url, b = engine::Ref<engine::Button>(button)] {
                    AnimationManager::ButtonPressed(b.get());
                    OpenURL(url);
                });
        }
    }
    if (count > 0 && btnSocialSharing) btnSocialSharing->gameObject()->SetActive(true);
    if (place) place->On_RadilaObjectPlacement();
    engine::Transcript::Emit("social buttons", {{"count", count}});
}

void SocialMediaHandler::ErrorHandlingPopUp(int64_t code) {
    // Silent: repeats, then nothing; the social button stays hidden.
    if (!ScheduleRetry(code)) count = 0;
}

void SocialMediaHandler::OpenURL(const std::string& url) {
    Play(GlobalAudio::uiClick);
    OpenOutsideLink(url);
}

// The flag is true while the fan is folded away: it starts true, and the branch taken on true is
// the one that reports the fan open. The button, image and fan are each optional, and the flag
// flips even without them.
void SocialMediaHandler::On_BtnShowSocialClicked() {
    engine::Transform* button = btnSocialSharing ? btnSocialSharing->transform() : nullptr;
    auto* image =
        btnSocialSharing ? btnSocialSharing->gameObject()->GetComponent<engine::Image>() : nullptr;
    engine::Transform* fan = uiOptionsParent ? uiOptionsParent->transform() : nullptr;
    if (isSocialMediaActive) {
        isSocialMediaActive = false;
        if (button) engine::Tween::Scale(button, 0.8f, 0.2f);
        if (fan) engine::Tween::LocalRotate(fan, {0, 0, -88.5f}, speed);
        if (image) image->color = {0.5f, 0.5f, 0.5f, 1};
        engine::Transcript::Emit("social fan", {{"open", true}});
    } else {
        if (image) image->color = {1, 1, 1, 1};
        if (button) engine::Tween::Scale(button, 1.0f, 0.2f);
        isSocialMediaActive = true;
        if (fan) engine::Tween::LocalRotate(fan, {0, 0, -180}, speed);
        engine::Transcript::Emit("social fan", {{"open", false}});
    }
    Play(GlobalAudio::uiClick);
}

}  // namespace client
