// The plainer category strip: drawers filled with the scene's pictures.
#include <gtest/gtest.h>

#include "client/lobby/LobbyScrollTween.h"
#include "engine/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

using namespace client;
using engine::GameObject;

namespace {

// Builds a category strip out of inactive templates and checks what LobbyScrollTween makes of
// them: one category per main picture, each with its own tiles, and drawers that open one at a
// time. The fixture fills the view while its host is inactive, then activates the host and steps
// one frame so that the categories exist before a test looks. The tests reach a category by its
// place in the strip and work its toggle, and the shared toggle group turns the other one off.
class LobbyScrollTweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* viewport = GameObject::CreateUI("Viewport");
        viewport->rectTransform()->sizeDelta = {1080, 720};
        GameObject* strip = GameObject::CreateUI("Strip", viewport);
        strip->rectTransform()->sizeDelta = {1470, 700};
        // Lets the group have no toggle on, which is the state before a drawer has been opened.
        strip->AddComponent<engine::ToggleGroup>()->allowSwitchOff = true;

        GameObject* tile = GameObject::CreateUI("CategoryTemplate", viewport);
        tile->rectTransform()->sizeDelta = {490, 700};
        GameObject::CreateUI("Animation", tile)->AddComponent<engine::Image>();
        GameObject::CreateUI("Button", GameObject::CreateUI("ButtonContainer", tile))
            ->AddComponent<engine::Image>();
        GameObject::CreateUI("Toggle", tile)->AddComponent<engine::Toggle>();
        GameObject* container = GameObject::CreateUI("TileContiner", tile);
        container->rectTransform()->sizeDelta = {1200, 700};
        GameObject* picture = GameObject::CreateUI("TileTemplate", container);
        picture->AddComponent<engine::Image>();
        // The picture template is inactive, and so is the whole category template below. The
        // copies made from them have to be activated to be seen.
        picture->SetActive(false);
        tile->SetActive(false);

        GameObject* host = GameObject::Create("Lobby");
        // The view must not start while its lists and template are unset; activating the host
        // further down starts it.
        host->SetActive(false);
        view = host->AddComponent<LobbyScrollTween>();
        view->mainTiles = {"slot_art", "keno_art", "fish_art"};
        view->buttonSprite = {"slot_btn", "keno_btn", "fish_btn"};
        view->slotTiles = {"s1", "s2"};
        view->kenoTiles = {};
        view->fishTiles = {"f1"};
        view->tileTemplate = tile;
        view->parentTrans = strip;
        host->SetActive(true);
        engine.Step(1.0 / 60);
        this->strip = strip;
    }
    GameObject* Category(int i) { return strip->GetChild(i); }
    engine::Toggle* ToggleOf(int i) {
        return Category(i)->Find("Toggle")->GetComponent<engine::Toggle>();
    }
    float WidthOf(int i) { return Category(i)->rectTransform()->sizeDelta.x; }

    engine::Engine engine;
    LobbyScrollTween* view = nullptr;
    GameObject* strip = nullptr;
};

TEST_F(LobbyScrollTweenTest, EachCategoryShowsItsOwnPicturesAndAnEmptyListLeavesItEmpty) {
    // There are three categories although kenoTiles is empty: the count follows the main pictures,
    // not the tile lists.
    ASSERT_EQ(strip->childCount(), 3);
    const struct {
        int index;
        const char* name;
        const char* art;
        std::vector<std::string> pictures;
    } cases[] = {{0, "Slot", "slot_art", {"s1", "s2"}},
                 {1, "Keno", "keno_art", {}},
                 {2, "Fish", "fish_art", {"f1"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* category = Category(c.index);
        EXPECT_EQ(category->name, c.name);
        EXPECT_TRUE(category->activeSelf());
        EXPECT_EQ(category->Find("Animation")->GetComponent<engine::Image>()->sprite, c.art);
        GameObject* container = category->Find("TileContiner");
        std::vector<std::string> shown;
        for (int i = 0; i < container->childCount(); ++i) {
            GameObject* child = container->GetChild(i);
            // Skips inactive children, so a template left in the container does not count as a
            // picture.
            if (child->activeSelf()) shown.push_back(child->GetComponent<engine::Image>()->sprite);
        }
        EXPECT_EQ(shown, c.pictures);
    }
}

TEST_F(LobbyScrollTweenTest, ADrawerOpensOnlyAfterTheOneOpenBeforeHasClosedAndSettled) {
    // A closed drawer is 490 wide, like the template, and an open one 1200, like its TileContiner.
    // After 0.1 s the width has not moved yet; 1 s later it is full, and the button is mirrored by
    // an x scale of -1.
    ToggleOf(0)->SetIsOn(true);
    engine.RunFor(0.1);
    EXPECT_EQ(WidthOf(0), 490);  // the strip's anchors move first
    engine.RunFor(1.0);
    EXPECT_NEAR(WidthOf(0), 1200, 1e-3);
    EXPECT_EQ(Category(0)->Find("ButtonContainer/Button")->transform()->localScale.x, -1);
    EXPECT_TRUE(view->check);

    ToggleOf(1)->SetIsOn(true);  // the group closes Slot
    // At 0.45 s Slot is back at 490 while Keno has not begun to widen. If both moved at once,
    // Keno's width would already differ from 490 here.
    engine.RunFor(0.45);
    EXPECT_NEAR(WidthOf(0), 490, 1e-3);
    EXPECT_EQ(WidthOf(1), 490);  // waits for the closing's anchor tween
    engine.RunFor(1.5);
    EXPECT_NEAR(WidthOf(1), 1200, 1e-3);
    EXPECT_NEAR(WidthOf(0), 490, 1e-3);
}

}  // namespace
