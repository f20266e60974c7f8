/*
 * Fills the reel cells with pictures from the symbol catalogue, random ones at first and a spin's
 * result later. symbolContent can supply slotDataSO, so LoadSymbolContent has to run before the
 * methods that read it; without a catalogue they return early or hand back something empty.
 * Symbols flagged as dynamic bonus share one code and picture, those of dynamicBonusSymbol, both
 * in the random fill and in the result.
 */
#include "client/slots/SlotIconSetter.h"

#include <algorithm>
#include <utility>

#include "client/slots/ReelScript.h"
#include "client/slots/SlotController.h"
#include "client/slots/SlotData.h"
#include "client/slots/SymbolScript.h"
#include "engine/Random.h"

namespace client {

void SlotIconSetter::LoadSymbolContent() {
    if (symbolContent) symbolContent(*this);
}

// Builds one shuffled strip in which the dynamic symbols collapse into a single code. With 10
// symbols, 3 of them dynamic, and a dynamicBonusSymbol code set, the strip holds 7 + 1 = 8 codes.
std::vector<std::string> SlotIconSetter::GetRandomSymbolStringListForReel() const {
    if (!slotDataSO) return {};
    std::vector<std::string> strip;
    for (const SymbolData& s : slotDataSO->symbols)
        if (!s.isDynamicBonus) strip.push_back(s.symbolCode);
    if (!slotDataSO->dynamicBonusSymbol.symbolCode.empty())
        strip.push_back(slotDataSO->dynamicBonusSymbol.symbolCode);
    // Sorted on one random key per code; equal keys keep the catalogue order.
    std::vector<std::pair<float, size_t>> keys;
    for (size_t i = 0; i < strip.size(); ++i) keys.emplace_back(engine::Random::Value(), i);
    std::sort(keys.begin(), keys.end());
    std::vector<std::string> shuffled;
    shuffled.reserve(strip.size());
    // Moving out of strip is fine because each index occurs in exactly one key.
    for (const auto& key : keys) shuffled.push_back(std::move(strip[key.second]));
    return shuffled;
}

void SlotIconSetter::SetRandomSymbolStringInReels() {
    // The list is built anew for each reel, so reels get the same codes, each shuffled separately.
    for (const auto& reel : slotReels)
        if (ReelScript* r = reel.get())
            r->SetRandomSymbolStringList(GetRandomSymbolStringListForReel());
}

void SlotIconSetter::SetRandomIconsOnReels() {
    if (!slotDataSO) return;
    const SlotDataSO& data = *slotDataSO;
    totalThemeSymbolCount = int(data.symbols.size());
    if (totalThemeSymbolCount == 0) return;
    auto fill = [&](const std::vector<engine::Ref<SymbolScript>>& cells) {
        for (const auto& ref : cells) {
            SymbolScript* cell = ref.get();
            if (!cell) continue;
            const SymbolData& entry =
                data.symbols[size_t(engine::Random::Range(0, totalThemeSymbolCount - 1))];
            const std::string& picture =
                entry.isDynamicBonus ? data.dynamicBonusSymbol.normalIcon : entry.normalIcon;
            // Both icons get the same picture, so a cell switched to blur before a result arrives
            // still shows the same symbol.
            cell->normalIcon = cell->blurIcon = picture;
            cell->ChangeToNormalIcon();
        }
    };
    for (const ReelData& reel : reelData) {
        fill(reel.symbolVisible);
        fill(reel.symbolNotVisible);
    }
}

void SlotIconSetter::SetReelResult(int index) {
    SlotController* controller = SlotController::instance.get();
    // A negative index must be rejected here, before the casts to size_t below turn it into a huge
    // number.
    if (!controller || !slotDataSO || index < 0) return;
    const auto& spin = controller->spinResult.spin;
    if (size_t(index) >= spin.size() || size_t(index) >= reelData.size()) return;
    const auto& column = spin[size_t(index)];
    const auto& cells = reelData[size_t(index)].symbolVisible;
    // Stops at the shorter of the two, so surplus cells keep their old symbol and surplus codes
    // are dropped.
    for (size_t row = 0; row < column.size() && row < cells.size(); ++row) {
        SymbolScript* cell = cells[row].get();
        if (!cell) continue;
        const std::string& code = column[row].code;
        cell->Code = code;
        std::string pictureCode = code;
        // Code keeps what the result sent, while the picture is looked up under the shared dynamic
        // code.
        if (slotDataSO->IsSymbolDynamic(code)) {
            cell->DynamicCode = slotDataSO->dynamicBonusSymbol.symbolCode;
            pictureCode = cell->DynamicCode;
        }
        cell->normalIcon = slotDataSO->GetSymbolSpriteFromCode(pictureCode, false);
        cell->blurIcon = slotDataSO->GetSymbolSpriteFromCode(pictureCode, true);
        cell->ChangeToBlurIcon();
    }
}

std::string SlotIconSetter::GetHeaderGameIcon() const {
    return slotDataSO ? slotDataSO->headerIcon : std::string();
}

}  // namespace client
