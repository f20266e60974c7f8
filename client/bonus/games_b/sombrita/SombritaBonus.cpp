/*
 * A pinata to be knocked apart, one hit per chance, each hit showing the next amount from the kit.
 * A press is seen twice: the piece's picture takes it as a hit, with effects, score and falling
 * paper, while a separate watcher makes the whole toy jump. The shared hit counter ties it
 * together, since the pinata's manager compares it each frame with the chances and ends the round
 * when they are used. Several objects need the chances at start, so the first to ask makes the
 * score manager read them and the rest get the kept number.
 */
#include "client/bonus/games_b/sombrita/SombritaBonus.h"

#include <cmath>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/core/GlobalUtils.h"
#include "client/core/SceneBuilding.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/anim/Animation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"

namespace client::sombrita {

namespace {

using engine::GameObject;
using engine::Random;
using engine::Vec2;
using engine::Vec3;

// Serves both the kit's pop-up and the final total on the plate, so the two appear together.
constexpr float kPopupDelay = 2;
constexpr float kEffectLife = 1.5f;
constexpr float kScoreCatchUp = 1.5f;
// Scheduling, checking and cancelling go by this name, so all three have to use the same one.
constexpr const char* kScoreDisplayDelay = "ScoreDisplayDelay";

std::string ChancesWords(int hits) {
    return "Chances : " + std::to_string(hits);
}

void PlayParticles(GameObject* go) {
    if (auto* ps = go->GetComponent<engine::ParticleSystem>()) ps->Play();
}

// Pieces are built static and hang still; this lets gravity and impulses move them.
void MakeDynamic(engine::Rigidbody2D* body) {
    if (body) body->bodyType = engine::RigidbodyType2D::Dynamic;
}

}  // namespace

// ---- pooled effects ----

void AutoParticleClose::OnEnable() {
    // Runs at each enabling, so a pooled effect puts itself away 1.5 seconds after it is shown. It
    // is switched off and not destroyed, because the pool still refers to it.
    Invoke("Close", kEffectLife, [this] { gameObject()->SetActive(false); });
}

// ---- pinata ----

void PinnataBonusManager::Awake() {
    instance = this;
}

void PinnataBonusManager::OnEnable() {
    if (GameObject* p = obj_Pinnata.get()) p->SetActive(true);
}

void PinnataBonusManager::Start() {
    counter = 0;
    if (GameObject* toy = pinnataToy.get()) childCount = toy->childCount();
    Invoke("AnimHelpTextEnable", 1, [this] { AnimHelpTextEnable(); });
    Invoke("GameStartDelay", 0.5, [this] { GameStartDelay(); });
    BonusKit::StartBonusMusic();
}

void PinnataBonusManager::AnimHelpTextEnable() {
    if (engine::Animation* help = anim_HelpText.get()) {
        help->gameObject()->SetActive(true);
        help->Play("Anim_HelpText");
    }
}

// Waits for the hit counter to reach the chances, then drops all pieces, blows up the toy and
// closes the round. With no chances 0 already reaches 0, so the round ends on the first update.
// isBonusOver keeps this to one time.
void PinnataBonusManager::Update() {
    ScoreManager* score = scoreManager.get();
    if (isBonusOver || !score || counter < score->ReadChances()) return;
    for (auto& part : pinnataBodyParts) MakeDynamic(part.get());
    if (GameObject* effector = areaEffector.get()) effector->SetActive(true);
    BlastEffect(2);
    score->FinishGame();
    isBonusOver = true;
}

// The copy is destroyed after the given seconds, while the template stays for reuse. The rope and
// hook disappear even when there is no template or toy to blast.
void PinnataBonusManager::BlastEffect(float time) {
    GameObject* templ = obj_Blast.get();
    GameObject* toy = pinnataToy.get();
    if (templ && toy) {
        GameObject* blast = engine::Instantiate(templ, particleParent.get());
        blast->transform()->SetPosition(toy->transform()->position());
        blast->transform()->localScale = {2, 2, 1};
        blast->SetActive(true);
        PlayParticles(blast);
        engine::Destroy(blast, time);
    }
    for (auto* part : {rope.get(), hook.get(), hookBase.get()})
        if (part) part->SetActive(false);
}

// ---- pieces ----

void PinnataHitManager::Start() {
    // The scene's world is centred on the bonus's own canvas, in units.
    const Vec3 at = transform()->position();
    const PinnataBonusManager* m = pinnataBonusManager.get();
    const Vec3 centre = m ? m->transform()->position() : Vec3{};
    // Adds the piece's distance from the centre to its built-in push, so pieces on the right fly
    // further right and lower ones get less lift. It changes the fields in place and so may run
    // just once.
    xForce += (at.x - centre.x) / kUnit;
    yForce += (at.y - centre.y) / kUnit;
    if (ScoreManager* s = scoreManager.get()) {
        // The label is written after the read, when hitCount holds the number of chances.
        s->ReadChances();
        s->ShowChances();
    }
}

// The pieces lie on the bonus's screen canvas, whose world is the screen's pixels.
void PinnataHitManager::OnPointerDown(engine::PointerEventData& eventData) {
    HitOnPinnata({eventData.position.x, eventData.position.y, 0});
}

// Takes one hit in a fixed order: refuse, take the amount, show it, move the paper, count. A tap
// refused at the top changes nothing, and the counter goes up last so that the lines between can
// use it as a zero-based hit number.
void PinnataHitManager::HitOnPinnata(Vec3 tapPoint) {
    ScoreManager* s = scoreManager.get();
    PinnataBonusManager* m = pinnataBonusManager.get();
    if (!s || !m || !s->gameStarted) return;
    if (m->counter >= s->ReadChances() || !m->isGamestarted) return;
    BonusKit* kit = s->bonusKit.get();
    // Asked for after the other checks, so the kit isn't called for a tap the round won't take. No
    // amount means no hit, and the chance is kept.
    const std::optional<float> amount = kit ? kit->RevealNext() : std::nullopt;
    if (!amount) return;
    const int hit = m->counter;
    // The chances left for the label, apart from the counter of hits made: with four chances the
    // first hit shows 3 and leaves the counter at 1.
    --s->hitCount;
    s->ShowChances();
    if (PoolManager* pool = poolManager.get()) {
        // The pools hold one effect per chance, so the hit number gives each hit its own and quick
        // taps don't cut an earlier effect short.
        effect = pool->PoolSparkEffect(hit);
        coinEffect = pool->PoolCoinEffect(hit);
    }
    for (GameObject* fx : {effect.get(), coinEffect.get()}) {
        if (!fx) continue;
        fx->transform()->SetPosition(tapPoint);
        // Enabling also starts the effect's own timer to close.
        fx->SetActive(true);
        PlayParticles(fx);
    }
    s->AnimScore(*amount);
    // The middle piece stays in place and cracks; the others break off.
    if (gameObject()->name != kMainBody) {
        if (engine::Rigidbody2D* body = rb.get()) {
            // Made dynamic first, as a static body doesn't respond to an impulse. The force is
            // kept in units and scaled by kUnit because this world is measured in pixels.
            MakeDynamic(body);
            body->AddForce(Vec2{xForce, yForce} * kUnit, engine::ForceMode2D::Impulse);
        }
        // Pieces held up by this one get no push: they just drop.
        for (auto& dependent : dependentBody)
            if (engine::Rigidbody2D* body = dependent.get()) {
                MakeDynamic(body);
                // Its collider off, it takes no more taps.
                if (auto* collider =
                        body->gameObject()->GetComponentInChildren<engine::Collider2D>())
                    collider->SetEnabled(false);
                // A piece receives taps through its canvas picture, so the picture has to stop
                // taking them as well.
                if (auto* picture = body->GetComponent<engine::Image>())
                    picture->raycastTarget = false;
            }
    } else if (engine::Animation* crack = pinnataCrackAnim.get()) {
        // The clip goes by the hits of the whole round, not by those on the body: if the body is
        // struck for the first time on the third hit, crack_3 plays. Hits past the last clip leave
        // the picture as it is.
        if (hit < int(m->crackAnimName.size())) crack->Play(m->crackAnimName[size_t(hit)]);
    }
    games_b::PlaySfx("PINATA_HIT");
    // The manager's Update watches this number and ends the round when it reaches the chances.
    ++m->counter;
}

// ---- swing ----

void PinnataTap::Update() {
    // Handles the toy's movement alone; amounts and chances are settled by the pieces.
    PinnataBonusManager* m = PinnataBonusManager::instance.get();
    ScoreManager* s = ScoreManager::instance.get();
    if (!m || !s || !engine::Input::GetMouseButtonDown(0)) return;
    if (m->counter == s->ReadChances() || !m->isGamestarted) return;
    // The help leaves at the first press that finds a hit already counted, and the flag keeps it
    // from leaving twice.
    if (m->counter > 0 && !helpComes) {
        helpComes = true;
        if (engine::Animation* help = m->anim_HelpText.get()) help->Play("Anim_HelpText_REV");
    }
    const Vec2 screen = engine::Input::mousePosition();
    const Vec3 point{screen.x, screen.y, 0};
    // Mouse and colliders share the same pixel space, so the screen point is used unchanged. A
    // collider without a body doesn't count as part of the toy.
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(screen);
    if (hit && engine::PhysicsWorld2D::BodyOf(hit)) {
        isAttracting = true;
        touchPosition = point;
    }
}

// The physics step after the press.
void PinnataTap::LateUpdate() {
    if (!isAttracting) return;
    // Cleared before the push, so one press moves the toy once.
    isAttracting = false;
    Attract(touchPosition);
}

// Pushes away from the touched point, with a strength that doesn't depend on the distance. For a
// touch 30 right of and 40 above the toy, the distance is 50 and the force is followSpeed times
// (-0.6, -0.8).
void PinnataTap::Attract(Vec3 target) {
    ScoreManager* s = ScoreManager::instance.get();
    engine::Rigidbody* body = rb.get();
    if (!s || !s->gameStarted || !body) return;
    const Vec3 at = body->transform()->position();
    const Vec3 away = at - target;
    const float length = std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z);
    // A touch right on the toy's position has no direction, and dividing by its length would fail,
    // so it gives no force.
    body->AddForce(length < 0.00001f ? Vec3{} : away * (followSpeed / length));
    // Sideways the target lies a whole number of units away, from -2 to 1 as the upper bound is
    // left out, and it is always 0.5 to 0.8 units higher than the toy is now.
    const Vec3 to{at.x + float(Random::RangeExclusive(-2, 2)) * kUnit,
                  at.y + Random::Range(0.5f, 0.8f) * kUnit, at.z};
    engine::Tween::Jump(body->transform(), to, Random::Range(0.5f, 2.0f) * kUnit, 1, 1);
}

