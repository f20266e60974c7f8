/*
 * Runs a tap round in which the eggs are drawn and priced before the first tap. Start reads the
 * chances and the total, draws one egg kind per chance and splits the total by the kinds' weights.
 * OnHenTap spends a chance and starts Egg, which a second later lays the egg, adds its amount to
 * the score and sets off the rooster's reaction. Update ends the round when the chances are used
 * up. itemList and dividedTokens share one index and are read from the back. TapAndAnimate stands
 * apart: it plays a creature's tap clip and returns it to idle.
 */
#include "client/bonus/games_a/meadowick/MeadowickHenBonus.h"

#include <algorithm>

#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/core/AudioManager.h"
#include "client/core/GlobalUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client::meadowick {

namespace {

using engine::GameObject;

constexpr engine::Color kGreyHen{0.5f, 0.5f, 0.5f, 1};

void Play(const std::string& sound) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(sound);
}

}  // namespace

void GameManager::Awake() {
    instance = this;
    BonusKit::Attach(*this, bonusKit, kPopupDelay, BonusKit::FinishScore::ServerTotal);
    BindTaps(hens, [this](GameObject* tapped) { OnHenTap(tapped); });
}

void GameManager::Start() {
    BonusKit::StartBonusMusic();
    gameStarted = true;
    BonusKit* kit = bonusKit.get();
    if (!kit) return;
    maxChances = kit->ReadServerData(int(hens.size())).chances;
    maxTokens = float(kit->data().total);
    showTapCounter = maxChances;
    // With no chances taps are refused, and the maxChances test in Update keeps it from finishing
    // the round again.
    if (maxChances == 0) gameStarted = false;  // the kit has ended the round
    if (engine::Text* t = txt_ChanceToShow.get())
        t->SetText("Chances: " + std::to_string(showTapCounter));
    PlayRostorAnimation("Idle with Eyeblink", true);
    itemList.clear();
    // Kinds run from 0 (rotten, weight 0) to 3 (gold, weight 3), both ends included.
    for (int k = 0; k < maxChances; ++k) itemList.push_back(engine::Random::Range(0, kKinds - 1));
    // Never all rotten: one egg always carries the total.
    if (!itemList.empty() &&
        std::all_of(itemList.begin(), itemList.end(), [](int kind) { return kind == 0; }))
        itemList[size_t(engine::Random::Range(0, int(itemList.size()) - 1))] =
            engine::Random::Range(1, kKinds - 1);
    // Kinds {1, 0, 3} weigh 1, 0 and 3, so a total of 40 splits into 10, 0 and 30. The replacement
    // above matters here: with rotten eggs alone the weights would add up to 0 and give no
    // proportion to divide by.
    std::vector<float> weights;
    for (int kind : itemList) weights.push_back(multiplierIndex[size_t(kind)]);
    // dividedTokens stays in draw order. With three chances the taps open positions 2, 1 and 0, so
    // the split 10, 0, 30 goes to the kit as 30, 0, 10.
    dividedTokens = kit->DivideByWeights(weights);
    // Tap k opens draw position chances - k: the kit reveals in tap order.
    kit->SetPieces({dividedTokens.rbegin(), dividedTokens.rend()});
    score_.label = txt_ScoreToShow;
    score_.prefix = "Tokens: ";
    score_.delay = 2;
    score_.duration = 0.5f;
    if (engine::Text* t = txt_ScoreToShow.get()) t->SetText("Tokens: " + GlobalUtils::F2(0));
    // Fades the hint between its own alpha and 0.4, one second each way. The loop has no end of
    // its own; the hint disappears when its object is switched off.
    if (engine::Text* tutorial = tutorialText.get())
        engine::Tween::Property(
            tutorial, 0.4f, 1, [](const engine::Text& t) { return t.color.a; },
            [](engine::Text& t, float a) { t.color.a = a; })
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::Linear);
}

// The last egg is still about a second away when this fires. Egg does not look at gameStarted, so
// that egg is laid and scored after the round has closed.
void GameManager::Update() {
    if (!isBonusOver && maxChances > 0 && henTapCount >= maxChances) {
        isBonusOver = true;
        FinishGame();
    }
}

bool GameManager::IsTapped(const GameObject* hen) const {
    return std::find(tapped_.begin(), tapped_.end(), engine::Ref<GameObject>(hen)) != tapped_.end();
}

// gameStarted is still true between the last tap and the next Update, hence the separate test of
// henTapCount. RevealNext is asked before anything changes, so a refusal costs neither the chance
// nor the hen.
void GameManager::OnHenTap(GameObject* hen) {
    if (!gameStarted || !hen || henTapCount >= maxChances || IsTapped(hen)) return;
    BonusKit* kit = bonusKit.get();
    if (!kit || !kit->RevealNext()) return;
    Play("CHICKEN_TAP");
    tapped_.emplace_back(hen);
    ++henTapCount;
    --showTapCounter;
    if (engine::Text* t = txt_ChanceToShow.get())
        t->SetText("Chances: " + std::to_string(showTapCounter));
    // Loops until Egg puts the hen back on her idle clip.
    if (auto* skeleton = hen->GetComponent<engine::SkeletonAnimation>())
        skeleton->state.SetAnimation(0, "Tap_1", true);
    Play("CHICKEN_RUN");
    // The counter, already lowered, doubles as the egg's index: the first of three taps passes 2.
    // It is passed by value because further taps may lower it while Egg waits.
    StartRoutine(Egg(hen, showTapCounter));
}

