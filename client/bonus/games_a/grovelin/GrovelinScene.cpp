/*
 * Builds the object tree of the panda box bonus and wires it to the GamePlayManager on its root,
 * which runs the round with the references set here. The stage stories are plain data on that
 * manager, while the animation components get their own targets, curves and templates. The item
 * and star templates, the open box pictures and the banner start switched off.
 * RegisterGrovelinBonus ties the builder to the path under which the bonus is opened.
 */
#include "client/bonus/games_a/grovelin/GrovelinScene.h"

#include <string>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/games_a/grovelin/GrovelinGamePlayManager.h"
#include "client/core/SceneBuilding.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Resources.h"

namespace client::grovelin {

namespace {

using engine::GameObject;
using scene::Picture;
using scene::UI;
using scene::Words;

// The boxes are placed by (n - 2) * 300, which is centred on their parent only for three: -300, 0
// and 300.
constexpr int kBoxes = 3;

}  // namespace

GameObject* BuildGrovelinBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("GrovelinBonus", "grovelin_forest", &kit);
    auto* game = scene::AddBonusGame<GamePlayManager>(root);
    // Position in both lists stands for the star count, so items and lines must stay in step: two
    // stars in the first stage pair the Hat with "A hat! Much better."
    game->stages = {{
        {"It is raining on the panda. Open a box!",
         {BoxItemID::Grass, BoxItemID::Hat, BoxItemID::Umbrella},
         {"A leaf will do.", "A hat! Much better.", "An umbrella! I am dry!"}},
        {"The panda is fast asleep. Open a box!",
         {BoxItemID::Flute, BoxItemID::Leaf, BoxItemID::Cannon},
         {"A tune in my dreams...", "A tickle!", "I am awake!"}},
        {"The panda is hungry. Open a box!",
         {BoxItemID::Salad, BoxItemID::Juice, BoxItemID::WaterBottle},
         {"Fresh salad!", "Sweet juice!", "Cold water!"}},
    }};

    GameObject* pandaObject = UI("Panda", root, {400, 500}, {-550, -60});
    auto* panda = pandaObject->AddComponent<engine::SkeletonAnimation>();
    // A default PandaAnimationData supplies the clip names, the same defaults that the manager's
    // own animationData starts with, so the lengths are stored under the names the game will play.
    const PandaAnimationData clips;
    for (const std::string* clip :
         {&clips.bottle, &clips.fruits, &clips.hat, &clips.idle, &clips.juice, &clips.leaf,
          &clips.sleeping_Fluet, &clips.sleeping_Idle, &clips.sleeping_Leaf,
          &clips.sleeping_To_Wakeup, &clips.umbrella})
        panda->clipLengths[*clip] = 1.5f;
    game->panda = panda;
    // A child of the panda, so the bubble keeps its place 300 above it if the panda is moved.
    engine::Text* bubbleText = Words("FeedbackText", pandaObject, "", 36, {500, 80}, {0, 300});
    auto* bubble = bubbleText->gameObject()->AddComponent<PandaFeedBackText>();
    bubble->text = bubbleText;
    bubble->anim = scene::Clips(bubbleText->gameObject(), {bubble->animationName}, 1);
    game->FeedBackText = bubble;

    GameObject* boxes = UI("Boxes", root, {1000, 300}, {350, -250});
    for (int n = 1; n <= kBoxes; ++n) {
        BonusTapTarget* box = scene::TapTarget("Box_" + std::to_string(n), boxes, "grovelin_box",
                                               {240, 220}, {float(n - 2) * 300, 0});
        Picture("Closed", box->gameObject(), "grovelin_box_closed", {240, 220});
        // Both pictures lie on the same spot with the same size, so opening a box is a matter of
        // switching one off and the other on.
        Picture("Open", box->gameObject(), "grovelin_box_open", {240, 220})
            ->gameObject()
            ->SetActive(false);
        game->boxes.emplace_back(box->gameObject());
    }
    GameObject* item = Picture("ItemTemplate", root, "grovelin_item", {120, 120})->gameObject();
    // The template itself stays out of view; the manager keeps the reference to it.
    item->SetActive(false);
    game->itemTemplate = item;
    // Beside the panda, where a box's item comes to rest.
    game->itemEndPose = UI("ItemEndPose", root, {10, 10}, {-300, -20})->transform();
    auto* motion = root->AddComponent<ItemAnimation>();
    game->itemAnimation = motion;

    GameObject* starIcon =
        Picture("StarIcon", root, "grovelin_star", {60, 60}, {700, 470})->gameObject();
    auto* row = UI("StarRow", root, {10, 10}, {350, 150})->AddComponent<StarFeedBackAnimation>();
    // The flight ends at the icon beside the star counter, so moving the icon moves the target
    // too.
    row->endPosition = starIcon->transform();
    // The star grows from nothing to 1.2 times its size at 70% of the time, then settles at 1.
    row->scaleCurve = engine::AnimationCurve({{0, 0, 0, 0}, {0.7f, 1.2f, 0, 0}, {1, 1, 0, 0}});
    // Zero at both ends, so this curve adds no sideways offset to the path.
    row->moveXCurve = engine::AnimationCurve::Linear(0, 0, 1, 0);
    // An arc upwards on the way to the counter.
    row->moveYCurve = engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 80, 0, 0}, {1, 0, 0, 0}});
    // Runs from 0 to 1, slow at the start and at the end.
    row->speedCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    GameObject* star = UI("StarTemplate", root, {60, 60});
    auto* clone = star->AddComponent<StarClone>();
    clone->star = Picture("Star", star, "grovelin_star", {60, 60})->gameObject();
    clone->inPs = scene::Effect("InPs", star)->GetComponent<engine::ParticleSystem>();
    // Switched off only after its picture and particle effect are attached, so a copy carries
    // both.
    star->SetActive(false);
    row->starTemplate = clone;
    game->starFeedBackAnimation = row;

    Words("StageTitle", root, "Stage", 36, {200, 50}, {-800, 470});
    game->stageText = Words("Stage", root, ":  1", 36, {200, 50}, {-640, 470});
    game->starText = Words("Stars", root, ":  0", 36, {200, 50}, {820, 470});
    game->starValuePlateText = Words("StarValue", root, "", 36, {400, 50}, {350, 350});
    game->instructionText = Words("Instruction", root, "", 40, {1000, 60}, {350, 250});
    auto* typing = game->instructionText->gameObject()->AddComponent<TextInstructionAnimation>();
    typing->textMesh = game->instructionText;
    game->instructionAnimation = typing;
    game->stageBanner = Words("StageBanner", root, "", 72, {800, 120}, {0, 0});
    // Hidden until a stage is announced; its text is empty at this point.
    game->stageBanner->gameObject()->SetActive(false);

    // Needs the kit that BonusScene stored through its third argument, so it cannot come before
    // that call.
    scene::KitFinishPopup(root, *kit);
    return root;
}

void RegisterGrovelinBonus() {
    engine::Resources::Register(kGrovelinTemplate, BuildGrovelinBonus);
}

}  // namespace client::grovelin
