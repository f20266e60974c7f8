#pragma once

#include <cstdint>
#include <string>

#include "client/records/core/ServerError.h"
#include "engine/Json.h"

namespace client {

// The lobby's app information: web site, rights line and the outside links of the settings
// screen and the redeem screen.
struct AboutUsModule {
    struct Response {
        int64_t createdAt = 0, updatedAt = 0;
        engine::Json createdBy, updatedBy;
        bool deleted = false;
        std::string id, lobbyCode, companyName, website, copyRights, termsCondition, brandLogo,
            privacyPolicy, aboutUs, faqUrl, responsibleGamingLink, sweepRulesLink,
            redemptionPolicyUrl;
    };
    using Error = ServerError<engine::Json>;
};

CASINO_RECORD(AboutUsModule::Response, createdAt, updatedAt, createdBy, updatedBy, deleted, id,
              lobbyCode, companyName, website, copyRights, termsCondition, brandLogo, privacyPolicy,
              aboutUs, faqUrl, responsibleGamingLink, sweepRulesLink, redemptionPolicyUrl)

// The lobby's social links; an empty text means no button for it.
struct SocialMediaSettingModule {
    struct Response {
        bool deleted = false;
        std::string id, lobbyCode, fbPage, instagramAccount, whatsAppNumber, twitterHandler;
        bool isFbMessengerActive = false, isInstagramMessengerActive = false,
             isWhatsAppActive = false;
        std::string posId;
    };
};

CASINO_RECORD(SocialMediaSettingModule::Response, deleted, id, lobbyCode, fbPage, instagramAccount,
              whatsAppNumber, twitterHandler, isFbMessengerActive, isInstagramMessengerActive,
              isWhatsAppActive, posId)

}  // namespace client
