/*
 * Takes the player from the slot into a bonus game and back, and ends a bonus that is left alone.
 * A round starts by requesting its data, which also records the current index and forgets the last
 * round's failed and closed sessions. Loading then waits for that data, plays a transition and
 * opens the game; the way back plays a transition again and tells the slot to resume. One named
 * timer watches over the round, and whoever registers it last decides when it fires and whether it
 * claims the reward. Claims are limited by session id, so the game's own close and a forced one do
 * not both go out.
 */
#include "client/bonus/frame/BonusGameLoader.h"

#include <algorithm>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusGameInterfaces.h"
#include "client/bonus/frame/BonusKit.h"
#include "client/bonus/frame/BonusTimers.h"
#include "client/bonus/frame/LuckBasedView.h"
#include "client/bonus/frame/SkillBasedView.h"
#include "client/core/ApiLoader.h"
#include "client/core/AudioManager.h"
#include "client/core/Classes.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalData.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "engine/ui/Resources.h"

namespace client {

namespace {

// These names are the keys under which delayed calls are scheduled. CancelInvoke finds the force
// close timer by the same name, so both sides must use the constant.
constexpr const char* kForceClose = "ForceCloseBonusGameAfterTime";
constexpr const char* kDestroyTransition = "DestroyTransition";
constexpr const char* kResumeBaseGame = "ResumeBaseGame";
constexpr const char* kNotFound = "Bonus Game Not Found, Please assign to bonusGameList";
// Destroy time added on the way back after a forced close that claimed the reward, and the
// return pop-up's delay then.
constexpr float kClaimedBackExtraTime = 6;
constexpr float kClaimedPopupDelay = 2;
// A forced close before the bonus opened gives the base game this long to settle.
constexpr double kResumeFromBaseDelay = 8;
constexpr double kBonusObjectDestroyDelay = 1;
// A bonus game that opens claims its round after this long unless its play starts; the
// slot's pop-up armed the same before its start button cleared it.
constexpr float kGameOpenForceCloseTime = 45;
// Added to a play time, so that a game's own clock ends its play first.
constexpr float kPlayForceCloseMargin = 15;

void PlaySound(const char* name) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}

void StopSound(const char* name) {
    if (AudioManager::instance) AudioManager::instance->StopSound(name);
}

}  // namespace

// Null when no loader is registered or when the registered one is of another class, so callers
// have to test the result.
BonusGameLoader* BonusGameLoader::Instance() {
    return dynamic_cast<BonusGameLoader*>(BonusGameLoaderInterface::Instance.get());
}

void BonusGameLoader::Awake() {
    BonusGameLoaderInterface::Instance = this;
}

// Turns any index outside the list into null, including the -1 of an unknown code. The pointer
// leads into bonusGameList and holds only while that list is not changed.
const BonusGameLoader::BonusGameData* BonusGameLoader::Entry(int index) const {
    if (index < 0 || index >= int(bonusGameList.size())) return nullptr;
    return &bonusGameList[size_t(index)];
}

int BonusGameLoader::GetBonusGameIndex(const std::string& bonusGameCode) const {
    // An empty code means the first entry. If the list is empty too, the 0 returned here is still
    // refused by Entry.
    if (bonusGameCode.empty()) return 0;
    for (size_t i = 0; i < bonusGameList.size(); ++i)
        if (bonusGameList[i].bonusGameCode == bonusGameCode) return int(i);
    return -1;
}

bool BonusGameLoader::HasBonusGameTemplate(int bonusIndex) const {
    const BonusGameData* entry = Entry(bonusIndex);
    return entry && !entry->bonusGameTemplate.empty() &&
           engine::Resources::Has(entry->bonusGameTemplate);
}

// ---- data ----

void BonusGameLoader::CallBonusGameAPI(int bIndex) {
    // Recorded before the entry is checked, because the way back and the forced close work from
    // this index and BackToBaseGame does nothing while it is -1.
    CURRENT_BONUS_INDEX = bIndex;
    failedSessionId_.reset();
    // A new round may close again, even should the server hand out the last round's id.
    closedSessionId_.reset();
    const BonusGameData* entry = Entry(bIndex);
    if (!entry) {
        engine::Log::Warning(kNotFound);
        return;
    }
    // Luck and skill bonuses request their data through their own view. The other types send
    // nothing from here, and the forced close treats them as having nothing to claim.
    switch (entry->bonusType) {
        case BONUS_TYPE::LUCK_BASED:
            if (LuckBasedView* view = LuckBasedView::instance.get())
                view->LuckBasedGameInfoApiCall();
            else
                engine::Log::Error("No LuckBasedView in the scene");
            break;
        case BONUS_TYPE::SKILL_BASED:
            if (SkillBasedView* view = SkillBasedView::Instance())
                view->CallGetBonusGameInfo();
            else
                engine::Log::Error("No SkillBasedView in the scene");
            break;
        case BONUS_TYPE::NONE:
            engine::Log::Warning("Please Select BONUS_TYPE of Bonus Game List[{}]", bIndex);
            break;
        case BONUS_TYPE::OTHER:
            break;
        default:
            engine::Log::Warning("Bonus Type Not In List!");
            break;
    }
}

