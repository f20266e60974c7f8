#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/bonus/frame/BonusGameLoader.h"
#include "client/records/bonus/BonusGameRecords.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Transcript.h"

namespace client {

class Progress;

// The server's numbers of one bonus round, read once from the response store.
struct BonusData {
    BONUS_TYPE kind = BONUS_TYPE::LUCK_BASED;
    // The server's chances, bounded by what the scene holds.
    int chances = 0;
    int serverChances = 0;
    // Luck-based: featureOptions[0].tokens, the total the game shows piece by piece.
    double total = 0;
    std::string duration;  // "mm:ss"
    // Skill-based: the option ids the player's result picks from.
    std::vector<std::string> optionIds;
};

// What every bonus game repeats, on the game's root object: the server data read once, the
// pieces the player reveals, the finish (exactly one close request, then the finish pop-up
// with its force close) and the collect (exactly one way back to the base game). A game
// calls ReadServerData when it starts, RevealNext per tap, Finish when the chances are used
// or its time runs out, and binds nothing else: the pop-up's collect comes back here.
class BonusKit : public engine::Behaviour {
  public:
    // What the finish pop-up shows.
    // OptionView: the tokens of the option the player reached, as the server answered.
    enum class FinishScore { CloseWin, ServerTotal, OptionView };

    BONUS_TYPE bonusType = BONUS_TYPE::LUCK_BASED;
    // The finish pop-up's object (a BonusFinishPopup on it or below it, or a game's own panel
    // that reports itself), shown once the close answer is in. Without one the finish force close is registered straight away, for
    // games that show a banner of their own (onBonusClosed).
    engine::Ref<engine::GameObject> finishPopup;
    float finishPopupDelay = 0;
    FinishScore finishScore = FinishScore::CloseWin;

    // The close answer, after it is stored and before the pop-up is scheduled.
    engine::Event<const CloseBonusGame::Response&> onBonusClosed;
    // The player's collect, once, before the way back: a game's own last steps.
    engine::Event<> onCollect;
    // Skill-based: the option id the player's play has reached so far, which a forced close
    // of the round claims; unset or empty claims the first.
    std::function<std::string()> reachedOption;

    // The game's kit: the one given, else the one on the game's object, else a new one there;
    // its pop-up opens popupDelay seconds after the close answer and shows `score`.
    static BonusKit* Attach(engine::Behaviour& game, engine::Ref<BonusKit>& kit, float popupDelay,
                            FinishScore score);

    // Reads the response store on the first call; later calls return the same data. A server
    // count above sceneHolds is cut down to it; 0 chances finish the round at once.
    const BonusData& ReadServerData(int sceneHolds);
    // For a game that plays a chance per piece of its own (a wheel's rewards): `chances` are
    // played whatever the session count says (which serverChances keeps); 0 finishes the
    // round at once. Read once, as ReadServerData.
    const BonusData& ReadServerDataPlaying(int chances);
    // The total alone, for games whose scene decides the taps: no chances are counted and
    // nothing finishes at 0 (serverChances still tells the server's count). Read once, as
    // ReadServerData.
    double ReadTotal();
    const BonusData& data() const { return data_; }
    // Every feature option's tokens in order, to the cent, none below 0 (the wheel pays one
    // per spin).
    static std::vector<double> OptionTokens();
    // A random split of any amount into `count` pieces of whole cents that add up to the
    // amount to the cent; none for a count of 0 or less.
    static std::vector<double> RandomSplit(double amount, int count);
    // The bonus music over the base music; the free-spin music stops.
    static void StartBonusMusic();
    // A game's own music in place of the bonus music; the base music stops after `delay`.
    static void StartBonusMusic(const std::string& music, float delay = 0);
    // The snapshot handler's win delay (0 without one).
    static float WinDuckDelay();
    // A win pop-up's own sound over the ducked bonus music, only while effects are heard; the
    // music comes back after the win delay.
    static void DuckForWinPopup(const char* clip);

    // The pieces of the total, one per chance: at random, or in proportion to weights.
    const std::vector<float>& DivideRandomly();
    const std::vector<float>& DivideByWeights(const std::vector<float>& weights);
    void SetPieces(std::vector<float> pieces);
    const std::vector<float>& pieces() const { return pieces_; }

    // The option id of a tier of the player's result: below 0 the first, past the ids the
    // last; empty without ids.
    std::string OptionIdForTier(int tier) const;

    // The skill games' end: the result line (the player's score and the tier reached), then
    // the round ends claiming that tier's option. Without a kit only the line is written.
    static void FinishAtTier(BonusKit* kit, engine::TranscriptValue score, int tier);
    // The same at the tier the bar reached (the first without a bar).
    static void FinishAtBar(BonusKit* kit, const Progress* bar, engine::TranscriptValue score);

    // Chances won during the round: each takes one more of the pieces set.
    void AddChances(int extra);

    // The next piece, or nothing once every chance is used or the round is finishing.
    std::optional<float> RevealNext();
    int revealed() const { return revealed_; }
    bool AllRevealed() const { return revealed_ >= data_.chances; }
    double revealedTotal() const;

    // A server figure the game cannot play as given: the round ends through the error dialog,
    // whose button leaves the game as a failed bonus request's does; nothing claims it.
    void EndOnUnusableData(const std::string& why);

    // Ends the round on the server, once: later calls (a second end condition, a time-out
    // firing with the last tap) return false. Skill-based games name the option the player
    // reached; empty takes the first.
    bool Finish(const std::string& optionId = {});
    // Back to the base game, once; bound to the finish pop-up's collect.
    bool Collect();
    bool finishing() const { return finishing_; }
    bool collected() const { return collected_; }

    // Ends the tweens whose target or owner lies in root's tree, and no others.
    static int KillTweensOf(const engine::GameObject* root);

  protected:
    void Awake() override;

  private:
    // Nothing can close the round on the server: back to the base game without a reward.
    void LeaveWithoutClose(const char* why);
    void ReadStore();
    void OnCloseResponse(const CloseBonusGame::Response& response);
    void OpenFinishPopup();
    float PopupScore() const;

    BonusData data_;
    bool dataRead_ = false;
    void SetPieceCents(std::vector<int64_t> cents);
    std::vector<float> pieces_;
    std::vector<int64_t> pieceCents_;  // the same pieces, exact
    std::vector<int64_t> revealedCents_;
    int revealed_ = 0;
    bool finishing_ = false;
    bool collected_ = false;
    bool popupBound_ = false;
    std::optional<CloseBonusGame::Response> closeResponse_;
    uint64_t closeSubscription_ = 0;
};

}  // namespace client
