/*
 * Builds the hen round's object tree and, separately, the tappable creatures of the slot scene.
 * BuildMeadowickBonus creates the hens, rooster, egg template and texts and stores them in
 * GameManager's references; the clip names given here must match those the game plays.
 * BuildMeadowickCreatures does not touch the bonus and adds its theme to the slot's root.
 */
#include "client/bonus/games_a/meadowick/MeadowickScene.h"

#include <string>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/games_a/meadowick/MeadowickHenBonus.h"
#include "client/core/SceneBuilding.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Resources.h"

namespace client::meadowick {

namespace {

using engine::GameObject;
using scene::Picture;
using scene::Skeleton;
using scene::UI;
using scene::Words;

constexpr int kHens = 5;

}  // namespace

GameObject* BuildMeadowickBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("MeadowickBonus", "meadowick_yard", &kit);
    auto* game = scene::AddBonusGame<GameManager>(root);

    GameObject* hens = UI("Hens", root, {1600, 300}, {0, -150});
    // (n - 3) * 320 gives x = -640, -320, 0, 320 and 640. The length of this list is also the hen
    // count that GameManager passes to the kit in Start.
    for (int n = 1; n <= kHens; ++n) {
        BonusTapTarget* hen = scene::TapTarget("Hen_" + std::to_string(n), hens, "meadowick_hen",
                                               {220, 220}, {float(n - 3) * 320, 0});
        Skeleton(hen->gameObject(), {"Idle_1", "Tap_1"}, 1);
        game->hens.emplace_back(hen->gameObject());
    }
    GameObject* rooster = UI("Rooster", root, {300, 360}, {-700, 200});
    game->rostorSkeletonAnimation =
        Skeleton(rooster, {"Idle with Eyeblink", "Idle", "Happy", "Sad", "Excited"}, 1);
    // Laid eggs become children of this object, while their position is taken from the hen.
    game->eggParent = UI("Eggs", root, {10, 10});
    // A pattern for the copies that Egg makes, so it stays inactive. Its "Amount" child is the
    // Text that receives the egg's value.
    GameObject* egg = Picture("EggTemplate", root, "meadowick_egg", {80, 100})->gameObject();
    Words("Amount", egg, "", 32, {200, 50}, {0, 70});
    egg->SetActive(false);
    game->eggTemplate = egg;
    // Start overwrites this text and the score once it has the server's data.
    game->txt_ChanceToShow = Words("Chances", root, "Chances: 0", 44, {420, 70}, {650, 450});
    game->txt_ScoreToShow = Words("Score", root, "Tokens: 0.00", 44, {480, 70}, {650, 380});
    game->tutorialText = Words("Tutorial", root, "TAP THE HENS", 48, {700, 70}, {0, 150});

    scene::KitFinishPopup(root, *kit);
    return root;
}

void RegisterMeadowickBonus() {
    engine::Resources::Register(kMeadowickTemplate, BuildMeadowickBonus);
}

void BuildMeadowickCreatures(GameObject* slotRoot) {
    GameObject* theme = UI("MeadowickTheme", slotRoot, {1920, 1080});
    const char* const creatures[] = {"Cow", "Sheep"};
    // Cow stands at -880 and the step of 1760 puts Sheep at 880, one near each side of the 1920
    // wide theme.
    float x = -880;
    for (const char* name : creatures) {
        auto* button = scene::Press(name, theme, "meadowick_creature", {160, 160}, {x, 0});
        // These names match the default clips of TapAndAnimate, so the component needs no settings
        // here.
        Skeleton(button->gameObject(), {"Idle", "Tap"}, 1);
        button->gameObject()->AddComponent<TapAndAnimate>();
        x += 1760;
    }
}

}  // namespace client::meadowick
