/*
 * Runs a bonus round in which tapped stones reveal artefact kinds until one kind has come up three
 * times. The manager reads the winning kind and the total at start, shuffles a reveal sequence and
 * prices each kind; a tapped stone then takes the next entry, whichever stone it is. The stone
 * plays its effects and reports the kind back to the manager, which counts it and finishes the
 * round through the bonus kit on the third. The kit's close response fills the pop-up, and
 * collecting goes through the kit too. Input is switched off globally during the intro, so every
 * way out of the game has to restore it.
 */
#include "client/bonus/games_c/andorak/AndorakBonus.h"

#include <algorithm>

#include "client/bonus/frame/BonusGameLoader.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/BonusWinPanel.h"
#include "client/bonus/frame/BonusWinPopup.h"
#include "client/core/Classes.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalUtils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client::andorak {

namespace {

using engine::GameObject;
using engine::Random;
using engine::Vec3;

// Used both for the kit's set-up and for the delay of WinIdeleAnimation, so one change here moves
// the two together.
constexpr float kPopupDelay = 4;
constexpr const char* kVibrate = "vibrate";

AKGameManager* Manager() {
    return AKGameManager::instance.get();
}

// Each index from the start swaps with a random one from it to the end.
void Shuffle(std::vector<int>& list) {
    // The range starts at i, so an entry may stay where it is and the last one swaps with itself.
    // An empty list never enters the loop.
    for (int i = 0; i < int(list.size()); ++i)
        std::swap(list[size_t(i)], list[size_t(Random::RangeExclusive(i, int(list.size())))]);
}

}  // namespace

// The digits are tried in order of kind, not of their place in the code: "43" gives kind 2,
// because '3' is looked for before '4'.
int KindOfCode(const std::string& code) {
    for (int kind = 0; kind < kKinds; ++kind)
        if (code.find(char('1' + kind)) != std::string::npos) return kind;
    return 0;
}

// For a total of 50 and winning kind 1 the result is 30, 50, 40, 65: the 35 at index 1 gives way
// to the full total. A kind outside 0..3 leaves all four shares as computed.
std::vector<float> ArtefactValues(float total, int winningKind) {
    std::vector<float> values = {total * 60 / 100, total * 70 / 100, total * 80 / 100,
                                 total * 130 / 100};
    if (winningKind >= 0 && winningKind < int(values.size())) values[size_t(winningKind)] = total;
    return values;
}

// ---- stone buttons ----

void SpriteButton::ShowReleasedSprite() {
    if (!HasSpriteRenderer() || pressedSprite.empty()) return;
    ShowSprite(Pressed ? pressedSprite : DisableSprite);
    SetSpriteColor({1, 1, 1, 0.4f});
}

// ---- faders ----

void FadeInFadeOut::Start() {
    if (engine::Text* t = pointText.get()) t->color.a = 0;
}

void FadeInFadeOut::FadeOutOnStart() {
    if (engine::Text* t = pointText.get()) t->color.a = 0;
    if (engine::Image* s = spriteRenderer.get()) s->color.a = 0;
}

// True fades out from full opacity and false fades in from zero; the same holds for
// FadeInOutSprite.
void FadeInFadeOut::FadeInOutTextMesh(bool status) {
    StartRoutine(FadeTextMesh(status));
}

void FadeInFadeOut::FadeInOutSprite(bool status) {
    StartRoutine(FadeSpriteRenderer(status));
}

// Twice the frame time a frame, stopping before the opacity would leave 0..1.
engine::Routine FadeInFadeOut::FadeTextMesh(bool fadeAway) {
    float alpha = fadeAway ? 1.0f : 0.0f;
    while (true) {
        const float step = 2 * float(engine::Time::deltaTime());
        const float next = fadeAway ? alpha - step : alpha + step;
        if (next < 0 || next > 1) co_return;
        alpha = next;
        if (engine::Text* t = pointText.get()) t->color.a = alpha;
        co_await engine::NextFrame();
    }
}