// A failure counts only for the session it happened in, so one left over from an earlier session
// does not block the current round.
bool BonusGameLoader::BonusDataFailed() const {
    return failedSessionId_ && *failedSessionId_ == GlobalData::gameFeaturePlaySessionId;
}

void BonusGameLoader::OnBonusDataFailed() {
    engine::Log::Warning("bonus data request failed for session " +
                         GlobalData::gameFeaturePlaySessionId);
    // The session is marked and the waiting flag dropped together: LoadBonusGameRoutine leaves its
    // wait loop and then sees the failure, rather than taking the cleared flag for arrived data.
    failedSessionId_ = GlobalData::gameFeaturePlaySessionId;
    waitForResponse = false;
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    // A pop-up already open leads back out when started; the timer would claim a bonus
    // whose data never came.
    ClearForceCloseTimer();
}

// Returns true to the first caller for the current session and false to later ones, until
// CallBonusGameAPI clears the mark. A caller that gets false must not send a close request.
bool BonusGameLoader::BeginBonusClose() {
    const std::string& session = GlobalData::gameFeaturePlaySessionId;
    if (closedSessionId_ && *closedSessionId_ == session) return false;
    closedSessionId_ = session;
    return true;
}

// ---- way in ----

void BonusGameLoader::LoadBonusGame(int bonusIndex) {
    // The flag stays set until DestroyTransition or ResumeWithoutReward clears it, so repeated
    // requests during the way in are dropped.
    if (InProgressBaseToBonus) return;
    if (BonusDataFailed()) {
        ResumeWithoutReward();
        return;
    }
    // An entry the scene cannot open would leave the slot waiting for a game that never
    // comes: the base game goes on instead.
    if (!Entry(bonusIndex)) {
        engine::Log::Warning(kNotFound);
        ResumeWithoutReward();
        return;
    }
    // A listed bonus without its game was still granted by the server: claim it as an
    // abandoned one is claimed, rather than drop the win.
    if (!HasBonusGameTemplate(bonusIndex)) {
        engine::Log::Warning(kNotFound);
        // The forced close picks the view to claim through from this index. As no game object
        // exists, it ends in the branch that resumes the slot after 8 s.
        CURRENT_BONUS_INDEX = bonusIndex;
        closeBonusWithConsolationPrice = true;
        ClearForceCloseTimer();
        ForceCloseBonusGameAfterTime();
        return;
    }
    // Set before the routine starts, so a second call cannot begin another load while this one
    // waits for data.
    InProgressBaseToBonus = true;
    StartRoutine(LoadBonusGameRoutine(bonusGameList[size_t(bonusIndex)], baseToBonusTime,
                                      transitionDestroyTime));
}

// Takes the entry by value because the routine sleeps across many frames, and a reference into
// bonusGameList would dangle if the list changed meanwhile.
engine::Routine BonusGameLoader::LoadBonusGameRoutine(BonusGameData entry, float transitionTime,
                                                      float destroyTime) {
    bool waited = false;
    while (waitForResponse && !BonusDataFailed()) {
        engine::Log::Debug("Waiting Waiting");
        co_await engine::EndOfFrame();
        // The loading display comes up after one frame of waiting, and just once. Data that is
        // already there, or arrives within that frame, does not make it flash.
        if (!waited && waitForResponse) ApiLoader::OnApiLoaderActive(true, 0, 1);
        waited = true;
    }
    // Checked after the loop because a failure ends the wait as well. The loading display may be
    // up by then, so it is taken down before the slot resumes.
    if (BonusDataFailed()) {
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        ResumeWithoutReward();
        co_return;
    }
    OnBonusGameStarted.Invoke();
    co_await engine::WaitSeconds(additionalLoadTimeForBonus);
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    ShowTransition(entry.transitionTemplate);
    PlaySound(GlobalAudio::baseToBonusTransition);
    // Runs from the same moment as the wait below. If destroyTime is longer than transitionTime,
    // the game is swapped in while the transition is still on screen.
    Invoke(kDestroyTransition, destroyTime, [this] { DestroyTransition(); });
    co_await engine::WaitSeconds(transitionTime);
    engine::GameObject* game =
        engine::Resources::Instantiate(entry.bonusGameTemplate, gameObject());
    if (!game) {
        engine::Log::Error(kNotFound);
        ResumeWithoutReward();
        co_return;
    }
    // The slot's objects are hidden once the game exists, so a failed instantiation does not leave
    // an empty screen.
    EnableDisableObjects(false);
    // The reference and the opening timer are set before the game is activated. Its scripts may
    // start play at once, and StartPlayForceClose ignores calls without a game; were the 45 s
    // timer armed afterwards, it would overwrite the play timer.
    bonusGameGo = game;
    playStarted_ = false;
    // Every game, whatever it shows first, ends when the player leaves it alone.
    RegisterForceCloseTimer(true, kGameOpenForceCloseTime);
    game->SetActive(true);
    engine::Transcript::Emit("bonus open", {{"code", entry.bonusGameCode}});
    co_await engine::NextFrame();
}

