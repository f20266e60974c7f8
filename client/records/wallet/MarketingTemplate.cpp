#include "client/records/wallet/MarketingTemplate.h"

#include <iterator>

namespace client {

namespace {

constexpr std::string_view kTagNames[] = {
    "NO_ACTION", "PROFILE",          "STATISTICS", "SHOP",  "SPECIAL_OFFER",
    "REDEEM",    "TERMS_AND_POLICY", "ABOUT_US",   "BONUS", "INVITE",
};

}  // namespace

std::optional<MarketingTemplateTags> ParseMarketingTemplateTag(std::string_view text) {
    for (size_t i = 0; i < std::size(kTagNames); ++i)
        if (kTagNames[i] == text) return static_cast<MarketingTemplateTags>(i);
    return std::nullopt;
}

std::string_view MarketingTemplateTagName(MarketingTemplateTags tag) {
    return kTagNames[static_cast<size_t>(tag)];
}

}  // namespace client