// Goes at half the speed of the text fade, so about a second. The step that would cross the limit
// is dropped, not clamped: at 0.03 s a frame the opacity falls 0.97, 0.94 and so on to 0.01, and
// the routine ends there.
engine::Routine FadeInFadeOut::FadeSpriteRenderer(bool fadeAway) {
    float alpha = fadeAway ? 1.0f : 0.0f;
    while (true) {
        const float step = float(engine::Time::deltaTime());
        const float next = fadeAway ? alpha - step : alpha + step;
        if (next < 0 || next > 1) co_return;
        alpha = next;
        if (engine::Image* s = spriteRenderer.get()) s->color.a = alpha;
        co_await engine::NextFrame();
    }
}

// ---- stones ----

void StoneScript::Start() {
    ScheduleVibrate();
}

// Waits 1, 2 or 3 seconds, shakes the stone and schedules itself again when the shake completes,
// so a stone has one shake pending or running at a time. The tween id includes this stone, which
// lets a kill by id leave the other stones shaking.
void StoneScript::ScheduleVibrate() {
    Invoke(kVibrate, Random::RangeExclusive(1, 4), [this] {
        engine::Tween::ShakePosition(transform(), 0.2f, Vec3{0.025f * kUnit, 0.025f * kUnit, 0}, 10,
                                     90, true)
            .SetId(engine::TweenId(kVibrate, this))
            .OnComplete([this] { ScheduleVibrate(); });
    });
}

void StoneScript::DisableButtonClick() {
    if (auto* button = GetComponent<SpriteButton>()) button->interactable = false;
}

void StoneScript::ClickObjectInteraction() {
    AKGameManager* m = Manager();
    // These checks come before the draw below, because drawing uses up an entry of the reveal
    // sequence. A second tap on an open stone, or a tap after the finish, must not consume one.
    if (!m || !m->gameStarted || isClicked) return;
    const int kind = m->AssignArtifectValueRuntime();
    if (kind < 0) return;
    isClicked = true;
    // Replaces the kind dealt at start. DelaySpriteAssign and HighLight read this field later, so
    // it has to be set before the manager is told of the reveal.
    artefactClass = kind;
    CancelInvoke(kVibrate);
    engine::Tween::Kill(engine::TweenId(kVibrate, this), true);
    DisableButtonClick();
    const ArtefactClass& artefact = m->artefactClass[size_t(kind)];
    if (const GameObject* effect = artefact.particleObject.get()) {
        GameObject* copy = engine::Instantiate(effect, gameObject());
        copy->transform()->SetLocalPosition({0, 0, 0});
        copy->SetActive(true);
        engine::Destroy(copy, 3);
    }
    if (const GameObject* templ = m->plusOneTemplate.get()) {
        GameObject* plus = engine::Instantiate(templ, gameObject());
        plus->transform()->SetLocalPosition({0, 0, 0});
        plus->SetActive(true);
        if (auto* animator = plus->GetComponent<engine::Animator>()) animator->SetEnabled(false);
        engine::Ref<engine::Text> text = plus->GetComponentInChildren<engine::Text>(true);
        if (text) text->SetText("+1");
        // The jump lands 0.9 s later, when the manager or the text may be gone, so the callback
        // holds Refs and tests them. The copy itself lives 3 s, well past the landing.
        engine::Ref<AKGameManager> manager = m;
        engine::Tween::Jump(plus->transform(), m->CounterPosition(kind), 5 * kUnit, 1, 0.9f)
            .OnComplete([text, manager, kind] {
                if (engine::Text* t = text.get()) engine::Tween::Fade(t, 0.0f, 0.01f);
                // The count already rose at the tap; only its display waits for the landing. Two
                // taps on the same kind within 0.9 s therefore show 2/3 at the first landing.
                if (AKGameManager* g = manager.get()) g->ShowCount(kind);
            });
        engine::Destroy(plus, 3);
    }
    if (const GameObject* templ = m->scoreTextTemplate.get()) {
        GameObject* score = engine::Instantiate(templ, gameObject());
        score->transform()->SetLocalPosition({0, -0.25f * kUnit, 0});
        score->SetActive(true);
        if (auto* animator = score->GetComponent<engine::Animator>()) animator->SetEnabled(false);
        if (auto* text = score->GetComponentInChildren<engine::Text>(true))
            text->SetText(GlobalUtils::F2(artefact.gameTokenReward));
    }
    // Counts the reveal, and on the third of a kind ends the round within this call.
    m->GlowArteffect(kind);
    games_b::PlaySfx("TAP_ON_BRICK");
    Invoke("DelaySpriteAssign", 0.05, [this] { DelaySpriteAssign(); });
}

