/*
 * Runs a pick-a-box bonus: the player opens gift boxes, each tap takes the next amount from the
 * kit, and one early pick may add two chances. BuildYulemarkBonus wires the scene, and the
 * manager's Start reads the chances, cuts the total into pieces and fills the boxes. A tap goes
 * through ClickButton, which updates the shared counters on the manager and starts the panel
 * routine that blocks touch and then checks for the finish. Extra chances arrive by animated
 * flights, so that check is postponed while they are in the air. The kit's closing response
 * supplies the final total.
 */
#include "client/bonus/games_b/yulemark/YulemarkBonus.h"

#include <algorithm>

#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusSceneControls.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/BonusWinPanel.h"
#include "client/bonus/frame/ButtonScript.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalUtils.h"
#include "client/core/SceneBuilding.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client::yulemark {

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Random;
using engine::Vec3;

// Used twice, for the kit's set-up and for the delayed OpenFinalWin, so changing it moves both
// together.
constexpr float kFinalPanelDelay = 1.5f;
constexpr float kTouchPadOff = 1.5f;
// Box lays these out as three rows of three, and the opening message in Start spells out the 9
// itself, so a new count has to be carried to both.
constexpr int kBoxes = 9;

YulemarkBonusLauncher* Launcher() {
    return YulemarkBonusLauncher::instance.get();
}

}  // namespace

// ---- counters and the per-pick panel ----

engine::Routine WinPanelScript::AddWinRewardsIEnumerator(float _gameTokens, int _noOfGiftBox) {
    // Runs once per pick, after ClickButton has already lowered totalChance and raised gameTokens,
    // so the counters refreshed here show the state after the pick.
    YulemarkBonusManager* m = YulemarkBonusManager::instance.get();
    for (auto* counter : {giftBoxText.get(), gameTokensText.get()})
        if (counter && counter->mainText) counter->mainText->SetText("0");
    // The counters are shown and hidden by scale: a part with nothing to report shrinks to zero,
    // so a pick without extra taps shows only its amount.
    if (GameObject* boxes = giftBoxObject.get())
        boxes->transform()->localScale = Vec3::One() * (_noOfGiftBox != 0 ? 1.0f : 0.0f);
    if (GameObject* amount = gameTokensObject.get())
        amount->transform()->localScale = Vec3::One() * (_gameTokens != 0 ? 1.0f : 0.0f);
    if (ScoreCounterAnimScript* c = gameTokensText.get(); c && c->mainText)
        c->mainText->SetText(GlobalUtils::General(_gameTokens));
    if (ScoreCounterAnimScript* c = giftBoxText.get(); c && c->mainText)
        c->mainText->SetText(std::to_string(_noOfGiftBox));
    if (m) {
        if (engine::Text* t = m->messageText.get())
            t->SetText(_noOfGiftBox > 0
                           ? "You have won " + std::to_string(_noOfGiftBox) + " more taps"
                           : std::string());
        m->UpdateChances();
    }
    if (YulemarkBonusLauncher* launcher = Launcher()) launcher->DisableTouch();
    co_await engine::WaitSeconds(kTouchPadOff);
    if (YulemarkBonusLauncher* launcher = Launcher()) launcher->EnableTouch();
    // Fetched again because the manager may have gone during the wait; the pointer taken at the
    // start must not be used past it.
    m = YulemarkBonusManager::instance.get();
    // With extras in flight totalChance may read 0 although two more are coming. The check is
    // noted as skipped, and FlightLanded makes it up later.
    if (m && m->isAnimationRunning)
        m->SkipFinishCheck();
    else
        CloseWinPanel();
    co_await engine::WaitSeconds(0.1);
}

// Despite its name this is the finish check: it does nothing while chances remain, and otherwise
// locks the boxes and ends the game. It is called by the panel routine and by FlightLanded.
void WinPanelScript::CloseWinPanel() {
    YulemarkBonusManager* m = YulemarkBonusManager::instance.get();
    if (!m || m->totalChance > 0) return;
    m->DisableAllButtons();
    m->FinishGame();
}

// ---- boxes ----

