/*
 * Runs the extra-ball game from the keno result to the credited win. A winning result that carries
 * the "EB" feature requests the game's set-up and registers its event; the opening routine waits
 * for that answer and builds the grid from it. Taps toggle picks up to the limit, and the play
 * button locks the grid and sends them. The answer is shown by two routines in a row, one staging
 * the drawn numbers, one marking hits, crediting and opening a pop-up. Collecting closes and
 * resets the screen and moves the event sequence on.
 */
#include "client/keno/ExtraBallGridNumberPanel.h"

#include <algorithm>
#include <set>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/core/AnimationManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/AudioManager.h"
#include "client/core/Cents.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/keno/KenoApiViews.h"
#include "client/keno/KenoController.h"
#include "client/keno/KenoEventSequenceHandlerManager.h"
#include "client/keno/KenoGameHeaderPanel.h"
#include "client/keno/KenoGridCells.h"
#include "client/keno/KenoNumber.h"
#include "client/keno/KenoWinPopups.h"
#include "client/slots/EffectManager.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTweens.h"

namespace client {

using engine::GameObject;
using engine::Ref;

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

void PlaySound(const char* name) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}

Classes* Store() {
    return Classes::instance.get();
}

// Win of the latest extra-game answer, or 0 when there is no store. It stays readable after the
// routines end, which is how CollectGameToken can still report it.
double PlayWin() {
    return Store() ? Store()->playExtraKenoGameAsFeatureModuleRes.totalWin : 0;
}

// The comma goes in front of each number but the first: 3, 7, 9 gives "3,7,9", and an empty list
// gives an empty string.
std::string Joined(const std::vector<int32_t>& numbers) {
    std::string out;
    for (int32_t n : numbers) out += (out.empty() ? "" : ",") + std::to_string(n);
    return out;
}

}  // namespace

// ---- ExtraBallNumber ----

void ExtraBallNumber::SetData(int number) {
    number_ = number;
    SetTextValue(number);
}

// Changes the caption only. The drawn-ball slots use this to show a number without taking it as
// their own, while SetData also sets the number that a tap reports.
void ExtraBallNumber::SetTextValue(int value) {
    if (_textObj) _textObj->SetText(std::to_string(value));
}

// The cell does not change its own selection; the panel decides, since it knows the limit and the
// lock. The pulse plays even when the panel refuses the tap.
void ExtraBallNumber::TapOnButton() {
    if (ExtraBallGridNumberPanel::instance)
        ExtraBallGridNumberPanel::instance->SelectNumberManually(number_);
    OnBallScaleInOutAnimation(gameObject());
}

// The colour applies to the caption, not to the images. With an overlay image the new sprite goes
// there and is faded in; without one it replaces the base sprite at once.
void ExtraBallNumber::ChangeUI(const std::string& sprite, engine::Color colour) {
    if (_textObj) _textObj->color = colour;
    if (_numberImgObj) {
        _numberImgObj->sprite = sprite;
        ColorChangeWithAlpha();
    } else if (_numberImgObjParent) {
        _numberImgObjParent->sprite = sprite;
    }
}

engine::Routine ExtraBallNumber::PlayColorChangeWithAlpha() {
    co_await CrossFadeIn(_numberImgObj, _numberImgObjParent, _colorChangeSpeed);
}

void ExtraBallNumber::OnBallScaleInOutAnimation(GameObject* target) {
    if (target) StartRoutine(PlayOnBallScaleInOutAnimation(target));
}

// One pulse: with the default curve the scale goes from 1 to 1.2 at t = 0.5 and back to 1. At
// speed 4 this takes a quarter of a second. The target is held as a reference because the grid can
// be destroyed between frames, which ends the loop.
engine::Routine ExtraBallNumber::PlayOnBallScaleInOutAnimation(Ref<GameObject> target) {
    for (float t = 0; t < 1 && target;) {
        target->transform()->localScale = engine::Vec3::One() * scaleCurve.Evaluate(t);
        co_await engine::NextFrame();
        t += float(engine::Time::deltaTime()) * inOutScaleSpeed;
    }
    // The last scale set in the loop belongs to some t below 1, for example 0.95, so the exact
    // size is restored here.
    if (target) target->transform()->localScale = engine::Vec3::One();
}

