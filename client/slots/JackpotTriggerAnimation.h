#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace client {

class JackpotIconProgressPanel;

// A progress bar and the template of the symbol copy that flies into it.
struct TriggerAnimationData {
    engine::Ref<JackpotIconProgressPanel> jackpotIconProgressPanel;
    // Carries a canvas group, whose alpha fades the copy in.
    engine::Ref<engine::GameObject> animPrefab;
};

// After the reels stop, a copy of every visible jackpot symbol flies from its cell into its
// progress bar; then the bars take the last counts the server sent.
class JackpotTriggerAnimation : public engine::Behaviour {
  public:
    std::vector<TriggerAnimationData> jackpotData;
    float delayTime = 2.2f;
    std::string jackpotIconCountJson;  // the last counts received
    float scaleAniamtionTime = 0.2f;
    float jumpAnimationTime = 0.5f;

    // Only keeps the counts; the bars take them after the next reel stop.
    void UpdateJackpotIconProgress(const std::string& json);
    void OnReelAnimationStoped();
    void UpdateJackpotIconProgressWithDelay();
    void PlayJackpotAnimation(const std::string& code, engine::Vec3 position);
    void Animate(engine::GameObject* symbolObj, JackpotIconProgressPanel* panel);
    void UpdateJackpotProgress();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Event<std::string>::Id countsSubscription_ = 0;
    engine::Event<>::Id reelsSubscription_ = 0;
};

}  // namespace client
