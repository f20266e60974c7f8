#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/keno/KenoNumber.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace client {

class KenoBoardCleanEffect;

// The keno ticket: the grid of numbered cells the player marks, the ticket sent with the
// draw, and where the drawn numbers are revealed one by one.
class KenoGridNumberPanel : public engine::Behaviour {
  public:
    static inline engine::Ref<KenoGridNumberPanel> instance;

    int gridRowCount = 8;
    int gridColumnCount = 10;
    engine::Ref<engine::GameObject> gridContainer;
    engine::Ref<engine::GameObject> gridFireball;
    engine::Ref<engine::GameObject> cellTemplate;
    std::string spriteNormalButton = "keno_ball_normal";
    std::string spriteNumberSelection = "keno_ball_selected";
    std::string spriteWithdrawnNonMatchedNumber = "keno_ball_drawn";
    std::string spriteWithdrawnMatchNumber = "keno_ball_match";
    engine::Ref<KenoBoardCleanEffect> cleanEffect;
    std::vector<engine::Ref<KenoNumber>> kenoNumberList;
    std::vector<int> historyKenoNumberList;
    int spotSelectionLimit = 0;
    bool isButtonSelectionAllowed = true;
    bool isDrawNumberSelected = false;
    float spotHighlightTimerInterval = 0.1f;
    float selectRandomNumberTimeInterval = 0.1f;

    void SelectNumberManually(int number);
    void SelectNumber(int number);
    // Ascending: the ticket of the draw.
    std::vector<int> GetListOfSelectedNumbers() const;
    KenoNumber* GetKenoNumber(int number) const;
    std::vector<KenoNumber*> GetMatchedKenoNumberList() const;
    void DisplayResult() { StartRoutine(Reveal()); }
    void HardReset();
    void ResetGame();
    void OnResetGridFireBall();
    void ApplyFireBallAnimation(KenoNumber* cell);
    void UpdateGameButtonInteraction(bool allowed) { isButtonSelectionAllowed = allowed; }
    void KenoResultReceived();
    void ClearSpotSelectionButtonAction();
    void RandomSpotSelectionButtonAction();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine Reveal();
    engine::Routine MarkRandomNumbers(std::vector<int> numbers);
    int SelectedCount() const;
    void Skin(KenoNumber* cell, const std::string& sprite, const std::string& callFrom);
};

// Clearing the ticket: a wave sweeps the grid diagonally from the top-left corner, un-picking
// every cell with a short swell.
class KenoBoardCleanEffect : public engine::Behaviour {
  public:
    float counterSpeed = 0.05f;

    void PlayCleanEffect(std::function<void()> callback);

  private:
    engine::Routine PlayWaveAnimation(std::function<void()> callback);
};

}  // namespace client
