/*
 * Drives the reward bar and the clocks of the bonus games. The bar needs its level count and full
 * score before points arrive; a gain then yields one fraction that sets the fill and, multiplied
 * by the level count, the lit markers and the level reported at the end. Two of the clocks take
 * their duration from ServerPlayTime in Start, while the football one counts down whatever
 * timeRemaining it is given. The clocks subtract the frame's delta time in Update, and the radial
 * fill does its work in a routine.
 */
#include "client/bonus/frame/BonusProgress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "client/bonus/frame/BonusTimers.h"
#include "client/core/Classes.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace client {

// ---- progress bar ----

void Progress::InitProgress(int count, int max) {
    featureCount = count;
    maxScore = max;
    const float x0 = minT ? minT->LocalPosition().x : 0;
    const float x1 = maxT ? maxT->LocalPosition().x : 0;
    const float step = featureCount > 0 ? (x1 - x0) / float(featureCount) : 0;
    // With ends at -300 and 300 and a featureCount of 6, the step is 100 and seven markers run
    // from -300 to 300. A scene array of 4 gets the first four at the same spacing.
    const int markers = std::min(featureCount + 1, int(progressImage.size()));
    for (int i = 0; i < markers; ++i) {
        engine::Image* marker = progressImage[size_t(i)].get();
        if (!marker) continue;
        marker->gameObject()->SetActive(true);
        if (engine::GameObject* label = marker->gameObject()->GetChild(0))
            if (auto* text = label->GetComponent<engine::Text>())
                text->SetText(std::to_string(i + 1));
        engine::Transform* t = marker->transform();
        engine::Vec3 at = t->LocalPosition();
        at.x = x0 + float(i) * step;
        t->SetLocalPosition(at);
    }
    // Not 0: a marker lights only when collected is greater than its index, so the tiny fraction
    // lights marker 0 from the start and leaves the others dark.
    UpdateProgressUI(0.00001f);
}

int Progress::ServerTiers() {
    const Classes* store = Classes::instance.get();
    return store ? store->skillBasedGameInfoRes.featureOptionCount : 0;
}

void Progress::ShowServerTiers(int max) {
    gameObject()->SetActive(true);
    InitProgress(ServerTiers(), max);
}

// The fraction may pass 1, as score is not limited to maxScore. From the starting score of 1, a
// gain of 4 against a maxScore of 10 gives 0.5.
void Progress::IncreaseProgress(int increment) {
    score += increment;
    // A maxScore of 0 or less would divide by nothing: the bar counts as full.
    const float fraction = maxScore > 0 ? float(score) / float(maxScore) : 1.0f;
    if (engine::Image* fill = progress.get()) fill->SetFillAmount(fraction);
    UpdateProgressUI(fraction);
}

void Progress::IncreaseProgress(int increment, float tm) {
    if (!gameObject()->activeInHierarchy() || increment <= 0) return;
    StartRoutine(StepProgress(increment, tm));
}

engine::Routine Progress::StepProgress(int increment, float tm) {
    for (int k = 0; k < increment; ++k) {
        // The wait comes before the step: an increment of 4 over 2 seconds adds a point at about
        // 0.5, 1, 1.5 and 2 seconds. A negative tm counts as 0.
        co_await engine::WaitSeconds(std::max(tm, 0.0f) / float(increment));
        IncreaseProgress(1);
    }
}

void Progress::UpdateProgressUI(float percent) {
    collected = float(featureCount) * percent;
    for (size_t i = 0; i < progressImage.size(); ++i) {
        engine::Image* marker = progressImage[i].get();
        if (!marker) continue;
        // With 5 features and half the score, collected is 2.5: markers 0, 1 and 2 light up, and
        // GetAchievedFeatureCount rounds the same 2.5 to 2.
        if (collected > float(i)) {
            marker->color = collectedColor;
            if (engine::GameObject* mark = marker->gameObject()->GetChild(1)) mark->SetActive(true);
        } else {
            marker->color = defaultColor;
        }
    }
}

