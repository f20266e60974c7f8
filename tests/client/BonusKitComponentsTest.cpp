// The bonus kit's scene components: screen anchors and the scalers, the progress bar and the
// count-downs, the scene controls, the coin and curve effects, the records and the
// decorations that read the clock.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusDecorations.h"
#include "client/bonus/frame/BonusEffects.h"
#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusGameInterfaces.h"
#include "client/bonus/frame/BonusGameLoaderInterface.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusProgress.h"
#include "client/bonus/frame/BonusRewardRecords.h"
#include "client/bonus/frame/BonusSceneControls.h"
#include "client/bonus/frame/BonusTimers.h"
#include "client/bonus/frame/CoinFlight.h"
#include "client/bonus/frame/PawmontCoinEffect.h"
#include "client/bonus/frame/ScreenAnchors.h"
#include "client/bonus/frame/ViewPortHandler.h"
#include "client/core/Classes.h"
#include "client/core/SlotCamera.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Transcript.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/support/BonusTestKit.h"

using namespace client;
using engine::GameObject;
using engine::Vec3;

namespace {

// A new fixture object is built for each test, so each test gets its own engine, constructed
// before SetUp runs and destroyed after TearDown. What needs care is the static state that
// outlives that engine: the screen size, the loader singleton and the count-down stop flag. The
// tests below change these, so they are put back by hand and the tests stay independent of their
// order.
class KitComponents : public ::testing::Test {
  protected:
    // The screen is reset here as well as in TearDown, so a test starts at the default size even
    // when a test outside this fixture has left another resolution behind.
    void SetUp() override { engine::Screen::ResetToDefaults(); }
    void TearDown() override {
        engine::Screen::ResetToDefaults();
        BonusGameLoaderInterface::Instance.Reset();
        // The flag is static and stops count-downs that are already running. Left true, it would
        // freeze the BonusForceFinishTimer of a later test.
        BonusForceFinishTimer::forceStopTimer = false;
    }
    engine::Engine engine;
};

// The tolerance is absolute and applies per axis. At 1e-3 it absorbs float noise but still catches
// a half-pixel slip in the anchor tests, where positions are in pixels. The label names the
// failing case, since the reported line is always the one inside this helper.
void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}

// ---- anchors ----

struct AnchorCase {
    int width, height;
    Anchor anchor;
    Vec3 expected;  // offset (10, -20) included; z kept at 3
};

// With no camera in the scene the anchors work in pixels from the bottom-left corner. TopCenter at
// 1080x1920 is 540 + 10 = 550 and 1920 - 20 = 1900. The odd sizes pin the halving to whole pixels:
// 1081 / 2 gives 540, so x is still 550, and 1921 / 2 gives 960, so y is 940. None and an unknown
// enum value both fall back to the bare offset.
TEST_F(KitComponents, AnchorsPinToTheScreenPointPlusTheOffsetOnce) {
    const AnchorCase cases[] = {
        {1080, 1920, Anchor::TopCenter, {550, 1900, 3}},
        {1081, 1920, Anchor::TopCenter, {550, 1900, 3}},
        {1080, 1920, Anchor::TopLeft, {10, 1900, 3}},
        {1080, 1920, Anchor::BottomRight, {1090, -20, 3}},
        {1080, 1921, Anchor::MiddleLeft, {10, 940, 3}},
        {1080, 1920, Anchor::MiddleCenter, {550, 940, 3}},
        {1080, 1920, Anchor::None, {10, -20, 3}},
        {1080, 1920, Anchor(42), {10, -20, 3}},
    };
    for (const AnchorCase& c : cases) {
        engine::Screen::SetResolution(c.width, c.height);
        auto* go = GameObject::Create("Score");
        // The starting x and y differ from every expected value, so a placement that did nothing
        // would fail. The z of 3 has to survive it.
        go->transform()->SetPosition({7, 7, 3});
        auto* anchor = go->AddComponent<SetAnchorScript>();
        anchor->offset = {10, -20};
        anchor->SetUI(c.anchor);
        ExpectNear(go->transform()->position(), c.expected,
                   std::to_string(c.width) + " anchor " + std::to_string(int(c.anchor)));
        EXPECT_EQ(anchor->screenWidth, c.width);
        EXPECT_EQ(anchor->screenHeight, c.height);
        // The component switches itself off once it has placed the object, which fits the check
        // below that a new resolution moves nothing.
        EXPECT_FALSE(anchor->enabled());
        // A later change of screen size moves nothing by itself.
        engine::Screen::SetResolution(720, 1280);
        engine.RunFor(0.1);
        ExpectNear(go->transform()->position(), c.expected, "placed once");
        engine::Destroy(go);
    }
}

TEST_F(KitComponents, TheScaleVariantGrowsItsOffsetWithTheObjectsScale) {
    engine::Screen::SetResolution(1080, 1920);
    for (const float scale : {1.0f, 1.5f}) {
        auto* go = GameObject::Create("Button");
        go->transform()->localScale = {scale, scale, scale};
        auto* anchor = go->AddComponent<ManageAnchorScaleTransform>();
        anchor->anchore = Anchor::BottomLeft;
        anchor->offset = {100, 40};
        engine.RunFor(0.05);  // placed when it starts
        ExpectNear(go->transform()->position(), Vec3(100, 40) * scale,
                   "scale " + std::to_string(scale));
        // No frame runs between this call and the check, so the call itself has to move the
        // object.
        anchor->UpdateOffsetScale(scale);
        ExpectNear(go->transform()->position(), {100, 40, 0}, "refScale = scale");
        engine::Destroy(go);
    }
}

// With 16 units of height on a 1080x1920 screen, the visible width is 16 * 1080 / 1920 = 9. The
// top right corner is therefore 4.5 right of and 8 above the camera at (2, 1). The anchor and the
// viewport work this out separately and have to agree.
TEST_F(KitComponents, AWorldUnitCameraPlacesAnchorsInItsUnits) {
    engine::Screen::SetResolution(1080, 1920);
    auto* camObject = GameObject::Create("Main Camera");
    camObject->transform()->SetPosition({2, 1, -10});
    auto* camera = camObject->AddComponent<SlotCamera>();
    auto* viewport = camObject->AddComponent<ViewPortHandler>();
    viewport->UnitsSize = 16;
    // The viewport sizes the camera, so this has to come before SetUI. The anchor is placed once
    // and would keep a position taken from the camera's earlier size.
    viewport->ComputeResolution();
    EXPECT_EQ(SlotCamera::main(), camera);
    auto* go = GameObject::Create("Timer");
    auto* anchor = go->AddComponent<SetAnchorScript>();
    // The distance is counted from the camera's z, so -10 + 10 puts the object on the z = 0 plane.
    anchor->farFromCamera = 10;
    anchor->SetUI(Anchor::TopRight);
    ExpectNear(go->transform()->position(), {2 + 4.5f, 1 + 8, 0}, "top right in units");
    ExpectNear(viewport->TopRight(), {6.5f, 9, 0}, "the viewport's corner agrees");
}

struct ViewportCase {
    ViewPortHandler::Constraint constraint;
    float width, height;
};