// ---- effect pools ----

void PoolManager::Start() {
    ScoreManager* s = scoreManager.get();
    // Asks for the chances itself, so the pools get the right size even if this Start runs before
    // the score manager's.
    const int hits = s ? s->ReadChances() : 0;
    engine::Log::Info("Pinata hits: {}", hits);
    // Makes one hidden copy per chance. Without a template the pool stays empty, its getter
    // returns null and hits go on without that effect.
    auto fill = [this, hits](const engine::Ref<GameObject>& templ,
                             std::vector<engine::Ref<GameObject>>& pool) {
        pool.clear();
        if (!templ) return;
        for (int i = 0; i < hits; ++i) {
            GameObject* copy = engine::Instantiate(templ.get(), particleParent.get());
            copy->SetActive(false);
            pool.emplace_back(copy);
        }
    };
    fill(particleEffect, effects);
    fill(coinParticles, coinEffects);
}

// Null for a number outside the pool, which the hit code skips.
GameObject* PoolManager::PoolSparkEffect(int hit) const {
    return hit >= 0 && hit < int(effects.size()) ? effects[size_t(hit)].get() : nullptr;
}

GameObject* PoolManager::PoolCoinEffect(int hit) const {
    return hit >= 0 && hit < int(coinEffects.size()) ? coinEffects[size_t(hit)].get() : nullptr;
}

