#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"

namespace engine {
class Animator;
}

namespace client {

class SymbolScript;

// The column of cells of one reel. Its animator calls the key-frame operations; nothing
// else does.
class ReelScript : public engine::Behaviour {
  public:
    // Reels that reported a stop since the last spin start, shared by all reels.
    static inline int stopReelCount = 0;

    int reelIndex = 0;
    bool hasResultSet = false;
    engine::Event<> blurSymbolBroadcast;
    engine::Event<> normalSymbolBroadcast;
    std::vector<engine::Ref<SymbolScript>> listReelSymbolObject;  // the cells, in child order
    std::vector<std::string> listReelSymbolStringShuffled;        // the random strip
    int indexValueOfDesiredIcon = 0;                              // next cell to refill
    int indexValueOfRandomSymbol = 0;                             // next position in the strip
    bool hasStopReel = false;

    void BroadcastBlurSymbolMethod();
    void BroadcastNormalSymbolMethod();
    void InitialReelSymbol(int symbolIndex);
    void ChangeSymbol();
    void SetSlotSymbolResult();
    void StopSpinMethod(int id);
    void SetRandomSymbolStringList(std::vector<std::string> list);

  protected:
    void Start() override;
};

// The reel animation's clips: lengths and the key times (seconds into a clip, before the
// reel's playback speed) at which they call the reel. Scene content.
struct ReelAnimatorSet {
    float spinStartLength = 0.15f;  // blurs the reel
    float spinCycleLength = 0.08f;  // one cell scrolls by and is refilled; loops
    float stopLength = 0.35f;
    float resultAt = 0;  // the result is placed as the stop begins
    float normalAt = 0.25f;
    float stopReportAt = 0.3f;
};

// Animator states and their parameter.
struct ReelAnimatorNames {
    static constexpr const char* isSpinning = "isSpinning";
    static constexpr const char* idle = "Idle";
    static constexpr const char* spinStart = "SpinStart";
    static constexpr const char* spinning = "Spinning";
    static constexpr const char* spinStop = "SpinStop";
};

// Gives the animator the reel's states and key-frame calls.
void BuildReelAnimator(engine::Animator& animator, engine::Ref<ReelScript> reel,
                       const ReelAnimatorSet& set);

// The animator's transitions on "isSpinning": Idle to SpinStart when set, SpinStart or
// Spinning to SpinStop when cleared. Sits beside the animator; runs after the frame's
// routines have set the parameter, so the new state starts playing the next frame.
class ReelStateMachine : public engine::Behaviour {
  protected:
    void LateUpdate() override;

  private:
    engine::Ref<engine::Animator> animator_;  // the one beside it, found on first use
};

}  // namespace client
