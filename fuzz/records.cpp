// Replies of the request road read into their records, as WebRequest reads a body: no input
// may crash the reader, and a record read from a reply must write out and read back.
#include <cstdlib>

#include "client/records/account/GetAccessToken.h"
#include "client/records/account/Login.h"
#include "client/records/account/PlayerProfile.h"
#include "client/records/account/Registration.h"
#include "client/records/account/UpdateModule.h"
#include "client/records/bonus/BonusGameRecords.h"
#include "client/records/keno/KenoRecords.h"
#include "client/records/slots/SlotRecords.h"
#include "client/records/wallet/GameList.h"
#include "client/records/wallet/MarketingTemplate.h"
#include "engine/Json.h"

namespace {

// A value that does not fit T is an accepted outcome and returns quietly. Only a record that was
// read has to survive the way out and back.
template <typename T>
void ReadBack(const engine::Json& json) {
    auto record = engine::FromJson<T>(json);
    if (!record) return;
    const std::string written = engine::WriteJson(*record);
    // Success of the second read is the whole check; the two records are not compared.
    if (!engine::ReadJson<T>(written)) std::abort();
}

// Tries one value as each type alone, then as a list of each: for A and B the order is A, B,
// vector of A, vector of B.
template <typename... T>
void ReadAll(const engine::Json& json) {
    (ReadBack<T>(json), ...);
    (ReadBack<std::vector<T>>(json), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The view carries the length, so the bytes need no terminator and may hold zeros.
    auto json = engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!json) return 0;
    using namespace client;
    // A record type is covered only when it is named here. All reads share one const value, so
    // none can change what the next one sees.
    ReadAll<Login::Response, Login::Error, Registration::Response, Registration::Error,
            GetAccessToken::Response, GetAccessToken::Error, PlayerProfile::Response,
            UpdateModule::Response, GameList::Response, AllMarketingTemplatePlayerModule::Response,
            SlotGameStructureDetails, SlotGamePayLinesData, SlotGamePayTableData, SlotGameRuleData,
            SlotGameJackpotBalance, SlotCreateGameSessionRequestData, SpinResult, BonusGameError,
            LuckBasedGameInfo::Response, LuckBasedFeatureOption::Response,
            SkillBasedGameInfo::Response, SkillBonusGameFeatureOption::Response,
            SkillBonusGameOptionView::Response, CloseBonusGame::Response, KenoError,
            GetKenoGameListModule::Response, GameDetailByGameIdModule::Response,
            PayTableByGameIdModule::Response, KenoGameSessionCreateModule::Response,
            PlayExtraKenoGameAsFeatureModule::Response>(*json);
    return 0;
}
