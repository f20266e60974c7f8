#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"

namespace client {

// The numbered cells of a keno grid: the ticket's and the extra-ball screen's grids keep
// their cells the same way, each with its own cell type.

// A copy of the template under the container, named and numbered by its number, its button
// tapping the cell; `place` sizes or moves the copy before its cell is set up. Null when the
// template has no cell of that type.
template <class Cell, class Place>
Cell* AddGridCell(std::vector<engine::Ref<Cell>>& cells, engine::GameObject* cellTemplate,
                  engine::GameObject* container, int number, Place&& place) {
    engine::GameObject* copy = engine::Instantiate(cellTemplate, container);
    copy->name = std::to_string(number);
    place(copy);
    auto* cell = copy->GetComponent<Cell>();
    if (!cell) return nullptr;
    cell->SetData(number);
    if (auto* button = copy->GetComponent<engine::Button>())
        button->onClick.AddListener(cell, [c = engine::Ref<Cell>(cell)] {
            if (c) c->TapOnButton();
        });
    cells.emplace_back(cell);
    copy->SetActive(true);
    return cell;
}

template <class Cell>
Cell* FindGridCell(const std::vector<engine::Ref<Cell>>& cells, int number) {
    for (const auto& cell : cells)
        if (cell && cell->Number() == number) return cell.get();
    return nullptr;
}

template <class Cell>
int CountSelectedCells(const std::vector<engine::Ref<Cell>>& cells) {
    int n = 0;
    for (const auto& cell : cells)
        if (cell && cell->NumberSelected()) ++n;
    return n;
}

// Ascending.
template <class Cell>
std::vector<int> SelectedCellNumbers(const std::vector<engine::Ref<Cell>>& cells) {
    std::vector<int> out;
    for (const auto& cell : cells)
        if (cell && cell->NumberSelected()) out.push_back(cell->Number());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace client
