/*
 * Plays a bonus in which the player opens coffins until the chances run out. InitGame reads the
 * chances from the kit, lets it split the win into pieces and fills each spot with a copy of the
 * coffin template. A tap spends a chance in OpenCoffin, and after a short delay ClaimReward takes
 * the next piece from the kit and counts it into the score. The coffin opened with the last chance
 * ends the game through the kit, and once the bonus is closed the score is set to the kit's total.
 * The coffins find the controller through its static Instance.
 */
#include "client/bonus/games_b/fangmoor/FangmoorBonus.h"

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/core/GlobalUtils.h"
#include "client/core/SceneBuilding.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client::fangmoor {

namespace {

using engine::GameObject;
using engine::Random;
using engine::Vec3;

constexpr float kPopupDelay = 2;
constexpr float kRewardDelay = 0.7f;
constexpr float kCoinSpread = 60;  // pixels

void SetSmoke(engine::ParticleSystem* smoke, bool on) {
    if (!smoke) return;
    if (on)
        smoke->Play();
    else
        smoke->Stop();
}

}  // namespace

// ---- chances and score ----

std::string NocturnBonusChanceModule::ChanceWords(int chances) {
    return std::to_string(chances) + (chances < 2 ? " CHANCE TO WIN" : " CHANCES TO WIN");
}

void NocturnBonusChanceModule::UpdateUI() {
    // Scaled to nothing and not deactivated, so the module itself stays active.
    if (!hasChance) transform()->localScale = {0, 0, 0};
    if (engine::Text* t = chanceText.get()) t->SetText(ChanceWords(count));
}

// The outline is a second text behind the same number, so both get the same string. Either may be
// absent.
void NocturnBonusScoreModule::UpdateScoreUI() {
    const std::string text = GlobalUtils::F2(score);
    if (engine::Text* t = scoreText.get()) t->SetText(text);
    if (engine::Text* t = scoreTextOutLine.get()) t->SetText(text);
}

// ---- coffins ----

void NocturnBonusItem::CoffinAnimation() {
    // Two shakes one after the other, 2 s of turning and 2 s of scaling, with smoke for as long as
    // they last. The smoke is stopped through a reference, as the coffin may be gone by then.
    SetSmoke(smoke.get(), true);
    engine::Ref<NocturnBonusItem> ref = this;
    engine::Tween::Sequence(this)
        .Append(engine::Tween::ShakeRotation(transform(), 2, Vec3{0, 0, 3}, 10, 90, true))
        .Append(engine::Tween::ShakeScale(transform(), 2, Vec3{0.03f, 0.03f, 0}, 10, 90, true))
        .SetId(gameObject()->name)
        .OnComplete([ref] {
            if (NocturnBonusItem* c = ref.get()) SetSmoke(c->smoke.get(), false);
        });
}

void NocturnBonusItem::OpenCoffin() {
    NocturnBonusController* c = NocturnBonusController::Instance.get();
    if (!c || !c->gameStarted) return;
    SetSmoke(smoke.get(), false);
    engine::Tween::Kill(gameObject()->name);
    NocturnBonusChanceModule* chances = c->chanceModule.get();
    // Checks everything before a chance is spent: the set-up is done, a chance is left and this
    // coffin is still closed.
    if (!c->bonusInitialized || !chances || !chances->hasChance || itemClaimed) return;
    // Marked at once and not after the reward, so a second tap during the delay cannot spend
    // another chance on the same coffin.
    itemClaimed = true;
    // Read before the decrease, so it counts down to 1: with three chances the coffins get 3, 2
    // and 1. ClaimReward recognises the last one by the 1.
    const int chIndex = chances->count;
    chances->Decrease(1);
    StartRoutine(OpenCoffinCoroutine(chIndex));
}

