/*
 * Plays a poster-matching game whose result is fixed before the first tap. Start draws the winner
 * and builds the shuffled sequence in tapIndex, and each accepted tap takes the next entry,
 * whichever slot was hit. OnButtonClick locks input and starts Reveal, which lights the poster,
 * advances currentTapIndex and either unlocks input or calls OnGameWin. The win then leads through
 * the reward trail to the count-up on the score board.
 */
#include "client/bonus/games_a/velvetto/VelvettoPosterGame.h"

#include <algorithm>

#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/frame/RewardTrail.h"
#include "client/core/GlobalUtils.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace client::velvetto {

namespace {

using engine::GameObject;

}  // namespace

// The names are also part of the poster sprite names and of the scene's object names, so renaming
// one here changes which art is looked up.
const char* LadyName(LadyId id) {
    switch (id) {
        case LadyId::LadyRight:
            return "LadyRight";
        case LadyId::LadyTop:
            return "LadyTop";
        case LadyId::LadyLeft:
            return "LadyLeft";
        case LadyId::None:
            break;
    }
    return "None";
}

std::vector<SelectedLadyData> VT_GamePlayManager::SetTapIndex(const std::vector<int>& counts,
                                                              int win) {
    std::vector<SelectedLadyData> list;
    for (size_t i = 0; i < counts.size(); ++i) {
        // With four posters a losing lady loses at least one and keeps three at most. With one or
        // two posters exactly one is taken away, which avoids a reversed random range.
        const int p = counts[i];
        // Every other lady lacks at least one of her posters.
        const int entries = int(i) == win ? p : p - (p > 2 ? engine::Random::Range(1, p - 2) : 1);
        // The position in counts becomes the LadyId, so ladies must be listed in enum order. A
        // losing lady lacks her highest poster numbers, and a count of zero or less adds nothing.
        for (int k = 0; k < entries; ++k) list.push_back({LadyId(int(i)), k});
    }
    engine::Random::Shuffle(list);
    return list;
}

void VT_GamePlayManager::Awake() {
    instance = this;
    currentTapIndex = 0;
    BindTaps(tapButtons, [this](GameObject* tapped) { OnButtonClick(tapped); });
}

void VT_GamePlayManager::Start() {
    isTapEnabel = true;
    const int total = int(ladies.size());
    girlsRewardData.clear();
    // The winner must be known before the amounts and the sequence below, as both depend on it. An
    // empty list skips the draw.
    winIndex = total > 0 ? engine::Random::Range(0, total - 1) : 0;
    // The losing amounts are for show: with 25 tokens they lie between 12.5 and 37.5, while the
    // win pays out tokenAmount.
    for (int i = 0; i < total; ++i)
        girlsRewardData.push_back(
            i == winIndex ? tokenAmount
                          : engine::Random::Range(0.5f * tokenAmount, 1.5f * tokenAmount));
    std::vector<int> counts;
    for (const Lady& lady : ladies) counts.push_back(lady.winCount);
    if (total > 0) winLady = ladies[size_t(winIndex)].myid;
    tapIndex = SetTapIndex(counts, winIndex);
    // One entry per slot is needed, since OnButtonClick uses a slot's position in tapButtons as
    // the index here.
    selectedLadyID.assign(tapButtons.size(), LadyId::None);
    for (size_t i = 0; i < ladies.size(); ++i) {
        ladies[i].selectedTime = 0;
        if (engine::Text* text = ladies[i].text.get())
            text->SetText(GlobalUtils::F2(girlsRewardData[i]));
    }
    for (auto& group : lightGroups)
        for (auto& light : group)
            if (GameObject* go = light.get()) go->SetActive(false);
}

