/*
 * Runs a pick-a-box bonus and builds its scene. A press on a box reaches RewardsBoxClick, which
 * asks the kit for the next piece of the win, shows it and updates the total and the chance
 * markers through ClvBonusDataHelper. The pick that uses up the last piece locks the remaining
 * boxes and finishes the round through the kit. The kit's close response then fills in the final
 * win and times the win pop-up. The gameStarted flag gates picks and finishing alike, and the
 * kit's data has to be read before the win is divided.
 */
#include "client/bonus/games_c/calavra/CalavraBonus.h"

#include <algorithm>
#include <cstdio>

#include "client/bonus/frame/BonusDecorations.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/frame/BonusWinPanel.h"
#include "client/bonus/frame/ButtonScript.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalUtils.h"
#include "client/core/SceneBuilding.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client::calavra {

namespace {

using engine::GameObject;

// Given to the kit for its pop-up and also used for OpenWinPanel's own delay, so that the sound
// and the scaling start with the pop-up. Keep it the one source for both.
constexpr float kPopupDelay = 2;
constexpr float kRaysSpeed = -15;  // degrees a second

}  // namespace

// ---- boxes ----

void BoxScript::Update() {
    // The step is scaled by the frame time, so the speed doesn't depend on the frame rate: at -15
    // degrees a second a full turn takes 24 seconds. Hidden rays don't turn.
    GameObject* rays = raysObject.get();
    if (rays && rays->activeSelf())
        rays->transform()->localEulerAngles.z += kRaysSpeed * float(engine::Time::deltaTime());
}

// Used for the box just picked and, at the end, for those never picked, so isOpen means closed to
// picks rather than opened. Both the button and its picture's raycasts are turned off.
void BoxScript::Lock() {
    isOpen = true;
    if (ButtonScript* b = button.get()) {
        b->interactable = false;
        if (auto* picture = b->GetComponent<engine::Image>()) picture->raycastTarget = false;
    }
}

// The piece is asked for before anything changes. If the kit has none to give, the click leaves
// the box as it was and it can still be picked. After that the order matters: the box locks itself
// first, then leaves the unopened list, and only then is the end of the round checked.
void BoxScript::RewardsBoxClick() {
    ClvBonusDataHelper* game = ClvBonusDataHelper::instance.get();
    if (!game || !game->gameStarted || isOpen) return;
    BonusKit* kit = game->bonusKit.get();
    const std::optional<float> piece = kit ? kit->RevealNext() : std::nullopt;
    if (!piece) return;
    game->FadeOutHint();
    games_b::PlaySfx("TAP_REVEAL_BOX");
    Invoke("RevealSound", 0.3, [] { games_b::PlaySfx("REVEAL_BOX_OPEN"); });
    Lock();
    if (GameObject* open = boxOpenAnimation.get()) open->SetActive(true);
    currentCoinValue = *piece;
    // Has to follow RevealNext, because the counter shows the kit's revealed total, which by now
    // includes this piece.
    game->UpdateGameTokens(currentCoinValue);
    if (engine::Text* text = coinText.get()) {
        text->color.a = 1;
        text->SetText(GlobalUtils::F2(currentCoinValue));
        // The text was built at scale zero, so this makes it spring up to full size, in step with
        // the opening sound.
        engine::Tween::Scale(text->transform(), 1.0f, 0.5f)
            .SetDelay(0.3f)
            .SetEase(engine::Ease::OutBounce);
    }
    auto& unopened = game->rewardsbuttonList;
    // Removes this box and any reference that has died, so the list holds only boxes that can
    // still be locked below.
    std::erase_if(unopened,
                  [this](const engine::Ref<BoxScript>& b) { return !b || b.get() == this; });
    Invoke("Blast", 0.1, [this] {
        if (GameObject* blast = blastParticleObject.get()) blast->SetActive(true);
    });
    if (GameObject* rays = raysObject.get()) rays->SetActive(true);
    // The counter still holds the number of earlier picks here. With three pieces it reads 0, 1
    // and 2, so the third pick meets 2 >= 2 and ends the round. Raising it before this test would
    // end the round one pick early.
    if (game->currentRewardsCounter >= int(game->winTokenRewardsList.size()) - 1) {
        for (const auto& ref : unopened)
            if (BoxScript* box = ref.get()) box->Lock();
        game->GameFinish();
    }
    ++game->currentRewardsCounter;
    game->UpdateChancesCounter(game->currentRewardsCounter);
}

