/*
 * Runs a knife-throwing bonus round and builds its scene. A tap throws the waiting knife, and a
 * fruit touched by the blade's collider lowers the controller's remaining percentage at once, then
 * sends its pieces to the jar, which fills when they arrive. The score is taken from that
 * remaining percentage, while the jar shows progress and can end the round when full. The last
 * throw, the timer and the full jar lead to the same finish, and gameStarted lets one of them
 * through. Fruits, jar and knives find the controller through its static Instance, so it has to be
 * set before play begins.
 */
#include "client/bonus/games_b/fruzzle/FruzzleBonus.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusGameLoaderInterface.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusProgress.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/BonusTimers.h"
#include "client/core/SceneBuilding.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client::fruzzle {

namespace {

using engine::GameObject;
using engine::Random;
using engine::Vec3;

constexpr float kPopupDelay = 2;
constexpr float kPieceSpeed = 1200;  // pixels a second to the jar
constexpr float kSwayOffset = 20;
constexpr float kTextRise = 120;

// Puts the object's instance ID into the tween id, so killing one holder's or knife's tween leaves
// those of its siblings running.
std::string Id(const char* prefix, const engine::Object* o) {
    return prefix + std::to_string(o->GetInstanceID());
}

// Leaves z out, so flight times depend on the distance seen on screen.
float Distance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

// ---- jar ----

void JarScript::Fill(float val) {
    const std::string id = Id("Jar-", gameObject());
    // A second fruit may land within the half second of the previous fill. The old tween is
    // dropped and the new one starts from the level now shown, while tofill keeps the full sum, so
    // no share is lost.
    engine::Tween::Kill(id);
    tofill += val;
    // The shares are added as floats and may end a hair under 1, hence 0.99. The test stands
    // before the image check, so a jar without a picture can still end the round.
    if (tofill >= 0.99f)
        if (FruzzleBonusController* c = FruzzleBonusController::Instance.get()) c->FinishGame();
    engine::Image* image = JarfillImage.get();
    if (!image) return;
    engine::Ref<engine::Text> text = percentText;
    engine::Ref<engine::Image> fill = image;
    // The label follows the moving level and not the target: at v = 0.35 it reads "35%".
    engine::Tween::Float(this, image->fillAmount(), tofill, 0.5f, [fill, text](float v) {
        if (engine::Image* i = fill.get()) i->SetFillAmount(v);
        if (engine::Text* t = text.get()) t->SetText(fmt::format("{:.0f}%", v * 100));
    }).SetId(id);
}

// ---- fruit ----

void Fruit::Start() {
    // The random delay of up to 1.5 s keeps the fruits from pulsing in step.
    if (engine::Transform* sprite = FruitSpriteT.get())
        engine::Tween::Scale(sprite, 1.1f, 0.4f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetDelay(Random::Range(0.0f, 1.5f));
}

// Cancels the holder's turn so the fruit stays upright while it circles: with the holder at 30
// degrees the fruit's local z becomes -30. Once sliced, the fruit keeps the angle it had.
void Fruit::Update() {
    if (sliced) return;
    engine::Transform* parent = transform()->parent();
    const float parentZ = parent ? parent->localEulerAngles.z : 0;
    transform()->localEulerAngles = {initialRotation.x, initialRotation.y, -parentZ};
}

void Fruit::Touched(const engine::Contact2D& other) {
    // Both the enter and the stay callback end up here, so the sliced flag stops a second cut. The
    // name has to match the edge object made in KnifeTemplate; the knife's root is called "Knife",
    // with a capital, and does not match.
    if (other.name != "knife" || sliced) return;
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    Slice();
}

// Takes the fruit out of play and starts its two delayed effects: the pieces after sliceAnimTime
// and the rising percentage text. The score side is settled here, before any of the animation has
// run.
void Fruit::Slice() {
    if (sliced) return;
    FruzzleBonusController* c = FruzzleBonusController::Instance.get();
    if (c) {
        // Counted in percentage points: the first fruit of 20 takes the remainder from 100 to 80.
        // FinishGame reads this value, so a cut counts even if its pieces are still flying when
        // the round ends.
        c->remainFruitPercent -= percentage;
        // Off the holder the fruit no longer circles, so the cut animation and the pieces stay
        // where the knife met it.
        transform()->SetParent(c->transform(), true);
    }
    sliced = true;
    if (GameObject* anim = fruitAnimation.get()) anim->SetActive(true);
    if (engine::Transform* sprite = FruitSpriteT.get()) sprite->gameObject()->SetActive(false);
    Invoke("EnableSliceParts", sliceAnimTime, [this] { EnableSliceParts(); });
    if (c) c->SpawnAnimationText(transform()->position(), percentage, clr);
}

// Sends the pieces to the jar and books the fruit's share there once the farthest one has arrived.
// Without pieces, a jar or its target point nothing is shown and the jar's level stays as it is.
void Fruit::EnableSliceParts() {
    GameObject* pieces = SliceObjectsT.get();
    FruzzleBonusController* c = FruzzleBonusController::Instance.get();
    JarScript* jar = c ? c->JarObject.get() : nullptr;
    if (!pieces || !jar || !jar->JarPoint) return;
    pieces->SetActive(true);
    const Vec3 to = jar->JarPoint->position();
    const int n = pieces->childCount();
    for (int i = 0; i < n; ++i) {
        engine::Transform* piece = pieces->GetChild(i)->transform();
        // Speed is constant, so time follows distance: a piece 600 pixels away flies for 0.5 s.
        engine::Tween::Move(piece, to, Distance(piece->position(), to) / kPieceSpeed);
        // The shrinking has its own clock, a third of a second for a piece at scale 1, whatever
        // the length of the flight.
        engine::Tween::Scale(piece, 0.0f, piece->localScale.x / 3);
    }
    // The jar fills once the pieces are in.
    engine::Ref<JarScript> jarRef = jar;
    // Fruits count in percent and the jar in fractions, so 20 becomes 0.2.
    const float share = percentage / 100;
    float longest = 0;
    for (int i = 0; i < n; ++i)
        longest = std::max(longest, Distance(pieces->GetChild(i)->transform()->position(), to) / kPieceSpeed);
    // The jar is held through a Ref and looked up again on arrival, since it may be gone by then.
    engine::Tween::DelayedCall(this, longest, [jarRef, share] {
        if (JarScript* j = jarRef.get()) j->Fill(share);
    });
}

// ---- holders ----

void FruitHolderScript::InitRotation() {
    // Picks a new angle and speed, then schedules itself again, so a holder keeps changing its
    // motion for as long as these calls go on. With the speed set to 90, the draw lies between 50
    // and 130 degrees a second, and the floor of 1 keeps the division below valid.
    const float angle = Random::Range(-80.0f, 80.0f);
    const float speed =
        std::max(1.0f, Random::Range(fruitRotaionSpeed - 40, fruitRotaionSpeed + 40));
    const std::string id = Id("Holder-", gameObject());
    // The previous turn loops without end, so it has to go before the next one starts or both
    // would write the same rotation.
    engine::Tween::Kill(id);
    // The duration is angle over speed: 45 degrees at 90 a second take 0.5 s. A turn under one
    // degree is timed as one degree, which keeps the duration above zero.
    const float turn = std::abs(angle - transform()->localEulerAngles.z);
    engine::Tween::LocalRotate(transform(), {0, 0, angle}, std::max(turn, 1.0f) / speed)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetId(id);
    // 1 to 4 s.
    Invoke("InitRotation", Random::Range(1, 4), [this] { InitRotation(); });
}

// The turn has no end of its own, so it is stopped here when the holder is switched off.
void FruitHolderScript::OnDisable() {
    engine::Tween::KillTarget(transform());
}

// ---- knife ----

std::string KnifeScript::IdleId() const {
    // SpawnKnife tags the sway with this id and Throw kills it by the same one, so both must go on
    // using this method.
    return Id("Idle-", gameObject());
}

void KnifeScript::Throw() {
    // The sway and the throw both drive x, so the sway has to end first.
    engine::Tween::Kill(IdleId());
    if (GameObject* t = trail.get()) t->SetActive(true);
    // The spin never completes by itself. The completion step below captures this id to stop it.
    const std::string spinId = Id("Spin-", gameObject());
    if (engine::Transform* model = knifeModel.get())
        engine::Tween::LocalRotate(model, {0, 0, -170}, 170 / std::max(knifeRotationSpeed, 1.0f))
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental)
            .SetId(spinId);
    // At the default 1400 pixels and 1400 a second the flight lasts one second. Cuts happen on the
    // way through the fruits' collider callbacks, not here.
    engine::Tween::MoveX(transform(), transform()->position().x + throwDistance,
                         throwDistance / std::max(throwSpeed, 1.0f))
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, spinId] {
            engine::Tween::Kill(spinId);
            // The next knife is asked for when this one has finished its flight, and SpawnKnife
            // declines if no chance is left. Destroying the object comes last because the steps
            // before it belong to this knife.
            if (FruzzleBonusController* c = FruzzleBonusController::Instance.get())
                c->SpawnKnife();
            engine::Destroy(gameObject());
        });
}

