/*
 * Runs a reel's glow as two fades that share one path: a tween value sets the opacity of the
 * skeleton and blur sprites and the skeleton's playback speed together. Activation shows the
 * object before fading in; deactivation fades out and hides it when the tween completes. Tween ids
 * contain the object's instance id, so the glows of several reels do not stop each other.
 */
#include "client/slots/AnticipationAnimation.h"

#include "client/core/AudioManager.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"

namespace client {

namespace {

// The anticipation sound of reels 1 to 5; other reels have none.
std::string SoundFor(const std::string& reelId) {
    // "Reel-3" gives "ANTICIPATION_REEL_3", while "Reel-6" falls through to the empty string,
    // which the callers take as no sound.
    for (int n = 1; n <= 5; ++n)
        if (reelId == "Reel-" + std::to_string(n)) return "ANTICIPATION_REEL_" + std::to_string(n);
    return {};
}

}  // namespace

std::string AnticipationAnimation::FadeInId() const {
    return "FadeIN_" + std::to_string(gameObject()->GetInstanceID());
}

std::string AnticipationAnimation::FadeOutId() const {
    return "FadeOut_" + std::to_string(gameObject()->GetInstanceID());
}

void AnticipationAnimation::SetAnticipationAlpha(float alpha) {
    if (engine::SkeletonAnimation* s = skeleton.get()) s->skeleton.color.a = alpha;
    for (const auto& blur : motionBlurs)
        if (engine::SpriteRenderer* sprite = blur.get()) sprite->color.a = alpha;
}

void AnticipationAnimation::Fade(float from, float to, float duration, const std::string& id,
                                 bool hideAtEnd) {
    engine::Ref<AnticipationAnimation> self(this);
    auto tween = engine::Tween::Float(this, from, to, duration, [self](float value) {
                     AnticipationAnimation* a = self.get();
                     if (!a) return;
                     // Speed follows the fade: with a scale of 2, a value of 0.5 plays at normal
                     // speed and 0 stands still.
                     if (engine::SkeletonAnimation* s = a->skeleton.get())
                         s->timeScale = value * a->anticipationTimeScale;
                     a->SetAnticipationAlpha(value);
                 }).SetId(id);
    if (hideAtEnd)
        tween.OnComplete([self] {
            if (AnticipationAnimation* a = self.get()) a->gameObject()->SetActive(false);
        });
}

void AnticipationAnimation::ActivateAnticipation(const std::string& reelId) {
    gameObject()->SetActive(true);
    if (!skeleton) skeleton = gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true);
    // Set before the tween's first step, so the glow cannot flash up at the opacity it had last
    // time.
    SetAnticipationAlpha(0);
    Fade(0, 1, fadeInDuration, FadeInId(), false);
    engine::Log::Info("Anticipation " + reelId);
    const std::string sound = SoundFor(reelId);
    if (AudioManager* audio = AudioManager::instance.get(); audio && !sound.empty())
        audio->SFX_FadeIn(sound, fadeInDuration, 1);
}

void AnticipationAnimation::DeactivateAnticipation(const std::string& reelId) {
    Fade(1, 0, fadeOutDuration, FadeOutId(), true);
    const std::string sound = SoundFor(reelId);
    if (AudioManager* audio = AudioManager::instance.get(); audio && !sound.empty())
        audio->StopSound(sound);
}

void AnticipationAnimation::OnDisable() {
    // A fade-out left running could hide the object again after a new activation.
    engine::Tween::Kill(FadeInId());
    engine::Tween::Kill(FadeOutId());
}

}  // namespace client
