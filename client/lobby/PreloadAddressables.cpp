/*
 * Takes a lobby tile from the content check to the launch. Start asks how many bytes are missing
 * and shows either the size or the play control; OnAssetDownloading runs a routine that draws the
 * progress frame by frame and raises CompletionEvent, on which CompletedDownload releases the
 * handle and shows play. LoadScene sets the launch flags and plays the tap animation, and Route
 * runs when that ends, choosing the launch path by client kind, stored currency and orientation.
 * DownloadFlagManager keeps the codes being downloaded, so Start can take up a download that is
 * still listed.
 */
#include "client/lobby/PreloadAddressables.h"

#include <cmath>
#include <cstdio>

#include "client/core/AddressableManager.h"
#include "client/core/AudioManager.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/DownloadFlagManager.h"
#include "client/core/GlobalData.h"
#include "client/core/OrientationManager.h"
#include "client/core/StartupRules.h"
#include "client/lobby/CurrencyPlaySelectionPopup.h"
#include "client/lobby/GameLaunch.h"
#include "client/lobby/TileManager.h"
#include "client/lobby/ViewLobbyCanvas.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"

namespace client {

namespace {

constexpr const char* kCurrencyKey = "LastSelectedCurrencyToPlay";

void SetShown(engine::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

void SetShown(engine::GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}

// Empty text counts as blank too, since the search then also finds nothing: a space and a line
// break give true, " a" gives false.
bool Blank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

std::string PreloadAddressables::SizeToString(int64_t size) {
    // The client:: prefix picks the free function; without it the member would call itself without
    // end.
    return client::SizeToString(size);
}

void PreloadAddressables::Start() {
    if (!isPlayable) {
        SetShown(infoBtn.get(), false);
        SetShown(downloadBtn.get(), false);
        isAddressableScene = false;
        SetShown(commingSoonBanner.get(), true);
        return;
    }
    // Has to be set before OnAssetDownloading, which does nothing while it is false.
    isAddressableScene = true;
    // A listed code has not been completed yet, so the tile goes straight back to downloading
    // without asking for the size.
    if (DownloadFlagManager::Instance && DownloadFlagManager::Instance->IsInDownloading(gameCode)) {
        engine::Log::Info("call OnAssetDownloading");
        OnAssetDownloading();
        return;
    }
    QueryDownloadSize();
}

void PreloadAddressables::QueryDownloadSize() {
    AddressableManager* manager = AddressableManager::instance.get();
    // Without a catalogue there is no answer, and the tile stays as it is.
    if (!manager || !manager->content().IsReady()) return;
    downloadSize = manager->content().GetDownloadSize(gameCode);
    // Zero bytes means the content is already on the device, so the tile skips the download step.
    if (downloadSize == 0) {
        SetShown(downloadBtn.get(), false);
        ShowPlay();
        return;
    }
    if (sizeTxt) sizeTxt->SetText(SizeToString(downloadSize));
    engine::Transcript::Emit("tile content",
                             {{"game", gameCode}, {"size", SizeToString(downloadSize)}});
}

void PreloadAddressables::ShowPlay() {
    SetShown(progressText.get(), false);
    SetShown(loadingBar.get(), false);
    SetShown(play.get(), true);
    SetShown(bgClick.get(), false);
    if (sizeTxt) sizeTxt->SetText("");
    engine::Transcript::Emit("tile ready", {{"game", gameCode}});
}

void PreloadAddressables::OnAssetDownloading() {
    if (!isAddressableScene) return;
    SetShown(downloadBtn.get(), false);
    SetShown(loadingBase.get(), true);
    if (bgClick) bgClick->color = {0, 0, 0, 0.8f};
    StartRoutine(CheckTheDownloadFileStatusAsync());
}

void PreloadAddressables::ShowProgress(float fraction) {
    // Rounds to a whole percent with at least two digits: 0.07 gives "07%", 0.456 gives "46%" and
    // 1 gives "100%".
    const auto percentText = [](double f) {
        char text[16];
        std::snprintf(text, sizeof text, "%02ld%%", std::lround(f * 100));
        return std::string(text);
    };
    if (progressText) progressText->SetText(percentText(fraction));
    // Each tenth once reached, so the lines do not follow how many bytes a frame happened to see.
    for (int percent : progressTenths_.Reached(fraction))
        engine::Transcript::Emit(
            "download progress",
            {{"game", gameCode},
             {"text", engine::TranscriptValue::Quoted(percentText(percent / 100.0))}});
}

engine::Routine PreloadAddressables::CheckTheDownloadFileStatusAsync() {
    engine::Log::Info("download of " + gameCode + " starts");
    co_await GameLaunch::WaitForInternet();
    // Held as a Ref so the check after the catalogue wait can tell whether the manager went away
    // meanwhile.
    const engine::Ref<AddressableManager> manager = AddressableManager::instance;
    if (!manager) {
        DownloadFailed("no content manager");
        co_return;
    }
    // A catalogue that failed at start is asked for again here, so the lobby recovers.
    if (!co_await manager->EnsureCatalogue() || !manager) {
        DownloadFailed("no content catalogue");
        co_return;
    }
    const engine::ContentHandle download = manager->content().DownloadDependencies(gameCode);
    // Kept in the member because CompletedDownload needs it for the release.
    asyncHandle = download;
    if (DownloadFlagManager::Instance) DownloadFlagManager::Instance->AddAssetKey(gameCode);
    // The ring never runs backwards, while the text follows the raw value: readings of 0.4, 0.3
    // and 0.5 leave the ring at 0.4, 0.4 and 0.5 but print 40%, 30% and 50%.
    float best = 0;
    while (!download->isDone()) {
        const float p = download->PercentComplete();
        ShowProgress(p);
        if (p >= best) {
            best = p;
            if (loadingBar) loadingBar->SetFillAmount(p);
            // The edge marker follows the end of the ring: a fill of 0.25 gives 90 degrees,
            // applied as -90 around z.
            edgeAngle = (loadingBar ? loadingBar->fillAmount() : p) * 360;
            if (edgeRectParent) edgeRectParent->transform()->localEulerAngles = {0, 0, -edgeAngle};
        }
        co_await engine::NextFrame();
    }
    if (download->Status() == engine::AsyncOperationStatus::Succeeded) {
        // The loop can end before it has read a full 100 percent, so the last step is shown here.
        ShowProgress(1);
        engine::Transcript::Emit("download done", {{"game", gameCode}});
        CompletionEvent.Invoke(true);
        co_return;
    }
    DownloadFailed(download->error());
}

// Back to the downloadable state, so that the player can start again; the code stays listed
// as downloading, so a later lobby visit retries at once.
void PreloadAddressables::DownloadFailed(const std::string& why) {
    engine::Log::Warning("download of " + gameCode + " failed: " + why);
    engine::Transcript::Emit("download failed", {{"game", gameCode}});
    if (loadingBar) loadingBar->SetFillAmount(0);
    SetShown(downloadBtn.get(), true);
    SetShown(loadingBase.get(), false);
    if (bgClick) bgClick->color.a = 0;
    // The player tapped for this download and is told it did not happen.
    CommonUIDialogBox::OnDialogBoxGenerated(ConstantMessages::TitleOopsMsg,
                                            ConstantMessages::UnknownErrorCodeMsg, {}, false, "OK");
}

void PreloadAddressables::CompletedDownload() {
    // The handle is released once and then reset, so a second call releases nothing.
    if (asyncHandle && AddressableManager::instance)
        AddressableManager::instance->content().Release(asyncHandle);
    asyncHandle.reset();
    ShowPlay();
    if (loadingBar) loadingBar->SetFillAmount(1);
    if (DownloadFlagManager::Instance) DownloadFlagManager::Instance->RemoveAssetKey(gameCode);
}

void PreloadAddressables::LoadScene() {
    CurrencyPlaySelectionPopup* popup = CurrencyPlaySelectionPopup::Instance.get();
    if (popup && popup->preventHit) popup->preventHit->SetActive(true);
    GlobalData::isGameInPortraitMode = isPortraitGame;
    ViewLobbyCanvas::HideSweepTokenSuggestionNotification();
    // The tween id is the same for all tiles, so a tap on another tile during the animation does
    // not start a second launch.
    if (!engine::Tween::IsTweening("ClickingEvent")) OnInfoButtonClick();
}

// The launch waits for the animation, as Route is its completion callback; the check for one
// already running is LoadScene's.
void PreloadAddressables::OnInfoButtonClick() {
    engine::Tween::PunchPosition(transform(), {0, effectScale, 0}, 0.15f, 10, 1)
        .SetEase(engine::Ease::OutBack)
        .SetId("ClickingEvent")
        .OnComplete([this] { Route(); });
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::uiClick);
}

// With isIosSeletion set there are three outcomes: no stored currency opens the choice popup, a
// stored one with a portrait game goes to OrientationManager, and otherwise the stored currency is
// selected and the scene is loaded from here. Without it the currency is always GAME_TOKEN, which
// is also written over the stored choice.
void PreloadAddressables::Route() {
    if (GlobalData::isIosSeletion) {
        const std::string stored = engine::Prefs::GetString(kCurrencyKey, "NA");
        if (stored == "NA") {
            GlobalData::SetIsFreshLaunch(false);
            if (CurrencyPlaySelectionPopup* popup = CurrencyPlaySelectionPopup::Instance.get())
                popup->ShowPopup(gameCode, gameID, containsJackPot, isPortraitGame, gameCategory);
            else
                GameLaunch::Fail("no currency choice in this scene");
            return;
        }
        if (isPortraitGame) {
            CurrencyPlaySelectionPopup* popup = CurrencyPlaySelectionPopup::Instance.get();
            // Switched on by LoadScene, and off again here before OrientationManager takes over.
            if (popup && popup->preventHit) popup->preventHit->SetActive(false);
            if (OrientationManager::Instance)
                OrientationManager::Instance->LoadGameForPortraitGames(
                    gameCode, gameID, containsJackPot, gameCategory);
            return;
        }
        GlobalData::SetSelectedTokenType(ParseSlotGameTokenType(stored));
    } else {
        engine::Prefs::SetString(kCurrencyKey, "GAME_TOKEN");
        GlobalData::SetSelectedTokenType(SlotGameTokenType::GAME_TOKEN);
    }
    StartRoutine(GameLaunch::LoadGameScene(gameCode, gameID, containsJackPot, gameCategory, true));
}

void PreloadAddressables::OnTileInfoClick() {
    TileManager* tiles = TileManager::Instance.get();
    if (!tiles) return;
    const std::string info = tiles->tileData.GetInfoByCode(gameCode);
    engine::Log::Info("Tile INFO" + info);
    // A game without info text, or a scene without the panel, leaves the click without effect.
    if (Blank(info) || !tiles->tileInfoPanel) return;
    tiles->tileInfoPanel->gameObject()->SetActive(true);
    tiles->tileInfoPanel->Open(info);
}

}  // namespace client
