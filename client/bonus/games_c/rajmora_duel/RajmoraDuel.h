#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Animator;
class Button;
class Image;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
}  // namespace client

// The Rajmora slot's duel: a small two-character slot, spun turn about for Rajmora and his
// rival Vortag. Landed symbols stick and raise the character's score; the scores only pick
// the game-over panel, which shows the server's total for the bonus.
namespace client::rajmora_duel {

// Also the index of the character's own symbol in the symbol table.
enum class ReelCharacter { Rajmora = 0, Vortag = 1 };

const char* CharacterName(ReelCharacter character);

struct SymbolIconData {
    std::string symbolName;
    std::string symbolIcon_Normal;
    std::string symbolIcon_Blur;
};

// 0 Rajmora's symbol, 1 Vortag's, 2 .. count - 2 the ordinary symbols, count - 1 the bonus
// symbol; at least four entries.
struct SymbolSettingSO {
    std::vector<SymbolIconData> symbols;
};

// One reel of a character's set. Its children are its rows; rows 1 to 4 are the win rows,
// the first and the last are teaser rows. Its animator's spin clips call SetBlurIcons,
// ChooseWinOrLose and SetNormalIcons by name.
class ReelScript : public engine::Behaviour {
  public:
    std::shared_ptr<const SymbolSettingSO> symbolSettings;
    ReelCharacter myCharacter = ReelCharacter::Rajmora;
    // Child k is the sticky symbol of win row k + 1.
    engine::Ref<engine::GameObject> stickySymbol;
    engine::Ref<engine::Animator> myAnim;

    int bonusId = 0;
    std::vector<engine::Ref<engine::GameObject>> mySymbols;
    std::vector<engine::Ref<engine::Image>> mySymbolSpriteRenderers;
    std::vector<int> mySymbolId;
    std::vector<int> availableIdPos{1, 2, 3, 4};

    void SetBlurIcons();
    void SetNormalIcons();
    void ChooseWinOrLose();
    void ChangeWinSymbols();
    void FadeSymbols(bool shouldFade);
    void SetRandomNormalIcon();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void WinSituation();
    void WinBonus();
    // Takes a free win row: list index from [0, count - 1), so 0 when one is left.
    int TakeWinRow();
    int SymbolCount() const;
    int RandomOrdinary() const;
    void ShowSymbol(size_t row, bool blur);
};

class RajmoraCharacters : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> vortagColoredObj, vortagBlackNWhiteObj;
    engine::Ref<engine::GameObject> rajmoraColoredObj, rajmoraBlackNWhiteObj;
    bool nextVortag = true;

    void ToggleCharacters(ReelCharacter character);
};

class GameStateManager;

class GameBaseState {
  public:
    virtual ~GameBaseState() = default;
    virtual void OnEnter(GameStateManager&) {}
    virtual void OnUpdate(GameStateManager&) {}
    virtual void OnExit(GameStateManager&) {}
};
class GameIdleState : public GameBaseState {
  public:
    void OnEnter(GameStateManager&) override;
};
class GameSpinningState : public GameBaseState {
  public:
    void OnEnter(GameStateManager&) override;
};
class GameBonusState : public GameBaseState {
  public:
    void OnEnter(GameStateManager&) override;
};
class GameWinState : public GameBaseState {};
class GameAutospinState : public GameBaseState {};
class GameFreeSpinState : public GameBaseState {};
class GameOverState : public GameBaseState {
  public:
    void OnEnter(GameStateManager&) override;
};

class GameStateManager : public engine::Behaviour {
  public:
    static inline engine::Ref<GameStateManager> instance;

    // The states hold nothing of their own: copies of the game share them.
    std::shared_ptr<GameBaseState> gameIdleState = std::make_shared<GameIdleState>();
    std::shared_ptr<GameBaseState> gameSpinningState = std::make_shared<GameSpinningState>();
    std::shared_ptr<GameBaseState> gameBonusState = std::make_shared<GameBonusState>();
    std::shared_ptr<GameBaseState> gameWinState = std::make_shared<GameWinState>();
    std::shared_ptr<GameBaseState> gameAutospinState = std::make_shared<GameAutospinState>();
    std::shared_ptr<GameBaseState> gameFreeSpinState = std::make_shared<GameFreeSpinState>();
    std::shared_ptr<GameBaseState> gameOverState = std::make_shared<GameOverState>();

