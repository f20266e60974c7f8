/*
 * Plays a higher-or-lower card game with a target of right guesses, a number of lives and a time
 * limit. InitializeGame starts Opening, which draws the first card; after that Guess draws a card
 * at once, and CardRoutine reveals it, compares it with the previous one and starts the verdict
 * and the score or life routine. Cards pass between these steps as text keys in currentOpenCard
 * and previousOpenCard. Two flags guard input: gameStarted covers the round and tapAvailable a
 * single guess. Guess locks the taps and ActivateButtons unlocks them.
 */
#include "client/bonus/games_a/ringmora/Ringmora_BonusGameManager.h"

#include <algorithm>
#include <cstdlib>

#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusTimers.h"
#include "client/core/AudioManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client::ringmora {

namespace {

using engine::GameObject;

// No card beats the ace and none lies under the two, so at each of these ranks one button is
// disabled.
constexpr int kHighest = int(CardOption::Ace);
constexpr int kLowest = int(CardOption::Two);
// The verdict line's parts appear one after another.
constexpr float kVerdictStep = 0.05f;

void Play(const char* sound) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(sound);
}

engine::Image* ImageOf(engine::Button* button) {
    return button ? button->gameObject()->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

const char* CardColorName(CardColor color) {
    switch (color) {
        case CardColor::Black:
            return "Black";
        case CardColor::Heart:
            return "Heart";
        case CardColor::Diamond:
            return "Diamond";
        case CardColor::Spade:
            return "Spade";
    }
    return "Black";
}

// The texture points stay unskewed, so the picture leans with the quad. For a 110 by 150 rect at
// 0, 0 with sx 8 and sy 0 the corners are (-8, 0), (8, 150), (118, 150) and (102, 0).
std::array<SkewedImage::Vertex, 4> SkewedImage::SkewedQuad(engine::RectTransform::Rect r, float sx,
                                                           float sy) {
    const float xMin = r.x, xMax = r.x + r.width, yMin = r.y, yMax = r.y + r.height;
    return {{{{xMin - sx, yMin - sy}, {0, 0}},
             {{xMin + sx, yMax - sy}, {0, 1}},
             {{xMax + sx, yMax + sy}, {1, 1}},
             {{xMax - sx, yMin + sy}, {1, 0}}}};
}

std::array<SkewedImage::Vertex, 4> SkewedImage::Quad() const {
    const engine::RectTransform* rt = gameObject()->rectTransform();
    return SkewedQuad(rt ? rt->rect() : engine::RectTransform::Rect{}, skewX, skewY);
}

// For example Heart_7. The same text ends the large and the small sprite names, and RankOf reads
// the number back.
std::string Ringmora_BonusGameManager::CardData::Key() const {
    return std::string(CardColorName(cardColor)) + "_" + std::to_string(int(cardNumber));
}

// Takes the number after the first underscore and accepts it only if nothing follows: Heart_7
// gives 7, while an empty key, Heart_ and Heart_7x give 0.
int Ringmora_BonusGameManager::RankOf(const std::string& key) {
    const size_t bar = key.find('_');
    if (bar == std::string::npos) return 0;
    char* end = nullptr;
    const long rank = std::strtol(key.c_str() + bar + 1, &end, 10);
    return end && *end == '\0' && end != key.c_str() + bar + 1 ? int(rank) : 0;
}

void Ringmora_BonusGameManager::Awake() {
    BonusKit::Attach(*this, bonusKit, kPopupDelay, BonusKit::FinishScore::ServerTotal);
    bonusKit->onBonusClosed.Add(this, [this](const CloseBonusGame::Response&) {
        if (engine::Image* grey = greyImage.get())
            engine::Tween::Property(
                grey, 0.0f, 1, [](const engine::Image& i) { return i.color.a; },
                [](engine::Image& i, float a) { i.color.a = a; })
                .SetDelay(kPopupDelay);
    });
    if (engine::Button* b = startButton.get())
        b->onClick.AddListener(this, [this] { InitializeGame(); });
    if (engine::Button* b = higherButton.get())
        b->onClick.AddListener(this, [this] { OnHigherButtonClicked(); });
    if (engine::Button* b = lowerButton.get())
        b->onClick.AddListener(this, [this] { OnLowerButtonClicked(); });
    // Time running out ends the round like any other finish; FinishGame ignores it if the round is
    // already over.
    if (BonusForceFinishTimer* timer = timerObj.get())
        timer->onTimeRunOut.Add(this, [this] { FinishGame(); });
}

void Ringmora_BonusGameManager::Start() {
    tapAvailable = false;
    SetButton(higherButton.get(), higherNormal, false);
    SetButton(lowerButton.get(), lowerNormal, false);
    for (engine::Button* b : {higherButton.get(), lowerButton.get()})
        if (b) b->gameObject()->SetActive(false);
    for (auto& card : historyCards)
        if (SkewedImage* image = card.get()) image->SetEnabled(false);
    gameStarted = false;
    ShowCounts();
    // The server's total only: chances and lives are the game's own.
    if (BonusKit* kit = bonusKit.get()) kit->ReadTotal();
    BonusKit::StartBonusMusic();
}

void Ringmora_BonusGameManager::ShowCounts() {
    if (engine::Text* t = chancesText.get())
        t->SetText(std::to_string(currentChancesVal) + "/" + std::to_string(totalChancesVal));
    if (engine::Text* t = livesText.get()) t->SetText(std::to_string(totalLivesVal));
}

void Ringmora_BonusGameManager::SetButton(engine::Button* button, const std::string& sprite,
                                          bool interactable) {
    if (!button) return;
    if (engine::Image* image = ImageOf(button)) image->sprite = sprite;
    button->interactable = interactable;
}

void Ringmora_BonusGameManager::InitializeGame() {
    // A second press must not start another Opening, which would draw another first card.
    if (isInitialized) return;
    isInitialized = true;
    Play("UI_CLICK");
    if (engine::Button* b = startButton.get()) b->gameObject()->SetActive(false);
    StartRoutine(Opening());
}

engine::Routine Ringmora_BonusGameManager::Opening() {
    // Set before the timer starts, since FinishGame does nothing while this is false.
    gameStarted = true;
    if (BonusForceFinishTimer* timer = timerObj.get()) {
        timer->SetTimeManually(kPlayTime);
        timer->gameObject()->SetActive(true);
    }
    co_await engine::WaitSeconds(0.2);
    // No rank lies within two of -100, so the whole deck is open to the first draw.
    CardData* first = DrawCard(-100);
    if (!first) co_return;
    currentOpenCard = first->Key();
    engine::Transcript::Emit("card draw", {{"card", currentOpenCard},
                                           {"guess", "none"},
                                           {"score", currentChancesVal},
                                           {"lives", totalLivesVal}});
    StartRoutine(CardRoutine(AnimationShowSteps::Initial));
    // The card shows after 0.68 + 1.68 = 2.36 s, so the buttons follow a little over a second
    // later.
    co_await engine::WaitSeconds(3.5);
    for (engine::Button* b : {higherButton.get(), lowerButton.get()})
        if (b) b->gameObject()->SetActive(true);
    if (gameStarted) ActivateButtons();
}

// Picks at random among the unopened cards at least two ranks away, so a tie cannot happen: from
// rank 7 it takes 5 and below or 9 and above. Returns null when no such card is left. The pointer
// leads into cardDataList and holds as long as that vector does not grow.
Ringmora_BonusGameManager::CardData* Ringmora_BonusGameManager::DrawCard(int awayFrom) {
    std::vector<CardData*> open;
    for (CardData& card : cardDataList)
        if (!card.isCardOpened && std::abs(int(card.cardNumber) - awayFrom) >= 2)
            open.push_back(&card);
    if (open.empty()) return nullptr;
    CardData* card = open[size_t(engine::Random::Range(0, int(open.size()) - 1))];
    card->isCardOpened = true;
    return card;
}

void Ringmora_BonusGameManager::OnHigherButtonClicked() {
    Guess(AnimationShowSteps::Higher);
}

void Ringmora_BonusGameManager::OnLowerButtonClicked() {
    Guess(AnimationShowSteps::Lower);
}

void Ringmora_BonusGameManager::Guess(AnimationShowSteps step) {
    if (!gameStarted || !tapAvailable || currentChancesVal >= totalChancesVal || totalLivesVal <= 0)
        return;
    const bool higher = step == AnimationShowSteps::Higher;
    engine::Button* pressed = higher ? higherButton.get() : lowerButton.get();
    engine::Button* other = higher ? lowerButton.get() : higherButton.get();
    // A button that the shown card disables takes no guess.
    const int rank = RankOf(currentOpenCard);
    if ((higher && rank == kHighest) || (!higher && rank == kLowest)) return;
    // Cleared after the checks above, so a refused press does not lock the round.
    tapAvailable = false;
    SetButton(pressed, higher ? higherPressed : lowerPressed, false);
    const bool otherDisabled = higher ? rank == kLowest : rank == kHighest;
    SetButton(other,
              higher ? (otherDisabled ? lowerDisable : lowerNormal)
                     : (otherDisabled ? higherDisable : higherNormal),
              false);
    // The draw does not depend on the guess.
    CardData* next = DrawCard(rank);
    if (!next) {
        engine::Log::Warning("Ringmora deck has no card two ranks away from {}", rank);
        FinishGame();
        return;
    }
    // previousOpenCard still holds the card that was guessed on; CardRoutine needs both to judge
    // the guess.
    currentOpenCard = next->Key();
    StartRoutine(CardRoutine(step));
    // The pressed button fades to 0.2 and the other to 0.5; ActivateButtons sets the alpha of a
    // usable button back to 1.
    if (engine::Image* image = ImageOf(pressed))
        engine::Tween::Property(
            image, 0.2f, 0.1f, [](const engine::Image& i) { return i.color.a; },
            [](engine::Image& i, float a) { i.color.a = a; });
    if (engine::Image* image = ImageOf(other))
        engine::Tween::Property(
            image, 0.5f, 0.1f, [](const engine::Image& i) { return i.color.a; },
            [](engine::Image& i, float a) { i.color.a = a; });
    Play("UI_CLICK");
}

engine::Routine Ringmora_BonusGameManager::CardRoutine(AnimationShowSteps step) {
    co_await engine::WaitSeconds(0.68);
    Play("SWIRL");
    co_await engine::WaitSeconds(1.68);
    Play("CARD_REVEAL");
    if (!previousOpenCard.empty()) {
        co_await engine::WaitSeconds(0.2);
        // The previous card joins the history, newest first.
        for (size_t i = historyCards.size() - 1; i > 0; --i) {
            // Running from the last slot down, each picture is copied before its slot is
            // overwritten, and the oldest drops out. Slots not yet filled have an empty sprite and
            // are skipped.
            SkewedImage* to = historyCards[i].get();
            SkewedImage* from = historyCards[i - 1].get();
            if (to && from && !from->sprite.empty()) {
                to->sprite = from->sprite;
                to->SetEnabled(true);
            }
        }
        if (SkewedImage* first = historyCards[0].get()) {
            first->sprite = "ringmora_small_" + previousOpenCard;
            first->SetEnabled(true);
        }
    }
    if (engine::Image* card = showCard.get()) {
        card->sprite = "ringmora_card_" + currentOpenCard;
        card->SetEnabled(true);
    }
    if (step != AnimationShowSteps::Initial) {
        // Equal ranks would count as wrong, but DrawCard keeps two cards in a row at least two
        // ranks apart.
        const int previous = RankOf(previousOpenCard), current = RankOf(currentOpenCard);
        const bool right =
            step == AnimationShowSteps::Higher ? previous < current : current < previous;
        if (right) {
            StartRoutine(ScoreFlight());
        } else {
            --totalLivesVal;
            ShowCounts();
            StartRoutine(LifeFlight());
        }
        // A life goes at once but a point waits for ScoreFlight, so the transcript adds the point
        // itself.
        engine::Transcript::Emit(
            "card draw", {{"card", currentOpenCard},
                          {"guess", step == AnimationShowSteps::Higher ? "higher" : "lower"},
                          {"right", right},
                          {"score", currentChancesVal + (right ? 1 : 0)},
                          {"lives", totalLivesVal}});
        // The first history slot was just given the previous card, so its sprite serves as the
        // verdict's second card.
        const SkewedImage* newest = historyCards[0].get();
        StartRoutine(Verdict("ringmora_small_" + currentOpenCard, newest ? newest->sprite : "",
                             step == AnimationShowSteps::Higher ? "Higher\nThan" : "Lower\nThan",
                             right));
    }
    // Must follow the comparison and the history step, which both need the older card.
    previousOpenCard = currentOpenCard;
    const int rank = RankOf(currentOpenCard);
    // The buttons can look ready from here, but tapAvailable is still false, so Guess refuses them
    // until ActivateButtons runs.
    SetButton(higherButton.get(), rank == kHighest ? higherDisable : higherNormal,
              rank != kHighest);
    SetButton(lowerButton.get(), rank == kLowest ? lowerDisable : lowerNormal, rank != kLowest);
    if (totalLivesVal > 0) co_await engine::WaitSeconds(1.28 + 2);
}

// The strings are taken by value because the routine outlives the call that builds them;
// references to those temporaries would dangle after the first wait.
engine::Routine Ringmora_BonusGameManager::Verdict(std::string c1, std::string c2,
                                                   std::string words, bool right) {
    co_await engine::WaitSeconds(1);
    if (engine::Image* card = vC1.get()) card->sprite = c1;
    if (engine::Image* card = vC2.get()) card->sprite = c2;
    if (engine::Text* text = buttonText.get()) text->SetText(words);
    auto part = [](const auto& ref) {
        return engine::Ref<GameObject>(ref ? ref->gameObject() : nullptr);
    };
    // The current card, the words, the previous card and "=", one after another.
    const engine::Ref<GameObject> parts[] = {part(vC1), part(buttonText), part(vC2), equalText};
    // The parts go off before the line goes on, so they can appear one by one instead of all at
    // once.
    for (const auto& go : parts)
        if (go) go->SetActive(false);
    for (GameObject* mark : {correct.get(), inCorrect.get()})
        if (mark) mark->SetActive(false);
    if (GameObject* line = cardVisulizationObject.get()) line->SetActive(true);
    for (size_t i = 0; i < std::size(parts); ++i) {
        if (i > 0) co_await engine::WaitSeconds(kVerdictStep);
        if (GameObject* go = parts[i].get()) go->SetActive(true);
    }
    for (const auto& [mark, id] :
         {std::pair{correct.get(), "PunchCorrect"}, std::pair{inCorrect.get(), "PunchInCorrect"}}) {
        // The pulse loops without end, so the old one is killed before a new one starts. The scale
        // goes back to 1 because a killed pulse may have stopped anywhere up to 1.1.
        engine::Tween::Kill(id);
        if (!mark) continue;
        mark->transform()->localScale = {1, 1, 1};
        engine::Tween::Scale(mark->transform(), 1.1f, 0.3f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(id);
    }
    co_await engine::WaitSeconds(kVerdictStep);
    if (GameObject* mark = right ? correct.get() : inCorrect.get()) mark->SetActive(true);
    Play(right ? "HIGHER_THAN_POSITIVE" : "HIGHER_THAN_NEGATIVE");
    co_await engine::WaitSeconds(2);
    for (GameObject* go : {cardVisulizationObject.get(), correct.get(), inCorrect.get()})
        if (go) go->SetActive(false);
    // Comes about 3.2 s after the reveal. On the last life LifeFlight has ended the round after
    // 2.4 s, so the buttons stay locked.
    if (gameStarted) ActivateButtons();
}

engine::Routine Ringmora_BonusGameManager::ScoreFlight() {
    // Waits 4.01 s in all; the count changes only then, so the target is tested here and not at
    // the reveal.
    co_await engine::WaitSeconds(2 + 0.5 + 1.5 + 0.01);
    ++currentChancesVal;
    ShowCounts();
    Play("LIFE_INCREASE");
    if (currentChancesVal >= totalChancesVal) FinishGame();
}

engine::Routine Ringmora_BonusGameManager::LifeFlight() {
    // CardRoutine has already taken the life off; after 2.4 s this plays the sound and ends the
    // round if none is left.
    co_await engine::WaitSeconds(1 + 0.4 + 1);
    Play("LIFE_DECREASE");
    if (totalLivesVal <= 0) FinishGame();
}

void Ringmora_BonusGameManager::ActivateButtons() {
    for (auto* button : {higherButton.get(), lowerButton.get()}) {
        if (!button) continue;
        const bool higher = button == higherButton.get();
        engine::Image* image = ImageOf(button);
        // The disabled picture marks a button that the shown card rules out, so CardRoutine has to
        // set the pictures before this runs.
        if (image && image->sprite == (higher ? higherDisable : lowerDisable)) continue;
        if (image) image->color.a = 1;
        SetButton(button, higher ? higherNormal : lowerNormal, true);
    }
    tapAvailable = true;
}

// Reached from the timer, a full score, the last life or a deck with no fitting card. The first
// call clears gameStarted, so later ones return at once and the kit gets one Finish per round.
void Ringmora_BonusGameManager::FinishGame() {
    if (!gameStarted) return;
    if (engine::Image* grey = greyImage.get()) {
        grey->gameObject()->SetActive(true);
        engine::Tween::Property(
            grey, 0.7f, 1, [](const engine::Image& i) { return i.color.a; },
            [](engine::Image& i, float a) { i.color.a = a; });
    }
    gameStarted = false;
    tapAvailable = false;
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

void Ringmora_BonusGameManager::CollectGameToken() {
    // Only the bonus's own tweens end with it.
    if (BonusKit* kit = bonusKit.get()) kit->Collect();
}

}  // namespace client::ringmora
