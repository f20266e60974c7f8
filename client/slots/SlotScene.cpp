/*
 * Registers a scene for each slot game code and builds all of them with the same function, which
 * puts together the reels, panels, effects, jackpots, pop-ups and bonus loader under a single
 * root. The scene's name is the only input that tells the games apart: it picks the controller
 * class, the theme and the bonus list. The builders share state through the controller and through
 * objects found under the root, so their order matters: the info panel needs the panels, and the
 * per-game extras need the pop-up canvas.
 */
#include "client/slots/SlotScene.h"

#include "client/lobby/GameLaunch.h"
#include "client/slots/GameInitializationAPIHandling.h"
#include "client/slots/SlotAPIController.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotSceneCoins.h"
#include "client/slots/SlotSceneEffects.h"
#include "client/slots/SlotSceneParts.h"
#include "engine/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace client {

namespace {

constexpr const char* kSlotGameCodes[] = {"HRNS", "RJMR", "PLOV", "DWQ",  "ZNLU", "VLTX", "BRMV",
                                          "SLTR", "RNGM", "MDWK", "DPMW", "HVRA", "QLLN", "GRVL",
                                          "LMFS", "PWMT", "FRZL", "HWLR", "RLCN", "GLNT", "FNGM",
                                          "LNTR", "ORCL", "SMBR", "SNDG", "OPLZ", "YLMK", "LSSR", "KCKB", "ANDR", "ARNX", "TZLK", "CNTB", "CLVK", "CLVR", "TSKN"};

void Build(engine::Scene& scene) {
    auto* root = engine::GameObject::CreateUI("SlotGame");
    // The root stays inactive until the last line, so components wake only once the references
    // between them are set.
    root->SetActive(false);
    root->rectTransform()->sizeDelta = {1920, 1080};
    root->AddComponent<engine::Canvas>()->sortingOrder = 0;
    SlotController* controller = AddSlotController(root, scene.name);
    root->AddComponent<SlotAPIController>();

    BuildSlotReels(root, controller);
    auto* frameDimmer = engine::GameObject::Create("SlotFrameDimmer", root);
    auto* frameSprite = frameDimmer->AddComponent<engine::SpriteRenderer>();
    frameSprite->sprite = "slot_frame_dimmer";
    frameSprite->color.a = 0;
    frameSprite->sortingOrder = 5;
    controller->translucentPanelSlotFrame = frameSprite;
    BuildSlotWinPresentation(root, controller);
    BuildSlotPanels(root, controller);
    BuildSlotEffectsAndInfo(root, controller);
    BuildSlotCoinsAndJackpots(root, controller);

    // Over the panels, under the pop-ups: dims the screen while a pop-up shows.
    auto* dimmer = engine::GameObject::CreateUI("FullScreenDimmer", root);
    // Anchors on opposite corners with a zero sizeDelta stretch the dimmer over the whole root.
    dimmer->rectTransform()->anchorMin = {0, 0};
    dimmer->rectTransform()->anchorMax = {1, 1};
    dimmer->rectTransform()->sizeDelta = {0, 0};
    auto* dimmerImage = dimmer->AddComponent<engine::Image>();
    dimmerImage->sprite = "full_screen_dimmer";
    dimmerImage->color = {0, 0, 0, 0};
    // It covers the whole screen even while transparent, so as a raycast target it would take the
    // clicks meant for the panels below.
    dimmerImage->raycastTarget = false;
    controller->imgFullScreenTranslucent = dimmerImage;
    BuildSlotPopups(root, controller);
    BuildSlotGameExtras(root, controller, scene.name);
    // The scene's name is its game code, which picks the game's bonus list.
    BuildSlotBonusLoader(root, controller, scene.name);
    root->SetActive(true);
}

}  // namespace

// The span views a constant with static lifetime, so callers may keep it.
std::span<const char* const> SlotGameCodes() {
    return kSlotGameCodes;
}

void RegisterSlotScenes() {
    for (const char* code : kSlotGameCodes) engine::SceneManager::Register(code, Build);
    GameLaunch::slotChain = [](const std::string& gameId, bool containsJackPot,
                               const std::string& currency) {
        GameInitializationAPIHandling::Launch(gameId, containsJackPot, currency);
    };
}

}  // namespace client