void BonusGameLoader::ShowTransition(const std::string& transitionTemplate) {
    if (engine::GameObject* camera = transitionCamera.get()) camera->SetActive(true);
    // A transition left from the previous move is destroyed first, so two do not overlap. With an
    // empty template just the camera is on until DestroyTransition runs.
    if (engine::GameObject* old = transitionObj.get()) engine::Destroy(old);
    transitionObj.Reset();
    if (transitionTemplate.empty()) return;
    if (engine::GameObject* transition =
            engine::Resources::Instantiate(transitionTemplate, gameObject())) {
        transition->SetActive(true);
        transitionObj = transition;
    }
}

// Serves both directions. On the way in it is also what ends the loading state, so LoadBonusGame
// accepts a new request once the transition is gone.
void BonusGameLoader::DestroyTransition() {
    if (engine::GameObject* camera = transitionCamera.get()) camera->SetActive(false);
    if (engine::GameObject* transition = transitionObj.get()) engine::Destroy(transition);
    transitionObj.Reset();
    InProgressBaseToBonus = false;
}

void BonusGameLoader::EnableDisableObjects(bool isEnable) {
    for (const auto& object : disableOnBonusLoad)
        if (engine::GameObject* go = object.get()) go->SetActive(isEnable);
}

// ---- way back ----

void BonusGameLoader::BackToBaseGame(float additionalTime) {
    if (CURRENT_BONUS_INDEX == -1) return;
    // Cleared even if a return is already running, so a pending force close cannot fire in the
    // middle of it.
    ClearForceCloseTimer();
    // Stays set until ResumeBaseGame, which makes a second request, such as a collect press after
    // a forced close, do nothing.
    if (InProgressBonusToBase) return;
    InProgressBonusToBase = true;
    StartRoutine(BackToBaseGameRoutine(bonusToBaseTime, transitionDestroyTime2 + additionalTime));
}

engine::Routine BonusGameLoader::BackToBaseGameRoutine(float transitionTime, float destroyTime) {
    OnBonusGameEnd.Invoke();
    const BonusGameData* entry = Entry(CURRENT_BONUS_INDEX);
    ShowTransition(entry ? entry->transitionTemplate : std::string());
    Invoke(kDestroyTransition, destroyTime, [this] { DestroyTransition(); });
    // The slot resumes after the same delay that removes the transition. A claimed forced close
    // adds 6 s to it, which leaves room for the return pop-up: by default 2 + 1 + 1 + 1 = 5 s.
    Invoke(kResumeBaseGame, destroyTime, [this] { ResumeBaseGame(); });
    if (AudioManager* audio = AudioManager::instance.get()) {
        const SnapShotHandler* snaps = SnapShotHandler::instance.get();
        // Started on the audio manager, so the ducking belongs to that object and not to the
        // loader. Without a snapshot handler it gets null snapshots and no delay.
        audio->StartRoutine(audio->DuckSound(
            snaps ? snaps->fadeOutSnap : nullptr, snaps ? snaps->baseMusic_Snap : nullptr,
            snaps ? snaps->bonusWinDuckDelay : 0, GlobalAudio::baseMusic, GlobalAudio::bonusMusic));
    }
    StopSound(GlobalAudio::freeSpinMusic);
    PlaySound(GlobalAudio::bonusToBaseTransition);
    co_await engine::WaitSeconds(transitionTime);
    EnableDisableObjects(true);
    if (engine::GameObject* game = bonusGameGo.get()) {
        // Hidden at once so the slot shows, but destroyed 1 s later.
        game->SetActive(false);
        engine::Destroy(game, kBonusObjectDestroyDelay);
    }
    co_await engine::NextFrame();
}

