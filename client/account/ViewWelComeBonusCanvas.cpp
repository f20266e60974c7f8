/*
 * Shows a new player the two bonus amounts in shortened form and turns the collect tap into the
 * next sign-in step. OnWelComeBonus fills the labels, picks one of three panels and re-arms the
 * button. On_CollectBtnClick then works once, until the next OnWelComeBonus clears check.
 */
#include "client/account/ViewWelComeBonusCanvas.h"

#include <cstdio>

#include "client/account/LoginViewControl.h"
#include "client/core/ApiLoader.h"
#include "client/core/AudioManager.h"
#include "client/core/GlobalAudio.h"
#include "engine/Transcript.h"

namespace client {

namespace {

// At most two decimals, without trailing zeros: 1.5, 1.23, 2.
std::string Scaled(double value, const char* suffix) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    // The decimal point stops the stripping, so zeros of the whole part stay: 10,000 gives
    // "10.00", then "10.", then "10K".
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text + suffix;
}

}  // namespace

std::string ViewWelComeBonusCanvas::Amount(int64_t amount) {
    if (amount >= 1'000'000) return Scaled(double(amount) / 1'000'000, "M");
    if (amount >= 1'000) return Scaled(double(amount) / 1'000, "K");
    return std::to_string(amount);
}

void ViewWelComeBonusCanvas::OnWelComeBonus(int64_t gtNum, int64_t stNum, bool isIosActive) {
    check = false;
    totalGameToken = Amount(gtNum);
    totalSweepToken = Amount(stNum);
    for (auto* text : {&welcomeGTTxt, &onlyGameToken})
        if (*text) (*text)->SetText(totalGameToken);
    for (auto* text : {&welcomeSTTxt, &onlySweepToken})
        if (*text) (*text)->SetText(totalSweepToken);
    // At most one panel shows. isIosActive forces the game token panel whatever the amounts are;
    // otherwise two amounts of zero leave all three hidden.
    bool both = false, game = false, sweep = false;
    if (isIosActive)
        game = true;
    else if (gtNum > 0 && stNum > 0)
        both = true;
    else {
        game = gtNum > 0;
        sweep = stNum > 0;
    }
    if (gameSweepToken) gameSweepToken->SetActive(both);
    if (gameToken) gameToken->SetActive(game);
    if (sweepToken) sweepToken->SetActive(sweep);
    engine::Transcript::Emit("welcome bonus",
                             {{"game", totalGameToken}, {"sweep", totalSweepToken}});
}

void ViewWelComeBonusCanvas::On_CollectBtnClick() {
    // A second tap would start the game list chain again, so check is set before anything else
    // happens.
    if (check) return;
    check = true;
    engine::Transcript::Emit("welcome bonus collect");
    // The chain runs under the busy overlay, as after any sign-in.
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    if (LoginViewControl::instance) LoginViewControl::instance->CallGameListAPI();
    if (AudioManager::instance) AudioManager::instance->PlaySound(GlobalAudio::menuClose);
}

}  // namespace client
