/*
 * Builds the whole start-up scene in code: progress bar, login, registration, welcome bonus,
 * forgotten password, invite request and update notice. Each is a view on its own canvas, created
 * hidden, and its buttons call methods of that view. Navigation goes through the splash screen
 * controller, which receives all the views near the end of the build. Button handlers that change
 * screen therefore look the controller up when pressed, not when built. Last, the content manager
 * is given the progress widgets that it drives.
 */
#include "client/compose/SplashScene.h"

#include "client/account/ForgotPasswordViews.h"
#include "client/account/IosHiddenSweepAssets.h"
#include "client/account/LoginViewControl.h"
#include "client/account/RegistrationView.h"
#include "client/account/ViewUpdateAppVersion.h"
#include "client/account/ViewWelComeBonusCanvas.h"
#include "client/core/AddressableManager.h"
#include "client/core/SceneBuilding.h"
#include "client/core/ScreenController_Splash.h"
#include "client/wallet/GlobalSettingsView.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace client {

using engine::GameObject;

namespace {

using scene::Stretch;

// A view: its own canvas, hidden, with its panel as first child.
template <class View>
View* MakeView(const char* name, int sortingOrder) {
    // Only the canvas is switched off; the object itself stays active, so a view isn't drawn at
    // first but its components still exist and can be wired up. The panel is created before
    // anything else so that it is the first child, and everything placed through Panel() hangs
    // below it. The View type must offer a canvas field.
    auto* root = GameObject::CreateUI(name);
    root->rectTransform()->sizeDelta = {1920, 1080};
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->SetEnabled(false);
    Stretch(GameObject::CreateUI("Panel", root));
    auto* view = root->AddComponent<View>();
    view->canvas = canvas;
    return view;
}

// The box is always 1200 wide, even on a 300-wide button, so it sticks out 450 units on each side.
// Since the text ignores pointer hits, it can't swallow presses meant for a neighbouring button or
// field.
engine::Text* Label(const char* name, GameObject* parent, const std::string& text,
                    engine::Vec2 pos) {
    auto* go = GameObject::CreateUI(name, parent);
    go->rectTransform()->sizeDelta = {1200, 80};
    go->rectTransform()->anchoredPosition = pos;
    auto* t = go->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(40);
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

// The order is: views first, then the controller that refers to them, then the content manager.
// Local pointers such as login, reg and forgot are used across sections, so moving a block may
// break a later one.
void Build(engine::Scene&) {
    auto* progress = MakeView<UIView>("ProgressBarCanvas", 10);
    auto* bar = GameObject::CreateUI("Progress", progress->Panel());
    bar->rectTransform()->sizeDelta = {1000, 120};
    bar->rectTransform()->anchoredPosition = {0, -380};
    // The group sits on the parent of both the fill and the percentage, so one alpha value fades
    // them together.
    auto* group = bar->AddComponent<engine::CanvasGroup>();
    auto* fillObject = GameObject::CreateUI("Bar", bar);
    fillObject->rectTransform()->sizeDelta = {1000, 40};
    auto* fill = fillObject->AddComponent<engine::Image>();
    fill->sprite = "progress_fill";
    // A filled image shows only a share of its width: at an amount of 0.25, 250 of the 1000 units
    // are drawn. It starts at 0, so the bar is empty until loading reports progress.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    auto* percentage = Label("Percentage", bar, "", {0, -60});

    auto* login = MakeView<LoginViewControl>("LoginCanvas", 20);
    Label("Title", login->Panel(), "LOGIN", {0, 300});
    // Shared by the login, registration and password-reset forms. The typed text and the hint are
    // separate labels at the same spot, and the input field shows the hint while nothing has been
    // typed. Returning the input lets the caller store it in its view and add listeners.
    auto field = [](const char* name, GameObject* parent, engine::Vec2 pos, const char* hint) {
        auto* go = GameObject::CreateUI(name, parent);
        go->rectTransform()->sizeDelta = {700, 90};
        go->rectTransform()->anchoredPosition = pos;
        go->AddComponent<engine::Image>()->sprite = "input_field";
        auto* input = go->AddComponent<engine::InputField>();
        input->textComponent = Label("Text", go, "", {0, 0});
        input->placeholder = Label("Placeholder", go, hint, {0, 0});
        return input;
    };
    login->emailInput = field("Email", login->Panel(), {0, 120}, "Email / Player ID");
    login->passwordInput = field("Password", login->Panel(), {0, 0}, "Password");
    login->passwordInput->SetContentType(engine::InputField::ContentType::Password);
    // Returns the button without a listener, so each caller binds its own view's method. Size and
    // sprite are the same for all buttons in this scene.
    auto button = [](const char* name, GameObject* parent, engine::Vec2 pos, const char* text) {
        auto* go = GameObject::CreateUI(name, parent);
        go->rectTransform()->sizeDelta = {300, 100};
        go->rectTransform()->anchoredPosition = pos;
        go->AddComponent<engine::Image>()->sprite = "btn_green";
        Label("Label", go, text, {0, 0});
        return go->AddComponent<engine::Button>();
    };
    auto* loginButton = button("LoginButton", login->Panel(), {0, -150}, "LOGIN");
    loginButton->onClick.AddPersistentListener<LoginViewControl>(
        login, [](LoginViewControl& v) { v.On_BtnLoginClicked(); });
    auto* eye = button("EyeButton", login->Panel(), {420, 0}, "SHOW");
    eye->onClick.AddPersistentListener<LoginViewControl>(
        login, [](LoginViewControl& v) { v.Btn_ShowUserPassword(); });
    // The view keeps the object of the show button itself, not just its listener, so it can change
    // how the button looks.
    login->hidePwdBtn = eye->gameObject();
    auto* registerButton = button("RegisterButton", login->Panel(), {0, -280}, "REGISTER");
    // The controller doesn't exist yet when this listener is added, so it is fetched on each
    // press, and a missing controller or registration view makes the press do nothing. The form is
    // reset before the switch, so old input isn't seen. If the stored view were of another type,
    // the cast would give null and only the reset would be skipped.
    registerButton->onClick.AddPersistentListener<LoginViewControl>(login, [](LoginViewControl&) {
        auto* splash = ScreenController_Splash::instance.get();
        if (!splash || !splash->registerCanvas) return;
        if (auto* view = dynamic_cast<RegistrationView*>(splash->registerCanvas.get()))
            view->OnResetField();
        splash->ChangeView(splash->registerCanvas.get());
        // This component is added to the registration view further down, so it may be told that
        // the screen starts only after the change of view.
        if (GlobalSettingsView::instance) GlobalSettingsView::instance->OnScreenStart();
    });
    // Receives references to login widgets that already exist, which is why it is added after both
    // buttons and the email field.
    auto* reduced = login->gameObject()->AddComponent<IosHiddenSweepAssets>();
    reduced->registerButton = registerButton->gameObject();
    reduced->logInButton = loginButton->gameObject();
    // The input field holds its hint as a more general type, so a cast is needed to get the text
    // back. It succeeds because the field helper above always makes the hint with Label.
    reduced->loginPlaceHolder = dynamic_cast<engine::Text*>(login->emailInput->placeholder.get());
    reduced->examplePlaceholder =
        engine::Settings::Global().GetString("reducedLoginPlaceholder", "player@example.com");
    // The artwork lies under the progress panel, yet the login view also keeps a reference to it
    // in splashSprite. Removing or replacing it therefore affects both views.
    auto* splashImage = GameObject::CreateUI("SplashImage", progress->Panel());
    Stretch(splashImage);
    auto* artwork = splashImage->AddComponent<engine::Image>();
    artwork->sprite = "splash_artwork";
    artwork->raycastTarget = false;
    login->splashSprite.push_back(artwork);

    auto* reg = MakeView<RegistrationView>("RegisterCanvas", 20);
    Label("Title", reg->Panel(), "REGISTER", {0, 460});
    // Read once, while the scene is built, and kept in the view. The terms address below is
    // instead read anew on each press.
    reg->privacyPolicyUrl = engine::Settings::Global().GetString(
        "privacyPolicyUrl", "https://www.veloraslots.com/privacy-policy/");
    // Adds to the common field the two listeners that the names need: one for each change of the
    // text and one for the end of editing. It captures reg by reference, which is fine because it
    // is used only during this build.
    auto nameField = [&](const char* name, float y, const char* hint) {
        auto* input = field(name, reg->Panel(), {0, y}, hint);
        // The event passes only the new text, so the listener carries the field along to tell the
        // view whether the first or the last name changed. An engine reference is captured instead
        // of a bare pointer, because the listener outlives this function.
        input->onValueChanged.AddPersistentListener<RegistrationView>(
            reg, [input = engine::Ref<engine::InputField>(input)](
                     RegistrationView& v, const std::string&) { v.OnChangeValue(input.get()); });
        input->onEndEdit.AddPersistentListener<RegistrationView>(
            reg,
            [input = engine::Ref<engine::InputField>(input)](
                RegistrationView& v, const std::string&) { v.OnNameChangeValue(input.get()); });
        return input;
    };
    reg->firstNameInput = nameField("FirstName", 340, "First Name");
    reg->lastNameInput = nameField("LastName", 230, "Last Name");
    // Needs no reaction to single keystrokes, so it uses the plain field and listens only for the
    // end of editing.
    reg->emailInput = field("Email", reg->Panel(), {0, 120}, "Email");
    reg->emailInput->onEndEdit.AddPersistentListener<RegistrationView>(
        reg, [](RegistrationView& v, const std::string&) { v.OnEmailReset(); });
    reg->passwordInput = field("Password", reg->Panel(), {0, 10}, "Password");
    reg->confirmPasswordInput =
        field("ConfirmPassword", reg->Panel(), {0, -100}, "Confirm Password");
    // Both fields must be masked alike, or the confirmation would show the password that the first
    // one hides.
    for (auto* secret : {reg->passwordInput.get(), reg->confirmPasswordInput.get()})
        secret->SetContentType(engine::InputField::ContentType::Password);
    // Attached to the registration view's object, so it lives exactly as long as that view.
    reg->gameObject()->AddComponent<GlobalSettingsView>();
    // The invite field and its button share this parent, so the view can show or hide them as one
    // through invitationCodeParent. The registration form's other fields hang directly below the
    // panel and aren't affected.
    auto* inviteBlock = GameObject::CreateUI("InviteCodeBlock", reg->Panel());
    reg->invitationCodeParent = inviteBlock;
    reg->invitationCodeInput =
        field("InviteCode", inviteBlock, {0, -210}, "Invite Code (optional)");
    auto* inviteButton = button("InviteCodeButton", inviteBlock, {420, -210}, "?");
    inviteButton->onClick.AddPersistentListener<RegistrationView>(
        reg, [](RegistrationView& v) { v.ClickOnInviteCode(); });
    // A button that opens nothing is hidden until its screen is built.
    inviteButton->gameObject()->SetActive(engine::Resources::Has("CommonScreens/UI_InviteCode"));
    // The box carries the toggle and takes the press, while the mark on top ignores pointer hits.
    // The toggle shows or hides the mark through its graphic field, so the mark needs no listener.
    auto* terms = GameObject::CreateUI("Terms", reg->Panel());
    terms->rectTransform()->sizeDelta = {80, 80};
    terms->rectTransform()->anchoredPosition = {-380, -310};
    terms->AddComponent<engine::Image>()->sprite = "checkbox";
    auto* check = GameObject::CreateUI("Checkmark", terms);
    auto* mark = check->AddComponent<engine::Image>();
    mark->sprite = "checkmark";
    mark->raycastTarget = false;
    reg->termPrivacyTgl = terms->AddComponent<engine::Toggle>();
    reg->termPrivacyTgl->graphic = mark;
    Label("TermsText", reg->Panel(), "I accept the terms and the privacy policy", {60, -310});
    // The address is looked up on each press, with the default used when the setting is missing.
    button("TermsButton", reg->Panel(), {-150, -400}, "TERMS")
        ->onClick.AddPersistentListener<RegistrationView>(reg, [](RegistrationView& v) {
            v.On_BtnTermsClicked(engine::Settings::Global().GetString(
                "termsUrl", "https://www.veloraslots.com/terms-and-conditions/"));
        });
    button("PrivacyButton", reg->Panel(), {150, -400}, "PRIVACY")
        ->onClick.AddPersistentListener<RegistrationView>(
            reg, [](RegistrationView& v) { v.On_PrivacyPolicyClicked(); });
    auto* regEye = button("EyeButton", reg->Panel(), {420, 10}, "SHOW");
    regEye->onClick.AddPersistentListener<RegistrationView>(
        reg, [](RegistrationView& v) { v.Btn_ShowUserPassword(); });
    reg->hidePwdBtn = regEye->gameObject();
    // The handler passes the button itself to the view, so the button has to be captured. It is
    // held by an engine reference, as in the name fields.
    auto* info = button("InfoButton", reg->Panel(), {-420, 10}, "i");
    info->onClick.AddPersistentListener<RegistrationView>(
        reg, [info = engine::Ref<engine::Button>(info)](RegistrationView& v) {
            v.OnRegInfoPassword(info.get());
        });
    // Starts hidden and is reached by the view through infoPanel. The text states the password
    // rules for the player only; changing it doesn't change what the view accepts.
    auto* infoPanel = GameObject::CreateUI("InfoPanel", reg->Panel());
    Label("Rules", infoPanel,
          "At least 6 characters with a lower-case and an upper-case letter, a digit and a "
          "special character; no blank at either end.",
          {0, 200});
    infoPanel->SetActive(false);
    reg->infoPanel = infoPanel;
    button("RegisterButton", reg->Panel(), {0, -510}, "REGISTER")
        ->onClick.AddPersistentListener<RegistrationView>(
            reg, [](RegistrationView& v) { v.On_BtnRegistrationClicked(); });
    // Returns to login without clearing the form. That is left to the register button on the login
    // screen, which resets the fields on the way back in.
    button("BackButton", reg->Panel(), {-700, 460}, "BACK")
        ->onClick.AddPersistentListener<RegistrationView>(reg, [](RegistrationView&) {
            if (auto* splash = ScreenController_Splash::instance.get())
                splash->ChangeView(splash->loginCanvas.get());
        });
    auto* welcome = MakeView<ViewWelComeBonusCanvas>("WelcomeBonusCanvas", 20);
    Label("Title", welcome->Panel(), "WELCOME BONUS", {0, 360});
    // Makes a hidden panel for one way of showing the bonus. The caller fills in the labels, and
    // the view is expected to activate the panel that fits the amounts.
    auto amounts = [&](const char* name) {
        auto* panel = GameObject::CreateUI(name, welcome->Panel());
        panel->SetActive(false);
        return panel;
    };
    // The combined panel has two amounts side by side at -300 and 300, whereas each
    // single-currency panel has one amount in the middle. All the labels start empty, so the text
    // has to be set before a panel is shown.
    welcome->gameSweepToken = amounts("GameSweepToken");
    welcome->welcomeGTTxt = Label("GameTokens", welcome->gameSweepToken.get(), "", {-300, 100});
    welcome->welcomeSTTxt = Label("SweepTokens", welcome->gameSweepToken.get(), "", {300, 100});
    welcome->gameToken = amounts("GameToken");
    welcome->onlyGameToken = Label("GameTokens", welcome->gameToken.get(), "", {0, 100});
    welcome->sweepToken = amounts("SweepToken");
    welcome->onlySweepToken = Label("SweepTokens", welcome->sweepToken.get(), "", {0, 100});
    button("CollectButton", welcome->Panel(), {0, -250}, "COLLECT")
        ->onClick.AddPersistentListener<ViewWelComeBonusCanvas>(
            welcome, [](ViewWelComeBonusCanvas& v) { v.On_CollectBtnClick(); });
    // One canvas holds both steps of the reset as sibling objects. The first is active and the
    // second is switched off, so moving on means toggling objects, not changing the view.
    auto* forgot = MakeView<SendOtpForForgotPasswordView>("ForgotPasswordCanvas", 20);
    auto* sendCode = GameObject::CreateUI("SendCode", forgot->Panel());
    forgot->sendOTPByEmailScreen = sendCode;
    Label("Title", sendCode, "FORGOT PASSWORD", {0, 300});
    forgot->emailInput = field("Email", sendCode, {0, 120}, "Email / Player ID");
    button("SendButton", sendCode, {0, -40}, "SEND CODE")
        ->onClick.AddPersistentListener<SendOtpForForgotPasswordView>(
            forgot, [](SendOtpForForgotPasswordView& v) { v.On_SendOtpBtnClicked(); });
    auto* setPassword = GameObject::CreateUI("SetPassword", forgot->Panel());
    setPassword->SetActive(false);
    forgot->setForgotPWDScreen = setPassword;
    // The second step has its own component on the hidden object instead of a canvas from
    // MakeView, so the controller never gets to know it. Both components hold the same
    // setForgotPWDScreen object, which lets either of them show or hide the step.
    auto* reset = setPassword->AddComponent<VerifyOtpForForgotPasswordView>();
    reset->setForgotPWDScreen = setPassword;
    reset->otpInput = field("Code", setPassword, {0, 240}, "OTP");
    reset->newPasswordInput = field("NewPassword", setPassword, {0, 130}, "New Password");
    reset->confirmPasswordInput =
        field("ConfirmPassword", setPassword, {0, 20}, "Confirm Password");
    // Masks the new password and its confirmation alike; the code field stays readable.
    for (auto* secret : {reset->newPasswordInput.get(), reset->confirmPasswordInput.get()})
        secret->SetContentType(engine::InputField::ContentType::Password);
    auto* resetEye = button("EyeButton", setPassword, {420, 130}, "SHOW");
    resetEye->onClick.AddPersistentListener<VerifyOtpForForgotPasswordView>(
        reset, [](VerifyOtpForForgotPasswordView& v) { v.Btn_ShowUserPassword(); });
    reset->hidePwdBtn = resetEye->gameObject();
    button("ConfirmButton", setPassword, {0, -130}, "CONFIRM")
        ->onClick.AddPersistentListener<VerifyOtpForForgotPasswordView>(
            reset, [](VerifyOtpForForgotPasswordView& v) { v.On_BtnVeryfiedClicked(); });
    // A child of the panel and not of either step, so it stays available in both. It goes straight
    // to login and doesn't switch the steps back itself.
    button("BackButton", forgot->Panel(), {-700, 460}, "BACK")
        ->onClick.AddPersistentListener<SendOtpForForgotPasswordView>(
            forgot, [](SendOtpForForgotPasswordView&) {
                if (auto* splash = ScreenController_Splash::instance.get())
                    splash->ChangeView(splash->loginCanvas.get());
            });
    // Belongs to the login panel although it is made here, beside the screen it opens. With no
    // controller, or no forgotten-password view in it, the press is ignored.
    button("ForgotPasswordButton", login->Panel(), {420, -150}, "FORGOT?")
        ->onClick.AddPersistentListener<LoginViewControl>(login, [](LoginViewControl&) {
            auto* splash = ScreenController_Splash::instance.get();
            if (splash && splash->forgotPwdCanvas)
                splash->ChangeView(splash->forgotPwdCanvas.get());
        });
    auto* invite = MakeView<UIView>("InviteRequestCanvas", 20);
    // Sorted at 30, above the 20 of the forms and the 10 of the progress bar, so the notice covers
    // them if more than one canvas is enabled.
    auto* update = MakeView<ViewUpdateAppVersion>("UpdateAppCanvas", 30);
    update->updateLink =
        engine::Settings::Global().GetString("updateStoreUrl", "https://play.google.com/store");
    Label("Message", update->Panel(), "A new version is available.<br>Please update to continue.",
          {0, 80});
    button("UpdateButton", update->Panel(), {0, -150}, "UPDATE")
        ->onClick.AddPersistentListener<ViewUpdateAppVersion>(
            update, [](ViewUpdateAppVersion& v) { v.On_BtnUpdateClicked(v.updateLink); });

    // The views are handed over only after the component has been added, so code that runs during
    // the adding still finds these fields empty. Each view must be assigned here to be reachable
    // through the controller.
    auto* switcher =
        GameObject::CreateUI("ScreenController_Splash")->AddComponent<ScreenController_Splash>();
    switcher->progressbarCanvas = progress;
    switcher->loginCanvas = login;
    switcher->registerCanvas = reg;
    switcher->welcomBonusCanvas = welcome;
    switcher->forgotPwdCanvas = forgot;
    switcher->updateAppCanvas = update;
    switcher->InviteRequestCanvas = invite;

    // Created last, when the progress widgets exist. It gets the group for the bar as a whole, the
    // image whose fill amount shows the progress, and the label for the figure. These too are set
    // after creation, so they are not there while Create runs.
    auto* manager = AddressableManager::Create(true);
    manager->progressBar = group;
    manager->progressBarImage = fill;
    manager->percentageText = percentage;
}

}  // namespace

// Stores the build function under the scene's name; nothing is built until that scene is loaded.
// It has to be called before the first load of "SplashScene".
void RegisterSplashScene() {
    engine::SceneManager::Register("SplashScene", Build);
}

}  // namespace client
