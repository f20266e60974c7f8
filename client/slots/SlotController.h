#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/core/SlotGameTokenType.h"
#include "client/records/slots/SlotRecords.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

namespace client {

class ReelParentScript;
class SlotIconSetter;
class SlotWinSymbolController;
class SlotWinLineController;
class SlotGameHeaderPanel;
class SlotGameFooterPanel;
class SlotGameAutoSpinNotification;
class SlotGameBigWinPopup;
class SlotGameMegaWinPopup;
class SlotGameJackpotWinPopup;
class SlotGameFreeSpinPopup;
class SlotGameBonusPopup;
class SlotGameFreeSpinCongratulationPopup;
struct SlotGameSceneThemeSO;

// How wins are counted: along pay lines or as ways; only the pay-line texts depend on it.
enum class WinPatternOption { LINES = 0, WAYS = 1 };

// A symbol code whose count on the first reels makes the remaining reels stop with
// anticipation.
struct AnticipationIcon {
    std::string iconType;
    int iconCount = 2;
};

struct AnticipationSettings {
    bool isEnableCheckAnticipation = false;
    std::vector<AnticipationIcon> iconTypes;
    std::vector<int> reelCheckOrder = {0, 1, 2, 3, 4};
    float AnticipationTime = 2.0f;
    std::vector<int> anticipationReels;
    bool HasAnticipation = false;
    bool hasShakeEffect = true;
    float shakeDuration = 0.1f;
    engine::Vec3 shakeVector = {0.05f, 0.05f, 0};
};

// The heart of a slot scene: prepares it from the stored initialisation data, starts the
// reels on a spin, turns the server's result into pending presentation steps and runs them
// one at a time, then starts the next free spin or autospin or gives the spin button back.
// Game-specific controllers derive from it and join through the hook events.
class SlotController : public engine::Behaviour {
  public:
    static inline engine::Ref<SlotController> instance;
    static inline engine::Event<> stopSpinningEvent;
    static inline engine::Event<> reelAnimationStoped;

    // Scene settings.
    WinPatternOption winPatternOption = WinPatternOption::LINES;
    std::vector<engine::Ref<ReelParentScript>> totalReels;
    engine::Ref<engine::SpriteRenderer> translucentPanelSlotFrame;
    std::shared_ptr<SlotGameSceneThemeSO> slotGameThemeSO;
    engine::Ref<SlotIconSetter> slotIconSetter;
    engine::Ref<SlotWinSymbolController> winSymbolController;
    engine::Ref<SlotWinLineController> winLineController;
    engine::Ref<SlotGameHeaderPanel> headerPanel;
    engine::Ref<SlotGameFooterPanel> footerPanel;
    engine::Ref<SlotGameAutoSpinNotification> autoSpinNotification;
    engine::Ref<SlotGameBigWinPopup> bigWinPopup;
    engine::Ref<SlotGameMegaWinPopup> megaWinPopup;
    engine::Ref<SlotGameJackpotWinPopup> jackpotWinPopup;
    engine::Ref<SlotGameFreeSpinPopup> freeSpinPopup;
    engine::Ref<SlotGameBonusPopup> bonusWinPopup;
    engine::Ref<SlotGameFreeSpinCongratulationPopup> freeSpinCongratulationPopup;
    engine::Ref<engine::Image> imgFullScreenTranslucent;
    AnticipationSettings anticipationSettings;
    bool TestMode = false;

    // Result and presentation state.
    SpinResult spinResult;
    std::vector<FeatureData> listBonusFeatureData;
    std::vector<JackpotData> winJackpotDataList;
    bool isCustomPreResultHandlerCallRemain = false;
    bool isCustomPostResultHandlerCallRemain = false;
    bool isWinAllLineCallRemain = false;
    bool isBigWinPopupCallRemain = false;
    bool isMegaWinPopupCallRemain = false;
    bool isJackpotSymbolHighlightCallRemain = false;
    bool isScatterSymbolHighlightCallRemain = false;
    bool isFreeSpinPopupCallRemain = false;
    bool isBonusSymbolHighlightCallRemain = false;
    bool isBonusGamePopupCallRemain = false;
    bool isFreeSpinCongratulationsPopupCallRemain = false;
    bool isWinLineSequentialLoopCallRemain = false;
    bool isAutoSpin = false;
    bool isFreeSpinGameOn = false;
    int totalFreeSpinGamePlayCount = 0;
    int currentFreeSpinCount = 0;
    double totalWinsInFreeSpinGames = 0;
    double sessionExpiryTime = 0;      // ms since the epoch, UTC
    int64_t lastActivityDateTime = 0;  // ms since the epoch, UTC
    float triggerPopupAfterDelay = 0.4f;
    float MAX_STOP_TIME = 3.0f;
    bool anticipationShakeStarted = false;
    engine::Vec3 slotPOs;