engine::Routine GameManager::Egg(engine::Ref<GameObject> hen, int index) {
    co_await engine::WaitSeconds(1);
    // The hen may have gone during the wait; then no egg is laid and nothing is added to the
    // score.
    GameObject* go = hen.get();
    if (!go || index < 0 || index >= int(itemList.size())) co_return;
    if (auto* skeleton = go->GetComponent<engine::SkeletonAnimation>())
        skeleton->state.SetAnimation(0, "Idle_1", true);
    if (auto* art = go->GetComponent<engine::Image>())
        engine::Tween::Property(
            art, kGreyHen, 0.5f, [](const engine::Image& i) { return i.color; },
            [](engine::Image& i, engine::Color c) { i.color = c; });
    const int kind = itemList[size_t(index)];
    const float amount = dividedTokens[size_t(index)];
    if (GameObject* tutorial = tutorialText ? tutorialText->gameObject() : nullptr)
        tutorial->SetActive(false);
    // The copy is switched on by hand because the scene keeps the template inactive. A rotten egg
    // gets an empty text in place of "+0.00".
    if (GameObject* templ = eggTemplate.get()) {
        GameObject* egg = engine::Instantiate(templ, eggParent ? eggParent.get() : gameObject());
        egg->name = std::string("Egg_") + itemName[size_t(kind)];
        egg->transform()->SetPosition(go->transform()->position() + engine::Vec3{0, 70, 0});
        egg->SetActive(true);
        if (auto* text = egg->GetComponentInChildren<engine::Text>(true))
            text->SetText(amount > 0 ? "+" + GlobalUtils::F2(amount) : std::string());
    }
    Play("BONUS_EGG_VALUE");
    engine::Transcript::Emit("egg laid", {{"hen", go->name},
                                          {"left", showTapCounter},
                                          {"egg", kind == 0 ? "Rotten" : itemName[size_t(kind)]},
                                          {"amount", GlobalUtils::F2(amount)}});
    score_.Add(this, amount);
    StartRoutine(RoosterReaction(amount));
}

// A worthless egg makes the rooster laugh. For a paid one the draw from 0 to 4 gives sad on 0, 1
// and 2, three cases in five, and excited otherwise. Two seconds later he idles again, on the
// blinking clip in six cases out of ten.
engine::Routine GameManager::RoosterReaction(float amount) {
    if (amount <= 0) {
        PlayRostorAnimation("Happy", false);
        Play("ROOSTER_LAUGH");
    } else if (engine::Random::Range(0, 4) < 3) {
        PlayRostorAnimation("Sad", false);
        Play("ROOSTER_SAD");
    } else {
        PlayRostorAnimation("Excited", false);
        Invoke("RoosterShock", 0.5, [] { Play("ROOSTER_SHOCK"); });
    }
    co_await engine::WaitSeconds(2);
    PlayRostorAnimation(engine::Random::Range(0, 9) < 6 ? "Idle with Eyeblink" : "Idle", true);
}

// roosterClip is recorded even when no skeleton is attached.
void GameManager::PlayRostorAnimation(const std::string& animName, bool isLoop) {
    roosterClip = animName;
    if (engine::SkeletonAnimation* rooster = rostorSkeletonAnimation.get())
        rooster->state.SetAnimation(0, animName, isLoop);
}

void GameManager::FinishGame() {
    engine::Log::Info("Time Cleared");
    // Clearing gameStarted below lets the kit be finished once; a later call still logs but goes
    // no further.
    if (!gameStarted) return;
    gameStarted = false;
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
    if (GameObject* tutorial = tutorialText ? tutorialText->gameObject() : nullptr)
        tutorial->SetActive(false);
}

// ---- the slot's creatures ----

void TapAndAnimate::Awake() {
    // An animation set beforehand is kept; otherwise the one on the same object is used, as with
    // the creatures from BuildMeadowickCreatures.
    if (!animation) animation = GetComponent<engine::SkeletonAnimation>();
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener(this, [this] { OnCreatureTap(); });
}

// The tap clip plays once, and the idle clip is looped again after timeToResetAnimation seconds.
// The skeleton is looked up anew at that point, since it may have gone.
void TapAndAnimate::OnCreatureTap() {
    if (engine::SkeletonAnimation* skeleton = animation.get())
        skeleton->state.SetAnimation(0, tapAnimationName, false);
    Play(tapSoundName);
    Invoke("ResetCreature", timeToResetAnimation, [this] {
        if (engine::SkeletonAnimation* skeleton = animation.get())
            skeleton->state.SetAnimation(0, idleAnimationName, true);
    });
}

}  // namespace client::meadowick