void VT_GamePlayManager::OnButtonClick(GameObject* slot) {
    const auto found =
        std::find(tapButtons.begin(), tapButtons.end(), engine::Ref<GameObject>(slot));
    if (found == tapButtons.end() || !isTapEnabel) return;
    const int index = int(found - tapButtons.begin());
    if (selectedLadyID[size_t(index)] != LadyId::None) return;
    if (currentTapIndex >= int(tapIndex.size())) return;
    // Input stays locked until Reveal has advanced currentTapIndex; a tap in between would hand
    // out the same poster twice.
    isTapEnabel = false;
    const SelectedLadyData entry = tapIndex[size_t(currentTapIndex)];
    selectedLadyID[size_t(index)] = entry.currentLadyId;
    // Lady and poster number form the sprite name, for example velvetto_poster_LadyTop_2.
    if (GameObject* poster = slot->Find("Poster")) {
        poster->SetActive(true);
        if (auto* art = poster->GetComponent<engine::Image>())
            art->sprite = std::string("velvetto_poster_") + LadyName(entry.currentLadyId) + "_" +
                          std::to_string(entry.posterindex);
    }
    if (auto* target = slot->GetComponent<BonusTapTarget>()) target->SetTappable(false);
    StartRoutine(Reveal(index, entry));
}

engine::Routine VT_GamePlayManager::Reveal(int, SelectedLadyData entry) {
    co_await engine::WaitSeconds(kRevealTime);
    const int lady = int(entry.currentLadyId);
    // A missing light is skipped, and the find below still counts.
    if (lady < int(lightGroups.size()) && entry.posterindex < int(lightGroups[size_t(lady)].size()))
        if (GameObject* light = lightGroups[size_t(lady)][size_t(entry.posterindex)].get())
            light->SetActive(true);
    ++currentTapIndex;
    Lady& found = ladies[size_t(lady)];
    ++found.selectedTime;
    engine::Transcript::Emit("poster reveal", {{"lady", LadyName(entry.currentLadyId)},
                                               {"poster", entry.posterindex},
                                               {"found", std::to_string(found.selectedTime) + "/" +
                                                             std::to_string(found.winCount)}});
    // Only the winner's set is complete, so the others never reach their winCount. On a win input
    // stays locked, which ends the game.
    if (found.selectedTime == found.winCount)
        OnGameWin(entry.currentLadyId);
    else
        isTapEnabel = true;
}

void VT_GamePlayManager::OnGameWin(LadyId lady) {
    won = true;
    engine::Transcript::Emit("poster win",
                             {{"lady", LadyName(lady)}, {"amount", GlobalUtils::F2(tokenAmount)}});
    Lady& winner = ladies[size_t(int(lady))];
    RewradCollectAnimation* trail = rewradCollectAnimation.get();
    // The count-up starts when the trail reports back, or at once if the trail or either of its
    // end points is missing.
    if (trail && winner.text && scoreBoard)
        trail->OnPlayTextFeedbackAnimation(winner.text->transform(), scoreBoard->transform(),
                                           [this] { StartRoutine(StartTextAnimation()); });
    else
        StartRoutine(StartTextAnimation());
    // The winner's slots light up right away, without waiting for the trail.
    for (size_t i = 0; i < tapButtons.size(); ++i)
        if (selectedLadyID[i] == lady)
            if (GameObject* slot = tapButtons[i].get())
                if (GameObject* line = slot->Find("HighLight")) line->SetActive(true);
}

engine::Routine VT_GamePlayManager::StartTextAnimation() {
    // The text is written before the exit test, so the last pass shows the full amount even when a
    // frame overshoots 1. At t = 0.4 a win of 25 shows 10. The loop ends only if animationSpeed is
    // above zero.
    for (float t = 0;; t += float(engine::Time::deltaTime()) * animationSpeed) {
        if (engine::Text* text = scoreBoard.get())
            text->SetText(GlobalUtils::F2(tokenAmount * std::clamp(t, 0.0f, 1.0f)));
        if (t >= 1) break;
        co_await engine::NextFrame{};
    }
}

}  // namespace client::velvetto
