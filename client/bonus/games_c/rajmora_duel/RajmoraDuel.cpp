/*
 * Runs a slot duel in which two sides spin their own reels in turn until the second side's spins
 * are used up. A button click reaches SlotController, whose routines start and stop the reel
 * animators one after another. Events in those animations call back into ReelScript, which picks
 * the wins, adds them to the scores in UIManager and queues overlays in SlotController's
 * winTransform. After the overlays have popped, the turn passes to the other side and a spin is
 * counted. The last one switches GameStateManager to its game-over state, the bonus kit closes the
 * bonus, and the win panel opens on its answer.
 */
#include "client/bonus/games_c/rajmora_duel/RajmoraDuel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusGameLoader.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/core/AudioManager.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client::rajmora_duel {

namespace {

constexpr const char* kDuelMusic = "WAR_BG";
constexpr const char* kSpinsLabel = " OF 8 SPINS REMAINING";
// Seconds between one reel and the next, both at the start and at the stop: three reels take 1.5 s
// to set off and 1.5 s to halt.
constexpr double kReelStep = 0.5;
// As long as the one-second scale tween of an overlay, so each pop ends before the next begins.
constexpr double kPopStep = 1;
constexpr float kPanelTween = 0.5f;

// Like the helpers below, resolves the reference first and does nothing when it is empty, so
// callers pass scene references unchecked.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.get()) b->interactable = on;
}

// The tween id of a button's endless pulse. UIManager::Start tags the tween with it and EndHint
// kills by it, so both must build it here. The button must not be null.
std::string PulseId(const engine::Button* button) {
    return "pulse" + std::to_string(button->GetInstanceID());
}

// Null until UIManager::Awake has run, so callers test the result.
UIManager* Ui() {
    return UIManager::instance.get();
}

}  // namespace

const char* CharacterName(ReelCharacter character) {
    return character == ReelCharacter::Rajmora ? "Rajmora" : "Vortag";
}

// ---- reels ----

void ReelScript::Awake() {
    // The reel's steps are driven by its animation. SetBlurIcons rewrites the id of every row, so
    // it has to come before ChooseWinOrLose, or it would wipe out the win; SetNormalIcons only
    // redraws the ids already chosen.
    if (engine::Animator* anim = myAnim.get())
        anim->onAnimationEvent.Add(this, [this](const std::string& event) {
            if (event == "SetBlurIcons")
                SetBlurIcons();
            else if (event == "ChooseWinOrLose")
                ChooseWinOrLose();
            else if (event == "SetNormalIcons")
                SetNormalIcons();
        });
}

void ReelScript::Start() {
    // The last entry of the symbol settings is the bonus symbol. Without settings this is -1, an
    // id ShowSymbol refuses.
    bonusId = SymbolCount() - 1;
    if (engine::Animator* anim = myAnim.get()) anim->speed = 2;
    mySymbols.clear();
    mySymbolSpriteRenderers.clear();
    // Each child is one row. Both lists are filled in the same order, so one row index serves them
    // and mySymbolId alike; a row without an Image keeps an empty entry to hold its place.
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        engine::GameObject* row = gameObject()->GetChild(i);
        mySymbols.emplace_back(row);
        mySymbolSpriteRenderers.emplace_back(row->GetComponent<engine::Image>());
    }
    SetRandomNormalIcon();
}

int ReelScript::SymbolCount() const {
    return symbolSettings ? int(symbolSettings->symbols.size()) : 0;
}

// Draws an id that is neither in the first two places nor the bonus at the end: with 8 symbols the
// result is 2 to 6, and 7 is the bonus.
int ReelScript::RandomOrdinary() const {
    return engine::Random::RangeExclusive(2, std::max(SymbolCount() - 1, 2));
}

