/*
 * Runs a bonus round in which the player steers a wolf with a joystick to catch falling coins. The
 * scene builder wires everything together, and the button on the start panel begins the round.
 * While the manager's gameStarted is true, the wolf moves and its routine drops coins. A coin that
 * touches the wolf bursts into small coins flying to the score box, and it is these small coins
 * that raise the score and the progress bar. When the clock runs out, the manager clears
 * gameStarted, which stops the wolf and the drops, then hands the bar and score to the kit.
 */
#include "client/bonus/games_b/howlridge/HowlridgeBonus.h"

#include <algorithm>
#include <cmath>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusGameLoaderInterface.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusProgress.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/BonusTimers.h"
#include "client/bonus/frame/CoinFlight.h"
#include "client/core/SceneBuilding.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client::howlridge {

namespace {

using engine::GameObject;
using engine::Random;
using engine::Vec3;

// Used both for the kit's set-up and for the clearing of coins after the close, so a change moves
// both.
constexpr float kPopupDelay = 1;
constexpr float kStickFadeReach = 2.5f;  // units

}  // namespace

// ---- small coins ----

void HowlridgeCoinEffect::SpawnCoinEffect(engine::Transform* spawnPoint, engine::Transform* toPoint,
                                          int coinAmount, float spreadRadius) {
    GameObject* templ = smallCoin.get();
    if (!templ || !spawnPoint || !toPoint) return;
    // Caps the request, and so the points one catch can give. Zero or a negative amount launches
    // nothing.
    coinAmount = std::min(coinAmount, CoinFlight::kMaxCoins);
    for (int i = 0; i < coinAmount; ++i) {
        // Each axis is drawn on its own, so the coins fill a square, not a circle: with a radius
        // of 1 a corner lies about 1.41 away.
        const Vec3 spread{Random::Range(-spreadRadius, spreadRadius),
                          Random::Range(-spreadRadius, spreadRadius), 0};
        // The callback looks the manager up when it runs instead of capturing it, so a coin that
        // outlives its manager scores nothing rather than using a dead pointer.
        const CoinFlight::Coin coin = CoinFlight::Launch(
            templ, spawnPoint, spread, toPoint->position(),
            {Random::Range(0.3f, 0.6f), Random::Range(0.3f, 0.6f), Random::Range(0.3f, 0.6f)}, [] {
                // Every small coin counts, after the finish too.
                if (HowlridgeBonusGameManager* m = HowlridgeBonusGameManager::instance.get())
                    m->CoinCollectManage();
            });
        // The children are alternative looks, of which exactly one is left on. A template without
        // children is shown as it is.
        if (const int looks = coin.object->childCount(); looks > 0) {
            const int shown = Random::Range(0, looks - 1);
            for (int c = 0; c < looks; ++c) coin.object->GetChild(c)->SetActive(c == shown);
        }
    }
}

// ---- falling coin ----

void HowlridgeBonusDestroyCoin::BreakUp() {
    // Only the picture is switched off, not the whole coin, because the burst is a child of the
    // same object and would vanish with it. Stopping the body holds the burst where the coin was
    // hit.
    if (GameObject* main = gameObject()->Find("MainCoin")) main->SetActive(false);
    if (GameObject* burst = coinDestroyParticle.get()) burst->SetActive(true);
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->simulated = false;
}

void HowlridgeBonusDestroyCoin::OnTriggerEnter2D(const engine::Contact2D& other) {
    // The first contact spends the coin, whatever it touched.
    if (isCollected) return;
    isCollected = true;
    // Contacts are told apart by object name, so these strings must stay in step with the names
    // given in BuildHowlridgeBonus.
    if (other.name.find("BottomBorder") != std::string::npos) {
        BreakUp();
        engine::Destroy(gameObject(), 1);
    } else if (other.name.find("Wolf") != std::string::npos) {
        BreakUp();
        HowlridgeBonusGameManager* m = HowlridgeBonusGameManager::instance.get();
        // The catch itself adds no points: if it launches 5 small coins, the score rises by 5
        // through their callbacks. Without a manager, effect or Point child the coin still breaks
        // but scores nothing.
        HowlridgeCoinEffect* effect = m ? m->coinEffect.get() : nullptr;
        engine::Transform* point = effect ? effect->transform()->Find("Point") : nullptr;
        if (effect && point)
            effect->SpawnCoinEffect(transform(), point, Random::Range(4, 7), 1 * kUnit);
        engine::Destroy(gameObject(), 4);
    }
}

// ---- wolf ----

void WolfMovementController::Start() {
    // Kept so that Update can mirror the wolf from a fixed scale instead of flipping an already
    // flipped one.
    faceScale = transform()->localScale;
    StartRoutine(DropCoins());
}

