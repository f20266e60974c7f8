/*
 * A treasure dig where each pick uncovers one artefact and adds its amount to a running score. A
 * tap runs two listeners in order: the artefact checks that picks are left and starts its timed
 * dig, then the manager takes the next amount from the kit and uses up the pick. The dig routine
 * reads that amount back from the manager when it reveals the artefact, so the touch pad stays
 * shut meanwhile. The last pick finishes the round through the kit, whose close answer carries the
 * win to the congratulation panel. The builder at the end wires all of this by reference, and its
 * order of listeners and lists matters.
 */
#include "client/bonus/games_b/sandglyph/SandglyphBonus.h"

#include <algorithm>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalUtils.h"
#include "client/core/SceneBuilding.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client::sandglyph {

namespace {

using engine::GameObject;

// A player that isn't wired is skipped, so callers can pass their reference straight on.
void PlayClip(engine::Animation* clips, const char* name) {
    if (clips) clips->Play(name);
}

// The pad is the canvas group on the artefacts' common parent, so one switch shuts or opens all of
// them together.
void SetTouchPad(bool catches) {
    if (TreasureRoomGameManager* m = TreasureRoomGameManager::instance.get())
        if (engine::CanvasGroup* pad = m->touchPad.get()) pad->blocksRaycasts = catches;
}

}  // namespace

// ---- artefacts ----

void ArtEffectScript::GameTokenClicked() {
    // A tap once the picks are used digs nothing: it would show a stale amount.
    const TreasureRoomGameManager* m = TreasureRoomGameManager::instance.get();
    // The manager's listener runs after this one, so the count still includes the pick being used:
    // on the last pick it is 1 here and 0 a moment later.
    if (!m || !m->TakesPicks()) return;
    if (GameObject* s = spark.get()) s->SetActive(false);
    // Shut for the whole dig, because the manager keeps just one particularArtScore and a second
    // tap would overwrite it before the reveal reads it.
    SetTouchPad(false);
    StartRoutine(StartDiggingAnimation());
    engine::Log::Info("gameTokens{}", gameTokens);
}

// Two strokes of 0.5 + 0.4 seconds and a pause of 0.5 put the reveal at 2.3 seconds, and one more
// second opens the pad at 3.3. Those sums are kRevealAfter and kBlockedFor in the header, so
// change the waits and the constants together.
engine::Routine ArtEffectScript::StartDiggingAnimation() {
    if (GameObject* dig = diggingAnimation.get()) dig->SetActive(true);
    for (int i = 0; i < 2; ++i) {
        co_await engine::WaitSeconds(0.5);
        if (GameObject* coins = coinEffect.get()) {
            // The effect is still on from the first stroke, so it goes off first to be enabled
            // afresh for the second.
            coins->SetActive(false);
            coins->SetActive(true);
        }
        games_b::PlaySfx("DIG_SOUND");
        co_await engine::WaitSeconds(0.4);
    }
    co_await engine::WaitSeconds(0.5);
    if (GameObject* dig = diggingAnimation.get()) dig->SetActive(false);
    // Enabling the look starts SkeletonAnimationChange, which chooses the artefact to show;
    // nothing here picks it.
    if (engine::SkeletonAnimation* look = changingAnim.get()) look->gameObject()->SetActive(true);
    games_b::PlaySfx("REVEAL_ARTEFACT");
    if (engine::Text* t = artEffectValueText.get()) {
        // Read now and not at the tap: when this routine was started the manager had not yet
        // stored the amount.
        const TreasureRoomGameManager* m = TreasureRoomGameManager::instance.get();
        t->SetText("+ " + GlobalUtils::F2(m ? m->particularArtScore : 0.0f));
        t->gameObject()->SetActive(true);
    }
    co_await engine::WaitSeconds(1);
    // From here the next artefact can be tapped. The dug one stays shut through its own disabled
    // button.
    SetTouchPad(true);
}

// ---- score counter ----

void ScoreCounter_AnimScript::GetTargetAndCountTo(float target) {
    // The count goes on from the score already shown, so callers pass the new total and not the
    // amount to add.
    StartRoutine(CountTo(target));
}

