/*
 * Builds the duel's object tree in code and hands its scripts the objects they work on. Small
 * helpers make the repeated parts: the symbol table, a reel's animator, a side's reels with their
 * sticky overlays, and the two kinds of button. The builder puts the controlling components on the
 * root first, then creates the parts and stores references to them there. The order of children
 * matters in the reels, since ReelScript finds its rows and sticky symbols by position.
 * Registering passes on the builder function itself, not a built tree.
 */
#include "client/bonus/games_c/rajmora_duel/RajmoraDuelScene.h"

#include <memory>
#include <string>

#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/games_c/rajmora_duel/RajmoraDuel.h"
#include "client/core/SceneBuilding.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Resources.h"

namespace client::rajmora_duel {

namespace {

using engine::GameObject;
using scene::Picture;
using scene::UI;
using scene::Words;

// Six rows are the win rows 1 to 4 between teaser row 0 at the top and teaser row 5 at the bottom.
// The sticky loop in ReelSet has its own limit of 4, so a change of kRows must be carried over
// there.
constexpr int kReelsASide = 3;
constexpr int kRows = 6;
constexpr float kRowHeight = 110;
constexpr float kReelWidth = 130;

std::shared_ptr<const SymbolSettingSO> Symbols() {
    auto settings = std::make_shared<SymbolSettingSO>();
    // The order gives the ids: 0 and 1 match the values of ReelCharacter, 2 to 5 are the ordinary
    // symbols and 6, the last, is the bonus. New ordinary symbols belong between "vortag" and
    // "bonus". The name "gem" yields the sprites duel_gem and duel_gem_blur.
    for (const char* name : {"rajmora", "vortag", "gem", "crown", "sword", "shield", "bonus"})
        settings->symbols.push_back(
            {name, std::string("duel_") + name, std::string("duel_") + name + "_blur"});
    return settings;
}

// The reel's spin clips: the blur as it starts turning, the decision and the standing
// pictures as it comes to rest (at speed 2, 0.1 s and 0.2 s into the stop).
engine::Animator* ReelAnimator(GameObject* reel) {
    auto* anim = reel->AddComponent<engine::Animator>();
    anim->AddState("Idle", 1, true);
    // SpinStart plays once and runs on into the looping Spinning. Both have a way to SpinStop, so
    // a stop asked for during the first clip is taken as well. SpinStop falls back to Idle, the
    // one state a new spin can start from.
    anim->AddState("SpinStart", 0.2f, false, "Spinning");
    anim->AddState("Spinning", 0.3f, true);
    anim->AddState("SpinStop", 0.6f, false, "Idle");
    // These strings must match the ReelScript method names, which the compiler can't check. The
    // decision is placed at 0.2 and the standing pictures at 0.4, so the outcome is chosen before
    // the blur goes.
    anim->AddEvent("SpinStart", 0, std::string("SetBlurIcons"));
    anim->AddEvent("SpinStop", 0.2f, std::string("ChooseWinOrLose"));
    anim->AddEvent("SpinStop", 0.4f, std::string("SetNormalIcons"));
    anim->AddTransition("Idle", "SpinStart", "isSpinning", true);
    anim->AddTransition("SpinStart", "SpinStop", "isSpinning", false);
    anim->AddTransition("Spinning", "SpinStop", "isSpinning", false);
    return anim;
}

std::vector<engine::Ref<ReelScript>> ReelSet(GameObject* parent, const char* name,
                                             ReelCharacter character,
                                             const std::shared_ptr<const SymbolSettingSO>& symbols,
                                             float x) {
    GameObject* set = UI(name, parent, {kReelWidth * kReelsASide, kRowHeight * kRows}, {x, -40});
    std::vector<engine::Ref<ReelScript>> reels;
    const char* own = character == ReelCharacter::Rajmora ? "duel_rajmora" : "duel_vortag";
    for (int r = 0; r < kReelsASide; ++r) {
        const float rx = (float(r) - 1) * kReelWidth;
        GameObject* reelGo = UI(("Reel_" + std::to_string(r + 1)).c_str(), set,
                                {kReelWidth, kRowHeight * kRows}, {rx, 0});
        // Rows are added from top to bottom, row 0 at y = 275 and row 5 at -275. They must stay
        // the reel's direct children in this order, because ReelScript counts children as rows.
        for (int row = 0; row < kRows; ++row)
            Picture(("Row_" + std::to_string(row)).c_str(), reelGo, "duel_gem",
                    {kReelWidth - 10, kRowHeight - 10},
                    {0, (float(kRows) / 2 - 0.5f - float(row)) * kRowHeight});
        // The overlay is a sibling of the reel, not its child, so that it isn't counted as a
        // seventh row.
        GameObject* sticky = UI(("Sticky_" + std::to_string(r + 1)).c_str(), set,
                                {kReelWidth, kRowHeight * kRows}, {rx, 0});
        // The height formula is the one used for the rows, which puts Win_1 over row 1, both at y
        // = 165.
        for (int win = 1; win <= 4; ++win) {
            engine::Image* symbol =
                Picture(("Win_" + std::to_string(win)).c_str(), sticky, own,
                        {kReelWidth - 10, kRowHeight - 10},
                        {0, (float(kRows) / 2 - 0.5f - float(win)) * kRowHeight});
            // Hidden both by scale and by the active flag; showing a sticky symbol means undoing
            // both.
            symbol->transform()->localScale = {0, 0, 0};
            symbol->gameObject()->SetActive(false);
        }
        auto* reel = reelGo->AddComponent<ReelScript>();
        reel->symbolSettings = symbols;
        reel->myCharacter = character;
        reel->stickySymbol = sticky;
        reel->myAnim = ReelAnimator(reelGo);
        reels.emplace_back(reel);
    }
    return reels;
}

engine::Button* SpinButton(GameObject* root, const char* name, const char* sprite, float x) {
    engine::Button* button = scene::Press(name, root, sprite, {300, 120}, {x, -470});
    Words("Label", button->gameObject(), "SPIN", 48, {300, 120});
    Picture("Glow", button->gameObject(), "duel_button_glow", {320, 140});
    Words("Hint", button->gameObject(), "TAP TO SPIN", 30, {300, 50}, {0, 90});
    return button;
}

// The picture must be a raycast target for taps to reach PopUpButton. A tap has no effect until
// the caller adds a listener to buttonEvent.
PopUpButton* PopButton(GameObject* parent, const char* name, const char* sprite, engine::Vec2 pos) {
    engine::Image* image = Picture(name, parent, sprite, {300, 110}, pos);
    image->raycastTarget = true;
    return image->gameObject()->AddComponent<PopUpButton>();
}

}  // namespace

GameObject* BuildRajmoraDuelBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("RajmoraDuelBonus", "duel_background", &kit);
    root->AddComponent<GameStateManager>();
    auto* slot = root->AddComponent<SlotController>();
    auto* ui = root->AddComponent<UIManager>();
    ui->bonusKit = kit;