engine::Routine NocturnBonusItem::OpenCoffinCoroutine(int chIndex) {
    if (GameObject* closed = closeCoffin.get()) closed->SetActive(false);
    if (GameObject* open = openCoffin.get()) open->SetActive(true);
    if (GameObject* effect = openCoffinParticle.get()) effect->SetActive(true);
    games_b::PlaySfx("COFFIN_OPEN");
    // Shows the open coffin for a moment before the amount appears. The controller is looked up
    // after the wait, since it may have gone in the meantime.
    co_await engine::WaitSeconds(kRewardDelay);
    if (NocturnBonusController* c = NocturnBonusController::Instance.get()) c->ClaimReward(this, chIndex);
    games_b::PlaySfx("COFFIN_COINS_COLLECT");
}

// The amount rises to a height of 100 within the first second and fades during the next one. In
// the template it starts at 60, so it climbs 40.
void NocturnBonusItem::GTAnimation(float gt) {
    engine::Text* text = gtAmountText.get();
    if (!text) return;
    text->gameObject()->SetActive(true);
    text->SetText(GlobalUtils::F2(gt));
    engine::Tween::LocalMoveY(text->transform(), 100, 1);
    engine::Tween::Fade(text, 0.0f, 1).SetDelay(1);
}

// ---- controller ----

void NocturnBonusController::Awake() {
    // Set first, because the coffins do nothing without it.
    Instance = this;
    games_b::SetUpKit(*this, bonusKit, BONUS_TYPE::LUCK_BASED, winPanels, kPopupDelay,
                      BonusKit::FinishScore::ServerTotal);
    // When the bonus is closed, the shown score is replaced by the kit's total after the same
    // delay as the finish pop-up. The pieces counted up so far are thus only the display on the
    // way there.
    bonusKit->onBonusClosed.Add(this, [this](const CloseBonusGame::Response&) {
        Invoke("OpenFinishPopUp", kPopupDelay, [this] {
            if (NocturnBonusScoreModule* score = scoreModule.get()) {
                // Ends a count-up that is still running, which would otherwise write its own value
                // over the total.
                engine::Tween::KillOwner(score);
                score->score = float(bonusKit->data().total);
                score->UpdateScoreUI();
            }
            games_b::PlaySfx("COFFIN_PRICE");
        });
    });
}

void NocturnBonusController::Start() {
    InitGame();
    BonusKit::StartBonusMusic();
}

// Sets up a round. The kit's data is read before the pieces are split, and the chances and score
// are reset before the coffins can be tapped. Without a kit there are no chances, so the game
// never starts.
void NocturnBonusController::InitGame() {
    BonusKit* kit = bonusKit.get();
    // The number of coffin spots goes to the kit along with the request for its data; without the
    // spots' parent it is 0.
    const int spots = points ? points->childCount() : 0;
    bonusData = {};
    bonusData.tapChances = kit ? kit->ReadServerData(spots).chances : 0;
    if (kit) {
        bonusData.gameTokenRewardsList = kit->DivideRandomly();
        // The picks take the list from its end: the kit reveals them in pick order.
        kit->SetPieces({bonusData.gameTokenRewardsList.rbegin(), bonusData.gameTokenRewardsList.rend()});
    }
    if (NocturnBonusChanceModule* chances = chanceModule.get())
        chances->Restart(bonusData.tapChances);
    if (NocturnBonusScoreModule* score = scoreModule.get()) {
        score->score = 0;
        score->UpdateScoreUI();
    }
    engine::Log::Info("ListCount:{}", bonusData.gameTokenRewardsList.size());
    coffinList.clear();
    if (engine::Transform* parent = points.get(); parent && itemPrefab)
        for (int i = 0; i < parent->childCount(); ++i) {
            GameObject* coffin = engine::Instantiate(itemPrefab.get(), parent->GetChild(i)->gameObject());
            coffin->name = "Coffin";
            coffin->transform()->SetLocalPosition({0, 0, 0});
            // The template is inactive and so are its copies until this call.
            coffin->SetActive(true);
            coffinList.emplace_back(coffin->GetComponent<NocturnBonusItem>());
            if (auto* button = coffin->GetComponent<engine::Button>()) {
                engine::Ref<NocturnBonusItem> ref = coffinList.back();
                button->onClick.AddListener(this, [ref] {
                    if (NocturnBonusItem* item = ref.get()) item->OpenCoffin();
                });
            }
        }
    // The handle is kept so that gameFinish can stop the shaking.
    shaking_ = StartRoutine(RandomCoffinAnimation());
    bonusInitialized = true;
    // Taps are ignored for the first second, as OpenCoffin tests gameStarted. With no chances it
    // stays false, and gameFinish does nothing either.
    Invoke("StartGame", 1, [this] { gameStarted = bonusData.tapChances > 0; });
}