engine::Routine ScoreCounter_AnimScript::CountTo(float target) {
    // Whole steps can pass a target with a fraction, and the line after the loop sets it right:
    // from 0 to 2.5 the box shows 1, 2, 3 and then 2.50. A target at or below the score skips the
    // loop and is shown at once.
    while (score < target) {
        score += 1;
        co_await engine::WaitSeconds(0.01);
        if (engine::Text* t = cashText.get()) t->SetText("Score : " + GlobalUtils::F2(score));
        co_await engine::EndOfFrame();
    }
    score = target;
    if (engine::Text* t = cashText.get()) t->SetText("Score : " + GlobalUtils::F2(score));
}

// ---- looks ----

void ArtEffectPositionHandler::Awake() {
    // Both names are set: instance belongs to this class, while Instance comes with the base, as
    // do the list and numberIncrease.
    instance = this;
    Instance = this;
}

void ArtEffectPositionHandler::OnEnable() {
    AssignPositionToArtObj();
    GetRandomNumber();
}

void ArtEffectPositionHandler::AssignPositionToArtObj() {
    // The shorter list sets the limit, and entry i of one belongs to entry i of the other. Local
    // positions can be copied because the builder gives both parents the same size and place.
    for (size_t i = 0; i < artTransformsFirst.size() && i < artObjects.size(); ++i)
        if (engine::Transform* from = artTransformsFirst[i].get())
            if (GameObject* art = artObjects[i].get())
                art->transform()->SetLocalPosition(from->LocalPosition());
}

void ArtEffectPositionHandler::GetRandomNumber() {
    // One order per bonus: drawing again into a full list could never find a new look.
    if (int(list.size()) >= kLooks) return;
    // Draws 0 to 5 and throws away repeats, so the list ends as a shuffle with each look once,
    // such as 3, 0, 5, 1, 4, 2. While the list is short some look is still undrawn, so the loop
    // has something to find.
    while (int(list.size()) < kLooks) {
        const int look = engine::Random::RangeExclusive(0, kLooks);
        if (std::find(list.begin(), list.end(), look) == list.end()) list.push_back(look);
    }
}

void SkeletonAnimationChange::OnEnable() {
    StartRoutine(ChangeAnimationState());
}

// The look number is fixed before the wait and the shared index moves on after it. The next reveal
// is at least a whole dig away, so it finds the index already raised and takes the following look.
engine::Routine SkeletonAnimationChange::ChangeAnimationState() {
    ArtEffectPositionHandler* order = ArtEffectPositionHandler::instance.get();
    if (!order || order->list.empty()) co_return;
    // The clamp keeps the index inside the list: with six looks an index of 7 reads entry 5,
    // repeating the last look.
    const int p =
        order->list[size_t(std::clamp(order->numberIncrease, 0, int(order->list.size()) - 1))];
    engine::SkeletonAnimation* skeleton = skeletonAnimation.get();
    if (skeleton && p < int(initialAnimationName.size()))
        skeleton->state.SetAnimation(0, initialAnimationName[size_t(p)], false);
    co_await engine::WaitSeconds(timeForAnimationChange);
    // Fetched again, since the object may have gone during the wait.
    skeleton = skeletonAnimation.get();
    if (skeleton && p < int(loopedAnimationName.size()))
        skeleton->state.SetAnimation(0, loopedAnimationName[size_t(p)], true);
    if (ArtEffectPositionHandler* h = ArtEffectPositionHandler::instance.get()) ++h->numberIncrease;
}

// ---- instructions ----

void StartingAnimationHandler::Start() {
    // The total is divided before the help shows, well ahead of the first pick.
    DevideValueGot();
    Invoke("HelpPanel", 1, [this] { HelpPanel(); });
}

void StartingAnimationHandler::DevideValueGot() {
    BonusKit* kit = bonusKit.get();
    const TreasureRoomGameManager* m = TreasureRoomGameManager::instance.get();
    if (!kit || !m) return;
    // The same capacity the manager passes in its own Start, so the kit gets one answer to how
    // many picks the scene holds, whichever Start runs first.
    const int holds = int(std::min(m->artifactScriptList.size(), m->solveImagesList.size()));
    kit->ReadServerData(holds);
    // Must follow the read, which brings the total that is divided.
    devideTokenValueList = kit->DivideRandomly();
}

void StartingAnimationHandler::HelpPanel() {
    PlayClip(anim_HelpPanel.get(), "Anim_Help");
    games_b::PlaySfx("BONUS_INSTRUCTION");
}

