#pragma once

#include "engine/GameObject.h"

namespace client {

class BallFeedBackAnimation;
class ExtraBallGridNumberPanel;
class KenoGameBigWinPopUp;
class KenoGameExtraBallWinPopup;
class KenoGameMegaWinPopUp;
class KenoGameVeloricWinPopUp;
class RandomSpotPoolController;

// What the keno scene stages a result with; each piece is built under root (still inactive
// while the scene is built), with its templates under `templates`.
struct KenoPresentation {
    RandomSpotPoolController* pool = nullptr;
    BallFeedBackAnimation* feedback = nullptr;
    KenoGameBigWinPopUp* bigWin = nullptr;
    KenoGameMegaWinPopUp* megaWin = nullptr;
    KenoGameVeloricWinPopUp* veloricWin = nullptr;
    KenoGameExtraBallWinPopup* extraBall = nullptr;
    ExtraBallGridNumberPanel* extraBallGame = nullptr;
};

KenoPresentation BuildKenoPresentation(engine::GameObject* root, engine::GameObject* templates);
// The info pages, hidden until the footer's Info button shows them.
engine::GameObject* BuildKenoInfoPanel(engine::GameObject* root, engine::GameObject* templates);

}  // namespace client
