#pragma once

#include <cstdint>
#include <string>

#include "client/core/StartupRules.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace client {

// One game tile of the lobby: finds out whether the game's content is on the device,
// downloads it with a progress ring, and launches the game from its play control.
class PreloadAddressables : public engine::Behaviour {
  public:
    // The game, set by the tile builder; gameCode also addresses the game's content.
    std::string gameID, gameName, gameCode, lobbyCode;
    std::string gameCategory;  // "KENO", a slot category, or "FISH" for the placeholder
    bool containsJackPot = false;
    bool isPublished = false;
    bool isPortraitGame = false;
    bool isPlayable = false;

    bool isAddressableScene = false;
    int64_t downloadSize = 0;  // bytes still to download
    engine::ContentHandle asyncHandle;
    float effectScale = 50;
    float edgeAngle = 0;
    // Raised with true when a download has succeeded; the tile binds CompletedDownload.
    engine::UiEvent<bool> CompletionEvent;

    engine::Ref<engine::Image> loadingBar;
    engine::Ref<engine::Image> loadingBase;
    engine::Ref<engine::Image> edgeRectParent;
    engine::Ref<engine::Image> bgClick;
    engine::Ref<engine::Image> play;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Text> sizeTxt;  // may be absent
    engine::Ref<engine::GameObject> downloadBtn;
    engine::Ref<engine::GameObject> infoBtn;
    engine::Ref<engine::GameObject> commingSoonBanner;

    void OnAssetDownloading();
    void LoadScene();
    void CompletedDownload();
    // The tap animation before every launch; the launch goes on when it ends.
    void OnInfoButtonClick();
    void OnTileInfoClick();
    static std::string SizeToString(int64_t size);

  protected:
    void Start() override;

  private:
    void QueryDownloadSize();
    void ShowPlay();
    void Route();
    engine::Routine CheckTheDownloadFileStatusAsync();
    void DownloadFailed(const std::string& why);
    void ShowProgress(float fraction);

    ProgressTenths progressTenths_;
};

}  // namespace client