void StartingAnimationHandler::GotItButtonClick() {
    // A second tap would play the panel out again and schedule another SparksEnable, which could
    // reopen artefacts already dug.
    if (gotIt_) return;
    gotIt_ = true;
    games_b::PlaySfx(GlobalAudio::uiClick);
    Invoke("HelpReverse", 0.2, [this] { HelpReverse(); });
}

// The panel's clip lasts 0.5 seconds, the same as both delays below, so the panel is hidden and
// the artefacts open as it ends.
void StartingAnimationHandler::HelpReverse() {
    PlayClip(anim_HelpPanel.get(), "Anim_Help_REV");
    PlayClip(anim_HeaderPanel.get(), "Anim_ScoreBox");
    games_b::PlaySfx("BONUS_INSTRUCTION_OUT");
    // Until this moment the artefacts are shut, as the manager's Start disabled them. SparksEnable
    // does nothing if the round had no chances.
    Invoke("SparksEnable", 0.5, [] {
        if (TreasureRoomGameManager* m = TreasureRoomGameManager::instance.get()) m->SparksEnable();
    });
    // The panel has played out by the time the artefacts take taps.
    engine::Ref<GameObject> panel(anim_HelpPanel ? anim_HelpPanel->gameObject() : nullptr);
    // The lambda holds a reference and looks it up when it fires, so a panel gone by then is
    // skipped.
    Invoke("HideHelp", 0.5, [panel] {
        if (GameObject* p = panel.get()) p->SetActive(false);
    });
}

void StartingAnimationHandler::OnBonusGameOverTransition() {
    PlayClip(anim_Transition.get(), "Anim_Transition_FadeIN");
}

// ---- collect ----

void CongratulationScore::OnEnable() {
    // The close answer stored this value before the panel opens, and the panel is inactive until
    // then, so the text is set once the win is known.
    if (engine::Text* t = text.get()) t->SetText(GlobalUtils::F2(PopUpScript::ScoreValue));
}

void CollectButtonHandling::OnTap() {
    // Holds until the panel is enabled again, which clears it.
    if (isClick) return;
    isClick = true;
    StartRoutine(Leave());
}

// Leaves in overlapping stages: button and score at 0, panel at 0.5, fade at 0.8 and the kit's
// collect at 1.3 seconds. The fade's clip is 0.5 long, so it has just ended when the scene is
// left.
engine::Routine CollectButtonHandling::Leave() {
    if (engine::SkeletonAnimation* button = collectButton.get())
        button->state.SetAnimation(0, collectButtonOut, false);
    if (engine::Animation* text = anim_ScoreText.get()) text->Play(scoreTextOut);
    co_await engine::WaitSeconds(0.5);
    if (engine::SkeletonAnimation* congo = congoObj.get())
        congo->state.SetAnimation(0, congoPanelOut, false);
    if (engine::Animation* panel = anim_CongoPanel.get()) panel->Play(anim_congoOut);
    co_await engine::WaitSeconds(0.3);
    if (StartingAnimationHandler* h = StartingAnimationHandler::instance.get())
        h->OnBonusGameOverTransition();
    co_await engine::WaitSeconds(0.5);
    if (TreasureRoomGameManager* m = TreasureRoomGameManager::instance.get())
        if (BonusKit* kit = m->bonusKit.get()) kit->Collect();
}

// ---- manager ----

void TreasureRoomGameManager::Awake() {
    gameStarted = true;
    instance = this;
    // No pop-up of the kit's: the finish force close goes out with the close answer, and the
    // congratulation panel is the game's own.
    games_b::SetUpKit(*this, bonusKit, BONUS_TYPE::LUCK_BASED, {}, kCompleteAfter,
                      BonusKit::FinishScore::CloseWin);
    // The win is stored before the delayed call, because the panel reads it from PopUpScript and
    // gets no argument.
    bonusKit->onBonusClosed.Add(this, [this](const CloseBonusGame::Response& r) {
        PopUpScript::ScoreValue = float(r.totalWin);
        Invoke("BonusComplete", kCompleteAfter, [this] { BonusComplete(); });
    });
}

