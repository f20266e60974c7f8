#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace client {

// The glow over a reel that stops with anticipation: fades in and speeds up with its sound,
// and fades out again.
class AnticipationAnimation : public engine::Behaviour {
  public:
    engine::Ref<engine::SkeletonAnimation> skeleton;
    std::vector<engine::Ref<engine::SpriteRenderer>> motionBlurs;  // entries may be empty
    float fadeInDuration = 0.5f;
    float fadeOutDuration = 0.5f;
    float anticipationTimeScale = 2;

    void ActivateAnticipation(const std::string& reelId);
    void DeactivateAnticipation(const std::string& reelId);
    void SetAnticipationAlpha(float alpha);

  protected:
    void OnDisable() override;

  private:
    std::string FadeInId() const;
    std::string FadeOutId() const;
    void Fade(float from, float to, float duration, const std::string& id, bool hideAtEnd);
};

}  // namespace client
