#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace client {
class BonusKit;
class BonusForceFinishTimer;
}  // namespace client

namespace client::ringmora {

enum class CardColor { Black = 0, Heart = 1, Diamond = 2, Spade = 3 };
enum class CardOption {
    Two = 0,
    Three,
    Four,
    Five,
    Six,
    Seven,
    Eight,
    Nine,
    Ten,
    Jack,
    Queen,
    King,
    Ace
};
enum class AnimationShowSteps { Initial = 0, Higher = 1, Lower = 2 };

const char* CardColorName(CardColor color);

// A history card drawn as one skewed quad over its rectangle.
class SkewedImage : public engine::Image {
  public:
    struct Vertex {
        engine::Vec2 position;
        engine::Vec2 uv;
    };
    float skewX = 0, skewY = 0;

    // The quad's corners and the two triangles 0-1-2 and 2-3-0 over a rectangle.
    static std::array<Vertex, 4> SkewedQuad(engine::RectTransform::Rect rect, float skewX,
                                            float skewY);
    static constexpr std::array<int, 6> kTriangles{0, 1, 2, 2, 3, 0};
    std::array<Vertex, 4> Quad() const;
};

// The higher-or-lower card bonus: the magician draws a card, the player guesses whether
// the next is higher or lower; ten right guesses, three wrong ones or the 300 s count-down
// end it. The win is the server's total, whatever the guesses.
class Ringmora_BonusGameManager : public engine::Behaviour {
  public:
    static constexpr int kRanks = 13;
    static constexpr float kPlayTime = 300;
    static constexpr float kPopupDelay = 1;

    struct CardData {
        CardOption cardNumber = CardOption::Two;
        CardColor cardColor = CardColor::Black;
        std::string showCardSprite, historyCardSprite;
        bool isCardOpened = false;
        std::string Key() const;
    };

    std::vector<CardData> cardDataList;
    engine::Ref<engine::Text> chancesText, livesText;
    std::array<engine::Ref<SkewedImage>, 5> historyCards;
    engine::Ref<engine::Image> showCard;
    engine::Ref<engine::Button> startButton, higherButton, lowerButton;
    engine::Ref<BonusForceFinishTimer> timerObj;
    // The verdict line: the current card, the words, the previous card, "=", the mark.
    engine::Ref<engine::GameObject> cardVisulizationObject;
    engine::Ref<engine::Image> vC1, vC2;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::GameObject> equalText, correct, inCorrect;
    engine::Ref<engine::Image> greyImage;
    engine::Ref<BonusKit> bonusKit;
    std::string higherNormal = "ringmora_higher", higherPressed = "ringmora_higher_pressed",
                higherDisable = "ringmora_higher_disabled", lowerNormal = "ringmora_lower",
                lowerPressed = "ringmora_lower_pressed", lowerDisable = "ringmora_lower_disabled";

    int totalChancesVal = 10;
    int currentChancesVal = 0;
    int totalLivesVal = 3;
    std::string currentOpenCard, previousOpenCard;
    bool tapAvailable = false, isInitialized = false, gameStarted = true;

    // The rank of a card key: the number after "_", 0 when it does not parse.
    static int RankOf(const std::string& key);

    void InitializeGame();
    void OnHigherButtonClicked();
    void OnLowerButtonClicked();
    void FinishGame();
    void CollectGameToken();

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine Opening();
    void Guess(AnimationShowSteps step);
    CardData* DrawCard(int awayFrom);
    engine::Routine CardRoutine(AnimationShowSteps step);
    engine::Routine Verdict(std::string c1, std::string c2, std::string words, bool right);
    engine::Routine ScoreFlight();
    engine::Routine LifeFlight();
    void ActivateButtons();
    void ShowCounts();
    void SetButton(engine::Button* button, const std::string& sprite, bool interactable);
};

}  // namespace client::ringmora
