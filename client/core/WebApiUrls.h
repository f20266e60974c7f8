/*
 * Describes the server's endpoints once, in a macro table, and expands that table twice: in the
 * class into one empty string field per entry, and in Init into the assignments that fill those
 * fields. A second list names some of the same fields, and SentOnce expands it into comparisons
 * with a given URL. Data flows one way: the settings go into BaseURL and LobbyCode, these are
 * joined with the fixed path pieces, and callers read the finished strings. A later change to
 * BaseURL or LobbyCode alone does not reach the finished strings; that takes another Init.
 */
#pragma once

#include <string>

namespace client {

// Every REST endpoint of the game server and the chat socket's address. Filled by Init from
// the deployment's settings before the first request; fixed afterwards.
// Each entry: field, then the pieces after BaseURL, joined without separators.
#define CLIENT_WEB_API_URLS(X)                                                                    \
    X(BuildUpdateResponseURL, Common + Version + "app-version/public")                            \
    X(slotGameBetListResponseURL, Engine + Version + "game/")                                     \
    X(slotGamePayLineResponseURL, Engine + Version + "game/paylines?gameId=")                     \
    X(slotGamePayTableResponseURL, Engine + Version + "game/paytable/list")                       \
    X(slotGameRuleResponseURL, Engine + Version + "game/rule/list?gameId=")                       \
    X(slotGameJackpotBalance, Engine + Version + "game/jackpot/piggy?gameId=")                    \
    X(slotGameJackpotDetailResponseURL, Engine + Version + "game/jackpot/jackpot-detail?gameId=") \
    X(slotGameCreateSessionResponseURL, Engine + Version + "game/session")                        \
    X(slotGameSpinResponseURL, Engine + Version + "spin")                                         \
    X(slotGameCloseSpinSessionResponseURL, Engine + Version + "game/session/")                    \
    X(RegistrationResponseURL, Player + Version + "registration")                                 \
    X(LoginResponseURL, Player + Version + "login")                                               \
    X(PlayerProfileResponseURL, Player + Version + "player/profile")                              \
    X(GetAccessTokenResponseURL, Player + Version + "refreshToken")                               \
    X(GameListResponseURL, Engine + Version + "game/list")                                        \
    X(LogoutResponseURL, Player + Version + "logout")                                             \
    X(GenerateOtpResponseURL, Player + Version + "player/otp/generate-otp/")                      \
    X(VerifyOtpResponseURL, Player + Version + "player/otp/verify-otp/")                          \
    X(UpdatePlayerProfileResponseURL, Player + Version + "player/profile")                        \
    X(LuckBaseGameInfoResponseURL, Engine + Version + "game/feature/play/meta/")                  \
    X(LuckBaseFeatureOptionsResponseURL, Engine + Version + "game/feature/play/action/")          \
    X(SkillBaseGameInfoURL, Engine + Version + "game/feature/play/meta/")                         \
    X(SkillBaseGameOptionsURL, Engine + Version + "game/feature/play/action/options/all/")        \
    X(SkillBaseGameOptionsViewURL, Engine + Version + "game/feature/play/action/option/value?")   \
    X(CloseBonusGameResponseURL, Engine + Version + "game/feature/play/close/")                   \
    X(DailyBonusDetailsResponseURL, Player + Version + "player/bonus-detail")                     \
    X(DailyBonusClaimResponseURL, Player + Version + "player/bonus")                              \
    X(AboutUsResponseURL, Common + Version + "app-info/lobby-code/" + LobbyCode)                  \
    X(ChangePasswordResponseURL, Player + Version + "password/change")                            \
    X(SendOtpForgotPasswordResponseURL,                                                           \
      Player + Version + "password/public/generate-otp-reset-password/")                          \
    X(VerifyOtpForgotPasswordResponseURL,                                                         \
      Player + Version + "password/public/verify-otp-reset-password")                             \
    X(GetStatesResponseURL, std::string("common/v1/country/"))                                    \
    X(GetCountriesResponseURL, Player + Version + "lobby/public/countries/" + LobbyCode)          \
    X(ShopItemsResponseURL, Player + Version + "lobby/package/player-assigned")                   \
    X(CreateTicketResponseURL, Support + Version + "support-request/add")                         \
    X(TicketTypeEnumResponseURL, Support + Version + "enum/key/SupportTicketType")                \
    X(TicketStatusResponseURL, Support + Version + "enum/key/Status")                             \
    X(TicketListOpenClosedResponseURL, Support + Version + "support-request/get-tickets")         \
    X(ShowChatHistoryTicketResponseURL, Support + Version + "support-request/")                   \
    X(ChatUpdateTicketResponseURL, Support + Version + "support-request/support-ticket-chat")     \
    X(DeleteAccountRequestResponseURL, Player + Version + "player/delete-account-request/")       \
    X(DeleteAccountRequestCancelResponseURL,                                                      \
      Player + Version + "player/cancel-account-delete-request/")                                 \
    X(DeleteAccountRequestStatusResponseURL,                                                      \
      Player + Version + "player/check-account-deletion-status/")                                 \
    X(MergeWithSsoResponseURL, Player + Version + "player/merge-sso")                             \
    X(UploadImageResponseURL, std::string("auth/v1/file/upload"))                                 \
    X(DownloadImageResponseURL, std::string("auth/v1/file/download/"))                            \
    X(ActivityResponseURL, Player + Version + "player/activity")                                  \
    X(GetPaymentResponseURL, Player + Version + "payment/initiate")                               \
    X(GetPaymentStatusResponseURL, Player + Version + "payment/status/")                          \
    X(CancelSkrilltransactionResponseURL, Player + Version + "payment/cancel-transaction/")       \
    X(CheckKycStatusResponseURL, Player + Version + "player/veriff/")                             \
    X(WithdrawResponseURL, Player + Version + "withdraw")                                         \
    X(WithdrawRequestHistoryResponseURL, Player + Version + "withdraw/search")                    \
    X(WithdrawSettingDetailsResponseURL,                                                          \
      Player + Version + "lobby/lobby-withdraw-setting-details")                                  \
    X(ApplyCouponResponseURL, Player + Version + "lobby/coupon/valid")                            \
    X(GetWithdrawableAmountOfPlayer, Player + Version + "withdraw/withdrawable/")                 \
    X(FirebasePushNotificationResponseURL, Common + Version + "notification/public/save-fcm")     \
    X(GlobalSettingsResponseURL, std::string("common/v1/global-settings"))                        \
    X(PlayerInviteResponseURL, std::string("player/v1/player/invite"))                            \
    X(GetReferralLevelBonusDetailsResponseURL,                                                    \
      std::string("player/v1/player/get-ref-bonus-detail"))                                       \
    X(AllMarketingTemplate, Common + Version + "marketing-template/player")                       \
    X(GetCashAppDetailsResponseURL, std::string("player/v1/player/cash-app-details"))             \
    X(GetDailyWinningsResponseURL, std::string("player/v1/player/daily-winnings"))                \
    X(KenoGameSessionCreateURL, std::string("keno/v1/keno/game/session"))                         \
    X(KenoSpotsDrawnURL, std::string("keno/v1/spot"))                                             \
    X(GetKenoGameList, std::string("keno/v1/game/list"))                                          \
    X(GameDetailByGameId, std::string("keno/v1/game/"))                                           \
    X(PayTableByGameId, std::string("keno/v1/keno/paytable/?gameId="))                            \
    X(GetTicketListByGameId, std::string("keno/v1/keno/ticket-configuration/game/"))              \
    X(GetJackpotByGameId, std::string("keno/v1/keno/jackpot/jackpot-detail?gameId="))             \
    X(GetPiggyBalanceByGameId, std::string("keno/v1/keno/jackpot/piggy?gameId="))                 \
    X(GetFeatureByGameId, std::string("keno/v1/keno/game-feature/feature-detail?gameId="))        \
    X(PlayExtraKenoGameAsFeature, std::string("keno/v1/game/feature/play/extrakeno"))             \
    X(GetFeatureDetailByFeatureId, std::string("keno/v1/game/feature/play/action/"))              \
    X(KenoGameCloseSessionResponseURL, std::string("keno/v1/game/feature/play/action/"))          \
    X(CreateAChatRequest, Chat + Version + ChatRequest)                                           \
    X(FindAllChatRequests, Chat + Version + ChatRequest + "search")                               \
    X(FindByIdWithMessages, Chat + Version + ChatRequest)                                         \
    X(SendMessages, Chat + Version + ChatRequest + "chat")                                        \
    X(AllMessageByChat, Chat + Version + ChatRequest + "message/search")                          \
    X(ReadAllMessages, Chat + Version + ChatRequest + "message/read-all?chatRequestId=")          \
    X(UnreadCountChat, Chat + Version + ChatRequest + "message/unread-count")                     \
    X(OnlinePingForChat,                                                                          \
      Chat + Version + ChatRequest + "public/v2/ping-online?action=true&requesterId=")            \
    X(TypingForChat,                                                                              \
      Chat + Version + ChatRequest + "public/ping-typing?action=true&chatRequestId=")             \
    X(InviteCode, Common + Version + "contact-us/public")                                         \
    X(SocialMediaSetting, Common + Version + "social-media-setting/player")                       \
    X(BonusList, Player + Version + Player + "get-player-bonus-list")                             \
    X(GetAllLobbyJackpot, Engine + Version + "lobby/jackpot/player")                              \
    X(FindLobbyJackpotById, Engine + Version + "lobby/jackpot/")                                  \
    X(UnreadCountSupport, Support + Version + "support-request/message/unread-count")             \
    X(ReadAllSupport, Support + Version + "support-request/message/read-all?supportRequestId=")   \
    X(BonusListName, Player + Version + "enum/key/Action")

// The endpoints whose requests move money or state on the server (spins, closes, draws,
// claims, payments, withdrawals, the token refresh, the account changes, messages and
// tickets): a request to one of them, by any method but GET, may reach the server only once.
#define CLIENT_SENT_ONCE_URLS(X)             \
    X(slotGameSpinResponseURL)               \
    X(CloseBonusGameResponseURL)             \
    X(GetAccessTokenResponseURL)             \
    X(KenoSpotsDrawnURL)                     \
    X(PlayExtraKenoGameAsFeature)            \
    X(DailyBonusClaimResponseURL)            \
    X(GetPaymentResponseURL)                 \
    X(CancelSkrilltransactionResponseURL)    \
    X(WithdrawResponseURL)                   \
    X(ChangePasswordResponseURL)             \
    X(VerifyOtpResponseURL)                  \
    X(VerifyOtpForgotPasswordResponseURL)    \
    X(DeleteAccountRequestResponseURL)       \
    X(DeleteAccountRequestCancelResponseURL) \
    X(UpdatePlayerProfileResponseURL)        \
    X(SendMessages)                          \
    X(CreateTicketResponseURL)               \
    X(ChatUpdateTicketResponseURL)

// All state is static, so the program shares one set of addresses and needs no object. A new
// endpoint takes one entry in CLIENT_WEB_API_URLS; its field and its assignment follow from that.
// An entry in CLIENT_SENT_ONCE_URLS must name a member of this class, or SentOnce does not
// compile. SentOnce sees the text and not the method: PlayerProfileResponseURL and
// UpdatePlayerProfileResponseURL have the same path, so reading the profile also gives true, and
// the caller has to take the method into account.
class WebApiUrls {
  public:
    // Ends in a slash after Init, because the path pieces start without one: a base of "srv/api"
    // is stored as "srv/api/", and LoginResponseURL becomes "srv/api/player/v1/login". An empty
    // base is stored as "/", which leaves URLs such as "/player/v1/login".
    static inline std::string BaseURL;
    // Kept exactly as given to Init: no slash is added and no table entry is joined to it, so the
    // setting has to hold the complete address.
    static inline std::string BaseURLWebSocket;
    // Like the other pieces down to ChatRequest, it ends in a slash and starts without one, so
    // joining needs no separator: Player + Version + "login" gives "player/v1/login". Losing the
    // slash would alter every entry that uses the piece. BonusList uses Player twice, as service
    // and as path segment: "player/v1/player/get-player-bonus-list".
    static inline const std::string Player = "player/";
    // Shared by all entries that are joined from pieces. Entries written as one literal, such as
    // "keno/v1/spot", carry their own "v1/", so a new value here would move the joined paths and
    // leave the literal ones behind.
    static inline const std::string Version = "v1/";
    // Starts the slot, bonus feature and lobby jackpot paths; the keno paths are literals of their
    // own. slotGameSpinResponseURL ends in "engine/v1/spin", without a slash, so SentOnce accepts
    // it alone or with a query but not with a further path segment. CloseBonusGameResponseURL ends
    // in a slash and matches with anything appended.
    static inline const std::string Engine = "engine/";
    // GetStatesResponseURL and GlobalSettingsResponseURL spell out "common/v1/" instead of using
    // this piece, so a change here would not reach them.
    static inline const std::string Common = "common/";
    // Ticket paths share the start "support/v1/support-request/", but SentOnce compares whole
    // endpoints. The entries ending in "add" and "support-ticket-chat" are listed as sent once,
    // and a history request made by appending an id to the shared start does not match them.
    static inline const std::string Support = "support/";
    // Appears only together with Version and ChatRequest, so every chat entry starts with
    // "chat/v1/chat-request/".
    static inline const std::string Chat = "chat/";
    // CreateAChatRequest and FindByIdWithMessages are this shared start with nothing after it, so
    // they hold the same text. SendMessages adds "chat" without a final slash, which keeps the
    // "search" and "message/" entries from counting as sent once.
    static inline const std::string ChatRequest = "chat-request/";
    // The product's lobby code, also sent in game-list and lobby request bodies.
    static inline std::string LobbyCode = "VS";

// The path is ignored here and the field starts empty, because the base address and lobby code are
// known only when Init runs. Until then SentOnce gives false for every URL, since empty endpoints
// never match.
#define CLIENT_DECLARE_URL(name, path) static inline std::string name;
    // One entry becomes, for example, a static inline string named LoginResponseURL; inline lets
    // many source files include this header and share one definition. Two entries may have the
    // same path but not the same name: LuckBaseGameInfoResponseURL and SkillBaseGameInfoURL both
    // end in "engine/v1/game/feature/play/meta/". Entries that end in "gameId=" are incomplete
    // until the caller appends the value.
    CLIENT_WEB_API_URLS(CLIENT_DECLARE_URL)
#undef CLIENT_DECLARE_URL

    // baseUrl ends in "/"; one is added when missing.
    static void Init(const std::string& baseUrl, const std::string& socketUrl,
                     const std::string& lobbyCode = "VS");

    // True for a URL of one of CLIENT_SENT_ONCE_URLS: the endpoint itself with any query, or,
    // for an endpoint ending in "/", anything appended to it.
    static bool SentOnce(const std::string& url);
};

}  // namespace client
