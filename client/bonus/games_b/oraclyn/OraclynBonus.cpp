/*
 * Runs a card-pick bonus in which an accepted tap reveals the next amount handed out by the kit.
 * OnCardClickEvent checks the manager's state, takes the amount, updates the counters and starts
 * OpenCard, which plays the timed reveal and then frees the spread for another pick. Cards reach
 * the shared state through OraclynBonusManager::instance, set in the manager's Start. The last
 * pick finishes the bonus through the kit, and the close response fills the win panel.
 * BuildOraclynBonus creates the objects and wires the references the other methods rely on.
 */
#include "client/bonus/games_b/oraclyn/OraclynBonus.h"

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/BonusWinPanel.h"
#include "client/core/GlobalUtils.h"
#include "client/core/SceneBuilding.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client::oraclyn {

namespace {

using engine::GameObject;
using engine::Random;

// Slightly longer than the 2.3 seconds of waits in OpenCard (0.5 + 1 + 0.5 + 0.3), since the last
// pick calls Finish at the tap, before its reveal has played.
constexpr float kPanelDelay = 2.5f;
constexpr int kCards = 9;

}  // namespace

// ---- cards ----

void CardScript::ScheduleVibrate() {
    // The delay is drawn anew for each shake, so the cards do not shake in step. The next shake is
    // scheduled from the completion of the current one, so two scheduled shakes never overlap on
    // the same card.
    Invoke("vibrate", Random::Range(1, 4), [this] {
        engine::Tween::ShakePosition(transform(), 0.2f, engine::Vec3{3.5f, 3.5f, 0}, 10, 90, true)
            .OnComplete([this] { ScheduleVibrate(); });
    });
}

// Works in two parts: the bookkeeping happens at once in the tap, while OpenCard plays the reveal
// over the next seconds. isCurrentCardOpen spans both parts and turns away taps on other cards
// until the reveal ends.
void CardScript::OnCardClickEvent() {
    OraclynBonusManager* m = OraclynBonusManager::instance.get();
    if (!m || !m->gameStarted || m->isCurrentCardOpen) return;
    auto* button = GetComponent<engine::Button>();
    if (button && !button->interactable) return;
    // The amount is taken before the last pick's close goes out.
    const std::optional<float> amount = m->bonusKit ? m->bonusKit->RevealNext() : std::nullopt;
    // With no amount left, or no kit, the tap ends here before any state has changed, so the card
    // stays closed and no chance is used.
    if (!amount) return;
    m->isCurrentCardOpen = true;
    // chances still includes this pick, so 1 means that this is the last one. DisableAllCards also
    // switches off the tapped card's button, which is harmless to this pick because the
    // interactable check has already passed.
    if (m->chances <= 1) {
        m->DisableAllCards();
        m->FinishGame();
    }
    if (engine::SkeletonAnimation* c = m->charecterSkeleton.get()) c->SetEnabled(false);
    // The canvas group sits on the scene root, so this stops pointer input for the whole scene
    // until OpenCard turns it back on.
    if (engine::CanvasGroup* pad = m->touchPad.get()) pad->blocksRaycasts = false;
    // The text is still faded out at this point; OpenCard fades it in during the flip.
    if (engine::Text* t = m->cardTokensText.get()) t->SetText(GlobalUtils::F2(*amount));
    StartRoutine(OpenCard());
    // Changing the totals after the routine has started is fine because OpenCard does not show
    // them until UpdateMainGameTokens, 2 seconds in.
    m->mainGameTokens += *amount;
    --m->chances;
    ++m->counter;
    if (button) button->interactable = false;
    games_b::PlaySfx("PICK_CARD");
}

