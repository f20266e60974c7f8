/*
 * Runs a pick-an-envelope round and builds its scene. A click goes from the button to
 * EnvelopeScript, which takes the next piece of the win from the bonus kit and hands it to the
 * manager found through the static instance. The manager adds the piece to the cash counter, dims
 * a chance icon and locks the envelope. Start reads the server data and splits the total into
 * pieces, and the number of pieces decides which pick is the last. That pick ends the round
 * through the kit, whose close answer fills the win text.
 */
#include "client/bonus/games_b/lanternis/LanternisBonus.h"

#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/BonusWinPanel.h"
#include "client/core/Classes.h"
#include "client/core/GlobalUtils.h"
#include "client/core/SceneBuilding.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client::lanternis {

namespace {

using engine::GameObject;

constexpr float kPopupDelay = 1;
// Counts both the envelopes and the chance icons. The positions in BuildLanternisBonus assume
// nine, as three rows of three and one centred row of icons.
constexpr int kEnvelopes = 9;
constexpr float kRise = 100;  // pixels the plus text rises

}  // namespace

// ---- envelopes ----

void EnvelopeScript::OnButtonClick(int envelopeId) {
    engine::Log::Info("clicked");
    LanternisBonusManager* m = LanternisBonusManager::instance.get();
    if (!m || !m->gameStarted) return;
    auto* button = GetComponent<engine::Button>();
    if (button && !button->interactable) return;  // an opened envelope is locked
    // Asked only after the guards above, so a click on a locked envelope or outside a round takes
    // no piece. When there is no amount the click ends here, with the envelope still open to picks
    // and the counter unchanged.
    const std::optional<float> amount = m->bonusKit ? m->bonusKit->RevealNext() : std::nullopt;
    if (!amount) return;
    m->FadeOutTapText();
    games_b::PlaySfx("PICK_ENVELOPE");
    GeneratePlusEffect(*amount);
    m->UpdateGameTokens(envelopeId, *amount);
    if (engine::SkeletonAnimation* a = animation.get())
        a->state.SetAnimation(0, "cover click open", false);
}

// Shows the amount rising from the envelope. It is decoration only: without a manager or template
// it returns early, and the caller still books the pick.
void EnvelopeScript::GeneratePlusEffect(float amount) {
    LanternisBonusManager* m = LanternisBonusManager::instance.get();
    GameObject* templ = m ? m->plusTemplate.get() : nullptr;
    if (!templ) return;
    GameObject* parent = animation ? animation->gameObject() : gameObject();
    GameObject* plus = engine::Instantiate(templ, parent);
    plus->transform()->SetLocalPosition({0, 0, 0});
    plus->SetActive(true);
    if (auto* text = plus->GetComponentInChildren<engine::Text>(true)) {
        text->SetText("+" + GlobalUtils::F2(amount));
        // Half a second of delay plus half a second of fade ends together with the one-second rise
        // below.
        engine::Tween::Fade(text, 0.0f, 0.5f).SetDelay(0.5f);
    }
    // The goal is the envelope's own height plus the rise, whichever parent the text was given.
    // The reveal sound waits for the end of the move, about a second after the click.
    engine::Tween::MoveY(plus->transform(), transform()->position().y + kRise, 1)
        .OnComplete([] { games_b::PlaySfx("REVEAL_ENVELOPE"); });
}

// ---- manager ----

void LanternisBonusManager::Awake() {
    instance = this;
    games_b::SetUpKit(*this, bonusKit, BONUS_TYPE::LUCK_BASED, winPanel, kPopupDelay,
                      BonusKit::FinishScore::CloseWin);
    // The pop-up shows the server's win; its continue leaves, once.
    bonusKit->onBonusClosed.Add(this, [this](const CloseBonusGame::Response& r) {
        // Uses the total from the close answer, not cashTokens, which is a float sum of the pieces
        // and can carry rounding.
        if (engine::Text* t = winText.get()) t->SetText(GlobalUtils::F2(r.totalWin));
    });
    BindWinPanel(bonusKit.get(), *this, winPanel, [this] {
        if (BonusKit* kit = bonusKit.get()) kit->Collect();
        games_b::PlaySfx("COLLECT_BONUS");
    });
}

void LanternisBonusManager::Start() {
    gameStarted = true;
    instance = this;
    BonusKit* kit = bonusKit.get();
    // Without a kit the round has no chances, and the last line of Start then turns picking off.
    chances = kit ? kit->ReadServerData(int(envlopeList.size())).chances : 0;
    if (kit) gameTokenRewardsList = kit->DivideRandomly();
    Invoke("ShowChances", 0.1, [this] {
        // Bounded by both numbers, so more chances than icons lights every icon and reads nothing
        // past the list.
        for (int i = 0; i < chances && i < int(chancesList.size()); ++i)
            if (GameObject* icon = chancesList[size_t(i)].get()) icon->SetActive(true);
    });
    if (engine::Image* bg = tapTextBg.get())
        engine::Tween::Scale(bg->transform(), 1.1f, 0.7f).SetLoops(-1, engine::LoopType::Yoyo);
    BonusKit::StartBonusMusic();
    // With the flag down, clicks stop at the guard in OnButtonClick, and FinishGame returns before
    // it reaches the kit.
    if (chances == 0) gameStarted = false;  // the kit closed the round
}

void LanternisBonusManager::FadeOutTapText() {
    engine::Image* bg = tapTextBg.get();
    // Runs on each successful pick; once the hint is hidden, later picks leave here.
    if (!bg || !bg->gameObject()->activeSelf()) return;
    // The fade outlives this call, so the callback holds a Ref and checks it in case the object is
    // gone by then.
    engine::Ref<GameObject> ref = bg->gameObject();
    engine::Tween::Fade(bg, 0.0f, 1).OnComplete([ref] {
        if (GameObject* g = ref.get()) g->SetActive(false);
    });
    if (engine::Text* t = taptext.get()) engine::Tween::Fade(t, 0.0f, 1);
}

