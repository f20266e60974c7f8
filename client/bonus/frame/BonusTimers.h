#pragma once

#include <cmath>
#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

namespace client {

// The loader's play time of a bonus (luckBasedBonusTime), or its default without a loader.
float LoaderPlayTime();
// The skill round's duration from the server in seconds; one that is not "mm:ss" plays the
// loader's play time.
float ServerPlayTime();
// Minutes and seconds of a count-down, "{0:00}:{1:00}", counting the started second.
std::string CountDownText(float timeToDisplay);

// The visible count-down of a bonus game: minutes and seconds left, and onTimeRunOut once
// when they are up, on which the game finishes itself.
class BonusForceFinishTimer : public engine::Behaviour {
  public:
    // Freezes every count-down; the loader sets it when it clears its force-close timer, and
    // the next count-down to start clears it.
    static inline bool forceStopTimer = false;

    float timeRemaining = 120;
    bool timerIsRunning = false;
    engine::Ref<engine::Text> timeText;
    engine::Event<> onTimeRunOut;
    bool readFromLoader = true;
    std::string lastTime;

    // Counts from t instead of the loader's play time. A negative t (a server duration that
    // was not "mm:ss") counts from the loader's play time all the same.
    void SetTimeManually(float t);
    virtual void DisplayTime(float timeToDisplay);

  protected:
    void Start() override;
    void Update() override;
};

// The same count-down, flashing its text at each of the last five seconds.
class LumfestTimer : public BonusForceFinishTimer {
  public:
    engine::Color startColor{1, 1, 1, 1};
    engine::Color HighLightColor{1, 0, 0, 1};
    // Blend from startColor (0) to HighLightColor (1) over a flash's progress 0..1.
    std::function<float(float)> animationCurve = [](float t) { return 1 - std::abs(2 * t - 1); };
    float speed = 2;
    // The last whole second at which a flash started.
    float lastTime = 0;

    void DisplayTime(float timeToDisplay) override;

  private:
    engine::Routine Flash();
};

// Sits on a bonus game's rules or introduction screen: a player who never starts the bonus
// still gets the reward, forceFinishAfter seconds after the screen appears.
class ForceFinishButtonTimer : public engine::Behaviour {
  public:
    float forceFinishAfter = 30;

    // The player started the bonus: the rules screen's force close gives way to the one over
    // the play time, so a play left alone still ends.
    void CleareTimer();

  protected:
    void Start() override;
};

}  // namespace client