// Draws the id stored for a row and leaves the id itself alone. A row or id out of range is
// skipped, so a change to mySymbolId shows only after a call to this.
void ReelScript::ShowSymbol(size_t row, bool blur) {
    if (row >= mySymbolSpriteRenderers.size() || row >= mySymbolId.size() || !symbolSettings)
        return;
    const auto& symbols = symbolSettings->symbols;
    const int id = mySymbolId[row];
    if (id < 0 || id >= int(symbols.size())) return;
    if (engine::Image* image = mySymbolSpriteRenderers[row].get())
        image->sprite =
            blur ? symbols[size_t(id)].symbolIcon_Blur : symbols[size_t(id)].symbolIcon_Normal;
}

void ReelScript::SetRandomNormalIcon() {
    mySymbolId.assign(mySymbols.size(), 0);
    for (size_t row = 0; row < mySymbols.size(); ++row) {
        mySymbolId[row] = RandomOrdinary();
        ShowSymbol(row, false);
    }
}

void ReelScript::SetBlurIcons() {
    const size_t rows = mySymbols.size();
    mySymbolId.resize(rows, 0);
    for (size_t row = 0; row < rows; ++row) {
        // Only the top and bottom rows may show a scoring symbol by chance, and it earns nothing:
        // half the time they do, and one in three of those is the bonus. That makes 1/6 bonus, 1/3
        // own character and 1/2 ordinary. The rows between get a scoring symbol only from a win.
        if ((row == 0 || row + 1 == rows) && engine::Random::RangeExclusive(0, 2) == 0)
            mySymbolId[row] =
                engine::Random::RangeExclusive(0, 3) == 0 ? bonusId : int(myCharacter);
        else
            mySymbolId[row] = RandomOrdinary();
        ShowSymbol(row, true);
    }
}

void ReelScript::SetNormalIcons() {
    for (size_t row = 0; row < mySymbols.size(); ++row) ShowSymbol(row, false);
}

// Decides one reel's result and adds its score at once, so a reel that decides later in the same
// spin compares scores that already include the earlier wins.
void ReelScript::ChooseWinOrLose() {
    UIManager* ui = Ui();
    if (!ui) return;
    const bool vortag = myCharacter == ReelCharacter::Vortag;
    // The spin count drops only after the reels have stopped, in ToggleCharScripts, so during the
    // last spin it still reads 1.
    const bool lastSpin = ui->VortagSpinLeft() <= 1;
    // A tie before Vortag's last spin is broken on his side.
    if (vortag && lastSpin && ui->RajmoraScore() == ui->VortagScore() && !availableIdPos.empty())
        WinBonus();
    // Two draws in ten go on to a win. The list is tested again because the tie-break above may
    // have taken its last row; TakeWinRow needs at least one.
    if (engine::Random::RangeExclusive(0, 10) > 1 || availableIdPos.empty()) return;
    // A plain win would make a tie on his last spin.
    if (vortag && ui->VortagSpinLeft() < 2 &&
        ui->VortagScore() + ui->winScoreAmount == ui->RajmoraScore()) {
        // With 4 against 3 and a win worth 1, a plain win would give 4 to 4, so the bonus amount
        // is added instead.
        WinBonus();
        return;
    }
    // Three wins in ten are bonuses: of all the reels that reach the first draw, about 6% end in a
    // bonus and 14% in a plain win.
    if (engine::Random::RangeExclusive(0, 10) < 3)
        WinBonus();
    else
        WinSituation();
}

// Picks a row for a win and returns it. The list must not be empty.
int ReelScript::TakeWinRow() {
    const int index = engine::Random::RangeExclusive(0, int(availableIdPos.size()) - 1);
    const int row = availableIdPos[size_t(index)];
    // A used row leaves the list, so its overlay is not queued a second time by a later win. Once
    // the list is empty, ChooseWinOrLose gives this reel no more wins.
    availableIdPos.erase(availableIdPos.begin() + index);
    return row;
}

