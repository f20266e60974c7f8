/*
 * Plays several bonus features from one spin one after another, using listBonusFeatureData as a
 * queue. The highlight step reads the front entry without removing it, requests its bonus data and
 * raises triggerSlotFeaturePopups; the pop-up step removes the entry and opens its pop-up or loads
 * the bonus. While entries remain, the pop-up step sets the two remain flags again so that both
 * steps run for the next one. Each path must end in a pop-up, a load or that event, or the
 * sequence stalls.
 */
#include "client/slots/RajmoraSlotController.h"

#include <algorithm>

#include "client/bonus/frame/BonusGameLoaderInterface.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "client/slots/SlotData.h"
#include "client/slots/SlotGamePopups.h"
#include "client/slots/SlotIconSetter.h"
#include "client/slots/SlotWinLineController.h"
#include "client/slots/SlotWinSymbolController.h"
#include "client/slots/SymbolScript.h"
#include "engine/Log.h"
#include "engine/Transcript.h"

namespace client {

namespace {

constexpr double kHighlightSeconds = 2.0;

void PlaySound(const std::string& name) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(name);
}

}  // namespace

void RajmoraSlotController::Awake() {
    SlotController::Awake();
    triggerCustomBonusHighlightAction.Add(this, [this] { ShowWinningBonusSymbols(); });
    triggerCustomBonusWinPopupAction.Add(this, [this] { ShowBonusWinPopup(); });
}

void RajmoraSlotController::OnEnable() {
    SlotController::OnEnable();
    const Classes* store = Classes::instance.get();
    // Only the controller that is the current instance registers codes, so a second one adds
    // nothing.
    if (instance.get() != this || !store || !winSymbolController) return;
    const auto& structure = store->slotGameStructureDetailsRes;
    std::vector<std::string> codes = {"B1", "B2", "B3", "BONUS"};
    const auto& rules = store->slotGameRuleDataList;
    // SCATTER is added only when no rule of this game has that icon: a game with a scatter rule
    // registers four codes here, one without registers five.
    if (std::none_of(rules.begin(), rules.end(),
                     [](const auto& rule) { return rule.gameIcon.code == "SCATTER"; }))
        codes.emplace_back("SCATTER");
    for (const std::string& code : codes)
        winSymbolController->AppendWinningSymbols(code, structure.column, structure.row);
}

void RajmoraSlotController::ShowWinningBonusSymbols() {
    ActiveTranslucentPanelForSlotFrame(true);
    // Two highlights running at once would each raise the pop-up event and move the sequence on
    // twice.
    if (highlight_.IsRunning()) StopRoutine(highlight_);
    PlaySound(GlobalAudio::bonusSymbolHilight);
    // Started last: a routine that ends at once has already moved the sequence on.
    highlight_ = StartRoutine(BonusHighlightRoutine());
}

// With a feature waiting, it runs two animations of 2 s each and raises the event after about 4 s.
// With an empty list it skips both waits, clears the highlight and raises the event at once.
engine::Routine RajmoraSlotController::BonusHighlightRoutine() {
    if (!listBonusFeatureData.empty()) {
        // A copy, because the list may change during the waits; symbol refers into this copy and
        // so stays valid until the routine ends.
        const FeatureData feature = listBonusFeatureData.front();
        const std::string& symbol = feature.icon.code;
        // Set before the request below, so the request goes out with this feature's session
        // already in place.
        GlobalData::gameFeaturePlaySessionId = feature.gameFeaturePlaySessionId;
        BonusGameLoaderInterface* loader = BonusGameLoaderInterface::Instance.get();
        // -1 stands for both no loader and no entry for the code; the highlight still plays, but
        // no data is requested.
        const int index = loader ? loader->GetBonusGameIndex(feature.code) : -1;
        if (index != -1) loader->CallBonusGameAPI(index);
        engine::Transcript::Emit("slot bonus feature",
                                 {{"code", feature.code},
                                  {"index", index},
                                  {"left", int64_t(listBonusFeatureData.size()) - 1}});
        if (SlotWinLineController* lines = winLineController.get()) lines->ClearLineRend();
        if (SlotWinSymbolController* symbols = winSymbolController.get())
            symbols->PlaySpecialSymbolAnimation(symbol, "BONUS");
        PlaySound("LAND_" + feature.code);
        co_await engine::WaitSeconds(kHighlightSeconds);

        const SlotDataSO* data = slotIconSetter && slotIconSetter->slotDataSO
                                     ? slotIconSetter->slotDataSO.get()
                                     : nullptr;
        if (slotIconSetter) {
            // Puts the bonus symbol's own pictures back on each visible cell that shows it, before
            // the second animation. Without slot data the cell keeps the pictures it has and only
            // switches to the normal one.
            for (const ReelData& reel : slotIconSetter->reelData)
                for (const auto& ref : reel.symbolVisible) {
                    SymbolScript* cell = ref.get();
                    if (!cell || cell->Code != symbol) continue;
                    cell->DynamicCode = symbol;
                    if (data) {
                        cell->normalIcon = data->GetSymbolSpriteFromCode(symbol, false);
                        cell->blurIcon = data->GetSymbolSpriteFromCode(symbol, true);
                    }
                    cell->ChangeToNormalIcon();
                }
        }
        if (SlotWinLineController* lines = winLineController.get()) lines->ClearLineRend();
        if (SlotWinSymbolController* symbols = winSymbolController.get())
            symbols->PlaySpecialSymbolAnimation(symbol, true);
        co_await engine::WaitSeconds(kHighlightSeconds);
    }
    if (SlotWinSymbolController* symbols = winSymbolController.get())
        symbols->StopAllWinningSymbolAnimation();
    // The overlay is taken down before the event, so whatever the event opens does not start
    // beneath it.
    ActiveTranslucentPanelForSlotFrame(false);
    triggerSlotFeaturePopups.Invoke();
}

void RajmoraSlotController::ShowBonusWinPopup() {
    if (listBonusFeatureData.empty()) {
        triggerSlotFeaturePopups.Invoke();
        return;
    }
    // Copied before the erase, which destroys the string it comes from.
    const std::string code = listBonusFeatureData.front().code;
    listBonusFeatureData.erase(listBonusFeatureData.begin());
    // The next feature follows the same way once this bonus is back.
    if (!listBonusFeatureData.empty()) {
        // With three features, the first and second calls leave entries behind and set both flags;
        // the third empties the list and leaves the flags alone.
        isBonusSymbolHighlightCallRemain = true;
        isBonusGamePopupCallRemain = true;
    }
    for (const auto& entry : bonusWinPopupList) {
        if (entry.bonusGameCode != code) continue;
        // An entry whose pop-up is gone doesn't end the search: a later entry with the same code
        // can serve, otherwise the loader below does.
        if (SlotGameBonusPopup* popup = entry.bonusWinPopup.get()) {
            popup->OpenPopup(0, code);
            return;
        }
    }
    // No pop-up of its own: the bonus still goes to the loader as a start would send it, and
    // with no entry the sequence goes on instead of waiting for a start that never comes.
    engine::Log::Warning("No bonus pop-up for " + code);
    BonusGameLoaderInterface* loader = BonusGameLoaderInterface::Instance.get();
    const int index = loader ? loader->GetBonusGameIndex(code) : -1;
    if (index == -1)
        triggerSlotFeaturePopups.Invoke();
    else
        loader->LoadBonusGame(index);
}

}  // namespace client