// Shakes a random closed coffin every 2 to 3 s. One shake takes 4 s, so those of different coffins
// can overlap. Opened coffins stay in the list, so the loop does not end by itself when all are
// open.
engine::Routine NocturnBonusController::RandomCoffinAnimation() {
    co_await engine::WaitSeconds(0.1);
    while (!coffinList.empty()) {
        NocturnBonusItem* coffin =
            coffinList[size_t(Random::Range(0, int(coffinList.size()) - 1))].get();
        if (!coffin || coffin->itemClaimed) {
            // Gives up the frame before the next draw. Without it the loop would spin forever once
            // every coffin is claimed, and the game would hang.
            co_await engine::NextFrame();
            continue;
        }
        coffin->CoffinAnimation();
        co_await engine::WaitSeconds(Random::Range(2.0f, 3.0f));
    }
}

// Ch_Index is the number of chances before this coffin was opened, so a valid one is at least 1.
void NocturnBonusController::ClaimReward(NocturnBonusItem* bItem, int Ch_Index) {
    if (Ch_Index < 1 || !bItem) return;
    const std::optional<float> revealed = bonusKit ? bonusKit->RevealNext() : std::nullopt;
    // When the kit has no piece left, the coffin shows 0.00, but the steps below still run, so the
    // last chance still ends the game.
    const float amount = revealed.value_or(0.0f);
    if (NocturnBonusScoreModule* score = scoreModule.get()) {
        const float to = score->score + amount;
        // Counts up for half a second after a pause of the same length. From 10 with a piece of
        // 2.5 it runs to 12.5, and the last call writes that value exactly. The tween belongs to
        // the score module, which is how the closing step in Awake can kill it.
        engine::Tween::Float(score, score->score, to, 0.5f, [score](float v) {
            score->score = v;
            score->UpdateScoreUI();
        }).SetDelay(0.5f).OnComplete([score, to] {
            score->score = to;
            score->UpdateScoreUI();
        });
    }
    // The coins gather round the coin point, then jump into the score.
    GameObject* coins = bItem->gameObject()->Find("coins");
    GameObject* point = bItem->gameObject()->Find("coinPoint");
    if (coins && point && scoreModule) {
        const Vec3 target = scoreModule->transform()->position();
        const Vec3 around = point->transform()->LocalPosition();
        // Each coin first moves to a random place within 60 pixels of the coin point in each
        // direction, then jumps to the score and is destroyed there. The random times keep the
        // coins from moving as one block.
        for (int i = coins->childCount() - 1; i >= 0; --i) {
            GameObject* coin = coins->GetChild(i);
            coin->SetActive(true);
            engine::Ref<GameObject> ref = coin;
            engine::Tween::Sequence(coin)
                .Append(engine::Tween::LocalMove(coin->transform(),
                                                 {around.x + Random::Range(-kCoinSpread, kCoinSpread),
                                                  around.y + Random::Range(-kCoinSpread, kCoinSpread), 0},
                                                 Random::Range(0.3f, 0.6f))
                            .SetEase(engine::Ease::OutBack))
                .Append(engine::Tween::Jump(coin->transform(), target, Random::Range(-2.0f, 2.0f) * 50,
                                            1, Random::Range(0.3f, 0.6f)))
                .OnComplete([ref] {
                    if (GameObject* c = ref.get()) engine::Destroy(c);
                });
        }
    }
    bItem->GTAnimation(amount);
    // The coffin opened with the last chance ends the game. This comes after its reward is taken,
    // so its piece is revealed before the kit finishes.
    if (Ch_Index == 1) {
        engine::Log::Info("GAME FINISH");
        gameFinish();
    }
}

