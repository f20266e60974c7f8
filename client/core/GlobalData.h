/*
 * Holds the session's balances, flags and ids as static members, so all code that includes it
 * reads and writes the same values without an object. Balances are stored as integer cents and
 * turned into doubles at the accessors. The fields are public as well, and the accessors add no
 * checks. There are no locks, so access from several threads needs its own ordering.
 */
#pragma once

#include <cstdint>
#include <string>

#include "client/core/Cents.h"
#include "client/core/SlotGameTokenType.h"

namespace client {

// Session state shared by every screen for the whole run; nothing here is persisted.
class GlobalData {
  public:
    static inline std::string gameFeaturePlaySessionId;
    // Held in whole cents, as the server holds them: a sum of credits never drifts.
    static inline int64_t _sweepTokenCents = 0;
    static inline int64_t _gameTokenCents = 0;
    static inline bool _playerKickoutFromSlotGame = false;
    static inline bool _isLoggedOutFromApp = false;
    static inline int countOfApiRecall = 3;
    static inline float timeIntervalOfRecallApi = 1.0f;
    static inline SlotGameTokenType _slotTokenType = SlotGameTokenType::GAME_TOKEN;
    static inline bool _isFreshLanch = true;
    // Despite the name, this gates the log lines of GlobalUtils::CreateTextFileAndAppendString;
    // false drops them.
    static inline bool jsonStoreInTextFile = true;
    static inline std::string skrillTxnid;
    static inline bool isIosSeletion = true;
    static inline int serverMaintenanceErrorCode = 503;
    static inline int unathorizedUserErrorCode = 401;
    static inline int changeInternetConnectionErrorCode = 403;
    static inline bool setPlayerActivityLog = false;
    static inline bool freshUserLogin = false;
    static inline bool isFromNotification = false;
    static inline std::string notificationId;
    static inline std::string accountDeletionStatus;
    static inline bool isDeletionRequestActive = false;
    // Read by GlobalUtils::OnChangeCanvasRes when a canvas is set up; changing it does not by
    // itself rescale a canvas already enabled.
    static inline bool isGameInPortraitMode = false;
    static inline std::string webglTokenSelection;
    static inline std::string webglGameIdValue;
    static inline int kenoMinimumSpots = 0;
    static inline int kenoMaximumSpots = 0;
    static inline std::string lobbyLastOpenSection;
    static inline bool isLobbyVisited = false;
    static inline std::string _chatTicketID;
    static inline std::string _imageActionType;

    static double SweepToken() { return FromCents(_sweepTokenCents); }
    // Replaces the balance, while Credit adds to it. An amount of 12.34 is held as 1234 cents.
    static void SetSweepToken(double v) { _sweepTokenCents = ToCents(v); }
    static double GameToken() { return FromCents(_gameTokenCents); }
    static void SetGameToken(double v) { _gameTokenCents = ToCents(v); }
    static int64_t SweepTokenCents() { return _sweepTokenCents; }
    static int64_t GameTokenCents() { return _gameTokenCents; }
    // A credit the server has made, added to the balances as they stand now.
    static void Credit(double gameTokens, double sweepTokens) {
        // Each amount becomes cents before the sum, so the addition is done on integers: 10.10
        // plus 0.20 is 1010 + 20 = 1030. Game tokens come first in the parameters; both are
        // doubles, so a swapped call would still compile.
        _gameTokenCents = AddCents(_gameTokenCents, ToCents(gameTokens));
        _sweepTokenCents = AddCents(_sweepTokenCents, ToCents(sweepTokens));
    }
    static bool PlayerKickoutFromSlotGame() { return _playerKickoutFromSlotGame; }
    static void SetPlayerKickoutFromSlotGame(bool v) { _playerKickoutFromSlotGame = v; }
    static bool IsLoogedOutFromApp() { return _isLoggedOutFromApp; }
    static void SetIsLoogedOutFromApp(bool v) { _isLoggedOutFromApp = v; }
    static SlotGameTokenType SelectedTokenType() { return _slotTokenType; }
    static void SetSelectedTokenType(SlotGameTokenType v) { _slotTokenType = v; }
    static bool IsFreshLaunch() { return _isFreshLanch; }
    static void SetIsFreshLaunch(bool v) { _isFreshLanch = v; }
    // Returns a reference to the shared string, so a caller that must keep the present id across a
    // later SetChatTicketID needs a copy.
    static const std::string& chatTicketID() { return _chatTicketID; }
    static void SetChatTicketID(std::string v) { _chatTicketID = std::move(v); }

    // Back to the start values, as in a new process; tests use it between cases.
    static void Reset();
};

}  // namespace client
