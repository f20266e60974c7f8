/*
 * Runs a two-step pick round whose outcome is fixed before the first tap. Start splits the
 * server's total into a base amount and a multiplier; the girl tap then shows the base and the
 * drink tap the multiplier, whichever item was chosen, with random decoys on the rest. A tap
 * handler writes the labels at once and leaves the paced reveal to a routine, which leads to a
 * count-up of the score label. isTapPossible shuts out taps while a reveal runs, and gameStarted
 * lets the round end once, either after the drink or when the timer runs out.
 */
#include "client/bonus/games_a/lumfest/LumfestGamePlayManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/frame/BonusTimers.h"
#include "client/bonus/frame/RewardTrail.h"
#include "client/bonus/frame/ScreenAnchors.h"
#include "client/bonus/frame/TokenDivisionHandler.h"
#include "client/core/Cents.h"
#include "client/core/GlobalUtils.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace client::lumfest {

namespace {

using engine::GameObject;

constexpr engine::Color kGray{0.5f, 0.5f, 0.5f, 1};

// Null when the item, its "Label" child or that child's Text is absent, so the helpers below skip
// such an item.
engine::Text* LabelOf(GameObject* item) {
    GameObject* label = item ? item->Find("Label") : nullptr;
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

// Works on a hidden label too, which lets the tap handlers fill in texts that ShowLabels uncovers
// later. Alpha tells the picked item (1) from the decoys (0.5).
void SetLabel(GameObject* item, const std::string& text, float alpha) {
    if (engine::Text* label = LabelOf(item)) {
        label->SetText(text);
        label->color = {1, 1, 1, alpha};
    }
}

void ShowLabel(GameObject* item, bool shown) {
    if (engine::Text* label = LabelOf(item)) label->gameObject()->SetActive(shown);
}

void Tint(GameObject* item, engine::Color color) {
    if (auto* art = item ? item->GetComponent<engine::Image>() : nullptr) art->color = color;
}

std::string Multiplier(int m) {
    return std::to_string(m) + "X";
}

}  // namespace

// ---- the split ----

bool TokenManager::IsPrime(int n) {
    return TokenDivisionHandler::IsPrime(n);
}

// The base amount decides which draws pass. During Init it is still 0, so fmod gives 0 and the
// first draw stands, primes included. For a decoy with base 12.50 no r from 2 to 8 divides it, so
// 3, 5 and 7 are redrawn and the label shows 2, 4, 6 or 8. A decoy may match the real multiplier.
int TokenManager::GetRandomMultiplieAmount() const {
    int r = engine::Random::Range(2, 8);
    if (std::fmod(rewardRealValue, float(r)) == 0) return r;
    while (IsPrime(r)) r = engine::Random::Range(2, 8);
    return r;
}

void TokenManager::Init(float total) {
    totalToken = total;
    // Zeroed before the draw because GetRandomMultiplieAmount reads it; a leftover base would
    // change which multipliers can come up.
    rewardRealValue = 0;
    multiplierAmount = GetRandomMultiplieAmount();
    // The multiplier is at least 2, so there is no division by zero. A total of 50 with multiplier
    // 4 gives a base of 12.50.
    rewardRealValue = totalToken / float(multiplierAmount);
    // The product is the server's total, whatever the float division left over.
    multiPliedAmount = float(FromCents(ToCents(totalToken)));
}

// From half to one and a half times the base, that is 6.25 to 18.75 around 12.50, so a decoy can
// lie above or below the real amount.
float TokenManager::GetRandomeFakeAmount() const {
    return engine::Random::Range(0.5f * rewardRealValue, 1.5f * rewardRealValue);
}

std::string GamePlayManager::CalculationText(float base, int multiplier, float product) {
    char general[32];
    // %g drops trailing zeros, so the product prints as 50 while both factors keep two decimals.
    std::snprintf(general, sizeof general, "%g", FromCents(ToCents(product)));
    return GlobalUtils::F2(base) + " X " + GlobalUtils::F2(multiplier) + " = " + general;
}

// ---- the game ----

void GamePlayManager::Awake() {
    instance = this;
    BonusKit::Attach(*this, bonusKit, kPopupDelay, BonusKit::FinishScore::ServerTotal);
    BindTaps(girls, [this](GameObject* tapped) { OnLadySelected(tapped); });
    BindTaps(drinks, [this](GameObject* tapped) { OnDrinkSelected(tapped); });
    // An expired timer ends the round at whatever step it has reached; the guard in FinishGame
    // ignores it if the drink got there first.
    if (LumfestTimer* t = timer.get()) t->onTimeRunOut.Add(this, [this] { FinishGame(); });
}

void GamePlayManager::Start() {
    BonusKit* kit = bonusKit.get();
    // Without a kit isTapPossible stays false, so neither tap handler gets past its first test.
    if (!kit) return;
    tokenManager.Init(float(kit->ReadTotal()));
    isTapPossible = true;
    for (auto& g : girls) ShowLabel(g.get(), false);
    for (auto& d : drinks) ShowLabel(d.get(), false);
}

void GamePlayManager::OnLadySelected(GameObject* girl) {
    if (!isTapPossible || !gameStarted || !girl) return;
    const auto found = std::find(girls.begin(), girls.end(), engine::Ref<GameObject>(girl));
    if (found == girls.end()) return;
    // Closed before the routine starts, so a second tap during the reveal is refused;
    // OnScreenChange opens it again for the drinks.
    isTapPossible = false;
    selectedGirl = int(found - girls.begin());
    for (size_t i = 0; i < girls.size(); ++i) {
        GameObject* g = girls[i].get();
        if (int(i) == selectedGirl) continue;
        SetLabel(g, "+" + GlobalUtils::F2(tokenManager.GetRandomeFakeAmount()), 0.5f);
        Tint(g, kGray);
    }
    // The real base goes on whichever girl was tapped; her place in the row has no bearing on the
    // amount.
    SetLabel(girl, "+" + GlobalUtils::F2(tokenManager.rewardRealValue), 1);
    if (auto* anchor = girl->GetComponent<SetAnchorScript>()) anchor->SetEnabled(false);
    Tint(girl, {1, 1, 1, 1});
    engine::Transcript::Emit(
        "lumfest pick",
        {{"stage", "girl"}, {"value", GlobalUtils::F2(tokenManager.rewardRealValue)}});
    StartRoutine(GirlFeedback(selectedGirl));
}

// Uncovers the picked label at once, then one label every 0.3 seconds in list order; the picked
// one is simply switched on again in its turn. Four girls take 1.2 seconds, five drinks 1.5. The
// list is taken by value, so the routine keeps its own copy across the waits.
engine::Routine GamePlayManager::ShowLabels(std::vector<engine::Ref<GameObject>> items,
                                            int picked) {
    ShowLabel(items[size_t(picked)].get(), true);
    for (auto& item : items) {
        co_await engine::WaitSeconds(0.3);
        ShowLabel(item.get(), true);
    }
}

// Lets ShowLabels finish, hides the decoys' labels and sends the base amount to the score. With
// four girls the trail starts after 1.5 + 1.2 + 0.6 = 3.3 seconds, and the drink bar opens 2
// seconds after that.
engine::Routine GamePlayManager::GirlFeedback(int picked) {
    co_await engine::WaitSeconds(1.5);
    co_await StartRoutine(ShowLabels(girls, picked));
    for (size_t i = 0; i < girls.size(); ++i)
        if (int(i) != picked) ShowLabel(girls[i].get(), false);
    co_await engine::WaitSeconds(0.6);
    // Fetched after the waits, since the object may have gone in the meantime; the same is done
    // again before her label is hidden.
    GameObject* girl = girls[size_t(picked)].get();
    // The count-up is left to the trail's callback. With no trail, girl or target it is started
    // directly, so the score still moves.
    if (PsEffectAnimation* trail = psTrailEffect.get(); trail && girl && scoreTarget)
        trail->OnPlayTextFeedbackAnimation(girl->transform(), scoreTarget->transform(),
                                           [this] { OnTextAddAnimtion(); });
    else
        OnTextAddAnimtion();
    for (size_t i = 0; i < girls.size(); ++i)
        if (int(i) != picked) Tint(girls[i].get(), {1, 1, 1, 0.3f});
    co_await engine::WaitSeconds(1.5);
    // She walks off; the screen darkens and the drink bar shows.
    if ((girl = girls[size_t(picked)].get())) ShowLabel(girl, false);
    co_await StartRoutine(OnScreenChange());
}

engine::Routine GamePlayManager::OnScreenChange() {
    if (GameObject* dark = darkScreen.get()) dark->SetActive(true);
    co_await engine::WaitSeconds(0.5);
    if (GameObject* dark = darkScreen.get()) dark->SetActive(false);
    if (GameObject* group = girlsGroup.get()) group->SetActive(false);
    if (GameObject* bar = drinkBar.get()) bar->SetActive(true);
    // Copies gameStarted instead of setting true: a timer that ran out during the reveal has
    // already ended the round, and the drinks must then stay closed.
    isTapPossible = gameStarted;
}

// Second step, with the same guards as the girl tap. Nothing after it sets isTapPossible again, so
// the first drink taken is the last pick.
void GamePlayManager::OnDrinkSelected(GameObject* drink) {
    if (!isTapPossible || !gameStarted || !drink) return;
    const auto found = std::find(drinks.begin(), drinks.end(), engine::Ref<GameObject>(drink));
    if (found == drinks.end()) return;
    isTapPossible = false;
    selectedDrink = int(found - drinks.begin());
    SetLabel(drink, Multiplier(tokenManager.multiplierAmount), 1);
    for (size_t i = 0; i < drinks.size(); ++i) {
        if (int(i) == selectedDrink) continue;
        SetLabel(drinks[i].get(), Multiplier(tokenManager.GetRandomMultiplieAmount()), 0.5f);
        Tint(drinks[i].get(), kGray);
    }
    Tint(drink, {1, 1, 1, 1});
    engine::Transcript::Emit(
        "lumfest pick", {{"stage", "drink"}, {"value", Multiplier(tokenManager.multiplierAmount)}});
    StartRoutine(DrinkFeedback(selectedDrink));
    if (GameObject* window = calculationWindow.get()) {
        // The text is filled in while the window is still inactive, so it opens with the sum
        // already on it.
        if (auto* text = window->GetComponentInChildren<engine::Text>(true))
            text->SetText(CalculationText(tokenManager.rewardRealValue,
                                          tokenManager.multiplierAmount,
                                          tokenManager.multiPliedAmount));
        window->SetActive(true);
    }
}

// Has no opening wait, unlike the girl's reveal: five labels take 1.5 seconds, 0.6 more pass, then
// the product goes to the score.
engine::Routine GamePlayManager::DrinkFeedback(int picked) {
    co_await StartRoutine(ShowLabels(drinks, picked));
    co_await engine::WaitSeconds(0.6);
    GameObject* drink = drinks[size_t(picked)].get();
    if (PsEffectAnimation* trail = psTrailEffect.get(); trail && drink && scoreTarget)
        trail->OnPlayTextFeedbackAnimation(drink->transform(), scoreTarget->transform(),
                                           [this] { OnAddMultipleidAmount(); });
    else
        OnAddMultipleidAmount();
}

void GamePlayManager::OnTextAddAnimtion() {
    StartRoutine(PlayTextAnimation(tokenManager.rewardRealValue));
}

// The round closes as the last count-up starts. PlayTextAnimation does not look at gameStarted, so
// it runs on to the full product.
void GamePlayManager::OnAddMultipleidAmount() {
    StartRoutine(PlayTextAnimation(tokenManager.multiPliedAmount));
    FinishGame();
}

// Both count-ups start from currentText; when they run together the later one's writes win.
engine::Routine GamePlayManager::PlayTextAnimation(float token) {
    // Progress t grows by textAnimSpeed per second, so speed 1 takes about one second. currentText
    // is not moved on between counts: with it at 0 the base runs from 0 to 12.50 and the product
    // from 0 to 50, not from 12.50 to 62.50.
    for (float t = 0;; t += float(engine::Time::deltaTime()) * textAnimSpeed) {
        if (engine::Text* text = scoreText.get())
            text->SetText(GlobalUtils::F2(currentText + token * std::clamp(t, 0.0f, 1.0f)));
        // Tested after the write, so the clamped end value is on the label before the loop stops.
        if (t >= 1) break;
        co_await engine::NextFrame{};
    }
}

void GamePlayManager::FinishGame() {
    // Both the timer and the last pick lead here; clearing gameStarted makes sure the kit is
    // finished once.
    if (!gameStarted) return;
    gameStarted = false;
    isTapPossible = false;
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

}  // namespace client::lumfest
