/*
 * Assigns each static field of GlobalData the value its declaration starts it with. The defaults
 * thus stand in two places, and a new field or a changed default has to be entered in both.
 */
#include "client/core/GlobalData.h"

namespace client {

void GlobalData::Reset() {
    gameFeaturePlaySessionId.clear();
    _sweepTokenCents = 0;
    _gameTokenCents = 0;
    _playerKickoutFromSlotGame = false;
    _isLoggedOutFromApp = false;
    // Not all defaults are zero, false or empty, so clearing everything alike would not restore a
    // fresh start.
    countOfApiRecall = 3;
    timeIntervalOfRecallApi = 1.0f;
    _slotTokenType = SlotGameTokenType::GAME_TOKEN;
    _isFreshLanch = true;
    jsonStoreInTextFile = true;
    skrillTxnid.clear();
    isIosSeletion = true;
    serverMaintenanceErrorCode = 503;
    unathorizedUserErrorCode = 401;
    changeInternetConnectionErrorCode = 403;
    setPlayerActivityLog = false;
    freshUserLogin = false;
    isFromNotification = false;
    notificationId.clear();
    accountDeletionStatus.clear();
    isDeletionRequestActive = false;
    isGameInPortraitMode = false;
    webglTokenSelection.clear();
    webglGameIdValue.clear();
    kenoMinimumSpots = 0;
    kenoMaximumSpots = 0;
    lobbyLastOpenSection.clear();
    isLobbyVisited = false;
    _chatTicketID.clear();
    _imageActionType.clear();
}

}  // namespace client
