/*
 * Runs a bag-tapping bonus from its introduction to the collect button, and builds its scene.
 * StartingAnimationHandler reads the number of taps from the kit, takes the split of the win and
 * shuffles the colour slots. BagTap then reveals one piece per tap and reports to TapOnBagLogic,
 * which counts taps, plays the rainbow clip and finishes the round on the last one. The close
 * response brings up the banner, and CollectButtonPress plays it out and calls the kit's Collect.
 * The tap count indexes the shuffled slots and the pieces alike, so it may advance only after a
 * bag has used it.
 */
#include "client/bonus/games_c/cloverkin/CloverkinBonus.h"

#include <algorithm>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/BonusTapTarget.h"
#include "client/bonus/frame/Parallax.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalUtils.h"
#include "client/core/SceneBuilding.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"

namespace client::cloverkin {

namespace {

using engine::GameObject;

// Used both as the kit's finishPopupDelay and for the banner's own Invoke, so the two stay in
// step.
constexpr float kBannerDelay = 3.6f;
constexpr int kBags = 5;

// Both overloads accept null, so callers can pass a reference that was not set, and the clip is
// simply skipped.
void Play(engine::Animation* animation, const char* clip) {
    if (animation) animation->Play(clip);
}

void Play(engine::SkeletonAnimation* skeleton, const char* clip, bool loop, int track = 0) {
    if (skeleton) skeleton->state.SetAnimation(track, clip, loop);
}

}  // namespace

// ---- introduction ----

void StartingAnimationHandler::Awake() {
    instance = this;
}

// Builds a random order by drawing slots and dropping any that is already in the list. Entry i is
// the colour slot that belongs to tap i, so no two taps share a colour.
void StartingAnimationHandler::RandomPlaceGet() {
    place.clear();
    while (int(place.size()) < kColourSlots) {
        const int slot = engine::Random::Range(0, kColourSlots - 1);
        if (std::find(place.begin(), place.end(), slot) == place.end()) place.push_back(slot);
    }
}

// TapOnBagLogic must have set its instance in Awake by now, or it would not get its count. The
// server data is read before the split, and both are needed before StartAnim reaches TextEnable,
// which shows the pieces.
void StartingAnimationHandler::Start() {
    RandomPlaceGet();
    BonusKit* kit = bonusKit.get();
    sessionCounter = kit ? kit->ReadServerData(kBagTaps).chances : 0;
    if (TapOnBagLogic* logic = TapOnBagLogic::instance.get()) {
        logic->chances = sessionCounter;
        if (engine::Text* t = logic->txt_ChancesRemain.get())
            t->SetText(TapOnBagLogic::ChancesText(sessionCounter));
        // No chances: the kit has closed the round already.
        if (sessionCounter == 0) logic->gameStarted = false;
    }
    StartRoutine(StartAnim());
    DevideValueGot();
    BonusKit::StartBonusMusic(GlobalAudio::bonusMusic, BonusKit::WinDuckDelay());
}

void StartingAnimationHandler::DevideValueGot() {
    // The kit's split over the taps played: the pieces add up to the total to the cent.
    if (BonusKit* kit = bonusKit.get()) devideTokenValueList = kit->DivideRandomly();
}

// The waits add up: rainbow and bags come in at 2.7 seconds, the help note at 3.7, the amounts and
// the play button at 5.2. The half-second waits match the 0.5 given to those skeletons when they
// are built, so a loop clip follows its entrance directly.
engine::Routine StartingAnimationHandler::StartAnim() {
    co_await engine::WaitSeconds(1.2);
    if (engine::SkeletonAnimation* character = cloverkinCharacter.get()) {
        // The character is built inactive, so it is switched on before its first clip.
        character->gameObject()->SetActive(true);
        Play(character, "cloverkin with cloud", false);
    }
    co_await engine::WaitSeconds(1.5);
    Play(rainBow.get(), "Anim_Rainbow_In");
    Play(bags.get(), "Anim_Bags");
    co_await engine::WaitSeconds(1);
    Play(helpNote.get(), "Banner In", false);
    co_await engine::WaitSeconds(0.5);
    Play(helpNote.get(), "Banner Loop", true);
    co_await engine::WaitSeconds(1);
    // Track 1 leaves the entrance clip on track 0 in place instead of replacing it.
    Play(cloverkinCharacter.get(), "loop cloverkin with cloud", true, 1);
    TextEnable(true);
    if (engine::SkeletonAnimation* play = btnPlay.get()) {
        play->gameObject()->SetActive(true);
        Play(play, "Play In", false);
    }
    co_await engine::WaitSeconds(0.5);
    Play(btnPlay.get(), "Play Loop", true);
}

// The argument is ignored; each call shows the labels. For position i, slot place[i] gets piece i
// if that tap is part of the round, otherwise a random amount from 100 to 300. With two taps,
// place starting 4, 1 and pieces 12.5 and 7.5, Blue shows 12.5, Orange shows 7.5 and the other
// labels are random. Those random amounts are drawn anew on every call, while the pieces stay the
// same.
void StartingAnimationHandler::TextEnable(bool) {
    for (size_t i = 0; i < place.size() && i < size_t(kColourSlots); ++i) {
        const size_t slot = size_t(place[i]);
        engine::Text* text = slot < texts.size() ? texts[slot].get() : nullptr;
        if (!text) continue;
        text->gameObject()->SetActive(true);
        const bool played = i < size_t(sessionCounter) && i < devideTokenValueList.size();
        text->SetText(GlobalUtils::F2(played ? double(devideTokenValueList[i])
                                             : double(engine::Random::Range(100.0f, 300.0f))));
    }
}

// ---- bags ----

void BagTap::Awake() {
    if (BonusTapTarget* target = box.get()) target->onTap = [this](GameObject*) { OnTap(); };
}

// Taps count only while the round runs, on a bag not yet opened, and while fewer than the smaller
// of sessionCounter and kBagTaps are used.
void BagTap::OnTap() {
    TapOnBagLogic* logic = tapOnBagLogic.get();
    StartingAnimationHandler* intro = logic ? logic->startingAnimHandle.get() : nullptr;
    if (!logic || !intro || !logic->gameStarted || isTapped) return;
    if (logic->tapCount >= std::min(intro->sessionCounter, kBagTaps)) return;
    TapOnParticularBag();
    // isTapped is set only if the kit gave a piece. Without one, no chance is spent and the bag
    // can be tapped again.
    if (isTapped) logic->OnTapOnBag();
}

// Picks the skin by the current tap count, so it must run before OnTapOnBag raises it. On the
// first tap with place[0] = 4 the bag turns "bag_Blue", the colour whose label holds the same
// piece. If an index is out of range the skin stays as it is, but the bag still opens.
void BagTap::ChangeAnim() {
    TapOnBagLogic* logic = tapOnBagLogic.get();
    StartingAnimationHandler* intro = logic ? logic->startingAnimHandle.get() : nullptr;
    engine::SkeletonAnimation* skeleton = skeletonAnim.get();
    if (!intro || !skeleton) return;
    const size_t n = size_t(logic->tapCount);
    if (n < intro->place.size() && size_t(intro->place[n]) < logic->color.size())
        skeleton->skeleton.SetSkin(logic->color[size_t(intro->place[n])]);
    skeleton->state.SetAnimation(0, "open", false);
}

// The kit is asked first, and nothing on the bag changes if it has no piece left.
void BagTap::TapOnParticularBag() {
    TapOnBagLogic* logic = tapOnBagLogic.get();
    BonusKit* kit = logic ? logic->bonusKit.get() : nullptr;
    const std::optional<float> piece = kit ? kit->RevealNext() : std::nullopt;
    if (!piece) return;
    ChangeAnim();
    if (BonusTapTarget* target = box.get()) target->SetTappable(false);
    isTapped = true;
    if (engine::Text* text = amountText.get()) {
        text->SetText("+" + GlobalUtils::F2(*piece));
        text->gameObject()->SetActive(true);
    }
    Play(anim_ScoreText.get(), "Anim_BagScore");
    games_b::PlaySfx("TAP_ON_BAG");
}

// ---- play ----

std::string TapOnBagLogic::ChancesText(int chances) {
    // Only 1 takes the singular, so zero reads "0 Chances left".
    return std::to_string(chances) + (chances == 1 ? " Chance left" : " Chances left");
}

void TapOnBagLogic::Awake() {
    gameStarted = true;
    instance = this;
    if (BonusKit* kit = bonusKit.get()) {
        // The banner is the game's own: the kit only registers its force close with it.
        kit->bonusType = BONUS_TYPE::LUCK_BASED;
        // Cleared so that the kit has no pop-up of its own to open beside the banner.
        kit->finishPopup = {};
        kit->finishPopupDelay = kBannerDelay;
        kit->onBonusClosed.Add(
            this, [this](const CloseBonusGame::Response& r) { FinalResponseFromServer(r); });
    }
}

// Writes the count held at that moment; StartingAnimationHandler::Start sets both the count and
// the text once the server's number is known.
void TapOnBagLogic::OnEnable() {
    if (engine::Text* t = txt_ChancesRemain.get()) t->SetText(ChancesText(chances));
}

// n is the number of taps before this one. With three taps, n = 0 and 1 rewrite the chances text,
// and n = 2 plays its closing clip and finishes the round. The rainbow call is still scheduled
// after FinishGame, so the last bag gets its colour too.
void TapOnBagLogic::OnTapOnBag() {
    if (!gameStarted) return;
    const int n = tapCount;
    const int taps = startingAnimHandle ? startingAnimHandle->sessionCounter : 0;
    --chances;
    if (n >= taps - 1) {
        Play(chancesRemainAnim.get(), "Anim_ChanceToWin_REV");
        FinishGame();
    } else if (engine::Text* t = txt_ChancesRemain.get()) {
        t->SetText(ChancesText(chances));
    }
    // The rainbow takes the colour of the bag just opened.
    StartingAnimationHandler* intro = startingAnimHandle.get();
    // Looked up now and captured by value, because tapCount will have moved on when the delayed
    // call runs. A slot of -1 stands for no colour, and AnimCall ignores it.
    const int slot = intro && size_t(n) < intro->place.size() ? intro->place[size_t(n)] : -1;
    // The tap number in the name keeps the calls of quick successive taps apart.
    Invoke("AnimCall" + std::to_string(n), 0.4, [this, slot] { AnimCall(slot); });
    ++tapCount;
}

void TapOnBagLogic::AnimCall(int slot) {
    if (slot < 0 || size_t(slot) >= rainbow_Anim.size()) return;
    if (engine::Animation* reference = obj_AnimReference.get())
        reference->Play(rainbow_Anim[size_t(slot)]);
}

// The flag is cleared before the kit is called, so a second call does nothing and no further bag
// is accepted.
void TapOnBagLogic::FinishGame() {
    if (!gameStarted) return;
    gameStarted = false;
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

void TapOnBagLogic::FinalResponseFromServer(const CloseBonusGame::Response& resObj) {
    if (engine::Text* t = txt_Score.get()) t->SetText(GlobalUtils::F2(resObj.totalWin));
    const double win = resObj.totalWin;
    // The win is copied because the lambda runs 3.6 seconds later, when the response passed by
    // reference may be gone.
    Invoke("BonusComplete", kBannerDelay, [this, win] {
        BonusComplete();
        ReportBonusFinish(win, "banner");
    });
}

// The banner is made active before the routine starts playing clips on it. The closing steps
// follow one second later from OnClose, while the button's arrival is still under way.
void TapOnBagLogic::BonusComplete() {
    Play(obj_BonusComplete.get(), "Anim_BonusComplete");
    if (GameObject* b = banner.get()) b->SetActive(true);
    StartRoutine(RewardButtonArrivalAnimationHandle());
    BonusKit::DuckForWinPopup(GlobalAudio::bonusWinPopUp);
    // The scene closes behind the banner; the kit registered the finish force close.
    OnClose();
}

// The button arrives 2.5 seconds after the banner. Activating it runs
// CollectButtonPress::OnEnable, which makes it tappable, so it can't be pressed before then.
engine::Routine TapOnBagLogic::RewardButtonArrivalAnimationHandle() {
    Play(banner_rewardCollection.get(), "Banner In", false);
    co_await engine::WaitSeconds(0.5);
    Play(banner_rewardCollection.get(), "Banner Loop", true);
    co_await engine::WaitSeconds(1);
    Play(txt_ScoreAnim.get(), "Anim_FinalScore");
    co_await engine::WaitSeconds(1);
    if (engine::SkeletonAnimation* button = btn_RewardCollection.get()) {
        button->gameObject()->SetActive(true);
        Play(button, "Collect In", false);
    }
    co_await engine::WaitSeconds(0.5);
    Play(btn_RewardCollection.get(), "Collect Loop", true);
}

void TapOnBagLogic::OnClose() {
    Invoke("OnBonusCompleteCloseButtonClick", 1, [this] { OnBonusCompleteCloseButtonClick(); });
}

// Started by the timer in OnClose, not by a press. The second TextEnable shows the same pieces in
// the same slots for the taps that were part of the round.
void TapOnBagLogic::OnBonusCompleteCloseButtonClick() {
    Play(obj_FrontCloud.get(), "Anim_CloudClose");
    if (StartingAnimationHandler* intro = startingAnimHandle.get()) {
        Play(intro->bags.get(), "Anim_Bags_REV");
        intro->TextEnable(true);
    }
    Play(obj_Rainbow.get(), "Anim_Rainbow_Out");
}

// ---- collect ----

void CollectButtonPress::Awake() {
    if (BonusTapTarget* c = collider.get()) c->onTap = [this](GameObject*) { OnTap(); };
}

// Makes the button ready again each time its object is activated, since OnTap turns it off.
void CollectButtonPress::OnEnable() {
    if (BonusTapTarget* c = collider.get()) c->SetTappable(true);
}

// Tapping is switched off before the routine starts, so a double tap can't start a second
// collection.
void CollectButtonPress::OnTap() {
    BonusTapTarget* c = collider.get();
    if (!c || !c->tappable()) return;
    games_b::PlaySfx("COLLECT_BONUS");
    c->SetTappable(false);
    StartRoutine(CollectionButtonClickHandle());
}

// Amount, button and banner leave one after another, half a second apart, and Collect is called
// 1.5 seconds after the tap. The button hides its own object as the very last step, when nothing
// of the routine is left to run.
engine::Routine CollectButtonPress::CollectionButtonClickHandle() {
    Play(Anim_TextReward.get(), "Anim_FinalScore_REV");
    co_await engine::WaitSeconds(0.5);
    Play(buttonSkeletonGraphic.get(), "Collect Out", false);
    co_await engine::WaitSeconds(0.5);
    Play(bannerGraphic.get(), "Banner Out", false);
    co_await engine::WaitSeconds(0.5);
    if (BonusKit* kit = bonusKit.get()) kit->Collect();
    gameObject()->SetActive(false);
}

// ---- scene ----

namespace {

using scene::Clips;
using scene::Picture;
using scene::Skeleton;
using scene::Stretch;
using scene::UI;
using scene::Words;

// The order matters: an index here is the slot number used in place, and it picks the bag skin,
// the rainbow clip and the label of the same colour.
constexpr const char* kColours[kColourSlots] = {"Red",  "Orange", "Yellow", "Green",
                                                "Blue", "Indigo", "Violet"};

}  // namespace

GameObject* BuildCloverkinBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusRoot("CloverkinBonus", &kit);
    Picture("Sky", Stretch(GameObject::CreateUI("Background", root)), "cloverkin_sky",
            {1920, 1080});

    auto* cloudsGo = UI("Clouds", root, {1920, 300}, {0, 380});
    auto* parallax = cloudsGo->AddComponent<Parallax>();
    Parallax::Clouds group;
    group.initialPos = {-1200, 0};
    group.updatedPos = {1200, 0};
    group.speed = 40;
    // Puts the clouds at x = -800, 0 and 800, all inside the group's range from -1200 to 1200.
    for (int i = 0; i < 3; ++i)
        group.cloudTypes.emplace_back(Picture(("Cloud_" + std::to_string(i + 1)).c_str(), cloudsGo,
                                              "cloverkin_cloud", {300, 150},
                                              {float(i) * 800 - 800, 0})
                                          ->transform());
    parallax->differentClouds.push_back(group);

    auto* logicGo = UI("Game", root, {1920, 1080});
    auto* intro = logicGo->AddComponent<StartingAnimationHandler>();
    intro->bonusKit = kit;

    auto* characterGo = UI("Character", root, {400, 400}, {-650, 200});
    characterGo->SetActive(false);
    intro->cloverkinCharacter =
        Skeleton(characterGo, {"cloverkin with cloud", "loop cloverkin with cloud"}, 1.5f);

    auto* rainbowGo = UI("Rainbow", root, {1400, 500}, {0, 150});
    rainbowGo->AddComponent<engine::Image>()->sprite = "cloverkin_rainbow";
    intro->rainBow = Clips(rainbowGo, {"Anim_Rainbow_In"}, 1);
    auto* colours = UI("Colours", rainbowGo, {1400, 500});
    // Labels are added in slot order and 180 apart, so texts[slot] matches kColours[slot]. They
    // stay inactive until TextEnable shows them.
    for (int i = 0; i < kColourSlots; ++i) {
        engine::Text* t = Words(("Colour_" + std::to_string(i + 1)).c_str(), colours, "", 36,
                                {160, 60}, {float(i - 3) * 180, 120});
        t->gameObject()->SetActive(false);
        intro->texts.emplace_back(t);
    }

    auto* bagsGo = UI("Bags", root, {1500, 300}, {0, -220});
    intro->bags = Clips(bagsGo, {"Anim_Bags", "Anim_Bags_REV"}, 1);
    auto* logic = logicGo->AddComponent<TapOnBagLogic>();
    logic->bonusKit = kit;
    // The two scripts sit on one object and work together: the logic reaches the introduction
    // through this pointer, and the introduction finds the logic through its static instance.
    logic->startingAnimHandle = intro;
    for (const char* c : kColours) {
        logic->color.push_back(std::string("bag_") + c);
        logic->rainbow_Anim.push_back(std::string("Anim_Rainbow_") + c);
    }
    auto* reference = UI("RainbowColour", rainbowGo, {1400, 500});
    engine::Animation* referenceClips = Clips(reference, {}, 1);
    // The clip names are built from kColours at run time, so they are added one at a time instead
    // of in the list passed to Clips.
    for (const auto& clip : logic->rainbow_Anim) referenceClips->AddClip(clip, 1);
    logic->obj_AnimReference = referenceClips;
    logic->obj_Rainbow = Clips(UI("RainbowOut", rainbowGo, {1400, 500}), {"Anim_Rainbow_Out"}, 1);

    // Each bag gets a tap target, its own skeleton and a hidden amount text. Centres are 280
    // apart, from -560 to 560, and with a width of 220 that leaves 60 between bags.
    for (int n = 1; n <= kBags; ++n) {
        BonusTapTarget* target =
            scene::TapTarget("Bag_" + std::to_string(n), bagsGo, "cloverkin_bag", {220, 260},
                             {float(n - 3) * 280, 0});
        auto* bag = target->gameObject()->AddComponent<BagTap>();
        bag->box = target;
        bag->tapOnBagLogic = logic;
        bag->skeletonAnim =
            Skeleton(UI("Skeleton", target->gameObject(), {220, 260}), {"open"}, 0.5f);
        engine::Text* amount = Words("Amount", target->gameObject(), "", 44, {220, 60}, {0, 170});
        amount->gameObject()->SetActive(false);
        bag->amountText = amount;
        bag->anim_ScoreText = Clips(amount->gameObject(), {"Anim_BagScore"}, 1);
    }

    auto* chancesGo = UI("Chances", root, {500, 80}, {0, -450});
    logic->txt_ChancesRemain = Words("ChancesText", chancesGo, "", 44, {500, 80});
    logic->chancesRemainAnim = Clips(chancesGo, {"Anim_ChanceToWin_REV"}, 1);

    auto* helpGo = UI("HelpNote", root, {700, 160}, {300, 300});
    Words("HelpText", helpGo, "TAP THE BAGS TO WIN", 44, {680, 80});
    intro->helpNote = Skeleton(helpGo, {"Banner In", "Banner Loop"}, 0.5f);
    auto* playGo = UI("PlayButton", root, {240, 100}, {650, -300});
    playGo->SetActive(false);
    intro->btnPlay = Skeleton(playGo, {"Play In", "Play Loop"}, 0.5f);

    logic->obj_FrontCloud =
        Clips(UI("FrontCloud", root, {1920, 400}, {0, -400}), {"Anim_CloudClose"}, 1);
    logic->obj_BonusComplete =
        Clips(UI("BonusComplete", root, {900, 200}, {0, 300}), {"Anim_BonusComplete"}, 1);

    // The finish banner with the server's win and the collect button.
    auto* bannerGo = UI("Banner", root, {1000, 600});
    // Everything under the banner stays hidden with it until BonusComplete, so the score text can
    // be filled in beforehand without being seen.
    bannerGo->SetActive(false);
    logic->banner = bannerGo;
    logic->banner_rewardCollection =
        Skeleton(bannerGo, {"Banner In", "Banner Loop", "Banner Out"}, 0.5f);
    logic->txt_Score = Words("ScoreText", bannerGo, "", 80, {800, 120}, {0, 40});
    logic->txt_ScoreAnim =
        Clips(logic->txt_Score->gameObject(), {"Anim_FinalScore", "Anim_FinalScore_REV"}, 1);
    BonusTapTarget* collectTarget =
        scene::TapTarget("CollectButton", bannerGo, "cloverkin_collect", {320, 110}, {0, -200});
    GameObject* collectGo = collectTarget->gameObject();
    // Inactive on its own as well, because the banner appears first and the button must wait for
    // its place in the routine.
    collectGo->SetActive(false);
    logic->btn_RewardCollection =
        Skeleton(collectGo, {"Collect In", "Collect Loop", "Collect Out"}, 0.5f);
    auto* collect = collectGo->AddComponent<CollectButtonPress>();
    collect->collider = collectTarget;
    collect->bonusKit = kit;
    // The collect script gets the same skeletons and score clips that the logic uses, so it can
    // play the exit clips of what the logic brought in.
    collect->buttonSkeletonGraphic = logic->btn_RewardCollection;
    collect->bannerGraphic = logic->banner_rewardCollection;
    collect->Anim_TextReward = logic->txt_ScoreAnim;
    return root;
}

void RegisterCloverkinBonus() {
    engine::Resources::Register(kCloverkinTemplate, BuildCloverkinBonus);
}

}  // namespace client::cloverkin
