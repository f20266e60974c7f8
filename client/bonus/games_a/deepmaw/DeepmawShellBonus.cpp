/*
 * Runs the shell bonus from the help screen to the finish. Start turns the server's total into a
 * list of amounts with a multiplier at its end, and tapList decides which entry a tap uncovers, so
 * the result does not depend on the shell chosen. A tap passes OnShellTap's guards, takes its
 * value from ButtonClick and shows it after a short delay. The running score and the multiplier
 * text live in Prefs, where the delayed displays read them. Update ends the round once the taps
 * are used up.
 */
#include "client/bonus/games_a/deepmaw/DeepmawShellBonus.h"

#include <algorithm>
#include <cmath>

#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/core/AudioManager.h"
#include "client/core/Cents.h"
#include "client/core/GlobalUtils.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client::deepmaw {

namespace {

using engine::GameObject;
using engine::Prefs;

void Play(const char* sound) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(sound);
}

void Punch(engine::Text* text, const std::string& value) {
    if (!text) return;
    text->SetText(value);
    engine::Tween::PunchScale(text->transform(), engine::Vec3::One() * 1.1f, 0.3f, 1, 0.5f);
}

}  // namespace

void GameManager::ResetScratch() {
    Prefs::SetFloat(kScoreKey, 0);
    Prefs::SetFloat(kTapScoreKey, 0);
    Prefs::SetString(kMultiplierKey, "");
}

void GameManager::Awake() {
    instance = this;
    // The revealed amounts add up to the total divided by the multiplier, so the finish is set to
    // the server's total instead of their sum.
    BonusKit::Attach(*this, bonusKit, kPopupDelay, BonusKit::FinishScore::ServerTotal);
    BindTaps(shells, [this](GameObject* tapped) { OnShellTap(tapped); });
    if (engine::Button* close = helpCloseButton.get())
        close->onClick.AddListener(this, [this] {
            // Opens the taps; until then OnShellTap returns at its isGameStarted check.
            GameStarted(true);
            HelpOut();
        });
}

void GameManager::OnEnable() {
    // Prefs outlive this object, so the score and multiplier texts are cleared on the way in as
    // well as on the way out.
    ResetScratch();
    isGameStarted = false;
}

void GameManager::OnDisable() {
    ResetScratch();
    Prefs::SetInt(kMultiplierIntKey, 0);
}

void GameManager::Start() {
    BonusKit::StartBonusMusic();
    BonusKit* kit = bonusKit.get();
    if (!kit) return;
    maximumTap = kit->ReadServerData(int(shells.size())).chances;
    tokensToGive = float(kit->data().total);
    if (maximumTap == 0) gameStarted = false;  // the kit has ended the round
    // The first shell always holds an amount; the multiplier comes at a later tap.
    tapList = {0};
    // With 4 taps the permutation covers 0 to 2 and is shifted to 1 to 3. A draw of 2, 0, 1 gives
    // tapList 0, 3, 1, 2, and since entry 3 is the multiplier, it turns up at the second tap.
    for (int i : engine::Random::Permutation(std::max(maximumTap - 1, 0))) tapList.push_back(i + 1);
    if (maximumTap == 0) tapList.clear();
    tapCounterToShowInBox = maximumTap;
    if (engine::Text* t = txt_Chance.get()) t->SetText(std::to_string(maximumTap));
    const int draw = engine::Random::Range(4, 6);
    multiplier = draw - 2;
    rewardList.clear();
    // For a total of 12, a multiplier of 3 and 4 taps, 12 / 3 = 4 is split into 3 amounts, and the
    // multiplier becomes the fourth entry.
    for (double piece : BonusKit::RandomSplit(kit->data().total / multiplier, maximumTap - 1))
        rewardList.push_back(float(piece));
    rewardList.push_back(float(multiplier));
    // The kit reveals in tap order; the multiplier's tap adds nothing to the score.
    std::vector<float> pieces;
    // Amounts 1, 2, 1 with tapList 0, 3, 1, 2 give the pieces 1, 0, 2, 1.
    for (int index : tapList)
        pieces.push_back(index + 1 == int(rewardList.size()) ? 0.0f : rewardList[size_t(index)]);
    kit->SetPieces(pieces);
    if (GameObject* help = helpScreen.get()) help->SetActive(true);
    Play("HELP_IN");
}

