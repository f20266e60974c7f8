#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace client {

// One entry of a game's symbol catalogue. Pictures are sprite names.
struct SymbolData {
    std::string symbolName;
    std::string symbolCode;          // the server's code
    std::string symbolOptionalCode;  // a second code matching the same entry
    bool isDynamicBonus = false;     // a placeholder for the game's dynamic bonus symbol
    std::string normalIcon;
    std::string blurIcon;
    engine::Ref<engine::GameObject> slotWinSymbolObject;  // template of the animated win symbol
};

// The symbol catalogue of a game: server codes to pictures and win-symbol templates.
struct SlotDataSO {
    std::string themeName;
    std::string headerIcon;
    std::vector<SymbolData> symbols;       // the regular symbols; they fill the reels
    std::vector<SymbolData> extraSymbols;  // searched after `symbols`
    SymbolData dynamicBonusSymbol;         // an empty symbolCode: the game has none

    // Empty when the code is unknown (logged).
    std::string GetSymbolSpriteFromCode(const std::string& code, bool isBlur) const;
    // Null when the code is unknown (logged).
    engine::GameObject* GetSlotWinSymbolObject(const std::string& code) const;
    // The entry's own flag; the dynamic bonus symbol itself is not searched.
    bool IsSymbolDynamic(const std::string& code) const;
    // The entry GetSymbolSpriteFromCode reads, or null (not logged).
    const SymbolData* FindSymbol(const std::string& code) const;

  private:
    const SymbolData* Find(const std::string& code, bool withDynamicBonus) const;
    const SymbolData* Search(std::string_view key, bool withDynamicBonus) const;
};

// Theme pictures of a slot scene.
struct SlotGameSceneThemeSO {
    std::string spriteFreeSpinIndicatorButton;
    std::string spriteReelBGCurtain;  // put behind every reel
};

}  // namespace client