void TreasureRoomGameManager::Start() {
    instance = this;
    BonusKit* kit = bonusKit.get();
    // Each pick needs an artefact to dig and a marker to show, so the shorter list is what the
    // scene can hold. The loop below indexes the markers by chance and relies on the kit keeping
    // its chances within this number.
    const int holds = int(std::min(artifactScriptList.size(), solveImagesList.size()));
    clickCounter = kit ? kit->ReadServerData(holds).chances : 0;
    engine::Log::Info("clickCounter{}", clickCounter);
    for (int i = 0; i < clickCounter; ++i)
        if (engine::Image* marker = solveImagesList[size_t(i)].get())
            marker->gameObject()->SetActive(true);
    // Artefacts stay shut while the help is up; HelpReverse opens them.
    SparksDisable();
    BonusKit::StartBonusMusic();
    if (kit && kit->finishing()) gameStarted = false;  // no chances: the kit closed the round
}

// Opens all artefacts without knowing which were dug, which is why it belongs before the first
// pick. The flag keeps them shut in a round that has ended or never had chances.
void TreasureRoomGameManager::SparksEnable() {
    if (!gameStarted) return;
    for (auto& a : artifactScriptList)
        if (ArtEffectScript* art = a.get()) {
            if (engine::Button* c = art->collider.get()) c->interactable = true;
            if (GameObject* s = art->spark.get()) s->SetActive(true);
        }
}

// Button and spark go together, so an artefact that glows is one that can be tapped.
void TreasureRoomGameManager::SparksDisable() {
    for (auto& a : artifactScriptList)
        if (ArtEffectScript* art = a.get()) {
            if (engine::Button* c = art->collider.get()) c->interactable = false;
            if (GameObject* s = art->spark.get()) s->SetActive(false);
        }
}

// The second listener of a tap. It settles the pick at once, while the dig and the score follow on
// their own timers.
void TreasureRoomGameManager::ClickArteffect(int artifactId) {
    if (!gameStarted) return;
    if (clickCounter > 0) {
        BonusKit* kit = bonusKit.get();
        const std::optional<float> piece = kit ? kit->RevealNext() : std::nullopt;
        // Without a piece from the kit the artefact shows 0.00 and the pick is still spent.
        const float amount = piece.value_or(0.0f);
        totalGameTokens += amount;
        particularArtScore = amount;
        // Markers are used up from the last to the first: with three picks left, index 2 turns to
        // the used picture. This needs the count from before the decrement below.
        if (clickCounter - 1 < int(solveImagesList.size()))
            if (engine::Image* marker = solveImagesList[size_t(clickCounter - 1)].get())
                marker->sprite = sprite_BlackPlough;
        // Keeps the artefact from being dug twice once the touch pad opens again.
        if (artifactId >= 0 && artifactId < int(artifactScriptList.size()))
            if (ArtEffectScript* art = artifactScriptList[size_t(artifactId)].get())
                if (engine::Button* c = art->collider.get()) c->interactable = false;
        ++winCounter;
        --clickCounter;
        // The round is closed at the tap, while the last artefact is still being dug; the wait
        // before the congratulation covers the rest.
        if (clickCounter <= 0) FinishGame();
        games_b::PlaySfx(GlobalAudio::uiClick);
    }
    // Fires 2 seconds after the tap, 0.3 before the artefact's own amount appears, and reads the
    // total at that time.
    Invoke("StartIncrimentalText", kScoreAfter, [this] { StartIncrimentalText(); });
}

void TreasureRoomGameManager::StartIncrimentalText() {
    if (ScoreCounter_AnimScript* counter = gameTokenText.get())
        counter->GetTargetAndCountTo(totalGameTokens);
}