// The screen is half as wide as it is high. Portrait holds the height at UnitsSize, giving 5 by
// 10, while Landscape holds the width, giving 10 by 20. The corners are then taken around the
// camera's position, which is off the origin so that a corner computed without it would fail.
TEST_F(KitComponents, TheViewportKeepsTheConstrainedSideAtItsUnits) {
    engine::Screen::SetResolution(1000, 2000);
    const ViewportCase cases[] = {{ViewPortHandler::Constraint::Portrait, 5, 10},
                                  {ViewPortHandler::Constraint::Landscape, 10, 20}};
    for (const ViewportCase& c : cases) {
        auto* go = GameObject::Create("Camera");
        go->transform()->SetPosition({1, -1, -10});
        auto* camera = go->AddComponent<SlotCamera>();
        auto* viewport = go->AddComponent<ViewPortHandler>();
        viewport->UnitsSize = 10;
        viewport->constraint = c.constraint;
        viewport->ComputeResolution();
        // Each newly created handler has to take over the singleton, otherwise the second case
        // would still be reading the first case's viewport.
        EXPECT_EQ(ViewPortHandler::Instance.get(), viewport);
        EXPECT_FLOAT_EQ(viewport->Width(), c.width);
        EXPECT_FLOAT_EQ(viewport->Height(), c.height);
        // An orthographic size is half the visible height, so a height of 10 needs 5 and a height
        // of 20 needs 10.
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.height / 2);
        ExpectNear(viewport->BottomLeft(), {1 - c.width / 2, -1 - c.height / 2, 0}, "bl");
        ExpectNear(viewport->MiddleCenter(), {1, -1, 0}, "mc");
        ExpectNear(viewport->TopCenter(), {1, -1 + c.height / 2, 0}, "tc");
        ExpectNear(viewport->MiddleRight(), {1 + c.width / 2, -1, 0}, "mr");
        engine::Destroy(go);
        engine.RunFor(0.02);
    }
}

struct ScalerCase {
    int width, height;
    float expected;
};

// Up to 16:9 the scale is the plain additional scale. On a taller screen it shrinks by the
// screen's ratio over the base ratio: 1080 / 2340 is about 0.4615, divided by 0.5625 about 0.8205,
// which times 0.5113636 gives about 0.4196.
TEST_F(KitComponents, TheSceneScalerFixesWideScreensAndShrinksTallOnes) {
    const ScalerCase cases[] = {
        {1080, 1920, 0.5113636f},                                  // exactly 16:9
        {1200, 1920, 0.5113636f},                                  // wider
        {1080, 2340, 0.5113636f * (1080.0f / 2340.0f) / 0.5625f},  // taller
    };
    for (const ScalerCase& c : cases) {
        engine::Screen::SetResolution(c.width, c.height);
        auto* frame = GameObject::Create("SlotFrame");
        auto* scaler = frame->AddComponent<SceneScaler>();
        // What the slot scene's canvas scaler handler passes.
        const bool taller = float(c.height) / float(c.width) > 1.7777778f;
        // The second argument decides whether the screen's ratio counts: 0 leaves the additional
        // scale as it is, 1 applies the ratio in full. Exactly 16:9 is not greater than the
        // threshold, so it takes the 0 branch.
        scaler->UpdateSceneScalerValues(0.5625f, taller ? 1.0f : 0.0f, 0.5113636f);
        engine.RunFor(0.05);
        EXPECT_NEAR(frame->transform()->localScale.x, c.expected, 1e-5) << c.height;
        EXPECT_NEAR(scaler->sc, c.expected, 1e-5);
        engine::Destroy(frame);
    }
}

// Each argument lies outside its range: 9 is cut to 2.5, 2 to 1, and -1 is raised to 0. With the
// additional scale at 0 the resulting scale is 0 too, whatever the screen's ratio.
TEST_F(KitComponents, TheScalerClampsItsValues) {
    auto* scaler = GameObject::Create("SlotFrame")->AddComponent<SceneScaler>();
    scaler->UpdateSceneScalerValues(9, 2, -1);
    engine.RunFor(0.05);
    EXPECT_FLOAT_EQ(scaler->baseRatio, 2.5f);
    EXPECT_FLOAT_EQ(scaler->Height_Width, 1);
    EXPECT_FLOAT_EQ(scaler->additionalScale, 0);
    EXPECT_FLOAT_EQ(scaler->sc, 0);
}

TEST_F(KitComponents, TheArrowHintReplacesTheFinger) {
    auto* go = GameObject::Create("Hint");
    auto* finger = GameObject::Create("Finger", go)->AddComponent<engine::SpriteRenderer>();
    // The grey tint shows that hiding the finger changes its alpha alone and leaves its colour
    // channels as they were.
    finger->color = {0.5f, 0.5f, 0.5f, 1};
    auto* arrow = GameObject::Create("Arrow", go);
    auto* hint = go->AddComponent<EnableArrowIconForWebGL>();
    hint->fingureSprite = finger;
    hint->arrowIcon = arrow;
    engine.RunFor(0.05);
    // The arrow was created active, so the component has to hide it when it starts. It comes back
    // only through UpdateArrowSettings.
    EXPECT_FALSE(arrow->activeSelf());
    hint->UpdateArrowSettings();
    EXPECT_EQ(finger->color, (engine::Color{0.5f, 0.5f, 0.5f, 0}));
    EXPECT_TRUE(arrow->activeSelf());
    // With the two flags set, the same call also gives the finger's own renderer the arrow sprite
    // and the new scale. In the first call both were still off, so neither field was applied.
    hint->useSprite = hint->useScale = true;
    hint->arrowSprite = "arrow";
    hint->sclVector = {2, 2, 1};
    hint->UpdateArrowSettings();
    EXPECT_EQ(finger->sprite, "arrow");
    EXPECT_EQ(finger->transform()->localScale, Vec3(2, 2, 1));
}

// ---- progress bar ----

class ProgressBar : public KitComponents {
  protected:
    // The end points sit at -200 and 200, so the bar is 400 wide and marker positions can be
    // worked out by hand. Overriding SetUp replaces the base version, so it is called explicitly
    // to keep the screen reset.
    void SetUp() override {
        KitComponents::SetUp();
        auto* root = GameObject::CreateUI("Bar");
        bar = root->AddComponent<Progress>();
        bar->minT = GameObject::CreateUI("Min", root)->rectTransform();
        bar->maxT = GameObject::CreateUI("Max", root)->rectTransform();
        bar->minT->SetLocalPosition({-200, 0, 0});
        bar->maxT->SetLocalPosition({200, 0, 0});
        bar->progress = GameObject::CreateUI("Fill", root)->AddComponent<engine::Image>();
        bar->collectedColor = {0, 1, 0, 1};
        bar->defaultColor = {0.3f, 0.3f, 0.3f, 1};
        for (int i = 0; i < 5; ++i) {
            auto* marker = GameObject::CreateUI("Marker" + std::to_string(i), root);
            // The label has to be created before the "Reached" object, because Label() below reads
            // the text from child 0.
            GameObject::CreateUI("Label", marker)->AddComponent<engine::Text>();
            GameObject::CreateUI("Reached", marker)->SetActive(false);
            // The markers start hidden, so a marker found active later was switched on by
            // InitProgress.
            marker->SetActive(false);
            bar->progressImage.push_back(marker->AddComponent<engine::Image>());
        }
    }
    GameObject* Marker(int i) const { return bar->progressImage[size_t(i)]->gameObject(); }
    std::string Label(int i) const {
        return Marker(i)->GetChild(0)->GetComponent<engine::Text>()->text();
    }
    Progress* bar = nullptr;
};