    GameObject* charactersGo = UI("Characters", root, {1920, 400}, {0, 300});
    auto* characters = charactersGo->AddComponent<RajmoraCharacters>();
    characters->rajmoraColoredObj =
        Picture("RajmoraColour", charactersGo, "duel_rajmora_colour", {300, 380}, {-760, 0})
            ->gameObject();
    characters->rajmoraBlackNWhiteObj =
        Picture("RajmoraGrey", charactersGo, "duel_rajmora_grey", {300, 380}, {-760, 0})
            ->gameObject();
    characters->vortagColoredObj =
        Picture("VortagColour", charactersGo, "duel_vortag_colour", {300, 380}, {760, 0})
            ->gameObject();
    characters->vortagBlackNWhiteObj =
        Picture("VortagGrey", charactersGo, "duel_vortag_grey", {300, 380}, {760, 0})->gameObject();
    // Each character has a colour and a grey picture on the same spot, one of them hidden.
    // Starting with Rajmora in colour and Vortag in grey agrees with SlotController's initial
    // curCharacter.
    characters->rajmoraBlackNWhiteObj->SetActive(false);
    characters->vortagColoredObj->SetActive(false);
    slot->characters = characters;

    // One table serves all six reels. They hold it as a shared pointer to const, so a reel can't
    // change it for the others through that pointer.
    const auto symbols = Symbols();
    GameObject* reels = UI("Reels", root, {1920, 700});
    slot->reelRajmoraScripts =
        ReelSet(reels, "RajmoraReels", ReelCharacter::Rajmora, symbols, -420);
    slot->reelVortagScripts = ReelSet(reels, "VortagReels", ReelCharacter::Vortag, symbols, 420);

