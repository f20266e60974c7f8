#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

namespace client {
class RewradCollectAnimation;
}

namespace client::velvetto {

enum class LadyId : int32_t { LadyRight = 0, LadyTop = 1, LadyLeft = 2, None = 3 };
const char* LadyName(LadyId id);

struct SelectedLadyData {
    LadyId currentLadyId = LadyId::None;
    int posterindex = 0;
};

// One lady: how many posters she has, how many were found, the amount she shows.
struct Lady {
    LadyId myid = LadyId::None;
    int winCount = 0;
    int selectedTime = 0;
    engine::Ref<engine::Text> text;
};

// The poster game of a scene of its own: every tap on a slot reveals the next poster of a
// hidden sequence, and the first lady whose posters are all found wins the game's own
// amount. Only the winner's set is whole in the sequence. No server is asked anything.
class VT_GamePlayManager : public engine::Behaviour {
  public:
    static inline engine::Ref<VT_GamePlayManager> instance;
    static constexpr float kRevealTime = 1.5f;

    float tokenAmount = 25;
    std::vector<float> girlsRewardData;
    int winIndex = 0;
    LadyId winLady = LadyId::None;
    std::vector<Lady> ladies;
    std::vector<SelectedLadyData> tapIndex;
    std::vector<engine::Ref<engine::GameObject>> tapButtons;
    // Per slot, the lady whose poster it shows; None until tapped.
    std::vector<LadyId> selectedLadyID;
    // Per lady, one light per poster.
    std::vector<std::vector<engine::Ref<engine::GameObject>>> lightGroups;
    engine::Ref<engine::Text> scoreBoard;
    engine::Ref<RewradCollectAnimation> rewradCollectAnimation;
    float animationSpeed = 1;
    int currentTapIndex = 0;
    bool isTapEnabel = false;
    bool won = false;

    // The hidden sequence: every poster of the winner, fewer of each other lady, shuffled.
    static std::vector<SelectedLadyData> SetTapIndex(const std::vector<int>& posterCounts,
                                                     int winIndex);

    void OnButtonClick(engine::GameObject* slot);

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine Reveal(int slot, SelectedLadyData entry);
    void OnGameWin(LadyId lady);
    engine::Routine StartTextAnimation();
};

}  // namespace client::velvetto
