/*
 * Counts a bonus down on screen and arms the loader's force close to match. Start settles the
 * duration and arms the force close, then Update lowers the time each frame, redraws through the
 * virtual DisplayTime and raises onTimeRunOut at the end. The stop flag is static, so it is shared
 * by all count-downs.
 */
#include "client/bonus/frame/BonusTimers.h"

#include <fmt/format.h>

#include <cmath>

#include "client/bonus/frame/BonusGameLoader.h"
#include "client/core/Classes.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"

namespace client {

namespace {

// A scene without a loader counts down with the loader's defaults.
constexpr float kDefaultPlayTime = 120;

bool AutoCloseEnabled() {
    const BonusGameLoader* loader = BonusGameLoader::Instance();
    return !loader || loader->enableAutoClose;
}

}  // namespace

float LoaderPlayTime() {
    const BonusGameLoader* loader = BonusGameLoader::Instance();
    return loader ? loader->luckBasedBonusTime() : kDefaultPlayTime;
}

float ServerPlayTime() {
    const Classes* store = Classes::instance.get();
    // A missing store gives -1 and so takes the same fallback as an unreadable duration. Zero is
    // accepted as a real duration.
    const int seconds = store ? store->skillBasedGameInfoRes.GetDurationInSeconds() : -1;
    if (seconds >= 0) return float(seconds);
    engine::Log::Warning("Bonus duration is not mm:ss: counting from the play time");
    return LoaderPlayTime();
}

std::string CountDownText(float timeToDisplay) {
    // Counts up to the next whole second: the last second left shows as 00:01.
    timeToDisplay += 1;
    // For example, 59.5 s left becomes 60.5 and shows 01:00, while 0.4 s left becomes 1.4 and
    // shows 00:01.
    const int minutes = int(std::floor(timeToDisplay / 60));
    const int seconds = int(std::floor(std::fmod(timeToDisplay, 60.0f)));
    return fmt::format("{:02}:{:02}", minutes, seconds);
}

// ---- count-down ----

void BonusForceFinishTimer::Start() {
    // With auto close off the whole object is hidden, so no count-down runs, no force close is
    // armed here and the shared stop flag keeps its value.
    if (!AutoCloseEnabled()) {
        gameObject()->SetActive(false);
        return;
    }
    forceStopTimer = false;
    if (readFromLoader) timeRemaining = LoaderPlayTime();
    engine::Log::Info("####_Time Remaining:{}", timeRemaining);
    timerIsRunning = true;
    // A running count-down is a play under way: left alone, it is still claimed after it.
    if (BonusGameLoaderInterface* loader = BonusGameLoaderInterface::Instance.get())
        loader->StartPlayForceClose(timeRemaining);
}

void BonusForceFinishTimer::Update() {
    if (forceStopTimer || !timerIsRunning) return;
    // The frame that crosses zero still draws: 0.01 s left minus a 0.016 s frame gives -0.006,
    // shown as 00:00. The event follows on the next update.
    if (timeRemaining > 0) {
        timeRemaining -= float(engine::Time::deltaTime());
        DisplayTime(timeRemaining);
        return;
    }
    timeRemaining = 0;
    // Cleared before the event is raised, so the time-out is reported once.
    timerIsRunning = false;
    onTimeRunOut.Invoke();
    engine::Log::Warning("[AUTO_CLOSE] TIME RUN OUT !!");
}

void BonusForceFinishTimer::SetTimeManually(float t) {
    // Keeps Start from replacing the value with the loader's time. When set before Start, the same
    // value also arms the force close.
    readFromLoader = false;
    if (t < 0) engine::Log::Warning("Bonus time {} is not a duration, using the play time", t);
    timeRemaining = t < 0 ? LoaderPlayTime() : t;
}

void BonusForceFinishTimer::DisplayTime(float timeToDisplay) {
    std::string text = CountDownText(timeToDisplay);
    engine::Text* label = timeText.get();
    if (!label) return;
    label->SetText(text);
    // The text changes once a second, so the label punches once a second and not every frame.
    if (text == lastTime) return;
    engine::Tween::PunchScale(label->transform(), {0.2f, 0.2f, 0.2f}, 0.2f, 1, 1);
    lastTime = std::move(text);
}

// ---- flashing count-down ----

void LumfestTimer::DisplayTime(float timeToDisplay) {
    BonusForceFinishTimer::DisplayTime(timeToDisplay);
    const float whole = std::trunc(timeRemaining);
    // lastTime here is this class's own number, not the base's string of the same name. Whole
    // seconds 4, 3, 2, 1 and 0 each start one flash.
    if (whole != lastTime && whole <= 4) {
        lastTime = whole;
        StartRoutine(Flash());
    }
}

engine::Routine LumfestTimer::Flash() {
    float i = 0;
    while (true) {
        // At the default speed of 2 a flash lasts half a second, so it ends before the next second
        // starts another.
        i += float(engine::Time::deltaTime()) * speed;
        if (engine::Text* label = timeText.get()) {
            const float blend = animationCurve ? animationCurve(engine::Mathf::Clamp01(i)) : i;
            label->color = engine::Lerp(startColor, HighLightColor, engine::Mathf::Clamp01(blend));
        }
        // Tested after the colour is written, so the last frame draws progress 1. The default
        // curve is 0 there, which puts the text back to startColor.
        if (i >= 1) co_return;
        co_await engine::NextFrame();
    }
}

// ---- rules-screen force close ----

void ForceFinishButtonTimer::Start() {
    if (BonusGameLoaderInterface* loader = BonusGameLoaderInterface::Instance.get())
        loader->RegisterForceCloseTimer(true, forceFinishAfter);
}

void ForceFinishButtonTimer::CleareTimer() {
    if (BonusGameLoaderInterface* loader = BonusGameLoaderInterface::Instance.get())
        loader->StartPlayForceClose(0);
}

}  // namespace client
