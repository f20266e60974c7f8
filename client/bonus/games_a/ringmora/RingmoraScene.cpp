/*
 * Builds the card game's object tree and fills in the references that Ringmora_BonusGameManager
 * works with: the deck, the card pictures, the buttons, the counters, the timer and the verdict
 * line. Parts that appear later start disabled or inactive, and the manager's routines switch them
 * on in turn.
 */
#include "client/bonus/games_a/ringmora/RingmoraScene.h"

#include <string>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/frame/BonusTimers.h"
#include "client/bonus/games_a/ringmora/Ringmora_BonusGameManager.h"
#include "client/core/SceneBuilding.h"
#include "engine/ui/Resources.h"

namespace client::ringmora {

namespace {

using engine::GameObject;
using scene::Picture;
using scene::UI;
using scene::Words;

// Moves one edge of a history card 8 to the left and the opposite edge 8 to the right, a lean of
// 16 over its height.
constexpr float kHistorySkew = 8;

}  // namespace

GameObject* BuildRingmoraBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("RingmoraBonus", "ringmora_background", &kit);
    auto* game = scene::AddBonusGame<Ringmora_BonusGameManager>(root);
    // Four colours of kRanks cards, all unopened. DrawCard hands out pointers into this list, so
    // it must not grow during a draw.
    for (int color = 0; color < 4; ++color)
        for (int rank = 0; rank < Ringmora_BonusGameManager::kRanks; ++rank)
            game->cardDataList.push_back({CardOption(rank), CardColor(color), "", "", false});

    Picture("Magician", root, "ringmora_magician", {500, 700}, {-600, -50});
    game->showCard = Picture("ShowCard", root, "", {260, 380}, {0, 60});
    // There is no sprite yet; CardRoutine sets one and then enables the picture.
    game->showCard->SetEnabled(false);
    GameObject* history = UI("History", root, {900, 160}, {0, -330});
    // Slot 0, the newest card, stands at the left at x -360 and slot 4 at 360.
    for (int i = 0; i < 5; ++i) {
        auto* card = UI(("HistoryCard_" + std::to_string(i + 1)).c_str(), history, {110, 150},
                        {-360 + float(i) * 180, 0})
                         ->AddComponent<SkewedImage>();
        card->raycastTarget = false;
        card->skewX = kHistorySkew;
        game->historyCards[size_t(i)] = card;
    }
    game->startButton = scene::Press("StartButton", root, "ringmora_start", {300, 120}, {0, -120});
    // Uses the manager's own sprite name, the one ActivateButtons puts back.
    game->higherButton =
        scene::Press("HigherButton", root, game->higherNormal.c_str(), {260, 110}, {550, 120});
    game->lowerButton =
        scene::Press("LowerButton", root, game->lowerNormal.c_str(), {260, 110}, {550, -40});
    Words("ChancesTitle", root, "RIGHT GUESSES", 32, {360, 50}, {-700, 470});
    game->chancesText = Words("Chances", root, "0/10", 52, {300, 70}, {-700, 410});
    Words("LivesTitle", root, "LIVES", 32, {300, 50}, {700, 470});
    game->livesText = Words("Lives", root, "3", 52, {300, 70}, {700, 410});

    GameObject* timerObject = UI("Timer", root, {300, 70}, {0, 470});
    auto* timer = timerObject->AddComponent<BonusForceFinishTimer>();
    timer->timeText = Words("TimeText", timerObject, "05:00", 44, {300, 70});
    // Opening sets the play time first and then switches this on.
    timerObject->SetActive(false);
    game->timerObj = timer;

    // From left to right: current card, words, previous card, equals sign. Verdict fills them in
    // before it shows the line.
    GameObject* verdict = UI("Verdict", root, {800, 160}, {0, 300});
    verdict->SetActive(false);
    game->vC1 = Picture("VC1", verdict, "", {90, 130}, {-300, 0});
    game->buttonText = Words("Words", verdict, "", 36, {300, 100}, {-110, 0});
    game->vC2 = Picture("VC2", verdict, "", {90, 130}, {80, 0});
    game->equalText = Words("Equal", verdict, "=", 60, {80, 100}, {200, 0})->gameObject();
    game->cardVisulizationObject = verdict;
    // Both marks share one place, as Verdict shows one of them at a time.
    game->correct =
        Picture("Correct", root, "ringmora_right", {100, 100}, {460, 300})->gameObject();
    game->inCorrect =
        Picture("InCorrect", root, "ringmora_wrong", {100, 100}, {460, 300})->gameObject();
    game->correct->SetActive(false);
    game->inCorrect->SetActive(false);
    engine::Image* grey = Picture("GreyImage", root, "ringmora_grey", {1920, 1080});
    // Fully clear at first; FinishGame fades it to 0.7, and closing the bonus fades it back to 0.
    grey->color = {0, 0, 0, 0};
    game->greyImage = grey;

    scene::KitFinishPopup(root, *kit);
    return root;
}

void RegisterRingmoraBonus() {
    engine::Resources::Register(kRingmoraTemplate, BuildRingmoraBonus);
}

}  // namespace client::ringmora