// Returns a slot to its empty look. The fireball is shrunk to zero rather than deactivated, so
// OnMatchNumber can simply scale it up again; the hidden caption is switched back on when the next
// ball is staged.
void ExtraBallNumber::ResetExtraBall(const std::string& sprite) {
    if (_numberImgObjParent) _numberImgObjParent->sprite = sprite;
    if (_fireBallObj) _fireBallObj->transform()->localScale = {0, 0, 0};
    if (_textObj) _textObj->gameObject()->SetActive(false);
    if (_fireEffect) _fireEffect->SetActive(false);
}

// Puts a growing fireball on a matched grid cell. It reads the win from the stored answer, so a
// round that pays nothing shows no fireball even on cells that hit.
void ExtraBallNumber::SetFireBallActive(GameObject* marker) {
    if (PlayWin() <= 0 || !marker) return;
    PlaySound("FIRE_BALL");
    GameObject* copy = engine::Instantiate(marker, gameObject());
    copy->transform()->SetLocalPosition({0, 0, 0});
    // Set to zero before activation, so the copy does not flash at full size before the tween
    // grows it to 0.87.
    copy->transform()->localScale = {0, 0, 0};
    copy->SetActive(true);
    engine::Tween::Scale(copy->transform(), 0.87f, 0.5f);
}

// The match sprite and sound come with any hit; the fireball and its fire need a win as well. Here
// the caller passes the win in, unlike SetFireBallActive.
void ExtraBallNumber::OnMatchNumber(bool win, const std::string& matchSprite) {
    if (win && _fireBallObj) {
        engine::Tween::Scale(_fireBallObj->transform(), 0.87f, 0.5f);
        if (_fireEffect) {
            PlaySound("FIRE_BALL");
            _fireEffect->SetActive(true);
            if (auto* ps = _fireEffect->GetComponent<engine::ParticleSystem>()) ps->Play();
        }
    }
    PlaySound("MATCH_BALL");
    ChangeUI(matchSprite, kWhite);
}

// ---- ExtraBallNoticeDisplay ----

void ExtraBallNoticeDisplay::Awake() {
    if (!instance) instance = this;
}

void ExtraBallNoticeDisplay::OnEnable() {
    ShowTextPanel();
    // Types whatever openingText holds at this moment, so the panel has to set the text before it
    // activates the canvas.
    Type(openingText);
}

void ExtraBallNoticeDisplay::ShowTextPanel() {
    if (!noticeDisplay) return;
    // A fade left over from HideTextPanel would keep pulling alpha back to 0, so it is stopped
    // before the panel is made opaque.
    engine::Tween::Kill(engine::TweenId("noticeFade", this));
    noticeDisplay->alpha = 1;
}

void ExtraBallNoticeDisplay::HideTextPanel() {
    if (noticeDisplay)
        engine::Tween::Fade(noticeDisplay.get(), 0.0f, 1.0f)
            .SetId(engine::TweenId("noticeFade", this));
}

// Typed on over 0.5 s; rich-text tags count as nothing typed.
void ExtraBallNoticeDisplay::Type(const std::string& text) {
    // Emitted ahead of the label test, so the notice is recorded even when there is no label to
    // show it.
    engine::Transcript::Emit("keno extra notice", {{"text", text}});
    engine::Text* label = txt_NoticeDisplay.get();
    if (!label) return;
    const engine::TweenId id("noticeType", this);
    // Notices can follow each other faster than they are typed. The older tween would go on
    // setting the visible count for a text that has been replaced.
    engine::Tween::Kill(id);
    label->SetText(text);
    label->maxVisibleCharacters = 0;
    // The tween runs over the label's character count, not the string length. For 20 characters it
    // reaches 10 after 0.25 seconds, and the cast drops fractions so a character appears only once
    // its turn is complete.
    engine::Tween::Float(this, 0, float(label->characterCount()), 0.5f,
                         [t = txt_NoticeDisplay](float n) {
                             if (t) t->maxVisibleCharacters = int(n);
                         })
        .SetEase(engine::Ease::Linear)
        .SetId(id)
        .OnComplete([t = txt_NoticeDisplay] {
            if (t) t->maxVisibleCharacters = -1;
        });
}

