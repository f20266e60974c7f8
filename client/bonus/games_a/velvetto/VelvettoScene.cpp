/*
 * Builds the poster game's object tree in code and wires it into VT_GamePlayManager. Build creates
 * the ladies with their amounts and lights, then the row of slots, then the score board and reward
 * trail, and stores each in the game's fields as it goes. Object names and list orders matter
 * here, because the game finds its parts by them.
 */
#include "client/bonus/games_a/velvetto/VelvettoScene.h"

#include <string>

#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/frame/RewardTrail.h"
#include "client/bonus/games_a/velvetto/VelvettoPosterGame.h"
#include "client/core/SceneBuilding.h"
#include "engine/Scene.h"
#include "engine/render/ParticleSystem.h"

namespace client::velvetto {

namespace {

using engine::GameObject;
using scene::Picture;
using scene::UI;
using scene::Words;

// Sets each lady's winCount and her number of lights, and through kSlots the number of slots: 4 +
// 2 * 3 = 10.
constexpr int kPosters = 4;
// The winner's four and three of each other lady at most.
constexpr int kSlots = kPosters + 2 * (kPosters - 1);

void Build(engine::Scene&) {
    GameObject* root = scene::ScreenCanvas(kVelvettoScene, 0);
    Picture("Background", root, "velvetto_stage", {1920, 1080});
    auto* game = root->AddComponent<VT_GamePlayManager>();
    // This must follow the numeric order of LadyId, because the game uses the id as an index into
    // ladies and lightGroups.
    const LadyId order[] = {LadyId::LadyRight, LadyId::LadyTop, LadyId::LadyLeft};
    const float xs[] = {500, 0, -500};
    for (int i = 0; i < 3; ++i) {
        const std::string name = LadyName(order[i]);
        GameObject* lady =
            Picture(name.c_str(), root, "velvetto_lady", {260, 420}, {xs[i], 220})->gameObject();
        Lady data;
        data.myid = order[i];
        data.winCount = kPosters;
        data.text = Words("Amount", lady, "0.00", 40, {240, 60}, {0, 240});
        game->ladies.push_back(data);
        GameObject* lights = UI("Lights", lady, {260, 40}, {0, -240});
        std::vector<engine::Ref<GameObject>> group;
        // Steps of 60 from -90 put the four lights at -90, -30, 30 and 90, centred under the lady.
        for (int k = 0; k < kPosters; ++k)
            group.emplace_back(Picture(("Light_" + std::to_string(k)).c_str(), lights,
                                       "velvetto_light", {40, 40}, {-90 + float(k) * 60, 0})
                                   ->gameObject());
        // Pushed in the same pass as the lady, so both lists share one index.
        game->lightGroups.push_back(std::move(group));
    }
    GameObject* slots = UI("Slots", root, {1800, 240}, {0, -300});
    for (int n = 1; n <= kSlots; ++n) {
        // The row is centred: slot 1 sits at -765 and slot 10 at 765.
        BonusTapTarget* slot = scene::TapTarget("Slot_" + std::to_string(n), slots, "velvetto_slot",
                                                {150, 200}, {float(n) * 170 - 935, 0});
        // The game looks up Poster and HighLight by name, the first on a tap and the second on a
        // win, so both start hidden.
        Picture("Poster", slot->gameObject(), "", {140, 190})->gameObject()->SetActive(false);
        Picture("HighLight", slot->gameObject(), "velvetto_highlight", {160, 210})
            ->gameObject()
            ->SetActive(false);
        game->tapButtons.emplace_back(slot->gameObject());
    }
    Words("ScoreTitle", root, "WIN", 36, {300, 50}, {800, 470});
    game->scoreBoard = Words("ScoreBoard", root, "0.00", 56, {360, 70}, {800, 410});
    GameObject* trailObject = UI("RewardTrail", root, {10, 10});
    auto* trail = trailObject->AddComponent<RewradCollectAnimation>();
    trail->trailPs = scene::Effect("TrailTemplate", trailObject);
    trail->blastPs = scene::Effect("Blast", trailObject);
    trail->endEffect = scene::Effect("EndEffect", trailObject);
    trail->speed = 4;
    // Without this link the game would skip the trail and count up at once.
    game->rewradCollectAnimation = trail;
}

}  // namespace

void RegisterVelvettoScene() {
    engine::SceneManager::Register(kVelvettoScene, Build);
}

}  // namespace client::velvetto