void RewardGiftItemScript::Start() {
    for (engine::Text* t : {winTextEffectGt.get(), extraTapWinText.get()})
        if (t) t->transform()->localScale = Vec3{};
    // The children looked up here are created in the manager's Start, which may run after this
    // one, so the search waits a moment.
    Invoke("GetBoxAndRewardRefs", 0.2, [this] { GetBoxAndRewardRefs(); });
}

// Finds the children by the names PlaceArtefacts gives them; a rename there has to be repeated
// here.
void RewardGiftItemScript::GetBoxAndRewardRefs() {
    rewardObject = gameObject()->Find("Open");
    tapBoxObjectL = gameObject()->Find("GiftL");
    tapBoxObjectR = gameObject()->Find("GiftR");
}

// Sets both locks: interactable stops the button, and isClicked stops ClickButton even if it is
// called some other way.
void RewardGiftItemScript::DisableButtonClick() {
    if (auto* button = GetComponent<BoxSpriteButton>()) button->interactable = false;
    isClicked = true;
}

void RewardGiftItemScript::ClickButton() {
    YulemarkBonusManager* m = YulemarkBonusManager::instance.get();
    if (isClicked || !m || !m->gameStarted) return;
    // A pick with no amount left to hand out does nothing.
    BonusKit* kit = m->bonusKit.get();
    const std::optional<float> amount = kit ? kit->RevealNext() : std::nullopt;
    if (!amount) return;
    games_b::PlaySfx("BOX_TAP");
    // The box is closed only once an amount has been drawn, so a refused tap leaves it as it was.
    DisableButtonClick();
    gameTokens = *amount;
    ++m->counter;
    if (engine::Text* t = m->messageText.get()) t->SetText("");
    --m->totalChance;
    m->gameTokens += gameTokens;
    // rewardCunter is 0, 1 or 2, drawn in Start, and getGiftBox advances by one per successful
    // pick after this test. Equality therefore singles out one pick, whichever box the player
    // chose for it.
    if (m->getGiftBox == m->rewardCunter) {
        if (m->isTwoGiftBoxAvailable) {
            reward.NoOfGiftBox = 2;
            m->isTwoGiftBoxAvailable = false;
            // A tap can come before the delayed lookup in Start has run, so the gifts are fetched
            // on the spot if either is missing.
            if (!tapBoxObjectR || !tapBoxObjectL) GetBoxAndRewardRefs();
            OpenExtraTapBox(tapBoxObjectR.get(), {2.5f * kUnit, -2.5f * kUnit, 0});
            OpenExtraTapBox(tapBoxObjectL.get(), {-2.5f * kUnit, -2.5f * kUnit, 0});
        } else {
            reward.NoOfGiftBox = 0;
        }
    }
    ++m->getGiftBox;
    // Started after the reward is settled, because the count of extra taps is passed by value, and
    // on the panel rather than on the box.
    if (WinPanelScript* panel = m->winPanel.get())
        panel->StartRoutine(panel->AddWinRewardsIEnumerator(gameTokens, reward.NoOfGiftBox));
    FloatAmount();
    games_b::PlaySfx("BOX_SCORE");
    if (reward.NoOfGiftBox == 2) FloatExtraChances();
    // The object's name doubles as the clip name: Box calls the child Box_Open_ plus its number
    // and registers a clip under the same name.
    if (engine::SkeletonAnimation* open = boxOpenObject.get())
        OpenBoxClick(open->gameObject()->name);
}

void RewardGiftItemScript::FloatAmount() {
    engine::Text* t = winTextEffectGt.get();
    if (!t) return;
    t->color.a = 0;
    t->SetText(gameTokens != 0 ? "+" + GlobalUtils::F2(gameTokens) : std::string());
    // The amount waits 1 second while the box opens, pops in for 0.5, holds 0.2, rises for 0.6,
    // holds 0.1 and fades for 0.5, 2.9 seconds in all. The pop relies on Start having set the
    // scale to zero.
    engine::Tween::Sequence(this)
        .AppendInterval(1)
        .Append(engine::Tween::Scale(t->transform(), 1.0f, 0.5f).SetEase(Ease::OutBack))
        .Join(engine::Tween::Fade(t, 1.0f, 0.5f))
        .AppendInterval(0.2f)
        .Append(engine::Tween::LocalMoveY(t->transform(), 3 * kUnit, 0.6f).SetEase(Ease::OutBack))
        .AppendInterval(0.1f)
        .Append(engine::Tween::Fade(t, 0.0f, 0.5f));
}