// ---- ExtraBallGridNumberPanel ----

void ExtraBallGridNumberPanel::Awake() {
    if (!instance) instance = this;
}

void ExtraBallGridNumberPanel::OnEnable() {
    // OnDisable removes this again by owner, since the callback captures this.
    KenoController::actionKenoAPIResultReceived.Add(this, [this] { OnExtraBallTriggerAPICall(); });
}

void ExtraBallGridNumberPanel::OnDisable() {
    KenoController::actionKenoAPIResultReceived.RemoveOwner(this);
}

// Decides whether this round earns the extra game: the result must carry the feature and have paid
// something. Otherwise no event is registered and the keno sequence runs without it.
void ExtraBallGridNumberPanel::OnExtraBallTriggerAPICall() {
    if (!Store()) return;
    const auto& result = Store()->kenoSpotsDrawnModuleRes;
    feature = FindKenoFeature(result, "EB");
    if (!feature || result.totalWin <= 0) return;
    gameFeaturePlaySessionId = feature->gameFeaturePlaySessionId;
    if (GetFeatureDetailByFeatureIdView* view = GetFeatureDetailByFeatureIdView::instance.get()) {
        // Set before the request goes out, so the answer cannot arrive without a handler. It goes
        // through the static instance and tests it, because the panel may be gone by then.
        view->afterSuccess = [] {
            if (instance) instance->ExtraBallTriggerAPIRes = true;
        };
        view->Btn_GetFeatureDetailByFeatureId(gameFeaturePlaySessionId);
    }
    // Registered right away, not when the set-up arrives; OpenExtraFeatureCanvas bridges the gap
    // by waiting for ExtraBallTriggerAPIRes.
    if (KenoEventSequenceHandlerManager::instance)
        KenoEventSequenceHandlerManager::instance->RegisterEvents("extraBallGameCall");
}

// Opens the screen once the set-up answer is in. The loader appears only if the answer is still on
// its way when the event comes up.
engine::Routine ExtraBallGridNumberPanel::OpenExtraFeatureCanvas() {
    if (!ExtraBallTriggerAPIRes) ApiLoader::OnApiLoaderActive(true, 0, 1);
    co_await engine::WaitUntil([this] { return ExtraBallTriggerAPIRes; });
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    // Consumed here, so the next extra game waits for its own answer instead of passing on this
    // one.
    ExtraBallTriggerAPIRes = false;
    // The view stores only a set-up it has checked.
    const auto& config = Store()->getFeatureDetailByFeatureIdModuleRes.kenoGameConfig;
    // Without a set-up both values become 0, which leaves an empty grid and no picks to make. With
    // endingNumber 10 and spotSelection 3 the screen gets ten cells and opens with "SELECT 3
    // SPOTS".
    const int total = config ? config->endingNumber : 0;
    spotSelectionLimit = config ? config->spotSelection : 0;
    selectedNumber = spotSelectionLimit;
    GenerateKenoGrid(total);
    // Must come before the canvas is activated below, because the notice types openingText from
    // its OnEnable.
    if (ExtraBallNoticeDisplay::instance)
        ExtraBallNoticeDisplay::instance->openingText =
            "SELECT " + std::to_string(selectedNumber) + " SPOTS";
    engine::Transcript::Emit("keno extra open",
                             {{"size", int64_t(total)}, {"picks", int64_t(spotSelectionLimit)}});
    if (ExtraBallFeaturesCanvas) {
        ExtraBallFeaturesCanvas->SetActive(true);
        // Collecting disables the canvas component as well as the object, so both are switched on
        // again here.
        if (auto* canvas = ExtraBallFeaturesCanvas->GetComponent<engine::Canvas>())
            canvas->SetEnabled(true);
    }
    if (extraBallGridNumberPanel) AnimationManager::OpenPopup(extraBallGridNumberPanel.get(), true);
    if (panelKickoutWarning) panelKickoutWarning->SetActive(false);
    UpdateSessionExpiryTime(Store()->kenoSpotsDrawnModuleRes.gameSessionExpiryAt);
}

