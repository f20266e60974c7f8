// The bonus kit's touch-pad button: press and release, the toggle, the optional pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/bonus/frame/ButtonScript.h"
#include "client/core/SceneBuilding.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"

using namespace client;
using engine::GameObject;
using engine::Vec2;

namespace {

// Sends presses and releases through the static EventSystem to a button and records its two click
// hooks, the clickEvent listeners and clickEventAction, in one log, so their order can be compared
// as well as their number. WorldButton builds the button from a collider, a sprite and the script
// under test; the canvas test builds its own from an Image instead and counts clicks itself. Every
// test steps the engine once after building and before its first press. A pass of the toggle test
// destroys its button at the end, because all world buttons share one position.
class TouchPadButton : public ::testing::Test {
  protected:
    // A world button at (200, 200), 100 units square, with a sprite of its own.
    template <class T = ButtonScript>
    T* WorldButton(const char* name = "Button") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({200, 200, 0});
        // The square reaches from 150 to 250 on both axes, so kOn is its centre and kOff lies well
        // outside. The collider and sprite renderer go on before the button script, so both exist
        // when it is added.
        go->AddComponent<engine::Collider2D>()->size = {100, 100};
        go->AddComponent<engine::SpriteRenderer>()->sprite = "start";
        T* button = go->AddComponent<T>();
        // A full click leaves two entries, "event" and then "action" with the object's name, which
        // is why the tests count two per tap.
        button->clickEvent.AddListener([this] { log.push_back("event"); });
        button->clickEventAction = [this](ButtonScript& b) {
            log.push_back("action " + b.gameObject()->name);
        };
        return button;
    }
    // No engine step comes between press and release, so both fall in the same frame.
    static void Tap(Vec2 down, Vec2 up) {
        engine::EventSystem::PointerDown(down);
        engine::EventSystem::PointerUp(up);
    }
    static constexpr Vec2 kOn{200, 200};
    static constexpr Vec2 kOff{600, 600};

    engine::Engine engine;
    std::vector<std::string> log;
};

TEST_F(TouchPadButton, APressThatBeganOnItClicksWhenTheFingerLifts) {
    ButtonScript* button = WorldButton();
    engine.Step(0.02);
    engine::EventSystem::PointerDown(kOn);
    EXPECT_TRUE(button->pDown);
    EXPECT_TRUE(log.empty());
    engine::EventSystem::PointerUp(kOff);  // lifted elsewhere: the press began on it
    // The listeners run before clickEventAction, and the comparison fixes that order.
    EXPECT_EQ(log, (std::vector<std::string>{"event", "action Button"}));
    EXPECT_FALSE(button->pDown);
    EXPECT_FALSE(button->Pressed);
    EXPECT_EQ(button->sprite(), "start");  // no pictures set: none shown

    log.clear();
    Tap(kOff, kOn);  // began elsewhere
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchPadButton, NotInteractableItTakesNothingAndALateSwitchEndsTheHeldPress) {
    ButtonScript* button = WorldButton();
    button->interactable = false;
    engine.Step(0.02);
    Tap(kOn, kOn);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(button->pDown);

    button->interactable = true;
    engine::EventSystem::PointerDown(kOn);
    // pDown was set while the button could still be used, so a check made only at the press would
    // let this release click.
    button->interactable = false;  // switched off while held
    engine::EventSystem::PointerUp(kOn);
    EXPECT_TRUE(log.empty());
}

// One row of the toggle test. The length of pressedAfterEachTap sets the number of taps, and
// spriteAfterEachTap is read with the same index, so it must be at least as long.
struct ToggleCase {
    bool canFixed;
    std::vector<bool> pressedAfterEachTap;
    std::vector<std::string> spriteAfterEachTap;
};