// ---- game ----

std::string ClvBonusDataHelper::PickText(int amounts) const {
    // The clamp keeps the index inside the word list: 3 gives "PICK ANY THREE OF FIVE", and
    // anything above 5 reads as FIVE.
    const size_t i = size_t(std::clamp(amounts, 0, int(convertTextValueList.size()) - 1));
    return "PICK ANY " + convertTextValueList[i] + " OF FIVE";
}

// Rounds to two decimals, then strips zeros from the end and a point left bare: 12.50 gives
// "12.5", 150.00 gives "150" and 0 gives "0". The stripping stops at the point, so the zeros of a
// whole number such as 150 stay.
std::string ClvBonusDataHelper::PlainNumber(double amount) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", amount);
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

// Reads pickupPopupObject and winPopupObject, so the scene must have set them before this runs.
void ClvBonusDataHelper::Awake() {
    instance = this;
    if (GameObject* hint = pickupPopupObject.get()) hint_ = hint->GetComponent<FadeInFadeOut>();
    gameStarted = true;
    BonusKit* kit = games_b::SetUpKit(*this, bonusKit, BONUS_TYPE::LUCK_BASED, winPopupObject,
                                      kPopupDelay, BonusKit::FinishScore::CloseWin);
    kit->onBonusClosed.Add(
        this, [this](const CloseBonusGame::Response& r) { FinalResponseFromServer(r); });
    if (BonusWinPanel* panel = WinPanelOf(winPopupObject)) {
        // The press sounds at once; the way back waits for the panel's closing steps.
        if (engine::Button* press = panel->continueButton.get())
            press->onClick.AddListener(this, [] { games_b::PlaySfx("COLLECT_BONUS"); });
        panel->onContinue.Add(this, [this] {
            if (BonusKit* k = bonusKit.get()) k->Collect();
        });
    }
}

// Loads the scene's own texts and resets the boxes. If a text can't be parsed, a warning is logged
// and the earlier values stay, so boxes without a label get an empty string. Alpha zero hides each
// text until a pick replaces it and sets the alpha to 1.
engine::Routine ClvBonusDataHelper::FillRewards() {
    if (auto labels = engine::ReadJson<RewardsObj>(gameTokenRewardsJsonData))
        rewardsObj = *labels;
    else
        engine::Log::Warning("Box labels: {}", labels.error);
    if (auto wins = engine::ReadJson<WinRewardsObj>(winGameTokenRewardsJsonData))
        winrewardsObj = *wins;
    else
        engine::Log::Warning("Box amounts: {}", wins.error);
    winTokenRewardsList.clear();
    for (int32_t v : winrewardsObj.WinGameTokenRewardsList) winTokenRewardsList.push_back(float(v));
    for (size_t i = 0; i < rewardsbuttonList.size(); ++i) {
        BoxScript* box = rewardsbuttonList[i].get();
        if (!box) continue;
        if (engine::Text* text = box->coinText.get()) {
            const auto& labels = rewardsObj.GameTokenRewardsList;
            text->SetText(i < labels.size() ? "$ " + std::to_string(labels[i]) : std::string());
            text->color.a = 0;
        }
        if (GameObject* rays = box->raysObject.get()) rays->SetActive(false);
    }
    if (FadeInFadeOut* hint = hint_.get()) {
        hint->FadeInOutSprite(false);
        hint->FadeInOutTextMesh(false);
    }
    co_await engine::WaitSeconds(1);
}

// FillRewards clears and refills winTokenRewardsList, so it has to be through with that before the
// kit's split is stored, or it would overwrite the split. The size of the list then sets the pick
// text, the number of markers shown and the length of the round. Without a kit the scene's amounts
// stay in the list, but gameStarted goes false and no pick is taken.
void ClvBonusDataHelper::Start() {
    instance = this;
    StartRoutine(FillRewards());
    BonusKit* kit = bonusKit.get();
    const int chances = kit ? kit->ReadServerData(kBoxes).chances : 0;
    // The server's split replaces the scene's amounts.
    if (kit) winTokenRewardsList = kit->DivideRandomly();
    const int amounts = int(winTokenRewardsList.size());
    if (engine::Text* text = pickText.get()) text->SetText(PickText(amounts));
    BonusKit::StartBonusMusic();
    for (int i = 0; i < amounts && i < int(boxCounterList.size()); ++i)
        if (GameObject* marker = boxCounterList[size_t(i)].get()) marker->SetActive(true);
    if (chances == 0) gameStarted = false;  // the kit closed the round
}

