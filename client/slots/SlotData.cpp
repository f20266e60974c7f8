/*
 * Resolves server symbol codes to catalogue entries. Each lookup maps the code through LookupKey
 * and lets Search return the first match; Find adds a log line on a miss. Returned pointers refer
 * into the catalogue and last only while its lists are unchanged.
 */
#include "client/slots/SlotData.h"

#include <string_view>

#include "engine/Log.h"

namespace client {

namespace {

// The free-spin scatter and the multiplying wild look like their plain symbols.
std::string_view LookupKey(std::string_view code) {
    // Entries must be listed under the plain code, since SCATTERFS itself is never searched for.
    if (code == "SCATTERFS") return "SCATTER";
    if (code == "WILDMULTIPLIER") return "WILD";
    return code;
}

// Reels look symbols up every few frames: the first letter rules most entries out.
bool SameCode(const std::string& code, std::string_view key) {
    return code.size() == key.size() && code[0] == key[0] && code == key;
}

bool Matches(const SymbolData& s, std::string_view key) {
    // The emptiness test must come first: SameCode reads key[0], and an empty key would match
    // entries without an optional code.
    return !key.empty() && (SameCode(s.symbolCode, key) || SameCode(s.symbolOptionalCode, key));
}

}  // namespace

const SymbolData* SlotDataSO::Find(const std::string& code, bool withDynamicBonus) const {
    const std::string_view key = LookupKey(code);
    if (const SymbolData* s = Search(key, withDynamicBonus)) return s;
    engine::Log::Info("No symbol code found for : " + std::string(key));
    return nullptr;
}

const SymbolData* SlotDataSO::Search(std::string_view key, bool withDynamicBonus) const {
    for (const auto* list : {&symbols, &extraSymbols})
        for (const SymbolData& s : *list)
            if (Matches(s, key)) return &s;
    // Tried last, so a listed symbol with the same code wins.
    if (withDynamicBonus && Matches(dynamicBonusSymbol, key)) return &dynamicBonusSymbol;
    return nullptr;
}

const SymbolData* SlotDataSO::FindSymbol(const std::string& code) const {
    return Search(LookupKey(code), true);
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
    // A miss is logged and counts as not dynamic.
    const SymbolData* s = Find(code, false);
    return s && s->isDynamicBonus;
}

}  // namespace client