// Replaces the whole grid with cells 1 to total. A total of 0 only clears the old one, which is
// how ResetExtraBallScreen uses it.
void ExtraBallGridNumberPanel::GenerateKenoGrid(int total) {
    for (auto& cell : extraBallNumberList) {
        if (!cell) continue;
        // Out of the way at once: the new cells take the same names this frame.
        cell->gameObject()->name.clear();
        cell->gameObject()->SetActive(false);
        engine::Destroy(cell->gameObject());
    }
    extraBallNumberList.clear();
    if (!gridContainer || !cellTemplate || total < 1) return;
    // Rounds up, so a partly filled row counts: 12 cells in 5 columns give (12 + 4) / 5 = 3 rows.
    gridRowCount = (total + gridColumnCount - 1) / gridColumnCount;
    // Integer division shrinks the cells by 20 for each full ten: 10 to 19 cells give a side of
    // 162, 20 cells give 142.
    const float side = float(182 - 20 * (total / 10));
    if (auto* layout = gridContainer->GetComponent<engine::GridLayoutGroup>()) {
        layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        layout->constraintCount = gridColumnCount;
        layout->cellSize = {side, side};
    }
    // Shrinks the art inside the cell by 10 for every two rows. Two rows give k = 10 and a size of
    // 123 by 128; three rows give the same, since 3 / 2 is 1.
    const float k = float(10 * (gridRowCount / 2));
    for (int r = 0; r < gridRowCount; ++r) {
        for (int c = 0; c < gridColumnCount; ++c) {
            // Cells are added in number order, so number n sits at index n - 1.
            // ExtraBallFinalResult relies on this when it indexes the list directly.
            const int number = r * gridColumnCount + c + 1;
            // Ends the last row early: with a total of 12 the third row starts at 11 and stops
            // after 12.
            if (number > total) break;
            ExtraBallNumber* cell = AddGridCell(
                extraBallNumberList, cellTemplate.get(), gridContainer.get(), number,
                [k](GameObject* copy) {
                    engine::Transform* t = copy->transform();
                    if (t->childCount() > 0)
                        if (auto* rect = dynamic_cast<engine::RectTransform*>(t->GetChild(0)))
                            rect->sizeDelta = {133 - k, 138 - k};
                });
            if (cell) cell->SetNumberSelected(false);
        }
    }
}

ExtraBallNumber* ExtraBallGridNumberPanel::GetKenoNumber(int number) const {
    return FindGridCell(extraBallNumberList, number);
}

int ExtraBallGridNumberPanel::SelectedCount() const {
    return CountSelectedCells(extraBallNumberList);
}

// Entry for the player's taps. The lock is tested here and not in SelectNumber, so a direct call
// to SelectNumber works on a locked grid too.
void ExtraBallGridNumberPanel::SelectNumberManually(int number) {
    if (!isButtonSelectionAllowed) return;
    SelectNumber(number);
    PlaySound("SELECT_SPOT");
}

void ExtraBallGridNumberPanel::OnDisplayNotice(const std::string& text) {
    if (ExtraBallNoticeDisplay::instance) ExtraBallNoticeDisplay::instance->Type(text);
}

// Toggles one cell. Deselecting is possible at any count, while a new pick needs room under the
// limit. A number without a cell changes nothing.
void ExtraBallGridNumberPanel::SelectNumber(int number) {
    if (ExtraBallNumber* cell = GetKenoNumber(number)) {
        bool changed = true;
        if (cell->NumberSelected()) {
            cell->SetNumberSelected(false);
            cell->ChangeUI(spriteNormalButton, kWhite);
        } else if (SelectedCount() >= spotSelectionLimit) {
            // A refused pick leaves the notice alone. With a limit of 3, the fourth tap brings the
            // dialog and the line still says to tap on play.
            changed = false;
            CommonUIDialogBox::OnDialogBoxGenerated(
                ConstantMessages::TitleAlertMsg,
                "Maximum " + std::to_string(spotSelectionLimit) + " spots can be selected!",
                nullptr, false, "Got It");
        } else {
            cell->SetNumberSelected(true);
            cell->ChangeUI(spriteNumberSelection, kWhite);
        }
        if (changed) {
            // Counted after the change, so the notice matches the new state: one pick of 3 gives
            // "SELECT 2 MORE", the third gives the play prompt, and removing the last pick returns
            // to "SELECT 3 SPOTS".
            const int n = SelectedCount();
            if (n >= selectedNumber)
                OnDisplayNotice("TAP ON PLAY TO CONTINUE!");
            else if (n > 0)
                OnDisplayNotice("SELECT " + std::to_string(selectedNumber - n) + " MORE");
            else
                OnDisplayNotice("SELECT " + std::to_string(selectedNumber) + " SPOTS");
        }
    }
    ShadePlayButton();
}

