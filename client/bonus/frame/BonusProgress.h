#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace client {

// The reward progress bar of the skill games: a score fills the bar and reaches prize
// levels; the level reached is what the game sends as the player's result.
class Progress : public engine::Behaviour {
  public:
    engine::Color defaultColor;
    engine::Color collectedColor;
    // Markers: a label as first child, a reached mark as second child.
    std::vector<engine::Ref<engine::Image>> progressImage;
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::RectTransform> minT, maxT;
    int featureCount = 0;
    int maxScore = 1;
    int score = 1;  // nothing resets it
    float collected = 0;

    // Markers 0 .. featureCount, evenly spaced between the bar's ends and labelled from 1.
    // A featureCount of 0 puts the one marker at the start; markers beyond the scene's
    // array are left out.
    void InitProgress(int featureCount, int maxScore);
    // The server's feature options: the tiers a skill result can reach (0 without a store).
    static int ServerTiers();
    // The bar shown with the server's tiers, maxScore filling it.
    void ShowServerTiers(int maxScore);
    void IncreaseProgress(int increment);
    // Single steps of 1, one every tm / increment seconds; only on an active bar.
    void IncreaseProgress(int increment, float tm);
    // collected rounded, halves to even, within 0 .. featureCount - 1.
    int GetAchievedFeatureCount() const;
    void UpdateProgressUI(float percent);

  private:
    engine::Routine StepProgress(int increment, float tm);
};

// The shared game clock of the timed skill games: counts the server's duration down and
// runs timeUpAction once at 0.
class TimerScript : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> timerTxt;
    engine::Event<> timeUpAction;
    float tempTime = 0;
    float endTime = 300;
    bool isTimeUp = false;

  protected:
    // A duration that is not "mm:ss" counts from the loader's play time.
    void Start() override;
    void Update() override;
};

// The count-down of the sorting, knife and race games: paused from construction until
// PlayTimer; from its start it counts the server's duration down (a duration that is not
// "mm:ss" counts from the loader's play time) and stops running at 0.
class Timer : public engine::Behaviour {
  public:
    float timeRemaining = 10;
    bool timerIsRunning = false;
    engine::Ref<engine::Text> timeText;
    bool paused = true;
    // Options of the race: the text's scale punches whenever the shown text changes, and a
    // paused clock keeps showing its time after it ran out too.
    bool punchText = false;
    bool showWhilePaused = false;
    std::string lastTime;

    void PlayTimer() { paused = false; }
    void PauseTimer() { paused = true; }
    bool IsRunning() const { return !paused; }
    void DisplayTime(float timeToDisplay);
    // It started and ran out; a timer that never started is never up.
    bool TimeUp() const { return started() && !timerIsRunning; }

  protected:
    void Start() override;
    void Update() override;

  private:
    void Redraw();
};

// The football bonus's count-down; the game sets and reads timeRemaining.
class TimeManager : public engine::Behaviour {
  public:
    static inline engine::Ref<TimeManager> instance;

    float timeRemaining = 100;
    bool timerIsRunning = false;
    engine::Ref<engine::Text> timeText;

    void CategorizationTime();
    void DisplayTime(float timeToDisplay);

  protected:
    void Awake() override { instance = this; }
    void Start() override { timerIsRunning = true; }
    void Update() override { CategorizationTime(); }
};

// A radial fill driven by its renderer's "_Cutoff", from 0 to 1 over timeToComplete.
class LoadStartScene : public engine::Behaviour {
  public:
    int timeToComplete = 3;

  protected:
    void Start() override;

  private:
    engine::Routine RadialProgress(float time);
};

}  // namespace client