int Progress::GetAchievedFeatureCount() const {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    int level = int(std::nearbyint(collected));
    // The upper limit comes first so that a featureCount of 0, which gives -1 here, still ends at
    // 0.
    level = std::min(level, featureCount - 1);
    level = std::max(level, 0);
    engine::Log::Info("### FeatureID:{}", level);
    return level;
}

// ---- game clock ----

void TimerScript::Start() {
    tempTime = endTime = ServerPlayTime();
}

void Timer::Start() {
    timeRemaining = ServerPlayTime();
    timerIsRunning = true;
    Redraw();
}

void Timer::Update() {
    if (paused) {
        // A clock paused as it ran out shows its 0, not the frame's overshoot.
        if (showWhilePaused)
            DisplayTime(std::max(timeRemaining, 0.0f));
        else if (timerIsRunning)
            Redraw();
        return;
    }
    if (!timerIsRunning) return;
    // The update that passes 0 still leaves timerIsRunning set; the next unpaused one clears it,
    // and only then does TimeUp turn true.
    if (timeRemaining > 0) {
        timeRemaining -= float(engine::Time::deltaTime());
        Redraw();
        return;
    }
    engine::Log::Info("Time has run out!");
    timeRemaining = 0;
    timerIsRunning = false;
}

void Timer::Redraw() {
    DisplayTime(timeRemaining);
}

void Timer::DisplayTime(float timeToDisplay) {
    engine::Text* label = timeText.get();
    if (!label) return;
    std::string text = CountDownText(timeToDisplay);
    label->SetText(text);
    if (!punchText || text == lastTime) return;
    engine::Tween::PunchScale(label->transform(), {0.2f, 0.2f, 0.2f}, 0.2f, 1, 1);
    lastTime = std::move(text);
}

void TimerScript::Update() {
    if (isTimeUp) return;
    tempTime -= float(engine::Time::deltaTime());
    const float shown = std::max(tempTime, 0.0f);
    // Fractions are cut, not rounded: 125.4 shows as 02:05, and the last 0.9 seconds show as
    // 00:00.
    const int minutes = int(shown / 60);
    const int seconds = int(std::fmod(shown, 60.0f));
    if (engine::Text* text = timerTxt.get())
        text->SetText((minutes < 10 ? "0" : "") + std::to_string(minutes) + ":" +
                      (seconds < 10 ? "0" : "") + std::to_string(seconds));
    if (tempTime <= 0) {
        // Set before the call, so later updates return early and the action runs once.
        isTimeUp = true;
        timeUpAction.Invoke();
    }
}

// ---- football count-down ----

void TimeManager::CategorizationTime() {
    if (!timerIsRunning) return;
    if (timeRemaining > 0) {
        timeRemaining -= float(engine::Time::deltaTime());
        DisplayTime(timeRemaining);
    } else {
        timeRemaining = 0;
        // Nothing in this class sets the flag again after Start, so a new timeRemaining alone does
        // not restart the count.
        timerIsRunning = false;
    }
}

void TimeManager::DisplayTime(float timeToDisplay) {
    if (engine::Text* text = timeText.get()) text->SetText(CountDownText(timeToDisplay));
}

// ---- radial fill ----

void LoadStartScene::Start() {
    StartRoutine(RadialProgress(float(timeToComplete)));
}

engine::Routine LoadStartScene::RadialProgress(float time) {
    auto* renderer = GetComponent<engine::Renderer>();
    engine::Material* material = renderer ? renderer->GetOwnMaterial() : nullptr;
    float f = 0;
    while (f < 1) {
        // A time of 0 or less fills in the first pass. The finished value is written before the
        // loop leaves, and may lie a little above 1.
        f += time > 0 ? float(engine::Time::deltaTime()) / time : 1.0f;
        if (material) material->SetFloat("_Cutoff", f);
        if (f >= 1) break;
        co_await engine::NextFrame();
    }
}

}  // namespace client
