/*
 * Covers winning reel cells with animated copies and uncovers them again. Pools are filled per
 * column when symbols are loaded or appended. The play methods then look up a copy of the wanted
 * code in the cell's column, switch off the cell's picture and move the copy onto it. They share
 * two lists, the pools and the pictures switched off, and the reset walks both to bring the cells
 * back.
 */
#include "client/slots/SlotWinSymbolController.h"

#include <algorithm>
#include <cctype>

#include "client/slots/SlotData.h"
#include "client/slots/SlotIconSetter.h"
#include "client/slots/SlotWinSymbolPrefab.h"
#include "client/slots/SymbolScript.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace client {

// Only the icon's side is upper-cased, so the codes passed in must already be upper case: an icon
// code "bonus" matches "BONUS" but not "Bonus".
bool IconIsOneOf(const SlotIconData& icon, std::initializer_list<std::string_view> codes) {
    auto upper = [](std::string s) {
        // The unsigned char parameter matters, since toupper is undefined for negative values
        // other than EOF.
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        return s;
    };
    const std::string code = upper(icon.code), type = upper(icon.iconType.name);
    return std::any_of(codes.begin(), codes.end(),
                       [&](std::string_view c) { return c == code || c == type; });
}

engine::GameObject* SlotWinSymbolController::Container() const {
    return transformWinSymbolContainer ? transformWinSymbolContainer.get() : gameObject();
}

void SlotWinSymbolController::AddCopies(std::vector<engine::Ref<SlotWinSymbolPrefab>>& pool,
                                        const std::string& code, int count) const {
    const SlotIconSetter* setter = SlotIconSetter::Instance.get();
    if (!setter || !setter->slotDataSO) return;
    // The catalogue logs a code it does not know.
    const engine::GameObject* templ = setter->slotDataSO->GetSlotWinSymbolObject(code);
    if (!templ) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* copy = engine::Instantiate(templ, Container());
        auto* symbol = copy->GetComponent<SlotWinSymbolPrefab>();
        if (!symbol) symbol = copy->AddComponent<SlotWinSymbolPrefab>();
        // Lookups compare this code, and being hidden is what marks a copy as free, so both are
        // set before the copy joins the pool.
        symbol->Code = code;
        symbol->Hide();
        pool.emplace_back(symbol);
    }
}

void SlotWinSymbolController::LoadWinningSymbols(const std::vector<SlotIconData>& slotSymbolList,
                                                 int columnCount, int rowCount) {
    // Drops only the references. Copies of an earlier load are destroyed by DestroyWinningSymbols,
    // which finds them through this list and so has to run before it is emptied.
    winningAnimatedSymbolList.clear();
    if (columnCount <= 0) return;
    for (int c = 0; c < columnCount; ++c) {
        auto& pool = winningAnimatedSymbolList.emplace_back();
        for (const SlotIconData& icon : slotSymbolList) {
            // A normal win takes one row per column, so one copy is enough there. With 3 rows, ten
            // ordinary symbols and one scatter make 10 + 3 = 13 copies per column. Unlike the
            // built-in codes, extraUseSymbolList is compared as written, case included.
            const bool perRow = IconIsOneOf(icon, {"SCATTER", "SCATTERFS", "BONUS"}) ||
                                std::find(extraUseSymbolList.begin(), extraUseSymbolList.end(),
                                          icon.code) != extraUseSymbolList.end();
            AddCopies(pool, icon.code, perRow ? rowCount : 1);
        }
    }
}

void SlotWinSymbolController::AppendWinningSymbols(const std::string& symbolCode, int columnCount,
                                                   int rowCount) {
    // Grows the list but never shrinks it, so columns already loaded keep their copies. Appending
    // the same code again adds a second set.
    if (int(winningAnimatedSymbolList.size()) < columnCount)
        winningAnimatedSymbolList.resize(size_t(columnCount));
    for (int c = 0; c < columnCount; ++c)
        AddCopies(winningAnimatedSymbolList[c], symbolCode, rowCount);
}

void SlotWinSymbolController::DestroyWinningSymbols() {
    for (auto& pool : winningAnimatedSymbolList)
        for (auto& symbol : pool)
            if (symbol) engine::Destroy(symbol->gameObject());
    winningAnimatedSymbolList.clear();
}

int SlotWinSymbolController::ReelCount() {
    const SlotIconSetter* setter = SlotIconSetter::Instance.get();
    return setter ? int(setter->reelData.size()) : 0;
}

const std::vector<engine::Ref<SymbolScript>>& SlotWinSymbolController::VisibleCells(int reelIndex) {
    // Static, so the returned reference stays valid after the call. The range check below also
    // covers a missing setter: ReelCount is then 0 and Instance is not dereferenced.
    static const std::vector<engine::Ref<SymbolScript>> none;
    if (reelIndex < 0 || reelIndex >= ReelCount()) return none;
    return SlotIconSetter::Instance->reelData[reelIndex].symbolVisible;
}

void SlotWinSymbolController::ShowOver(SlotWinSymbolPrefab* copy, SymbolScript* cell) {
    if (engine::SpriteRenderer* picture = cell->spriteRenderer.get()) {
        picture->SetEnabled(false);
        // This entry is what lets ResetSymbolAnimationState switch the picture on again. A cell
        // without a picture still gets its copy.
        winningReelSymbolList.emplace_back(picture);
    }
    copy->transform()->SetPosition(cell->transform()->position());
    copy->Show();
}

