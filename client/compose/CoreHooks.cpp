/*
 * Assigns lambdas to the static hooks of the request layer, the content manager and the
 * orientation manager, so that these can reach account, chat and lobby code without including it.
 * Control later runs from core through a hook to whichever object is then alive.
 */
#include "client/compose/CoreHooks.h"

#include "client/account/GenerateNewAccessToken.h"
#include "client/account/LoginViewControl.h"
#include "client/chat/ChatCountViews.h"
#include "client/chat/ChatWebSocketView.h"
#include "client/core/AddressableManager.h"
#include "client/core/OrientationManager.h"
#include "client/core/WebRequest.h"
#include "client/lobby/CurrencyPlaySelectionPopup.h"
#include "client/lobby/GameLaunch.h"
#include "client/lobby/TileManager.h"

namespace client {

// Instances are looked up inside each lambda, at call time, because the managers and lobby objects
// may not exist yet when the hooks are filled and may be gone later.
void FillCoreHooks() {
    WebRequest::SessionHooks& session = WebRequest::session;
    session.sessionEnded = [] { return GenerateNewAccessToken::SessionEnded(); };
    session.refresh = []() -> engine::Task<bool> {
        // With no token keeper alive the refresh reports failure at once, so the awaiting request
        // goes on instead of hanging.
        if (!GenerateNewAccessToken::instance) co_return false;
        co_return co_await GenerateNewAccessToken::instance->AwaitRefresh();
    };
    session.cancelRefresh = [] {
        if (GenerateNewAccessToken::instance) GenerateNewAccessToken::instance->CancelRefresh();
    };
    session.endChat = [] {
        // The two checks are independent: a missing ping object doesn't stop the socket from being
        // closed.
        if (OnlinePingForChatView::instance) OnlinePingForChatView::instance->OnLogoutcancelping();
        if (ChatWebSocketView::instance) ChatWebSocketView::instance->CloseForSessionEnd();
    };
    session.beginReturnToSplash = [] { return GenerateNewAccessToken::BeginReturnToSplash(); };

    AddressableManager::showSignIn = [] {
        if (LoginViewControl::instance) LoginViewControl::instance->EventForLoginScreen();
    };
    AddressableManager::liftLaunchBlocker = [] {
        if (CurrencyPlaySelectionPopup::Instance &&
            CurrencyPlaySelectionPopup::Instance->preventHit)
            CurrencyPlaySelectionPopup::Instance->preventHit->SetActive(false);
    };

    OrientationManager::startGameChain = [](const std::string& gameCode, const std::string& gameID,
                                            bool containsJackPot, const std::string& category) {
        GameLaunch::StartChain(gameCode, gameID, containsJackPot, category);
    };
    OrientationManager::rotatePrompt = [] {
        TileManager* tiles = TileManager::Instance.get();
        // Outside the lobby there may be no tile manager. The caller then gets an empty prompt and
        // must cope with having no panel or image.
        if (!tiles) return OrientationManager::RotatePrompt{};
        return OrientationManager::RotatePrompt{tiles->changeOrientationPanel.get(),
                                                tiles->changeOrientationImage.get()};
    };
}

}  // namespace client
