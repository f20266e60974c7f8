/*
 * Drives one pot's amount label from two sources: the balance list read once in Start, and the
 * amounts that arrive by event while the component is enabled. Start picks the pot and stores its
 * jackpotCode, and until that is set event amounts are ignored. piggyAmount is the figure on the
 * label, also in the middle of a count, so each new count starts from what the player sees.
 */
#include "client/slots/JackpotScript.h"

#include <cstdio>

#include "client/core/Classes.h"
#include "client/slots/SlotAPIController.h"
#include "engine/Json.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"

namespace client {

namespace {

constexpr float kCountTime = 1.0f;
constexpr const char* kCountTweenId = "piggy_count";
constexpr const char* kShakeTweenId = "piggy_shake";

std::string TwoDecimals(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace

void JackpotScript::OnEnable() {
    subscription_ = SlotAPIController::apiJackpotResultSuccess.Add(
        this, [this](const std::string& json) { UpdateJackpotAmount(json); });
}

// The listener captures this, so it must be removed whenever the component is switched off.
void JackpotScript::OnDisable() {
    SlotAPIController::apiJackpotResultSuccess.Remove(subscription_);
    subscription_ = 0;
}

void JackpotScript::Start() {
    FetchJackpotValueFromInitAPI();
}

// With no store or no matching pot, the code stays as it was and the label isn't touched.
void JackpotScript::FetchJackpotValueFromInitAPI() {
    if (!Classes::instance) return;
    const std::string type = ToString(jackpotType);
    for (const SlotGameJackpotBalance& pot : Classes::instance->slotGameJackpotBalance) {
        if (pot.gameJackpot.code.find(type) == std::string::npos) continue;
        jackpotCode = pot.gameJackpot.code;
        piggyAmount = pot.tokens;
        ShowAmount(piggyAmount);
        return;
    }
}

void JackpotScript::UpdateJackpotAmount(const std::string& jackpotJson) {
    if (jackpotCode.empty()) return;
    const auto parsed = engine::ParseJson(jackpotJson);
    if (!parsed || !parsed->is_object()) return;
    const auto it = parsed->find(jackpotCode);
    if (it == parsed->end() || !it->is_number()) return;
    const double amount = it->get<double>();
    if (amount == piggyAmount) return;

    // A new figure replaces a count or shake still running, so the label never ends between
    // two targets or at a shaken scale.
    const engine::TweenId shakeId(kShakeTweenId, this), countId(kCountTweenId, this);
    engine::Tween::Kill(shakeId, true);
    engine::Tween::Kill(countId);
    engine::Tween::ShakeScale(transform(), kCountTime, 0.3f, 10, 90, true).SetId(shakeId);
    // Copied because each step overwrites piggyAmount: from 100 to 150, k = 0.5 shows 125.00.
    const double from = piggyAmount;
    engine::Tween::Float(this, 0, 1, kCountTime,
                         [this, from, amount](float k) {
                             piggyAmount = from + (amount - from) * k;
                             ShowAmount(piggyAmount);
                         })
        .SetId(countId)
        .OnComplete([this, amount] {
            // Sets the exact target, since the interpolated value may be off by a rounding error
            // and the equality test on the next answer would then start a needless count.
            piggyAmount = amount;
            ShowAmount(amount);
        });
}

void JackpotScript::ShowAmount(double amount) {
    if (piggyAmountTxt) piggyAmountTxt->SetText(TwoDecimals(amount));
}

}  // namespace client
