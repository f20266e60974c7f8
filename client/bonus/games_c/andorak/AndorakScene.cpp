/*
 * Builds the object tree of a stone-picking bonus in code and registers the builder under a
 * template name. The builder makes the root, adds the game manager and hands it each part as soon
 * as that part exists: artefact records, skeletons, stones, counters, texts and the win pop-up.
 * List order carries meaning, since entries are pushed by kind id or by stone number. Effects,
 * text templates, rays and instructions are left inactive, and the pulley and bucket frozen, so
 * the finished tree is at rest until other code starts them.
 */
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/BonusWinPanel.h"
#include "client/bonus/frame/BonusWinPopup.h"
#include "client/bonus/games_c/andorak/AndorakBonus.h"
#include "client/core/SceneBuilding.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Resources.h"

namespace client::andorak {

namespace {

using engine::GameObject;
using games_c::Skeleton;
using scene::Picture;
using scene::Press;
using scene::Stretch;
using scene::UI;
using scene::Words;

// Nine is the eight entries of kRevealSequence plus the server's kind.
constexpr int kColumns = 4, kRows = 3;  // twelve stones: the nine reveals always fit
// Indexed by artefact id. A kKinds above four would leave null names here, and the string building
// in BuildAndorakBonus cannot take a null.
constexpr const char* kKindNames[kKinds] = {"Mask", "Idol", "Amulet", "Chalice"};

// Every kind twice: with the server's kind added, only it can be revealed three times.
const std::vector<int> kRevealSequence = {0, 0, 1, 1, 2, 2, 3, 3};
// Four rewards, as many as there are kinds, and twelve ids, as many as there are stones; each id
// from 0 to 3 occurs three times.
constexpr const char* kRewardsJson =
    R"({"gameTokenRewardsList":[60,70,80,130],"gameStoneArtefectIdList":[0,1,2,3,1,2,3,0,2,3,0,1]})";

// A one-shot particle effect: the object is switched off before the particle system is added, and
// looping is off, so it does not repeat once started.
GameObject* Effect(const char* name, GameObject* parent) {
    auto* go = UI(name, parent, {kUnit, kUnit});
    go->SetActive(false);
    go->AddComponent<engine::ParticleSystem>()->loop = false;
    return go;
}

// An inactive template. The animator sits on the outer object and the words on a child named
// "Text", so the animation and the wording can be changed apart.
GameObject* FloatingText(const char* name, GameObject* parent, int size) {
    auto* go = UI(name, parent, {200, 60});
    go->SetActive(false);
    go->AddComponent<engine::Animator>()->AddState("Float", 1);
    Words("Text", go, "", size, {200, 60});
    return go;
}

}  // namespace

// Hands over the builder function, not a finished tree, so this has to run before kAndorakTemplate
// is asked for.
void RegisterAndorakBonus() {
    engine::Resources::Register(kAndorakTemplate, BuildAndorakBonus);
}

GameObject* BuildAndorakBonus() {
    GameObject* root = games_b::BonusRoot("AndorakBonus");
    auto* kit = root->GetComponent<BonusKit>();
    Picture("Background", Stretch(GameObject::CreateUI("Temple", root)), "andorak_temple",
            {1920, 1080});
    auto* game = root->AddComponent<AKGameManager>();
    game->bonusKit = kit;
    game->gameTokenRewardsJsonData = kRewardsJson;
    game->winArtefectList = kRevealSequence;

    // Ids count from 0 but object and sprite names from 1: kind 0, the Mask, uses Effect_1 and
    // andorak_artefact_1. Both lists are filled in id order, so an id is also an index into them.
    for (int k = 0; k < kKinds; ++k) {
        ArtefactClass a;
        a.artefectId = k;
        a.name = kKindNames[k];
        a.description = std::string("The ") + kKindNames[k] + " of the old temple";
        a.arteffectImage = "andorak_artefact_" + std::to_string(k + 1);
        a.particleObject = Effect(("Effect_" + std::to_string(k + 1)).c_str(), root);
        // The record is moved from here, so whatever still needs it has to come before this line.
        game->artefactClass.push_back(std::move(a));
        game->winartifectSpriteList.push_back("andorak_artefact_glow_" + std::to_string(k + 1));
    }

    auto* character = UI("Character", root, {400, 600}, {-700, -150});
    game->gameCharecter = Skeleton(character, {{"man_idel", 1.5f}, {"man_win", 2}});
    auto* pulley = UI("Pulley", root, {200, 200}, {700, 350});
    game->pullyObject = Skeleton(pulley, {{"pull", 2}});
    // A time scale of 0 holds the animation still until other code raises it; the bucket below is
    // held the same way.
    game->pullyObject->timeScale = 0;
    auto* bucket = UI("Bucket", root, {200, 240}, {700, 100});
    game->bucketObject = Skeleton(bucket, {{"haul", 2}});
    game->bucketObject->timeScale = 0;
    // A child of the bucket, so the rays move with it.
    auto* bucketRays = Picture("BucketRays", bucket, "andorak_bucket_rays", {400, 400});
    bucketRays->gameObject()->SetActive(false);
    game->bucketRays = bucketRays->gameObject();
    auto* sunRays = Picture("SunRays", root, "andorak_sun_rays", {900, 900}, {0, 80});
    sunRays->gameObject()->SetActive(false);
    game->sunRaysWinPanel = sunRays->gameObject();

    auto* wall = UI("Stones", root, {1000, 600}, {0, 80});
    for (int n = 1; n <= kColumns * kRows; ++n) {
        // Names use n from 1, the grid uses i from 0. Stone 7 has i = 6: column 2, row 1, so x = 2
        // * 240 - 360 = 120 and y = 0. Stone 1 sits at -360, 190 and stone 12 at 360, -190.
        const int i = n - 1;
        auto* look =
            Picture(("Stone_" + std::to_string(n)).c_str(), wall, "andorak_stone", {220, 170},
                    {float(i % kColumns) * 240 - 360, float(1 - i / kColumns) * 190});
        // The picture itself has to take the taps, as the button lives on the same object.
        look->raycastTarget = true;
        auto* button = look->gameObject()->AddComponent<SpriteButton>();
        button->normalSprite = "andorak_stone";
        button->pressedSprite = "andorak_stone_pressed";
        button->DisableSprite = "andorak_stone_open";
        auto* stone = look->gameObject()->AddComponent<StoneScript>();
        auto* shown = Picture("Artefact", look->gameObject(), "", {150, 130});
        shown->gameObject()->AddComponent<engine::Animator>()->AddState("Reveal", 0.5f);
        // Hidden after its animator is set up; the stone keeps the object so that it can be shown
        // later.
        shown->gameObject()->SetActive(false);
        stone->spriteOnject = shown->gameObject();
        // The stone is passed in as the listener's target, so the lambda captures nothing and each
        // button reaches only its own stone.
        button->clickEvent.AddPersistentListener(
            stone, [](StoneScript& s) { s.ClickObjectInteraction(); });
        game->stoneButtonList.emplace_back(stone);
    }

    auto* counters = UI("Counters", root, {1000, 110}, {0, -330});
    // The same spacing as the stone columns, and both parents are centred at x = 0, so the four
    // counters stand under the four columns at -360, -120, 120 and 360.
    for (int k = 0; k < kKinds; ++k) {
        auto* counterGo = UI(("Counter_" + std::to_string(k + 1)).c_str(), counters, {200, 100},
                             {float(k) * 240 - 360, 0});
        auto* fader = counterGo->AddComponent<FadeInFadeOut>();
        fader->bottomObject =
            Picture("Icon", counterGo, ("andorak_artefact_" + std::to_string(k + 1)).c_str(),
                    {90, 90}, {-50, 0});
        // The count itself: the fader's point text would start out of sight.
        Words("Count", counterGo, "0/3", 40, {100, 60}, {50, 0});
        // Pushed in kind order: the index is the artefact id.
        game->bottomLineObjectsList.emplace_back(fader);
    }
    auto* win = UI("Win", root, {400, 110}, {0, -430});
    game->winArtefect = Picture("WinArtefect", win, "", {90, 90}, {-140, 0});
    game->winText = Words("WinText", win, "", 48, {260, 80}, {60, 0});

    auto* icon = Picture("BottomIcon", root, "andorak_tap_icon", {120, 120}, {-560, -470});
    icon->gameObject()->SetActive(false);
    game->iconBottomPanel = icon->gameObject();
    auto* instruction = UI("BottomPanelText", root, {1100, 110}, {0, -470});
    instruction->SetActive(false);
    // Hidden twice over: making the object active is not enough, its scale must be raised from 0
    // as well.
    instruction->transform()->localScale = {0, 0, 0};
    auto* instructionFader = instruction->AddComponent<FadeInFadeOut>();
    instructionFader->spriteRenderer = instruction->AddComponent<engine::Image>();
    instructionFader->spriteRenderer->sprite = "andorak_instruction";
    // The instruction must not catch taps meant for something else.
    instructionFader->spriteRenderer->raycastTarget = false;
    Words("Text", instruction, "TAP THE STONES: THREE OF A KIND WIN", 44, {1060, 90});
    game->bottomPanelText = instruction;

    game->coinShowerTemplate = Effect("CoinShower", root);
    game->plusOneTemplate = FloatingText("PlusOneTemplate", root, 44);
    game->scoreTextTemplate = FloatingText("ScoreTextTemplate", root, 36);

    // The win pop-up: the winning artefact, the server's total and the continue control.
    BonusWinPanel* panel = games_c::BuildWinPanel(
        root, kit,
        {"CONGRATULATIONS! IN", "CONGRATULATIONS! Loop", "CONGRATULATIONS! Out", "collect BTN in",
         "collect BTN loop", "collect BTN Out", "collect BTN Press"},
        "ContinueButton", "andorak_continue");
    GameObject* popup = panel->gameObject();
    auto* title = Words("Title", popup, "CONGRATULATIONS!", 72, {900, 100}, {0, 230});
    auto* popupScript = popup->AddComponent<WinPopupScript>();
    popupScript->winArtifectSprite = Picture("Artefact", popup, "", {220, 220}, {0, 60});
    // Kind order again, so the pop-up can pick its picture by artefact id.
    for (int k = 0; k < kKinds; ++k)
        popupScript->artifectImageList.push_back("andorak_artefact_" + std::to_string(k + 1));
    auto* amount = Words("WinText", popup, "", 72, {800, 100}, {0, -110});
    // The counter shares the object with the text it writes to; the manager is given the counter,
    // not the text.
    auto* counter = amount->gameObject()->AddComponent<ScoreCounter_AnimScript>();
    counter->cashText = amount;
    game->winPopupWinText = counter;
    // Set only now because the panel was built before its title and amount existed.
    panel->texts = {title, amount};
    game->winPopup = popup;
    return root;
}

}  // namespace client::andorak