// Plays the reveal in timed steps: the small card moves for 0.5 seconds, the big card flips for 1
// second, the big card holds for 0.5 seconds, then the totals update and 0.3 seconds later the big
// card goes away. The waits match the clip lengths set in BuildOraclynBonus, so a change to one
// needs a change to the other.
engine::Routine CardScript::OpenCard() {
    OraclynBonusManager* m = OraclynBonusManager::instance.get();
    if (!m) co_return;
    if (engine::SkeletonAnimation* card = cardSkeletonObj.get())
        card->state.SetAnimation(0, cardMoveAnimName, false);
    if (engine::SkeletonAnimation* big = m->flipCardObject.get()) big->state.ClearTracks();
    co_await engine::WaitSeconds(0.5);
    if (GameObject* fx = m->particleEffect.get()) fx->SetActive(true);
    if (engine::SkeletonAnimation* big = m->flipCardObject.get()) {
        big->gameObject()->SetActive(true);
        big->state.SetAnimation(0, cardFlipAnimName, false);
    }
    // The 0.5 second delay plus the 0.5 second fade bring the amount to full opacity just as the 1
    // second flip ends.
    if (engine::Text* t = m->cardTokensText.get()) engine::Tween::Fade(t, 1.0f, 0.5f).SetDelay(0.5f);
    // Hides the skeleton's child object, not the card's own object, on which this routine was
    // started.
    if (engine::SkeletonAnimation* card = cardSkeletonObj.get()) card->gameObject()->SetActive(false);
    games_b::PlaySfx("REVEAL_CARD");
    co_await engine::WaitSeconds(1);
    if (engine::SkeletonAnimation* big = m->flipCardObject.get()) big->state.ClearTracks();
    if (GameObject* fx = m->particleEffect.get()) fx->SetActive(false);
    co_await engine::WaitSeconds(0.5);
    // Input returns 0.3 seconds before isCurrentCardOpen is cleared, so a tap in between reaches a
    // card but is still refused there.
    if (engine::CanvasGroup* pad = m->touchPad.get()) pad->blocksRaycasts = true;
    m->UpdateMainGameTokens();
    if (engine::Text* t = m->cardTokensText.get()) engine::Tween::Fade(t, 0.0f, 0.001f);
    co_await engine::WaitSeconds(0.3);
    if (engine::SkeletonAnimation* big = m->flipCardObject.get()) big->gameObject()->SetActive(false);
    if (engine::SkeletonAnimation* c = m->charecterSkeleton.get()) c->SetEnabled(true);
    m->isCurrentCardOpen = false;
    // Kept as the last step: by now the lock is released and the shared objects are back in their
    // resting state, so nothing depends on this card staying active.
    gameObject()->SetActive(false);  // it leaves the spread
}

// ---- manager ----

void OraclynBonusManager::Awake() {
    // Must come first, because the lines below use bonusKit without a null check for the
    // subscription.
    games_b::SetUpKit(*this, bonusKit, BONUS_TYPE::LUCK_BASED, winPanel, kPanelDelay,
                      BonusKit::FinishScore::CloseWin);
    bonusKit->onBonusClosed.Add(this, [this](const CloseBonusGame::Response& r) {
        PopUpScript::ScoreValue = float(r.totalWin);
        // The panel's amount is the server's win.
        if (engine::Text* t = winPanelGameTokensText.get()) t->SetText(GlobalUtils::F2(r.totalWin));
    });
    // The collect goes back through the loader, never by reloading the slot's scene.
    BindWinPanel(bonusKit.get(), *this, winPanel, [this] { LoadBaseGame(); });
}

// Publishes the instance and loads the chances; without a kit the chances are 0 and a tap stops at
// the missing amount.
void OraclynBonusManager::Start() {
    gameStarted = true;
    instance = this;
    BonusKit* kit = bonusKit.get();
    chances = kit ? kit->ReadServerData(int(cardScriptList.size())).chances : 0;
    if (kit) gameTokenRewardsList = kit->DivideRandomly();
    Invoke("ShowChances", 0.1, [this] {
        if (engine::Text* t = chancesLeftText.get()) t->SetText(std::to_string(chances));
    });
    // Hides the amount text until the first reveal; the near-zero duration makes the fade look
    // immediate.
    if (engine::Text* t = cardTokensText.get()) engine::Tween::Fade(t, 0.0f, 0.001f);
    BonusKit::StartBonusMusic();
}

void OraclynBonusManager::DisableAllCards() {
    for (auto& c : cardScriptList)
        if (CardScript* card = c.get())
            if (auto* b = card->GetComponent<engine::Button>()) b->interactable = false;
}