// Four levels split the 400 wide bar into steps of 100, so five markers stand at -200, -100, 0,
// 100 and 200. A bar of n levels needs n + 1 markers because both ends carry one.
TEST_F(ProgressBar, FourLevelsGiveFiveMarkersEvenlySpacedAndLabelledFromOne) {
    bar->InitProgress(4, 10);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Marker(i)->activeSelf());
        EXPECT_EQ(Label(i), std::to_string(i + 1));
        EXPECT_FLOAT_EQ(Marker(i)->transform()->LocalPosition().x, -200 + 100.0f * float(i));
    }
    EXPECT_EQ(bar->progressImage[0]->color, bar->collectedColor);  // marker 0 counts as reached
    EXPECT_EQ(bar->progressImage[1]->color, bar->defaultColor);
    EXPECT_EQ(bar->score, 1);
    // One step takes the score from 1 to 2. Against the total of 10 the fill is 2 / 10 = 0.2, and
    // over four levels that is 0.2 * 4 = 0.8 levels collected.
    bar->IncreaseProgress(1);
    EXPECT_FLOAT_EQ(bar->progress->fillAmount(), 0.2f);
    EXPECT_FLOAT_EQ(bar->collected, 0.8f);
    // InitProgress leaves the score as it is.
    bar->InitProgress(4, 10);
    EXPECT_EQ(bar->score, 2);
}

// With no levels there is no spacing to divide by, so just the first marker shows, at the minimum
// end. With nine levels the bar would want ten markers but owns five. All five show and keep the
// nine-level spacing of 400 / 9, about 44.4, so the last one stands near -22.2 instead of at the
// end of the bar.
TEST_F(ProgressBar, NoLevelsOrMoreLevelsThanMarkersNeitherDivideByZeroNorOverrun) {
    bar->InitProgress(0, 10);
    EXPECT_TRUE(Marker(0)->activeSelf());
    EXPECT_FALSE(Marker(1)->activeSelf());
    EXPECT_FLOAT_EQ(Marker(0)->transform()->LocalPosition().x, -200);
    EXPECT_EQ(bar->GetAchievedFeatureCount(), 0);
    bar->InitProgress(9, 10);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Marker(i)->activeSelf());
    EXPECT_NEAR(Marker(4)->transform()->LocalPosition().x, -200 + 4 * 400.0f / 9, 1e-3);
}

struct LevelCase {
    int featureCount;
    float collected;
    int level;
};

// A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, while 2.6 rounds up to 3 as
// usual. The result is then held between 0 and one less than the level count: 9.0 of four levels
// gives 3, -1.0 gives 0, and a bar without levels gives 0 instead of -1.
TEST_F(ProgressBar, TheLevelReachedRoundsHalvesToEvenWithinTheLevels) {
    const LevelCase cases[] = {{6, 2.5f, 2}, {6, 3.5f, 4},  {6, 2.6f, 3},
                               {4, 9.0f, 3}, {4, -1.0f, 0}, {0, 0.7f, 0}};
    for (const LevelCase& c : cases) {
        // The fields are set directly, without InitProgress, so that the rounding is tested apart
        // from the way the collected value is built up.
        bar->featureCount = c.featureCount;
        bar->collected = c.collected;
        EXPECT_EQ(bar->GetAchievedFeatureCount(), c.level) << c.collected;
    }
}

// Five steps over 2 seconds come 0.4 s apart. At 0.35 s the score is still 1, at 0.45 s one step
// has landed, and well after 2 s all five have, giving 6.
TEST_F(ProgressBar, TimedStepsComeOneAtATimeAndAnInactiveBarTakesNone) {
    bar->InitProgress(4, 10);
    bar->IncreaseProgress(5, 2);
    engine.RunFor(0.35);
    EXPECT_EQ(bar->score, 1);
    engine.RunFor(0.1);
    EXPECT_EQ(bar->score, 2);
    engine.RunFor(2);
    EXPECT_EQ(bar->score, 6);
    // Once the bar's object is inactive the same call must leave the score at 6, even after more
    // time than the steps would need.
    bar->gameObject()->SetActive(false);
    bar->IncreaseProgress(5, 2);
    engine.RunFor(3);
    EXPECT_EQ(bar->score, 6);
}

// ---- count-downs ----

TEST_F(KitComponents, TheFootballClockShowsTheStartedSecondAndStopsAtZero) {
    auto* go = GameObject::CreateUI("Clock");
    auto* clock = go->AddComponent<TimeManager>();
    clock->timeText = GameObject::CreateUI("Text", go)->AddComponent<engine::Text>();
    clock->timeRemaining = 1;
    // The singleton is set as soon as the component exists, before any frame has run.
    EXPECT_EQ(TimeManager::instance.get(), clock);
    // After 0.6 s about 0.4 s is left, and the clock still shows 1, because it shows the second
    // that is under way and not the ones that have passed. TimerScript below rounds the other way.
    engine.RunFor(0.6);
    EXPECT_NEAR(clock->timeRemaining, 0.4f, 0.02f);
    EXPECT_EQ(clock->timeText->text(), "00:01");
    engine.RunFor(1);
    // The clock ran 0.6 s past its end here. The remaining time is held at exactly 0 and does not
    // go negative, and the running flag drops with it.
    EXPECT_FLOAT_EQ(clock->timeRemaining, 0);
    EXPECT_FALSE(clock->timerIsRunning);
    // The formatter can be called on its own: 125.2 s counts as the 126th second, which is 2
    // minutes and 6 seconds.
    clock->DisplayTime(125.2f);
    EXPECT_EQ(clock->timeText->text(), "02:06");
}

// Both clocks tested here read their duration from the Classes singleton, so that store has to
// exist before a clock is started. The fixture creates it for each test, and the test then fills
// in the duration.
class GameClock : public KitComponents {
  protected:
    void SetUp() override {
        KitComponents::SetUp();
        GameObject::Create("Store")->AddComponent<Classes>();
    }
    // The duration is written before the clock is created, and the text and the listener are
    // attached before the caller runs a frame. The clock picks all of them up when it starts, so
    // tests must not run the engine in between.
    TimerScript* Start(const std::string& duration) {
        Classes::instance->skillBasedGameInfoRes.duration = duration;
        auto* go = GameObject::CreateUI("Clock");
        auto* clock = go->AddComponent<TimerScript>();
        clock->timerTxt = GameObject::CreateUI("Text", go)->AddComponent<engine::Text>();
        clock->timeUpAction.Add(clock, [this] { ++timeUps; });
        return clock;
    }
    int timeUps = 0;
};