// ---- controller ----

void FruzzleBonusController::Awake() {
    Instance = this;
    games_b::SetUpKit(*this, bonusKit, BONUS_TYPE::SKILL_BASED, congratulationPopUp, kPopupDelay,
                      BonusKit::FinishScore::OptionView);
}

void FruzzleBonusController::Start() {
    InitGame();
}

void FruzzleBonusController::InitGame() {
    if (BonusKit* kit = bonusKit.get()) kit->ReadServerData(0);
    // Must come before SpawnKnife, which gives no knife at zero chances. The number is fixed here
    // and not taken from the server data.
    chances = 3;
    SpawnKnife();
    gameStarted = true;
    if (Timer* timer = timerModule.get()) timer->PlayTimer();
    UpdateChanceUI();
    BonusKit::StartBonusMusic();
    games_b::RearmForceCloseForPlay(ServerPlayTime());
}

// Polls the timer. FinishGame clears gameStarted, so a timer that stays up ends the round once.
void FruzzleBonusController::Update() {
    Timer* timer = timerModule.get();
    if (gameStarted && timer && timer->TimeUp()) FinishGame();
}

void FruzzleBonusController::SpawnKnife() {
    // The limit is 1 percent and not 0, because repeated float subtraction may leave a small
    // remainder after the last fruit.
    if (chances <= 0 || remainFruitPercent <= 1 || !knifePrefab || !KnifeSpawnPoint) return;
    GameObject* knifeObject = engine::Instantiate(knifePrefab.get(), gameObject());
    knifeObject->name = "Knife";
    knifeObject->SetActive(true);
    auto* knife = knifeObject->GetComponent<KnifeScript>();
    currentKnife = knife;
    if (!knife) return;
    // Stays false until the knife has slid in, so a tap during that half second is ignored and
    // costs no chance.
    knife->readyForThrow = false;
    const Vec3 spawn = KnifeSpawnPoint->position();
    engine::Ref<KnifeScript> ref = knife;
    engine::Tween::Move(knifeObject->transform(), spawn, 0.5f)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([ref, spawn] {
            KnifeScript* k = ref.get();
            if (!k) return;
            // Sways between the spawn point and 20 pixels to its right, so the throw starts from
            // wherever the sway has brought the knife.
            engine::Tween::MoveX(k->transform(), spawn.x + kSwayOffset, 0.5f)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetId(k->IdleId());
            k->readyForThrow = true;
        });
}

