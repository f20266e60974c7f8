/*
 * Builds the shell bonus as one object tree: the shells with their hidden value texts, the boxes
 * along the top, the help screen and the kit's finish pop-up. The game component is added early
 * and receives references as the parts are made. It takes its taps from the shells listed here,
 * and their number also limits the chances it reads from the server.
 */
#include "client/bonus/games_a/deepmaw/DeepmawScene.h"

#include <string>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/frame/ViewPortHandler.h"
#include "client/bonus/games_a/deepmaw/DeepmawShellBonus.h"
#include "client/core/SceneBuilding.h"
#include "engine/ui/Resources.h"

namespace client::deepmaw {

namespace {

using engine::GameObject;
using scene::Picture;
using scene::UI;
using scene::Words;

constexpr int kShells = 6;

}  // namespace

GameObject* BuildDeepmawBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("DeepmawBonus", "deepmaw_sea_floor", &kit);
    auto* camera = GameObject::Create("Camera", root)->AddComponent<ViewPortHandler>();
    camera->UnitsSize = 10;
    auto* game = scene::AddBonusGame<GameManager>(root);

    GameObject* shells = UI("Shells", root, {1600, 500}, {0, -150});
    for (int n = 1; n <= kShells; ++n) {
        // Two rows of three, 460 apart: shell 1 gets x = (0 - 1) * 460 = -460 and y = 130, and
        // shell 5 gets x = (4 % 3 - 1) * 460 = 0 and y = -150.
        const float x = float((n - 1) % 3 - 1) * 460, y = n <= 3 ? 130.0f : -150.0f;
        BonusTapTarget* shell = scene::TapTarget("Shell_" + std::to_string(n), shells,
                                                 "deepmaw_shell", {240, 180}, {x, y}, true);
        // Starts empty and inactive; OnShellTap fills it in and switches it on 0.3 seconds after
        // the tap, searching inactive children too.
        Words("Value", shell->gameObject(), "", 40, {240, 60}, {0, 100})
            ->gameObject()
            ->SetActive(false);
        game->shells.emplace_back(shell->gameObject());
    }
    Words("ScoreTitle", root, "SCORE", 36, {300, 50}, {-650, 470});
    game->txt_ScoreBox = Words("ScoreBox", root, "0.00", 52, {300, 70}, {-650, 410});
    Words("MultiplierTitle", root, "MULTIPLIER", 36, {300, 50}, {0, 470});
    game->txt_MultiplierBox = Words("MultiplierBox", root, "", 52, {300, 70}, {0, 410});
    game->txt_labelChance = Words("ChanceLabel", root, "CHANCES", 36, {300, 50}, {650, 470});
    game->txt_Chance = Words("Chance", root, "0", 52, {300, 70}, {650, 410});

    GameObject* help = Picture("HelpScreen", root, "deepmaw_help", {1100, 700})->gameObject();
    // The help picture takes taps itself, over the area it covers. The game also ignores shell
    // taps until the close button has been pressed.
    help->GetComponent<engine::Image>()->raycastTarget = true;
    Words("HelpText", help, "OPEN THE SHELLS: ONE HIDES A MULTIPLIER", 40, {1000, 200}, {0, 100});
    game->helpCloseButton =
        scene::Press("CloseButton", help, "deepmaw_close", {260, 100}, {0, -250});
    help->SetActive(false);
    game->helpScreen = help;

    scene::KitFinishPopup(root, *kit);
    return root;
}

void RegisterDeepmawBonus() {
    engine::Resources::Register(kDeepmawTemplate, BuildDeepmawBonus);
}

}  // namespace client::deepmaw