// Colour only: a grey button still takes clicks, and the click handler answers a short selection
// with a dialog.
void ExtraBallGridNumberPanel::ShadePlayButton() {
    if (!btnPlay) return;
    if (auto* image = btnPlay->GetComponent<engine::Image>())
        image->color = SelectedCount() < spotSelectionLimit ? kGrey : kWhite;
}

// Besides returning the picks, this hands them to the request view. It therefore has to run before
// Btn_ExtraKenoGamesFeature is called.
std::vector<int32_t> ExtraBallGridNumberPanel::GetListOfSelectedNumbers() {
    const std::vector<int32_t> out = SelectedCellNumbers(extraBallNumberList);
    if (PlayExtraKenoGameAsFeatureView::instance)
        PlayExtraKenoGameAsFeatureView::instance->selectedSpotsList = out;
    return out;
}

// Checks the number of picks first, then the lock, so a second click during a running game sends
// no second request.
void ExtraBallGridNumberPanel::On_BtnExtraBallPlayClicked() {
    PlaySound("PLAY");
    const std::vector<int32_t> picked = GetListOfSelectedNumbers();
    if (int(picked.size()) < spotSelectionLimit) {
        CommonUIDialogBox::OnDialogBoxGenerated(
            ConstantMessages::TitleAlertMsg,
            "Select " + std::to_string(spotSelectionLimit) + " spots.", nullptr, false, "Got It");
        return;
    }
    if (!isButtonSelectionAllowed) return;
    OnDisplayNotice("GOOD LUCK!");
    // Closed before the request is sent, so the picks cannot change while the draw is on its way
    // or being shown. ResetExtraBallScreen opens it again.
    isButtonSelectionAllowed = false;
    engine::Transcript::Emit("keno extra play", {{"spots", Joined(picked)}});
    if (PlayExtraKenoGameAsFeatureView* view = PlayExtraKenoGameAsFeatureView::instance.get()) {
        // The handler is in place before the request starts, and it tests the instance because the
        // panel may be gone when the answer comes.
        view->afterSuccess = [] {
            if (instance) instance->FinalResponesForExtraKenoPlay();
        };
        view->Btn_ExtraKenoGamesFeature();
    }
    if (btnPlay) btnPlay->interactable = false;
}

// Slots are found by name, "Fireball_0" to "Fireball_2" for the three in use. A missing container,
// child or component gives null, which the callers skip.
ExtraBallNumber* ExtraBallGridNumberPanel::Slot(int i) const {
    if (!randomBallContainer) return nullptr;
    engine::Transform* t = randomBallContainer->transform()->Find("Fireball_" + std::to_string(i));
    return t ? t->GetComponent<ExtraBallNumber>() : nullptr;
}

// Stages the drawn numbers one by one in the slots, without telling yet which of them hit.
engine::Routine ExtraBallGridNumberPanel::ExtraBallFeaturesActive() {
    // A copy, because this routine spans several frames and the stored answer could be replaced
    // meanwhile. Numbers, matches and win then stay from one game.
    const auto answer = Store()->playExtraKenoGameAsFeatureModuleRes;
    std::vector<int32_t> drawn = answer.randomGeneratedSpots;
    // The screen has three slots: further numbers are not staged.
    if (drawn.size() > size_t(kSlots)) drawn.resize(kSlots);
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (ExtraBallNumber* slot = Slot(int(i))) {
            slot->transform()->localScale = {0, 0, 0};
            slot->ChangeUI(fireBallExistSprite, kWhite);
            slot->SetTextValue(drawn[i]);
            // ResetExtraBall hid the caption after the previous game, so it is activated again for
            // the new number.
            if (slot->txt_Number()) slot->txt_Number()->gameObject()->SetActive(true);
            engine::Tween::Scale(slot->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
        }
        PlaySound("BALL_DRAW");
        // Paces the draw: three balls take about 1.2 seconds before the result routine starts. A
        // missing slot still takes its turn.
        co_await engine::WaitSeconds(0.4f);
    }
    StartRoutine(ExtraBallFinalResult(std::move(drawn), answer.matchingSpots, answer.totalWin));
}