// ---- score ----

void ScoreManager::Awake() {
    instance = this;
    games_b::SetUpKit(*this, bonusKit, BONUS_TYPE::LUCK_BASED, obj_winPopUp, kPopupDelay,
                      BonusKit::FinishScore::ServerTotal);
    // The plate is corrected after the same delay as the pop-up, so the running sum stays in view
    // until then.
    bonusKit->onBonusClosed.Add(this, [this](const CloseBonusGame::Response&) {
        Invoke("OpenFinishPopUp", kPopupDelay, [this] { OpenFinishPopUp(); });
    });
}

void ScoreManager::Start() {
    // Read before the flag goes up, so hits are accepted once the chances are known.
    ReadChances();
    gameStarted = true;
}

// The first caller triggers the read, whichever object's Start comes first, and later calls return
// the kept number. The flag is set before the work, so without a kit the answer settles at 0 and
// isn't tried again.
int ScoreManager::ReadChances() {
    if (read_) return selectedTouchCount;
    read_ = true;
    PinnataBonusManager* m = pinnataBonusManager.get();
    BonusKit* kit = bonusKit.get();
    selectedTouchCount = kit ? kit->ReadServerData(m ? m->SceneHolds() : 0).chances : 0;
    ScoreDevide();
    // Counts down with the hits, while selectedTouchCount keeps the full number for comparing.
    hitCount = selectedTouchCount;
    return selectedTouchCount;
}

