/*
 * Builds the comb bonus as an object tree and hands its stages, labels and life icons to the
 * HivoraBonusController on the root. Both stages come from one helper and differ in name and cell
 * sprite. The controller finds the grids, covers and instruction labels by name, so those strings
 * must match on both sides.
 */
#include "client/bonus/games_a/hivora/HivoraScene.h"

#include <string>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/games_a/hivora/HivoraBonusController.h"
#include "client/core/SceneBuilding.h"
#include "engine/ui/Resources.h"

namespace client::hivora {

namespace {

using engine::GameObject;
using scene::Picture;
using scene::UI;
using scene::Words;

// Taken as the inner radius, this puts cells 112 apart in a row and rows about 97 apart, leaving
// 12 pixels between cells 100 wide.
constexpr float kCellRadius = 56;

GameObject* Stage(const char* name, GameObject* root, const char* cellSprite) {
    GameObject* stage = UI(name, root, {900, 800}, {-150, -40});
    // The cell template is a sibling of the grid, not a child, so the grid's children are only the
    // cells laid out.
    GameObject* grid = UI("HexaGrid", stage, {700, 600});
    BonusTapTarget* cell = scene::TapTarget("CellTemplate", stage, cellSprite, {100, 100}, {0, 0});
    Picture("Cover", cell->gameObject(), "hivora_cover", {100, 100});
    Words("Value", cell->gameObject(), "", 28, {160, 50})->gameObject()->SetActive(false);
    // HexGrid switches its copies on; the Value label in them stays hidden until a reward is
    // shown.
    cell->gameObject()->SetActive(false);
    auto* layout = grid->AddComponent<HexGrid>();
    layout->spawnThis = cell->gameObject();
    layout->content = grid;
    layout->radius = kCellRadius;
    return stage;
}

}  // namespace

GameObject* BuildHivoraBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("HivoraBonus", "hivora_background", &kit);
    auto* game = scene::AddBonusGame<HivoraBonusController>(root);

    game->gameStageList[0] = Stage("StageOne", root, "hivora_cell");
    GameObject* two = Stage("StageTwo", root, "hivora_multiplier_cell");
    Words("InstructionText", two, "", 36, {800, 100}, {0, 360});
    // Nested in the label above, so it moves with the sentence whose gap it fills.
    Words("InstructionText", two->Find("InstructionText"), "", 36, {200, 60}, {-160, 20});
    // Its comb is not laid out until the controller activates the stage.
    two->SetActive(false);
    game->gameStageList[1] = two;

    GameObject* health = UI("Health", root, {500, 60}, {600, 450});
    // One icon for each life a round can have, from x = -240 to 216; the controller hides those
    // beyond the round's own number.
    for (int i = 0; i < HivoraBonusController::kMaxLives; ++i)
        Picture(("Life_" + std::to_string(i + 1)).c_str(), health, "hivora_health_on", {36, 36},
                {-240 + float(i) * 38, 0});
    game->healthParent = health;
    Words("ScoreTitle", root, "SCORE", 36, {300, 50}, {600, 360});
    game->scoreText = Words("Score", root, "0.0", 56, {360, 70}, {600, 300});
    game->beeValueText = Words("BeeValue", root, "", 36, {400, 60}, {600, 200});
    Words("Title", root, "FIND THE BEES", 44, {600, 60}, {-150, 470});
    GameObject* closing =
        Words("MultiplierAnimation", root, "", 60, {900, 100}, {0, 0})->gameObject();
    closing->SetActive(false);
    game->multiAnimation = closing->GetComponent<engine::Text>();

    scene::KitFinishPopup(root, *kit);
    return root;
}

void RegisterHivoraBonus() {
    engine::Resources::Register(kHivoraTemplate, BuildHivoraBonus);
}

}  // namespace client::hivora
