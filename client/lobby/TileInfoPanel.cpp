/*
 * Animates an information panel in and out by running a backdrop fade and a panel scale side by
 * side, each direction under its own sequence id. Close looks up both ids before it starts, so it
 * cannot cut into a running animation. When closing ends the object is deactivated, and Open does
 * not activate it again itself.
 */
#include "client/lobby/TileInfoPanel.h"

#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/UiTweens.h"

namespace client {

namespace {
constexpr const char* kOpenId = "InfoOpen";
constexpr const char* kCloseId = "InfoClose";
}  // namespace

void TileInfoPanel::Open(const std::string& info) {
    // The text is the scene's own, never the server's, so it may carry markup.
    if (infoText) infoText->SetText(info);
    engine::Transcript::Emit("tile info", {{"text", engine::TranscriptValue::Quoted(info)}});
    // The text is already set here, so a missing panel or backdrop costs only the animation.
    if (!panel || !transculateImage) return;
    panel->transform()->localScale = {0, 0, 0};
    transculateImage->color.a = 0;
    // Both tweens start together and the sequence lasts 0.5 seconds, the longer of the two.
    // OutBack carries the scale slightly past 1 before it settles.
    engine::Tween::Sequence(this)
        .SetId(kOpenId)
        .Append(
            engine::Tween::Fade(transculateImage.get(), 0.7f, 0.4f).SetEase(engine::Ease::Linear))
        .Join(engine::Tween::Scale(panel->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack));
}

void TileInfoPanel::Close() {
    if (engine::Tween::IsTweening(kOpenId) || engine::Tween::IsTweening(kCloseId)) return;
    if (!panel || !transculateImage) return;
    engine::Tween::Sequence(this)
        .SetId(kCloseId)
        .Append(
            engine::Tween::Fade(transculateImage.get(), 0.0f, 0.5f).SetEase(engine::Ease::Linear))
        .Join(engine::Tween::Scale(panel->transform(), 0.0f, 0.5f).SetEase(engine::Ease::InBack))
        .OnComplete([this] {
            // Emptied only at the end, so the text stays readable while the panel shrinks.
            if (infoText) infoText->SetText("");
            gameObject()->SetActive(false);
        });
}

}  // namespace client
