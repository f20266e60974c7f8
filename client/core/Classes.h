/*
 * Holds the latest answers of the server in one shared component, so that a result stored here can
 * be read later through instance. The records are held by value, which is why their full
 * definitions are included above the class. Many requests have a Response field and an Error field
 * side by side; these are plain data, and nothing in the class clears one when the other is
 * written. A reader therefore has to know from the request itself which of the two is current.
 */
#pragma once

#include "client/records/account/AccountRecords.h"
#include "client/records/account/CheckKycStatusModule.h"
#include "client/records/account/FirebasePushNotificationModule.h"
#include "client/records/account/GetAccessToken.h"
#include "client/records/account/Login.h"
#include "client/records/account/MergeWithSsoModule.h"
#include "client/records/account/PlayerProfile.h"
#include "client/records/account/Registration.h"
#include "client/records/account/UpdateModule.h"
#include "client/records/account/UploadImageModule.h"
#include "client/records/bonus/BonusGameRecords.h"
#include "client/records/chat/ChatCountRecords.h"
#include "client/records/chat/ChatRecords.h"
#include "client/records/chat/ChatWebSocketModule.h"
#include "client/records/chat/SupportTicketRecords.h"
#include "client/records/keno/KenoRecords.h"
#include "client/records/slots/SlotRecords.h"
#include "client/records/wallet/AboutUsModule.h"
#include "client/records/wallet/BonusRecords.h"
#include "client/records/wallet/GameList.h"
#include "client/records/wallet/LobbyJackpot.h"
#include "client/records/wallet/LobbyServicesRecords.h"
#include "client/records/wallet/MarketingTemplate.h"
#include "client/records/wallet/PaymentRecords.h"
#include "client/records/wallet/ShopItemsModule.h"
#include "client/records/wallet/WithdrawRecords.h"
#include "client/records/wallet/WithdrawSettingDetailsModule.h"
#include "engine/GameObject.h"

namespace client {

// The response store: the last reply (and last error reply) of every request kind, kept
// across scene loads. Each field starts as an empty record, so readers need no presence test.
class Classes : public engine::Behaviour {
  public:
    // Static and inline, so the one definition in this header serves all files that include it. It
    // is handed to KeepFirst in Awake, so don't count on it before a store has awoken.
    static inline engine::Ref<Classes> instance;

    // Out of line: the members are many, and every file adding the store would build them.
    Classes();
    // Copies the records themselves, so a copy is a large snapshot that later replies don't reach;
    // the static instance isn't part of it. As the definition is defaulted, a new member is copied
    // without further work but has to be copyable.
    Classes(const Classes&);
    ~Classes() override;