// This clock rounds down: 1.95 s left shows "00:01". After 2.3 s in total the raw time would be
// -0.3, yet the text stays at "00:00". The extra second at the end proves that the time-up action
// does not fire again on later frames.
TEST_F(GameClock, CountsTheServerDurationDownAndEndsOnceWithoutANegativeTime) {
    TimerScript* clock = Start("00:02");
    engine.RunFor(0.05);
    EXPECT_FLOAT_EQ(clock->endTime, 2);
    EXPECT_EQ(clock->timerTxt->text(), "00:01");
    engine.RunFor(2.25);  // -0.3 s
    EXPECT_TRUE(clock->isTimeUp);
    EXPECT_EQ(clock->timerTxt->text(), "00:00");
    EXPECT_EQ(timeUps, 1);
    engine.RunFor(1);
    EXPECT_EQ(timeUps, 1);
}

TEST_F(GameClock, ADurationThatIsNotMinutesAndSecondsCountsFromThePlayTime) {
    // The capture has to exist before the clock starts, since the message is logged while the
    // duration is being read.
    engine::LogCapture log;
    TimerScript* clock = Start("2m30");
    engine.RunFor(0.05);
    // A malformed duration is neither an error nor zero. The clock takes the loader's play time
    // instead, so the game does not end at once.
    EXPECT_FLOAT_EQ(clock->endTime, LoaderPlayTime());
    EXPECT_TRUE(log.Contains("not mm:ss"));
    EXPECT_FALSE(clock->isTimeUp);
    EXPECT_EQ(timeUps, 0);
}

// Being up is a state of its own and not just the opposite of running. A timer that has been built
// but not started is neither running nor up. After its start it counts as running while still
// paused, and it is up only once the time has been used.
TEST_F(GameClock, TheSortingCountDownWaitsPausedAndIsNeverUpBeforeItStarts) {
    Classes::instance->skillBasedGameInfoRes.duration = "00:02";
    auto* go = GameObject::CreateUI("Count");
    auto* timer = go->AddComponent<Timer>();
    timer->timeText = GameObject::CreateUI("Text", go)->AddComponent<engine::Text>();
    // Built but not yet started: not running, yet not up either.
    EXPECT_FALSE(timer->timerIsRunning);
    EXPECT_FALSE(timer->TimeUp());
    // This is the field's value before the start. The server's 2 seconds replace it on the first
    // frames.
    EXPECT_FLOAT_EQ(timer->timeRemaining, 10);
    engine.RunFor(1);
    EXPECT_TRUE(timer->timerIsRunning);
    EXPECT_FLOAT_EQ(timer->timeRemaining, 2);  // paused from construction
    // The text shows the whole seconds plus one, so an untouched 2 reads as 3 and 0.5 reads as 1.
    EXPECT_EQ(timer->timeText->text(), "00:03");
    timer->PlayTimer();
    engine.RunFor(1.5);
    EXPECT_NEAR(timer->timeRemaining, 0.5, 0.05);
    EXPECT_EQ(timer->timeText->text(), "00:01");
    timer->PauseTimer();
    // Five seconds is far more than the half second left, so a pause that let any time through
    // would end the count-down here.
    engine.RunFor(5);
    EXPECT_NEAR(timer->timeRemaining, 0.5, 0.05);
    EXPECT_FALSE(timer->TimeUp());
    timer->PlayTimer();
    engine.RunFor(1);
    EXPECT_FALSE(timer->timerIsRunning);
    EXPECT_TRUE(timer->TimeUp());
    EXPECT_FLOAT_EQ(timer->timeRemaining, 0);
}

// ---- scene controls ----

TEST_F(KitComponents, ThePlayButtonRearmsTheClaimForThePlayAndItsCountDownRuns) {
    // The test loader records the calls made to it as text, and the list is compared as a whole.
    // That checks the order and the values of the calls, and also that no extra call was made.
    auto* loader = GameObject::Create("Loader")->AddComponent<test_support::RecordingLoader>();
    loader->freezesCountDowns = true;
    BonusGameLoaderInterface::Instance = loader;
    auto* banner = GameObject::Create("Banner");
    banner->AddComponent<engine::SkeletonAnimation>();
    auto* button = GameObject::Create("Play", banner);
    button->AddComponent<engine::SkeletonAnimation>();
    auto* collider = button->AddComponent<engine::Collider2D>();
    // The click is found through the collider, so the button needs a real size and position.
    // Without them the tap further down would not land.
    collider->size = {100, 50};
    button->transform()->SetPosition({300, 400, 0});
    auto* rules = button->AddComponent<RuleButtonPress>();
    rules->forceFinishTimer = banner->AddComponent<ForceFinishButtonTimer>();
    auto* target = GameObject::Create("Shell")->AddComponent<engine::Collider2D>();
    target->SetEnabled(false);
    rules->colliders.push_back(target);
    auto* timerObject = GameObject::CreateUI("ForceTimer");
    auto* countDown = timerObject->AddComponent<BonusForceFinishTimer>();
    // The time is set while the timer's object is still active, and the object is then hidden. The
    // tap shows it again, and its 30 seconds are what the second play call reports.
    countDown->SetTimeManually(30);
    timerObject->SetActive(false);
    rules->forceTimer = timerObject;
    engine.RunFor(0.1);
    EXPECT_EQ(loader->calls, (std::vector<std::string>{"register 1 30"}));

    // ASSERT stops the test when the tap does not land, since each check after it depends on that
    // tap.
    ASSERT_TRUE(engine::EventSystem::ClickObject(button));
    // The play has started: the claim waits for its play time instead of going.
    EXPECT_EQ(loader->calls.back(), "play 0");
    // The button's own collider goes off at once, though the button stays visible for another
    // second. This is what blocks a second tap during that time, while the game's colliders are
    // switched on in the same step.
    EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(target->enabled());
    EXPECT_TRUE(timerObject->activeSelf());
    engine.RunFor(2);
    // Two seconds after the tap 28 of the 30 are left, so the count-down started with the play and
    // not when it was set up.
    EXPECT_NEAR(countDown->timeRemaining, 28, 0.1);
    EXPECT_FALSE(button->activeSelf());  // hidden 1 s after the tap
    // A second tap finds no collider.
    EXPECT_FALSE(engine::EventSystem::ClickObject(button));
    // The last entry came while the count-down got going. The failed second tap has added nothing
    // after it.
    EXPECT_EQ(loader->calls, (std::vector<std::string>{"register 1 30", "play 0", "play 30"}));
}

// The stop flag is shared by all count-downs and checked while they run, not just when they start.
// One second is allowed to pass first, so the timer is well under way when the flag is raised.
TEST_F(KitComponents, ACountDownThatStartedBeforeAClearStaysFrozen) {
    auto* countDown = GameObject::CreateUI("Timer")->AddComponent<BonusForceFinishTimer>();
    countDown->SetTimeManually(30);
    engine.RunFor(1);
    BonusForceFinishTimer::forceStopTimer = true;
    const float left = countDown->timeRemaining;
    engine.RunFor(2);
    EXPECT_FLOAT_EQ(countDown->timeRemaining, left);
}

