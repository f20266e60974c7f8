#pragma once

#include <memory>
#include <vector>

#include "client/core/GlobalData.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class LineRenderer;
class Text;
}  // namespace engine

namespace client {

// A game's pay-line look: the two line templates and the palette.
struct WinLineSO {
    float lineWidth = 0;                          // not read: the controller's payLineWidth decides
    engine::Ref<engine::GameObject> lineRendObj;  // animated line
    engine::Ref<engine::GameObject> simpleLineRendObj;  // plain line
    std::vector<engine::Color> gradient;                // not read
    std::vector<engine::Color> colorList;               // pay line i takes entry i modulo size
};

// One anchor per reel column at the centre of each cell, for the first four rows, and the
// optional ends of a line.
struct WinLinePositions {
    engine::Ref<engine::Transform> lineStartPos;
    std::vector<engine::Ref<engine::Transform>> row_0, row_1, row_2, row_3;
    engine::Ref<engine::Transform> lineEndPos;

    static constexpr int kRowCount = 4;
    // The anchors of row 0 to kRowCount - 1.
    std::vector<engine::Ref<engine::Transform>>& Row(int row);
    const std::vector<engine::Ref<engine::Transform>>& Row(int row) const {
        return const_cast<WinLinePositions*>(this)->Row(row);
    }
    // Null for a row without anchors or a column past the row's end.
    engine::Transform* Anchor(int row, int column) const;
};

// Draws pay lines across the reels: one reused line for the line-by-line routines, or one
// line per pay line at once; each draw ducks the music under "PAYLINE_MATCH".
class SlotWinLineController : public engine::Behaviour {
  public:
    float lineEdgePadding = 0.95f;
    engine::Ref<engine::GameObject> lineParent;
    std::shared_ptr<WinLineSO> winLineSO;
    WinLinePositions winLinePositions;
    engine::Ref<engine::Text> paylineTxt;
    engine::Ref<engine::LineRenderer> lineRend;
    std::vector<engine::Ref<engine::GameObject>> lineObjectList;
    std::vector<engine::Color> lineColorList;
    bool useAnimatedWinningLineObject = true;
    float payLineWidth = GlobalData::isGameInPortraitMode ? 0.05f : 0.1f;

    void SetColorList(int payLineCount);
    // White for an index without a colour (no palette, or the list not built yet).
    engine::Color GetLineColor(int index) const;
    void DrawSingleWinLineRed(int payLineIndex);
    void DrawMultipleWinLineRed(const std::vector<int>& payLineIndexList);
    void ClearLineRend();

    // The points of a pay line of the game's table: one per column with an anchor, plus a
    // start and an end point at the height of the first and the last.
    std::vector<engine::Vec3> LinePoints(int payLineIndex) const;

  private:
    static void PlayPaylineSound();
    engine::LineRenderer* NewLine();
    void Shape(engine::LineRenderer* line, int payLineIndex) const;
};

}  // namespace client
