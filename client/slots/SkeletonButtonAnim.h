#pragma once

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class SkeletonAnimation;
}

namespace client {

// A spin button drawn as a skeleton: idles in a loop, reacts to hover and press.
class SkeletonButtonAnim : public engine::Behaviour,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler,
                           public engine::IPointerDownHandler,
                           public engine::IPointerClickHandler {
  public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

  protected:
    void Start() override;

  private:
    void Play(const char* clip, bool loop) const;
};

}  // namespace client