// A plain win: puts the reel's own character in the row, queues the overlay for the pop and adds
// winScoreAmount. The overlay keeps the picture it has, unlike in WinBonus.
void ReelScript::WinSituation() {
    const int row = TakeWinRow();
    if (size_t(row) < mySymbolId.size()) {
        mySymbolId[size_t(row)] = int(myCharacter);
        ShowSymbol(size_t(row), true);
    }
    engine::GameObject* overlay = stickySymbol.get();
    // The overlay has no child for the top row, so row 1 belongs to child 0 and row 3 to child 2.
    // The rows in availableIdPos must therefore start at 1.
    if (overlay && row - 1 < overlay->childCount())
        if (SlotController* slot = SlotController::instance.get())
            slot->winTransform.emplace_back(overlay->GetChild(row - 1));
    if (UIManager* ui = Ui())
        ui->UpdateScoreAmount(myCharacter == ReelCharacter::Rajmora, ui->winScoreAmount);
}

// Same steps as WinSituation with the bonus symbol and bonusScoreAmount, but the overlay also
// needs its picture replaced before it pops. Relies on Start having set bonusId.
void ReelScript::WinBonus() {
    const int row = TakeWinRow();
    if (size_t(row) < mySymbolId.size()) {
        mySymbolId[size_t(row)] = bonusId;
        ShowSymbol(size_t(row), true);
    }
    engine::GameObject* overlay = stickySymbol.get();
    if (overlay && row - 1 < overlay->childCount()) {
        engine::GameObject* sticky = overlay->GetChild(row - 1);
        if (auto* image = sticky->GetComponent<engine::Image>(); image && symbolSettings)
            image->sprite = symbolSettings->symbols[size_t(bonusId)].symbolIcon_Normal;
        if (SlotController* slot = SlotController::instance.get())
            slot->winTransform.emplace_back(sticky);
    }
    if (UIManager* ui = Ui())
        ui->UpdateScoreAmount(myCharacter == ReelCharacter::Rajmora, ui->bonusScoreAmount);
}

// Replaces the first scoring symbol, counted from the top row, with an ordinary one and stops
// there, so one call changes at most one row.
void ReelScript::ChangeWinSymbols() {
    for (size_t row = 0; row < mySymbolId.size(); ++row) {
        if (mySymbolId[row] != int(myCharacter) && mySymbolId[row] != bonusId) continue;
        mySymbolId[row] = RandomOrdinary();
        ShowSymbol(row, true);
        return;
    }
}

// Fades over one second to 20% for the side that waits, or back to full for the side that plays.
void ReelScript::FadeSymbols(bool shouldFade) {
    for (const auto& picture : mySymbolSpriteRenderers)
        if (engine::Image* image = picture.get())
            engine::Tween::Fade(image, shouldFade ? 0.2f : 1.0f, 1);
}

// ---- characters ----

void RajmoraCharacters::ToggleCharacters(ReelCharacter character) {
    // The argument is the side whose turn it is now; the flag tells whether Vortag comes after it.
    nextVortag = character == ReelCharacter::Rajmora;
    const bool vortagTurn = character == ReelCharacter::Vortag;
    Show(vortagColoredObj, vortagTurn);
    Show(vortagBlackNWhiteObj, !vortagTurn);
    Show(rajmoraColoredObj, !vortagTurn);
    Show(rajmoraBlackNWhiteObj, vortagTurn);
}

// ---- states ----

void GameIdleState::OnEnter(GameStateManager&) {
    if (UIManager* ui = Ui()) ui->UpdateGameStateText("Idle State");
}

void GameSpinningState::OnEnter(GameStateManager&) {
    if (UIManager* ui = Ui()) ui->UpdateGameStateText("Spinning State");
}

void GameBonusState::OnEnter(GameStateManager&) {
    if (UIManager* ui = Ui()) ui->UpdateGameStateText("Bonus Game");
}

void GameOverState::OnEnter(GameStateManager&) {
    if (UIManager* ui = Ui()) ui->ShowGameOverPanel();
}

void GameStateManager::Start() {
    SwitchState(gameIdleState);
}