    UpdateModule::Response updateRes;
    Login::Response loginRes;
    // An error kept from an earlier failed login stays here after a later success unless the code
    // storing the reply resets it, so don't take a filled error as the state of the last attempt.
    Login::Error loginError;
    // An empty list can mean that no reply has come or that the reply held no items. Storing a new
    // list ends the validity of references and iterators into the old one, so don't keep them
    // across a request.
    std::vector<GameList::Response> gameListRes;
    // Its matching error field is further down, with the other keno answers.
    std::vector<GetKenoGameListModule::Response> getKenoGameListModuleRes;
    PlayerProfile::Response playerProfRes;
    FirebasePushNotificationModule::Response pushNotificationModuleRes;
    FirebasePushNotificationModule::Error pushNotificationModuleError;
    SlotGameStructureDetails slotGameStructureDetailsRes;
    std::vector<SlotGameJackpotBalance> slotGameJackpotBalance;
    std::vector<SlotGameJackpotDetailCodeData> slotGameJackpotDetailCodeData;
    SlotGamePayLinesData slotGamePayLinesDataRes;
    std::vector<SlotGamePayTableData> slotGamePayTableDataList;
    std::vector<SlotGameRuleData> slotGameRuleDataList;
    SlotCreateGameSessionRequestData slotGameSessionData;
    // The bonus API's answers; a luck-based close is stored by the bonus game that asked.
    LuckBasedGameInfo::Response luckBasedGameInfoRes;
    LuckBasedFeatureOption::Response luckBasedFeatureOptionRes;
    SkillBasedGameInfo::Response skillBasedGameInfoRes;
    // A bare list of strings with no record around it, unlike its neighbours; the option view is a
    // record of its own in the next field.
    std::vector<std::string> skillBasedFeatureOptionRes;
    SkillBonusGameOptionView::Response skillBasedFeatureOptionViewRes;
    CloseBonusGame::Response closeBonusGameRes;
    GetAccessToken::Response getAccessTokenRes;
    GetAccessToken::Error getAccessTokenError;
    Registration::Response registrationRes;
    Registration::Error registrationError;
    MergeWithSsoModule::Response mergeWithSsoModuleRes;
    MergeWithSsoModule::Error mergeWithSsoModuleError;
    std::vector<AllMarketingTemplatePlayerModule::Response> allMarketingTemplateModuleRes;
    // The keno game's answers: its set-up from the launch chain, the play session, the last
    // draw and the extra ball.
    GetKenoGameListModule::Error getKenoGameListModuleError;
    GameDetailByGameIdModule::Response gameDetailByGameIdRes;
    GameDetailByGameIdModule::Error gameDetailByGameIdError;
    KenoGameSessionCreateModule::Response kenoGameSessionCreateModuleRes;
    KenoGameSessionCreateModule::Error kenoGameSessionCreateModuleError;
    KenoSpotsDrawnModule::Response kenoSpotsDrawnModuleRes;
    KenoSpotsDrawnModule::Error kenoSpotsDrawnModuleError;
    std::vector<GetTicketListByGameIdModule::Response> getTicketListByGameIdModuleRes;
    GetTicketListByGameIdModule::Error getTicketListByGameIdModuleError;
    std::vector<PayTableByGameIdModule::Response> payTableByGameIdRes;
    PayTableByGameIdModule::Error payTableByGameIdError;
    std::vector<GetJackpotByGameIdModule::Response> getJackpotByGameIdModuleRes;
    GetJackpotByGameIdModule::Error getJackpotByGameIdModuleError;
    std::vector<GetPiggyBalanceByGameIdModule::Response> getPiggyBalanceByGameIdModuleRes;
    GetPiggyBalanceByGameIdModule::Error getPiggyBalanceByGameIdModuleError;
    std::vector<GetFeatureByGameIdModule::Response> getFeatureByGameIdModuleRes;
    GetFeatureByGameIdModule::Error getFeatureByGameIdModuleError;
    // A single record, while getFeatureByGameIdModuleRes is a list. The two are stored
    // independently, so after a new list arrives the details here may still be those of a feature
    // from an earlier one.
    GetFeatureDetailByFeatureIdModule::Response getFeatureDetailByFeatureIdModuleRes;
    GetFeatureDetailByFeatureIdModule::Error getFeatureDetailByFeatureIdModuleError;
    PlayExtraKenoGameAsFeatureModule::Response playExtraKenoGameAsFeatureModuleRes;
    PlayExtraKenoGameAsFeatureModule::Error playExtraKenoGameAsFeatureModuleError;
    WithdrawSettingDetailsModule::Response withdrawSettingDetailsModuleRes;
    WithdrawSettingDetailsModule::Error withdrawSettingDetailsModuleError;
    // A bare number needs its own starting value; without the 0 it would be indeterminate until
    // the first write. As 0 is also a possible amount, it can't show whether a value has been
    // stored.
    double withdrawableAmount = 0;
    WithdrawCashModule::Response withdrawCashModuleRes;
    WithdrawCashModule::Error withdrawCashModuleError;
    WithdrawRequestHistoryModule::Response withdrawRequestHistoryModuleRes;
    WithdrawRequestHistoryModule::Error withdrawRequestHistoryModuleError;
    // Bonuses: the action names, the list, the daily bonus and the last claim.
    BonusListNameModule::Response bonusListNameModuleRes;
    std::vector<BonusListModule::Response> bonusListModuleRes;
    // Details and claim are separate records nested in DailyBonusModule; storing a claim doesn't
    // change the details, which stay as last stored.
    DailyBonusModule::DailyBonusDetails::Response dailyBonusDetailsRes;
    DailyBonusModule::DailyBonusDetails::Error dailyBonusDetailsError;
    DailyBonusModule::DailyBonusClaim::Response dailyBonusClaimRes;
    DailyBonusModule::DailyBonusClaim::Error dailyBonusClaimError;
    // The shop: its packages as last laid out, the last coupon answer, the cash app's details,
    // the last payment initiated.
    std::vector<ShopItemsModule::Response> shopItemsRes;
    ApplyCouponModule::Response applyCouponModuleModuleRes;
    ApplyCouponModule::Error applyCouponModuleError;
    GetCashAppDetailsModule::Response getCashAppDetailsModuleRes;
    GetCashAppDetailsModule::Error getCashAppDetailsModuleError;
    GetPaymentURLModule::Response getPaymentURLModuleRes;
    GetPaymentURLModule::Error getPaymentURLModuleError;
    // Support tickets: the type names and the last creation's answer and error.
    TicketTypeEnumModule::Response ticketTypeEnumModuleRes;
    CreateSupportTicketModule::Response createSupportTicketModuleRes;
    CreateSupportTicketModule::Error createSupportTicketModuleError;
    TicketStatusEnumModule::Response ticketStatusEnumModuleRes;
    TicketListOpenClosedModule::Response ticketListOpenClosedModuleRes;
    ShowChatHistoryByTicketIdModule::Response showChatHistoryTicketModuleRes;
    ChatUpdateTicketModule::Response chatUpdateTicketModuleRes;
    AboutUsModule::Response aboutUsModuleRes;
    AboutUsModule::Error aboutUsModuleError;
    SocialMediaSettingModule::Response socialMediaSettingModuleRes;
    std::vector<GetAllLobbyJackpotModule::Response> getAllLobbyJackpotModuleRes;
    FindLobbyJackpotByIdModule::Response findLobbyJackpotByIdModuleRes;
    // Lobby services.
    GetDailyWinningsModule::Response getDailyWinningsModuleRes;
    GetDailyWinningsModule::Error getDailyWinningsModuleError;
    GetReferralLevelBonusDetailsModule::Response getReferralLevelBonusDetailsModuleRes;
    PlayerInviteModule::Response playerInviteModuleRes;
    PlayerInviteModule::Error playerInviteModuleError;
    // Only an error is kept for this request; there is no field for its successful answer.
    InviteCodeModule::Error inviteCodeError;
    GlobalSettingsModule::Response globalSettingsModuleRes;
    // Account screens.
    MessageResponse generateOtpEmailRes, generateOtpPhoneRes, verifyOtpEmailRes, verifyOtpPhoneRes;
    // Kept for the phone request only; the email one has a response field but no error field.
    GenerateOtpModule::Error generateOtpPhoneError;
    VerifyOtpModule::Error verifyOtpEmailError, verifyOtpPhoneError;
    // These share the MessageResponse type with the code and password-change answers but have
    // their own fields, so a forgotten-password step doesn't overwrite the result of another
    // screen.
    MessageResponse sendOtpForForgotPasswordRes, verifyOtpForForgotPasswordRes;
    ForgotPasswordModule::Error sendOtpForForgotPasswordError, verifyOtpForForgotPasswordError;
    MessageResponse changePasswordModuleRes;
    ChangePasswordModule::Error changePasswordModuleError;
    // Request, status and cancel share one response type, so the compiler won't notice an answer
    // stored in the wrong one of the three.
    DeleteAccountModule::Response deleteAccountRequestModuleRes,
        deleteAccountRequestStatusModuleRes, deleteAccountRequestCancelModuleRes;
    DeleteAccountModule::Error deleteAccountRequestModuleError,
        deleteAccountRequestStatusModuleError, deleteAccountRequestCancelModuleError;
    UpdatePlayerProfileModule::Response updatePlayerProfileRes;
    UpdatePlayerProfileModule::Error updatePlayerProfileError;
    std::vector<GetCountriesModule::Response> getCountriesModuleRes;
    StatesModule::Response statesModuleRes;
    // The attachment waiting for the next chat message or ticket; the verification status.
    UploadImageModule::Response uploadImageModuleRes;
    CheckKycStatusModule::Response checkKycStatusModuleRes;
    CheckKycStatusModule::Error checkKycStatusModuleError;
    // The chat socket's last frame of each kind.
    ChatWebSocketModule::ChatMessageModule::Response chatMessageModuleRes;
    // The count from a socket frame. The count from a request is in unreadCountChatModuleRes,
    // which has a different type, and neither field updates the other.
    ChatWebSocketModule::UnreadCountChatModule::Response unreadCountChatModuleWSRes;
    ChatWebSocketModule::ReadAllUpdateModule::Response readAllUpdateModuleRes;
    // Both counts start at 0: the chat button reads its count without a check.
    UnreadCountChatModule::Response unreadCountChatModuleRes;
    UnreadCountSupportModule::Response unreadCountSupportModuleRes;
    std::vector<ReadAllMessagesModule::Response> readAllMessagesModuleRes;
    std::vector<ReadAllSupportMessagesModule::Response> readAllSupportMessagesModuleRes;
    // The chat requests' last answers.
    CreateAChatRequestModule::Response createAChatRequestModuleRes;
    CreateAChatRequestModule::Error createAChatRequestModuleError;
    FindAllChatRequestsModule::Response findAllChatRequestsModuleRes;
    FindAllChatRequestsModule::Error findAllChatRequestsModuleError;
    // This request has no error field, unlike the two before it and the two after it.
    FindByIdWithMessagesModule::Response findByIdWithMessagesModuleRes;
    AllMessageByChatModule::Response allMessageByChatModuleRes;
    AllMessageByChatModule::Error allMessageByChatModuleError;
    SendMessageModule::Response sendMessageModuleRes;
    SendMessageModule::Error sendMessageModuleError;

  protected:
    // Passes instance and this object to KeepFirst, so reach the store through instance only after
    // this has run.
    void Awake() override;
};

}  // namespace client