// The five taps use up 0.5 s, so the checks fall at 0.95 s and 1.05 s after the first one. If each
// tap restarted the wait, the last tap at 0.4 s would delay the collect until 1.4 s and the second
// check would fail.
TEST_F(KitComponents, TheCollectButtonLeavesOnceOneSecondAfterTheFirstOfManyTaps) {
    engine::TranscriptCapture capture;
    auto* bonus = GameObject::Create("Bonus");
    auto* kit = bonus->AddComponent<BonusKit>();
    auto* panel = GameObject::Create("CongoPanel", bonus);
    panel->AddComponent<engine::Animation>();
    auto* button = GameObject::Create("Collect", panel);
    button->AddComponent<engine::SkeletonAnimation>();
    auto* collect = button->AddComponent<CollectButtonHandling>();
    collect->anim_BonusCongoPanel = panel->GetComponent<engine::Animation>();
    engine.RunFor(0.1);
    for (int tap = 0; tap < 5; ++tap) {
        collect->OnTap();
        engine.RunFor(0.1);
    }
    EXPECT_TRUE(collect->isClicked);
    engine.RunFor(0.45);  // 0.95 s after the first tap
    EXPECT_FALSE(kit->collected());
    EXPECT_TRUE(panel->activeSelf());
    engine.RunFor(0.1);
    EXPECT_TRUE(kit->collected());
    EXPECT_FALSE(panel->activeSelf());
    // If each tap had queued its own collect, the last would be due 1.4 s after the first tap. The
    // extra two seconds give such repeats time to show up in the transcript.
    engine.RunFor(2);
    int collects = 0;
    for (const std::string& line : engine::Transcript::TakeCaptured())
        collects += line.find("bonus collect") != std::string::npos;
    EXPECT_EQ(collects, 1);
    // A later direct call reports that there is nothing left to collect, so the guard sits in the
    // kit as well as in the button.
    EXPECT_FALSE(kit->Collect());
}

class FakeWheelGame : public FortuneWheelGameInterface {
  public:
    int finishes = 0;
    void GameFinish() override { ++finishes; }

  protected:
    void Awake() override { Instance = this; }
};

TEST_F(KitComponents, TheWheelAnimatorSpinsToTheGamesTargetAndHandsTheStopBack) {
    auto* game = GameObject::CreateUI("Opulenza")->AddComponent<FakeWheelGame>();
    game->targetIndex = 7;
    game->spinButton =
        GameObject::CreateUI("Spin", game->gameObject())->AddComponent<engine::Button>();
    auto* wheels = GameObject::Create("Wheels");
    auto* control = wheels->AddComponent<AnimatorController>();
    control->wheel = GameObject::Create("Wheel", wheels)->AddComponent<engine::Animator>();
    control->ballAnim = GameObject::Create("Ball", wheels)->AddComponent<engine::Animator>();
    // One press has to do three things: pass the game's target index to the wheel's animator, pass
    // the same index to the ball's, and lock the spin button. If the two got different values, the
    // ball would not match the wheel.
    control->SpinButton();
    EXPECT_FLOAT_EQ(control->wheel->GetFloat("Blend"), 7);
    EXPECT_FLOAT_EQ(control->ballAnim->GetFloat("Blend"), 7);
    EXPECT_FALSE(game->spinButton->interactable);
    engine::LogCapture log;
    control->FinishGame(7);
    EXPECT_EQ(game->finishes, 1);
    EXPECT_TRUE(log.Contains("WheelStop Index7"));
    // With the game gone, the same two calls have to return without touching it. There is nothing
    // to compare afterwards, so getting to the end of the test is the check.
    engine::Destroy(game->gameObject());
    engine.RunFor(0.02);
    control->SpinButton();  // no game: nothing to read, nothing breaks
    control->FinishGame(1);
}

class FakeTreasureRoom : public ArtefactRevealInterface {
  protected:
    void Awake() override { Instance = this; }
};

// The list holds model indices in the order they are revealed, and numberIncrease says how many of
// them count so far. The first three are 4, 1 and 9. Models 4 and 1 show, and 9 is skipped because
// there are just six models.
TEST_F(KitComponents, TheArtefactDisplayShowsOnlyWhatWasRevealed) {
    auto* room = GameObject::Create("Room")->AddComponent<FakeTreasureRoom>();
    room->list = {4, 1, 9, 0, 2, 3};  // 9 names no model
    room->numberIncrease = 3;
    auto* display = GameObject::Create("Display");
    // The display stays inactive until the models are registered. Switching it on is what triggers
    // the first pass, and that pass needs the complete list.
    display->SetActive(false);
    auto* handler = display->AddComponent<ArtefactImageHandler>();
    std::vector<GameObject*> models;
    for (int i = 0; i < 6; ++i) {
        models.push_back(GameObject::Create("Artefact" + std::to_string(i), display));
        models.back()->SetActive(false);
        handler->arteFactModel.push_back(models.back());
    }
    display->SetActive(true);
    std::vector<bool> shown;
    for (GameObject* m : models) shown.push_back(m->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, false, true, false}));
    // The count is cut to the six entries of the list, which name every model but the last. Model
    // 5 therefore stays hidden, and the entry 9 is skipped again.
    room->numberIncrease = 40;  // more than the order holds
    handler->ArteFactModelActivator();
    shown.clear();
    for (GameObject* m : models) shown.push_back(m->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, true, false}));
}

struct DiceCase {
    Vec3 angles;
    int face;
};

// 45 degrees off a face still reads it; a corner up is more than 53 degrees from every face.
TEST_F(KitComponents, TheDieReadsTheFacePointingUpAndNothingOnACorner) {
    // The throw is checked first and the face reading afterwards, on the same die. Nothing asks
    // for the first throw, which comes from the thrower starting. The second comes from the click
    // handler and has to add one more force, no matter that the die is already moving.
    auto* die = GameObject::Create("Dice");
    auto* body = die->AddComponent<engine::Rigidbody>();
    auto* dice = die->AddComponent<Dice>();
    auto* thrower = GameObject::Create("Thrower")->AddComponent<DiceController>();
    thrower->dice = body;
    engine.RunFor(0.05);
    EXPECT_EQ(Dice::Instance.get(), dice);
    EXPECT_EQ(body->solverIterations, 250);
    // The entries are indexed right below, so an empty list has to end the test here instead of
    // being read out of range.
    ASSERT_EQ(body->forces.size(), 1u);  // thrown on the first frame
    EXPECT_EQ(body->forces[0], Vec3(-36, 20, -150));
    EXPECT_EQ(body->velocity, Vec3(-8, -10, 0));
    EXPECT_EQ(body->relativeTorques[0], Vec3(-80, -80, -80));
    EXPECT_FALSE(body->isKinematic);
    thrower->OnDiceThrowClick();
    engine.RunFor(0.05);
    EXPECT_EQ(body->forces.size(), 2u);

    // Opposite faces add up to seven: 5 and 2, 3 and 4, 6 and 1. At 45 degrees two faces are
    // equally close to up, and 3 is expected. At the corner the three nearest faces are each about
    // 54.7 degrees away, which is too far, so the result is 0.
    const DiceCase cases[] = {{{-90, 0, 0}, 5}, {{90, 0, 0}, 2},      {{0, 0, 0}, 3},
                              {{180, 0, 0}, 4}, {{0, 0, 90}, 6},      {{0, 0, -90}, 1},
                              {{45, 0, 0}, 3},  {{35.264f, 0, 45}, 0}};
    for (const DiceCase& c : cases) {
        // The angles are set and read back without running a frame, so physics cannot turn the die
        // in between.
        die->transform()->localEulerAngles = c.angles;
        EXPECT_EQ(dice->GetDiceCount(), c.face)
            << c.angles.x << " " << c.angles.y << " " << c.angles.z;
    }
}