// gameStarted doubles as the once-only guard: the first call clears it, so later calls do not
// reach Finish and later taps are refused.
void OraclynBonusManager::FinishGame() {
    if (!gameStarted) return;
    gameStarted = false;
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

void OraclynBonusManager::UpdateMainGameTokens() {
    if (engine::Text* t = mainGameTokensText.get()) t->SetText(GlobalUtils::F2(mainGameTokens));
    if (engine::Text* t = chancesLeftText.get()) t->SetText(std::to_string(chances));
}

void OraclynBonusManager::LoadBaseGame() {
    if (BonusKit* kit = bonusKit.get()) kit->Collect();
}

// ---- scene ----

namespace {

using scene::Press;
using scene::Stretch;
using scene::UI;
using scene::Words;

}  // namespace

GameObject* BuildOraclynBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("OraclynBonus", "oraclyn_tent", &kit, "Tent");
    auto* game = scene::AddBonusGame<OraclynBonusManager>(root);
    // Placed on the root so that OnCardClickEvent can block input for everything below it with one
    // flag.
    game->touchPad = root->AddComponent<engine::CanvasGroup>();
    auto* character = UI("Character", root, {400, 500}, {0, 200})->AddComponent<engine::SkeletonAnimation>();
    character->clipLengths = {{"Idle", 2.0f}};
    character->loop = true;
    character->SetAnimationName("Idle");
    game->charecterSkeleton = character;

    auto* cards = UI("Cards", root, {1600, 300}, {0, -300});
    for (int n = 1; n <= kCards; ++n) {
        // Cards are 170 apart and 150 wide, leaving gaps of 20. Card 1 sits at x = 0 * 170 - 680 =
        // -680, card 5 at 0 and card 9 at 680, so the row is centred; another kCards needs another
        // starting offset.
        engine::Button* press = Press(("Card_" + std::to_string(n)).c_str(), cards, "oraclyn_card_back",
                                      {150, 230}, {float(n - 1) * 170 - 680, 0});
        auto* card = press->gameObject()->AddComponent<CardScript>();
        auto* skeleton = Stretch(GameObject::CreateUI("Card", press->gameObject()))
                             ->AddComponent<engine::SkeletonAnimation>();
        // The clip name has to equal CardScript::cardMoveAnimName, just as "Card_Flip" below has
        // to equal cardFlipAnimName.
        skeleton->clipLengths = {{"Card_Move", 0.5f}};
        card->cardSkeletonObj = skeleton;
        press->onClick.AddPersistentListener(card, [](CardScript& c) { c.OnCardClickEvent(); });
        game->cardScriptList.emplace_back(card);
    }
    auto* big = UI("FlipCard", root, {400, 600}, {0, 0});
    big->SetActive(false);
    auto* bigSkeleton = big->AddComponent<engine::SkeletonAnimation>();
    bigSkeleton->clipLengths = {{"Card_Flip", 1.0f}};
    game->flipCardObject = bigSkeleton;
    game->cardTokensText = Words("CardTokens", root, "", 64, {400, 100}, {0, 0});
    auto* particles = UI("Particles", root, {600, 600});
    particles->SetActive(false);
    game->particleEffect = particles;
    game->mainGameTokensText = Words("MainGameTokens", root, "0.00", 56, {400, 80}, {700, 460});
    game->chancesLeftText = Words("ChancesLeft", root, "", 56, {200, 80}, {-700, 460});

    BonusWinPanel* panel = BuildBonusWinPanel(
        root, "WinPanel", "CollectButton", "oraclyn_collect",
        {"bonus congratulations IN", "bonus congratulations Loop", "bonus congratulations OUT",
         "Collect BTN IN", "Collect BTN IN", "Collect BTN Out", "Collect BTN Press"});
    GameObject* popup = panel->gameObject();
    panel->panelName = "winpanel";
    game->winPanelGameTokensText = Words("GameTokens", popup, "", 72, {800, 100}, {0, 0});
    panel->texts = {game->winPanelGameTokensText};
    panel->buttonDelay = 1.2f;
    game->winPanel = popup;
    // The kit and the manager must point at the same popup, the one whose amount text is written
    // when the bonus closes.
    kit->finishPopup = popup;
    return root;
}

}  // namespace client::oraclyn
