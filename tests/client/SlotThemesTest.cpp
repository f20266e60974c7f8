// The slot themes on the virtual clock: the circus background's wait that a second trigger
// starts again, the bank character's switches that never replace each other, the bison that
// shows only while it plays, the dancing character, the bezel lights and the jackpot line-up.
#include <gtest/gtest.h>

#include <string>

#include "client/slots/SlotController.h"
#include "client/slots/SlotGameFooterPanel.h"
#include "client/slots/SlotThemeAnimations.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Transcript.h"
#include "engine/anim/SkeletonAnimation.h"
#include "tests/support/ClientTestKit.h"

using namespace client;
using engine::GameObject;
using engine::SkeletonAnimation;

namespace {

// A test builds one theme component, steps a frame so that it starts listening, raises the
// controller's actions and moves the clock with At to just before and just after an expected
// switch. The transcript helpers count the clips a theme says it has played.
class SlotThemes : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    void SetUp() override {
        // Left inactive: only the themes listen to its actions here.
        auto* slot = GameObject::Create("Slot");
        slot->SetActive(false);
        controller = slot->AddComponent<SlotController>();
        SlotController::instance = controller;
    }
    // The instance is static and outlives the fixture, so it is cleared before the next test
    // builds its own controller.
    void TearDown() override { SlotController::instance.Reset(); }

    // The clip length decides when a clip ends by itself. Tests of timed switches pass one longer
    // than the test, so that an ending clip cannot be mistaken for a switch.
    static SkeletonAnimation* Skeleton(const char* name, GameObject* parent = nullptr,
                                       float clipLength = 1.0f) {
        auto* skeleton = GameObject::Create(name, parent)->AddComponent<SkeletonAnimation>();
        skeleton->defaultClipLength = clipLength;
        return skeleton;
    }
    // Runs the clock to `seconds` after the start of the test.
    void At(double seconds) { engine.RunFor(seconds - (engine::Clock::Seconds() - start)); }

    engine::Engine engine;
    engine::TranscriptCapture capture;
    SlotController* controller = nullptr;
    // Initialised after the engine, as members are set up in the order they are declared. Most
    // tests set it again just before their first trigger, so their times count from there.
    double start = engine::Clock::Seconds();
};

TEST_F(SlotThemes, ASecondTriggerWithinSixSecondsStartsTheBackgroundsWaitAgain) {
    auto* go = GameObject::Create("Circus");
    auto* handler = go->AddComponent<Ringmora_Background_Animation_Handler>();
    handler->bgAnim = Skeleton("Background", go);
    handler->characterIdleObj = GameObject::Create("Idle", go);
    handler->characterAnimObj = GameObject::Create("Dance", go);
    engine.Step(1.0 / 60);  // it starts listening
    start = engine::Clock::Seconds();
    controller->triggerFreeSpinAnimation.Invoke();
    EXPECT_FALSE(handler->characterIdleObj->activeSelf());
    EXPECT_TRUE(handler->characterAnimObj->activeSelf());
    EXPECT_EQ(handler->bgAnim->AnimationName(), "animation2");
    At(2.0);
    controller->triggerBonusAnimation.Invoke();
    At(7.0);  // 6 s after the first trigger, 5 after the second
    EXPECT_TRUE(handler->characterAnimObj->activeSelf());
    EXPECT_EQ(handler->bgAnim->AnimationName(), "animation2");
    // The second trigger came at 2 s, so the wait of 6 s ends at 8.0; the extra 0.1 s lets the
    // switch happen.
    At(8.1);
    EXPECT_TRUE(handler->characterIdleObj->activeSelf());
    EXPECT_FALSE(handler->characterAnimObj->activeSelf());
    EXPECT_EQ(handler->bgAnim->AnimationName(), "animation");
    // The idle background has to loop, because nothing restarts it until the next trigger.
    EXPECT_TRUE(handler->bgAnim->state.GetCurrent(0).loop());
}

TEST_F(SlotThemes, TheBankCharacterIdlesAtFourAndAgainAtSixSeconds) {
    auto* go = GameObject::Create("Bank");
    auto* handler = go->AddComponent<VaultrixCharacterHandler>();
    // Clips of 20 s outlast the 12.1 s of this test, so the changes seen come from the handler's
    // own waits.
    handler->skeletonAnimationBg = Skeleton("Background", go, 20);
    handler->skeletonAnimationCharacter = Skeleton("Character", go, 20);
    engine.Step(1.0 / 60);
    start = engine::Clock::Seconds();
    // Drops what was logged during start-up, so the idle count begins at zero.
    Forget();
    const std::string idle = "theme play component=VaultrixCharacterHandler clip=Ch_Idle_Animation";
    controller->triggerFreeSpinAnimation.Invoke();
    EXPECT_TRUE(Seen("theme play component=VaultrixCharacterHandler clip=Ch_Happy_Animation"));
    At(2.0);
    controller->triggerBonusAnimation.Invoke();
    EXPECT_EQ(handler->skeletonAnimationBg->AnimationName(), "bg_Door_open");
    At(3.9);
    EXPECT_EQ(Count(idle), 0u);
    At(4.1);
    EXPECT_EQ(Count(idle), 1u);  // although the second happy clip started at 2 s
    EXPECT_EQ(handler->skeletonAnimationCharacter->AnimationName(), "Ch_Idle_Animation");
    // The bonus trigger at 2 s has its own wait of 4 s, which ends at 6 s in addition to the first
    // one, so the idle clip is played a second time.
    At(6.1);
    EXPECT_EQ(Count(idle), 2u);
    // The door stays open until ten seconds after the bonus trigger at 2 s, that is until 12 s. A
    // switch timed from the first trigger at 0 s would already have closed it at 10 s.
    At(11.9);
    EXPECT_EQ(handler->skeletonAnimationBg->AnimationName(), "bg_Door_open");
    At(12.1);
    EXPECT_EQ(handler->skeletonAnimationBg->AnimationName(), "Bg_Idel_animation");
}