// ---- effects and records ----

struct CoinCase {
    float amount;
    int coins;
};

// The amount is rounded up, so 0.4 gives one coin and 3.2 gives four. Zero and negative amounts
// give none, and 120 is cut to 50. The static count and the objects really spawned are both
// checked, since they could drift apart.
TEST_F(KitComponents, TheCoinSprayShowsOneCoinPerStartedUnitUpToFifty) {
    const CoinCase cases[] = {{0, 0}, {-3, 0}, {0.4f, 1}, {3.2f, 4}, {5, 5}, {120, 50}};
    auto* effect = GameObject::Create("Effect")->AddComponent<PawmontCoinEffect>();
    auto* coin = GameObject::Create("Coin");
    coin->transform()->localScale = {0.8f, 0.8f, 0.8f};
    // The template is inactive and serves just to be copied. The coins appear as children of the
    // starting object, which is why childCount counts them.
    coin->SetActive(false);
    effect->coinTemplate = coin;
    auto* from = GameObject::Create("Cross");
    auto* to = GameObject::Create("Score");
    to->transform()->SetPosition({500, 900, 0});
    for (const CoinCase& c : cases) {
        EXPECT_EQ(CoinFlight::CoinCount(c.amount), c.coins);
        effect->SpawnCoinEffect(from->transform(), to->transform(), c.amount, 1);
        EXPECT_EQ(from->childCount(), c.coins) << c.amount;
        engine.RunFor(0.35);
        // The tolerance equals the template's own scale of 0.8, so any size from 0 to 1.6 passes.
        // That leaves room for a coin that is growing or shrinking when it is sampled.
        for (int i = 0; i < from->childCount(); ++i)
            EXPECT_NEAR(from->GetChild(i)->transform()->localScale.x, 0.8f, 0.8f);
        engine.RunFor(1.5);  // every coin has flown and gone
        EXPECT_EQ(from->childCount(), 0) << c.amount;
    }
}

TEST_F(KitComponents, FallenCoinsGoOnceTheirEffectHasEnded) {
    auto* effect = GameObject::Create("Effect")->AddComponent<TuskanCoinsEffectScript>();
    auto* coin = GameObject::Create("Coin");
    auto* particles = coin->AddComponent<engine::ParticleSystem>();
    // The short lifetime lets the effect end well within the test, so the removal of the coins can
    // be seen.
    particles->startLifetime = 0.5f;
    coin->SetActive(false);
    effect->coinParObj = coin;
    effect->sweepTokenTarget = GameObject::Create("Sweep")->transform();
    auto* box = GameObject::Create("Box");
    box->transform()->SetPosition({0, 10, 0});
    effect->PlayCoinAnimation(box->transform());
    engine.RunFor(0.5);
    EXPECT_EQ(effect->gameObject()->childCount(), 8);
    for (int i = 0; i < 8; ++i) {
        const Vec3 at = effect->gameObject()->GetChild(i)->transform()->position();
        // The coins are scattered in depth around -2, by at most 1.5 to either side, so between
        // -3.5 and -0.5.
        EXPECT_NEAR(at.z, -2, 1.5f + 1e-3);
    }
    engine.RunFor(2);
    // The coins have to clean up after themselves. If they did not, each call would leave eight
    // more objects under the effect.
    EXPECT_EQ(effect->gameObject()->childCount(), 0);
    EXPECT_EQ(effect->target.get(), effect->sweepTokenTarget.get());
}