// Spends a chance and lets the waiting knife go. Clearing currentKnife makes further taps do
// nothing until SpawnKnife has put the next one in place.
void FruzzleBonusController::ThrowKnife() {
    KnifeScript* knife = currentKnife.get();
    if (!knife || !gameStarted || !knife->readyForThrow) return;
    ChanceAnimation();
    if (GameObject* hint = tutorialText.get()) hint->SetActive(false);
    --chances;
    knife->readyForThrow = false;
    knife->Throw();
    currentKnife = nullptr;
    // The last knife is still in the air: what it slices flies to the jar but counts no more.
    if (chances == 0) FinishGame();
    UpdateChanceUI();
}

void FruzzleBonusController::UpdateChanceUI() {
    if (engine::Text* text = chanceText.get()) text->SetText("CHANCES: " + std::to_string(chances));
}

// Plays the "-1" beside the counter: 0.2 s to appear, 0.2 s held, 1 s sinking and fading. Killing
// the old run and resetting position, scale and alpha lets a new run start clean.
void FruzzleBonusController::ChanceAnimation() {
    engine::Text* text = chanceDecrementText.get();
    if (!text) return;
    const std::string id = Id("ChanceDecrease_", gameObject());
    engine::Tween::Kill(id);
    engine::Transform* t = text->transform();
    t->SetLocalPosition({0, 0, 0});
    t->localScale = {0, 0, 0};
    text->color.a = 0;
    engine::Tween::Sequence(this)
        .Append(engine::Tween::Scale(t, 1.0f, 0.2f))
        .Join(engine::Tween::LocalMoveX(t, 2, 0.2f))
        .Join(engine::Tween::Fade(text, 1.0f, 0.2f))
        .AppendInterval(0.2f)
        .Append(engine::Tween::LocalMoveY(t, -1.5f, 1))
        .Join(engine::Tween::Fade(text, 0.0f, 1))
        .SetId(id);
}