void BonusGameLoader::ResumeBaseGame() {
    engine::Log::Info("Base Game Resumed");
    // Cleared before the slot is called, so a bonus the slot starts from its hook can find its way
    // back again.
    InProgressBonusToBase = false;
    engine::Transcript::Emit("bonus back");
    BonusSlotHooks::Call(BonusSlotHooks::resumeBaseGame);
}

// For rounds that end before a game opens: there is no game or return transition to wait for, so
// the slot resumes at once.
void BonusGameLoader::ResumeWithoutReward() {
    InProgressBaseToBonus = false;
    EnableDisableObjects(true);
    ResumeBaseGame();
}

// ---- force close ----

void BonusGameLoader::RegisterForceCloseTimer(bool closeWithConsolationPrice,
                                              float forceCloseTime) {
    // One timer exists at a time, and a new registration replaces both its time and its mode. A
    // time of 0 or less falls back to restartBaseAfterSeconds, and fTime keeps the chosen value
    // for a later re-arm.
    if (!enableAutoClose) return;
    closeBonusWithConsolationPrice = closeWithConsolationPrice;
    CancelInvoke(kForceClose);
    fTime = forceCloseTime > 0 ? forceCloseTime : restartBaseAfterSeconds;
    engine::Log::Warning("[AUTO_CLOSE] Register Force Close Timer:{}", fTime);
    Invoke(kForceClose, fTime, [this] { ForceCloseBonusGameAfterTime(); });
}

void BonusGameLoader::ClearForceCloseTimer() {
    // Raised even when automatic closing is off, since it stops a timer outside this class.
    BonusForceFinishTimer::forceStopTimer = true;
    if (!enableAutoClose) return;
    engine::Log::Warning("[AUTO_CLOSE] Cleared Auto Close Timer");
    CancelInvoke(kForceClose);
}

// Replaces the opening timer once play begins. A game that passes 30 s is claimed after 30 + 15 =
// 45 s, and one that passes 0 or less gets luckBasedBonusTime_ plus 15. The game object still
// exists during the way back, so the running return is tested as well.
void BonusGameLoader::StartPlayForceClose(float playSeconds) {
    // Once the round is closing or the game is left, nothing may claim it again.
    if (!bonusGameGo || InProgressBonusToBase) return;
    if (closedSessionId_ && *closedSessionId_ == GlobalData::gameFeaturePlaySessionId) return;
    playStarted_ = true;
    const float play = playSeconds > 0 ? playSeconds : luckBasedBonusTime_;
    RegisterForceCloseTimer(true, play + kPlayForceCloseMargin);
}

void BonusGameLoader::ForceCloseBonusGameAfterTime() {
    const BonusGameData* entry = Entry(CURRENT_BONUS_INDEX);
    const BONUS_TYPE type = entry ? entry->bonusType : BONUS_TYPE::NONE;
    // Nothing serves the data of such an entry, so waiting for it would never end.
    const bool claimable = (type == BONUS_TYPE::LUCK_BASED && LuckBasedView::instance) ||
                           (type == BONUS_TYPE::SKILL_BASED && SkillBasedView::Instance());
    // A claim needs the round's data, so the timer is armed again for the same fTime until it has
    // arrived. A close without reward does not wait.
    if (closeBonusWithConsolationPrice && claimable && waitForResponse) {
        engine::Log::Info("[AUTO_CLOSE] RE REGISTER DUE TO RESPONSE NOT ARRIVED");
        Invoke(kForceClose, fTime, [this] { ForceCloseBonusGameAfterTime(); });
        return;
    }
    // The mode set by the finish screens. A win of 0 also means that no return pop-up appears.
    if (!closeBonusWithConsolationPrice) {
        engine::Log::Info("[AUTO_CLOSE] CALL NO REWARD");
        ForceFinishBonusGame(0);
        return;
    }
    const std::vector<std::string>* options =
        Classes::instance ? &Classes::instance->skillBasedFeatureOptionRes : nullptr;
    // A skill claim must name an option. This test also guards ForcedCloseOption, which uses
    // Classes::instance and the first option without checking them.
    const bool noOption = type == BONUS_TYPE::SKILL_BASED && (!options || options->empty());
    // Nothing could claim the reward: the slot goes on without it rather than wait forever.
    if (!claimable || noOption) {
        engine::Log::Warning("[AUTO_CLOSE] NOTHING TO CLAIM, BACK WITHOUT REWARD");
        HideSlotBonusPopups();
        // Dropped so that ForceFinishBonusGame takes the plain return, without the extra 6 s meant
        // for the return pop-up.
        closeBonusWithConsolationPrice = false;
        ForceFinishBonusGame(0);
        return;
    }
    engine::Log::Info("[AUTO_CLOSE] CALL API FOR REWARD");
    // The game has already asked for its close: its own finish takes the player back.
    if (!BeginBonusClose()) {
        engine::Log::Info("[AUTO_CLOSE] Bonus already closing");
        return;
    }
    // Other listeners are removed before the loader adds its own, so the answer to this claim goes
    // to the loader and the game's own finish does not react to it too.
    LuckBasedView::onCloseBonusGame.Clear();
    SkillBasedView::OnSkillBaseBonusGameClose.Clear();
    HideSlotBonusPopups();
    if (type == BONUS_TYPE::LUCK_BASED) {
        engine::Log::Info("Force Close LuckBased");
        // Subscribed before the request goes out, so the handler is in place when the answer
        // comes. The handle is kept so that the response can remove it.
        luckCloseSubscription_ = LuckBasedView::onCloseBonusGame.Add(
            this, [this](const CloseBonusGame::Response& r) { LuckBased_BonusCloseResponse(r); });
        LuckBasedView::instance->CloseBonusGameApiCall();
    } else {
        engine::Log::Info("Force Close SkillBased");
        skillCloseSubscription_ = SkillBasedView::OnSkillBaseBonusGameClose.Add(
            this, [this](const CloseBonusGame::Response& r) { SkillBased_BonusCloseResponse(r); });
        SkillBasedView::Instance()->FinishBonusGame(ForcedCloseOption());
    }
}

