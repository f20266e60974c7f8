/*
 * Builds the shared state of the development server and the gate its signed-in routes pass
 * through. The State constructor fixes the clock, seeds the generators, adds the demo player and
 * stores the sample pictures, so a new server can be used at once. On a request, BearerToken cuts
 * the token out of the header and Accounts::Authenticate turns it into a player; WithPlayer
 * answers 401 on failure, while SignedInPlayer just yields nullptr. Times here are milliseconds
 * since 1970 and balances are cents.
 */
#include "devserver/State.h"

#include <strings.h>

#include <chrono>

namespace devserver {

namespace {

// The generators take 0 for "draw from the OS", so a given seed of 0 stands for another
// fixed one and still replays.
uint64_t GeneratorSeed(const ServerOptions& options) {
    if (!options.seed) return 0;
    return *options.seed ? *options.seed : 0x5eed5eed5eed5eedull;
}

// The clock State falls back on when the options bring none.
int64_t RealNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Fields follow the order of GameInfo, so the three flags are containsJackPot, playable and
// publish: OCNK is published but not playable, FSHR has a jackpot but is neither. Games() hands
// the rows out as they stand, so moving a row moves the game in the list.
constexpr GameInfo kGames[] = {
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e01", "HRNS", "Horns of Plenty", "SLOT", true, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e02", "RJMR", "Royal Jammer", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e03", "PLOV", "Plover Park", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e04", "DWQ", "Dragon Wheel Quest", "SLOT", true, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e05", "ZNLU", "Zen Lucky", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e09", "VLTX", "Vaultrix", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e10", "BRMV", "Brimvale", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e11", "SLTR", "Saltrove", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e12", "RNGM", "Ringmora", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e13", "MDWK", "Meadowick", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e14", "DPMW", "Deepmaw", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e15", "HVRA", "Hivora", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e16", "QLLN", "Quillon", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e17", "GRVL", "Grovelin", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e18", "LMFS", "Lumfest", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b01", "PWMT", "Pawmont", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b02", "FRZL", "Fruzzle", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b03", "HWLR", "Howlridge", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b04", "RLCN", "Railcoin", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b05", "GLNT", "Glintmere", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b10", "FNGM", "Fangmoor", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b08", "LNTR", "Lanternis", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b09", "ORCL", "Oraclyn", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b11", "SMBR", "Sombrita", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b12", "SNDG", "Sandglyph", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b13", "OPLZ", "Opulenza", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a2b14", "YLMK", "Yulemark", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a3c01", "LSSR", "Lassoria", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a3c02", "KCKB", "Kickblaze", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a3c03", "ANDR", "Andorak", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a3c04", "ARNX", "Arenox", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a3c05", "TZLK", "Tzolkan", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a3c06", "CNTB", "Contrabo", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a3c07", "CLVK", "Cloverkin", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a3c08", "CLVR", "Calavra", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a3c09", "TSKN", "Tuskan", "SLOT", false, true, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e07", "OCNK", "Ocean King", "FISH", false, false, true},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e08", "FSHR", "Fish Hunter", "FISH", true, false, false},
    {"3c1f8e2a-6d4b-4f7a-9e21-0b5c7d9a1e06", "KNOA", "Keno Aloha", "KENO", true, true, true},
};

Player DemoPlayer(const ServerOptions& options, int64_t nowMs) {
    Player player;
    player.id = "6f1c2a9e-5b7d-4c3e-9a10-d3e0a1b2c301";
    player.playerId = kDemoPlayerId;
    player.email = kDemoEmail;
    player.password = HashPassword(options.demoPassword);
    player.firstName = "Demo";
    player.lastName = "Player";
    player.displayName = "DemoPlayer";
    player.phone = "5550100";
    player.dialCode = "+1";
    player.city = "Springfield";
    player.state = "Illinois";
    player.stateId = "IL";
    player.country = "United States";
    player.countryId = "US";
    player.zipCode = "62701";
    player.gender = "UNDISCLOSED";
    player.address = "1 Main Street";
    player.inviteCode = "DEMO1234";
    player.photoId = "1";
    player.dob = 631152000000;  // 1990-01-01
    JoinLobby(player);
    player.createdAt = nowMs;
    player.updatedAt = nowMs;
    player.current = {options.demoGameTokenCents, options.demoSweepTokenCents};
    // Copied from current, so this has to come after the opening balances are set.
    player.accumulated = player.current;
    // Withdraw tests a request against both withdrawableWinningsCents and the sweep balance. If
    // demoSweepTokenCents is 1,500, a request for 20.00 passes the first test and is refused by
    // the second.
    player.winning.sweepTokenCents = 2'000;
    // Winnings above the lobby's redeem minimum.
    player.withdrawableWinningsCents = 2'000;  // 20.00
    return player;
}

}  // namespace

