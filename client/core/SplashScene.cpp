/*
 * Builds the splash scene in code: hidden view canvases, the switcher that chooses between them,
 * and the manager that loads content and shows its progress. Build runs from the views to the two
 * components that refer to them, because each reference is a pointer to an object made earlier.
 * Sorting orders set the layers: progress at 10, the account views at 20, the update notice at 30
 * and the scene-switch overlay at 850. RegisterSplashScene ties Build to the scene's name.
 */
#include "client/core/SplashScene.h"

#include "client/account/LoginViewControl.h"
#include "client/account/ViewUpdateAppVersion.h"
#include "client/core/AddressableManager.h"
#include "client/core/ScreenController_Splash.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

using engine::GameObject;

namespace {

// Anchors at the parent's corners with no extra size make the object fill its parent at any
// resolution. It returns its argument so that calls can be chained.
GameObject* Stretch(GameObject* go) {
    auto* rt = go->rectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    return go;
}

// A view: its own canvas, hidden, with its panel as first child.
template <class View>
View* MakeView(const char* name, int sortingOrder) {
    auto* root = GameObject::CreateUI(name);
    root->rectTransform()->sizeDelta = {1920, 1080};
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    // Every view starts hidden, since a view counts as shown exactly while its canvas is enabled.
    canvas->SetEnabled(false);
    // This has to be the root's first child, because UIView::Panel returns child 0. Later content
    // is parented to the panel, not to the root.
    Stretch(GameObject::CreateUI("Panel", root));
    // The canvas is added before the view so that UIView::Awake can find it on the same object.
    auto* view = root->AddComponent<View>();
    view->canvas = canvas;
    return view;
}

engine::Text* Label(const char* name, GameObject* parent, const std::string& text,
                    engine::Vec2 pos) {
    auto* go = GameObject::CreateUI(name, parent);
    go->rectTransform()->sizeDelta = {1200, 80};
    go->rectTransform()->anchoredPosition = pos;
    auto* t = go->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(40);
    t->alignment = engine::TextAnchor::MiddleCenter;
    // A label is 1200 wide, far more than a 300-wide button, so as a raycast target it would catch
    // taps meant for its neighbours.
    t->raycastTarget = false;
    return t;
}

void Build(engine::Scene&) {
    auto* progress = MakeView<UIView>("ProgressBarCanvas", 10);
    auto* bar = GameObject::CreateUI("Progress", progress->Panel());
    bar->rectTransform()->sizeDelta = {1000, 120};
    bar->rectTransform()->anchoredPosition = {0, -380};
    // The group sits on the parent of both the bar and the percentage, so one alpha value covers
    // the two together.
    auto* group = bar->AddComponent<engine::CanvasGroup>();
    auto* fillObject = GameObject::CreateUI("Bar", bar);
    fillObject->rectTransform()->sizeDelta = {1000, 40};
    auto* fill = fillObject->AddComponent<engine::Image>();
    fill->sprite = "progress_fill";
    // A filled image shows progress by its fill amount, from 0 to 1, so the rectangle keeps its
    // size of 1000 by 40.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    auto* percentage = Label("Percentage", bar, "", {0, -60});

    auto* login = MakeView<LoginViewControl>("LoginCanvas", 20);
    Label("Title", login->Panel(), "LOGIN", {0, 300});
    // The text and the hint are separate labels at the same place; the input field is given both.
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
    auto button = [](const char* name, GameObject* parent, engine::Vec2 pos, const char* text) {
        auto* go = GameObject::CreateUI(name, parent);
        go->rectTransform()->sizeDelta = {300, 100};
        go->rectTransform()->anchoredPosition = pos;
        go->AddComponent<engine::Image>()->sprite = "btn_green";
        Label("Label", go, text, {0, 0});
        return go->AddComponent<engine::Button>();
    };
    // The listener is bound to the view component and receives it as its argument, so the lambda
    // captures nothing.
    button("LoginButton", login->Panel(), {0, -150}, "LOGIN")
        ->onClick.AddPersistentListener<LoginViewControl>(
            login, [](LoginViewControl& v) { v.On_BtnLoginClicked(); });
    auto* eye = button("EyeButton", login->Panel(), {420, 0}, "SHOW");
    eye->onClick.AddPersistentListener<LoginViewControl>(
        login, [](LoginViewControl& v) { v.Btn_ShowUserPassword(); });
    // The view gets the eye button's object as well as its clicks.
    login->hidePwdBtn = eye->gameObject();
    auto* reg = MakeView<UIView>("RegisterCanvas", 20);
    Label("Title", reg->Panel(), "REGISTER", {0, 300});
    auto* welcome = MakeView<UIView>("WelcomeBonusCanvas", 20);
    auto* forgot = MakeView<UIView>("ForgotPasswordCanvas", 20);
    auto* invite = MakeView<UIView>("InviteRequestCanvas", 20);
    auto* update = MakeView<ViewUpdateAppVersion>("UpdateAppCanvas", 30);
    // Read once, when the scene is built; the setting takes precedence over the default store
    // page.
    update->updateLink =
        engine::Settings::Global().GetString("updateStoreUrl", "https://play.google.com/store");
    Label("Message", update->Panel(), "A new version is available.<br>Please update to continue.",
          {0, 80});
    // The link is taken from the view at the moment of the click, so a later change of updateLink
    // is honoured.
    button("UpdateButton", update->Panel(), {0, -150}, "UPDATE")
        ->onClick.AddPersistentListener<ViewUpdateAppVersion>(
            update, [](ViewUpdateAppVersion& v) { v.On_BtnUpdateClicked(v.updateLink); });

    // Made after all seven views, because it is handed a pointer to each.
    auto* switcher =
        GameObject::CreateUI("ScreenController_Splash")->AddComponent<ScreenController_Splash>();
    switcher->progressbarCanvas = progress;
    switcher->loginCanvas = login;
    switcher->registerCanvas = reg;
    switcher->welcomBonusCanvas = welcome;
    switcher->forgotPwdCanvas = forgot;
    switcher->updateAppCanvas = update;
    switcher->InviteRequestCanvas = invite;

    auto* managerObject = GameObject::Create("AddressableManager");
    // The overlay of game scene switches travels with the manager across scene loads.
    auto* overlay = GameObject::CreateUI("SceneOverlay", managerObject);
    auto* overlayCanvas = overlay->AddComponent<engine::Canvas>();
    // Far above the views' 10 to 30, so the cover hides whatever they show.
    overlayCanvas->sortingOrder = 850;
    // Disabled and at alpha 0: showing the overlay takes both an enabled canvas and a raised
    // alpha.
    overlayCanvas->SetEnabled(false);
    auto* overlayGroup = overlay->AddComponent<engine::CanvasGroup>();
    overlayGroup->alpha = 0;
    Stretch(GameObject::CreateUI("Cover", overlay))->AddComponent<engine::Image>()->sprite =
        "loading_cover";
    // The references are set after AddComponent returns, so code that runs during that call cannot
    // rely on them.
    auto* manager = managerObject->AddComponent<AddressableManager>();
    manager->canvasReff = overlayCanvas;
    manager->canvasGroup = overlayGroup;
    // Unlike the overlay, these three belong to the splash scene's progress canvas and are not
    // children of the manager's object.
    manager->progressBar = group;
    manager->progressBarImage = fill;
    manager->percentageText = percentage;
}

}  // namespace

// Has to run before SplashScene is loaded by name.
void RegisterSplashScene() {
    engine::SceneManager::Register("SplashScene", Build);
}

}  // namespace client