// Shows the picture of the revealed kind and lets the stone's animator run.
void StoneScript::DelaySpriteAssign() {
    AKGameManager* m = Manager();
    GameObject* shown = spriteOnject.get();
    if (!m || !shown) return;
    shown->SetActive(true);
    if (auto* image = shown->GetComponent<engine::Image>())
        image->sprite = m->artefactClass[size_t(artefactClass)].arteffectImage;
    if (auto* animator = shown->GetComponent<engine::Animator>()) animator->SetEnabled(true);
}

void StoneScript::HighLightObject(const std::string& glowSprite) {
    GameObject* shown = spriteOnject.get();
    if (!shown) return;
    // DelaySpriteAssign switched this animator on 0.05 s after the tap. HighLight runs 0.5 s after
    // the winning tap, so the order holds even for the last stone opened.
    if (auto* animator = shown->GetComponent<engine::Animator>()) animator->SetEnabled(false);
    engine::Tween::Scale(shown->transform(),
                         shown->transform()->localScale + Vec3{0.2f, 0.2f, 0.2f}, 0.5f)
        .SetLoops(-1, engine::LoopType::Yoyo);
    if (auto* image = shown->GetComponent<engine::Image>()) {
        image->sprite = glowSprite;
        engine::Tween::Fade(image, 1.0f, 0.5f);
    }
}

// ---- pop-up ----

void WinPopupScript::OnEnable() {
    // Each time the pop-up is shown the picture starts invisible and fades in over half a second,
    // after a 0.7 s wait.
    if (engine::Image* sprite = winArtifectSprite.get()) {
        sprite->color.a = 0;
        engine::Tween::Fade(sprite, 1.0f, 0.5f).SetDelay(0.7f);
    }
}

// An id outside the image list leaves the current picture in place.
void WinPopupScript::AssignWinArtiffect(int artefectId) {
    engine::Image* sprite = winArtifectSprite.get();
    if (sprite && artefectId >= 0 && artefectId < int(artifectImageList.size()))
        sprite->sprite = artifectImageList[size_t(artefectId)];
}

// Writes the final amount at once, with no counting up.
void ScoreCounter_AnimScript::GetTargetAndCountTo(double target) {
    score = float(target);
    if (engine::Text* t = cashText.get()) t->SetText("   " + GlobalUtils::F2(target));
}

// ---- manager ----

void AKGameManager::Awake() {
    gameStarted = true;
    instance = this;
    if (auto parsed = engine::ReadJson<RewardsLists>(gameTokenRewardsJsonData))
        rewardsLists = *parsed;
    else
        engine::Log::Warning("Andorak rewards JSON: {}", parsed.error);
    // No taps until the instruction is in.
    DisableTouch();
    if (GameObject* panel = bottomPanelText.get())
        bottomPanelFadeInOutScript = panel->GetComponent<FadeInFadeOut>();
    games_b::SetUpKit(*this, bonusKit, BONUS_TYPE::LUCK_BASED, winPopup, kPopupDelay,
                      BonusKit::FinishScore::CloseWin);
    // The pop-up's amount is the response's total win, not the reward computed locally for the
    // winning kind.
    bonusKit->onBonusClosed.Add(this, [this](const CloseBonusGame::Response& r) {
        if (ScoreCounter_AnimScript* amount = winPopupWinText.get())
            amount->GetTargetAndCountTo(r.totalWin);
        if (WinPopupScript* popup = WinPopupScript::instance.get())
            popup->AssignWinArtiffect(finalWinArtifectId);
        Invoke("WinIdeleAnimation", kPopupDelay, [this] { WinIdeleAnimation(); });
    });
    BindWinPanel(bonusKit.get(), *this, winPopup, [this] { CloseGame(); });
    // However the round ends, the client gets its input back.
    BonusGameLoader::OnBonusGameEnd.Add(this, [this] { RestoreInput(); });
}

