/*
 * Turns deployment settings into a running core: the settings are read into a plain config, the
 * config is spread over static fields and the HTTP client, and one long-lived object is filled
 * with the managers. The order matters, because the hooks, addresses and key-value store have to
 * be ready before any manager starts using them. Everything attached to the returned object lives
 * and dies with it.
 */
#include "client/compose/CoreServices.h"

#include "client/account/FirebasePushNotificationViewControl.h"
#include "client/account/GenerateNewAccessToken.h"
#include "client/chat/ChatWebSocketView.h"
#include "client/compose/CommonScreens.h"
#include "client/compose/CoreHooks.h"
#include "client/core/AESCryptoManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/AudioManager.h"
#include "client/core/CheckInternet.h"
#include "client/core/Classes.h"
#include "client/core/ComingsoonControl.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/DownloadFlagManager.h"
#include "client/core/GlobalUtils.h"
#include "client/core/OrientationManager.h"
#include "client/core/SceneLoader.h"
#include "client/core/ServerMaintenanceController.h"
#include "client/core/SpinSessionManagement.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "client/wallet/AllMarketingTemplatePlayerView.h"
#include "client/wallet/PaymentViews.h"
#include "engine/Application.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"

namespace client {

// Each default in the struct doubles as the fallback, because the fresh config's own value is
// passed in. A settings file without connectTimeoutSeconds thus leaves it at 10. Keys read without
// a second argument have no default in the struct.
ClientConfig ClientConfig::FromSettings(const engine::Settings& settings) {
    ClientConfig c;
    c.apiBaseUrl = settings.GetString("apiBaseUrl", c.apiBaseUrl);
    c.chatSocketUrl = settings.GetString("chatSocketUrl", c.chatSocketUrl);
    c.lobbyCode = settings.GetString("lobbyCode", c.lobbyCode);
    c.probeUrl = settings.GetString("probeUrl", c.probeUrl);
    c.dataDir = settings.GetString("dataDir", c.dataDir);
    c.connectTimeoutSeconds = settings.GetDouble("connectTimeoutSeconds", c.connectTimeoutSeconds);
    c.stallTimeoutSeconds = settings.GetDouble("stallTimeoutSeconds", c.stallTimeoutSeconds);
    c.requestTimeoutSeconds = settings.GetDouble("requestTimeoutSeconds", c.requestTimeoutSeconds);
    c.caBundleFile = settings.GetString("caBundleFile");
    c.playerDataKey = settings.GetString("playerDataKey");
    c.playerDataIv = settings.GetString("playerDataIv");
    c.pushToken = settings.GetString("pushToken");
    c.skrillMerchantEmail = settings.GetString("skrillMerchantEmail");
    c.skrillLogoUrl = settings.GetString("skrillLogoUrl");
    c.skrillSessionUrl = settings.GetString("skrillSessionUrl");
    c.skrillPagePrefix = settings.GetString("skrillPagePrefix");
    return c;
}

// Meant to run once, at start-up, since it writes process-wide statics and creates a new services
// object on each call.
engine::GameObject* StartCoreServices(const ClientConfig& config) {
    // Comes first so that a request or a sign-in made by any later step finds its hooks filled.
    FillCoreHooks();
    // Has to precede the connectivity probe at the end, which may take its address from this
    // table.
    WebApiUrls::Init(config.apiBaseUrl, config.chatSocketUrl, config.lobbyCode);
    AESCryptoManager::key = config.playerDataKey;
    AESCryptoManager::iv = config.playerDataIv;
    SkrillWebViewManager::merchantEmail = config.skrillMerchantEmail;
    SkrillWebViewManager::logoUrl = config.skrillLogoUrl;
    SkrillWebViewManager::sessionEndpoint = config.skrillSessionUrl;
    SkrillWebViewManager::pagePrefix = config.skrillPagePrefix;
    // An empty dataDir skips the open altogether and raises no error. If the open fails, the error
    // is logged and start-up carries on, so settings then last only for this run. The store must
    // be opened before the lobby code is checked and the push token is written below.
    if (!config.dataDir.empty() && !engine::Prefs::Open(config.dataDir + "/prefs.db"))
        engine::Log::Error("the key-value store is kept in memory only");
    // The device stand-ins keep their files beside the store.
    if (!config.dataDir.empty()) engine::Application::SetPersistentDataPath(config.dataDir);
    // A value an older build stored unchecked would break every request's headers.
    GlobalUtils::StoredLobbyCode();
    // Configured before any manager is added, so the first request already has the time-outs and
    // the extra certificates.
    engine::HttpSettings http;
    http.connectTimeoutSeconds = config.connectTimeoutSeconds;
    http.stallTimeoutSeconds = config.stallTimeoutSeconds;
    http.caBundleFile = config.caBundleFile;
    engine::Http::Get().Configure(http);
    // Game-server requests only: a large content download may rightly take longer.
    WebRequest::requestTimeoutSeconds = config.requestTimeoutSeconds;

    // The screen templates are registered before the managers exist, so a manager can load a
    // dialog as soon as it starts.
    RegisterCommonScreens();
    auto* services = engine::GameObject::Create("CoreServices");
    // Marks the object to outlive scene loads. Components added to it from here on need no such
    // call of their own.
    engine::DontDestroyOnLoad(services);
    services->AddComponent<Classes>();
    services->AddComponent<AudioManager>();
    services->AddComponent<SnapShotHandler>();
    services->AddComponent<CommonUIDialogBox>();
    services->AddComponent<ServerMaintenanceController>();
    services->AddComponent<ComingsoonControl>();
    services->AddComponent<CommonScreenControl>();
    services->AddComponent<GenerateNewAccessToken>();
    services->AddComponent<FirebasePushNotificationViewControl>();
    services->AddComponent<AllMarketingTemplatePlayerView>();
    services->AddComponent<ChatWebSocketView>();
    // The push service's stand-in: a device token from the settings, stored where the
    // service's client keeps it.
    if (!config.pushToken.empty())
        engine::Prefs::SetString(FirebasePushNotificationViewControl::kTokenKey, config.pushToken);
    services->AddComponent<DownloadFlagManager>();
    services->AddComponent<OrientationManager>();
    services->AddComponent<SpinSessionManagement>();
    // The payment page may come back in any scene.
    services->AddComponent<GetPaymentURLView>();
    services->AddComponent<PaymentPageWatcher>();
    services->AddComponent<GetPayemtStatusView>();
    services->AddComponent<CancelSkrillTransactionView>();
    services->AddComponent<SkrillWebViewManager>();
    // These three are made through their own factories, which receive the services object, instead
    // of being added directly.
    SceneLoader::Create(services);
    ApiLoader::Create(services);
    CheckInternet* probe = CheckInternet::Create(services);
    // An empty setting falls back to the app-version page. That value is ready only because the
    // address table was initialised above.
    probe->probeUrl =
        config.probeUrl.empty() ? WebApiUrls::BuildUpdateResponseURL : config.probeUrl;
    return services;
}

}  // namespace client
