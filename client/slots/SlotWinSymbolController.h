#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "client/records/slots/SlotRecords.h"
#include "engine/GameObject.h"

namespace engine {
class SpriteRenderer;
}

namespace client {

class SlotWinSymbolPrefab;
class SymbolScript;

// The icon's code or its type name, upper-cased, is one of the codes.
bool IconIsOneOf(const SlotIconData& icon, std::initializer_list<std::string_view> codes);

// Lays animated copies of winning symbols over the reel cells, which hide meanwhile. The
// copies come from pools made once per game: one list per reel column, one copy per symbol,
// one per row for the special symbols that can show on every cell at once.
class SlotWinSymbolController : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> transformWinSymbolContainer;  // this object when unset
    std::vector<std::string> extraUseSymbolList;                  // codes pooled once per row
    std::vector<std::vector<engine::Ref<SlotWinSymbolPrefab>>> winningAnimatedSymbolList;
    std::vector<engine::Ref<engine::SpriteRenderer>> winningReelSymbolList;

    void LoadWinningSymbols(const std::vector<SlotIconData>& slotSymbolList, int columnCount,
                            int rowCount);
    void AppendWinningSymbols(const std::string& symbolCode, int columnCount, int rowCount);
    void DestroyWinningSymbols();

    // winningSymbolIndexList holds the winning row per column, negative where the column
    // takes no part; slotWinningMatrix is the result, column by column.
    void PlayWinningAnimation(const std::vector<int>& winningSymbolIndexList,
                              const std::vector<std::vector<SlotIconData>>& slotWinningMatrix);
    // Every visible cell showing the code gets a free copy.
    void PlaySpecialSymbolAnimation(const std::string& specialSymbolCode,
                                    bool stopAllWinningSymbolAnimation);
    // Every visible cell showing the code as a stand-in for dynamicSymbolCode gets a free copy
    // of dynamicSymbolCode.
    void PlaySpecialSymbolAnimation(const std::string& specialSymbolCode,
                                    const std::string& dynamicSymbolCode);
    // A string literal would otherwise pick the bool form.
    void PlaySpecialSymbolAnimation(const std::string& specialSymbolCode,
                                    const char* dynamicSymbolCode) {
        PlaySpecialSymbolAnimation(specialSymbolCode, std::string(dynamicSymbolCode));
    }
    void StopAllWinningSymbolAnimation() { ResetSymbolAnimationState(); }
    // Shows the hidden cells again and hides every copy.
    void ResetSymbolAnimationState();

    // The first copy of the code in the column, shown or not.
    SlotWinSymbolPrefab* GetAnimationSymbolObject(int reelIndex, const std::string& code) const;
    // The first copy of the code in the column that is not shown; none is logged.
    SlotWinSymbolPrefab* GetAnimationSpecialSymbolObject(int reelIndex,
                                                         const std::string& code) const;

    // Previews: the code on row 1 of every column; a free copy over every visible cell.
    void PlayNormalWinningAnimationDemo(const std::string& code);
    void PlaySpecialWinningAnimationDemo(const std::string& specialSymbolCode);

  private:
    engine::GameObject* Container() const;
    void AddCopies(std::vector<engine::Ref<SlotWinSymbolPrefab>>& pool, const std::string& code,
                   int count) const;
    // Hides the cell's picture and shows the copy in its place.
    void ShowOver(SlotWinSymbolPrefab* copy, SymbolScript* cell);
    // The visible cells of the column, top row first; empty without reels.
    static const std::vector<engine::Ref<SymbolScript>>& VisibleCells(int reelIndex);
    static int ReelCount();
};

}  // namespace client