void GameStateManager::Update() {
    if (currentState_) currentState_->OnUpdate(*this);
}

// Leaves the old state before entering the new one. Passing the current state runs both its exit
// and its entry again, so entry code must bear being repeated; a null state leaves the manager
// with none.
void GameStateManager::SwitchState(const std::shared_ptr<GameBaseState>& newState) {
    if (currentState_) currentState_->OnExit(*this);
    currentState_ = newState;
    if (currentState_) currentState_->OnEnter(*this);
}

// ---- pop-ups ----

void PopUpManager::Start() {
    ShowItems(false);
    // The welcome panel starts to shrink away at once, without waiting for a press; the hidden
    // items come back when its tween ends.
    StartGame();
}

void PopUpManager::ShowItems(bool shown) {
    for (const auto& item : itemsToDisable) Show(item, shown);
}

void PopUpManager::StartGame() {
    engine::GameObject* welcome = welcomeObj.get();
    if (!welcome) {
        ShowItems(true);
        return;
    }
    engine::Ref<engine::GameObject> ref = welcome;
    engine::Tween::Scale(welcome->transform(), 0.0f, kPanelTween).OnComplete([this, ref] {
        ShowItems(true);
        Show(ref, false);
    });
}

void PopUpManager::PlayStartAnim() {
    if (engine::GameObject* welcome = welcomeObj.get())
        engine::Tween::Scale(welcome->transform(), 1.0f, kPanelTween);
}

void PopUpManager::GameOver(engine::GameObject* panel) {
    // A second press while the panel is shrinking stops here, so the bonus is collected once.
    if (leaving_ || !panel) return;
    leaving_ = true;
    ShowItems(false);
    if (engine::SkeletonAnimation* t = transition.get()) {
        t->gameObject()->SetActive(true);
        t->state.SetAnimation(0, "animation", false);
    }
    // The kit's reference is copied into the callback, which then needs nothing from this object
    // when the tween ends. Without a kit the loader returns to the base game with 0.
    engine::Ref<BonusKit> kit = Ui() ? Ui()->bonusKit : engine::Ref<BonusKit>();
    engine::Tween::Scale(panel->transform(), 0.0f, kPanelTween).OnComplete([kit] {
        if (BonusKit* k = kit.get())
            k->Collect();
        else if (BonusGameLoader* loader = BonusGameLoader::Instance())
            loader->BackToBaseGame(0);
    });
}

void PopUpButton::StartBtn() {
    if (auto* manager = gameObject()->GetComponentInParent<PopUpManager>()) manager->StartGame();
}

void PopUpButton::CollectCoins() {
    // The button's direct parent is taken as the panel to shrink, so the button must sit right
    // under it.
    engine::GameObject* panel = gameObject()->parent();
    if (UIManager* ui = Ui())
        if (PopUpManager* manager = ui->popUpManager.get()) manager->GameOver(panel);
}

// ---- UI manager ----

void UIManager::Awake() {
    instance = this;
    if (engine::Settings::Global().GetBool("rajmoraDuelDebug", false)) isDebug = true;
    // The game-over panel is the duel's own; the kit closes, stores and registers the finish
    // force close.
    BonusKit::Attach(*this, bonusKit, 0, BonusKit::FinishScore::ServerTotal)->finishPopup = nullptr;
    // The win panel waits for the close answer: ShowGameOverPanel asks the kit to finish, and only
    // this event opens the panel outside debug.
    bonusKit->onBonusClosed.Add(this, [this](const CloseBonusGame::Response&) {
        BonusKit::DuckForWinPopup(GlobalAudio::bonusWinPopUp);
        StartRoutine(OpenWinPanel());
    });
}

