/*
 * Runs a treasure-digging round and builds its scene. Tapping a box shoots a rope at it and starts
 * a timed claim, at the end of which the controller asks the kit for the next piece of the total,
 * spends a chance and shows the amount as score, gems and floating text. Taps are ignored while
 * the rope is out, so digs come one after another. When the chances run out the kit is told to
 * finish, and the win panel replaces the counted score with the server's total. The server data
 * has to be read before the chances are set.
 */
#include "client/bonus/games_b/glintmere/GlintmereBonus.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/CoinFlight.h"
#include "client/core/GlobalUtils.h"
#include "client/core/SceneBuilding.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client::glintmere {

namespace {

using engine::GameObject;
using engine::Random;
using engine::Vec3;

constexpr float kPopupDelay = 1.5f;
// One fixed id shared by whatever ropes exist: a second rope in play would have its swing stopped
// by the first.
constexpr const char* kSwingId = "swing";

float Distance2D(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

// ---- chances and score ----

void DigChanceModule::UpdateUI() {
    if (engine::Text* text = chanceText.get())
        text->SetText(" Chances: <b>" + std::to_string(count) + "</b>");
}

// Waits half a second, then counts up for another half. The score field itself is the animated
// value, so during the count it holds something between the old and the new sum, for example 2 on
// its way to 3.5.
void DigScoreModule::IncreaseScore(float increasedBy) {
    const float to = score + increasedBy;
    engine::Tween::Float(this, score, to, 0.5f, [this](float v) {
        score = v;
        UpdateScoreUI();
    }).SetDelay(0.5f);
}

void DigScoreModule::DecreaseScore(float decresedBy) {
    // Held at zero: taking 3 from a score of 1 leaves 0. Unlike a gain, a loss applies at once.
    score = std::max(0.0f, score - decresedBy);
    ScoreAnimation();
    UpdateScoreUI();
}

void DigScoreModule::ResetScore() {
    score = 0;
    UpdateScoreUI();
}

void DigScoreModule::UpdateScoreUI() {
    const std::string text = "Score: <b>" + GlobalUtils::F2(score) + "</b>";
    if (engine::Text* t = scoreText.get()) t->SetText(text);
    if (engine::Text* t = scoreTextOutLine.get()) t->SetText(text);
}

// Called as gems land. The pile fades in from fully transparent, so gems that land after it has
// begun to show leave it alone. Stopping the star before playing it restarts the burst when
// landings follow closely.
void DigScoreModule::ScoreAnimation() {
    if (GameObject* pile = gemsSprite.get())
        if (auto* image = pile->GetComponent<engine::Image>(); image && image->color.a <= 0)
            engine::Tween::Fade(image, 1.0f, 0.5f);
    if (engine::ParticleSystem* star = shinyStar.get()) {
        star->Stop();
        star->Play();
    }
}

// ---- gems ----

void DigCoinEffect::SpawnCoinEffect(engine::Transform* spawnPoint, engine::Transform* toPoint,
                                    int coinAmount, float spreadRadius) {
    GameObject* gem = Gemprefab.get();
    // The target may be null: ClaimReward passes null when the score has no child called "Point",
    // and then no gems fly.
    if (coinAmount <= 0 || !gem || !spawnPoint || !toPoint) return;
    // The gems land later, so the callback keeps a Ref and checks it again instead of relying on
    // the module still being there.
    engine::Ref<DigScoreModule> score = scoreModule;
    for (int i = 0; i < coinAmount; ++i) {
        const Vec3 spread{Random::Range(-spreadRadius, spreadRadius),
                          Random::Range(-spreadRadius, spreadRadius), 0};
        // The gem takes its size at once: no growing leg.
        const CoinFlight::Coin coin = CoinFlight::Launch(
            gem, spawnPoint, spread, toPoint->position(),
            {Random::Range(0.3f, 0.6f), 0.0f, Random::Range(0.3f, 0.6f)}, [score] {
                if (DigScoreModule* s = score.get()) s->ScoreAnimation();
            });
        // The template carries its looks as children, and one picked at random is switched on
        // while the rest are switched off. A gem without children is left as it is.
        if (const int looks = coin.object->childCount(); looks > 0) {
            const int shown = Random::Range(0, looks - 1);
            for (int c = 0; c < looks; ++c) coin.object->GetChild(c)->SetActive(c == shown);
        }
    }
}

// ---- rope ----

void Rope::Start() {
    // The rest position is read here, before a dig moves the target, because IdleHook brings the
    // hook back to it. The target's first child becomes the point that swings.
    if (engine::Transform* t = target.get()) {
        defaultToPos = t->position();
        if (t->childCount() > 0) swingPoint = t->GetChild(0);
    }
    IdleHook();
}

// Keeps the hook on the last stretch of the line. At rest the second point follows the swinging
// child, which makes the hanging rope sway; while a rope is out the routines own the points
// instead.
void Rope::Update() {
    engine::LineRenderer* l = line.get();
    if (!l) return;
    const int n = l->positionCount();
    if (n >= 2) UpdateHookTransform(n - 2, n - 1);
    if (!hasCreatedRope && n >= 2)
        if (engine::Transform* swing = swingPoint.get()) l->SetPosition(1, swing->position());
}

// Places the hook at the second point and turns it along the line toward the first. A first point
// straight above gives 90 degrees, and the 90 subtracted leaves the picture upright.
void Rope::UpdateHookTransform(int index1, int index2) {
    engine::LineRenderer* l = line.get();
    engine::Transform* hook = Hook.get();
    if (!l || !hook) return;
    const Vec3 a = l->GetPosition(index1), b = l->GetPosition(index2);
    hook->SetPosition(b);
    hook->localEulerAngles.z =
        float(std::atan2(a.y - b.y, a.x - b.x) * 180 / std::numbers::pi) - 90;
}

void Rope::CreateRope(Vec3 position) {
    if (engine::SkeletonAnimation* pully = pullyAnimation.get())
        pully->state.SetAnimation(0, "Loop", true);
    // A call while the rope is out just restarts the pulley animation. The flag is raised before
    // the routine starts and stays up until the rope has been drawn in, which is what
    // DigItem::OnTap checks.
    if (hasCreatedRope) return;
    hasCreatedRope = true;
    if (engine::Transform* t = target.get()) t->SetPosition(position);
    if (engine::LineRenderer* l = line.get()) l->SetPositionCount(0);
    StartRoutine(AnimateRope(position));
}

// Grows the rope toward the position frame by frame, then hands over to DestructRope. Progress is
// frame time times animSpeed, so a speed of 2 takes about half a second at any frame rate.
engine::Routine Rope::AnimateRope(Vec3 position) {
    if (engine::LineRenderer* l = line.get()) l->SetPositionCount(resolution);
    const Vec3 start = from ? from->position() : Vec3{};
    const float angle = LookAtAngle(position - start);
    float percent = 0;
    while (true) {
        co_await engine::NextFrame();
        percent += float(engine::Time::deltaTime()) * animSpeed;
        if (percent > 1) break;
        SetPoints(position, percent, angle);
    }
    // The loop leaves without drawing once it passes 1, so the full length is drawn here.
    SetPoints(position, 1, angle);
    StartRoutine(DestructRope(0.05f));
}

// Lays the points along a level line from the start, adds the wave to y, then turns the whole set
// by the angle. This keeps the wave at right angles to the rope whichever way it is shot.
void Rope::SetPoints(Vec3 position, float percent, float angle) {
    engine::LineRenderer* l = line.get();
    if (!l || resolution <= 0) return;
    const Vec3 start = from ? from->position() : Vec3{};
    const float p = std::clamp(percent, 0.0f, 1.0f);
    const Vec3 reach = start + (position - start) * p;
    const float d = Distance2D(start, reach);
    const double pi = std::numbers::pi;
    for (int i = 0; i < resolution && i < l->positionCount(); ++i) {
        const float x = start.x + d * float(i) / float(resolution);
        // The first sine sets the height of the wave over time and the second its shape along the
        // rope. With a whole-number wobbleCount the first is zero at percent 1, so the rope ends
        // up straight.
        const float y =
            start.y + float(std::sin(wobbleCount * percent * pi) *
                            std::sin(2 * pi * percent * i * waveCount / double(resolution)));
        Vec3 point = RotatePoint({x, y, 0}, {start.x, start.y, 0}, angle);
        point.z = 0;
        l->SetPosition(i, point);
    }
}

// Turns counter-clockwise for positive degrees: the point (1, 0) about the origin by 90 becomes
// (0, 1). The z value passes through unchanged.
Vec3 Rope::RotatePoint(Vec3 point, Vec3 pivot, float angle) {
    const double r = angle * std::numbers::pi / 180;
    const float dx = point.x - pivot.x, dy = point.y - pivot.y;
    return {pivot.x + float(dx * std::cos(r) - dy * std::sin(r)),
            pivot.y + float(dx * std::sin(r) + dy * std::cos(r)), point.z};
}

// Degrees from the positive x axis, in the unit RotatePoint expects: straight down gives -90.
float Rope::LookAtAngle(Vec3 v) {
    return float(std::atan2(v.y, v.x) * 180 / std::numbers::pi);
}

// Draws the rope in by dropping its last point again and again, so 40 points take 38 steps of at
// least 0.01 s. Two points remain, the number the resting rope is drawn with.
engine::Routine Rope::DestructRope(float delay) {
    co_await engine::WaitSeconds(delay);
    while (line && line->positionCount() > 2) {
        co_await engine::WaitSeconds(0.01);
        if (engine::LineRenderer* l = line.get()) l->SetPositionCount(l->positionCount() - 1);
    }
    // Runs before the flag is cleared, so the way back is set up from the rope's last point before
    // another dig can be accepted.
    IdleHook();
    hasCreatedRope = false;
}

void Rope::IdleHook() {
    engine::Transform* t = target.get();
    engine::LineRenderer* l = line.get();
    if (!t) return;
    // Starts the way back from where the shortened rope ends, so the hook does not jump.
    if (l && l->positionCount() > 0) t->SetPosition(l->GetPosition(l->positionCount() - 1));
    // The update step below writes points 0 and 1, so the line needs at least two.
    if (l && l->positionCount() < 2) l->SetPositionCount(2);
    // Both ends of the line are rewritten during the 0.2 s move, and the swing begins after it,
    // from the rest position.
    engine::Tween::Move(t, defaultToPos, 0.2f)
        .OnUpdate([this] {
            engine::LineRenderer* l = line.get();
            if (!l || !from || !target) return;
            l->SetPosition(0, from->position());
            l->SetPosition(1, target->position());
            UpdateHookTransform(0, 1);
        })
        .OnComplete([this] { swingHook(); });
    if (engine::SkeletonAnimation* pully = pullyAnimation.get())
        pully->state.SetAnimation(0, "Idle", false);
}

// Swings out from the middle to 0.2 in half a second, then back and forth between 0.2 and -0.2 at
// one second a leg. The short first leg covers half the width, so the endless loop can begin at
// one of its ends.
void Rope::swingHook() {
    engine::Tween::Kill(kSwingId);
    engine::Transform* swing = swingPoint.get();
    if (!swing) return;
    swing->SetLocalPosition({0, 0, 0});
    engine::Ref<engine::Transform> ref = swing;
    engine::Tween::LocalMoveX(swing, 0.2f, 0.5f).OnComplete([ref] {
        if (engine::Transform* s = ref.get())
            engine::Tween::LocalMoveX(s, -0.2f, 1)
                .SetId(kSwingId)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
    });
}

// ---- dig spots ----

void DigItem::Start() {
    if (engine::SkeletonAnimation* box = boxAnim.get()) box->state.SetAnimation(0, idle, true);
}

// A tap while the rope is out is dropped before the box is claimed, so the same box can be tapped
// again later.
void DigItem::OnTap() {
    DigController* c = controller.get();
    if (c && c->rope && c->rope->hasCreatedRope) return;
    OpenGemTresure();
}

void DigItem::OpenGemTresure() {
    DigController* c = controller.get();
    if (!c || !c->gameStarted || !c->digInitialized || itemClaimed) return;
    if (!c->chanceModule || !c->chanceModule->hasChance) return;
    // Set at the tap and not at the reward 0.45 s later, so tapping this box again in between
    // cannot start a second claim.
    itemClaimed = true;
    StartRoutine(ClaimRewardCoroutine());
    games_b::PlaySfx("TREASURE_BOX_OPEN");
    if (engine::SkeletonAnimation* box = boxAnim.get()) box->state.SetAnimation(0, open, false);
}

// The steps follow the tap at fixed times: the rope at once, the crack effect at 0.2 s, the open
// box at 0.35 s and the reward at 0.45 s. The controller and the box are looked up again after the
// waits, since they may have gone in the meantime.
engine::Routine DigItem::ClaimRewardCoroutine() {
    DigController* c = controller.get();
    if (c && c->rope) c->rope->CreateRope(transform()->position());
    co_await engine::WaitSeconds(0.2);
    if (DigController* c2 = controller.get()) c2->PlayCrackLockParticle(transform()->position());
    if (engine::SkeletonAnimation* box = boxAnim.get())
        box->state.SetAnimation(0, collect, false).SetTimeScale(0.5f);
    co_await engine::WaitSeconds(0.15);
    if (engine::SkeletonAnimation* box = boxAnim.get())
        box->state.SetAnimation(0, openIdle, true);
    co_await engine::WaitSeconds(0.1);
    if (DigController* c3 = controller.get()) c3->ClaimReward(this);
    co_await engine::NextFrame();
}

// The fade begins after 0.2 s and ends at 1.2 s. Nothing puts the text back afterwards, because a
// box is claimed once.
void DigItem::GTAnimation(float gt) {
    engine::Text* text = gtAmountText.get();
    if (!text) return;
    text->gameObject()->SetActive(true);
    text->SetText("+" + GlobalUtils::F2(gt));
    engine::Tween::LocalMoveY(text->transform(), 3, 1);
    engine::Tween::Fade(text, 0.0f, 1).SetDelay(0.2f);
}

// ---- win panel ----

void DigWinPanel::OnEnable() {
    DigController* c = controller.get();
    if (!c) return;
    const float total = c->ServerTotal();
    PopUpScript::ScoreValue = total;
    if (DigScoreModule* score = c->scoreModule.get()) {
        engine::Tween::KillOwner(score);
        score->score = total;
        score->UpdateScoreUI();
    }
    if (engine::Text* t = gemText.get()) t->SetText(fmt::format("Gems: {}", total));
    // The amount the balance gains, to the cent.
    if (engine::Text* t = tokenText.get()) t->SetText("Tokens: " + GlobalUtils::F2(total));
    ReportBonusFinish(total, "winpanel");
}

void DigWinPanel::OnCollectButtonClick() {
    if (DigController* c = controller.get()) c->CollectGameToken();
    gameObject()->SetActive(false);
}

// ---- controller ----

void DigController::Awake() {
    // The win panel is the game's own: shown after the close, with the finish force close.
    games_b::SetUpKit(*this, bonusKit, BONUS_TYPE::LUCK_BASED, winPanels, kPopupDelay,
                      BonusKit::FinishScore::CloseWin);
}

void DigController::Start() {
    Instance = this;
    InitGame();
}

float DigController::ServerTotal() const {
    return bonusKit ? float(bonusKit->data().total) : 0.0f;
}

void DigController::InitGame() {
    // Stays false until the boxes exist; OpenGemTresure refuses to dig before that.
    digInitialized = false;
    if (GameObject* tutorial = tutorialPanels.get()) tutorial->SetActive(true);
    // Must come before the chances are restarted, because it supplies their number.
    ParseJsonData();
    if (DigChanceModule* chances = chanceModule.get()) chances->Restart(bonusData.tapChances);
    if (DigScoreModule* score = scoreModule.get()) score->ResetScore();
    engine::Log::Info("ListCount:{}", bonusData.gameTokenRewardsList.size());
    if (engine::Transform* parent = points.get(); parent && itemPrefab) {
        for (int i = 0; i < parent->childCount(); ++i) {
            // Each child of points gets its own copy of the box. The template holds no controller,
            // so it is set on the copy here.
            GameObject* spot = engine::Instantiate(itemPrefab.get(), parent->GetChild(i)->gameObject());
            spot->name = "Item";
            spot->transform()->SetLocalPosition({0, 0, 0});
            spot->SetActive(true);
            auto* item = spot->GetComponent<DigItem>();
            if (!item) continue;
            item->controller = this;
            if (auto* button = spot->GetComponent<engine::Button>()) {
                // The listener holds the box through a Ref and checks it at the tap.
                engine::Ref<DigItem> ref = item;
                button->onClick.AddListener(this, [ref] {
                    if (DigItem* i = ref.get()) i->OnTap();
                });
            }
        }
    }
    digInitialized = true;
    BonusKit::StartBonusMusic();
    gameStarted = true;
    // With the flag down, boxes cannot be opened and gameFinish returns at once, so the kit is not
    // finished a second time.
    if (bonusData.tapChances == 0) gameStarted = false;  // the kit closed it already
}

void DigController::ParseJsonData() {
    bonusData = {};
    BonusKit* kit = bonusKit.get();
    if (!kit) return;
    // The number of boxes on the field is handed to the kit along with the read; without points it
    // is 0.
    const int spots = points ? points->childCount() : 0;
    bonusData.tapChances = kit->ReadServerData(spots).chances;
    bonusData.gameTokenRewardsList = kit->DivideRandomly();
    // The digs take the list from its end: the kit reveals them in dig order.
    std::vector<float> byDig(bonusData.gameTokenRewardsList.rbegin(),
                             bonusData.gameTokenRewardsList.rend());
    // For a list of 1, 2, 3 the kit gets 3, 2, 1. bonusData keeps the original order.
    kit->SetPieces(byDig);
}

// Pays out one dig: reveals the next piece, spends a chance and starts the score count, the gems
// and the floating amount. The help panel goes away with the first claim.
void DigController::ClaimReward(DigItem* bItem) {
    if (GameObject* tutorial = tutorialPanels.get(); tutorial && tutorial->activeSelf())
        tutorial->SetActive(false);
    DigChanceModule* chances = chanceModule.get();
    if (!chances || !bItem) return;
    if (chances->count > 0) {
        // Empty when there is no kit or it has no piece to give. The chance is spent in that case
        // too, but no amount is shown.
        const std::optional<float> amount = bonusKit ? bonusKit->RevealNext() : std::nullopt;
        chances->Decrease(1);
        games_b::PlaySfx("CHANCES_LEFT");
        if (amount) {
            if (DigScoreModule* score = scoreModule.get()) score->IncreaseScore(*amount);
            if (DigCoinEffect* gems = gemEffect.get()) {
                engine::Transform* point =
                    scoreModule ? scoreModule->transform()->Find("Point") : nullptr;
                gems->SpawnCoinEffect(bItem->transform(), point, Random::Range(7, 9), 2);
            }
            bItem->GTAnimation(*amount);
        }
    }
    // Tested after the chance is spent, so the last dig shows its reward and ends the round in the
    // same call. A claim that arrives at zero chances comes here as well, and the flag in
    // gameFinish keeps it from finishing twice.
    if (chances->count == 0) {
        engine::Log::Info("GAME FINISH");
        gameFinish();
    }
}

void DigController::gameFinish() {
    if (!gameStarted) return;
    gameStarted = false;
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

void DigController::CollectGameToken() {
    if (BonusKit* kit = bonusKit.get()) kit->Collect();
}

// Works on a copy that is destroyed after 2 s, so the template can serve the next dig.
void DigController::PlayCrackLockParticle(Vec3 position) {
    GameObject* effect = crackLockParticle.get();
    if (!effect) return;
    GameObject* copy = engine::Instantiate(effect, gameObject());
    copy->transform()->SetPosition(position);
    copy->SetActive(true);
    engine::Destroy(copy, 2);
}

// ---- scene ----

namespace {

using scene::Picture;
using scene::Press;
using scene::Stretch;
using scene::UI;
using scene::Words;

// The layout below uses three columns, so a number above nine would add a row underneath.
constexpr int kSpots = 9;

// Builds the inactive box that InitGame copies to the spots. The amount text starts hidden and is
// switched on by GTAnimation.
GameObject* SpotTemplate(GameObject* root) {
    GameObject* spot =
        Press("DigItemTemplate", root, "glintmere_box", {160, 140}, {0, 0})->gameObject();
    spot->SetActive(false);
    auto* item = spot->AddComponent<DigItem>();
    auto* box = Stretch(GameObject::CreateUI("Box", spot))->AddComponent<engine::SkeletonAnimation>();
    box->clipLengths = {{"idle", 1.0f}, {"open", 0.4f}, {"collect", 0.6f}, {"openIdle", 1.0f}};
    item->boxAnim = box;
    auto* amount = Words("Amount", spot, "", 36, {200, 50}, {0, 60});
    amount->gameObject()->SetActive(false);
    item->gtAmountText = amount;
    return spot;
}

}  // namespace

GameObject* BuildGlintmereBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("GlintmereBonus", "glintmere_field", &kit, "Field");
    auto* game = scene::AddBonusGame<DigController>(root);

    // The winch, its rope and hook.
    auto* winch = UI("Winch", root, {200, 120}, {0, 440});
    winch->AddComponent<engine::Image>()->sprite = "glintmere_winch";
    auto* pully = winch->AddComponent<engine::SkeletonAnimation>();
    pully->clipLengths = {{"Loop", 0.5f}, {"Idle", 0.5f}};
    auto* ropeGo = GameObject::Create("Rope", root);
    auto* rope = ropeGo->AddComponent<Rope>();
    rope->line = ropeGo->AddComponent<engine::LineRenderer>();
    rope->from = winch->transform();
    rope->pullyAnimation = pully;
    auto* target = UI("HookEnd", root, {10, 10}, {0, 360});
    // Rope::Start takes the first child of the target as its swinging point, so this has to stay
    // first.
    UI("Swing", target, {10, 10});
    rope->target = target->transform();
    // A child of the root and not of the target, because the rope sets the hook's position and
    // angle itself from the line's points.
    rope->Hook = Picture("Hook", root, "glintmere_hook", {60, 80}, {0, 360})->transform();
    game->rope = rope;

    // Three rows of three dig spots.
    auto* spots = UI("Points", root, {1200, 700}, {-150, -80});
    for (int n = 1; n <= kSpots; ++n) {
        const int i = n - 1;
        // Columns are 320 apart and rows 220. Spot 1 (i = 0) lies at (-320, 220), and spot 6 (i =
        // 5) at (320, 0), since 5 % 3 = 2 and 5 / 3 = 1.
        UI(("Spot_" + std::to_string(n)).c_str(), spots, {160, 140},
           {float(i % 3 - 1) * 320, float(1 - i / 3) * 220});
    }
    game->points = spots->transform();
    // The template hangs under the root. Under points it would count as a spot and receive a box
    // of its own.
    game->itemPrefab = SpotTemplate(root);

    auto* panel = UI("InfoPanel", root, {460, 400}, {700, 0});
    panel->AddComponent<engine::Image>()->sprite = "glintmere_panel";
    auto* chances = panel->AddComponent<DigChanceModule>();
    chances->chanceText = Words("ChanceText", panel, "", 40, {420, 60}, {0, 120});
    game->chanceModule = chances;
    auto* scoreGo = UI("Score", panel, {420, 160}, {0, -40});
    auto* score = scoreGo->AddComponent<DigScoreModule>();
    score->scoreText = Words("ScoreText", scoreGo, "", 44, {420, 60}, {0, 0});
    auto* pile = Picture("Gems", scoreGo, "glintmere_gem_pile", {120, 80}, {0, 60});
    // Fully transparent, the state ScoreAnimation looks for before it fades the pile in.
    pile->color.a = 0;
    score->gemsSprite = pile->gameObject();
    // ClaimReward finds the gems' target by this name.
    UI("Point", scoreGo, {10, 10}, {0, 60});
    game->scoreModule = score;

    auto* gem = UI("GemTemplate", root, {40, 40});
    gem->SetActive(false);
    for (const char* look : {"glintmere_gem_red", "glintmere_gem_blue", "glintmere_gem_green"})
        Picture(look, gem, look, {40, 40});
    auto* gems = root->AddComponent<DigCoinEffect>();
    gems->Gemprefab = gem;
    gems->scoreModule = score;
    game->gemEffect = gems;

    auto* crack = UI("CrackTemplate", root, {160, 160});
    crack->SetActive(false);
    crack->AddComponent<engine::ParticleSystem>();
    game->crackLockParticle = crack;

    auto* tutorial = UI("HelpPanel", root, {800, 120}, {0, -470});
    Words("Hint", tutorial, "TAP A BOX TO DIG", 48, {800, 120});
    game->tutorialPanels = tutorial;

    auto* win = Stretch(GameObject::CreateUI("WinPanel", root));
    // Switched off before the panel component is added, so its OnEnable runs when the panel is
    // shown, with the controller and texts below already set.
    win->SetActive(false);
    win->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    auto* winPanel = win->AddComponent<DigWinPanel>();
    winPanel->controller = game;
    winPanel->gemText = Words("GemText", win, "", 56, {800, 80}, {0, 80});
    winPanel->tokenText = Words("TokenText", win, "", 56, {800, 80}, {0, -10});
    engine::Button* collect = Press("CollectButton", win, "glintmere_collect", {320, 110}, {0, -160});
    collect->onClick.AddPersistentListener(winPanel,
                                           [](DigWinPanel& p) { p.OnCollectButtonClick(); });
    game->winPanels = win;
    return root;
}

}  // namespace client::glintmere