// A push exactly at idleRange or at runRange gives the walk. Update moves the wolf from idleRange
// on as well, so the idle clip and standing still go together.
std::string WolfMovementController::AnimationFor(float h) const {
    const float a = std::abs(h);
    if (a < idleRange) return idleAnimationName;
    return a > runRange ? runAnimationName : walkAnimationName;
}

// Called every frame, so a repeated name has to be dropped here, or the loop would restart each
// frame and never get past its first pose.
void WolfMovementController::Play(const std::string& name) {
    if (name == lastPlayedAnimation) return;
    lastPlayedAnimation = name;
    if (auto* skeleton = GetComponent<engine::SkeletonAnimation>())
        skeleton->state.SetAnimation(0, name, true);
}

void WolfMovementController::Update() {
    HowlridgeBonusGameManager* m = manager.get();
    // Covers the time before the start and after the finish. Returning here also skips the stick's
    // fade, which keeps its last alpha.
    if (!m || !m->gameStarted) {
        Play(idleAnimationName);
        return;
    }
    const float h = stick ? stick->Horizontal() : 0;
    Play(AnimationFor(h));
    if (std::abs(h) >= idleRange) {
        // A push to the right mirrors the saved scale and a push to the left restores it: with a
        // saved x of 1, h = 0.6 gives -1 and h = -0.6 gives 1.
        transform()->localScale = {h > 0 ? -faceScale.x : faceScale.x, faceScale.y, faceScale.z};
        Vec3 at = transform()->position();
        // The push scales the speed, so h = 0.5 moves at half of it, and the frame time keeps the
        // pace equal at any frame rate. The borders then limit the wolf's own position, not its
        // edges; a missing border leaves that side open.
        at.x += h * speed * kUnit * float(engine::Time::deltaTime());
        if (leftBorderTrans) at.x = std::max(at.x, leftBorderTrans->position().x);
        if (rightBorderTrans) at.x = std::min(at.x, rightBorderTrans->position().x);
        transform()->SetPosition(at);
    }
    // The stick fades while the wolf runs under it.
    if (engine::Joystick* s = stick.get()) {
        // Sits outside the movement test, so the stick also fades under a wolf that stands still.
        const Vec3 stickAt = s->transform()->position();
        const float reach = std::hypot(stickAt.x - transform()->position().x,
                                       stickAt.y - transform()->position().y);
        const float dt = float(engine::Time::deltaTime());
        if (reach <= kStickFadeReach * kUnit) {
            // Alpha changes by 1 per second, so fading from 1 to 0.2 takes about 0.8 seconds. The
            // test comes before the step, so alpha can end up to one frame past either limit, for
            // example 0.2 - 0.016 = 0.184.
            if (alpha >= 0.2f) alpha -= dt;
        } else if (alpha <= 1) {
            alpha += dt;
        }
        if (engine::CanvasGroup* group = stickGroup.get()) group->alpha = alpha;
    }
}

// Runs from the wolf's Start without an end and checks the round on each pass, so StartGame
// needn't launch it.
engine::Routine WolfMovementController::DropCoins() {
    while (true) {
        HowlridgeBonusGameManager* m = manager.get();
        if (!m || !m->gameStarted) {
            // This wait is needed: without it the loop would spin without yielding and hang the
            // game. It also means the first coin may come up to two seconds after the start.
            co_await engine::WaitSeconds(Random::Range(1.0f, 2.0f));
            continue;
        }
        GameObject* templ = coinTemplate.get();
        engine::Transform* parent = m->coinSpawnPoint.get();
        if (templ && parent) {
            // The copy comes from an inactive template and stays off until its gravity and
            // position are set, so it doesn't fall or touch anything from the wrong place.
            GameObject* coin = engine::Instantiate(templ, parent->gameObject());
            coin->name = "Coin";
            if (auto* body = coin->GetComponent<engine::Rigidbody2D>())
                body->gravityScale = Random::Range(0.05f, 0.15f) * kUnit;
            float x = Random::Range(-6.0f, 6.0f);
            // Keeps neighbouring drops at least 1 unit apart: after a coin at 2.0, a draw of 2.6
            // is repeated, while 3.4 is kept. Redraws use a wider range than the first draw. The
            // stored y is 0 after a drop, so from then on x alone decides.
            while (std::abs(x - lastCoinPos.x) < 1 && std::abs(lastCoinPos.y) < 1)
                x = Random::Range(-7.5f, 7.5f);
            lastCoinPos = {x, 0, 0};
            coin->transform()->SetLocalPosition({x * kUnit, 0, 0});
            coin->SetActive(true);
            // Kept for the freeze in FinishGame and the clearing after the close. Entries stay
            // when their coin is destroyed, so readers must test each one.
            m->coins.emplace_back(coin->GetComponent<engine::Rigidbody2D>());
        }
        // The two waits add up to between 1.5 and 3.5 seconds per drop. The round is checked again
        // after them, so no coin drops if it finished meanwhile.
        co_await engine::WaitSeconds(Random::Range(0.5f, 1.5f));
        co_await engine::WaitSeconds(Random::Range(1.0f, 2.0f));
    }
}