void UIManager::Start() {
    BonusKit* kit = bonusKit.get();
    if (kit) kit->ReadTotal();
    if (!isDebug) {
        const int serverChances = kit ? kit->data().serverChances : 0;
        // The chances cover both sides, so each gets half and an odd one is dropped: 9 chances
        // give 4 spins a side, if the cap allows it.
        const int perSide = std::clamp(serverChances / 2, 0, kMaxSpinsPerSide);
        if (perSide != serverChances / 2)
            engine::Log::Warning("Duel: {} chances from the server, {} spins a side", serverChances,
                                 perSide);
        rajmoraSpinLeft = vortagSpinLeft = perSide;
    }
    engine::Transcript::Emit("duel start", {{"spins", rajmoraSpinLeft}});
    for (const engine::Ref<engine::Button>& ref : {rajmoraBtn, vortagBtn}) {
        engine::Button* button = ref.get();
        if (!button) continue;
        button->onClick.AddListener(this, [] {
            if (SlotController* slot = SlotController::instance.get()) slot->StartSpinning();
            if (AudioManager* audio = AudioManager::instance.get())
                audio->PlaySound(GlobalAudio::clickSpinSFX);
        });
        // The pulse loops without end, so only the kill in EndHint, at the button's first accepted
        // spin, stops it.
        engine::Tween::Scale(button->transform(), 1.2f, 1)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(PulseId(button));
    }
    spinBtn = rajmoraBtn;
    ShowButton(vortagBtn, false);
    if (engine::Button* restart = restartBtn.get())
        restart->onClick.AddListener(this, [this] { RestartGame(); });
    BonusKit::StartBonusMusic(kDuelMusic);
}

void UIManager::OnDisable() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->StopSound(kDuelMusic);
}

void UIManager::RestartGame() {
    // Inside a slot game a reload would restart the slot with its bonus still open.
    if (BonusGameLoader::Instance()) {
        engine::Log::Info("Duel restart ignored inside a slot game");
        return;
    }
    if (engine::Scene* scene = engine::SceneManager::GetActiveScene())
        engine::SceneManager::LoadScene(scene->name);
}

void UIManager::UpdateGameStateText(const std::string& text) {
    SetText(gameStateTxt, text);
}

// Charges one spin to the side that has just played. Counts are held at 0, so a duel opened with
// no spins doesn't go negative.
void UIManager::UpdateSpinAmountUI(bool isRajmora) {
    if (isRajmora)
        --rajmoraSpinLeft;
    else
        --vortagSpinLeft;
    rajmoraSpinLeft = std::max(rajmoraSpinLeft, 0);
    vortagSpinLeft = std::max(vortagSpinLeft, 0);
    SetText(rajmoraSpinLeftTxt, std::to_string(rajmoraSpinLeft) + kSpinsLabel);
    SetText(vortagSpinLeftTxt, std::to_string(vortagSpinLeft) + kSpinsLabel);
    engine::Transcript::Emit(
        "duel spin", {{"character", isRajmora ? "Rajmora" : "Vortag"},
                      {"score", GlobalUtils::General(isRajmora ? rajmoraScore : vortagScore)},
                      {"left", isRajmora ? rajmoraSpinLeft : vortagSpinLeft}});
    // Only Vortag's count ends the duel. Rajmora opens and the turns alternate, so with 4 spins
    // each it ends after the eighth spin, when both are spent.
    if (vortagSpinLeft <= 0)
        if (GameStateManager* states = GameStateManager::instance.get())
            states->SwitchState(states->gameOverState);
}

void UIManager::UpdateScoreAmount(bool isRajmora, float scoreAmount) {
    engine::Log::Info("Duel score +{}", scoreAmount);
    (isRajmora ? rajmoraScore : vortagScore) += scoreAmount;
}

// Scores grow while the reels turn, but the texts change only here, after the pops, so the result
// isn't given away early.
void UIManager::UpdateScoreUI() {
    SetText(rajmoraScoreTxt, GlobalUtils::General(rajmoraScore));
    SetText(vortagScoreTxt, GlobalUtils::General(vortagScore));
}

