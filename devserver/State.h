#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <span>
#include <set>
#include <string>
#include <vector>

#include "devserver/Accounts.h"
#include "devserver/Chats.h"
#include "devserver/ForcedBonus.h"
#include "devserver/KenoMath.h"
#include "devserver/Kyc.h"
#include "devserver/Rewards.h"
#include "devserver/Router.h"
#include "devserver/Server.h"
#include "devserver/Shop.h"
#include "devserver/SlotMath.h"

namespace devserver {

// The one lobby every player of this server belongs to.
inline constexpr const char* kLobbyCode = "VS";
inline constexpr const char* kLobbyId = "b7e4d2c1-0f3a-4e5b-8c6d-7a8b9c0d1e2f";
inline constexpr const char* kLobbyName = "Vegas Sweeps";
inline constexpr const char* kLobbyOwnerId = "a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d";
inline constexpr const char* kLobbyOwnerName = "lobby-admin";

// One game the lobby offers. Codes also key the downloadable content, so both come from here.
struct GameInfo {
    const char* id;
    const char* code;
    const char* name;
    const char* category;  // "SLOT", "KENO" or "FISH"
    bool containsJackPot;
    bool playable;
    bool publish;
};

// The fixed game list, in the lobby's order: HRNS, RJMR, PLOV, DWQ, ZNLU (slots; the last
// three play in portrait), VLTX and the first collection's bonus slots, OCNK and FSHR (fish,
// not playable yet) and KNOA (keno).
std::span<const GameInfo> Games();

// Everything the routes share. The server holds its lock around every route call.
struct State {
    explicit State(const ServerOptions& options);

    int64_t Now() const { return nowMs(); }

    ServerOptions options;
    std::function<int64_t()> nowMs;  // never empty
    Accounts accounts;
    int64_t lastPlayerNumber = 100001;  // the demo player's; new player ids count on from it
    std::vector<SavedPushToken> pushTokens;
    std::vector<PlayerActivity> activities;
    // One-time codes sent by e-mail or SMS, oldest first.
    std::vector<SentCode> outbox;
    SlotPlay slots;
    // Forced bonus plays by bonus code, next first.
    std::map<std::string, std::deque<ForcedBonus>> forcedBonuses;
    KenoPlay keno;
    // Uploaded pictures by file id (PNG bytes); one sample is there from the start.
    std::map<std::string, std::string> pictures;
    // What the file store knows of an uploaded picture; its bytes are in pictures.
    struct UploadedFile {
        std::string ownerKey;  // the uploading player's record id
        std::string name, originalName, contentType, actionType;
    };
    std::map<std::string, UploadedFile> uploads;
    KycService kyc;
    // Lobby jackpot piggy values in cents, by jackpot id; each read grows one.
    std::map<std::string, int64_t> lobbyJackpotCents;
    Chats chats;
    // Lobby services: today's wins by player record id, the referral answer (null: none),
    // invitations and contact requests as received, the marketing templates listed.
    struct DailyWins {
        int64_t day = -1;  // days since 1970, UTC
        TokenAmounts cents;
    };
    std::map<std::string, DailyWins> dailyWins;
    Json refBonusDetail;
    std::vector<Json> invitations, contactRequests;
    Json marketingTemplates = Json::array();
    // The daily bonus, the bonus list and the claims; withdraw requests, oldest first (their
    // rules are the shop's settings record).
    Rewards rewards;
    std::vector<Withdrawal> withdrawals;
    bool failNextWithdraw = false;
    Shop shop;
    // Support tickets as created, oldest first.
    std::vector<Json> supportTickets;
    std::set<std::string> seededTicketOwners;  // players whose sample tickets are made
};

// The id of the sample picture every server starts with.
inline constexpr const char* kSamplePictureId = "9d3e7f21-4c5a-4b6e-8f70-a1b2c3d4e5f6";

void JoinLobby(Player& player);

// A route for a signed-in player: 401 with the error record when the bearer token is
// missing, unknown or expired.
using PlayerRouteHandler = std::function<Reply(const ApiRequest&, Player&)>;
RouteHandler WithPlayer(State& state, PlayerRouteHandler handler);

// The player of a valid bearer token, or nullptr: for public routes that also serve a
// signed-in player.
Player* SignedInPlayer(State& state, const ApiRequest& request);

// The bearer token of an Authorization header, "" when there is none.
std::string BearerToken(const std::string& authorization);

}  // namespace devserver