void LanternisBonusManager::UpdateGameTokens(int envelopeId, float amount) {
    cashTokens += amount;
    if (engine::Text* t = cashText.get()) t->SetText(GlobalUtils::F2(cashTokens));
    // The counter still holds the index of the current pick here, so the first pick dims icon 0.
    // It moves on only at the end of the method.
    if (counter < int(chancesList.size()))
        if (GameObject* icon = chancesList[size_t(counter)].get())
            if (auto* image = icon->GetComponent<engine::Image>()) image->color.a *= 0.5f;
    if (envelopeId >= 0 && envelopeId < int(envlopeList.size()))
        if (EnvelopeScript* e = envlopeList[size_t(envelopeId)].get())
            if (auto* b = e->GetComponent<engine::Button>()) b->interactable = false;
    // With three pieces the counter is 0, 1, 2 on the three picks, and the third meets 2 >= 2 and
    // ends the round. The cast to int matters for an empty list: the limit becomes -1 instead of
    // wrapping to a huge unsigned number.
    if (counter >= int(gameTokenRewardsList.size()) - 1) {
        for (auto& e : envlopeList)
            if (EnvelopeScript* env = e.get())
                if (auto* b = env->GetComponent<engine::Button>()) b->interactable = false;
        FinishGame();
    } else {
        ++counter;
    }
}

// Lowering the flag before calling the kit lets one round finish only once.
void LanternisBonusManager::FinishGame() {
    if (!gameStarted) return;
    gameStarted = false;
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

// ---- scene ----

namespace {

using scene::Picture;
using scene::Press;
using scene::Stretch;
using scene::UI;
using scene::Words;

}  // namespace

GameObject* BuildLanternisBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("LanternisBonus", "lanternis_table", &kit, "Table");
    auto* game = scene::AddBonusGame<LanternisBonusManager>(root);

    auto* envelopes = UI("Envelopes", root, {1200, 700}, {-150, -60});
    for (int n = 1; n <= kEnvelopes; ++n) {
        const int i = n - 1;
        // Columns run -1, 0, 1 and rows 1, 0, -1 around the centre. Envelope_6 has i = 5, so it
        // sits at x = (2 - 1) * 320 = 320 and y = (1 - 1) * 220 = 0, the right end of the middle
        // row.
        engine::Button* press = Press(("Envelope_" + std::to_string(n)).c_str(), envelopes,
                                      "lanternis_envelope", {200, 160},
                                      {float(i % 3 - 1) * 320, float(1 - i / 3) * 220});
        auto* envelope = press->gameObject()->AddComponent<EnvelopeScript>();
        // Zero-based, unlike the object's name, because UpdateGameTokens uses it as an index into
        // envlopeList. The order of the emplace_back calls below must match it.
        envelope->envId = i;
        auto* anim = Stretch(GameObject::CreateUI("Animation", press->gameObject()))
                         ->AddComponent<engine::SkeletonAnimation>();
        anim->clipLengths = {{"cover click open", 0.8f}};
        envelope->animation = anim;
        press->onClick.AddPersistentListener(envelope,
                                             [](EnvelopeScript& e) { e.OnButtonClick(e.envId); });
        game->envlopeList.emplace_back(envelope);
    }
    auto* icons = UI("Chances", root, {600, 80}, {-150, 440});
    for (int i = 0; i < kEnvelopes; ++i) {
        // Nine icons 60 apart run from -240 to 240, centred on their parent.
        auto* icon = Picture(("Chance_" + std::to_string(i + 1)).c_str(), icons, "lanternis_lantern",
                             {50, 70}, {float(i) * 60 - 240, 0});
        // Starts hidden; the manager's Start shows as many as there are chances.
        icon->gameObject()->SetActive(false);
        game->chancesList.emplace_back(icon->gameObject());
    }
    auto* cash = UI("Cash", root, {400, 120}, {700, 300});
    cash->AddComponent<engine::Image>()->sprite = "lanternis_cash";
    game->cashText = Words("CashText", cash, "0.00", 56, {380, 100});
    auto* hint = UI("TapHint", root, {700, 90}, {-150, -470});
    game->tapTextBg = hint->AddComponent<engine::Image>();
    game->taptext = Words("TapText", hint, "PICK AN ENVELOPE", 48, {700, 90});
    auto* plus = UI("PlusTemplate", root, {240, 60});
    // Stays hidden itself; GeneratePlusEffect activates each copy it makes.
    plus->SetActive(false);
    Words("Text", plus, "", 44, {240, 60});
    game->plusTemplate = plus;

    // The win pop-up and its continue control.
    BonusWinPanel* panel =
        BuildBonusWinPanel(root, "WinPopup", "ContinueButton", "lanternis_continue",
                           {"wow IN", "wow LOOP", "wow OUT", "BTN IN", "BTN LOOP", "BTN OUT",
                            "Loop_Continue_Pressed"});
    GameObject* popup = panel->gameObject();
    auto* reward = Words("RewardText", popup, "YOU WON", 56, {800, 80}, {0, 80});
    game->winText = Words("WinText", popup, "", 72, {800, 100}, {0, -20});
    panel->texts = {reward, game->winText};
    game->winPanel = popup;
    // The kit and the manager must point at the same pop-up, since the manager fills its text and
    // binds its button.
    kit->finishPopup = popup;
    return root;
}

}  // namespace client::lanternis