void GameManager::GameStarted(bool value) {
    isGameStarted = value;
}

void GameManager::HelpOut() {
    Play("HELP_OUT");
    if (GameObject* help = helpScreen.get()) help->SetActive(false);
}

bool GameManager::IsOpened(const GameObject* shell) const {
    return std::find(opened_.begin(), opened_.end(), engine::Ref<GameObject>(shell)) !=
           opened_.end();
}

void GameManager::OnShellTap(GameObject* shell) {
    if (!shell || IsOpened(shell) || !isGameStarted || !gameStarted || tapCount >= maximumTap)
        return;
    BonusKit* kit = bonusKit.get();
    // The kit has to accept the reveal before anything changes here: if it refuses, the shell
    // stays unopened and no tap is spent.
    if (!kit || !kit->RevealNext()) return;
    opened_.emplace_back(shell);
    const std::string value = ButtonClick();
    if (auto* target = shell->GetComponent<BonusTapTarget>()) target->SetTappable(false);
    engine::Transcript::Emit(
        "shell open", {{"shell", shell->name}, {"left", tapCounterToShowInBox}, {"value", value}});
    // The delayed call holds a reference that it checks again, since the shell may be gone when
    // the 0.3 seconds are over.
    engine::Ref<GameObject> ref = shell;
    Invoke("ShellText_" + shell->name, 0.3, [ref, value] {
        if (GameObject* go = ref.get())
            if (auto* text = go->GetComponentInChildren<engine::Text>(true)) {
                text->SetText(value);
                text->gameObject()->SetActive(true);
            }
    });
}

std::string GameManager::ButtonClick() {
    --tapCounterToShowInBox;
    // The singular is used for 1 and also for 0 chances left.
    if (engine::Text* label = txt_labelChance.get())
        label->SetText(tapCounterToShowInBox > 1 ? "CHANCES" : "CHANCE");
    if (engine::Text* t = txt_Chance.get()) t->SetText(std::to_string(tapCounterToShowInBox));
    // Read before tapCount goes up, so the first tap uses tapList[0]. The caller has checked that
    // tapCount is below maximumTap, which is the length of tapList.
    const int index = tapList[size_t(tapCount)];
    const float v = rewardList[size_t(index)];
    ++tapCount;
    Play("SHIP_OPEN");
    // The multiplier is the last entry by position: an amount of 2.00 is still an amount.
    if (index + 1 == int(rewardList.size())) {
        isToken = false;
        Prefs::SetString(kMultiplierKey, std::to_string(int(v)) + "X");
        Invoke("MultiplierDisplay", 0.5, [this] {
            Play("SHIP_PAYOUT");
            Punch(txt_MultiplierBox.get(), Prefs::GetString(kMultiplierKey));
        });
        return Prefs::GetString(kMultiplierKey);
    }
    isToken = true;
    Prefs::SetFloat(kTapScoreKey, v);
    // The score is kept in cents, so many amounts add up exactly.
    Prefs::SetFloat(kScoreKey,
                    float(FromCents(AddCents(ToCents(Prefs::GetFloat(kScoreKey)), ToCents(v)))));
    // The score is read when the display fires, not when the shell is tapped: after two taps
    // within half a second, the first display already shows both amounts.
    Invoke("ScoreDisplay", 0.5, [this] {
        Play("SHIP_PAYOUT");
        Punch(txt_ScoreBox.get(), GlobalUtils::F2(Prefs::GetFloat(kScoreKey)));
    });
    return "+" + GlobalUtils::F2(v);
}

void GameManager::Update() {
    // The flag lets this run once, and the test for maximumTap keeps a round without chances from
    // finishing here.
    if (!isBonusGameOver && maximumTap > 0 && tapCount >= maximumTap) {
        isBonusGameOver = true;
        FinishGame();
    }
}

void GameManager::FinishGame() {
    if (!gameStarted) return;
    gameStarted = false;
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

}  // namespace client::deepmaw