// Expects a non-empty option list. The option the game says it has reached is used if the list
// contains it, otherwise the first: with options A and B, a reached B gives B, while C or no
// answer gives A.
std::string BonusGameLoader::ForcedCloseOption() const {
    const std::vector<std::string>& options = Classes::instance->skillBasedFeatureOptionRes;
    engine::GameObject* game = bonusGameGo.get();
    const BonusKit* kit = game ? game->GetComponentInChildren<BonusKit>(true) : nullptr;
    std::string reached = kit && kit->reachedOption ? kit->reachedOption() : std::string();
    if (std::find(options.begin(), options.end(), reached) != options.end()) return reached;
    return options.front();
}

void BonusGameLoader::HideSlotBonusPopups() {
    BonusSlotHooks::Call(BonusSlotHooks::hideBonusPopups);
}

void BonusGameLoader::LuckBased_BonusCloseResponse(const CloseBonusGame::Response& response) {
    // Unsubscribes first, so a later round's close does not run the forced finish again.
    LuckBasedView::onCloseBonusGame.Remove(luckCloseSubscription_);
    ForceFinishBonusGame(response.totalWin);
}

void BonusGameLoader::SkillBased_BonusCloseResponse(const CloseBonusGame::Response& response) {
    SkillBasedView::OnSkillBaseBonusGameClose.Remove(skillCloseSubscription_);
    ForceFinishBonusGame(response.totalWin);
}

void BonusGameLoader::ForceFinishBonusGame(double scoreVal) {
    BonusSlotHooks::Call(BonusSlotHooks::showBalances);
    float delay = 0;
    // An open game leaves through the normal way back. Without one there is nothing to close, so
    // the slot's objects are shown and it resumes after 8 s, by which time a pop-up with no delay
    // and default times (3 s) is gone.
    if (bonusGameGo) {
        engine::Log::Info("[AUTO_CLOSE] EXECUTE FROM BONUS GAME");
        if (closeBonusWithConsolationPrice) {
            BackToBaseGame(kClaimedBackExtraTime);
            delay = kClaimedPopupDelay;
        } else {
            BackToBaseGame(0);
        }
    } else {
        engine::Log::Info("[AUTO_CLOSE] EXECUTE FROM BASE GAME");
        EnableDisableObjects(true);
        Invoke(kResumeBaseGame, kResumeFromBaseDelay, [this] { ResumeBaseGame(); });
    }
    // The return has already been set in motion, so a zero win, an unset pop-up or a failed
    // instantiation costs just the message and not the way back.
    if (scoreVal <= 0 || weGotYouBackPopUp.empty()) return;
    engine::GameObject* popupObject =
        engine::Resources::Instantiate(weGotYouBackPopUp, gameObject());
    if (!popupObject) return;
    if (auto* popup = popupObject->GetComponent<WeGotYouBackPopupScript>())
        popup->InitPopup(float(scoreVal), delay);
    popupObject->SetActive(true);
}

}  // namespace client