void TreasureRoomGameManager::FinishGame() {
    if (!gameStarted) return;
    // Cleared before the kit is called, so the round is finished once and further taps are
    // refused.
    gameStarted = false;
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

void TreasureRoomGameManager::BonusComplete() {
    // Inside this class the name means the private routine below, which hides the class of the
    // same name.
    StartRoutine(CollectButtonHandling());
}

engine::Routine TreasureRoomGameManager::CollectButtonHandling() {
    SparksDisable();
    // The answer can arrive as soon as the last tap, and 0.1 + 3.5 seconds is longer than the 3.3
    // a dig takes, so the last artefact is seen before the panel.
    co_await engine::WaitSeconds(kCongratulationAfter);
    PlayClip(anim_HeaderPanel.get(), "Anim_ScoreBox_REV");
    if (GameObject* panel = obj_Congratulation.get()) {
        // Enabling the panel makes CongratulationScore write the win, so ScoreValue has to be set
        // by now.
        panel->SetActive(true);
        ReportBonusFinish(PopUpScript::ScoreValue, "congratulation");
    }
}

// ---- scene ----

namespace {

using scene::Picture;
using scene::Press;
using scene::Stretch;
using scene::UI;
using scene::Words;

// Has to equal ArtEffectPositionHandler::kLooks, since the shuffled numbers index the clip lists
// built from the names below.
constexpr int kArtefacts = 6;
// The position is the look's number: a drawn 2 plays Vase_Reveal and then Vase_Loop.
constexpr const char* kLookNames[kArtefacts] = {"Mask", "Scarab", "Vase", "Ankh", "Crown", "Idol"};

engine::Animation* Clips(GameObject* go, std::initializer_list<const char*> names, float length) {
    auto* clips = go->AddComponent<engine::Animation>();
    for (const char* name : names) clips->AddClip(name, length);
    return clips;
}

}  // namespace

GameObject* BuildSandglyphBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("SandglyphBonus", "sandglyph_room", &kit, "TreasureRoom");
    auto* game = scene::AddBonusGame<TreasureRoomGameManager>(root);
    auto* handler = root->AddComponent<StartingAnimationHandler>();
    handler->bonusKit = kit;
    auto* order = root->AddComponent<ArtEffectPositionHandler>();

    auto* header = UI("ScoreBox", root, {500, 100}, {0, 460});
    game->anim_HeaderPanel = Clips(header, {"Anim_ScoreBox", "Anim_ScoreBox_REV"}, 0.5f);
    // One player, two users: the handler plays the box in after the help, and the manager plays it
    // out before the congratulation.
    handler->anim_HeaderPanel = game->anim_HeaderPanel;
    auto* counter = header->AddComponent<ScoreCounter_AnimScript>();
    counter->cashText = Words("ScoreText", header, "Score : 0.00", 44, {500, 100});
    game->gameTokenText = counter;

    auto* markers = UI("Chances", root, {600, 80}, {-620, 460});
    // One marker for each artefact, 80 apart from -200 to 200. They start hidden, and the
    // manager's Start shows as many as there are chances.
    for (int i = 0; i < kArtefacts; ++i) {
        auto* marker = Picture(("Chance_" + std::to_string(i + 1)).c_str(), markers,
                               "sandglyph_plough", {70, 70}, {float(i) * 80 - 200, 0});
        marker->gameObject()->SetActive(false);
        game->solveImagesList.emplace_back(marker);
    }

    auto* artefacts = UI("Artefacts", root, {1500, 500}, {0, -120});
    game->touchPad = artefacts->AddComponent<engine::CanvasGroup>();
    auto* starts = UI("StartPositions", root, {1500, 500}, {0, -120});
    for (int i = 0; i < kArtefacts; ++i) {
        const std::string n = std::to_string(i + 1);
        // Three columns and two rows: x is -440, 0 or 440, and y is 120 for the first three and
        // -120 for the rest. Index 4 lands at 0, -120.
        const engine::Vec2 at{float(i % 3 - 1) * 440, float(1 - i / 3) * 240 - 120};
        order->artTransformsFirst.emplace_back(
            UI(("Start_" + n).c_str(), starts, {1, 1}, at)->transform());
        // Built at the centre; the position handler moves it to its start position when enabled.
        engine::Button* press =
            Press(("Artefact_" + n).c_str(), artefacts, "sandglyph_sand", {260, 200}, {0, 0});
        GameObject* go = press->gameObject();
        order->artObjects.emplace_back(go);
        auto* art = go->AddComponent<ArtEffectScript>();
        art->collider = press;
        auto* spark = UI("Spark", go, {260, 200});
        spark->SetActive(false);
        art->spark = spark;
        auto* coins = UI("CoinEffect", go, {200, 200});
        coins->SetActive(false);
        art->coinEffect = coins;
        auto* dig = UI("Digging", go, {260, 260});
        dig->SetActive(false);
        art->diggingAnimation = dig;
        auto* lookGo = UI("Look", go, {240, 240});
        // Hidden before the changer is added, so that its OnEnable waits for the reveal and
        // doesn't take a look from the order now.
        lookGo->SetActive(false);
        auto* look = lookGo->AddComponent<engine::SkeletonAnimation>();
        auto* change = lookGo->AddComponent<SkeletonAnimationChange>();
        change->skeletonAnimation = look;
        // Each artefact gets all six looks, as the shuffle decides at the reveal which one it
        // shows. Both lists are filled in the same order so that one number fits both.
        for (const char* name : kLookNames) {
            const std::string reveal = std::string(name) + "_Reveal",
                              loop = std::string(name) + "_Loop";
            // The same second as timeForAnimationChange, so the loop takes over just as the reveal
            // clip ends.
            look->clipLengths[reveal] = 1.0f;
            look->clipLengths[loop] = 1.5f;
            change->initialAnimationName.push_back(reveal);
            change->loopedAnimationName.push_back(loop);
        }
        art->changingAnim = look;
        auto* value = Words("ValueText", go, "", 40, {260, 60}, {0, 130});
        value->gameObject()->SetActive(false);
        art->artEffectValueText = value;
        // Has to be added before the manager's listener. The other way round, the last pick would
        // bring the count to 0 first and its artefact would never be dug.
        press->onClick.AddPersistentListener(art, [](ArtEffectScript& a) { a.GameTokenClicked(); });
        // The index is captured by value and matches artifactScriptList, which gains one entry per
        // pass.
        press->onClick.AddPersistentListener(
            game, [i](TreasureRoomGameManager& m) { m.ClickArteffect(i); });
        game->artifactScriptList.emplace_back(art);
    }

    auto* help = Stretch(GameObject::CreateUI("HelpPanel", root));
    handler->anim_HelpPanel = Clips(help, {"Anim_Help", "Anim_Help_REV"}, 0.5f);
    Words("Rules", help, "Dig up an artefact for each chance.", 48, {1200, 200}, {0, 80});
    engine::Button* gotIt = Press("GotItButton", help, "sandglyph_got_it", {320, 110}, {0, -200});
    gotIt->onClick.AddPersistentListener(handler,
                                         [](StartingAnimationHandler& h) { h.GotItButtonClick(); });

    auto* transition = Stretch(GameObject::CreateUI("Transition", root));
    handler->anim_Transition =
        Clips(transition, {"Anim_Transition_FadeIN", "Anim_Transition_FadeIN_REV"}, 0.5f);

    auto* congo = Stretch(GameObject::CreateUI("Congratulation", root));
    // Hidden before its scripts are added, so their OnEnable runs when the win is shown.
    congo->SetActive(false);
    auto* plate = UI("Plate", congo, {900, 600})->AddComponent<engine::SkeletonAnimation>();
    plate->clipLengths = {{"Congratulation_In", 1.0f}, {"Congratulation_Out", 0.5f}};
    plate->SetAnimationName("Congratulation_In");
    auto* scoreGo = UI("ScoreText", congo, {800, 100});
    auto* score = scoreGo->AddComponent<engine::Text>();
    score->SetFontSize(72);
    score->alignment = engine::TextAnchor::MiddleCenter;
    score->raycastTarget = false;
    auto* winLine = scoreGo->AddComponent<CongratulationScore>();
    winLine->text = score;
    engine::Button* collect =
        Press("CollectButton", congo, "sandglyph_collect", {320, 110}, {0, -200});
    auto* collectAnim = collect->gameObject()->AddComponent<engine::SkeletonAnimation>();
    collectAnim->clipLengths = {{"Collect_In", 0.5f}, {"Collect_Out", 0.3f}};
    auto* leave = collect->gameObject()->AddComponent<CollectButtonHandling>();
    leave->congoObj = plate;
    leave->collectButton = collectAnim;
    // These clip names, like the Out clips above, have to match the default strings in
    // CollectButtonHandling, which plays them by name.
    leave->anim_CongoPanel = Clips(congo, {"Anim_CongoPanel_Out"}, 0.5f);
    leave->anim_ScoreText = Clips(scoreGo, {"Anim_ScoreText_Out"}, 0.5f);
    collect->onClick.AddPersistentListener(leave, [](CollectButtonHandling& c) { c.OnTap(); });
    game->obj_Congratulation = congo;
    return root;
}

}  // namespace client::sandglyph
