#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "client/core/ApiView.h"
#include "client/core/StartupRules.h"
#include "client/core/WebRequest.h"
#include "client/records/account/UpdateModule.h"
#include "engine/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace client {

// Downloadable content: the splash start-up chain (connection, version gate, the lobby's
// tile content with a progress bar, hand-over to sign-in), the lobby's tile animations by
// game code, and the way back to the splash scene.
class AddressableManager : public ApiView {
  public:
    static inline engine::Ref<AddressableManager> instance;
    // The screens above core that the chain hands over to, filled in when the app is
    // composed; an empty one has no screen to reach. The sign-in screen's entry (the stored
    // token signs in, else the login canvas shows):
    static inline std::function<void()> showSignIn;
    // A game scene that failed to load lifts the lobby's tap blocker:
    static inline std::function<void()> liftLaunchBlocker;

    std::string gameIconLabelName = "GameIcon";
    engine::Ref<engine::CanvasGroup> progressBar;
    engine::Ref<engine::Image> progressBarImage;
    engine::Ref<engine::Text> percentageText;
    engine::ContentHandle asyncHandle;
    bool gameIconLoadStatus = false;
    // Where the content catalogue lives; empty: the API's "content/".
    std::string contentBaseUrl;
    // The phone splash's start-up chain runs when the manager starts; the browser splash
    // signs in from the page and needs the manager without it.
    bool runStartupChain = true;

    std::string gameCode;
    engine::SceneHandle handle;
    // The overlay that covers a game scene switch.
    engine::Ref<engine::Canvas> canvasReff;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // The lobby tiles' animations by game code, each keyed by its own asset name.
    std::map<std::string, std::string> skeletonassetsDirectory;
    engine::ContentHandle skeletonloadHandle;

    // Starts loading the game scene at gameCode in the background, not activated.
    void LoadScene();
    // The game session is ready: switch to the loaded scene behind the overlay. With nothing
    // preloaded (no lobby launched the game) the stored structure's game is fetched and
    // loaded first.
    void Load();
    void OnNextScene();
    // Waits for the background load and activates it (a portrait game comes here after the
    // rotate prompt).
    void ChangeScene();
    void OnNewSceneLoaded();
    // Drops a game scene preloaded but never shown, so it no longer holds later switches.
    void CancelPreload();
    // Hides the game-switch overlay at once (a scene switch cut its fade short).
    void HideOverlay();
    // The cached profile photo (a built-in avatar's sprite name or a downloaded picture).
    std::shared_ptr<engine::Texture2D> PlayerPhoto;
    std::string PlayerPhotoSprite;
    int currentSelectedPlayerPhoto = -1;
    // Shows the player's photo: built-in avatar k for a numeric id below the avatar count
    // (avatar 2 when there is none), else the uploaded picture with that id.
    void GetImage(engine::Image* itemImage, const std::string& photoId);
    void SetProfilePhotoMaterial(engine::Image* headerProPic);
    static int TryParseInt(const std::string& str);
    bool HasPlayerPhoto() const { return PlayerPhoto || !PlayerPhotoSprite.empty(); }
    void ForgetPlayerPhoto();

    void CallUpdateBuild();
    void RecallAPIUpdateBuild() { CallUpdateBuild(); }
    void ReceivePlayerData(const std::string& jsonData);
    const std::string* GetGameIcon(const std::string& code) const;
    void GameIconAddressableRelease();
    // Returns to the splash scene, which signs in again.
    static void backToslpesh();
    // The manager's object with the overlay of game scene switches; the splash's progress
    // pieces are the caller's to set.
    static AddressableManager* Create(bool startupChain);

    engine::Content& content() { return *content_; }
    // True once the content catalogue is in; fetches it when missing, unless the last failed
    // fetch is too recent (the wait doubles from 2 s up to a minute).
    engine::Task<bool> EnsureCatalogue();

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine StartupChain();
    engine::Routine UpdateBuild();
    engine::Routine ContentCheck();
    engine::Routine Download();
    engine::Routine HandOver();
    engine::Routine ActivateLoadedScene();
    engine::Routine LoadStoredStructureGame();
    engine::Routine GetImageFromURL(engine::Ref<engine::Image> itemImage, std::string url);
    void OnWebReqMessage(const std::string& msg, bool value, const WebExchange* www);
    void ErrorHandlingPopUp(int64_t responseCode);
    void VersionGate();
    void SimulatedFill();
    void FadeOutBar();
    void ShowProgress(const std::string& text);
    // The bar's text at this fraction; the transcript gets each tenth once it is reached.
    void ShowProgress(const char* doing, const char* done, float fraction);

    struct CatalogueFetch {
        engine::ContentHandle running;
        int64_t nextTryUs = 0;
        double backOffSeconds = 0;
    };
    static constexpr double kCatalogueFirstBackOff = 2;
    static constexpr double kCatalogueMaxBackOff = 60;

    std::shared_ptr<engine::Content> content_;
    // Shared with later copies, as the content is.
    std::shared_ptr<CatalogueFetch> catalogueFetch_;
    bool chainRunning_ = false;
    std::string lastProgress_;
    ProgressTenths progressTenths_;
};

}  // namespace client