void UIManager::ShowGameOverPanel() {
    // Entering the game-over state more than once must not finish the bonus twice.
    if (gameOver) return;
    gameOver = true;
    if (isDebug) {
        StartRoutine(OpenWinPanel());
        return;
    }
    if (BonusKit* kit = bonusKit.get()) kit->Finish();
}

engine::Routine UIManager::OpenWinPanel() {
    // With the kit the finish force close is registered as the close answer came in.
    if (isDebug) RegisterFinishForceClose();
    co_await engine::WaitSeconds(1);
    // The higher of the two scores picks the panel, whichever side it belongs to; the award
    // written on it comes from the kit's total instead.
    engine::GameObject* panel = GameOverType(std::max(rajmoraScore, vortagScore));
    if (PopUpManager* manager = popUpManager.get()) manager->ShowItems(false);
    Show(blackBg, true);
    if (panel) {
        const double amount = bonusKit ? bonusKit->data().total : 0;
        std::string name = panel->name;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char ch) { return char(std::tolower(ch)); });
        ReportBonusFinish(isDebug ? 0 : amount, name);
    }
}

// Rounds a score up to the nearest panel: 2.5 gives 3, 4 gives 5, and anything above 5 gives 8.
int UIManager::GameOverPanelOf(float score) {
    return score <= 2 ? 2 : score <= 3 ? 3 : score <= 5 ? 5 : 8;
}

engine::GameObject* UIManager::GameOverType(float score) {
    const int which = GameOverPanelOf(score);
    const engine::Ref<engine::GameObject>& ref = which == 2   ? gameOver_2
                                                 : which == 3 ? gameOver_3
                                                 : which == 5 ? gameOver_5
                                                              : gameOver_8;
    engine::GameObject* panel = ref.get();
    if (!panel) return nullptr;
    panel->transform()->SetLocalPosition({0, 0, 0});
    // The total is rounded to hundredths before it is formatted: 12.346 becomes 1235 and then
    // 12.35.
    const std::string award =
        isDebug
            ? std::string("isDebug")
            : GlobalUtils::General(bonusKit ? std::round(bonusKit->data().total * 100) / 100 : 0.0);
    if (auto* text = panel->GetComponentInChildren<engine::Text>(true)) text->SetText(award);
    // Set to zero before the panel is activated, so it grows from nothing rather than flashing at
    // full size.
    panel->transform()->localScale = {0, 0, 0};
    panel->SetActive(true);
    engine::Tween::Scale(panel->transform(), 1.0f, kPanelTween);
    return panel;
}

// ---- the duel's slot ----

void SlotController::Start() {
    reelCurCharScripts = reelRajmoraScripts;
    curCharacter = ReelCharacter::Rajmora;
}

void SlotController::EndHint(engine::Button* button) {
    if (!button) return;
    if (button->gameObject()->childCount() > 2) button->gameObject()->GetChild(2)->SetActive(false);
    engine::Tween::Kill(PulseId(button));
    // Killing the tween leaves the button at whatever size the pulse had reached, up to 1.2, so
    // the scale is put back.
    button->transform()->localScale = {1, 1, 1};
}

// Ignores a click while a spin runs, once the duel is over, or while the current button is
// disabled. The button hint of each side ends at that side's first accepted spin.
void SlotController::StartSpinning() {
    GameStateManager* states = GameStateManager::instance.get();
    UIManager* ui = Ui();
    if (!ui || spinning || (states && states->IsOver())) return;
    if (engine::Button* button = ui->spinBtn.get(); button && !button->interactable) return;
    if (curCharacter == ReelCharacter::Rajmora && isRajmoraBtnTut) {
        isRajmoraBtnTut = false;
        EndHint(ui->rajmoraBtn.get());
    } else if (curCharacter == ReelCharacter::Vortag && isVortagBtnTut) {
        isVortagBtnTut = false;
        EndHint(ui->vortagBtn.get());
    }
    if (AudioManager* audio = AudioManager::instance.get())
        audio->PlaySound(GlobalAudio::reelSpinSFX);
    // Set before the routine starts, and cleared in StopSequence only after the last pop, so spins
    // can't overlap.
    spinning = true;
    StartRoutine(SpinSequence());
}

