/*
 * Builds the whole Arenox bonus as one object tree and registers the builder under a template
 * name. BuildArenoxBonus puts the managers on the root first, then makes each group of objects and
 * stores pointers to them in the managers' fields. The small helpers before it make the pieces
 * that come more than once: tagged boxes, one-shot bursts, arrow templates and end pop-ups. Much
 * that must not show at the start is made inactive or fully transparent here, for the scripts to
 * bring up later.
 */
#include <cmath>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusProgress.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/BonusTimers.h"
#include "client/bonus/games_c/arenox/ArenoxBonus.h"
#include "client/core/GlobalAudio.h"
#include "client/core/SceneBuilding.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Resources.h"

namespace client::arenox {

namespace {

using engine::GameObject;
using scene::Picture;
using scene::Press;
using scene::Stretch;
using scene::UI;
using scene::Words;

// Shared by the fighter and the arrow spawner, so that both have the same centre. Changing only
// one of the two would part the arrows' origin from the fighter.
constexpr engine::Vec2 kFighterAt{0, -250};

// The collider's size is its own and isn't read from the object's rectangle, so a caller that
// wants the two to agree passes the same size to both.
engine::Collider2D* Solid(GameObject* go, engine::Vec2 size, const char* tag) {
    go->tag = tag;
    auto* collider = go->AddComponent<engine::Collider2D>();
    collider->size = size;
    return collider;
}

// Inactive at first and not looping, so a burst plays through once instead of running on.
GameObject* Burst(const char* name, GameObject* parent) {
    auto* go = UI(name, parent, {kUnit, kUnit});
    go->SetActive(false);
    go->AddComponent<engine::ParticleSystem>()->loop = false;
    return go;
}

// Makes an inactive pattern of an arrow, with its parts already wired into its ArrowScript. The
// blood and steel bursts come from outside and are only referred to, so several templates can
// share one pair.
GameObject* ArrowTemplate(const char* name, GameObject* parent, const char* sprite, float speed,
                          bool special, GameObject* blood, GameObject* steel) {
    auto* go = UI(name, parent, {0.3f * kUnit, 1.2f * kUnit});
    go->SetActive(false);
    auto* look = go->AddComponent<engine::Image>();
    look->sprite = sprite;
    // An arrow passing over the joystick or a button must not take the press meant for it.
    look->raycastTarget = false;
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    // Kinematic with no gravity: forces don't move the arrow, so its course depends on the
    // script's speed alone.
    body->bodyType = engine::RigidbodyType2D::Kinematic;
    body->gravityScale = 0;
    auto* collider = go->AddComponent<engine::Collider2D>();
    // The circle covers only the head. The arrow is 1.2 units long, so its tip lies 0.6 above the
    // centre; a radius of 0.15 around 0.45 reaches from 0.3 to 0.6 and ends exactly at the tip,
    // where Start is.
    collider->radius = 0.15f * kUnit;
    collider->offset = {0, 0.45f * kUnit};
    UI("Start", go, {1, 1}, {0, 0.6f * kUnit});
    UI("End", go, {1, 1}, {0, -0.6f * kUnit});
    auto* trail = Picture("Trail", go, "arenox_trail", {0.2f * kUnit, kUnit}, {0, -kUnit});
    auto* particles = UI("Particles", go, {kUnit, kUnit})->AddComponent<engine::ParticleSystem>();
    // Neither on waking nor in a loop: the particles wait until they are told to play.
    particles->playOnAwake = false;
    particles->loop = false;
    auto* arrow = go->AddComponent<ArrowScript>();
    arrow->speed = speed;
    arrow->isSpecialArrow = special;
    arrow->body = body;
    arrow->arrowCollider = collider;
    arrow->spriteRenderer = look;
    arrow->trail = trail->gameObject();
    arrow->parSystem = particles;
    arrow->bloodPars = blood;
    arrow->steelHitPars = steel;
    return go;
}

// The end pop-ups share one build and differ only in object name, panel name and sound.
BonusFinishPopup* EndPopUp(GameObject* root, const char* name, const char* panel,
                           const char* sound) {
    BonusFinishPopup* popup = BuildBonusFinishPopup(root, FinishPopupVariant::Canvas);
    popup->gameObject()->name = name;
    popup->panelName = panel;
    popup->popUpSoundName = sound;
    return popup;
}

}  // namespace

// Hands over the function itself, so nothing of the scene is built at this point.
void RegisterArenoxBonus() {
    engine::Resources::Register(kArenoxTemplate, BuildArenoxBonus);
}

GameObject* BuildArenoxBonus() {
    GameObject* root = games_b::BonusRoot("ArenoxBonus");
    // The kit has to be on the root already, put there by BonusRoot; this only looks it up for the
    // game manager.
    auto* kit = root->GetComponent<BonusKit>();
    Picture("Background", Stretch(GameObject::CreateUI("Arena", root)), "arenox_arena",
            {1920, 1080});
    auto* game = root->AddComponent<GameManager>();
    game->bonusKit = kit;
    auto* ui = root->AddComponent<UIManager>();
    auto* health = root->AddComponent<HealthManager>();
    root->AddComponent<ScoreManager>();

    // The fighter: a body that takes the arrows and a shield that turns about him.
    auto* fighter = UI("Fighter", root, {2 * kUnit, 3.4f * kUnit}, kFighterAt);
    Picture("Look", fighter, "arenox_fighter", {2 * kUnit, 3.4f * kUnit});
    auto* animator = fighter->AddComponent<engine::Animator>();
    animator->AddState("Idle", 1, true);
    animator->AddState("DownLeft", 1);
    animator->AddState("DownRight", 1);
    // The body hangs on the fighter and not on the pivot, so it stays put while the shield turns.
    // At 1.4 units it is narrower than the 2 unit picture.
    Solid(UI("Body", fighter, {1.4f * kUnit, 3.4f * kUnit}), {1.4f * kUnit, 3.4f * kUnit},
          "BodyCollider");
    // The shield's face: round guards on an arc, which turn with it (boxes keep to the world's
    // axes), all inside the 3 units where a tutorial arrow waits.
    auto* pivot = UI("ShieldPivot", fighter, {1, 1});
    auto* shield = UI("shield", pivot, {1, 1});
    Picture("Look", shield, "arenox_shield", {3.2f * kUnit, 0.4f * kUnit}, {0, 1.9f * kUnit});
    for (int g = 0; g < 5; ++g) {
        // Angles run from -40 to 40 degrees in steps of 20. Sine for x and cosine for y put zero
        // degrees straight up, where the shield's picture is. For g = 4 the guard sits at about
        // (1.22, 1.46) units. Neighbours are about 0.66 units apart and 0.8 wide, so they overlap
        // and leave no gap for an arrow.
        const float a = float(g - 2) * 20 * engine::Mathf::PI / 180;
        auto* guard =
            UI(("Guard_" + std::to_string(g + 1)).c_str(), shield, {0.8f * kUnit, 0.8f * kUnit},
               {1.9f * kUnit * std::sin(a), 1.9f * kUnit * std::cos(a)});
        guard->tag = "Shield";
        guard->AddComponent<engine::Collider2D>()->radius = 0.4f * kUnit;
    }
    auto* controller = fighter->AddComponent<ControllerManager>();
    controller->anim = animator;
    auto* pose = fighter->AddComponent<ShieldPose>();
    pose->anim = animator;
    pose->pivot = pivot->transform();
    game->arenoxCharacter = fighter->transform();

    auto* spawnerGo = UI("ProjectileSpawner", root, {1, 1}, kFighterAt);
    auto* spawner = spawnerGo->AddComponent<ProjectileSpawner>();
    // The bursts belong to the spawner and not to an arrow, so they don't depend on any one
    // arrow's life.
    GameObject* blood = Burst("BloodParticles", spawnerGo);
    GameObject* steel = Burst("SteelHitParticles", spawnerGo);
    spawner->normalArrow =
        ArrowTemplate("NormalArrowTemplate", spawnerGo, "arenox_arrow", 4, false, blood, steel);
    spawner->fastArrow =
        ArrowTemplate("FastArrowTemplate", spawnerGo, "arenox_fast_arrow", 10, true, blood, steel);

    auto* stickGo = UI("Joystick", root, {300, 300}, {-700, -300});
    stickGo->AddComponent<engine::Image>()->sprite = "arenox_stick_base";
    auto* stick = stickGo->AddComponent<engine::Joystick>();
    auto* handle = Picture("Handle", stickGo, "arenox_stick_handle", {120, 120});
    stick->handle = handle->rectTransform();
    controller->handle = handle->transform();
    // A fixed point in the middle of the stick, kept apart from the handle, which moves.
    controller->handleCenter = UI("HandleCenter", stickGo, {1, 1})->transform();
    ui->joystick = stickGo;

    auto* lives = UI("Lives", root, {400, 80}, {-700, 460});
    for (int n = 1; n <= 5; ++n)
        health->healthObj.emplace_back(Picture(("Life_" + std::to_string(n)).c_str(), lives,
                                               "arenox_life", {64, 64}, {float(n - 3) * 76, 0}));
    auto* red = Picture("RedBlink", root, "arenox_red_blink", {1920, 1080});
    // Red from the start but with zero alpha, so a blink needs to change the alpha only.
    red->color = {1, 0, 0, 0};
    health->healthRedblink = red;

    auto* scoreBox = UI("ScoreBox", root, {300, 120}, {760, 460});
    ui->scoreTxt = Words("ScoreText", scoreBox, "0", 56, {300, 120});
    game->progress = games_b::BuildProgressBar(root, "arenox_bar_fill", {0, 460});

    auto* timerGo = UI("Timer", root, {240, 80}, {760, 340});
    timerGo->SetActive(false);
    auto* clock = timerGo->AddComponent<TimerScript>();
    clock->timerTxt = Words("TimerText", timerGo, "", 48, {240, 80});
    game->timer = clock;

    ui->tutorialText = Words("TutorialText", root, "TURN THE SHIELD TO THE ARROW WITH THE STICK",
                             48, {1400, 80}, {0, 330});
    // The rules last while the tutorial does; a player who never blocks is finished for.
    ui->forceButtonTimer = ui->tutorialText->gameObject()->AddComponent<ForceFinishButtonTimer>();
    ui->startText = Words("StartText", root, "", 96, {1200, 140}, {0, 120});
    ui->startText->gameObject()->SetActive(false);
    ui->gameoverText = Words("GameOverText", root, "", 72, {800, 100}, {0, 230});
    ui->scoreTextAnim = Words("ScoreTextAnim", root, "", 48, {200, 60});
    ui->scoreTextAnim->color.a = 0;

    auto* cheerGo = UI("CheerfulText", root, {600, 200}, {0, 200});
    auto* cheer = cheerGo->AddComponent<CheerfulTextsScript>();
    cheer->cheerfulImg = cheerGo->AddComponent<engine::Image>();
    // Hidden twice, by zero alpha here and by zero scale below; both must rise before a cheer can
    // be seen.
    cheer->cheerfulImg->color.a = 0;
    cheer->cheerfulImg->raycastTarget = false;
    cheerGo->transform()->localScale = {0, 0, 0};
    cheer->cheerfulTextSpr = {"arenox_cheer_great", "arenox_cheer_awesome", "arenox_cheer_super"};

    // Over the stick once the match is over.
    auto* pad = Stretch(GameObject::CreateUI("TouchPad", root));
    // Fully transparent, yet still an image: it is there to lie over the controls, not to be seen.
    // It is made after the joystick so that it comes on top.
    pad->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
    pad->SetActive(false);
    ui->tochPad = pad;

    auto* over = Stretch(GameObject::CreateUI("GameOverPanel", root));
    over->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    // The button is a child of the panel, so it appears and goes with it and needs no switch of
    // its own.
    ui->restartBtn = Press("RestartButton", over, "arenox_restart", {320, 110}, {0, -160});
    over->SetActive(false);
    ui->gameOverPanel = over;

    ui->congratulationPopUp =
        EndPopUp(root, "CongratulationPopUp", "congratulation", GlobalAudio::bonusWinPopUp)
            ->gameObject();
    ui->consolationPopUp =
        EndPopUp(root, "ConsolationPopUp", "consolation", GlobalAudio::consolationPopUp)
            ->gameObject();
    ui->timeUpPopUp =
        EndPopUp(root, "TimeUpPopUp", "timeup", GlobalAudio::timeUpPopUp)->gameObject();
    return root;
}

}  // namespace client::arenox