// ---- manager ----

void HowlridgeBonusGameManager::Awake() {
    if (!instance) instance = this;
    // bonusKit is used below without a null check, so it must be set once this call returns.
    games_b::SetUpKit(*this, bonusKit, BONUS_TYPE::SKILL_BASED, congratulationPopUp, kPopupDelay,
                      BonusKit::FinishScore::OptionView);
    if (BonusForceFinishTimer* clock = timer.get())
        clock->onTimeRunOut.Add(this, [this] { FinishGame(0); });
    // The shade and the frozen coins stay visible through the delay and are cleared together.
    bonusKit->onBonusClosed.Add(this, [this](const CloseBonusGame::Response&) {
        Invoke("HideCoins", kPopupDelay, [this] {
            if (engine::Image* fade = fadeImage.get()) fade->gameObject()->SetActive(false);
            for (auto& body : coins)
                if (engine::Rigidbody2D* b = body.get()) b->gameObject()->SetActive(false);
        });
    });
}

void HowlridgeBonusGameManager::Start() {
    // A manager left from an earlier round gives way.
    instance = this;
    currentScore = 0;
    gameStarted = false;
    if (engine::Text* text = scoreText.get()) text->SetText("0");
    if (GameObject* panel = tutorial.get()) panel->SetActive(true);
    if (BonusKit* kit = bonusKit.get()) kit->ReadServerData(0);
    BonusKit::StartBonusMusic();
}

void HowlridgeBonusGameManager::OnGotItButtonClick() {
    GameObject* panel = tutorial.get();
    if (!panel) return;
    // The tween may outlast the panel, so its end step goes through a checked reference. The panel
    // itself is switched off only after the card has shrunk, or the shrinking wouldn't be seen.
    engine::Ref<GameObject> ref = panel;
    if (GameObject* first = panel->GetChild(0))
        engine::Tween::Scale(first->transform(), 0.0f, 0.5f)
            .SetEase(engine::Ease::InBack)
            .OnComplete([ref] {
                if (GameObject* p = ref.get()) p->SetActive(false);
            });
    else
        panel->SetActive(false);
}

void HowlridgeBonusGameManager::StartGame() {
    // The button can be tapped again while the card shrinks; a second start would set the clock
    // back to full.
    if (gameStarted) return;
    gameStarted = true;
    const float play = ServerPlayTime();
    // Cuts off the fraction while the clock gets the full value: 30.9 seconds gives 30 here, and
    // the bar is then passed 2 * 30 = 60.
    durationSeconds = int(play);
    if (BonusForceFinishTimer* clock = timer.get()) {
        // The timer object is built switched off, so it gets its time before it first becomes
        // active.
        clock->SetTimeManually(play);
        clock->gameObject()->SetActive(true);
    }
    if (Progress* progress = progressScript.get()) progress->ShowServerTiers(2 * durationSeconds);
    games_b::RearmForceCloseForPlay(play);
}

void HowlridgeBonusGameManager::CoinCollectManage() {
    ++currentScore;
    if (engine::Text* text = scoreText.get()) text->SetText(std::to_string(currentScore));
    if (Progress* progress = progressScript.get()) progress->IncreaseProgress(1);
}

int HowlridgeBonusGameManager::Tier() const {
    return progressScript ? progressScript->GetAchievedFeatureCount() : 0;
}

void HowlridgeBonusGameManager::FinishGame(float) {
    // Lets one start lead to one finish, so the kit isn't given the result twice.
    if (!gameStarted) return;
    gameStarted = false;
    if (engine::Image* fade = fadeImage.get()) {
        fade->gameObject()->SetActive(true);
        // Reset before the tween so the shade rises from clear to 0.3, whatever an earlier fade
        // left.
        fade->color.a = 0;
        engine::Tween::Fade(fade, 0.3f, 0.5f);
    }
    BonusKit::FinishAtBar(bonusKit.get(), progressScript.get(), currentScore);
    // Coins in the air stop where they are and can no longer be caught; they are hidden only after
    // the close.
    for (auto& body : coins)
        if (engine::Rigidbody2D* b = body.get()) b->simulated = false;
}

// ---- scene ----