void RewardGiftItemScript::FloatExtraChances() {
    engine::Text* t = extraTapWinText.get();
    if (!t) return;
    t->color.a = 0;
    t->SetText("2 Additional Chances");
    // Starts a second later than the amount, so the two texts do not pop in together. The three
    // yoyo passes go 1 to 0.75, back to 1 and to 0.75 again, so the text fades at the smaller
    // size.
    engine::Tween::Sequence(this)
        .AppendInterval(2)
        .Append(engine::Tween::Scale(t->transform(), 1.0f, 0.5f).SetEase(Ease::OutBack))
        .Join(engine::Tween::Fade(t, 1.0f, 0.5f))
        .Append(engine::Tween::Scale(t->transform(), 0.75f, 0.8f)
                    .SetEase(Ease::Linear)
                    .SetLoops(3, engine::LoopType::Yoyo))
        .AppendInterval(0.1f)
        .Append(engine::Tween::Fade(t, 0.0f, 0.5f));
}

void RewardGiftItemScript::OpenBoxClick(const std::string& AnimName) {
    if (engine::SkeletonAnimation* open = boxOpenObject.get())
        open->state.SetAnimation(1, AnimName, false);
    games_b::PlaySfx("BOX_OPEN");
    GameObject* artefact = rewardObject.get();
    if (!artefact) return;
    // Ends the artefact's idle loop, so it comes to rest after the current pass once it is
    // revealed.
    if (auto* skeleton = artefact->GetComponent<engine::SkeletonAnimation>())
        if (engine::TrackEntry entry = skeleton->state.GetCurrent(0)) entry.SetLoop(false);
    engine::Tween::Scale(artefact->transform(), 1.0f, 0.7f).SetEase(Ease::OutBack);
    if (auto* picture = artefact->GetComponent<engine::Image>(); picture && picture->material) {
        // The alpha is set to zero at once and brought back after half a second, so the artefact
        // is invisible while it starts to grow. A picture without a material just skips the fade.
        engine::Material* material = picture->material.get();
        engine::Color colour = material->GetColor("_Color");
        colour.a = 0;
        material->SetColor("_Color", colour);
        colour.a = 1;
        engine::Tween::MaterialColor(material, "_Color", colour, 1).SetDelay(0.5f);
    }
}