void AKGameManager::Start() {
    instance = this;
    if (BonusKit* kit = bonusKit.get()) kit->ReadTotal();
    // The winning kind must be known before the two steps below that use it:
    // AssignValuesInArtefectClasses adds it to the reveal sequence, and CaclulateArtifectValues
    // gives it the full total.
    FindFinalWinArtifectValueFromRes();
    for (auto& counter : bottomLineObjectsList)
        if (FadeInFadeOut* f = counter.get())
            if (engine::Text* t = f->gameObject()->GetComponentInChildren<engine::Text>())
                t->SetText("0/3");
    AssignValuesInArtefectClasses();
    ChnageAnimation("man_idel", true);
    if (GameObject* icon = iconBottomPanel.get()) icon->SetActive(true);
    Invoke("BottomPanelTextAnimate", 1, [this] { BottomPanelTextAnimate(); });
    CaclulateArtifectValues();
    BonusKit::StartBonusMusic();
}

// Only the first feature option counts. The store and its list are tested first, so a round
// without them still gets a kind.
void AKGameManager::FindFinalWinArtifectValueFromRes() {
    const Classes* store = Classes::instance.get();
    const auto* options = store ? &store->luckBasedFeatureOptionRes.featureOptions : nullptr;
    const std::string code = options && !options->empty() ? options->front().code : "";
    finalWinArtifectId = KindOfCode(code);
    engine::Transcript::Emit("andorak kind", {{"kind", finalWinArtifectId}});
}

// Deals the JSON's kinds to the stones in shuffled order, as far as both lists reach. Kinds are
// clamped to 0..3, so a 7 becomes 3. A dealt kind lasts only until its stone is tapped.
void AKGameManager::AssignValuesInArtefectClasses() {
    artefectList.insert(artefectList.end(), rewardsLists.gameStoneArtefectIdList.begin(),
                        rewardsLists.gameStoneArtefectIdList.end());
    SuffleList();
    for (size_t i = 0; i < stoneButtonList.size() && i < artefectList.size(); ++i)
        if (StoneScript* stone = stoneButtonList[i].get())
            stone->artefactClass = std::clamp(artefectList[i], 0, kKinds - 1);
}

void AKGameManager::SuffleList() {
    Shuffle(artefectList);
    // The extra entry is what decides the round. With two of each kind in the scene's list and
    // winning kind 2, the sequence has nine entries and three 2s; the other kinds stop at two, so
    // kind 2 wins by the ninth tap at the latest. It goes in before the shuffle, or it would
    // always come last.
    winArtefectList.push_back(finalWinArtifectId);
    Shuffle(winArtefectList);
}

// Without a kit the total is 0 and so is every kind's reward.
void AKGameManager::CaclulateArtifectValues() {
    const float total = bonusKit ? float(bonusKit->ReadTotal()) : 0.0f;
    artifectValueList = ArtefactValues(total, finalWinArtifectId);
    for (size_t i = 0; i < artefactClass.size() && i < artifectValueList.size(); ++i)
        artefactClass[i].gameTokenReward = artifectValueList[i];
}

void AKGameManager::ChnageAnimation(const std::string& name, bool loop) {
    if (engine::SkeletonAnimation* c = gameCharecter.get()) c->state.SetAnimation(0, name, loop);
}

// Runs one second after Start and switches input on half a second later, so stones can be tapped
// about 1.5 s into the game.
void AKGameManager::BottomPanelTextAnimate() {
    GameObject* panel = bottomPanelText.get();
    if (panel) {
        panel->SetActive(true);
        engine::Tween::Scale(panel->transform(), 0.66f, 0.6f).SetEase(engine::Ease::OutBounce);
    }
    if (FadeInFadeOut* f = bottomPanelFadeInOutScript.get()) f->isTapped = false;
    Invoke("LateEnableTouch", 0.5, [this] { LateEnableTouch(); });
}