TEST_F(KitComponents, TheBezierSamplerGivesElevenPointsEndingOnTheLast) {
    // The list starts with a stray point on purpose. A size of exactly eleven shows that the
    // sampler clears what it is given and does not append to it. The second call reuses the filled
    // list for the same reason.
    std::vector<Vec3> points{{9, 9, 9}};
    BezierCurve::GetBezierCurve({1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, points);
    ASSERT_EQ(points.size(), 11u);
    for (const Vec3& p : points) ExpectNear(p, {1, 2, 3}, "equal points");
    BezierCurve::GetBezierCurve({0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, points);
    ASSERT_EQ(points.size(), 11u);
    // Doubling both end points makes the curve start and stop slowly, but x still has to grow from
    // each sample to the next, without repeats or steps back.
    for (size_t i = 1; i < points.size(); ++i) EXPECT_GT(points[i].x, points[i - 1].x);
    ExpectNear(points.back(), {10, 0, 0}, "ends on D");
    // Halving the x values 0, 0, 10, 10 step by step gives 0, 5, 10, then 2.5, 7.5, and finally 5.
    ExpectNear(
        BezierCurve::DeCasteljausAlgorithm({0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, 0.5f),
        {5, 0, 0}, "midpoint");
}

// Rounding goes towards minus infinity and not towards zero: 1999 is 1.999 thousand and shows as
// 1K, but -1500 is -1.5 thousand and shows as -2K. The unit is chosen by size without the sign, as
// otherwise a negative number would get no suffix.
TEST(BonusRecords, AbbreviationsRoundDownToWholeUnits) {
    const std::pair<float, const char*> cases[] = {
        {999, "999"}, {1000, "1K"},   {1999, "1K"}, {2500000, "2M"},
        {3e9f, "3B"}, {-1500, "-2K"}, {0, "0"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(number), text) << number;
}

TEST(BonusRecords, TheWheelListsReadFromTheScenesJson) {
    const auto read = engine::ReadJson<WheelRewardsLists>(
        R"({"gameTokenRewardsList":[1.5,20],"gameMultipayersList":[1,3]})");
    // The value is read through the result below, so a failed parse has to stop the test here. The
    // parser's message goes into the output.
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read->gameTokenRewardsList, (std::vector<double>{1.5, 20}));
    EXPECT_EQ(read->gameMultipayersList, (std::vector<int32_t>{1, 3}));
    EXPECT_TRUE(WheelRewardsLists{}.gameTokenRewardsList.empty());
    // These check built-in values and not the JSON: a default record carries the animation's exact
    // name, and the enum entry keeps its number. Reordering the enum would break the second one.
    EXPECT_EQ(PandaAnimationData{}.sleeping_To_Wakeup, "Sleeping_To_Wakeup");
    EXPECT_EQ(int(RewardId::firehydrant), 6);
}

// ---- decorations ----

int64_t LocalEpochMs(int hour, int minute) {
    // The time is built as local time and converted by mktime, so the test holds in any time zone.
    // The struct counts years from 1900 and months from 0, and a tm_isdst of -1 lets the library
    // work out daylight saving. Seconds are widened to 64 bits before they are turned into
    // milliseconds.
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 5;
    tm.tm_mday = 15;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    return int64_t(std::mktime(&tm)) * 1000;
}

// The cases sit on both sides of each change: 7:59 is night and 8:00 is day, 19:59 is day and
// 20:00 is night. Each starting hour therefore belongs to the new period.
TEST(BonusDecorationsClock, NightRunsFromEightInTheEveningToEightInTheMorning) {
    const std::pair<std::pair<int, int>, const char*> cases[] = {
        {{7, 59}, "night"}, {{8, 0}, "day"}, {{19, 59}, "day"}, {{20, 0}, "night"}};
    for (const auto& [time, look] : cases) {
        engine::EngineOptions options;
        options.epochUtcMs = LocalEpochMs(time.first, time.second);
        // The clock's starting time is fixed when an engine is constructed, so each case builds
        // its own. That is also why this test does not use the fixture, which already holds one.
        engine::Engine engine(options);
        auto* go = GameObject::Create("Sky");
        auto* sky = go->AddComponent<DayNightAnimationController>();
        sky->animationControl = go->AddComponent<engine::SkeletonAnimation>();
        engine.RunFor(0.05);
        EXPECT_EQ(sky->animationControl->AnimationName(), look) << time.first << ":" << time.second;
    }
}

// The full text is set at once and just the number of visible characters changes. "G" shows at
// first and "GO" from about 0.1 s. The last character is gone at 0.95 s and back at 1.45 s, so it
// toggles every half second or so.
TEST_F(KitComponents, TheTypewriterRevealsThenBlinksItsLastCharacter) {
    auto* go = GameObject::CreateUI("Rules");
    auto* label = go->AddComponent<engine::Text>();
    auto* typewriter = go->AddComponent<TextAnim>();
    typewriter->stringArray = {"Tap", "GO"};
    // The index picks the entry to type, here the second one, "GO".
    typewriter->i = 1;
    typewriter->timeBtwnChars = 0.1f;
    typewriter->blinkDelayTime = 0.5f;
    engine.RunFor(0.05);
    EXPECT_EQ(label->text(), "GO");
    EXPECT_EQ(label->visibleText(), "G");
    engine.RunFor(0.1);
    EXPECT_EQ(label->visibleText(), "GO");
    // At 0.45 s the first blink delay has not run out yet, so the text still has to be complete.
    engine.RunFor(0.3);
    EXPECT_EQ(label->visibleText(), "GO");
    engine.RunFor(0.5);
    EXPECT_EQ(label->visibleText(), "G");
    engine.RunFor(0.5);
    EXPECT_EQ(label->visibleText(), "GO");

    auto* other = GameObject::CreateUI("Other");
    auto* empty = other->AddComponent<engine::Text>();
    auto* beyond = other->AddComponent<TextAnim>();
    beyond->stringArray = {"Tap"};
    // The index lies past the single entry. The component then leaves the label alone: the text
    // stays empty and the visible count keeps its -1.
    beyond->i = 3;
    engine.RunFor(1);
    EXPECT_EQ(empty->text(), "");
    EXPECT_EQ(empty->maxVisibleCharacters, -1);
}

TEST_F(KitComponents, FadesEndNearTheirTarget) {
    auto* go = GameObject::CreateUI("Hint");
    auto* fade = go->AddComponent<FadeInFadeOut>();
    fade->text = go->AddComponent<engine::Text>();
    fade->spriteRenderer = GameObject::Create("Hand", go)->AddComponent<engine::SpriteRenderer>();
    // The flag picks the direction: true fades towards transparent and false towards opaque. The
    // fade may stop just short of its target, hence the margin of 0.05, but it must not leave the
    // range from 0 to 1.
    fade->FadeInOutTextMesh(true);
    fade->FadeInOutSprite(false);
    engine.RunFor(2);
    EXPECT_GE(fade->text->color.a, 0);
    EXPECT_LT(fade->text->color.a, 0.05f);
    EXPECT_LE(fade->spriteRenderer->color.a, 1);
    EXPECT_GT(fade->spriteRenderer->color.a, 0.95f);
    fade->FadeOutOnStart();
    // This call takes effect immediately, without a frame, and reaches exactly 0, unlike the
    // gradual fades above.
    EXPECT_EQ(fade->spriteRenderer->color.a, 0);
}

TEST_F(KitComponents, TheFootballRulesShowTheContinueButtonAfterEightSeconds) {
    auto clips = [](const std::string& name, std::initializer_list<const char*> names) {
        auto* player = GameObject::Create(name)->AddComponent<engine::Animation>();
        // Automatic play is off, so whatever is found playing later was started by the manager.
        player->playAutomatically = false;
        for (const char* clip : names) player->AddClip(clip, 10, false);
        return player;
    };
    auto* tutorial = GameObject::Create("Tutorial")->AddComponent<KickblazeTutorialManager>();
    tutorial->obj_GamePlateWithRuleText = clips("Plate", {"Anim_RuleText", "Anim_RuleText_REV"});
    tutorial->anim_btnContinue =
        clips("Continue", {"Anim_BtnTutoContinue", "Anim_BtnTutoContinue_REV"});
    tutorial->txt_GameRule = clips("Rules", {"Anim_GameRules_REV"});
    tutorial->anim_HeaderPanel = clips("Header", {"Anim_HeaderPanel"});
    tutorial->obj_TutorialManager = tutorial->gameObject();
    tutorial->obj_BonusGameLogic = GameObject::Create("Logic");
    tutorial->obj_BonusGameLogic->SetActive(false);
    // The instance is available right after creation, before the first frame starts the tutorial.
    EXPECT_EQ(KickblazeTutorialManager::instance.get(), tutorial);
    engine.RunFor(0.05);
    EXPECT_TRUE(tutorial->isTutorialStarted);
    EXPECT_TRUE(tutorial->obj_GamePlateWithRuleText->IsPlaying("Anim_RuleText"));
    // This check falls at 7.85 s and the next one at 8.15 s, close on either side of the eight
    // second wait.
    engine.RunFor(7.8);
    EXPECT_FALSE(tutorial->anim_btnContinue->isPlaying());
    engine.RunFor(0.3);
    EXPECT_TRUE(tutorial->anim_btnContinue->IsPlaying("Anim_BtnTutoContinue"));
    // One press plays the reversed clips for the plate, the button and the rules, and starts the
    // header. In the same call it hides the tutorial and shows the game logic, so the two objects
    // trade places without a frame between.
    tutorial->OnContinueButtonClick();
    EXPECT_TRUE(tutorial->obj_GamePlateWithRuleText->IsPlaying("Anim_RuleText_REV"));
    EXPECT_TRUE(tutorial->anim_btnContinue->IsPlaying("Anim_BtnTutoContinue_REV"));
    EXPECT_TRUE(tutorial->txt_GameRule->IsPlaying("Anim_GameRules_REV"));
    EXPECT_TRUE(tutorial->anim_HeaderPanel->IsPlaying("Anim_HeaderPanel"));
    EXPECT_FALSE(tutorial->gameObject()->activeSelf());
    EXPECT_TRUE(tutorial->obj_BonusGameLogic->activeSelf());
}

// The ring sits in a holder at the origin, so its local height is purely the result of the
// bobbing. After 0.6 s it is close to 0.3, its scale has reached 1.7, and the upper sprite and the
// shadow have been switched on.
TEST_F(KitComponents, TheRingBobsUntilStoppedAndStartsOverFromTheBottom) {
    auto* holder = GameObject::Create("Bucket");
    auto* ringObject = GameObject::Create("Ring", holder);
    auto* ring = ringObject->AddComponent<RingObjectScript>();
    ring->ringUpSprite =
        GameObject::Create("Up", ringObject)->AddComponent<engine::SpriteRenderer>();
    ring->ringDownSprite =
        GameObject::Create("Down", ringObject)->AddComponent<engine::SpriteRenderer>();
    ring->ringUpSprite->color.a = 0;
    ring->ringShadow = GameObject::Create("Shadow", ringObject);
    ring->ringShadow->SetActive(false);
    engine.RunFor(0.6);
    EXPECT_FLOAT_EQ(ringObject->transform()->localScale.x, 1.7f);
    EXPECT_NEAR(ringObject->transform()->LocalPosition().y, 0.3f, 0.05f);
    EXPECT_FLOAT_EQ(ring->ringUpSprite->color.a, 1);
    EXPECT_TRUE(ring->ringShadow->activeSelf());
    ring->StopringScaleAnim();
    // The exact height at the stop depends on the frame timing, so it is recorded and compared
    // instead of being given as a number.
    const float height = ringObject->transform()->LocalPosition().y;
    engine.RunFor(0.4);
    EXPECT_FLOAT_EQ(ringObject->transform()->LocalPosition().y, height);
    ring->RingScaleAnim();
    // Starting again puts the ring at the bottom at once and does not carry on from the height
    // where it stopped.
    EXPECT_FLOAT_EQ(ringObject->transform()->LocalPosition().y, 0);
    ring->EnableRingTrail();
    EXPECT_FALSE(ring->ringShadow->activeSelf());
    ring->FadeOutRing();
    engine.RunFor(0.5);
    // The fade is over by 0.9 s but not at 0.5 s, so both checks together bracket its end.
    EXPECT_GT(ring->ringDownSprite->color.a, 0);  // still in its 0.3 s delay part
    engine.RunFor(0.4);
    EXPECT_FLOAT_EQ(ring->ringDownSprite->color.a, 0);
}

TEST_F(KitComponents, SpinsMasksAndRadialFillsRunOnGameTime) {
    auto* spinner = GameObject::Create("Spinner")->AddComponent<PlayRotation>();
    spinner->currentObject = spinner->transform();
    spinner->speed = 90;
    spinner->PlayRotationAnimation();
    engine.RunFor(1);
    // At 90 degrees a second, one second makes a quarter turn. The 2 degrees of slack cover a
    // frame more or less.
    EXPECT_NEAR(spinner->transform()->localEulerAngles.z, 90, 2);
    spinner->StopRotation();
    // As with the ring, the angle at the stop is recorded, because its exact value depends on the
    // frames that have run.
    const float angle = spinner->transform()->localEulerAngles.z;
    engine.RunFor(1);
    EXPECT_FLOAT_EQ(spinner->transform()->localEulerAngles.z, angle);

    auto* maskObject = GameObject::Create("Mask");
    auto* mask = GameObject::Create("Transition")->AddComponent<CircleMaskTransition>();
    mask->maskImage = maskObject->transform();
    // Closing first (the ease runs over the whole sequence), then open to 25.
    engine.RunFor(0.1);
    EXPECT_LT(maskObject->transform()->localScale.x, 1);
    engine.RunFor(1.2);
    EXPECT_FLOAT_EQ(maskObject->transform()->localScale.x, 25);

    auto* fillObject = GameObject::Create("Fill");
    auto* renderer = fillObject->AddComponent<engine::SpriteRenderer>();
    fillObject->AddComponent<LoadStartScene>();
    engine.RunFor(1.5);
    // Half the cutoff after 1.5 s means that a full fill takes 3 s.
    EXPECT_NEAR(renderer->GetOwnMaterial()->GetFloat("_Cutoff"), 0.5f, 0.02f);
    engine.RunFor(2);
    // The fill ends on the first frame that reaches 1 and may overshoot by a part of that frame's
    // step. That is why a small range is accepted here instead of exactly 1, and the upper bound
    // shows that it does not go on growing.
    EXPECT_GE(renderer->GetOwnMaterial()->GetFloat("_Cutoff"), 1);
    EXPECT_LT(renderer->GetOwnMaterial()->GetFloat("_Cutoff"), 1.02f);
}

// The pad and the gate are opposites: after either call exactly one of them is active. Both
// objects start active, so the first call also has to bring them into that state.
TEST_F(KitComponents, TheTouchGateSwapsItsPads) {
    auto* launcher = GameObject::Create("Launcher")->AddComponent<YulemarkBonusLauncher>();
    launcher->touchPad = GameObject::Create("Pad");
    launcher->touchPadRestriction = GameObject::Create("Gate");
    engine.RunFor(0.05);
    EXPECT_EQ(YulemarkBonusLauncher::instance.get(), launcher);
    launcher->DisableTouch();
    EXPECT_FALSE(launcher->touchPad->activeSelf());
    EXPECT_TRUE(launcher->touchPadRestriction->activeSelf());
    launcher->EnableTouch();
    EXPECT_TRUE(launcher->touchPad->activeSelf());
    EXPECT_FALSE(launcher->touchPadRestriction->activeSelf());
}

TEST_F(KitComponents, TheWolfOpeningSlidesThePanelsInThenShakesAndSwapsTheWolfForDust) {
    // The parts hang directly under a root at the origin, so the local positions checked below are
    // the slides' own results.
    auto* root = GameObject::Create("Howlridge");
    auto* opening = root->AddComponent<HowlridgePopUpAnimation>();
    opening->popUpContainer = GameObject::Create("PopUp", root)->transform();
    opening->timerT = GameObject::Create("Timer", root)->transform();
    opening->CoinT = GameObject::Create("Coin", root)->transform();
    opening->progressT = GameObject::Create("Progress", root)->transform();
    opening->stickT = GameObject::Create("Stick", root)->transform();
    opening->cam = GameObject::Create("Camera", root)->AddComponent<SlotCamera>();
    opening->dustParticle = GameObject::Create("Dust", root);
    opening->coinBlastParticle = GameObject::Create("Blast", root);
    opening->wolfObj = GameObject::Create("Wolf", root);
    opening->dustParticle->SetActive(false);
    opening->coinBlastParticle->SetActive(false);
    engine.RunFor(0.25);
    // At 0.25 s the pop-up is still away from its resting place, while the other four panels have
    // already reached their end positions exactly. The wolf is still visible at this point.
    EXPECT_LT(opening->popUpContainer->LocalPosition().y, -0.1f);
    EXPECT_FLOAT_EQ(opening->timerT->LocalPosition().x, -5);
    EXPECT_FLOAT_EQ(opening->CoinT->LocalPosition().x, 5);
    EXPECT_FLOAT_EQ(opening->progressT->LocalPosition().y, 500);
    EXPECT_FLOAT_EQ(opening->stickT->LocalPosition().x, 500);
    EXPECT_TRUE(opening->wolfObj->activeSelf());
    // The swap falls between 0.25 s and 0.4 s. The wolf has to go while the dust and the coin
    // blast appear, so all three are checked at the same moment.
    engine.RunFor(0.15);
    EXPECT_FALSE(opening->wolfObj->activeSelf());
    EXPECT_TRUE(opening->dustParticle->activeSelf());
    EXPECT_TRUE(opening->coinBlastParticle->activeSelf());
    engine.RunFor(1);  // the shakes end where they began
    ExpectNear(opening->cam->transform()->position(), {0, 0, 0}, "camera back");
    ExpectNear(opening->popUpContainer->LocalPosition(), {0, 0, 0}, "pop-up back");
}

}  // namespace
