#pragma once

#include "client/account/FirebasePushNotificationViewControl.h"
#include "client/account/GetAccessToken.h"
#include "client/account/Login.h"
#include "client/account/MergeWithSsoView.h"
#include "client/account/PlayerProfile.h"
#include "client/account/Registration.h"
#include "client/account/UpdateModule.h"
#include "client/bonus/frame/BonusGameRecords.h"
#include "client/chat/ChatCountViews.h"
#include "client/chat/ChatWebSocketModule.h"
#include "client/keno/KenoRecords.h"
#include "client/slots/SlotRecords.h"
#include "client/wallet/GameList.h"
#include "client/wallet/MarketingTemplate.h"
#include "engine/GameObject.h"

namespace client {

// The response store: the last reply (and last error reply) of every request kind, kept
// across scene loads. Each field starts as an empty record, so readers need no presence test.
class Classes : public engine::Behaviour {
  public:
    static inline engine::Ref<Classes> instance;

    UpdateModule::Response updateRes;
    Login::Response loginRes;
    Login::Error loginError;
    std::vector<GameList::Response> gameListRes;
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
    // The chat socket's last frame of each kind.
    ChatWebSocketModule::ChatMessageModule::Response chatMessageModuleRes;
    ChatWebSocketModule::UnreadCountChatModule::Response unreadCountChatModuleWSRes;
    ChatWebSocketModule::ReadAllUpdateModule::Response readAllUpdateModuleRes;
    // Both counts start at 0: the chat button reads its count without a check.
    UnreadCountChatModule::Response unreadCountChatModuleRes;
    UnreadCountSupportModule::Response unreadCountSupportModuleRes;
    std::vector<ReadAllMessagesModule::Response> readAllMessagesModuleRes;
    std::vector<ReadAllSupportMessagesModule::Response> readAllSupportMessagesModuleRes;

  protected:
    void Awake() override;
};

}  // namespace client