void FruzzleBonusController::SpawnAnimationText(Vec3 position, float percent, engine::Color clr) {
    GameObject* templ = PercentageIncrementText.get();
    if (!templ) return;
    GameObject* copy = engine::Instantiate(templ, gameObject());
    copy->transform()->localScale = {0, 0, 0};
    copy->transform()->SetPosition(position);
    copy->SetActive(true);
    auto* text = copy->GetComponentInChildren<engine::Text>(true);
    if (!text) return;
    text->SetText(fmt::format("+{:.0f}%", percent));
    text->color = {clr.r, clr.g, clr.b, 0};
    engine::Ref<GameObject> ref = copy;
    engine::Tween::Sequence(copy)
        .AppendInterval(0.4f)
        .Append(engine::Tween::Scale(copy->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack))
        .Join(engine::Tween::Fade(text, 1.0f, 0.5f))
        .AppendInterval(0.1f)
        .Append(engine::Tween::MoveY(copy->transform(), position.y + kTextRise, 0.8f))
        .Join(engine::Tween::Fade(text, 0.0f, 0.8f))
        .OnComplete([ref] {
            if (GameObject* g = ref.get()) engine::Destroy(g);
        });
}

// With 45 percent left and 4 options, 55 x 4 / 100 = 2.2 gives index 2. With nothing left the
// result is 4 and is held at 3, the last option. A count of zero gives index 0.
int FruzzleBonusController::OptionIndex(float remainFruitPercent, int optionCount) {
    const float k = std::floor((100 - remainFruitPercent) * float(optionCount) / 100);
    return std::clamp(int(k), 0, std::max(optionCount - 1, 0));
}

void FruzzleBonusController::FinishGame() {
    // Later callers stop here, so the kit is told of one result even when, say, the jar fills
    // after the last throw has closed the round.
    if (!gameStarted) return;
    Timer* timer = timerModule.get();
    if (timer && !timer->TimeUp()) timer->PauseTimer();
    gameStarted = false;
    const int k = OptionIndex(remainFruitPercent, Progress::ServerTiers());
    engine::Log::Info("RID_INDEX:{}", k);
    BonusKit::FinishAtTier(bonusKit.get(), int(std::lround(100 - remainFruitPercent)), k);
}

void FruzzleBonusController::CollectGameToken() {
    if (BonusKit* kit = bonusKit.get()) kit->Collect();
}

// ---- scene ----

namespace {

using scene::Picture;
using scene::Stretch;
using scene::UI;
using scene::Words;

struct FruitLook {
    const char* sprite;
    float percentage;
    engine::Color colour;
};
// The six shares add up to 100 (20 + 15 + 15 + 20 + 15 + 15). Keep that sum when changing one, or
// slicing everything would no longer bring the remainder to 0 and the jar to full.
constexpr FruitLook kFruits[] = {
    {"fruzzle_apple", 20, {1, 0.2f, 0.2f, 1}},    {"fruzzle_orange", 15, {1, 0.6f, 0, 1}},
    {"fruzzle_lemon", 15, {1, 1, 0.2f, 1}},       {"fruzzle_melon", 20, {0.3f, 1, 0.3f, 1}},
    {"fruzzle_grape", 15, {0.6f, 0.2f, 1, 1}},    {"fruzzle_plum", 15, {0.8f, 0.2f, 0.6f, 1}},
};

GameObject* MakeFruit(GameObject* holder, const FruitLook& look, int n, Vec3 at) {
    auto* go = UI(("Fruit_" + std::to_string(n)).c_str(), holder, {120, 120});
    go->transform()->SetLocalPosition(at);
    auto* fruit = go->AddComponent<Fruit>();
    fruit->percentage = look.percentage;
    fruit->clr = look.colour;
    auto* collider = go->AddComponent<engine::Collider2D>();
    collider->radius = 50;
    collider->isTrigger = true;
    fruit->FruitSpriteT = Picture("Sprite", go, look.sprite, {120, 120})->transform();
    auto* anim = UI("SliceAnimation", go, {120, 120});
    anim->SetActive(false);
    fruit->fruitAnimation = anim;
    // Two halves 60 wide at -30 and 30 cover the 120 wide fruit. EnableSliceParts flies the direct
    // children of this object, so a further piece can simply be added here.
    auto* pieces = UI("Pieces", go, {120, 120});
    pieces->SetActive(false);
    Picture("Left", pieces, look.sprite, {60, 120}, {-30, 0});
    Picture("Right", pieces, look.sprite, {60, 120}, {30, 0});
    fruit->SliceObjectsT = pieces;
    return go;
}

// Builds the inactive knife that SpawnKnife copies. It rests 300 below the spawn point, which is
// why a new knife rises into place.
GameObject* KnifeTemplate(GameObject* root, Vec3 spawn) {
    auto* go = UI("KnifeTemplate", root, {160, 40});
    go->SetActive(false);
    go->transform()->SetPosition(spawn - Vec3{0, 300, 0});
    auto* knife = go->AddComponent<KnifeScript>();
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    // Kinematic, because tweens move the knife and not forces.
    body->bodyType = engine::RigidbodyType2D::Kinematic;
    knife->knifeModel = Picture("Blade", go, "fruzzle_knife", {160, 40})->transform();
    // Fruit::Touched compares against this exact name, so renaming the object would stop the
    // slicing.
    auto* edge = UI("knife", go, {160, 40});
    edge->AddComponent<engine::Collider2D>()->size = {160, 20};
    auto* trail = Picture("Trail", go, "fruzzle_trail", {200, 30}, {-120, 0});
    trail->gameObject()->SetActive(false);
    knife->trail = trail->gameObject();
    return go;
}

}  // namespace