void ScoreManager::ScoreDevide() {
    // Needs the server data, so it is called from ReadChances after the read.
    if (BonusKit* kit = bonusKit.get()) giveReward = kit->DivideRandomly();
    ShowChances();
}

void ScoreManager::ShowChances() {
    if (engine::Text* t = txt_HitRemain.get()) t->SetText(ChancesWords(hitCount));
}

// Shows the amount flying at once, while the plate catches up 1.5 seconds later. Hits of 2 and 3
// made a second apart share one delayed call, which shows 5.00.
void ScoreManager::AnimScore(float value) {
    if (engine::Text* t = txtFlyingScore.get()) {
        t->SetText("+" + GlobalUtils::F2(value));
        if (auto* fly = t->GetComponent<engine::Animation>()) fly->Play("Anim_ScoreFly");
    }
    pinnataScore += value;
    // The first one due shows every hit made before it.
    if (!IsInvoking(kScoreDisplayDelay))
        Invoke(kScoreDisplayDelay, kScoreCatchUp, [this] { ScoreDisplayDelay(); });
}

void ScoreManager::ScoreDisplayDelay() {
    if (engine::Text* t = txtScore.get()) t->SetText(GlobalUtils::F2(pinnataScore));
    games_b::PlaySfx("PINATA_SCORE");
    CancelInvoke(kScoreDisplayDelay);
}

