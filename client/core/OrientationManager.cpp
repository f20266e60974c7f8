/*
 * Starts a portrait game and turns the screen for it. LoadGameForPortraitGames stores the game's
 * details in fields that Launch reads as it starts the scene load and the game's chain.
 * ChangeScene plays the rotate prompt and ends in HandOver, which turns the screen and has
 * AddressableManager change the scene. Turns made through ShowLoading end in ChangeOrientation,
 * which forces one orientation and later returns to auto-rotation within the directions it left
 * allowed.
 */
#include "client/core/OrientationManager.h"

#include "client/core/AddressableManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/AudioManager.h"
#include "client/core/CheckInternet.h"
#include "client/core/GlobalData.h"
#include "client/core/SceneLoader.h"
#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/Singleton.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"

namespace client {

using engine::ScreenOrientation;

void OrientationManager::Awake() {
    engine::Singleton::KeepFirstDestroyLater(Instance, this);
}

void OrientationManager::LoadGameForPortraitGames(const std::string& _gameCode,
                                                  const std::string& _gameID, bool _containsJackPot,
                                                  const std::string& _gameCategory) {
    gameCode = _gameCode;
    gameID = _gameID;
    containsJackPot = _containsJackPot;
    gameCategory = _gameCategory;
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::menuOpen);
    // Restores the currency last played before the launch begins; GAME_TOKEN stands in when none
    // was stored.
    GlobalData::SetSelectedTokenType(ParseSlotGameTokenType(
        engine::Prefs::GetString("LastSelectedCurrencyToPlay", "GAME_TOKEN")));
    StartRoutine(Launch());
}

// Polls the connection once a frame with no time limit, so an offline launch simply waits here.
engine::Routine OrientationManager::Launch() {
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    if (CheckInternet::instance) CheckInternet::instance->CheckInternetByCourutine();
    while (!CheckInternet::Available()) co_await engine::NextFrame();
    if (AddressableManager* manager = AddressableManager::instance.get()) {
        // LoadScene takes no argument, so the code has to be on the manager before the call.
        manager->gameCode = gameCode;
        manager->LoadScene();
    }
    // The game's initialisation chain (slot or keno) takes over from here and calls
    // AddressableManager::Load once the game session exists; without a chain the launch
    // fails cleanly instead of leaving the busy overlay up.
    if (startGameChain)
        startGameChain(gameCode, gameID, gameCategory == "KENO" ? false : containsJackPot,
                       gameCategory);
}

// With the default orientationTime of 7 the prompt lasts at most 0.8 + 1.5 + 7 = 9.3 seconds. If
// the panel, its CanvasGroup or the image is missing, the handover starts at once.
void OrientationManager::ChangeScene() {
    const RotatePrompt prompt = rotatePrompt ? rotatePrompt() : RotatePrompt{};
    engine::GameObject* panel = prompt.panel;
    engine::GameObject* image = prompt.image;
    auto* group = panel ? panel->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!panel || !group || !image) {
        StartRoutine(HandOver());
        return;
    }
    panel->SetActive(true);
    auto sequence = engine::Tween::Sequence(this).SetId("OrientationChange");
    // Only the turn and the hold watch the device; the fade-in does not end the prompt early.
    auto turnedUpright = [this] {
        // Reads how the device is held, not the screen's orientation, which HandOver changes only
        // later. The sequence is killed before the handover so that its later updates do not start
        // another one.
        if (engine::Device::physicalOrientation() != engine::DeviceOrientation::Portrait) return;
        engine::Tween::Kill("OrientationChange");
        StartRoutine(HandOver());
    };
    // The last step fades to the alpha the first step already reached, so it changes nothing
    // visible and serves as a timed hold.
    sequence.Append(engine::Tween::Fade(group, 1.0f, 0.8f))
        .Append(engine::Tween::LocalRotate(image->transform(), {0, 0, 0}, 1.5f)
                    .SetEase(engine::Ease::InOutSine)
                    .OnUpdate(turnedUpright))
        .Append(engine::Tween::Fade(group, 1.0f, float(orientationTime)).OnUpdate(turnedUpright))
        .OnComplete([this] { StartRoutine(HandOver()); });
}

// The prompt stays up until the connection is back. It is asked for again after the wait, so no
// panel pointer is kept across frames.
engine::Routine OrientationManager::HandOver() {
    while (!CheckInternet::Available()) co_await engine::NextFrame();
    if (rotatePrompt)
        if (engine::GameObject* panel = rotatePrompt().panel) panel->SetActive(false);
    ShowLoading(ScreenOrientation::Portrait, 0);
    if (AddressableManager* manager = AddressableManager::instance.get()) manager->ChangeScene();
}

// Eases the overlay's scaling to follow width (0) for LandscapeLeft or height (1) otherwise, over
// one second. The second argument is unused: the turn starts at once, alongside the tween.
void OrientationManager::ShowLoading(ScreenOrientation target, float) {
    if (SceneLoader* loader = SceneLoader::instance.get())
        if (engine::CanvasScaler* scaler = loader->canvasScaler.get()) {
            engine::Ref<engine::CanvasScaler> ref(scaler);
            engine::Tween::Float(scaler, scaler->matchWidthOrHeight,
                                 target == ScreenOrientation::LandscapeLeft ? 0.0f : 1.0f, 1.0f,
                                 [ref](float v) {
                                     if (ref) ref->matchWidthOrHeight = v;
                                 });
        }
    ChangeOrientation(target);
}

void OrientationManager::ChangeOrientation(ScreenOrientation target) {
    // All three directions are allowed first, then narrowed, so limits left by an earlier call do
    // not survive. After a portrait turn, for instance, both landscapes are off and a landscape
    // turn needs them back.
    engine::Screen::SetAutorotateToPortrait(true);
    engine::Screen::SetAutorotateToLandscapeLeft(true);
    engine::Screen::SetAutorotateToLandscapeRight(true);
    double wait;
    if (engine::IsLandscape(target)) {
        engine::Screen::SetAutorotateToPortrait(false);
        // Either landscape is forced to the left one; once auto-rotation resumes, the player may
        // turn to the right one too.
        target = ScreenOrientation::LandscapeLeft;
        wait = 2;
    } else {
        engine::Screen::SetAutorotateToLandscapeLeft(false);
        engine::Screen::SetAutorotateToLandscapeRight(false);
        wait = 5;
    }
    engine::Screen::SetOrientation(target);
    // A second change within the wait schedules a second switch; both run.
    static int serial = 0;
    // The growing number gives each delayed call its own name, such as setScreenOrientation1 and
    // then setScreenOrientation2.
    Invoke("setScreenOrientation" + std::to_string(++serial), wait,
           [this] { setScreenOrientation(); });
}

void OrientationManager::setScreenOrientation() {
    engine::Screen::SetOrientation(ScreenOrientation::AutoRotation);
}

// Forces no orientation: it allows all three directions and switches to auto-rotation 0.2 seconds
// later.
void OrientationManager::changeOrintetionOnSkrill() {
    engine::Screen::SetAutorotateToPortrait(true);
    engine::Screen::SetAutorotateToLandscapeLeft(true);
    engine::Screen::SetAutorotateToLandscapeRight(true);
    Invoke("changeOrintetionOnSkrill", 0.2, [this] { setScreenOrientation(); });
}

// Reads the flag without flipping it, so repeated calls ask for the same orientation until the
// flag is changed elsewhere.
void OrientationManager::skrillChangeOrientation() {
    ChangeOrientation(skrillSceneOrientation ? ScreenOrientation::Portrait
                                             : ScreenOrientation::LandscapeLeft);
}

}  // namespace client