TEST_F(SlotThemes, TheBisonShowsWhileItsClipPlaysAndHidesWhenItEnds) {
    // Built inactive, as a scene is: it wakes with its skeleton set.
    auto* go = GameObject::Create("BisonScript");
    go->SetActive(false);
    auto* bison = go->AddComponent<BisonAnimationScript>();
    // The clip's length sets how long the bison is seen: shown at 0 s, it is still there at 1.4
    // and gone at 1.6.
    bison->skeletonAnimation = Skeleton("Bison", go, 1.5f);
    go->SetActive(true);
    engine.Step(1.0 / 60);
    GameObject* art = bison->skeletonAnimation->gameObject();
    EXPECT_FALSE(art->activeSelf());
    controller->triggerBonusAnimation.Invoke();  // not its trigger
    EXPECT_FALSE(art->activeSelf());
    start = engine::Clock::Seconds();
    controller->triggerFreeSpinAnimation.Invoke();
    EXPECT_TRUE(art->activeSelf());
    EXPECT_EQ(bison->skeletonAnimation->AnimationName(), "animation");
    At(1.4);
    EXPECT_TRUE(art->activeSelf());
    At(1.6);
    EXPECT_FALSE(art->activeSelf());
    // Hiding must not stop the script from listening, so the second trigger has to show the bison
    // again.
    controller->triggerFreeSpinAnimation.Invoke();  // and again the next time
    EXPECT_TRUE(art->activeSelf());
}

TEST_F(SlotThemes, TheCharacterThrowsCoinsThenDancesForFreeSpinsAndTheBonus) {
    auto* character = Skeleton("Clover");
    // The script sits on the same object as its skeleton, and no reference is assigned here.
    auto* script = character->gameObject()->AddComponent<CloverkinCharacterScript>();
    engine.Step(1.0 / 60);
    // The coin throw plays from the start without a trigger.
    EXPECT_EQ(character->AnimationName(), "coin_throw");
    controller->triggerFreeSpinAnimation.Invoke();
    EXPECT_EQ(character->AnimationName(), "dance_with_throw");
    controller->triggerBonusAnimation.Invoke();
    EXPECT_EQ(character->AnimationName(), "dance");
    // Once disabled, the script must ignore the actions. The free spin trigger would otherwise
    // bring back dance_with_throw.
    script->SetEnabled(false);
    engine.Step(1.0 / 60);
    controller->triggerFreeSpinAnimation.Invoke();
    EXPECT_EQ(character->AnimationName(), "dance");
}

TEST_F(SlotThemes, TheBezelTurnsRedWhileTheReelsSpinAndTheTrainFollowsThem) {
    auto* go = GameObject::Create("Bezel");
    auto* lights = go->AddComponent<RailcoinLightController>();
    lights->lightController = Skeleton("Lights", go);
    lights->trainController = Skeleton("Train", go);
    // The train starts at a standstill, so any speed seen later was set by the light controller.
    lights->trainController->timeScale = 0;
    engine.Step(1.0 / 60);
    start = engine::Clock::Seconds();
    SlotGameFooterPanel::_OnSpinButtonPressed.Invoke();
    engine.Step(1.0 / 60);
    EXPECT_EQ(lights->lightController->AnimationName(), "BaseGame_Bezel_LightOff");
    // The lights go off at the press and turn red later, within 0.6 s.
    At(0.6);
    EXPECT_EQ(lights->lightController->AnimationName(), "BaseGame_Bezel_RedLight");
    At(1.1);
    EXPECT_FLOAT_EQ(lights->trainController->timeScale, 1.0f);
    // This action is static, so it is raised on the class and not on the controller instance.
    SlotController::reelAnimationStoped.Invoke();
    EXPECT_EQ(lights->lightController->AnimationName(), "BaseGame_Bezel_GreenLight");
    EXPECT_TRUE(lights->lightController->state.GetCurrent(0).loop());
    // The train slows down gradually: 0.5 s after the stop its speed lies between 0 and 1, and by
    // 1.1 s after the stop it is 0.
    At(1.6);
    EXPECT_GT(lights->trainController->timeScale, 0.0f);
    EXPECT_LT(lights->trainController->timeScale, 1.0f);
    At(2.2);
    EXPECT_FLOAT_EQ(lights->trainController->timeScale, 0.0f);
}

TEST_F(SlotThemes, TheJackpotDisplayTakesTheReferencesHeight) {
    auto* reference = GameObject::Create("Reference");
    // The positions differ on each axis, so the result shows where every value came from: x stays
    // at the display's -3, y is the reference's 2.5, and z becomes 0, which neither object had.
    reference->transform()->SetPosition({4, 2.5f, 1});
    auto* display = GameObject::Create("Jackpots");
    display->transform()->SetPosition({-3, 0, 7});
    display->AddComponent<MultipleJackpotPositionHandler>()->referenceTrans = reference;
    engine.Step(1.0 / 60);
    const engine::Vec3 at = display->transform()->position();
    EXPECT_FLOAT_EQ(at.x, -3);
    EXPECT_FLOAT_EQ(at.y, 2.5f);
    EXPECT_FLOAT_EQ(at.z, 0);
}

}  // namespace