void AKGameManager::DisableTouch() {
    inputSwitchedOff_ = true;
    engine::EventSystem::SetEnabled(false);
}

void AKGameManager::LateEnableTouch() {
    RestoreInput();
}

// The flag records that this game switched input off, so repeated calls are harmless and input
// that something else disabled stays off. The event system is a global switch: without the calls
// from OnDisable, OnDestroy and the end-of-game event, leaving during the intro would keep the
// whole client without input.
void AKGameManager::RestoreInput() {
    if (!inputSwitchedOff_) return;
    inputSwitchedOff_ = false;
    engine::EventSystem::SetEnabled(true);
}

void AKGameManager::OnDisable() {
    RestoreInput();
}

void AKGameManager::OnDestroy() {
    RestoreInput();
}

void AKGameManager::Update() {
    // Turns the rays by 15 degrees a second at any frame rate, while they are visible.
    if (GameObject* rays = sunRaysWinPanel.get(); rays && rays->activeInHierarchy())
        rays->transform()->localEulerAngles.z -= 15 * float(engine::Time::deltaTime());
    // The first press anywhere fades the instruction out, but only once input is on. GlowArteffect
    // shares the flag, so whichever comes first does it and the fade starts once.
    if (!instructionFaded_ && engine::EventSystem::enabled() &&
        engine::Input::GetMouseButtonDown(0)) {
        instructionFaded_ = true;
        if (FadeInFadeOut* f = bottomPanelFadeInOutScript.get()) {
            f->FadeInOutSprite(true);
            f->IsTapped();
        }
    }
}

// Hands out the sequence one entry per call. A result of 0 or more is a valid index into
// artefactClass and below kKinds, which the reveal methods rely on when they index without checks;
// -1 also comes back when artefactClass is too short for the kind.
int AKGameManager::AssignArtifectValueRuntime() {
    if (winCounter >= int(winArtefectList.size())) {
        engine::Log::Warning("Andorak: a tap past the reveal sequence");
        return -1;
    }
    const int kind = std::clamp(winArtefectList[size_t(winCounter++)], 0, kKinds - 1);
    return kind < int(artefactClass.size()) ? kind : -1;
}

void AKGameManager::GlowArteffect(int artefectId) {
    games_b::PlaySfx("TAP_ON_BRICK");
    // A stone tap is the first press too.
    if (!instructionFaded_) {
        instructionFaded_ = true;
        if (FadeInFadeOut* f = bottomPanelFadeInOutScript.get()) {
            f->FadeInOutSprite(true);
            f->IsTapped();
        }
    }
    ClickHighlightEffect(artefectId);
}

void AKGameManager::ClickHighlightEffect(int artefectId) {
    // Counting comes first, so on a winning reveal the round is already finished when the coin
    // effects below start.
    CalculateWinAmount(artefectId);
    if (const GameObject* templ = coinShowerTemplate.get()) {
        GameObject* shower = engine::Instantiate(templ, gameObject());
        shower->transform()->SetLocalPosition({0, -1.7f * kUnit, 0});
        shower->SetActive(true);
        engine::Destroy(shower, 3);
    }
    games_b::PlaySfx("BRICK_COINS");
    gameTokens = artefactClass[size_t(artefectId)].gameTokenReward;
    if (engine::Image* look = winArtefect.get();
        look && artefectId < int(winartifectSpriteList.size()))
        look->sprite = winartifectSpriteList[size_t(artefectId)];
    if (artefectId < int(bottomLineObjectsList.size()))
        if (FadeInFadeOut* counter = bottomLineObjectsList[size_t(artefectId)].get())
            if (engine::Image* bottom = counter->bottomObject.get()) {
                engine::Transform* t = bottom->transform();
                // Two yoyo loops are one swell and one return, so the counter's picture ends at
                // the scale it had.
                engine::Tween::Scale(t, t->localScale + Vec3{0.15f, 0.15f, 0.15f}, 0.5f)
                    .SetDelay(0.4f)
                    .SetLoops(2, engine::LoopType::Yoyo);
            }
}

