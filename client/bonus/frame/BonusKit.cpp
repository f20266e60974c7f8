/*
 * Runs one bonus round from its first data read to the return to the base game. The numbers come
 * once out of the response store, are split into pieces kept both as floats and as exact cents,
 * and are handed out reveal by reveal. Finish then sends the close request through the view that
 * fits the bonus type, and the answer comes back by event, is stored and schedules the pop-up
 * whose button leads to Collect. Two flags, finishing_ and collected_, carry the order: the first
 * stops reveals and further finishes, the second lets the round be left once.
 */
#include "client/bonus/frame/BonusKit.h"

#include <algorithm>

#include "client/bonus/frame/BonusFinishPopups.h"
#include "client/bonus/frame/BonusProgress.h"
#include "client/bonus/frame/LuckBasedView.h"
#include "client/bonus/frame/SkillBasedView.h"
#include "client/bonus/frame/TokenDivisionHandler.h"
#include "client/core/AudioManager.h"
#include "client/core/Cents.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalAudio.h"
#include "client/core/GlobalUtils.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"

namespace client {

namespace {

constexpr const char* kOpenFinishPopup = "OpenFinishPopup";

}  // namespace

void BonusKit::Awake() {
    // The loader's way back (a collect, or a force close) ends the round for every path.
    BonusGameLoader::OnBonusGameEnd.Add(this, [this] {
        // With both flags up, a tap or timer that comes late finds RevealNext empty and Finish and
        // Collect returning false, so it can start neither a second close nor a second way back.
        finishing_ = true;
        collected_ = true;
    });
}

BonusKit* BonusKit::Attach(engine::Behaviour& game, engine::Ref<BonusKit>& kit, float popupDelay,
                           FinishScore score) {
    // The kit found or added is written back into the caller's reference. Delay and score are
    // overwritten even on a kit that was already set up in the scene.
    if (!kit) kit = game.GetComponent<BonusKit>();
    if (!kit) kit = game.gameObject()->AddComponent<BonusKit>();
    kit->finishPopupDelay = popupDelay;
    kit->finishScore = score;
    return kit.get();
}

// Sets dataRead_ before anything else, so a missing store counts as read too and leaves zeros
// rather than a retry. It doesn't set chances; the callers decide them, and after ReadTotal alone
// they stay 0, so RevealNext gives nothing until AddChances raises them.
void BonusKit::ReadStore() {
    dataRead_ = true;
    data_ = BonusData{};
    data_.kind = bonusType;
    if (const Classes* store = Classes::instance.get()) {
        // Each kind fills its own half: a skill round keeps total at 0, a luck round keeps
        // optionIds empty.
        if (bonusType == BONUS_TYPE::SKILL_BASED) {
            data_.serverChances = store->skillBasedGameInfoRes.sessionCounter;
            data_.duration = store->skillBasedGameInfoRes.duration;
            data_.optionIds = store->skillBasedFeatureOptionRes;
        } else {
            data_.serverChances = store->luckBasedGameInfoRes.sessionCounter;
            data_.duration = store->luckBasedGameInfoRes.duration;
            const auto& options = store->luckBasedFeatureOptionRes.featureOptions;
            if (options.empty())
                engine::Log::Warning("Bonus data without feature options: total 0");
            else
                data_.total = std::max(options.front().tokens, 0.0);
        }
    } else {
        engine::Log::Error("Bonus data read without a response store");
    }
}

const BonusData& BonusKit::ReadServerData(int sceneHolds) {
    if (dataRead_) return data_;
    ReadStore();
    // With 5 from the server and 3 in the scene, 3 are played; a negative server count becomes 0.
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    data_.chances = std::clamp(data_.serverChances, 0, std::max(sceneHolds, 0));
    if (data_.chances != data_.serverChances)
        engine::Log::Warning("Bonus chances {} from the server, {} played", data_.serverChances,
                             data_.chances);
    // A skill game plays on its own clock, whatever the session count says.
    if (data_.chances == 0 && bonusType != BONUS_TYPE::SKILL_BASED) Finish();
    return data_;
}

const BonusData& BonusKit::ReadServerDataPlaying(int chances) {
    if (dataRead_) return data_;
    ReadStore();
    data_.chances = std::max(chances, 0);
    if (data_.chances != data_.serverChances)
        engine::Log::Warning("Bonus chances {} from the server, {} played", data_.serverChances,
                             data_.chances);
    // Unlike ReadServerData, this ends a skill-based round at 0 as well. The data is complete by
    // now, so Finish can already pick an option id.
    if (data_.chances == 0) Finish();
    return data_;
}

double BonusKit::ReadTotal() {
    if (!dataRead_) ReadStore();
    return data_.total;
}

std::vector<double> BonusKit::OptionTokens() {
    std::vector<double> tokens;
    // Reads the store afresh on each call, not the kit's data_, so it works without a kit and
    // before any read.
    if (const Classes* store = Classes::instance.get())
        for (const auto& option : store->luckBasedFeatureOptionRes.featureOptions)
            tokens.push_back(FromCents(std::max<int64_t>(ToCents(option.tokens), 0)));
    return tokens;
}

std::vector<double> BonusKit::RandomSplit(double amount, int count) {
    std::vector<double> pieces;
    for (int64_t cents : TokenDivisionHandler::DivideCents(ToCents(amount), count))
        pieces.push_back(FromCents(cents));
    return pieces;
}

void BonusKit::StartBonusMusic() {
    StartBonusMusic(GlobalAudio::bonusMusic);
}

void BonusKit::StartBonusMusic(const std::string& music, float delay) {
    if (AudioManager* audio = AudioManager::instance.get()) {
        const SnapShotHandler* snaps = SnapShotHandler::instance.get();
        // The routine runs on the audio manager, as these helpers are static and have no kit to
        // run it on.
        audio->StartRoutine(audio->DuckSound(snaps ? snaps->fadeOutSnap : nullptr,
                                             snaps ? snaps->bonusMusic_Snap : nullptr, delay,
                                             music, GlobalAudio::baseMusic));
        audio->StopSound(GlobalAudio::freeSpinMusic);
    }
}

float BonusKit::WinDuckDelay() {
    const SnapShotHandler* snaps = SnapShotHandler::instance.get();
    return snaps ? snaps->bonusWinDuckDelay : 0;
}

void BonusKit::DuckForWinPopup(const char* clip) {
    AudioManager* audio = AudioManager::instance.get();
    if (!audio || !AudioManager::IsSFX() || AudioManager::SFXVolume() <= 0) return;
    const SnapShotHandler* snaps = SnapShotHandler::instance.get();
    audio->StartRoutine(audio->DuckSound(snaps ? snaps->fadeOutSnap : nullptr,
                                         snaps ? snaps->bonusMusic_Snap : nullptr, WinDuckDelay(),
                                         clip, ""));
}

// The split runs on whole cents: a float total loses cents above about 131,000.
const std::vector<float>& BonusKit::DivideRandomly() {
    // From 131,072 (2 to the 17th) neighbouring floats lie 1/64 apart, about 0.016, which is wider
    // than a cent. The total therefore stays a double until it is in cents.
    SetPieceCents(TokenDivisionHandler::DivideCents(TokenDivisionHandler::ToCents(data_.total),
                                                    data_.chances));
    return pieces_;
}

const std::vector<float>& BonusKit::DivideByWeights(const std::vector<float>& weights) {
    SetPieceCents(
        TokenDivisionHandler::DivideCents(TokenDivisionHandler::ToCents(data_.total), weights));
    return pieces_;
}

void BonusKit::SetPieces(std::vector<float> pieces) {
    pieceCents_.clear();
    // The cents are taken before the vector is moved away. Both lists must keep the same length
    // and order, because RevealNext reads them with one index.
    for (float piece : pieces) pieceCents_.push_back(TokenDivisionHandler::ToCents(piece));
    pieces_ = std::move(pieces);
}

void BonusKit::SetPieceCents(std::vector<int64_t> cents) {
    pieces_.clear();
    for (int64_t c : cents) pieces_.push_back(TokenDivisionHandler::FromCents(c));
    pieceCents_ = std::move(cents);
}

void BonusKit::AddChances(int extra) {
    // Adds no pieces: with 5 pieces set and 3 chances, one extra chance allows a fourth reveal,
    // but reveals stop after the fifth piece however many chances are added. A negative count is
    // ignored.
    data_.chances += std::max(extra, 0);
}

std::optional<float> BonusKit::RevealNext() {
    if (finishing_ || AllRevealed() || revealed_ >= int(pieces_.size())) return std::nullopt;
    const float piece = pieces_[size_t(revealed_)];
    // The increment comes after the read, so from here on revealed_ is the count including this
    // piece: 1 on the first reveal, which the start check below and the logged index rely on.
    revealedCents_.push_back(pieceCents_[size_t(revealed_++)]);
    // The first reveal starts the play of a game that has no start of its own.
    if (BonusGameLoader* loader = BonusGameLoader::Instance();
        loader && revealed_ == 1 && !loader->playStarted())
        loader->StartPlayForceClose(0);
    engine::Transcript::Emit("bonus reveal",
                             {{"index", revealed_}, {"amount", GlobalUtils::F2(piece)}});
    return piece;
}

double BonusKit::revealedTotal() const {
    int64_t cents = 0;
    // Summed in cents so that rounding can't build up: 0.10 and 0.20 are 10 + 20 = 30, shown as
    // 0.30.
    for (int64_t c : revealedCents_) cents = AddCents(cents, c);
    return FromCents(cents);
}

// True means this call ended the round, not that a request went out: it is also returned when the
// close was already requested or when the round is left without one.
bool BonusKit::Finish(const std::string& optionId) {
    if (finishing_) return false;
    // Raised before any outside call, so a call that comes back into Finish from one of them
    // returns false. The force-close timer goes next, so it can't fire while the answer is
    // awaited.
    finishing_ = true;
    if (BonusGameLoaderInterface* loader = BonusGameLoaderInterface::Instance.get())
        loader->ClearForceCloseTimer();
    // A forced close that already went out takes the player back by itself.
    if (BonusGameLoader* loader = BonusGameLoader::Instance();
        loader && !loader->BeginBonusClose()) {
        engine::Log::Info("Bonus close already requested");
        return true;
    }
    auto handler = [this](const CloseBonusGame::Response& r) { OnCloseResponse(r); };
    if (bonusType == BONUS_TYPE::SKILL_BASED) {
        SkillBasedView* view = SkillBasedView::Instance();
        // The caller's option wins, then the first stored id. If both are empty there is nothing
        // to claim and the round is left without a close.
        const std::string option =
            !optionId.empty() ? optionId
                              : (data_.optionIds.empty() ? std::string() : data_.optionIds.front());
        if (!view || option.empty()) {
            LeaveWithoutClose("Skill-based close without a view or an option");
            return true;
        }
        // Subscribed before the request, so an answer raised during the call itself is still
        // received. The luck-based path below keeps the same order.
        closeSubscription_ = SkillBasedView::OnSkillBaseBonusGameClose.Add(this, handler);
        view->FinishBonusGame(option);
        return true;
    }
    LuckBasedView* view = LuckBasedView::instance.get();
    if (!view) {
        LeaveWithoutClose("No LuckBasedView in the scene");
        return true;
    }
    closeSubscription_ = LuckBasedView::onCloseBonusGame.Add(this, handler);
    view->CloseBonusGameApiCall();
    return true;
}

void BonusKit::EndOnUnusableData(const std::string& why) {
    engine::Log::Error("Bonus data the game cannot play: {}", why);
    // Makes any later Finish return false, so no close request leaves from this kit while the
    // dialog is up.
    finishing_ = true;
    if (BonusGameLoaderInterface* loader = BonusGameLoaderInterface::Instance.get())
        loader->ClearForceCloseTimer();
    CommonUIDialogBox::OnDialogBoxGenerated(
        ConstantMessages::TitleOopsMsg, ConstantMessages::UnknownErrorCodeMsg,
        [] { BonusApiView::KickPlayerOnAPIIssue(); }, false, "OK", true);
}

void BonusKit::LeaveWithoutClose(const char* why) {
    engine::Log::Error("{}: back to the base game", why);
    // Set directly instead of through Collect, so onCollect isn't raised and no collect line is
    // written.
    collected_ = true;
    if (BonusGameLoader* loader = BonusGameLoader::Instance()) loader->BackToBaseGame(0);
}

void BonusKit::OnCloseResponse(const CloseBonusGame::Response& response) {
    // The subscription is removed from the event that bonusType selects, so the type must not
    // change between Finish and the answer.
    if (bonusType == BONUS_TYPE::SKILL_BASED)
        SkillBasedView::OnSkillBaseBonusGameClose.Remove(closeSubscription_);
    else
        LuckBasedView::onCloseBonusGame.Remove(closeSubscription_);
    closeSubscription_ = 0;
    // Only the first answer counts; a second one would otherwise overwrite the stored result and
    // schedule the pop-up again.
    if (closeResponse_) return;
    closeResponse_ = response;
    if (Classes* store = Classes::instance.get()) store->closeBonusGameRes = response;
    onBonusClosed.Invoke(response);
    Invoke(kOpenFinishPopup, finishPopupDelay, [this] { OpenFinishPopup(); });
}

std::string BonusKit::OptionIdForTier(int tier) const {
    const auto& ids = data_.optionIds;
    // Must come before the clamp, whose upper bound would be -1 without ids. With three ids, tier
    // -1 gives index 0 and tier 5 gives index 2.
    if (ids.empty()) return {};
    return ids[size_t(std::clamp(tier, 0, int(ids.size()) - 1))];
}

void BonusKit::FinishAtTier(BonusKit* kit, engine::TranscriptValue score, int tier) {
    // Logs the tier as passed in, before it is clamped to the ids.
    engine::Transcript::Emit("bonus result", {{"score", std::move(score)}, {"option", tier}});
    if (kit) kit->Finish(kit->OptionIdForTier(tier));
}

void BonusKit::FinishAtBar(BonusKit* kit, const Progress* bar, engine::TranscriptValue score) {
    FinishAtTier(kit, std::move(score), bar ? bar->GetAchievedFeatureCount() : 0);
}

// Gives 0 when the chosen source has nothing yet. Collect calls it again for its log line, so the
// amount logged comes from the same source as the one shown.
float BonusKit::PopupScore() const {
    if (finishScore == FinishScore::ServerTotal) return float(data_.total);
    if (finishScore == FinishScore::OptionView) {
        const Classes* store = Classes::instance.get();
        if (!store || store->skillBasedFeatureOptionViewRes.featureOptions.empty()) return 0.0f;
        return float(store->skillBasedFeatureOptionViewRes.featureOptions.front().tokens);
    }
    return closeResponse_ ? float(closeResponse_->totalWin) : 0.0f;
}

void BonusKit::OpenFinishPopup() {
    engine::GameObject* popupObject = finishPopup.get();
    if (!popupObject) {
        RegisterFinishForceClose();
        return;
    }
    const float score = PopupScore();
    // The true argument includes inactive objects, needed because the pop-up is normally still
    // hidden and is activated only at the end. The score is written before that, so it is in place
    // when the pop-up wakes.
    auto* popup = popupObject->GetComponentInChildren<BonusFinishPopup>(true);
    if (popup) {
        if (dynamic_cast<PopUpScriptCanvas*>(popup))
            PopUpScriptCanvas::ScoreValue = score;
        else
            PopUpScript::ScoreValue = score;
        // Binds the button once, so opening the pop-up again doesn't add a second handler.
        if (!popupBound_) {
            popupBound_ = true;
            popup->OnButtonClick.Add(this, [this](engine::Object*) { Collect(); });
        }
    } else {
        // A game's own finish panel: shown, with the finish force close.
        engine::Log::Info("Finish panel {} of the game's own", popupObject->name);
        RegisterFinishForceClose();
    }
    popupObject->SetActive(true);
}

bool BonusKit::Collect() {
    if (collected_) return false;
    // Set before the handlers and the loader run, so a second click or a handler that calls
    // Collect gets false.
    collected_ = true;
    engine::Transcript::Emit("bonus collect", {{"amount", GlobalUtils::F2(PopupScore())}});
    onCollect.Invoke();
    // Comes after onCollect, so tweens its handlers start inside the game's tree are ended too,
    // and before the loader begins the way back.
    KillTweensOf(gameObject());
    if (BonusGameLoader* loader = BonusGameLoader::Instance())
        loader->BackToBaseGame(0);
    else
        engine::Log::Warning("Collect without a bonus loader");
    return true;
}

int BonusKit::KillTweensOf(const engine::GameObject* root) {
    if (!root) return 0;
    int killed = 0;
    // Walks the tree with its own stack instead of recursion. Objects and their components are
    // both checked, since a tween can be tied to either; inactive children are not skipped.
    std::vector<const engine::GameObject*> pending{root};
    while (!pending.empty()) {
        const engine::GameObject* go = pending.back();
        pending.pop_back();
        killed += engine::Tween::KillTarget(go) + engine::Tween::KillOwner(go);
        for (const auto& component : go->components())
            killed += engine::Tween::KillTarget(component.get()) +
                      engine::Tween::KillOwner(component.get());
        for (int i = 0; i < go->childCount(); ++i) pending.push_back(go->GetChild(i));
    }
    return killed;
}

}  // namespace client