void ClvBonusDataHelper::Update() {
    if (engine::Input::GetMouseButtonDown(0)) FadeOutHint();
}

// Reached from Update for any press and from a box click as well. The isTapped check lets the
// first call through and makes later ones do nothing.
void ClvBonusDataHelper::FadeOutHint() {
    FadeInFadeOut* hint = hint_.get();
    if (!hint || hint->isTapped) return;
    hint->FadeInOutSprite(true);
    hint->FadeInOutTextMesh(true);
    hint->IsTapped();
}

// The argument is ignored; the kit's revealed total is what counts, and without a kit the counter
// shows 0.
void ClvBonusDataHelper::UpdateGameTokens(float) {
    // The exact sum of the pieces shown, not a sum of floats.
    const double sum = bonusKit ? bonusKit->revealedTotal() : 0;
    mainGameTokens = float(sum);
    if (engine::Text* text = winGameTokentext.get()) text->SetText(PlainNumber(sum));
}

// Goes over all markers up to the count each time, so calling it again with the same count changes
// nothing. Child 1 is the "Open" picture, which leaves the used picture beneath it in view.
void ClvBonusDataHelper::UpdateChancesCounter(int counter) {
    for (int i = 0; i < counter && i < int(boxCounterList.size()); ++i)
        if (GameObject* marker = boxCounterList[size_t(i)].get())
            if (GameObject* open = marker->GetChild(1)) open->SetActive(false);
}

