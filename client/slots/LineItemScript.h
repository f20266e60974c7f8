#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class GridLayoutGroup;
class Image;
class Text;
}  // namespace engine

namespace client {

// One pay line of the info panel: a dot per cell of the grid, the line's cells filled.
class LineItemScript : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::Image>> lineObjectsList;
    // Dot names ("column_row") of the cells on the line.
    std::vector<std::string> filledLineNameList;
    engine::Ref<engine::Text> lineNumberText;
    engine::Ref<engine::Image> lineDotPrefab;
    engine::Ref<engine::GridLayoutGroup> baseLine;
    std::string empty, filled;  // dot pictures
    int numOfCollumn = 0;
    int numOfRow = 0;

    void DrawLineObjects();
    void ShowLine();

  protected:
    void Start() override;
};

}  // namespace client