// Sends one gift out of its box to the chance counter. The chance is granted in Landed at the end
// of the flight, not here.
void RewardGiftItemScript::OpenExtraTapBox(GameObject* box, Vec3 localPosition) {
    YulemarkBonusManager* m = YulemarkBonusManager::instance.get();
    if (!box || !m) return;
    // Set before the panel routine of this pick starts, since that routine reads the flag to
    // decide whether to postpone the finish. Every flight begun here has to reach FlightLanded, or
    // the flag stays up.
    m->isAnimationRunning = true;
    m->FlightStarted();
    GameObject* square = nullptr;
    if (engine::Text* chances = m->chanceText.get())
        if (GameObject* counter = chances->gameObject()->parent()) square = counter->Find("Square");
    // The target is a world position taken before the flight, because the box changes parent on
    // the way. Without a Square the box comes back to where it started.
    const Vec3 target = square ? square->transform()->position() : box->transform()->position();
    // Drawn per box, so the two gifts usually land at different moments, between 2.3 and 3.3
    // seconds after the tap.
    const float delay = Random::Range(1.0f, 2.0f);
    // The callbacks run seconds later, so they hold references and test them again instead of
    // keeping raw pointers.
    engine::Ref<GameObject> ref = box;
    engine::Ref<RewardGiftItemScript> self = this;
    engine::Tween::Sequence(box)
        .AppendInterval(0.3f)
        .Append(engine::Tween::Scale(box->transform(), 1.5f, 0.5f))
        .Join(engine::Tween::LocalJump(box->transform(), localPosition, 5 * kUnit, 1, 0.5f))
        .AppendCallback([ref, manager = engine::Ref<YulemarkBonusManager>(m)] {
            // Free of its box, it flies over the whole game to the counter.
            GameObject* b = ref.get();
            YulemarkBonusManager* game = manager.get();
            if (b && game) b->transform()->SetParent(game->transform(), true);
        })
        .AppendInterval(delay)
        .Append(
            engine::Tween::Jump(box->transform(), target, 2 * kUnit, 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([self, ref] {
            if (RewardGiftItemScript* s = self.get())
                if (GameObject* b = ref.get()) s->Landed(b);
        });
}

// Grants one chance, raising the manager's count and the kit's together so that they stay in step.
// Two gifts make two calls.
void RewardGiftItemScript::Landed(GameObject* box) {
    YulemarkBonusManager* m = YulemarkBonusManager::instance.get();
    if (!m) return;
    engine::Tween::Scale(box->transform(), 0.0f, 0.2f);
    ++m->totalChance;
    if (BonusKit* kit = m->bonusKit.get()) kit->AddChances(1);
    m->UpdateChances();
    engine::Transcript::Emit("bonus extra", {{"chances", m->totalChance}});
    if (engine::Text* t = m->messageText.get()) t->SetText("");
    engine::Ref<YulemarkBonusManager> manager = m;
    // The flight counts as over only when this half-second shrink completes. By then totalChance
    // has been raised, so a postponed finish check sees the new chance.
    engine::Tween::Scale(box->transform(), 0.0f, 0.5f).OnComplete([manager] {
        if (YulemarkBonusManager* mm = manager.get()) mm->FlightLanded();
    });
    games_b::PlaySfx("BOX_ADD");
}

// ---- manager ----

void YulemarkBonusManager::Awake() {
    instance = this;
    games_b::SetUpKit(*this, bonusKit, BONUS_TYPE::LUCK_BASED, finalWinPanel, kFinalPanelDelay,
                      BonusKit::FinishScore::CloseWin);
    // The total in the closing response replaces the sum the picks added up, so the final panel
    // shows the response's figure.
    bonusKit->onBonusClosed.Add(this, [this](const CloseBonusGame::Response& r) {
        gameTokens = float(r.totalWin);
        Invoke("OpenFinalWin", kFinalPanelDelay, [this] { OpenFinalWin(); });
    });
    BindWinPanel(bonusKit.get(), *this, finalWinPanel, [this] {
        games_b::PlaySfx(GlobalAudio::collectBonus);
        if (BonusKit* kit = bonusKit.get()) kit->Collect();
    });
}

void YulemarkBonusManager::Start() {
    instance = this;
    rewardCunter = Random::RangeExclusive(0, 3);
    // The box animations are frozen here and released one at a time by StartBoxes.
    for (auto& b : rewardGiftItemScriptList)
        if (RewardGiftItemScript* box = b.get())
            if (engine::SkeletonAnimation* open = box->boxOpenObject.get()) open->timeScale = 0;
    // The draw runs from 0 to 99. With extraBoxDrawAbove at 69, for example, the values 70 to 99
    // pass, which is 30 in 100.
    isTwoGiftBoxAvailable = Random::RangeExclusive(0, 100) > extraBoxDrawAbove;
    BonusKit* kit = bonusKit.get();
    const int boxes = int(rewardGiftItemScriptList.size());
    totalChance = kit ? kit->ReadServerData(boxes).chances : 0;
    mainTokenReward = kit ? float(kit->data().total) : 0;
    // The two extra picks need boxes of their own.
    if (totalChance + 2 > boxes) isTwoGiftBoxAvailable = false;
    if (kit) {
        // The extra picks are paid out of the same total: three chances with extras split it into
        // five pieces at the start. Landed then adds a chance but no money, since its piece is
        // already waiting in the kit.
        if (isTwoGiftBoxAvailable) {
            std::vector<float> pieces;
            for (double piece : BonusKit::RandomSplit(kit->data().total, totalChance + 2))
                pieces.push_back(float(piece));
            kit->SetPieces(pieces);
        } else {
            kit->DivideRandomly();
        }
        tokenRewardList = kit->pieces();
    }
    UpdateChances();
    PlaceArtefacts();
    if (engine::Text* t = messageText.get())
        t->SetText("Tap to select any " + std::to_string(totalChance) + " out of 9 gift boxes.");
    BonusKit::StartBonusMusic();
    StartRoutine(StartBoxes());
    if (kit && kit->finishing()) gameStarted = false;  // no chances: the kit closed the round
}

void YulemarkBonusManager::PlaceArtefacts() {
    // Works on a copy, since each template drawn is removed from it: no entry is used twice and
    // the manager's own list stays whole. Once the copy is empty, further boxes get no artefact
    // but still get their gifts.
    std::vector<engine::Ref<GameObject>> left = artifactsObjects;
    for (auto& b : rewardGiftItemScriptList) {
        RewardGiftItemScript* box = b.get();
        if (!box) continue;
        GameObject* go = box->gameObject();
        if (!left.empty()) {
            const size_t pick = size_t(Random::RangeExclusive(0, int(left.size())));
            GameObject* templ = left[pick].get();
            left.erase(left.begin() + std::ptrdiff_t(pick));
            if (templ) {
                GameObject* artefact = engine::Instantiate(templ, go);
                GameObject* point = go->Find("point");
                artefact->transform()->SetLocalPosition(point ? point->transform()->localPosition
                                                              : Vec3{});
                // Stays at zero scale until OpenBoxClick grows it.
                artefact->transform()->localScale = Vec3{};
                artefact->name = "Open";
                artefact->SetActive(true);
            }
        }
        // Every box gets a pair of gifts, as any of them may be the one tapped on the winning
        // pick. They stay at zero scale until OpenExtraTapBox brings them out.
        for (const char* name : {"GiftR", "GiftL"}) {
            GameObject* templ = extraTapGiftBox.get();
            if (!templ) break;
            GameObject* gift = engine::Instantiate(templ, go);
            gift->transform()->SetLocalPosition({});
            gift->transform()->localScale = Vec3{};
            gift->name = name;
            gift->SetActive(true);
        }
    }
}

engine::Routine YulemarkBonusManager::StartBoxes() {
    // Releases the boxes 0.05 to 0.15 seconds apart so that they do not sway in step; nine take
    // 0.45 to 1.35 seconds. The list is indexed anew after each wait, so no iterator is held
    // across a suspension.
    for (size_t i = 0; i < rewardGiftItemScriptList.size(); ++i) {
        co_await engine::WaitSeconds(Random::Range(0.05f, 0.15f));
        if (RewardGiftItemScript* box = rewardGiftItemScriptList[i].get())
            if (engine::SkeletonAnimation* open = box->boxOpenObject.get()) open->timeScale = 0.8f;
    }
}

void YulemarkBonusManager::UpdateChances() {
    if (engine::Text* t = chanceText.get()) t->SetText(std::to_string(totalChance));
    if (engine::Text* t = gameTokensText.get())
        t->SetText(gameTokens == 0 ? std::string("0") : GlobalUtils::F2(gameTokens));
}

// The flight is under way until both boxes are down, so that neither extra chance is lost to
// a finish in between; a pick's finish check that fell meanwhile runs then.
void YulemarkBonusManager::FlightLanded() {
    flightsInAir_ = std::max(flightsInAir_ - 1, 0);
    if (flightsInAir_ > 0) return;
    isAnimationRunning = false;
    if (!finishCheckSkipped_) return;
    // Cleared before the check runs, so one skipped check is made up once. Example: the last pick
    // wins extras, totalChance is 0 when its check is skipped, both gifts land and make it 2, and
    // CloseWinPanel returns with the game still open.
    finishCheckSkipped_ = false;
    if (WinPanelScript* panel = winPanel.get()) panel->CloseWinPanel();
}

void YulemarkBonusManager::DisableAllButtons() {
    for (auto& b : rewardGiftItemScriptList) {
        RewardGiftItemScript* box = b.get();
        if (!box) continue;
        // Set directly as well, because ClickButton tests this flag and not the button's state.
        box->isClicked = true;
        if (auto* button = box->GetComponent<BoxSpriteButton>()) button->interactable = false;
        if (auto* picture = box->GetComponent<engine::Image>()) picture->raycastTarget = false;
    }
}

void YulemarkBonusManager::FinishGame() {
    // gameStarted doubles as the guard against a second finish. Start also clears it when the kit
    // is already finishing, so Finish is not called again from here.
    if (!gameStarted) return;
    gameStarted = false;
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

void YulemarkBonusManager::OpenFinalWin() {
    const std::string total = GlobalUtils::F2(gameTokens);
    if (engine::Text* t = gameTokensText.get()) t->SetText(total);
    // Looks for the text by the name GameTokens, which BuildYulemarkBonus gives it inside the
    // final panel.
    if (GameObject* panel = finalWinPanel.get())
        if (GameObject* counter = panel->Find("GameTokens"))
            if (auto* text = counter->GetComponent<engine::Text>()) text->SetText(total);
    games_b::PlaySfx(GlobalAudio::bonusWinPopUp);
}

// ---- scene ----

namespace {

using scene::Picture;
using scene::Press;
using scene::Stretch;
using scene::UI;
using scene::Words;

// One look per box, nine in all. Each name is also the tail of its sprite's name, so "bell" loads
// yulemark_bell.
constexpr const char* kArtefacts[] = {"bell",   "candy",  "star",    "sock",  "tree",
                                      "bauble", "sleigh", "snowman", "wreath"};

GameObject* ArtefactTemplate(GameObject* holder, const char* look) {
    engine::Image* picture =
        Picture(look, holder, (std::string("yulemark_") + look).c_str(), {160, 160});
    // Each look has a material of its own, which OpenBoxClick needs for the fade-in.
    picture->material = std::make_shared<engine::Material>();
    picture->material->SetColor("_Color", {1, 1, 1, 1});
    auto* skeleton = picture->gameObject()->AddComponent<engine::SkeletonAnimation>();
    skeleton->clipLengths = {{"Idle", 1.0f}};
    skeleton->loop = true;
    skeleton->SetAnimationName("Idle");
    return picture->gameObject();
}

RewardGiftItemScript* Box(GameObject* boxes, int n) {
    // Numbers start at 1 and fill the grid row by row from the top left: box 1 sits at (-280,
    // 250), box 6 at (280, 0) and box 9 at (280, -250).
    const int i = n - 1;
    engine::Image* picture = Picture(("Box_" + std::to_string(n)).c_str(), boxes, "yulemark_box",
                                     {220, 220}, {float(i % 3 - 1) * 280, float(1 - i / 3) * 250});
    picture->raycastTarget = true;
    GameObject* go = picture->gameObject();
    auto* button = go->AddComponent<BoxSpriteButton>();
    button->normalSprite = "yulemark_box";
    button->pressedSprite = "yulemark_box_pressed";
    button->DisableSprite = "yulemark_box_open";
    auto* box = go->AddComponent<RewardGiftItemScript>();
    button->clickEvent.AddPersistentListener(box, [](RewardGiftItemScript& b) { b.ClickButton(); });
    // This one string names both the child object and its opening clip; ClickButton passes the
    // object's name on as the clip to play.
    const std::string openAnim = "Box_Open_" + std::to_string(n);
    auto* open = Stretch(GameObject::CreateUI(openAnim.c_str(), go))
                     ->AddComponent<engine::SkeletonAnimation>();
    open->clipLengths = {{openAnim, 0.8f}, {"Idle", 1.2f}};
    open->loop = true;
    open->SetAnimationName("Idle");
    box->boxOpenObject = open;
    // Marks where PlaceArtefacts puts the artefact; without it the artefact goes to the box's
    // origin.
    UI("point", go, {10, 10}, {0, 40});
    box->winTextEffectGt = Words("WinText", go, "", 44, {260, 60}, {0, 60});
    box->extraTapWinText = Words("ExtraText", go, "", 36, {360, 60}, {0, -60});
    return box;
}

}  // namespace

GameObject* BuildYulemarkBonus() {
    // Filled in by BonusScene below and used at the end to register the final panel.
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("YulemarkBonus", "yulemark_snow", &kit, "Snow");
    auto* launcher = root->AddComponent<YulemarkBonusLauncher>();
    auto* game = scene::AddBonusGame<YulemarkBonusManager>(root);

    auto* header = UI("Header", root, {1600, 120}, {0, 470});
    auto* chances = UI("Chances", header, {240, 100}, {-620, 0});
    // The name and the place under the same parent as ChanceText matter: OpenExtraTapBox finds its
    // landing point that way.
    Picture("Square", chances, "yulemark_square", {90, 90}, {-70, 0});
    game->chanceText = Words("ChanceText", chances, "", 56, {120, 90}, {50, 0});
    game->gameTokensText = Words("GameTokensText", header, "0", 56, {360, 90}, {620, 0});
    game->messageText = Words("MessageText", header, "", 40, {900, 90}, {0, 0});

    auto* templates = UI("Templates", root, {10, 10});
    // The templates sit under an inactive holder, so they are not seen themselves; the copies are
    // parented to the boxes instead.
    templates->SetActive(false);
    for (const char* look : kArtefacts)
        game->artifactsObjects.emplace_back(ArtefactTemplate(templates, look));
    game->extraTapGiftBox =
        Picture("ExtraGiftBox", templates, "yulemark_gift", {100, 100})->gameObject();

    auto* boxes = UI("Boxes", root, {900, 800}, {0, -80});
    for (int n = 1; n <= kBoxes; ++n) game->rewardGiftItemScriptList.emplace_back(Box(boxes, n));

    // The per-pick panel, beside the boxes.
    auto* pick = UI("WinPanel", root, {400, 300}, {700, -60});
    auto* panel = pick->AddComponent<WinPanelScript>();
    // Builds an icon with a number, at zero scale so that nothing shows before the first pick;
    // AddWinRewardsIEnumerator scales it up when there is something to report.
    auto counter = [](const char* name, GameObject* parent, const char* sprite, float y) {
        auto* part = UI(name, parent, {360, 120}, {0, y});
        Picture("Icon", part, sprite, {90, 90}, {-120, 0});
        auto* c = part->AddComponent<ScoreCounterAnimScript>();
        c->mainText = Words("Text", part, "0", 52, {240, 90}, {60, 0});
        part->transform()->localScale = Vec3{};
        return c;
    };
    panel->giftBoxText = counter("GiftBoxes", pick, "yulemark_gift", 70);
    panel->gameTokensText = counter("GameTokens", pick, "yulemark_coin", -70);
    panel->giftBoxObject = panel->giftBoxText->gameObject();
    panel->gameTokensObject = panel->gameTokensText->gameObject();
    game->winPanel = panel;

    // The touch pad and, over the boxes while a pick plays out, its restriction.
    auto* pad = Stretch(GameObject::CreateUI("TouchPad", root));
    auto* gate = Stretch(GameObject::CreateUI("TouchPadRestriction", root));
    gate->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
    gate->SetActive(false);
    launcher->touchPad = pad;
    launcher->touchPadRestriction = gate;

    // The final panel and its continue control.
    BonusWinPanel* win =
        BuildBonusWinPanel(root, "FinalWinPanel", "ContinueButton", "yulemark_continue",
                           {"Grand_In", "Grand_Loop", "Grand_Out", "Button_In", "Button_Loop",
                            "Button_Out", "Button_Press"});
    GameObject* closing = win->gameObject();
    win->panelName = "finalwinpanel";
    win->texts = {Words("GameTokens", closing, "", 72, {800, 100}, {0, 0})};
    win->buttonDelay = 1.2f;
    // The same object goes to the manager, which writes the total into it, and to the kit as its
    // finish popup.
    game->finalWinPanel = closing;
    kit->finishPopup = closing;
    return root;
}

}  // namespace client::yulemark