    SlotGameTokenType CurrentTokenType() const { return _currentTokenType; }
    bool IsFreeSpinGameRunning() const { return isFreeSpinGameOn; }

    // Hook events.
    engine::Event<> startAutoSpin;
    engine::Event<> stopAutoSpin;
    engine::Event<> triggerSlotFeaturePopups;
    engine::Event<> triggerCustomPreResultHandler;
    engine::Event<> triggerCustomPostResultHandler;
    engine::Event<> triggerCustomBonusHighlightAction;
    engine::Event<> triggerCustomBonusWinPopupAction;
    engine::Event<> triggerFreeSpinAnimation;
    engine::Event<> triggerBonusAnimation;

    // Result analysis; no result (the request failed for good) resets the spin.
    void StopSpin(const SpinResult* result);
    void TriggerSlotFeaturePopups();
    void UpdateSessionExpiryTime(double expiryMs);
    void RefreshSessionExpiryTime();
    void ActiveTranslucentPanelForFullScreen(bool activate);
    void ActiveTranslucentPanelForSlotFrame(bool activate);
    void ShowDefaultPaylineText();
    void StartAutoSpin() { isAutoSpin = true; }
    void StopAutoSpin() { isAutoSpin = false; }
    void TestAutoSpin();
    void ShowKickoutWarning();
    void KickoutIdlePlayer();
    void ClearFreeSpinData();
    void FreeSpinDataHandling(int newFreeSpinCount, double newTotalWinAmount);
    void PreSpinResetMethod();
    void ResetSlotControllerOnSpinApiNullIssue();
    void StartSpinning();
    void StopSpinning();

    // Reels (SlotControllerReels.cpp): the start routine, the anticipation rule, the stop
    // routine that ends by raising the sequencer, and the frame shake.
    engine::Routine StartReelsRoutine();
    engine::Routine StopReelsRoutine();
    void ConfigureAnticipationReels();
    bool IsAnticipationFinished() const;
    void StartAnticipationCameraEffect();
    void StopAnticipationCameraEffect();

    // Win presentation (SlotControllerPresentation.cpp). Each starter dims the slot frame,
    // stops the running presentation and keeps the new one; each ends by raising
    // triggerSlotFeaturePopups, except the endless line-by-line loop.
    void ShowAllWinningLines(const std::vector<std::vector<SlotIconData>>& matrix,
                             const std::vector<WinLineData>& winLines);
    void ShowAllWinningLinesAndSymbolsInLoop(const std::vector<std::vector<SlotIconData>>& matrix,
                                             const std::vector<WinLineData>& winLines);
    void ShowWinningScatterSymbols();
    void ShowWinningBonusSymbols();
    void ShowWinningJackpotSymbols(const std::vector<std::vector<SlotIconData>>& matrix,
                                   const std::vector<WinLineData>& winLines);
    void ShowWinningJackpotSymbols(const std::string& symbolCode);
    void StopWinningLinesAndSymbols();
    static std::vector<int> GetWinningLineIndexList(const std::vector<WinLineData>& winLines);
    void ShowPaylineWinValue(double winAmount, const std::vector<int>& payLine);
    void ShowNormalSymbolAnimationDemo();
    void ShowSpecialSymbolAnimationDemo();
    void ShowAllWinningLinesIEnumDemo();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;

    void InitializeSlotController();

  private:
    // ---- reels section (SlotControllerReels.cpp): private members of the reel routines ----
    // The reel at a position of totalReels, or null.
    ReelParentScript* ReelAt(int index) const;
    // ---- end of reels section ----

    // ---- presentation section (SlotControllerPresentation.cpp) ----
    // The presentation routine now running (at most one); presentationStarted_ stays set
    // once any has run.
    void StartPresentation(engine::Routine routine);
    // Symbols back, frame un-dimmed, next sequencer step.
    void EndPresentationStep();
    using SymbolMatrix = std::vector<std::vector<SlotIconData>>;
    engine::Routine AllWinningLinesRoutine(std::vector<WinLineData> winLines);
    engine::Routine WinningLinesLoopRoutine(SymbolMatrix matrix, std::vector<WinLineData> winLines);
    // Plays the sound, then animates each code's symbols in turn for 2 s.
    engine::Routine SpecialSymbolsRoutine(std::string sound, std::vector<std::string> codes);
    engine::Routine JackpotLinesRoutine(SymbolMatrix matrix, std::vector<WinLineData> winLines);
    engine::Routine SymbolDemoRoutine(std::vector<std::string> codes, bool special);
    engine::Routine AllLinesDemoRoutine(int payLineCount);
    engine::RoutineHandle presentation_;
    bool presentationStarted_ = false;
    // ---- end of presentation section ----

    void Continuation();
    void RaiseSequencer() { triggerSlotFeaturePopups.Invoke(); }

    SlotGameTokenType _currentTokenType = SlotGameTokenType::GAME_TOKEN;
};

}  // namespace client