void SlotWinSymbolController::PlayWinningAnimation(
    const std::vector<int>& winningSymbolIndexList,
    const std::vector<std::vector<SlotIconData>>& slotWinningMatrix) {
    // Frees the copies of the previous win first, as the lookup below may return a copy that is
    // already shown and move it.
    ResetSymbolAnimationState();
    for (int c = 0; c < int(winningSymbolIndexList.size()); ++c) {
        const int row = winningSymbolIndexList[c];
        // For {1, -1, 0}, column 0 plays its row 1, column 1 is skipped and column 2 plays its row
        // 0.
        if (row < 0 || c >= int(slotWinningMatrix.size()) ||
            row >= int(slotWinningMatrix[c].size()))
            continue;
        const auto& cells = VisibleCells(c);
        SymbolScript* cell = row < int(cells.size()) ? cells[row].get() : nullptr;
        // The code comes from the result matrix; the cell gives only the position and the picture
        // to hide.
        SlotWinSymbolPrefab* copy = GetAnimationSymbolObject(c, slotWinningMatrix[c][row].code);
        if (cell && copy) ShowOver(copy, cell);
    }
}

void SlotWinSymbolController::PlaySpecialSymbolAnimation(const std::string& specialSymbolCode,
                                                         bool stopAllWinningSymbolAnimation) {
    // Without the reset, the special copies join the win already showing. The search passes over
    // shown copies, so none of those is moved.
    if (stopAllWinningSymbolAnimation) ResetSymbolAnimationState();
    for (int c = 0; c < ReelCount(); ++c)
        for (const auto& ref : VisibleCells(c)) {
            SymbolScript* cell = ref.get();
            if (!cell || cell->Code != specialSymbolCode) continue;
            if (auto* copy = GetAnimationSpecialSymbolObject(c, specialSymbolCode))
                ShowOver(copy, cell);
        }
}

void SlotWinSymbolController::PlaySpecialSymbolAnimation(const std::string& specialSymbolCode,
                                                         const std::string& dynamicSymbolCode) {
    ResetSymbolAnimationState();
    for (int c = 0; c < ReelCount(); ++c)
        for (const auto& ref : VisibleCells(c)) {
            SymbolScript* cell = ref.get();
            if (!cell || cell->Code != specialSymbolCode || cell->DynamicCode != dynamicSymbolCode)
                continue;
            // The pool is searched for the replaced symbol's code. If its free copies in the
            // column run out, further matching cells keep their own picture.
            if (auto* copy = GetAnimationSpecialSymbolObject(c, dynamicSymbolCode))
                ShowOver(copy, cell);
        }
}

void SlotWinSymbolController::ResetSymbolAnimationState() {
    for (auto& picture : winningReelSymbolList)
        if (picture) picture->SetEnabled(true);
    // Emptied so that the next reset does not switch on a picture that was hidden for another
    // reason since.
    winningReelSymbolList.clear();
    for (auto& pool : winningAnimatedSymbolList)
        for (auto& symbol : pool)
            if (symbol) symbol->Hide();
}

SlotWinSymbolPrefab* SlotWinSymbolController::GetAnimationSymbolObject(
    int reelIndex, const std::string& code) const {
    if (reelIndex < 0 || reelIndex >= int(winningAnimatedSymbolList.size())) return nullptr;
    for (const auto& symbol : winningAnimatedSymbolList[reelIndex])
        if (symbol && symbol->Code == code) return symbol.get();
    return nullptr;
}

SlotWinSymbolPrefab* SlotWinSymbolController::GetAnimationSpecialSymbolObject(
    int reelIndex, const std::string& code) const {
    if (reelIndex >= 0 && reelIndex < int(winningAnimatedSymbolList.size()))
        for (const auto& symbol : winningAnimatedSymbolList[reelIndex])
            if (symbol && symbol->Code == code && !symbol->IsShown()) return symbol.get();
    engine::Log::Info("reelIndex: " + std::to_string(reelIndex) + ", animated symbol: " + code +
                      " not found!");
    return nullptr;
}

void SlotWinSymbolController::PlayNormalWinningAnimationDemo(const std::string& code) {
    for (int c = 0; c < ReelCount(); ++c) {
        const auto& cells = VisibleCells(c);
        // Columns with fewer than two visible cells are skipped. No reset runs first, so copies
        // and hidden pictures from earlier calls stay as they are.
        SymbolScript* cell = cells.size() > 1 ? cells[1].get() : nullptr;
        SlotWinSymbolPrefab* copy = GetAnimationSymbolObject(c, code);
        if (cell && copy) ShowOver(copy, cell);
    }
}

void SlotWinSymbolController::PlaySpecialWinningAnimationDemo(
    const std::string& specialSymbolCode) {
    // Cells are served from the top: with 3 free copies and 4 visible cells, the fourth keeps its
    // picture.
    for (int c = 0; c < ReelCount(); ++c)
        for (const auto& ref : VisibleCells(c))
            if (SymbolScript* cell = ref.get())
                if (auto* copy = GetAnimationSpecialSymbolObject(c, specialSymbolCode))
                    ShowOver(copy, cell);
}

}  // namespace client