TEST_F(TouchPadButton, PicturesFollowTheToggleAndEveryTapClicks) {
    // With canFixed false, Pressed is false after each tap and the picture is "spent". With it
    // true, taps alternate: on shows "pressed", off shows "spent", and the third tap is on again.
    const ToggleCase cases[] = {
        {false, {false, false}, {"spent", "spent"}},
        {true, {true, false, true}, {"pressed", "spent", "pressed"}},
    };
    for (const ToggleCase& c : cases) {
        BoxSpriteButton* box = WorldButton<BoxSpriteButton>();
        box->canFixed = c.canFixed;
        box->normalSprite = "normal";
        box->pressedSprite = "pressed";
        box->DisableSprite = "spent";
        engine.Step(0.02);
        log.clear();
        for (size_t i = 0; i < c.pressedAfterEachTap.size(); ++i) {
            engine::EventSystem::PointerDown(kOn);
            // While the finger is down the picture is "pressed" whatever the toggle's state; the
            // release then picks the lasting one.
            EXPECT_EQ(box->sprite(), "pressed") << c.canFixed << " tap " << i;
            engine::EventSystem::PointerUp(kOn);
            EXPECT_EQ(box->Pressed, c.pressedAfterEachTap[i]) << c.canFixed << " tap " << i;
            EXPECT_EQ(box->sprite(), c.spriteAfterEachTap[i]) << c.canFixed << " tap " << i;
        }
        // Two taps give 4 entries and three give 6, so a tap that switches the toggle off clicks
        // too.
        EXPECT_EQ(log.size(), 2 * c.pressedAfterEachTap.size()) << c.canFixed;
        // The canFixed case ends on an odd tap with Pressed true, so here Release has a state to
        // undo as well as a picture to restore.
        box->Release();
        EXPECT_FALSE(box->Pressed);
        EXPECT_EQ(box->sprite(), "normal");
        // The next pass puts its button on the same spot; the step after the destroy clears the
        // old one away before that.
        engine::Destroy(box->gameObject(), 0);
        engine.Step(0.02);
    }
}

TEST_F(TouchPadButton, WithoutANormalPictureTheReleaseLeavesThePressedOne) {
    BoxSpriteButton* box = WorldButton<BoxSpriteButton>();
    box->pressedSprite = "pressed";
    box->DisableSprite = "spent";
    engine.Step(0.02);
    Tap(kOn, kOn);
    // DisableSprite is set, yet it isn't shown: the change of picture on release depends on
    // normalSprite being there. The click itself doesn't, so both log entries still arrive.
    EXPECT_EQ(box->sprite(), "pressed");
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TouchPadButton, AClickThatDestroysTheButtonEndsThere) {
    CardButton* card = WorldButton<CardButton>("Card");
    // This listener joins the one from WorldButton, so "event" is logged but the card is destroyed
    // before clickEventAction would run. The second tap, a step later, hits the same spot and must
    // add nothing.
    card->clickEvent.AddListener([card] { engine::Destroy(card->gameObject(), 0); });
    engine.Step(0.02);
    Tap(kOn, kOn);
    EXPECT_EQ(log, (std::vector<std::string>{"event"}));
    engine.Step(0.02);
    Tap(kOn, kOn);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TouchPadButton, OnACanvasItsPictureIsTheImage) {
    GameObject* root = scene::ScreenCanvas("Pad", 10);
    engine::Image* picture = scene::Picture("Box", root, "normal", {200, 200});
    // The image has to accept raycasts for the event system to find the box under a click.
    picture->raycastTarget = true;
    auto* box = picture->gameObject()->AddComponent<BoxSpriteButton>();
    box->normalSprite = "normal";
    box->pressedSprite = "pressed";
    box->DisableSprite = "spent";
    int clicks = 0;
    box->clickEventAction = [&clicks](ButtonScript&) { ++clicks; };
    engine.Step(0.02);
    // The later checks mean nothing unless the click reached the box, so a miss stops the test
    // here.
    ASSERT_TRUE(engine::EventSystem::ClickObject(picture->gameObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(picture->sprite, "spent");
}

}  // namespace
