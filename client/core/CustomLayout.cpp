/*
 * Lays out a rectangle's active children as a grid in one pass. It collects them, derives columns
 * and rows from the constraint, limits these to what the children fill, and then writes each
 * child's anchors, pivot, size and position. No result is kept for later, so after Start a change
 * to the children or settings needs another SetLayoutVertical call.
 */
#include "client/core/CustomLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace client {

void CustomLayout::SetLayoutVertical() {
    engine::RectTransform* self = gameObject()->rectTransform();
    if (!self) return;
    std::vector<engine::RectTransform*> children;
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        engine::GameObject* child = gameObject()->GetChild(i);
        // Inactive children are left out of the count, so they leave no gap in the grid.
        if (child->activeSelf() && child->rectTransform())
            children.push_back(child->rectTransform());
    }
    const int count = int(children.size());
    if (count == 0) return;

    const engine::RectTransform::Rect rect = self->rect();
    const engine::Vec2 pitch = {cellSize.x + spacing.x, cellSize.y + spacing.y};
    int columns = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        // Rounds up: 7 children in 3 columns need 3 rows. The small subtraction keeps a rounding
        // error in an exact division from adding a row.
        rows = int(std::ceil(float(count) / float(columns) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = int(std::ceil(float(count) / float(rows) - 0.001f));
    } else {
        const float width = rect.width - padding.left - padding.right;
        const float height = rect.height - padding.top - padding.bottom;
        // One spacing is added because the last cell has no gap after it: width 320 with cells of
        // 100 and spacing 10 gives 330 / 110 = 3 columns.
        columns =
            pitch.x > 0 ? std::max(1, int(std::floor((width + spacing.x + 0.001f) / pitch.x))) : 1;
        rows =
            pitch.y > 0 ? std::max(1, int(std::floor((height + spacing.y + 0.001f) / pitch.y))) : 1;
    }

    // Cells per line along the start axis, then the columns and rows actually used.
    int perLine, usedColumns, usedRows;
    if (startAxis == Axis::Horizontal) {
        // With 2 children and room for 3 columns only 2 are used, and mirroring counts from those.
        perLine = std::clamp(columns, 1, count);
        usedColumns = perLine;
        usedRows = std::clamp(rows, 1, int(std::ceil(float(count) / float(perLine))));
    } else {
        perLine = std::clamp(rows, 1, count);
        usedRows = perLine;
        usedColumns = std::clamp(columns, 1, int(std::ceil(float(count) / float(perLine))));
    }
    const bool mirrorColumn =
        startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool mirrorRow = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    const int lastRowCount = count % usedColumns;
    const int lastRow = (count - 1) / usedColumns;

    for (int i = 0; i < count; ++i) {
        int column, row;
        if (startAxis == Axis::Horizontal) {
            column = i % perLine;
            row = i / perLine;
        } else {
            column = i / perLine;
            row = i % perLine;
        }
        if (mirrorColumn) column = usedColumns - 1 - column;
        if (mirrorRow) row = usedRows - 1 - row;
        float shift = 0;
        // With 7 children in 3 columns, filled by rows from the upper left, the last row holds one
        // child, and its shift of (3 - 1) * 0.5 = 1 column centres it.
        if (lastRowCount != 0 && i / usedColumns == lastRow)
            shift = std::max(float(usedColumns - lastRowCount) * 0.5f, 0.0f);
        engine::RectTransform* child = children[size_t(i)];
        // Equal anchors make sizeDelta the child's actual size. With anchor and pivot at the top
        // left, lower rows need a negative y.
        child->anchorMin = child->anchorMax = {0, 1};
        child->pivot = {0, 1};
        child->sizeDelta = cellSize;
        child->anchoredPosition = {padding.left + pitch.x * (float(column) + shift),
                                   -(padding.top + pitch.y * float(row))};
    }
}

}  // namespace client
