/*
 * Flips the slot view on a button click by tweening camera size, spin button and panels together
 * over the same time, skipping parts that are not set.
 */
#include "client/slots/FullScreenController.h"

#include "engine/Tween.h"

namespace client {

void FullScreenController::Start() {
    if (fullScreenButton)
        fullScreenButton->onClick.AddListener(this, [this] { OnFullscreenClick(); });
}

void FullScreenController::OnFullscreenClick() {
    const bool toFull = !isFullscreen;
    // A smaller orthographic size shows less: 3.85 against 5 is 77 percent of the height.
    if (mainCam)
        engine::Tween::Field<&SlotCamera::orthographicSize>(mainCam.get(), toFull ? camSize : 5.0f,
                                                            kMoveSeconds);
    if (spinBtnRect)
        engine::Tween::AnchorPos(spinBtnRect.get(),
                                 toFull ? engine::Vec2{770, 214} : engine::Vec2{663, 64},
                                 kMoveSeconds);
    if (headerPanel) engine::Tween::AnchorPosY(headerPanel.get(), toFull ? 150 : 0, kMoveSeconds);
    if (footerPanel) engine::Tween::AnchorPosY(footerPanel.get(), toFull ? -150 : 0, kMoveSeconds);
    // Flips at once, so a click during the move already heads back.
    isFullscreen = toFull;
}

}  // namespace client