// Marks each staged number in turn, then settles the win. For drawn 4, 17, 9 with matches 4 and 9
// on a grid of ten, cells 4 and 9 and slots 0 and 2 show a hit, 17 marks no cell, and the reported
// hit count is 2.
engine::Routine ExtraBallGridNumberPanel::ExtraBallFinalResult(std::vector<int32_t> drawn,
                                                               std::vector<int32_t> matched,
                                                               double win) {
    if (ExtraBallNoticeDisplay::instance) ExtraBallNoticeDisplay::instance->HideTextPanel();
    // A set gives a quick lookup and makes repeated entries in the matches harmless. Only staged
    // numbers are counted as hits.
    const std::set<int32_t> hits(matched.begin(), matched.end());
    int hitCount = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const int32_t number = drawn[i];
        // Numbers outside the grid mark no cell.
        const bool onGrid = number >= 1 && size_t(number) <= extraBallNumberList.size();
        if (hits.count(number)) {
            ++hitCount;
            PlaySound("NUMBER_MATCH");
            if (ExtraBallNumber* cell = onGrid ? GetKenoNumber(number) : nullptr) {
                cell->ChangeUI(spriteWithdrawnMatchNumber, kWhite);
                cell->SetFireBallActive(gridExtraball.get());
            }
            // The position in the draw is also the slot index. The slot takes its hit look even if
            // the number has no cell on the grid.
            if (ExtraBallNumber* slot = Slot(int(i)))
                slot->OnMatchNumber(win > 0, spriteWithdrawnMatchNumber);
        } else if (onGrid) {
            if (ExtraBallNumber* cell = extraBallNumberList[size_t(number) - 1].get())
                cell->ChangeUI(spriteRandomSelectableIcon, kWhite);
        }
        co_await engine::WaitSeconds(0.5f);
    }
    co_await engine::WaitSeconds(1);
    engine::Transcript::Emit(
        "keno extra result",
        {{"numbers", Joined(drawn)}, {"hits", int64_t(hitCount)}, {"win", GlobalUtils::F2(win)}});
    // The win decides the pop-up, not the hit count: a round with hits that pays nothing ends in
    // the consolation.
    if (win > 0) {
        PopUpScriptCanvas::ScoreValue = float(win);
        // In whole cents, credited once to the currency of play.
        const bool sweep = GlobalData::SelectedTokenType() == SlotGameTokenType::SWEEP_TOKEN;
        const double old = sweep ? GlobalData::SweepToken() : GlobalData::GameToken();
        // Adding in cents keeps binary fractions out of the balance: 10.10 plus 0.20 becomes 1010
        // + 20 = 1030, so 10.30.
        const double credited = FromCents(AddCents(ToCents(old), ToCents(win)));
        KenoGameHeaderPanel* header = KenoGameHeaderPanel::instance.get();
        // Exactly one setter runs: the header's if there is a header, otherwise the one in
        // GlobalData. Calling both is not needed, as each takes the full new balance and not the
        // difference.
        if (sweep) {
            if (header)
                header->SetSweepTokenBalance(credited);
            else
                GlobalData::SetSweepToken(credited);
        } else {
            if (header)
                header->SetGameTokenBalance(credited);
            else
                GlobalData::SetGameToken(credited);
        }
        if (EffectManager::instance)
            EffectManager::instance->PlayEffect(EffectType::ConffetyBlast, 4, nullptr, 30);
        if (congratulationPopup) congratulationPopup->SetActive(true);
        PlaySound("BONUS_WIN_POP_UP");
    } else {
        // The consolation shows no stale win of an earlier game.
        PopUpScriptCanvas::ScoreValue = 0;
        if (consolationPopup) consolationPopup->SetActive(true);
        PlaySound("CONSOLATION_POP_UP");
    }
}

