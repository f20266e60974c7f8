#include "client/slots/SlotData.h"

#include "engine/Log.h"

namespace client {

namespace {

// The free-spin scatter and the multiplying wild look like their plain symbols.
std::string LookupKey(const std::string& code) {
    std::string key = code == "SCATTERFS" ? "SCATTER" : code;
    if (key == "WILDMULTIPLIER") key = "WILD";
    return key;
}

bool Matches(const SymbolData& s, const std::string& key) {
    return !key.empty() && (s.symbolCode == key || s.symbolOptionalCode == key);
}

}  // namespace

const SymbolData* SlotDataSO::Find(const std::string& code, bool withDynamicBonus) const {
    const std::string key = LookupKey(code);
    for (const auto* list : {&symbols, &extraSymbols})
        for (const SymbolData& s : *list)
            if (Matches(s, key)) return &s;
    if (withDynamicBonus && Matches(dynamicBonusSymbol, key)) return &dynamicBonusSymbol;
    engine::Log::Info("No symbol code found for : " + key);
    return nullptr;
}

std::string SlotDataSO::GetSymbolSpriteFromCode(const std::string& code, bool isBlur) const {
    const SymbolData* s = Find(code, true);
    if (!s) return {};
    return isBlur ? s->blurIcon : s->normalIcon;
}

engine::GameObject* SlotDataSO::GetSlotWinSymbolObject(const std::string& code) const {
    const SymbolData* s = Find(code, true);
    return s ? s->slotWinSymbolObject.get() : nullptr;
}

bool SlotDataSO::IsSymbolDynamic(const std::string& code) const {
    const SymbolData* s = Find(code, false);
    return s && s->isDynamicBonus;
}

}  // namespace client
