/*
 * Runs the splash's start-up as a chain of coroutines and tweens, then loads and shows game scenes
 * and keeps the player's photo. The chain waits for a connection, asks for the published build,
 * checks the version, looks up the content size, fills the bar for real or for show, and hands
 * over to sign-in. A game launch goes through Load, which fades in an overlay, activates the scene
 * behind it and fades out again. Later managers share the first one's content and catalogue state,
 * so a catalogue that is already in serves them all.
 */
#include "client/core/AddressableManager.h"

#include <algorithm>

#include "client/core/ApiLoader.h"
#include "client/core/CheckInternet.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/OrientationManager.h"
#include "client/core/SceneLoader.h"
#include "client/core/ScreenController_Splash.h"
#include "client/core/StartupRules.h"
#include "client/core/WebApiUrls.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Singleton.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Material.h"
#include "engine/ui/UiTweens.h"

namespace client {

namespace {

// Polls once a frame and has no time limit: a caller stays suspended until a connection is there,
// so the result is true whenever it returns.
engine::Task<bool> WaitForInternet() {
    if (CheckInternet::instance) CheckInternet::instance->CheckInternetByCourutine();
    while (!CheckInternet::Available()) co_await engine::NextFrame();
    co_return true;
}

}  // namespace

void AddressableManager::Awake() {
    // The first one serves the whole run; the splash scene's later copy runs the chain again
    // but does not replace it.
    engine::Singleton::KeepFirst(instance, this);
    // The string is the one UpdateBuild puts into recallMethodName; change both together.
    RegisterRecall("RecallAPIUpdateBuild", [this] { RecallAPIUpdateBuild(); });
    // After KeepFirst, instance is either this manager or an earlier one. A later copy takes over
    // the earlier content and fetch state, so it neither loads the catalogue twice nor escapes a
    // back-off that is still running.
    const bool later = instance && instance.get() != this;
    content_ = later ? instance->content_ : std::make_shared<engine::Content>();
    catalogueFetch_ = later ? instance->catalogueFetch_ : std::make_shared<CatalogueFetch>();
}

void AddressableManager::Start() {
    if (runStartupChain) StartRoutine(StartupChain());
}

AddressableManager* AddressableManager::Create(bool startupChain) {
    auto* managerObject = engine::GameObject::Create("AddressableManager");
    // The object stays inactive until its fields are set. Start reads runStartupChain, so waking
    // it earlier would run the chain even for a caller that passed false.
    managerObject->SetActive(false);
    // The overlay of game scene switches travels with the manager across scene loads.
    auto* overlay = engine::GameObject::CreateUI("SceneOverlay", managerObject);
    auto* overlayCanvas = overlay->AddComponent<engine::Canvas>();
    overlayCanvas->sortingOrder = 850;
    overlayCanvas->SetEnabled(false);
    auto* overlayGroup = overlay->AddComponent<engine::CanvasGroup>();
    overlayGroup->alpha = 0;
    auto* cover = engine::GameObject::CreateUI("Cover", overlay);
    auto* rt = cover->rectTransform();
    // Anchors at opposite corners with a zero size difference stretch the cover over its whole
    // parent at any resolution.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    cover->AddComponent<engine::Image>()->sprite = "loading_cover";
    auto* manager = managerObject->AddComponent<AddressableManager>();
    manager->runStartupChain = startupChain;
    manager->canvasReff = overlayCanvas;
    manager->canvasGroup = overlayGroup;
    managerObject->SetActive(true);
    return manager;
}

engine::Routine AddressableManager::StartupChain() {
    if (progressBar) progressBar->alpha = 1;
    engine::Device::SetMultiTouchEnabled(false);
    co_await WaitForInternet();
    CallUpdateBuild();
}

void AddressableManager::CallUpdateBuild() {
    StartRoutine(UpdateBuild());
}

engine::Routine AddressableManager::UpdateBuild() {
    // OnWebReqMessage sets isResponseSuccess while the request is under way. The flag is cleared
    // again once it has been read, so a later request cannot pass on this one's success.
    recallMethodName = "RecallAPIUpdateBuild";
    auto res = co_await WebRequest::Get<UpdateModule::Response>(
        WebApiUrls::BuildUpdateResponseURL,
        [this](const std::string& msg, bool value, const WebExchange* www) {
            OnWebReqMessage(msg, value, www);
        },
        [this] { RecallAPIUpdateBuild(); });
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->updateRes = *res;
    VersionGate();
}

void AddressableManager::OnWebReqMessage(const std::string& msg, bool value,
                                         const WebExchange* www) {
    engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
    isResponseSuccess = value;
    // Without an exchange there is no HTTP status to pass on, so 1 takes its place and leads to
    // the retry path like other codes that are not 404.
    if (!www)
        ErrorHandlingPopUp(1);
    else if (!value)
        ErrorHandlingPopUp(www->status());
}

void AddressableManager::ErrorHandlingPopUp(int64_t responseCode) {
    // A 404 gets a plain dialog and no repeat, unlike the other codes below.
    if (responseCode == 404) {
        ShowDialog(ConstantMessages::TitleAlertMsg, ConstantMessages::ErrorCode404Msg);
        return;
    }
    // Once the repeats are spent, the dialog's OK starts the step again: the splash has no
    // other way on.
    RetryOrShowFixedDialog(responseCode, [self = engine::Ref<AddressableManager>(this)] {
        if (self) self->CallUpdateBuild();
    });
}

void AddressableManager::VersionGate() {
    GlobalData::isIosSeletion = true;
    const UpdateModule::Response& published =
        Classes::instance ? Classes::instance->updateRes : UpdateModule::Response{};
    const std::string& build = engine::Application::version();
    const bool accepted = VersionAccepted(build, published);
    engine::Transcript::Emit("version check", {{"build", build}, {"accepted", accepted}});
    // A refused build ends the chain here: the update canvas is shown if the splash screen exists,
    // and neither the content check nor the sign-in is started.
    if (!accepted) {
        if (auto* splash = ScreenController_Splash::instance.get())
            splash->ChangeView(splash->updateAppCanvas.get());
        return;
    }
    StartRoutine(ContentCheck());
}

// The catalogue's result is not looked at, because both branches below end in HandOver. Missing
// tile content therefore does not keep the player from signing in.
engine::Routine AddressableManager::ContentCheck() {
    chainRunning_ = true;
    co_await EnsureCatalogue();
    const int64_t size = content_->GetDownloadSize(gameIconLabelName);
    engine::Log::Info("content to download: " + SizeToString(size));
    if (size == 0)
        SimulatedFill();
    else
        StartRoutine(Download());
}

engine::Task<bool> AddressableManager::EnsureCatalogue() {
    const std::shared_ptr<engine::Content> content = content_;
    if (content->IsReady()) co_return true;
    CatalogueFetch& fetch = *catalogueFetch_;
    if (!fetch.running) {
        if (engine::Clock::NowUs() < fetch.nextTryUs) co_return false;
        std::string base =
            contentBaseUrl.empty() ? WebApiUrls::BaseURL + "content/" : contentBaseUrl;
        std::string cache = engine::Settings::Global().GetString("dataDir");
        // Without a dataDir the cache path stays empty instead of becoming "/content" at the file
        // system's root.
        cache = cache.empty() ? std::string() : cache + "/content";
        fetch.running = content->Initialize(base, cache);
    }
    // Every caller shares the one fetch in flight.
    const engine::ContentHandle running = fetch.running;
    // The manager may be gone when the fetch ends. Everything used after the co_await is a local
    // copy or a constant, so no member is read through this.
    const std::shared_ptr<CatalogueFetch> state = catalogueFetch_;
    const bool ok = co_await engine::Content::Await(running);
    // Several callers can wake from the same fetch. The first one clears the handle and the others
    // no longer match it, so one failure lengthens the wait once, not once per caller.
    if (state->running == running) {
        state->running.reset();
        if (ok) {
            state->backOffSeconds = 0;
        } else {
            // Later taps ask again, each failure waiting longer, so an outage is not stormed.
            state->backOffSeconds =
                std::clamp(state->backOffSeconds * 2, kCatalogueFirstBackOff, kCatalogueMaxBackOff);
            // From 0 the wait grows to 2, 4, 8, 16 and 32 seconds, and then stays at 60 because 64
            // is clamped. A success sets it back to 0.
            state->nextTryUs =
                engine::Clock::NowUs() + engine::Clock::DelayUs(state->backOffSeconds);
            engine::Log::Warning("content catalogue unavailable: " + running->error());
        }
    }
    co_return ok && content->IsReady();
}

void AddressableManager::ShowProgress(const std::string& text) {
    if (percentageText) percentageText->SetText(text);
    // The label is written on each call, but the transcript gets a text only when it differs from
    // the last one.
    if (text == lastProgress_) return;
    lastProgress_ = text;
    engine::Transcript::Emit("progress", {{"text", engine::TranscriptValue::Quoted(text)}});
}

void AddressableManager::ShowProgress(const char* doing, const char* done, float fraction) {
    for (int percent : progressTenths_.Reached(fraction))
        ShowProgress(ProgressText(doing, done, float(percent) / 100));
    // The loop leaves the label at the last tenth it reported, so the label is set once more to
    // the actual fraction.
    if (percentageText) percentageText->SetText(ProgressText(doing, done, fraction));
}

void AddressableManager::SimulatedFill() {
    // HandOver can start first because it waits for gameIconLoadStatus, which FadeOutBar sets.
    // With a bar, that is the 2 second fill plus the 0.5 second fade.
    StartRoutine(HandOver());
    engine::Image* bar = progressBarImage.get();
    if (!bar) {
        ShowProgress("Loading completed");
        FadeOutBar();
        return;
    }
    engine::Tween::FillAmount(bar, 1.0f, 2.0f)
        .SetEase(engine::Ease::Linear)
        .OnUpdate([this, r = engine::Ref<engine::Image>(bar)] {
            if (r) ShowProgress("Loading ...", "Loading completed", r->fillAmount());
        })
        .OnComplete([this] {
            ShowProgress("Loading completed");
            FadeOutBar();
        });
}

engine::Routine AddressableManager::Download() {
    co_await WaitForInternet();
    const engine::ContentHandle download = content_->DownloadDependencies(gameIconLabelName);
    asyncHandle = download;
    while (!download->isDone()) {
        const float fraction = download->PercentComplete();
        if (progressBarImage) progressBarImage->SetFillAmount(fraction);
        ShowProgress("Downloading ...", "Downloading completed", fraction);
        co_await engine::NextFrame();
    }
    if (download->Status() == engine::AsyncOperationStatus::Succeeded) {
        // However few frames the download took, the same steps lead up to its end.
        ShowProgress("Downloading ...", "Downloading completed", 1);
        ShowProgress("Loading completed");
    } else
        engine::Log::Warning("tile content download failed: " + download->error());
    // The local handle keeps the download reachable even if asyncHandle was replaced meanwhile;
    // the member is cleared only if it still refers to this download.
    content_->Release(download);
    if (asyncHandle == download) asyncHandle.reset();
    FadeOutBar();
    StartRoutine(HandOver());
}

void AddressableManager::FadeOutBar() {
    // Both ways must end with the flag set, since HandOver waits for it without a time limit. With
    // no bar to fade, it is set at once.
    if (!progressBar) {
        gameIconLoadStatus = true;
        return;
    }
    engine::Tween::Fade(progressBar.get(), 0.0f, 0.5f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { gameIconLoadStatus = true; });
}

engine::Routine AddressableManager::HandOver() {
    co_await engine::WaitUntil([this] { return gameIconLoadStatus; });
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    co_await WaitForInternet();
    // Cleared just before sign-in. Until then ReceivePlayerData only stores its token, and this
    // sign-in picks it up.
    chainRunning_ = false;
    if (showSignIn) showSignIn();
}

void AddressableManager::ReceivePlayerData(const std::string& jsonData) {
    auto data = ReadPlayerData(jsonData);
    // Data that cannot be read leaves the stored token and lobby code as they were.
    if (!data) return;
    {
        engine::Prefs::Batch batch;
        engine::Prefs::SetString("REFRESH_TOKEN", data->refreshToken);
        GlobalUtils::StoreLobbyCode(data->lobbyCode);
    }
    engine::Prefs::Save();
    // The chain already on its way signs in with the stored token; one run is enough.
    if (!chainRunning_) StartRoutine(ContentCheck());
}

// Reads gameCode, so that must be set before the call. The kept handle is what Load and
// ActivateLoadedScene go by.
void AddressableManager::LoadScene() {
    handle = content_->LoadSceneAsync(gameCode, false);
    engine::Transcript::Emit("scene preload", {{"name", gameCode}});
}

void AddressableManager::Load() {
    if (handle) {
        OnNextScene();
        return;
    }
    StartRoutine(LoadStoredStructureGame());
}

engine::Routine AddressableManager::LoadStoredStructureGame() {
    gameCode = Classes::instance ? Classes::instance->slotGameStructureDetailsRes.code : "";
    // Failures before LoadScene leave the handle unset, so the next Load goes through these steps
    // again.
    auto fail = [this](const std::string& why) {
        engine::Log::Warning("game scene " + gameCode + " could not be loaded: " + why);
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        ShowDialog(ConstantMessages::TitleOopsMsg, ConstantMessages::UnknownErrorCodeMsg);
    };
    if (gameCode.empty() || !co_await EnsureCatalogue()) {
        fail("no content catalogue");
        co_return;
    }
    if (content_->GetDownloadSize(gameCode) > 0) {
        co_await WaitForInternet();
        const engine::ContentHandle download = content_->DownloadDependencies(gameCode);
        while (!download->isDone()) co_await engine::NextFrame();
        // Status and error text are read before the handle is released, as the failure message
        // below still needs them.
        const bool ok = download->Status() == engine::AsyncOperationStatus::Succeeded;
        const std::string error = download->error();
        content_->Release(download);
        if (!ok) {
            fail(error);
            co_return;
        }
    }
    LoadScene();
    OnNextScene();
}

void AddressableManager::CancelPreload() {
    if (!handle) return;
    // A load still in progress is cancelled before its handle is released. Clearing the handle
    // afterwards keeps Load from taking it for a preloaded scene.
    if (auto load = handle->sceneLoad(); load && !load->isDone)
        engine::SceneManager::CancelLoad(load);
    content_->Release(handle);
    handle.reset();
}

void AddressableManager::HideOverlay() {
    if (canvasGroup) canvasGroup->alpha = 0;
    if (canvasReff) canvasReff->SetEnabled(false);
}

void AddressableManager::OnNextScene() {
    if (canvasReff) canvasReff->SetEnabled(true);
    auto next = [this] {
        if (GlobalData::isGameInPortraitMode && OrientationManager::Instance)
            OrientationManager::Instance->ChangeScene();
        else
            ChangeScene();
    };
    if (!canvasGroup) {
        next();
        return;
    }
    // The switch starts only when the overlay is fully opaque, after 1.2 seconds, so the change of
    // scene happens out of sight.
    engine::Tween::Fade(canvasGroup.get(), 1.0f, 1.2f)
        .SetEase(engine::Ease::Linear)
        .OnComplete(next);
}

void AddressableManager::ChangeScene() {
    StartRoutine(ActivateLoadedScene());
}

engine::Routine AddressableManager::ActivateLoadedScene() {
    engine::SceneHandle load = handle;
    while (load && !load->isDone()) co_await engine::NextFrame();
    if (!load || load->Status() != engine::AsyncOperationStatus::Succeeded) {
        engine::Log::Warning("game scene " + gameCode + " could not be loaded");
        if (liftLaunchBlocker) liftLaunchBlocker();
        // Called on failure as well, because it fades the overlay out; otherwise the cover would
        // stay over the scene that is still showing.
        OnNewSceneLoaded();
        co_return;
    }
    GameIconAddressableRelease();
    auto activation = load->ActivateAsync();
    // A missing activation counts as finished, so the wait cannot hang on it.
    co_await engine::WaitUntil([activation] { return !activation || activation->isDone; });
    OnNewSceneLoaded();
}

void AddressableManager::OnNewSceneLoaded() {
    if (canvasGroup)
        engine::Tween::Fade(canvasGroup.get(), 0.0f, 1.5f)
            .SetEase(engine::Ease::Linear)
            .SetId("AddressbleSceneLoad")
            .OnComplete([canvas = canvasReff] {
                // The lambda holds a reference to the canvas, not the manager, and tests it
                // because the canvas may be destroyed during the 1.5 second fade.
                if (canvas) canvas->SetEnabled(false);
            });
    if (SceneLoader::instance)
        if (engine::Scene* active = engine::SceneManager::GetActiveScene())
            SceneLoader::instance->currentScene = active->name;
}

// Returns -1 for text that is not a whole number in range: "+7" gives 7, while "12a" and
// "2147483648" give -1. The text "-1" gives the same value, so the result suits callers that want
// no negative numbers.
int AddressableManager::TryParseInt(const std::string& str) {
    if (str.empty()) return -1;
    size_t i = str[0] == '-' || str[0] == '+' ? 1 : 0;
    if (i == str.size()) return -1;
    int64_t value = 0;
    for (; i < str.size(); ++i) {
        if (str[i] < '0' || str[i] > '9') return -1;
        value = value * 10 + (str[i] - '0');
        // Checking after each digit keeps the value within 32 bits before the next multiplication,
        // so the 64-bit sum cannot overflow however long the text is.
        if (value > INT32_MAX) return -1;
    }
    return str[0] == '-' ? -int(value) : int(value);
}

namespace {
std::shared_ptr<engine::Material> BlurMaterial() {
    static auto blur = std::make_shared<engine::Material>("UI_Blur/BlurImage");
    return blur;
}
}  // namespace

void AddressableManager::GetImage(engine::Image* itemImage, const std::string& photoId) {
    // A cached photo ends the call with the image untouched; ForgetPlayerPhoto must run before
    // another photo can be loaded.
    if (HasPlayerPhoto() || !itemImage) return;
    const auto* avatars =
        CommonScreenControl::instance ? &CommonScreenControl::instance->profilePicList : nullptr;
    // An empty id or "null" picks avatar 2. With 5 avatars, "4" picks the last one, while "5" or
    // "abc" goes on to the upload address.
    int index = photoId.empty() || photoId == "null" ? 2 : TryParseInt(photoId);
    if (avatars && index >= 0 && index < int(avatars->size())) {
        currentSelectedPlayerPhoto = index;
        PlayerPhotoSprite = (*avatars)[size_t(index)];
        itemImage->sprite = PlayerPhotoSprite;
        itemImage->material.reset();
        return;
    }
    currentSelectedPlayerPhoto = -1;
    StartRoutine(GetImageFromURL(itemImage, WebApiUrls::BaseURL + "auth/v1/file/upload/" +
                                                WebRequest::EscapeURL(photoId) + "/profile.jpg"));
}

// The image reference and the address are taken by value because the coroutine outlives the
// caller's arguments.
engine::Routine AddressableManager::GetImageFromURL(engine::Ref<engine::Image> itemImage,
                                                    std::string url) {
    auto texture = co_await WebRequest::GetRemoteTexture(url);
    if (!texture) co_return;
    PlayerPhoto = texture;
    engine::Sprites::Set("player_photo", texture);
    // The image may have gone during the download. The picture is cached before this test, so it
    // is kept either way.
    if (!itemImage) co_return;
    itemImage->sprite = "player_photo";
    const bool verified =
        Classes::instance && Classes::instance->playerProfRes.player.photoVerified;
    if (verified)
        itemImage->material.reset();
    else
        itemImage->material = BlurMaterial();
}

void AddressableManager::SetProfilePhotoMaterial(engine::Image* headerProPic) {
    if (!headerProPic) return;
    const bool verified =
        Classes::instance && Classes::instance->playerProfRes.player.photoVerified;
    // An index of -1 stands for an uploaded picture, and only those are blurred until verified;
    // built-in avatars are shown sharp.
    if (currentSelectedPlayerPhoto == -1 && !verified)
        headerProPic->material = BlurMaterial();
    else
        headerProPic->material.reset();
}

void AddressableManager::ForgetPlayerPhoto() {
    PlayerPhoto.reset();
    PlayerPhotoSprite.clear();
    currentSelectedPlayerPhoto = -1;
}

const std::string* AddressableManager::GetGameIcon(const std::string& code) const {
    auto it = skeletonassetsDirectory.find(code);
    // The pointer leads into the map and is valid only until GameIconAddressableRelease clears it,
    // so callers should not keep it across a scene switch.
    return it == skeletonassetsDirectory.end() ? nullptr : &it->second;
}

void AddressableManager::GameIconAddressableRelease() {
    if (skeletonloadHandle) content_->Release(skeletonloadHandle);
    skeletonloadHandle.reset();
    skeletonassetsDirectory.clear();
}

void AddressableManager::backToslpesh() {
    if (instance) {
        // GetImage does nothing while a photo is cached, so without this the next sign-in would
        // still show the previous player's picture.
        instance->ForgetPlayerPhoto();
        instance->CancelPreload();
    }
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // Already on the splash, no scene is loaded and so no new start-up chain runs; sign-in has to
    // be called directly.
    if (active && active->name == "SplashScene") {
        if (showSignIn) showSignIn();
        return;
    }
    // The splash scene's own start-up chain signs in again; calling the login step here as
    // well would run it twice.
    if (engine::IsPortrait(engine::Screen::orientation()) && OrientationManager::Instance)
        OrientationManager::Instance->ShowLoading(engine::ScreenOrientation::LandscapeLeft, 0);
    if (SceneLoader::instance)
        SceneLoader::instance->OnNextScene("SplashScene");
    else if (engine::SceneManager::Has("SplashScene"))
        engine::SceneManager::LoadScene("SplashScene");
}

}  // namespace client