// Clearing gameStarted first shuts out further taps and makes a second call return at once, so the
// kit is finished a single time.
void NocturnBonusController::gameFinish() {
    if (!gameStarted) return;
    gameStarted = false;
    StopRoutine(shaking_);
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

void NocturnBonusController::CollectGameToken() {
    if (BonusKit* kit = bonusKit.get()) kit->Collect();
}

// ---- scene ----

namespace {

using scene::Picture;
using scene::UI;
using scene::Words;

// Goes with the spacing in BuildFangmoorBonus: six spots 250 apart span 1250, so the first stands
// at -625 and the last at 625. Another number needs another offset to stay centred.
constexpr int kCoffins = 6;

// The pattern InitGame copies into each spot. It stays inactive itself, and its parts are found
// through the fields of the item set here.
GameObject* CoffinTemplate(GameObject* root) {
    GameObject* coffin = scene::Press("CoffinTemplate", root, "", {180, 320}, {0, 0})->gameObject();
    coffin->SetActive(false);
    // The press area is fully transparent; what the player sees are the Closed and Open pictures
    // on it.
    coffin->GetComponent<engine::Image>()->color = {1, 1, 1, 0};
    auto* item = coffin->AddComponent<NocturnBonusItem>();
    item->closeCoffin = Picture("Closed", coffin, "fangmoor_coffin_closed", {180, 320})->gameObject();
    auto* open = Picture("Open", coffin, "fangmoor_coffin_open", {180, 320});
    open->gameObject()->SetActive(false);
    item->openCoffin = open->gameObject();
    auto* burst = UI("OpenEffect", coffin, {200, 200});
    burst->SetActive(false);
    item->openCoffinParticle = burst;
    auto* smoke = UI("Smoke", coffin, {200, 120}, {0, -140})->AddComponent<engine::ParticleSystem>();
    // Smoke starts with a shake and not as soon as the coffin appears.
    smoke->playOnAwake = false;
    item->smoke = smoke;
    auto* amount = Words("Amount", coffin, "", 40, {220, 60}, {0, 60});
    amount->gameObject()->SetActive(false);
    item->gtAmountText = amount;
    // ClaimReward looks up "coins" and "coinPoint" by these names. If one is renamed here alone,
    // the reward still counts but no coins fly.
    auto* coins = UI("coins", coffin, {10, 10});
    for (int i = 0; i < 6; ++i) {
        auto* coin = UI(("Coin_" + std::to_string(i + 1)).c_str(), coins, {40, 40});
        Picture("Sprite", coin, "fangmoor_coin", {40, 40});
        UI("Trail", coin, {10, 10});
        coin->SetActive(false);
    }
    UI("coinPoint", coffin, {10, 10}, {0, 40});
    return coffin;
}

}  // namespace

GameObject* BuildFangmoorBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("FangmoorBonus", "fangmoor_crypt", &kit, "Crypt");
    auto* game = scene::AddBonusGame<NocturnBonusController>(root);
    auto* coffins = UI("Coffins", root, {1500, 400}, {0, -60});
    for (int n = 1; n <= kCoffins; ++n)
        UI(("Coffin_" + std::to_string(n)).c_str(), coffins, {180, 320},
           {float(n - 1) * 250 - 625, 0});
    // InitGame uses the children of this object as spots, so anything else hung below it would get
    // a coffin too.
    game->points = coffins->transform();
    game->itemPrefab = CoffinTemplate(root);

    auto* chanceGo = UI("Chances", root, {600, 80}, {0, 440});
    auto* chances = chanceGo->AddComponent<NocturnBonusChanceModule>();
    chances->chanceText = Words("ChanceText", chanceGo, "", 48, {600, 80});
    game->chanceModule = chances;
    auto* scoreGo = UI("Score", root, {400, 100}, {700, 440});
    auto* score = scoreGo->AddComponent<NocturnBonusScoreModule>();
    score->scoreText = Words("ScoreText", scoreGo, "0.00", 56, {400, 100});
    game->scoreModule = score;

    // Awake passes this screen on to the kit, so it has to be set before Awake runs.
    game->winPanels = scene::KitFinishPopup(root, *kit)->gameObject();
    return root;
}

}  // namespace client::fangmoor
