/*
 * Runs a wheel bonus whose result is fixed before the spin. Start reads the total from the kit,
 * splits it into a whole multiplier and a slot value, and writes that pair into one random slot,
 * with random decoys in the other reward slots. Pressing spin clears the loader's automatic close,
 * and GameFinish lights the staged slot, counts the win up and ends the round through the kit. The
 * target index, value and multiplier are shared by these steps, so labels, highlight and win text
 * must all come from the same assignment. The rest is decoration and the scene builder.
 */
#include "client/bonus/games_b/opulenza/OpulenzaBonus.h"

#include <algorithm>
#include <cmath>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusGameLoaderInterface.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusSceneBuilder.h"
#include "client/bonus/frame/BonusSceneControls.h"
#include "client/bonus/frame/BonusSceneParts.h"
#include "client/bonus/frame/BonusTimers.h"
#include "client/core/GlobalUtils.h"
#include "client/core/SceneBuilding.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client::opulenza {

namespace {

using engine::GameObject;

constexpr const char* kSpinState = "Base Layer.Blend Tree";
// Used both as the length of the stop clips and as the time of the ball's finish event, so the
// event stays at the end of the clip when this changes.
constexpr float kSpinLength = 6;  // seconds of each stop clip

// Turns "12.00" into "12" and "5.00K" into "5K", and leaves "5.50K" alone. It expects two-decimal
// text: with more digits, "1.005" would lose its point and become "15".
std::string WithoutZeroCents(std::string text) {
    for (size_t at = text.find(".00"); at != std::string::npos; at = text.find(".00"))
        text.erase(at, 3);
    return text;
}

std::string Fixed(double value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

}  // namespace

// ---- slots ----

std::string FortuneBonusGameManager::SlotText(double amount) {
    // The limits are strict. 1500 gives "1.50K", 1,000,000 gives "1M", and exactly 1,000,000,000
    // is not above the first limit, so it reads "1000M". Just over 999 already counts as
    // thousands: 999.5 rounds to "1K".
    std::string text;
    if (amount > 1'000'000'000)
        text = Fixed(amount / 1'000'000'000, 2) + "B";
    else if (amount > 999'999)
        text = Fixed(amount / 1'000'000, 2) + "M";
    else if (amount > 999)
        text = Fixed(amount / 1'000, 2) + "K";
    else
        text = Fixed(amount, 2);
    return WithoutZeroCents(text);
}

void RewardsLists::UpdateTextValue(double amount) {
    // Keeps the full amount; only the label is shortened.
    rewardAmount = amount;
    engine::Log::Info("reward amount =====>{}", amount);
    if (engine::Text* t = rewardText.get()) t->SetText(FortuneBonusGameManager::SlotText(amount));
}

void MultiplayerScript::UpdateTextValue(int amount) {
    multiplayerAmount = amount;
    if (engine::Text* t = multiplayerText.get()) t->SetText("X" + std::to_string(amount));
}

// ---- decoration ----

void WheelHighLight::Start() {
    if (engine::Transform* star = starEffect.get()) {
        std::vector<engine::Vec3> path;
        // Local positions work because the scene puts the star and its points under the same
        // parent. Empty refs are left out, and with no points at all the star gets no tween.
        for (auto& p : points)
            if (engine::Transform* t = p.get()) path.push_back(t->LocalPosition());
        if (!path.empty())
            engine::Tween::LocalPath(star, path, kLapTime)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart)
                .SetOwner(this);
    }
    // The glow does not depend on the star, so it repeats even when there is no path.
    InvokeRepeating("Glow", kGlowEvery, kGlowEvery, [this] { Glow(); });
}

void WheelHighLight::Glow() {
    engine::Image* first = sprites.size() > 0 ? sprites[0].get() : nullptr;
    engine::Image* second = sprites.size() > 1 ? sprites[1].get() : nullptr;
    if (!first || !second) return;
    // Cross-fades one way in 0.5 s, holds for 0.2 s and fades back in 0.5 s, so a full cycle takes
    // 1.2 s.
    engine::Tween::Sequence(this)
        .Append(engine::Tween::Fade(first, 1.0f, 0.5f))
        .Join(engine::Tween::Fade(second, 0.0f, 0.5f))
        .AppendInterval(0.2f)
        .Append(engine::Tween::Fade(second, 1.0f, 0.5f))
        .Join(engine::Tween::Fade(first, 0.0f, 0.5f));
}

void ShineEffectScript::Start() {
    GameObject* shine = shineObject.get();
    GameObject* scale = scaleObject.get();
    if (!shine || !scale) return;
    // The punch is inserted at 0.1 s, so it overlaps the one-second slide instead of following it.
    // The id is what lets KillShineEffect find this endless sequence.
    engine::Tween::Sequence(this)
        .Append(engine::Tween::LocalMoveX(shine->transform(), toX, 1))
        .Insert(0.1f, engine::Tween::PunchScale(scale->transform(), engine::Vec3{0.1f, 0.1f, 0.1f},
                                                0.5f, 1, 1))
        .SetLoops(-1, engine::LoopType::Restart)
        .SetId(engine::TweenId(kShineId));
}

void ShineEffectScript::KillShineEffect() {
    engine::Tween::Kill(engine::TweenId(kShineId));
    // The kill can land in the middle of a punch, so the scale is put back by hand.
    if (GameObject* scale = scaleObject.get()) scale->transform()->localScale = engine::Vec3::One();
    if (GameObject* shine = shineObject.get()) shine->SetActive(false);
}

// Follows after the frame's normal updates, so it copies where the target has moved to in this
// frame. World positions are used because the scene gives the two objects different parents.
void StarEffectFollow::LateUpdate() {
    if (engine::Transform* t = target.get()) transform()->SetPosition(t->position());
}

void DefaultButtonScript::Start() {
    onMouseDownEvents.Add(this, [] { engine::Log::Info("EventDown"); });
    onMouseUpEvents.Add(this, [] { engine::Log::Info("EventUp"); });
}

void DefaultButtonScript::OnPointerDown(engine::PointerEventData&) {
    onMouseDownEvents.Invoke();
}

void DefaultButtonScript::OnPointerUp(engine::PointerEventData&) {
    onMouseUpEvents.Invoke();
    // Releasing the button also tries to collect. Reset ignores it unless the win panel is
    // visible.
    if (FortuneBonusGameManager* game = FortuneBonusGameManager::instance.get()) game->Reset();
}

// ---- the game ----

int FortuneBonusGameManager::GetMultiplier(float rewardRealValue) {
    // Draws candidates in random order without putting them back and returns the first that
    // divides the value exactly, or 1 if none does. A value of 12 can give 2, 3, 4 or 6, while
    // 12.5 has no whole divisor here and gives 1. For 0 the first draw wins, since every remainder
    // is 0.
    std::vector<int> candidates{2, 3, 4, 5, 6, 7, 8, 9};
    int result = -1;
    for (;;) {
        const size_t index = size_t(engine::Random::RangeExclusive(0, int(candidates.size())));
        const int candidate = candidates[index];
        candidates.erase(candidates.begin() + std::ptrdiff_t(index));
        if (candidates.empty()) break;  // the one taken last is never tried
        engine::Log::Info("RW:{}MULTI:{}", rewardRealValue, candidate);
        // An exact remainder test, so the slot value is a whole number whenever the multiplier is
        // above 1.
        if (std::fmod(rewardRealValue, float(candidate)) == 0) {
            result = candidate;
            break;
        }
    }
    if (result == -1) result = 1;
    engine::Log::Info("RETURN RW:{}MULTI:{}", rewardRealValue, result);
    return result;
}

void FortuneBonusGameManager::Awake() {
    instance = this;
    FortuneWheelGameInterface::Instance = this;
    // On a parse error the lists keep what they held before, and AssignValuesInLists limits its
    // slot choice to their sizes.
    if (auto lists = engine::ReadJson<WheelRewardsLists>(gameTokenRewardsJsonData); lists.value)
        wheelRewardsLists = std::move(*lists.value);
    else
        engine::Log::Error("Wheel slot values: {}", lists.error);
    // The pop-up shows the server's total 4 s after the close answer.
    games_b::SetUpKit(*this, bonusKit, BONUS_TYPE::LUCK_BASED, winPanel, kPopupDelay,
                      BonusKit::FinishScore::ServerTotal);
}

void FortuneBonusGameManager::Start() {
    gameStarted = true;
    // Stages the result before the player can spin; the labels, the target and the final texts all
    // depend on it.
    AssignValuesInLists(0);
    // The luck timer tells the time left until the loader closes the round by itself.
    if (BonusGameLoaderInterface* loader = BonusGameLoaderInterface::Instance.get())
        loader->RegisterForceCloseTimer(true, LoaderPlayTime());
    if (GameObject* timer = timerObject.get()) timer->SetActive(true);
    BonusKit::StartBonusMusic();
}

// Splits the total into the winning pair and fills the wheel. The int argument is ignored. For a
// total of 60 and a multiplier of 4, the target slot shows 15 and X4, and the other reward slots
// show amounts from 0 to 60.
void FortuneBonusGameManager::AssignValuesInLists(int) {
    total_ = bonusKit ? bonusKit->ReadTotal() : 0;
    auto& rewards = wheelRewardsLists.gameTokenRewardsList;
    auto& multipliers = wheelRewardsLists.gameMultipayersList;
    const WheelScript* wheel = WheelScript::instance.get();
    // The scene must hold a pair for the target; a short one keeps it within what it holds.
    int slots = std::min({kSlots, int(rewards.size()), int(multipliers.size())});
    // The label lists count as well, so the target is a slot that has an entry in both lists of
    // the wheel.
    if (wheel)
        slots = std::min({slots, int(wheel->rewardsScriptsList.size()),
                          int(wheel->multiplayerScriptsList.size())});
    // With no usable slot the index falls back to 0, and the size checks further down keep it from
    // being written.
    targetIndex = slots > 0 ? engine::Random::RangeExclusive(0, slots) : 0;
    const int m = GetMultiplier(float(total_));
    _finalMultiplayer = m;
    const float v = float(total_) / float(m);
    token = v;
    targetTokens = v;
    // Folding the range from -v to 4v to positive values makes small decoys more frequent: two
    // fifths of the draws fall below v and the rest between v and 4v.
    for (double& decoy : rewards) decoy = std::fabs(engine::Random::Range(-v, 4 * v));
    engine::Log::Info("temp ===================>{}", targetTokens);
    // Must come after the decoy loop, which overwrites every reward including this one.
    // Multipliers outside the target keep the values from the scene's list.
    if (targetIndex < int(rewards.size())) rewards[size_t(targetIndex)] = v;
    if (targetIndex < int(multipliers.size())) multipliers[size_t(targetIndex)] = m;
    if (wheel) {
        // Stops at the shorter of the two lists, so surplus labels keep their text and surplus
        // values are not shown.
        for (size_t i = 0; i < wheel->rewardsScriptsList.size() && i < rewards.size(); ++i)
            if (RewardsLists* slot = wheel->rewardsScriptsList[i].get())
                slot->UpdateTextValue(rewards[i]);
        for (size_t i = 0; i < wheel->multiplayerScriptsList.size() && i < multipliers.size(); ++i)
            if (MultiplayerScript* slot = wheel->multiplayerScriptsList[i].get())
                slot->UpdateTextValue(multipliers[i]);
    }
    if (engine::Text* t = targetRewardText.get())
        t->SetText("Target : " + GlobalUtils::General(targetTokens));
    engine::Log::Info("targetTokens:-{}", targetTokens);
    engine::Log::Info("targetIndex:-{}", targetIndex);
    engine::Transcript::Emit(
        "opulenza target",
        {{"index", targetIndex}, {"value", GlobalUtils::F2(v)}, {"multiplier", m}});
}

// Once the player has spun, the loader must no longer close the round by itself, so its timer is
// cleared along with the visible clock.
void FortuneBonusGameManager::StartSpin() {
    if (BonusGameLoaderInterface* loader = BonusGameLoaderInterface::Instance.get())
        loader->ClearForceCloseTimer();
    if (GameObject* timer = timerObject.get()) timer->SetActive(false);
}

void FortuneBonusGameManager::GameFinish() {
    // The ball rests in the staged pair: its value and multiplier make the server's total.
    reward = token;
    multiplayer = _finalMultiplayer;
    MultiplierBarAnimation();
    if (GameObject* highlight = highLightObj.get()) {
        // Turned to the target slot before it is shown. With no angle for that index it keeps its
        // present rotation.
        if (auto* glow = highlight->GetComponent<WheelHighLight>();
            glow && targetIndex < int(glow->angles.size()))
            highlight->transform()->localEulerAngles = {0, 0, glow->angles[size_t(targetIndex)]};
        highlight->SetActive(true);
    }
    if (GameObject* coins = coinParticle.get()) coins->SetActive(true);
    // The visuals above run on each call, but the flag lets the kit be told only once.
    if (!gameStarted) return;
    gameStarted = false;
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

void FortuneBonusGameManager::MultiplierBarAnimation() {
    if (engine::SkeletonAnimation* girl = girlAnimation.get())
        girl->state.SetAnimation(0, "Idle3_EB", false);
    // The scene builds the bar with a height scale of 0, so this grows it from nothing, with a
    // slight overshoot from the easing.
    if (engine::Transform* bar = multiplierBar.get())
        engine::Tween::ScaleY(bar, 1, 0.5f).SetEase(engine::Ease::OutBack).SetOwner(this);
    if (engine::Text* t = scoreText.get()) t->SetText("Token\n0.00");
    if (engine::Text* t = multiplierText.get()) t->SetText("");
    // Copied into the callback, so the final text shows the total this count started with.
    const double target = total_;
    engine::Tween::Float(this, 0, float(target), kCountTime,
                         [this](float count) { UpdateWinText(count); })
        .SetDelay(kCountDelay)
        .OnComplete([this, target] {
            // The count may have shown rounded numbers, so the end writes the exact total: 12.75
            // counts up to "13" and then settles on "12.75". The second line reads like "15 X 4 =
            // 60".
            const std::string final = WithoutZeroCents(GlobalUtils::F2(target));
            if (engine::Text* t = scoreText.get()) t->SetText("Token\n" + final);
            if (engine::Text* t = multiplierText.get())
                t->SetText(WithoutZeroCents(GlobalUtils::F2(reward)) + " X " +
                           std::to_string(multiplayer) + " = " + final);
        });
}

void FortuneBonusGameManager::UpdateWinText(float count) {
    // Totals above 1 count in whole numbers. Smaller ones need the cents, or 0.75 would jump from
    // "0" to "1" with nothing between.
    const std::string shown = Fixed(count, total_ <= 1 ? 2 : 0);
    if (engine::Text* t = scoreText.get()) t->SetText("Token\n" + shown);
    if (engine::Text* t = multiplierText.get())
        t->SetText(WithoutZeroCents(GlobalUtils::F2(reward)) + " X " + std::to_string(multiplayer) +
                   " = " + shown);
}

void FortuneBonusGameManager::AssignWinText() {
    if (engine::Text* t = winText.get())
        t->SetText(GlobalUtils::General(reward) + " X " + std::to_string(multiplayer) + " = " +
                   GlobalUtils::General(reward * multiplayer));
}

void FortuneBonusGameManager::ShowWinPanel() {
    if (GameObject* panel = winPanel.get()) panel->SetActive(true);
}

void FortuneBonusGameManager::CollectGameToken() {
    if (BonusKit* kit = bonusKit.get()) kit->Collect();
}

// Does not restart the round: it presses collect on the finish pop-up, and only while the panel is
// really on screen. That check matters because DefaultButtonScript calls this on each pointer
// release.
void FortuneBonusGameManager::Reset() {
    GameObject* panel = winPanel.get();
    if (!panel || !panel->activeInHierarchy()) return;
    if (auto* popup = panel->GetComponentInChildren<BonusFinishPopup>(true))
        popup->OnCollectButtonClick();
}

// ---- scene ----

namespace {

using scene::Picture;
using scene::Press;
using scene::UI;
using scene::Words;

// Twelve rewards and twelve multipliers, paired by position. The rewards are all replaced when the
// values are assigned, so here mainly their number matters; the multipliers stay, except at the
// target.
constexpr const char* kSlotValues =
    R"({"gameTokenRewardsList":[5,10,15,20,25,30,35,40,45,50,55,60],)"
    R"("gameMultipayersList":[2,3,4,5,6,7,8,9,2,3,4,5]})";

engine::Vec2 OnCircle(int i, float radius) {
    // Sine for x and cosine for y put slot 0 at the top and go clockwise: a quarter of the way
    // round gives (radius, 0), the right side.
    const float a = float(i) * 2 * 3.14159265f / FortuneBonusGameManager::kSlots;
    return {std::sin(a) * radius, std::cos(a) * radius};
}

// A spin animator: idle, then one stop clip per slot chosen by "Blend".
engine::Animator* SpinAnimator(GameObject* go) {
    auto* animator = go->AddComponent<engine::Animator>();
    animator->AddState("Idle", 1, true);
    std::vector<engine::Animator::BlendMotion> stops;
    // Each threshold equals its slot number, so a whole "Blend" value picks a single stop clip.
    // The ball's clip events look these clips up by the same "Stop_" names.
    for (int i = 0; i < FortuneBonusGameManager::kSlots; ++i)
        stops.push_back({"Stop_" + std::to_string(i), float(i), kSpinLength});
    animator->AddBlendTree(kSpinState, "Blend", std::move(stops));
    return animator;
}

}  // namespace

GameObject* BuildOpulenzaBonus() {
    BonusKit* kit = nullptr;
    GameObject* root = scene::BonusScene("OpulenzaBonus", "opulenza_casino", &kit, "Casino");

    auto* wheelGo = UI("Wheel", root, {760, 760}, {-300, 0});
    Picture("Face", wheelGo, "opulenza_wheel", {760, 760});
    auto* wheel = wheelGo->AddComponent<WheelScript>();
    // A separate object from the wheel, so that the multipliers can turn on their own animator.
    auto* ring = UI("MultiplierRing", root, {960, 960}, {-300, 0});
    wheel->multiplayerCircle = ring;
    for (int i = 0; i < FortuneBonusGameManager::kSlots; ++i) {
        const std::string n = std::to_string(i + 1);
        auto* slot = UI(("Reward_" + n).c_str(), wheelGo, {120, 60}, OnCircle(i, 280));
        auto* reward = slot->AddComponent<RewardsLists>();
        reward->rewardText = Words("Text", slot, "", 32, {120, 60});
        // Pushed in the same order as the multipliers below, because one index stands for a reward
        // and its multiplier.
        wheel->rewardsScriptsList.emplace_back(reward);
        auto* multGo = UI(("Mult_" + n).c_str(), ring, {100, 60}, OnCircle(i, 430));
        auto* mult = multGo->AddComponent<MultiplayerScript>();
        mult->multiplayerText = Words("Text", multGo, "", 32, {100, 60});
        auto* glow = Picture("Highlight", multGo, "opulenza_mult_glow", {110, 70});
        glow->gameObject()->SetActive(false);
        mult->highlightedAreaObj = glow->gameObject();
        wheel->multiplayerScriptsList.emplace_back(mult);
    }
    auto* ball = UI("Ball", root, {40, 40}, {-300, 330});
    Picture("Sprite", ball, "opulenza_ball", {40, 40});

    auto* spin = root->AddComponent<AnimatorController>();
    spin->wheel = SpinAnimator(wheelGo);
    spin->inwheel = SpinAnimator(ring);
    spin->ballAnim = SpinAnimator(ball);
    // The ball's clips end the spin, each with its own stop.
    for (int i = 0; i < FortuneBonusGameManager::kSlots; ++i)
        spin->ballAnim->AddClipEvent(kSpinState, "Stop_" + std::to_string(i), kSpinLength,
                                     AnimatorController::kFinishEvent, i);

    auto* game = scene::AddBonusGame<FortuneBonusGameManager>(root);
    // Awake parses this text, so it has to be in place before Awake runs.
    game->gameTokenRewardsJsonData = kSlotValues;

    auto* highlight = UI("HighLight", root, {760, 760}, {-300, 0});
    highlight->SetActive(false);
    auto* glow = highlight->AddComponent<WheelHighLight>();
    // Negative angles turn clockwise, matching OnCircle: the slot a quarter of the way round gets
    // -90. The glow pictures sit above the centre, so angle 0 points at slot 0.
    for (int i = 0; i < FortuneBonusGameManager::kSlots; ++i)
        glow->angles.push_back(-float(i) * 360.0f / FortuneBonusGameManager::kSlots);
    glow->sprites = {Picture("GlowA", highlight, "opulenza_glow_a", {140, 380}, {0, 190}),
                     Picture("GlowB", highlight, "opulenza_glow_b", {140, 380}, {0, 190})};
    // Gives top left, top right, bottom left and bottom right, and the star visits them in that
    // order. It is placed on the first one.
    for (int i = 0; i < 4; ++i)
        glow->points.emplace_back(UI(("Point_" + std::to_string(i + 1)).c_str(), highlight, {1, 1},
                                     {i % 2 ? 60.0f : -60.0f, i < 2 ? 360.0f : 40.0f})
                                      ->transform());
    auto* star = UI("Star", highlight, {40, 40}, {-60, 360});
    glow->starEffect = star->transform();
    auto* starGlow = UI("StarGlow", root, {80, 80});
    starGlow->AddComponent<StarEffectFollow>()->target = star->transform();
    game->highLightObj = highlight;

    auto* shineGo = UI("Shine", root, {600, 120}, {560, 380});
    auto* shine = shineGo->AddComponent<ShineEffectScript>();
    // The streak starts at -300, so it sweeps the full 600 width of the title.
    shine->toX = 300;
    shine->shineObject =
        Picture("Streak", shineGo, "opulenza_shine", {60, 120}, {-300, 0})->gameObject();
    shine->scaleObject = Picture("Title", shineGo, "opulenza_title", {600, 120})->gameObject();

    auto* girl =
        UI("Hostess", root, {400, 700}, {640, -100})->AddComponent<engine::SkeletonAnimation>();
    girl->clipLengths = {{"Idle", 2.0f}, {"Idle3_EB", 1.5f}};
    girl->loop = true;
    girl->SetAnimationName("Idle");
    game->girlAnimation = girl;

    auto* bar = UI("MultiplierBar", root, {60, 400}, {300, 0});
    // Height 0 hides the bar until MultiplierBarAnimation scales it up.
    bar->transform()->localScale = {1, 0, 1};
    Picture("Fill", bar, "opulenza_bar", {60, 400});
    game->multiplierBar = bar->transform();
    game->mainRewardText = Words("MainRewardText", root, "", 40, {600, 60}, {560, 300});
    game->targetRewardText = Words("TargetRewardText", root, "", 40, {600, 60}, {560, 240});
    game->winText = Words("WinText", root, "", 40, {600, 60}, {560, 180});
    game->scoreText = Words("ScoreText", root, "", 56, {500, 140}, {560, 60});
    game->multiplierText = Words("MultiplierText", root, "", 44, {700, 70}, {560, -60});
    auto* coins = UI("CoinParticle", root, {600, 600}, {-300, 0});
    coins->SetActive(false);
    game->coinParticle = coins;

    auto* timerGo = UI("Timer", root, {240, 80}, {-760, 460});
    // Hidden until the game's Start has registered the time with the loader.
    timerGo->SetActive(false);
    auto* timer = timerGo->AddComponent<BonusForceFinishTimer>();
    timer->timeText = Words("TimeText", timerGo, "", 44, {240, 80});
    game->timerObject = timerGo;

    engine::Button* spinButton =
        Press("SpinButton", root, "opulenza_spin", {300, 120}, {560, -300});
    // The click has two listeners: this one stops the automatic close, and the next one goes to
    // the animators.
    spinButton->onClick.AddPersistentListener(game,
                                              [](FortuneBonusGameManager& g) { g.StartSpin(); });
    spinButton->onClick.AddPersistentListener(spin, [](AnimatorController& a) { a.SpinButton(); });
    game->spinButton = spinButton;

    BonusFinishPopup* popup = scene::KitFinishPopup(root, *kit);
    GameObject* collect = popup->popUpButton->gameObject();
    // Sends pointer releases on the collect button to Reset, which forwards them to this same
    // pop-up through winPanel.
    collect->AddComponent<DefaultButtonScript>();
    game->winPanel = popup->gameObject();
    return root;
}

}  // namespace client::opulenza