// Closes the game after either pop-up. The win was credited when the pop-up opened, so this only
// reports it and the balance.
void ExtraBallGridNumberPanel::CollectGameToken() {
    const bool shown = (congratulationPopup && congratulationPopup->activeSelf()) ||
                       (consolationPopup && consolationPopup->activeSelf());
    // A second tap finds both pop-ups closed and stops here. Without this the event sequence would
    // be moved on twice for one game.
    if (!shown) return;
    if (congratulationPopup) congratulationPopup->SetActive(false);
    if (consolationPopup) consolationPopup->SetActive(false);
    const bool sweep = GlobalData::SelectedTokenType() == SlotGameTokenType::SWEEP_TOKEN;
    engine::Transcript::Emit(
        "keno extra collect",
        {{"win", GlobalUtils::F2(PlayWin())},
         {"balance", GlobalUtils::F2(sweep ? GlobalData::SweepToken() : GlobalData::GameToken())}});
    // Runs after the scale-out animation, by which time the panel may be destroyed, so it holds a
    // reference and tests it. Resetting here rather than at once keeps the grid in view while the
    // panel shrinks.
    auto closed = [self = Ref<ExtraBallGridNumberPanel>(this)] {
        ExtraBallGridNumberPanel* panel = self.get();
        if (!panel) return;
        if (panel->ExtraBallFeaturesCanvas) panel->ExtraBallFeaturesCanvas->SetActive(false);
        panel->ResetExtraBallScreen();
        if (panel->ExtraBallFeaturesCanvas)
            if (auto* canvas = panel->ExtraBallFeaturesCanvas->GetComponent<engine::Canvas>())
                canvas->SetEnabled(false);
    };
    if (extraBallGridNumberPanel)
        AnimationManager::ScaleOutPopup(extraBallGridNumberPanel.get(), closed);
    else
        closed();
    // Does not wait for the scale-out, so the next event can begin while the panel is still
    // closing.
    if (KenoEventSequenceHandlerManager::instance)
        KenoEventSequenceHandlerManager::instance->TriggerEventInSequence();
}

// Brings the screen back to its state before a game: empty slots, no cells, grey but clickable
// play button, open lock, no stored picks. The selection flags live in the cells and go with them.
void ExtraBallGridNumberPanel::ResetExtraBallScreen() {
    for (int i = 0; i < kSlots; ++i)
        if (ExtraBallNumber* slot = Slot(i)) slot->ResetExtraBall(fireBallInItSprite);
    GenerateKenoGrid(0);
    if (btnPlay) {
        btnPlay->interactable = true;
        if (auto* image = btnPlay->GetComponent<engine::Image>()) image->color = kGrey;
    }
    isButtonSelectionAllowed = true;
    if (PlayExtraKenoGameAsFeatureView::instance)
        PlayExtraKenoGameAsFeatureView::instance->selectedSpotsList.clear();
}

// Schedules the kick-out warning for halfway through the time left. ms is an absolute UTC time in
// milliseconds: an expiry 600000 ms ahead gives 600 seconds remaining and a warning after 300.
void ExtraBallGridNumberPanel::UpdateSessionExpiryTime(double ms) {
    const double remaining = (ms - double(engine::Clock::NowUtcMs())) / 1000.0;
    engine::Log::Debug("Session will expire after " + std::to_string(remaining) + " seconds.");
    if (remaining == 0) return;
    const float half = float(remaining) * 0.5f;
    // True only while time is left. For an expiry already past, say -10 seconds, half is -5 and
    // -10 is not greater, so nothing is scheduled.
    if (remaining > half) {
        // Drops a warning still pending from an earlier opening, so that one does not fire on the
        // old session's time.
        CancelInvoke("ShowKickoutWarning");
        Invoke("ShowKickoutWarning", remaining - half, [this] { ShowKickoutWarning(); });
    }
}

void ExtraBallGridNumberPanel::ShowKickoutWarning() {
    engine::Log::Debug("ShowKickoutWarning");
    if (panelKickoutWarning) panelKickoutWarning->SetActive(true);
}

void ExtraBallGridNumberPanel::CloseKickoutWarningPopup() {
    if (panelKickoutWarning) panelKickoutWarning->SetActive(false);
}

}  // namespace client