    GameObject* labels = UI("Labels", root, {1920, 1080});
    ui->rajmoraSpinLeftTxt = Words("RajmoraSpinsLeft", labels, "", 32, {520, 50}, {-420, 380});
    ui->vortagSpinLeftTxt = Words("VortagSpinsLeft", labels, "", 32, {520, 50}, {420, 380});
    ui->rajmoraScoreTxt = Words("RajmoraScore", labels, "0", 56, {300, 80}, {-420, 460});
    ui->vortagScoreTxt = Words("VortagScore", labels, "0", 56, {300, 80}, {420, 460});
    ui->gameStateTxt = Words("GameState", labels, "", 28, {400, 40}, {0, 500});

    ui->rajmoraBtn = SpinButton(root, "RajmoraButton", "duel_rajmora_button", -420);
    ui->vortagBtn = SpinButton(root, "VortagButton", "duel_vortag_button", 420);
    engine::Button* restart =
        scene::Press("RestartButton", root, "duel_restart", {200, 80}, {840, 470});
    restart->gameObject()->SetActive(false);
    ui->restartBtn = restart;

    GameObject* blackBg = Picture("BlackBg", root, "duel_black", {1920, 1080})->gameObject();
    blackBg->SetActive(false);
    ui->blackBg = blackBg;
    // Pairs each panel's name with the UIManager field that is to hold it, so that one loop builds
    // all four. A further panel needs a field and a row here, besides its case in the choice by
    // score.
    const std::pair<const char*, engine::Ref<GameObject>*> panels[] = {
        {"GameOver_2", &ui->gameOver_2},
        {"GameOver_3", &ui->gameOver_3},
        {"GameOver_5", &ui->gameOver_5},
        {"GameOver_8", &ui->gameOver_8}};
    for (const auto& [name, field] : panels) {
        GameObject* panel = Picture(name, root, "duel_game_over", {900, 600})->gameObject();
        Words("Award", panel, "0", 80, {600, 120}, {0, 40});
        PopUpButton* collect = PopButton(panel, "CollectButton", "duel_collect", {0, -200});
        collect->buttonEvent.AddPersistentListener(collect,
                                                   [](PopUpButton& b) { b.CollectCoins(); });
        panel->SetActive(false);
        *field = panel;
    }

    GameObject* popUps = UI("PopUps", root, {1920, 1080});
    auto* manager = popUps->AddComponent<PopUpManager>();
    GameObject* welcome = Picture("Welcome", popUps, "duel_welcome", {900, 600})->gameObject();
    Words("Title", welcome, "DUEL!", 80, {600, 120}, {0, 100});
    PopUpButton* start = PopButton(welcome, "StartButton", "duel_start", {0, -200});
    start->buttonEvent.AddPersistentListener(start, [](PopUpButton& b) { b.StartBtn(); });
    manager->welcomeObj = welcome;
    GameObject* transition = UI("Transition", popUps, {1920, 1080});
    transition->AddComponent<engine::SkeletonAnimation>()->clipLengths["animation"] = 0.5f;
    transition->SetActive(false);
    manager->transition = transition->GetComponent<engine::SkeletonAnimation>();
    // Listing the two parents is enough, as switching them off takes the reels and texts below
    // them along. The characters and spin buttons hang on the root and are not covered.
    manager->itemsToDisable = {engine::Ref<GameObject>(reels), engine::Ref<GameObject>(labels)};
    ui->popUpManager = manager;
    return root;
}

void RegisterRajmoraDuelBonus() {
    engine::Resources::Register(kRajmoraDuelTemplate, BuildRajmoraDuelBonus);
}

}  // namespace client::rajmora_duel