engine::Routine SlotController::SpinSequence() {
    // Must be emptied before any reel starts, since wins are added while the reels turn. It drops
    // only the references; overlays popped by earlier spins stay on show.
    winTransform.clear();
    if (UIManager* ui = Ui()) SetInteractable(ui->spinBtn, false);
    for (const auto& ref : reelCurCharScripts) {
        if (ReelScript* reel = ref.get())
            if (engine::Animator* anim = reel->myAnim.get()) {
                anim->SetBool("isIdle", false);
                anim->SetBool("isSpinning", true);
            }
        co_await engine::WaitSeconds(kReelStep);
    }
    StopSpinning();
}

void SlotController::StopSpinning() {
    // Keeps a second stop from running beside the first, which would pass the turn twice.
    if (stop_.IsRunning()) return;
    stop_ = StartRoutine(StopSequence());
}

engine::Routine SlotController::StopSequence() {
    for (const auto& ref : reelCurCharScripts) {
        if (ReelScript* reel = ref.get())
            if (engine::Animator* anim = reel->myAnim.get()) anim->SetBool("isSpinning", false);
        co_await engine::WaitSeconds(kReelStep);
    }
    // Every reel has decided by now: the pops show what landed.
    const std::vector<engine::Ref<engine::GameObject>> landed = winTransform;
    for (size_t i = 0; i < landed.size(); ++i) {
        if (engine::GameObject* sticky = landed[i].get()) {
            sticky->SetActive(true);
            engine::Tween::Scale(sticky->transform(), 1.0f, 1).SetEase(engine::Ease::InOutBack);
            if (i < reelCurCharScripts.size())
                if (ReelScript* reel = reelCurCharScripts[i].get()) reel->ChangeWinSymbols();
        }
        co_await engine::WaitSeconds(kPopStep);
    }
    spinning = false;
    // Comes before the lines below on purpose: it makes the other side's button the current one
    // and may end the duel, so the check that follows enables the right button, and none after the
    // last spin. The button just used stays disabled until its turn returns.
    ToggleCharScripts();
    GameStateManager* states = GameStateManager::instance.get();
    if (UIManager* ui = Ui()) {
        if (!states || !states->IsOver()) SetInteractable(ui->spinBtn, true);
        ui->UpdateScoreUI();
    }
    if (AudioManager* audio = AudioManager::instance.get())
        audio->StopSound(GlobalAudio::reelSpinSFX);
}

void SlotController::ToggleCharScripts() {
    for (const auto& ref : reelCurCharScripts)
        if (ReelScript* reel = ref.get()) reel->FadeSymbols(true);
    // Remembered before the switch, because the buttons, the next reel set and the spin count all
    // depend on who has just played.
    const bool wasRajmora = curCharacter == ReelCharacter::Rajmora;
    curCharacter = wasRajmora ? ReelCharacter::Vortag : ReelCharacter::Rajmora;
    reelCurCharScripts = wasRajmora ? reelVortagScripts : reelRajmoraScripts;
    if (UIManager* ui = Ui()) {
        ui->spinBtn = wasRajmora ? ui->vortagBtn : ui->rajmoraBtn;
        ShowButton(ui->vortagBtn, wasRajmora);
        ShowButton(ui->rajmoraBtn, !wasRajmora);
        ui->UpdateSpinAmountUI(wasRajmora);
    }
    // The list now holds the other side's reels, so this brightens the set about to spin, while
    // the loop at the top dimmed the one that has finished.
    for (const auto& ref : reelCurCharScripts)
        if (ReelScript* reel = ref.get()) reel->FadeSymbols(false);
    if (RajmoraCharacters* c = characters.get()) c->ToggleCharacters(curCharacter);
}

}  // namespace client::rajmora_duel
