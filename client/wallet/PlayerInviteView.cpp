/*
 * Sends an invitation to a friend through the server, or hands a captured picture with text and a
 * link to the device's share sheet. On the server path a button handler checks its field, records
 * the channel in isEmail and isPhone, shows the loader and starts the request, whose body is built
 * from those flags and the live input fields. RecallAPI runs the same request again and so reads
 * the fields and flags anew. The share path runs apart from it, from OnShareOthers through the
 * controller's CallNativeShare to ShareSequence. Both paths take the player's data from the
 * profile held by Classes.
 */
#include "client/wallet/PlayerInviteView.h"

#include "client/core/AnimationManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/InputValidationUtil.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "client/wallet/CaptureRectTransformAndShare.h"
#include "client/wallet/MarketingTemplateController.h"
#include "engine/Log.h"
#include "engine/Share.h"
#include "engine/Strings.h"
#include "engine/Transcript.h"

namespace client {

namespace {

// Returns a reference, so the fallback is a function-local static that outlives the call. Callers
// get an empty player when Classes is absent and need no null check.
const PlayerProfile::Player& StoredPlayer() {
    static const PlayerProfile::Player none;
    return Classes::instance ? Classes::instance->playerProfRes.player : none;
}

std::string FieldText(const engine::Ref<engine::InputField>& field) {
    return field ? field->text() : std::string();
}

// A field holding nothing but spaces counts as empty: "   " trims to "".
bool Blank(const std::string& text) {
    return engine::Trimmed(text).empty();
}

// An address without its trailing slashes, so "/register" joins it once.
std::string WithoutTrailingSlash(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

}  // namespace

// ---- the invitation screen ----

void PlayerInviteView::Awake() {
    // The newest view replaces the previous instance, unlike NativeShareController below, which
    // keeps the first.
    instance = this;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    hidesOverlayOnError = true;
    // The label reads rich text, so the code is escaped to keep characters in it from acting as
    // tags. The label is filled here once, so the profile has to be loaded before this screen
    // wakes.
    if (invitationCodeTxt)
        invitationCodeTxt->SetText("<color=white>Invitation Code : </color>" +
                                   engine::RichText::Escape(StoredPlayer().inviteCode));
    if (inviteOptionsPanel) AnimationManager::OpenPopup(inviteOptionsPanel.get(), true);
}

void PlayerInviteView::OnShowCurrentScreen(engine::GameObject* panel) {
    if (panel) AnimationManager::OpenPopup(panel, true);
    if (inputEmail) inputEmail->SetText("");
    if (inputPhone) inputPhone->SetText("");
}

void PlayerInviteView::OnHideCurrentScreen(engine::GameObject* panel) {
    if (panel) AnimationManager::ScaleOutPopup(panel);
}

void PlayerInviteView::ShowAlert(const engine::Ref<engine::Text>& alert,
                                 const std::string& message) {
    // The alert's object is switched on as well as filled, because a successful send switches both
    // alerts off again.
    if (!alert) return;
    alert->SetText(message);
    alert->gameObject()->SetActive(true);
}

void PlayerInviteView::Btn_PlayerInviteViaEmail() {
    const std::string email = FieldText(inputEmail);
    // The blank test comes first to give an empty field its own message; the validator reports
    // other problems through the callback.
    if (Blank(email)) return ShowAlert(emailAlertTxt, "Email ID should not be empty");
    if (!InputValidationUtil::IsValidateEmailBool(
            engine::Trimmed(email),
            [this](const std::string& message) { ShowAlert(emailAlertTxt, message); }))
        return;
    // The flags are set as a pair, before the routine starts, because RequestBody reads them to
    // choose the channel.
    isEmail = true;
    isPhone = false;
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRoutine(TryToGetResponse());
}

void PlayerInviteView::Btn_PlayerInviteViaPhone() {
    if (Blank(FieldText(inputPhone)))
        return ShowAlert(phoneNumberAlertTxt, "Phone number should not be empty");
    isEmail = false;
    isPhone = true;
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRoutine(TryToGetResponse());
}

// contactType follows isEmail, and just the chosen channel's fields are filled. An e-mail
// invitation thus leaves phone and dialCode at their defaults.
std::string PlayerInviteView::RequestBody() const {
    PlayerInviteModule::Request request;
    request.contactType = isEmail ? "EMAIL" : "PHONE";
    if (isEmail) request.email = FieldText(inputEmail);
    if (isPhone) {
        request.phone = FieldText(inputPhone);
        // The dial code is the caption the dropdown displays, not the index of the chosen entry.
        if (inputDial && inputDial->captionText) request.dialCode = inputDial->captionText->text();
    }
    // With webSiteUrl "site/" the link becomes "site/register", the same as with "site".
    request.sharableLink = WithoutTrailingSlash(webSiteUrl) + "/register";
    return engine::WriteJson(request);
}

engine::Routine PlayerInviteView::TryToGetResponse() {
    engine::Log::Debug(std::string(ConstantMessages::ApiName) +
                       WebApiUrls::PlayerInviteResponseURL);
    // This string has to match the name registered in Awake.
    recallMethodName = "RecallAPI";
    const std::string body = RequestBody();
    engine::Log::Debug(std::string(ConstantMessages::RequestData) + body);
    // Copied before the wait, since the other button can change isEmail while the request is under
    // way. The log entry and the panel to close must follow the channel that was sent.
    const bool viaEmail = isEmail;
    auto res = co_await WebRequest::Post<PlayerInviteModule::Response>(
        WebApiUrls::PlayerInviteResponseURL, body,
        MessageHandler(
            [](const std::string& failure) {
                // The failure is stored here because ErrorHandlingPopUp takes its message from
                // playerInviteModuleError.
                if (Classes::instance)
                    StoreError(failure, Classes::instance->playerInviteModuleError);
            },
            [this](int64_t code) { ErrorHandlingPopUp(code); }));
    if (!isResponseSuccess || !res) co_return;
    // Cleared once used, so this success can't be taken for that of the next request.
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->playerInviteModuleRes = *res;
    engine::Transcript::Emit("invite sent", {{"via", viaEmail ? "EMAIL" : "PHONE"}});
    engine::GameObject* panel = viaEmail ? ShareViaEmailPanel.get() : ShareViaPhonePanel.get();
    if (panel)
        AnimationManager::ScaleOutPopup(panel, [self = engine::Ref<PlayerInviteView>(this)] {
            // This runs when the closing animation ends, and the view may be gone by then; the
            // captured Ref is tested before its alerts are touched.
            if (!self) return;
            for (auto* alert : {&self->emailAlertTxt, &self->phoneNumberAlertTxt})
                if (*alert) (*alert)->gameObject()->SetActive(false);
        });
    ShowDialog(ConstantMessages::TitleSuccessMsg, engine::RichText::Escape(res->message));
    ApiLoader::OnApiLoaderActive(false, 0, 1);
}

void PlayerInviteView::ErrorHandlingPopUp(int64_t code) {
    ServerMessageErrorHandling(
        code, Classes::instance ? Classes::instance->playerInviteModuleError.message : "");
}

void PlayerInviteView::OnShareOthers() {
    if (NativeShareController::instance) NativeShareController::instance->CallNativeShare();
}

void PlayerInviteView::OnCurrentScreenDestroy() {
    // One closure serves both cases: it runs after the animation when there is a panel, at once
    // when there is none. The queued template is shown before this screen's root is destroyed.
    auto closed = [root = engine::Ref<engine::GameObject>(gameObject())] {
        MarketingTemplateController::ShowNextIfQueued();
        if (root) engine::Destroy(root.get());
    };
    if (inviteOptionsPanel)
        AnimationManager::ScaleOutPopup(inviteOptionsPanel.get(), closed);
    else
        closed();
}

// ---- the share sheet ----

void NativeShareController::Awake() {
    if (!instance) instance = this;
}

std::string NativeShareController::ShareText(const std::string& firstName,
                                             const std::string& inviteCode) {
    // An empty code drops the second sentence, so the text doesn't ask the friend to use a code
    // that isn't there.
    std::string text = firstName + " invited you to play the game.";
    if (!inviteCode.empty()) text += "Please register with this invited code " + inviteCode + ".";
    return text;
}

std::string NativeShareController::RegisterLink(const engine::Json& lobbyUrl,
                                                const std::string& fallback) {
    std::string address = fallback;
    // The lobby address is a JSON value that may be null or of another type, so its type is tested
    // before it is read as a string.
    if (lobbyUrl.is_string()) {
        const std::string given = lobbyUrl.get<std::string>();
        // Only a web address of the server's becomes the link; anything else could lead
        // the friend elsewhere.
        const bool web = given.rfind("https://", 0) == 0 || given.rfind("http://", 0) == 0;
        // A space, line break, quote or angle bracket anywhere in the address also selects the
        // fallback. The scheme test is case-sensitive, so an upper-case scheme does the same.
        if (web && given.find_first_of(" \t\r\n\"<>") == std::string::npos) address = given;
    }
    return WithoutTrailingSlash(address) + "/register";
}

void NativeShareController::CallNativeShare() {
    if (!touchEnable) return;
    // The lock is timed and doesn't wait for the share to finish: taps at 0 s and 0.2 s start one
    // share, a further tap at 0.4 s starts another.
    touchEnable = false;
    Invoke("TouchEnable", 0.3, [this] { touchEnable = true; });
    StartRoutine(ShareSequence());
}

engine::Routine NativeShareController::ShareSequence() {
    const PlayerProfile::Player& player = StoredPlayer();
    // Text and link are built as copies before the wait, so the reference to the stored player
    // isn't used after the routine resumes.
    const std::string text = ShareText(player.firstName, player.inviteCode);
    const std::string link = RegisterLink(player.lobby.url, webSiteUrl);
    // The picture is taken from what is on screen, so the frame has to be drawn first.
    co_await engine::EndOfFrame();
    int width = 0, height = 0;
    const engine::RectTransform* region =
        shareImage ? shareImage->gameObject()->rectTransform() : nullptr;
    if (region) {
        const auto rect = region->rect();
        // Fractions are cut off and a negative size becomes 0: 300.7 gives 300, -5 gives 0.
        // Without a share image both sizes stay 0.
        width = rect.width > 0 ? int(rect.width) : 0;
        height = rect.height > 0 ? int(rect.height) : 0;
    }
    auto path = CaptureRectTransformAndShare::WritePicture("sharedimg.png", region, width, height,
                                                           {255, 255, 255, 255});
    // No picture, no share sheet: the text and link aren't offered on their own.
    if (!path) co_return;
    engine::Share::Open({*path, text, "Invitation from VeloraSlot", width, height, link},
                        [](const std::string& result, const std::string& app) {
                            engine::Log::Info("Share result: " + result + ", selected app: " + app);
                        });
}

}  // namespace client