GameObject* BuildFruzzleBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("FruzzleBonus", "fruzzle_board", &kit, "Board");
    // The tap area lies under the rest: every tap anywhere throws.
    auto* tapArea = Stretch(GameObject::CreateUI("TapArea", root));
    auto* tapImage = tapArea->AddComponent<engine::Image>();
    tapImage->color = {0, 0, 0, 0};
    auto* tapButton = tapArea->AddComponent<engine::Button>();

    auto* game = scene::AddBonusGame<FruzzleBonusController>(root);
    tapButton->onClick.AddPersistentListener(game,
                                             [](FruzzleBonusController& g) { g.ThrowKnife(); });

    // Three holders across the knife's line, two fruits each.
    for (int h = 0; h < 3; ++h) {
        // The holders stand at x = -300, 100 and 500.
        auto* holder = UI(("Holder_" + std::to_string(h + 1)).c_str(), root, {10, 10},
                          {float(h - 1) * 400 + 100, 0});
        holder->AddComponent<FruitHolderScript>()->fruitRotaionSpeed = 90;
        for (int f = 0; f < 2; ++f) {
            // Runs from 0 to 5 over the three holders, so kFruits needs at least six entries.
            const int n = h * 2 + f;
            // The fruits circle 200 from the holder's centre, while the knife flies at the height
            // of the centres. One is in reach when the holder's turn has brought it near that
            // line.
            MakeFruit(holder, kFruits[n], n + 1, {0, f == 0 ? 200.0f : -200.0f, 0});
        }
    }
    auto* spawn = UI("KnifeSpawnPoint", root, {10, 10}, {-780, 0});
    game->KnifeSpawnPoint = spawn->transform();
    game->knifePrefab = KnifeTemplate(root, spawn->transform()->position());

    auto* jarGo = UI("Jar", root, {200, 300}, {800, -300});
    auto* jar = jarGo->AddComponent<JarScript>();
    auto* fill = Picture("Fill", jarGo, "fruzzle_jar_fill", {180, 260});
    fill->SetFillAmount(0);
    jar->JarfillImage = fill;
    jar->percentText = Words("Percent", jarGo, "0%", 40, {200, 60}, {0, -180});
    jar->JarPoint = UI("JarPoint", jarGo, {10, 10}, {0, 100})->transform();
    game->JarObject = jar;

    game->chanceText = Words("ChanceText", root, "", 44, {400, 60}, {-700, 460});
    // A child of the counter, so the local zero set in ChanceAnimation places it on the counter.
    auto* decrement = Words("ChanceDecrement", game->chanceText->gameObject(), "-1", 44,
                            {100, 60});
    decrement->color.a = 0;
    game->chanceDecrementText = decrement;
    auto* timerGo = UI("Timer", root, {240, 80}, {700, 460});
    auto* timer = timerGo->AddComponent<Timer>();
    timer->timeText = Words("TimeText", timerGo, "", 48, {240, 80});
    game->timerModule = timer;
    game->tutorialText = Words("TutorialText", root, "TAP TO THROW", 48, {600, 80}, {0, -460})
                             ->gameObject();
    auto* percent = UI("PercentTemplate", root, {200, 60});
    percent->SetActive(false);
    Words("Text", percent, "", 44, {200, 60});
    game->PercentageIncrementText = percent;

    game->congratulationPopUp = scene::KitFinishPopup(root, *kit)->gameObject();
    return root;
}

}  // namespace client::fruzzle