    GameBaseState* CurrentState() const { return currentState_.get(); }
    bool IsOver() const { return currentState_ == gameOverState; }
    void SwitchState(const std::shared_ptr<GameBaseState>& newState);

  protected:
    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;

  private:
    std::shared_ptr<GameBaseState> currentState_;
};

class PopUpManager : public engine::Behaviour {
  public:
    engine::Ref<engine::SkeletonAnimation> transition;
    engine::Ref<engine::GameObject> welcomeObj;
    std::vector<engine::Ref<engine::GameObject>> itemsToDisable;

    void StartGame();
    // The panel plays out, then the game goes back to the base game.
    void GameOver(engine::GameObject* panel);
    void PlayStartAnim();
    void ShowItems(bool shown);

  protected:
    void Start() override;

  private:
    bool leaving_ = false;
};

// A pop-up's button: a tap runs buttonEvent (bound to StartBtn or CollectCoins).
class PopUpButton : public engine::Behaviour, public engine::IPointerClickHandler {
  public:
    engine::UiEvent<> buttonEvent;

    void OnPointerClick(engine::PointerEventData&) override { buttonEvent.Invoke(); }
    void StartBtn();
    void CollectCoins();
};

class UIManager : public engine::Behaviour {
  public:
    static inline engine::Ref<UIManager> instance;

    engine::Ref<engine::Text> gameStateTxt, rajmoraSpinLeftTxt, vortagSpinLeftTxt, rajmoraScoreTxt,
        vortagScoreTxt;
    engine::Ref<engine::Button> rajmoraBtn, vortagBtn, restartBtn, spinBtn;
    engine::Ref<engine::GameObject> gameOver_2, gameOver_3, gameOver_5, gameOver_8;
    engine::Ref<engine::GameObject> blackBg;
    engine::Ref<PopUpManager> popUpManager;
    engine::Ref<BonusKit> bonusKit;
    float winScoreAmount = 1;
    float bonusScoreAmount = 0.5f;
    // On, the duel never closes the bonus on the server, plays 8 spins a side and shows
    // "isDebug" as its award. Off unless the setting rajmoraDuelDebug turns it on.
    bool isDebug = false;

    int rajmoraSpinLeft = 8, vortagSpinLeft = 8;
    float rajmoraScore = 0, vortagScore = 0;
    bool gameOver = false;

    // The most spins a side, as the spins label reads.
    static constexpr int kMaxSpinsPerSide = 8;

    int VortagSpinLeft() const { return vortagSpinLeft; }
    float RajmoraScore() const { return rajmoraScore; }
    float VortagScore() const { return vortagScore; }

    void UpdateGameStateText(const std::string& text);
    void UpdateSpinAmountUI(bool isRajmora);
    void UpdateScoreAmount(bool isRajmora, float scoreAmount);
    void UpdateScoreUI();
    void ShowGameOverPanel();
    // The panel of the higher score: 2, 3, 5 or 8.
    static int GameOverPanelOf(float score);
    engine::GameObject* GameOverType(float score);
    void RestartGame();

  protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

  private:
    engine::Routine OpenWinPanel();
};

class SlotController : public engine::Behaviour {
  public:
    static inline engine::Ref<SlotController> instance;

    engine::Ref<RajmoraCharacters> characters;
    std::vector<engine::Ref<ReelScript>> reelRajmoraScripts, reelVortagScripts;
    std::vector<engine::Ref<engine::GameObject>> winTransform;
    ReelCharacter curCharacter = ReelCharacter::Rajmora;
    std::vector<engine::Ref<ReelScript>> reelCurCharScripts;
    bool isRajmoraBtnTut = true, isVortagBtnTut = true;
    bool spinning = false;

    void StartSpinning();
    void StopSpinning();
    void ToggleCharScripts();

  protected:
    void Awake() override { instance = this; }
    void Start() override;

  private:
    engine::Routine SpinSequence();
    engine::Routine StopSequence();
    void EndHint(engine::Button* button);

    engine::RoutineHandle stop_;
};

}  // namespace client::rajmora_duel