void ScoreManager::FinishGame() {
    if (!gameStarted) return;
    // Lowered first, so the kit is asked to finish once and pieces take no more hits.
    gameStarted = false;
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

void ScoreManager::OpenFinishPopUp() {
    const BonusKit* kit = bonusKit.get();
    // Replaces the sum of the shown pieces with the kit's total, or 0 without a kit.
    if (engine::Text* t = txtScore.get()) t->SetText(GlobalUtils::F2(kit ? kit->data().total : 0));
    games_b::PlaySfx("COFFIN_PRICE");
}

void ScoreManager::CollectGameToken() {
    engine::Log::Info("Collect Game Token");
    if (BonusKit* kit = bonusKit.get()) kit->Collect();
}

// ---- scene ----

namespace {

using scene::Picture;
using scene::UI;
using scene::Words;

// The number of crack clips, not of chances: a ninth hit would have no clip and is skipped by the
// range check.
constexpr int kCracks = 8;

// One piece's name, place on the toy and starting push. The name also decides its part, as the one
// equal to kMainBody cracks and stays.
struct PieceLook {
    const char* name;
    Vec2 pos;
    Vec2 force;  // units, before the piece's own offset is added
};
// A three by three body; "5" is the middle.
constexpr PieceLook kPieces[] = {
    {"1", {-130, 130}, {-2, 3}},  {"2", {0, 130}, {0, 4}},  {"3", {130, 130}, {2, 3}},
    {"4", {-130, 0}, {-3, 2}},    {"5", {0, 0}, {0, 0}},    {"6", {130, 0}, {3, 2}},
    {"7", {-130, -130}, {-2, 1}}, {"8", {0, -130}, {0, 1}}, {"9", {130, -130}, {2, 1}},
};

// For pooled effects, which switch themselves off. The blast is made without this closer because
// BlastEffect destroys its copy.
GameObject* EffectTemplate(const char* name, GameObject* parent) {
    GameObject* fx = scene::Effect(name, parent);
    fx->AddComponent<AutoParticleClose>();
    return fx;
}

}  // namespace

GameObject* BuildSombritaBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("SombritaBonus", "sombrita_fiesta", &kit, "Fiesta");
    auto* hookBase = Picture("HookBase", root, "sombrita_hook_base", {200, 40}, {0, 520});
    auto* hook = Picture("Hook", root, "sombrita_hook", {60, 80}, {0, 470});
    auto* rope = Picture("Rope", root, "sombrita_rope", {12, 180}, {0, 340});

    auto* score = root->AddComponent<ScoreManager>();
    auto* pool = root->AddComponent<PoolManager>();
    auto* tap = root->AddComponent<PinnataTap>();
    auto* game = root->AddComponent<PinnataBonusManager>();
    score->bonusKit = kit;
    score->pinnataBonusManager = game;
    pool->scoreManager = score;
    pool->pinnataBonusManager = game;
    game->scoreManager = score;
    // Names run from crack_1 while hits count from 0, so hit 0 plays crack_1. They are listed
    // before the toy is built because its clips are made from this list.
    for (int n = 1; n <= kCracks; ++n) game->crackAnimName.push_back("crack_" + std::to_string(n));

    auto* toy = UI("Pinata", root, {420, 420}, {0, 40});
    auto* crack = scene::Clips(toy, game->crackAnimName, 0.4f);
    // The toy swings on a body of its own, apart from the 2D bodies of its pieces.
    tap->rb = toy->AddComponent<engine::Rigidbody>();
    game->pinnataToy = toy;
    game->obj_Pinnata = toy;

    std::vector<PinnataHitManager*> pieces;
    // The order of the table matters, since the hanging pieces are tied together by index after
    // the loop.
    for (const PieceLook& look : kPieces) {
        engine::Image* paper =
            Picture(look.name, toy,
                    look.name == std::string(kMainBody) ? "sombrita_body" : "sombrita_piece",
                    {128, 128}, look.pos);
        paper->raycastTarget = true;
        GameObject* go = paper->gameObject();
        // The shape lies on a child: taps come through the canvas picture.
        UI("Shape", go, {128, 128})->AddComponent<engine::Collider2D>()->size = {128, 128};
        auto* body = go->AddComponent<engine::Rigidbody2D>();
        // Holds the piece on the toy until a hit or the end of the round makes it dynamic.
        body->bodyType = engine::RigidbodyType2D::Static;
        // Gravity is scaled like the hit forces, since distances here are pixels; at a scale of 1
        // the pieces would fall far too slowly.
        body->gravityScale = kUnit;
        auto* piece = go->AddComponent<PinnataHitManager>();
        piece->pinnataBonusManager = game;
        piece->poolManager = pool;
        piece->scoreManager = score;
        piece->rb = body;
        piece->pinnataCrackAnim = crack;
        // The table's push alone; the piece's Start adds its offset from the centre.
        piece->xForce = look.force.x;
        piece->yForce = look.force.y;
        // The manager keeps the bodies of all nine pieces, the middle one too, to let them fall at
        // the end.
        game->pinnataBodyParts.emplace_back(body);
        pieces.push_back(piece);
    }
    // The lower corners hang from the side pieces and drop with them.
    pieces[3]->dependentBody = {pieces[6]->rb};
    // Indexes start at 0, so this ties "9" to "6" above it, as the line before ties "7" to "4".
    pieces[5]->dependentBody = {pieces[8]->rb};

    auto* particles = UI("Particles", root, {10, 10});
    game->particleParent = particles;
    pool->particleParent = particles;
    pool->particleEffect = EffectTemplate("SparkEffect", root);
    pool->coinParticles = EffectTemplate("CoinEffect", root);
    game->obj_Blast = scene::Effect("Blast", root);
    auto* effector = UI("AreaEffector", root, {1920, 1080});
    // Stays off during play and is switched on when the last hit brings the toy down.
    effector->SetActive(false);
    game->areaEffector = effector;
    game->rope = rope->gameObject();
    game->hook = hook->gameObject();
    game->hookBase = hookBase->gameObject();

    engine::Text* help = Words("HelpText", root, "TAP THE PINATA!", 56, {900, 90}, {0, -420});
    // Hidden until the manager plays it in, one second after the start.
    help->gameObject()->SetActive(false);
    game->anim_HelpText =
        scene::Clips(help->gameObject(), {"Anim_HelpText", "Anim_HelpText_REV"}, 0.6f);

    auto* plate = Picture("ScorePlate", root, "sombrita_plate", {360, 110}, {720, 440});
    score->txtScore = Words("ScoreText", plate->gameObject(), "0.00", 52, {340, 90});
    // Empty until the chances are read.
    score->txt_HitRemain = Words("ChancesText", root, "", 48, {360, 80}, {-720, 440});
    score->txtFlyingScore = Words("FlyingScore", root, "", 60, {400, 90}, {0, 300});
    // The clip has to sit on the text's own object, where AnimScore looks for it.
    scene::Clips(score->txtFlyingScore->gameObject(), {"Anim_ScoreFly"}, 1.0f);

    score->obj_winPopUp = scene::KitFinishPopup(root, *kit)->gameObject();
    // The same delay and kind of score that the score manager's Awake passes to SetUpKit; keep the
    // two places alike.
    kit->finishPopupDelay = kPopupDelay;
    kit->finishScore = BonusKit::FinishScore::ServerTotal;
    return root;
}

}  // namespace client::sombrita