// Reads the current count, which may be ahead of the reveal whose landing caused the call.
void AKGameManager::ShowCount(int artefectId) {
    if (artefectId < 0 || artefectId >= int(bottomLineObjectsList.size())) return;
    if (FadeInFadeOut* counter = bottomLineObjectsList[size_t(artefectId)].get())
        if (engine::Text* t = counter->gameObject()->GetComponentInChildren<engine::Text>()) {
            t->SetText(std::to_string(rewardCompareList[size_t(artefectId)]) + "/3");
        }
}

// A kind with no counter yields the manager's own position, so the flying "+1" always has a
// target.
engine::Vec3 AKGameManager::CounterPosition(int artefectId) const {
    if (artefectId >= 0 && artefectId < int(bottomLineObjectsList.size()))
        if (const FadeInFadeOut* counter = bottomLineObjectsList[size_t(artefectId)].get())
            return counter->transform()->position();
    return transform()->position();
}

void AKGameManager::CalculateWinAmount(int artefectId) {
    int& reveals = rewardCompareList[size_t(artefectId)];
    // Testing for exactly three makes the win run once: counts 1 and 2 return here, 3 goes on, and
    // a later 4 would return again.
    if (++reveals != kToWin) return;
    const float won = artefactClass[size_t(artefectId)].gameTokenReward;
    if (engine::Text* t = winText.get()) t->SetText(GlobalUtils::F2(won));
    engine::Log::Info("GameTokens win Ammount =>{}", won);
    ChnageAnimation("man_win", false);
    if (GameObject* rays = sunRaysWinPanel.get()) rays->SetActive(true);
    if (engine::SkeletonAnimation* pulley = pullyObject.get()) pulley->timeScale = 1;
    // The bucket's animation starts a second after the pulley's.
    Invoke("LateBucketAnimationSync", 1, [this] {
        if (engine::SkeletonAnimation* bucket = bucketObject.get()) bucket->timeScale = 1;
    });
    if (GameObject* rays = bucketRays.get()) rays->SetActive(true);
    Invoke("HighLight", 0.5, [this] { HighLight(); });
    // Blocks the buttons of all stones, opened or not; FinishGame then clears gameStarted, which
    // ClickObjectInteraction checks as well.
    for (auto& s : stoneButtonList)
        if (StoneScript* stone = s.get()) stone->DisableButtonClick();
    FinishGame();
}

void AKGameManager::HighLight() {
    const std::string glow = finalWinArtifectId < int(winartifectSpriteList.size())
                                 ? winartifectSpriteList[size_t(finalWinArtifectId)]
                                 : std::string();
    for (auto& s : stoneButtonList)
        if (StoneScript* stone = s.get();
            stone && stone->isClicked && stone->artefactClass == finalWinArtifectId)
            stone->HighLightObject(glow);
}

void AKGameManager::FinishGame() {
    // Lets the kit's Finish run once per round, however often this is called.
    if (!gameStarted) return;
    gameStarted = false;
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

// Starts the pop-up sound and puts the character back in its looping idle, since the win animation
// plays only once.
void AKGameManager::WinIdeleAnimation() {
    BonusKit::DuckForWinPopup(GlobalAudio::bonusWinPopUp);
    ChnageAnimation("man_idel", true);
}

// Triggers the closing animation and collects a second later, giving it time to play.
void AKGameManager::CloseAutoWinPopup() {
    if (GameObject* popup = winPopup.get())
        if (auto* animator = popup->GetComponent<engine::Animator>())
            animator->SetTrigger("winPopupClose");
    Invoke("CloseGame", 1, [this] { CloseGame(); });
}

// Both ways of closing end here, the win panel's callback and CloseAutoWinPopup; the kit does the
// collecting.
void AKGameManager::CloseGame() {
    games_b::PlaySfx(GlobalAudio::collectBonus);
    if (BonusKit* kit = bonusKit.get()) kit->Collect();
}

}  // namespace client::andorak
