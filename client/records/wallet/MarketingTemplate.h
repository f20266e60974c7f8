#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Json.h"

namespace client {

// One full-screen template the lobby offers; the answer is an array of Response.
struct AllMarketingTemplatePlayerModule {
    struct Response {
        std::string imageId, actionUrl;
        int sortOrder = 0;
    };
};

CASINO_RECORD(AllMarketingTemplatePlayerModule::Response, imageId, actionUrl, sortOrder)

// The screen a template's action button leads to.
enum class MarketingTemplateTags {
    NO_ACTION,
    PROFILE,
    STATISTICS,
    SHOP,
    SPECIAL_OFFER,
    REDEEM,
    TERMS_AND_POLICY,
    ABOUT_US,
    BONUS,
    INVITE,
};

// By exact name, letter case included.
std::optional<MarketingTemplateTags> ParseMarketingTemplateTag(std::string_view text);
std::string_view MarketingTemplateTagName(MarketingTemplateTags tag);

// A queued template, or a picture found in the cache.
struct MarketingTempleteList {
    int sortOrder = 0;
    std::string imageId;
    std::string path;
    MarketingTemplateTags actionURL = MarketingTemplateTags::NO_ACTION;
};

}  // namespace client