std::span<const GameInfo> Games() {
    return kGames;
}

// Writes the lobby into the player record itself, where LobbyRecord later reads it for
// withdrawals. Storing the player is left to the caller.
void JoinLobby(Player& player) {
    player.lobbyId = kLobbyId;
    player.lobbyCode = kLobbyCode;
    player.lobbyName = kLobbyName;
    player.parentUserId = kLobbyOwnerId;
    player.parentUsername = kLobbyOwnerName;
}

// Members are set up in the order the struct declares them, not the order written here; options
// and nowMs come first. The token lifetimes arrive in seconds and are multiplied by 1000 to match
// the clock, so 900 becomes 900,000. The same seed value goes to accounts, slots, keno and shop.
State::State(const ServerOptions& serverOptions)
    : options(serverOptions),
      nowMs(serverOptions.nowMs ? serverOptions.nowMs : std::function<int64_t()>(RealNowMs)),
      accounts(GeneratorSeed(serverOptions), serverOptions.accessTtlSeconds * 1000,
               serverOptions.refreshTtlSeconds * 1000),
      slots(GeneratorSeed(serverOptions)),
      keno(GeneratorSeed(serverOptions)),
      shop(GeneratorSeed(serverOptions)) {
    accounts.Add(DemoPlayer(options, Now()));
    // A 2 x 2 orange PNG.
    static constexpr char kSamplePng[] =
        "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x02\0\0\0\x02\x08\x06\0\0\0\x72\xb6\x0d\x24"
        "\0\0\0\x11IDAT\x78\x9c\x63\x38\x51\xa1\xf1\x1f\x84\x19\x60\x0c\0\x55\xe4\x09\x9d"
        "\x25\xfe\x7a\x4f\0\0\0\0IEND\xae\x42\x60\x82";
    // The PNG holds zero bytes, the first right after its 8-byte signature, so the length must be
    // given: built from the pointer alone, the string would end there. The 1 taken off is the
    // terminator that sizeof counts.
    pictures[kSamplePictureId] = std::string(kSamplePng, sizeof kSamplePng - 1);
    pictures[kCashAppQrPictureId] = pictures[kSamplePictureId];
    // Withdraw reads this through Setting on every request, which accepts only a JSON boolean.
    shop.settings["kycRequired"] = options.kycRequired;
}

// The scheme matches in either case, and spaces around the token are dropped: "bearer   abc  " has
// start 9 and end 11, giving "abc".
std::string BearerToken(const std::string& authorization) {
    constexpr std::string_view kScheme = "Bearer ";
    if (authorization.size() <= kScheme.size() ||
        strncasecmp(authorization.data(), kScheme.data(), kScheme.size()) != 0) {
        return {};
    }
    size_t start = authorization.find_first_not_of(' ', kScheme.size());
    if (start == std::string::npos) return {};
    size_t end = authorization.find_last_not_of(' ');
    return authorization.substr(start, end + 1 - start);
}

// A missing, unknown or expired token all look the same to the caller, who has to test for nullptr
// before using the player.
Player* SignedInPlayer(State& state, const ApiRequest& request) {
    const std::string token = BearerToken(request.Header("Authorization"));
    Player* player = nullptr;
    if (token.empty() ||
        state.accounts.Authenticate(token, state.Now(), player) != Accounts::AccessCheck::Ok) {
        return nullptr;
    }
    return player;
}

RouteHandler WithPlayer(State& state, PlayerRouteHandler handler) {
    // The closure keeps a reference to state, so state must outlive the router that holds it. The
    // token is looked up on each call, not when the route is added.
    return [&state, handler = std::move(handler)](const ApiRequest& request) {
        const std::string token = BearerToken(request.Header("Authorization"));
        if (token.empty()) {
            return ErrorReply(401, "Full authentication is required to access this resource",
                              state.Now());
        }
        Player* player = nullptr;
        // An expired token gets its own message, so a client can tell it from one the server does
        // not know. Unknown leaves the switch for the last reply.
        switch (state.accounts.Authenticate(token, state.Now(), player)) {
            case Accounts::AccessCheck::Ok:
                return handler(request, *player);
            case Accounts::AccessCheck::Expired:
                return ErrorReply(401, "Access token expired", state.Now());
            case Accounts::AccessCheck::Unknown:
                break;
        }
        return ErrorReply(401, "Invalid access token", state.Now());
    };
}

}  // namespace devserver