namespace {

using scene::Picture;
using scene::Press;
using scene::Stretch;
using scene::UI;
using scene::Words;

GameObject* CoinTemplate(GameObject* parent) {
    auto* coin = UI("CoinTemplate", parent, {60, 60});
    // Switched off before the body is added, so the template never falls itself.
    coin->SetActive(false);
    auto* body = coin->AddComponent<engine::Rigidbody2D>();
    // A starting value only, since DropCoins draws a new one for each copy.
    body->gravityScale = 0.1f * kUnit;
    auto* collider = coin->AddComponent<engine::Collider2D>();
    collider->radius = 30;
    collider->isTrigger = true;
    auto* destroy = coin->AddComponent<HowlridgeBonusDestroyCoin>();
    // BreakUp finds this child by its name.
    Picture("MainCoin", coin, "howlridge_coin", {60, 60});
    auto* burst = UI("Burst", coin, {100, 100});
    burst->SetActive(false);
    destroy->coinDestroyParticle = burst;
    return coin;
}

}  // namespace

GameObject* BuildHowlridgeBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("HowlridgeBonus", "howlridge_sky", &kit, "Sky");
    auto* game = scene::AddBonusGame<HowlridgeBonusGameManager>(root);

    auto* spawn = UI("CoinSpawnPoint", root, {10, 10}, {0, 560});
    game->coinSpawnPoint = spawn->transform();
    auto* bottom = UI("BottomBorder", root, {2400, 40}, {0, -560});
    bottom->AddComponent<engine::Collider2D>()->size = {2400, 40};
    // The side borders have no collider: the wolf reads only their x.
    auto* left = UI("LeftBorder", root, {10, 10}, {-860, -400});
    auto* right = UI("RightBorder", root, {10, 10}, {860, -400});

    auto* wolfGo = UI("Wolf", root, {240, 160}, {0, -400});
    wolfGo->AddComponent<engine::Collider2D>()->size = {200, 140};
    auto* skeleton = wolfGo->AddComponent<engine::SkeletonAnimation>();
    skeleton->clipLengths = {{"idle", 1.0f}, {"walk", 0.8f}, {"run", 0.5f}, {"pick", 0.5f}};
    auto* wolf = wolfGo->AddComponent<WolfMovementController>();
    wolf->manager = game;
    wolf->leftBorderTrans = left->transform();
    wolf->rightBorderTrans = right->transform();
    wolf->coinTemplate = CoinTemplate(spawn);

    auto* stickGo = UI("Stick", root, {300, 300}, {-700, -300});
    stickGo->AddComponent<engine::Image>()->sprite = "howlridge_stick_base";
    auto* stick = stickGo->AddComponent<engine::Joystick>();
    stick->handle = Picture("Handle", stickGo, "howlridge_stick_handle", {120, 120})->rectTransform();
    wolf->stick = stick;
    wolf->stickGroup = stickGo->AddComponent<engine::CanvasGroup>();

    auto* scoreBox = UI("ScoreBox", root, {300, 120}, {760, 460});
    game->scoreText = Words("ScoreText", scoreBox, "0", 56, {300, 120});
    // Sits on the score box because a caught coin looks for Point beneath the effect's own object.
    auto* effect = scoreBox->AddComponent<HowlridgeCoinEffect>();
    UI("Point", scoreBox, {10, 10});
    auto* small = UI("SmallCoinTemplate", root, {30, 30});
    small->SetActive(false);
    Picture("Gold", small, "howlridge_small_coin", {30, 30});
    effect->smallCoin = small;
    game->coinEffect = effect;

    game->progressScript = games_b::BuildProgressBar(root, "howlridge_bar_fill", {0, 460});

    auto* timerGo = UI("Timer", root, {240, 80}, {-760, 460});
    timerGo->SetActive(false);
    auto* clock = timerGo->AddComponent<BonusForceFinishTimer>();
    clock->timeText = Words("TimeText", timerGo, "", 48, {240, 80});
    game->timer = clock;

    auto* fade = Picture("Fade", Stretch(GameObject::CreateUI("FadeHolder", root)), "", {1920, 1080});
    fade->color = {0, 0, 0, 0};
    fade->gameObject()->SetActive(false);
    game->fadeImage = fade;

    auto* start = Stretch(GameObject::CreateUI("StartPanel", root));
    auto* card = UI("Card", start, {900, 500});
    card->AddComponent<engine::Image>()->sprite = "howlridge_start_card";
    Words("Rules", card, "MOVE THE WOLF WITH THE STICK: CATCH THE COINS", 44, {860, 160}, {0, 80});
    engine::Button* gotIt = Press("GotItButton", start, "howlridge_got_it", {300, 110}, {0, -160});
    // The round starts at once, while the card is still shrinking.
    gotIt->onClick.AddPersistentListener(game, [](HowlridgeBonusGameManager& g) {
        g.OnGotItButtonClick();
        g.StartGame();
    });
    game->tutorial = start;

    // Relies on BonusScene having filled kit above, as it is dereferenced unchecked.
    game->congratulationPopUp = scene::KitFinishPopup(root, *kit)->gameObject();
    return root;
}

}  // namespace client::howlridge