// Clearing the flag first means the kit is told to finish once, however often this is called.
void ClvBonusDataHelper::GameFinish() {
    if (!gameStarted) return;
    gameStarted = false;
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

// The server's total replaces the counter's running sum, so the figure in the pop-up is the one
// the round was closed with.
void ClvBonusDataHelper::FinalResponseFromServer(const CloseBonusGame::Response& resObj) {
    if (engine::Text* text = winGameTokentext.get())
        text->SetText(GlobalUtils::F2(resObj.totalWin));
    if (BonusWinPanel* panel = WinPanelOf(winPopupObject)) panel->amount = resObj.totalWin;
    // The kit opens the pop-up after the same delay.
    Invoke("OpenWinPanel", kPopupDelay, [this] { OpenWinPanel(); });
}

void ClvBonusDataHelper::OpenWinPanel() {
    BonusKit::DuckForWinPopup(GlobalAudio::bonusWinPopUp);
    if (engine::Text* text = winGameTokentext.get())
        engine::Tween::Scale(text->transform(), 2.0f, 0.5f)
            .SetDelay(1.3f)
            .SetEase(engine::Ease::OutBounce);
    Invoke("ActiveConfettiObject", 1, [this] { ActiveConfettiObject(); });
}

void ClvBonusDataHelper::ActiveConfettiObject() {
    if (GameObject* confetti = confettiObject.get()) confetti->SetActive(true);
}

// ---- scene ----

namespace {

using scene::Picture;
using scene::UI;
using scene::Words;

// One label per box, in box order from left to right.
constexpr const char* kLabels = R"({"GameTokenRewardsList":[100,250,500,1000,5000]})";
constexpr const char* kDefaultWins = R"({"WinGameTokenRewardsList":[10,20,30,40,50]})";

// Boxes stand 330 apart around the middle: n = 1 gives x = -660 and n = 5 gives 660. Rays, opening
// animation and blast start inactive, and RewardsBoxClick turns them on.
BoxScript* Box(GameObject* parent, int n, float x) {
    engine::Image* picture =
        Picture(("Box_" + std::to_string(n)).c_str(), parent, "calavra_box", {260, 260}, {x, 0});
    picture->raycastTarget = true;
    GameObject* go = picture->gameObject();
    auto* box = go->AddComponent<BoxScript>();
    auto* button = go->AddComponent<BoxSpriteButton>();
    button->clickEvent.AddPersistentListener(box, [](BoxScript& b) { b.RewardsBoxClick(); });
    box->button = button;
    auto* rays = Picture("Rays", go, "calavra_rays", {400, 400});
    rays->gameObject()->SetActive(false);
    // First among the children, so the rays lie behind the opening animation and the coin text.
    rays->gameObject()->SetSiblingIndex(0);
    box->raysObject = rays->gameObject();
    auto* open = UI("OpenAnimation", go, {260, 260});
    open->AddComponent<engine::SkeletonAnimation>()->clipLengths = {{"open", 0.8f}};
    open->SetActive(false);
    box->boxOpenAnimation = open;
    auto* blast = UI("Blast", go, {300, 300});
    blast->SetActive(false);
    box->blastParticleObject = blast;
    engine::Text* coin = Words("CoinText", go, "", 44, {240, 70}, {0, 170});
    coin->transform()->localScale = {0, 0, 0};
    box->coinText = coin;
    return box;
}

}  // namespace

GameObject* BuildCalavraBonus() {
    GameObject* root = scene::BonusScene("CalavraBonus", "calavra_crypt", nullptr, "Crypt");
    auto* game = scene::AddBonusGame<ClvBonusDataHelper>(root);
    game->gameTokenRewardsJsonData = kLabels;
    game->winGameTokenRewardsJsonData = kDefaultWins;

    auto* boxes = UI("Boxes", root, {1700, 400}, {0, -60});
    for (int n = 1; n <= kBoxes; ++n)
        game->rewardsbuttonList.emplace_back(Box(boxes, n, float(n - 3) * 330));

    auto* markers = UI("Chances", root, {600, 80}, {0, 420});
    for (int i = 0; i < kBoxes; ++i) {
        auto* marker = Picture(("Chance_" + std::to_string(i + 1)).c_str(), markers,
                               "calavra_chance_used", {70, 70}, {float(i - 2) * 90, 0});
        // Must be made before "Open": UpdateChancesCounter finds that picture as child 1, and this
        // glow takes index 0.
        UI("Glow", marker->gameObject(), {70, 70});
        Picture("Open", marker->gameObject(), "calavra_chance_open", {70, 70});
        marker->gameObject()->SetActive(false);
        game->boxCounterList.emplace_back(marker->gameObject());
    }

    auto* counter = UI("Counter", root, {420, 110}, {650, 420});
    counter->AddComponent<engine::Image>()->sprite = "calavra_counter";
    game->winGameTokentext = Words("WinText", counter, "0", 56, {400, 100});

    auto* hint = UI("PickHint", root, {800, 110}, {0, -380});
    auto* hintSprite = hint->AddComponent<engine::SpriteRenderer>();
    hintSprite->sprite = "calavra_hint";
    // Picture and text start transparent, and FillRewards starts their fade through FadeInFadeOut.
    hintSprite->color.a = 0;
    engine::Text* pick = Words("PickText", hint, "", 52, {780, 100});
    pick->color.a = 0;
    auto* fade = hint->AddComponent<FadeInFadeOut>();
    fade->text = pick;
    fade->spriteRenderer = hintSprite;
    game->pickupPopupObject = hint;
    game->pickText = pick;

    // The congratulation pop-up and its continue control.
    BonusWinPanel* panel =
        BuildBonusWinPanel(root, "WinPopup", "ContinueButton", "calavra_continue",
                           {"Crongratulation_In", "Crongratulation_Loop", "Crongratulation_Out",
                            "Continue_In", "Continue_Loop", "Continue_Out", "Continue_Pressed"});
    GameObject* popup = panel->gameObject();
    // The win text is made under the counter, not under the pop-up, so the panel has to be given
    // it here.
    panel->texts = {game->winGameTokentext};
    auto* confetti = UI("Confetti", popup, {1920, 1080});
    confetti->SetActive(false);
    game->confettiObject = confetti;
    game->winPopupObject = popup;
    return root;
}

void RegisterCalavraBonus() {
    engine::Resources::Register(kCalavraTemplate, BuildCalavraBonus);
}

}  // namespace client::calavra
