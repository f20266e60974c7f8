/*
 * Shows how near an icon is to its jackpot as a bar that fills with the icon's count. Set-up uses
 * iconCode to find the icon's id, the jackpot's code and the threshold; count updates are then
 * read by that id and resets matched by that code. occurrenceValue holds the count last shown.
 */
#include "client/slots/JackpotIconProgressPanel.h"

#include <algorithm>
#include <cstdint>

#include "client/core/Classes.h"
#include "client/slots/SlotGamePopups.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"

namespace client {

namespace {
constexpr const char* kFillTweenId = "jackpot_progress";
}  // namespace

void JackpotIconProgressPanel::Awake() {
    InitFunction();
}

void JackpotIconProgressPanel::Start() {
    SlotGameJackpotWinPopup::resetJackpotIconProgressBar.Add(
        this, [this](const std::string& code) { ResetProgressBar(code); });
}

void JackpotIconProgressPanel::InitFunction() {
    if (imgProgressBar) imgProgressBar->SetFillAmount(0);
    if (!Classes::instance) return;
    const Classes& store = *Classes::instance;
    for (const SlotGamePayTableData& row : store.slotGamePayTableDataList) {
        if (row.icon.code != iconCode) continue;
        iconId = row.icon.id;
        break;
    }
    for (const SlotGameRuleData& rule : store.slotGameRuleDataList) {
        if (rule.gameIcon.code != iconCode) continue;
        // Replaces an id found in the pay table, so the rule list wins.
        iconId = rule.gameIcon.id;
        break;
    }
    for (const SlotGameJackpotDetailCodeData& detail : store.slotGameJackpotDetailCodeData) {
        if (detail.icon.code != iconCode) continue;
        jackpotCode = detail.code;
        // "GREATER_THAN" 5 needs 6 icons; with another operator 5 are enough.
        thresholdValue = detail.iconAppears + (detail.operator_ == "GREATER_THAN" ? 1 : 0);
        break;
    }
}

float JackpotIconProgressPanel::FillFor(int count) const {
    // Avoids a division by zero; otherwise 3 of 6 fills half the bar.
    if (thresholdValue <= 0) return 0;
    return std::clamp(float(count) / float(thresholdValue), 0.0f, 1.0f);
}

void JackpotIconProgressPanel::UpdateJackpotIconProgress(const std::string& jackpotIconCountJson) {
    engine::Log::Debug("UpdateJackpotIconProgress: " + jackpotIconCountJson);
    if (iconId.empty()) return;
    const auto parsed = engine::ParseJson(jackpotIconCountJson);
    if (!parsed || !parsed->is_object()) return;
    const auto it = parsed->find(iconId);
    if (it == parsed->end() || !it->is_number_integer()) return;
    int count = int(std::clamp<int64_t>(it->get<int64_t>(), 0, INT32_MAX));
    if (count == occurrenceValue) return;
    // The server starts counting again once the jackpot has paid: show the bar full until
    // the jackpot's pop-up empties it.
    if (count == 0 && occurrenceValue > 0) count = thresholdValue;
    // With a threshold of 6, a drop from 4 to 0 is stored as 6, so further zeros keep the bar full
    // until ResetProgressBar runs.
    occurrenceValue = count;
    TweenFill(FillFor(count));
}

void JackpotIconProgressPanel::ResetProgressBar(const std::string& code) {
    if (code != jackpotCode) return;
    engine::Log::Debug("ResetProgressBar " + code);
    occurrenceValue = 0;
    TweenFill(0);
}

void JackpotIconProgressPanel::TweenFill(float to) {
    engine::Image* bar = imgProgressBar.get();
    if (!bar) return;
    // The id includes this panel, so stopping its running tween leaves other panels' bars alone.
    const engine::TweenId id(kFillTweenId, this);
    engine::Tween::Kill(id);
    engine::Tween::FillAmount(bar, to, progressAniamtionSpeed).SetId(id);
}

}  // namespace client
