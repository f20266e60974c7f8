/*
 * Answers the lobby's requests: game lists, activity reports, pictures, lobby jackpots and the
 * lobby's fixed texts and links. Each route is wrapped in WithPlayer, which hands the handler its
 * player. The handlers that take a body parse it and check the field kinds before using a value,
 * then build a JSON reply. Most data comes from constant tables; the shared state supplies the
 * clock, pictures and marketing templates, and takes in the activity log and the growing jackpot
 * amounts.
 */
#include <string>

#include "devserver/RequestBody.h"
#include "devserver/Routes.h"

namespace devserver {

namespace {

constexpr const char* kKeno = "KENO";

std::string Description(const GameInfo& game) {
    return std::string(game.name) + " by " + kLobbyName;
}

// The record for the general game list. Rules text and pay line direction are the same constants
// for whichever game is listed; KenoGameRecord leaves those two and the lobby code out.
Json GameRecord(const GameInfo& game) {
    Json record;
    record["id"] = game.id;
    record["lobbyCode"] = kLobbyCode;
    record["code"] = game.code;
    record["name"] = game.name;
    record["gameCategory"] = game.category;
    record["containsJackPot"] = game.containsJackPot;
    record["playable"] = game.playable;
    record["description"] = Description(game);
    record["publish"] = game.publish;
    record["generalRules"] = "Wins pay left to right on adjacent reels from the leftmost reel.";
    record["payLineDirection"] = "LEFT_TO_RIGHT";
    return record;
}

Json KenoGameRecord(const GameInfo& game) {
    Json record;
    record["id"] = game.id;
    record["code"] = game.code;
    record["name"] = game.name;
    record["gameCategory"] = game.category;
    record["description"] = Description(game);
    record["publish"] = game.publish;
    record["containsJackPot"] = game.containsJackPot;
    record["playable"] = game.playable;
    return record;
}

// A blank lobby code means the player's own lobby; any other lobby has no games here.
bool IsOurLobby(const std::string& lobbyCode, const Player& player) {
    return IsBlank(lobbyCode) ? player.lobbyCode == kLobbyCode : lobbyCode == kLobbyCode;
}

// The client sends only the lobby codes and gets the slot and fish games; a gameCategory
// narrows the list to that category ("SLOT", "FISH", or even "KENO").
Reply GameList(State& state, const ApiRequest& request, const Player& player) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"lobbyCode", Kind::Text},
                                          {"code", Kind::Text},
                                          {"gameCategory", Kind::Text}})) {
        return MalformedReply(state.Now());
    }
    // Trimmed, so a category of spaces counts as none given.
    const std::string category = Trimmed(TextField(*body, "gameCategory"));
    Json list = Json::array();
    if (IsOurLobby(TextField(*body, "lobbyCode"), player)) {
        for (const GameInfo& game : Games()) {
            // Without a category everything but keno is listed. With one, the match is exact and
            // case-sensitive: "FISH" gives the fish games, while "fish" gives an empty list.
            const bool wanted =
                category.empty() ? std::string(game.category) != kKeno : category == game.category;
            if (wanted) list.push_back(GameRecord(game));
        }
    }
    return JsonReply(200, list);
}

Reply KenoGameList(State& state, const ApiRequest& request, const Player& player) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"lobbyCode", Kind::Text},
                                          {"pageNumber", Kind::Integer},
                                          {"pageSize", Kind::Integer}})) {
        return MalformedReply(state.Now());
    }
    // Pages count from 0, and a request without paging fields gets the first ten games.
    const int64_t pageNumber = IntegerField(*body, "pageNumber", 0);
    const int64_t pageSize = IntegerField(*body, "pageSize", 10);
    // Stays null, which counts as empty, until a complaint is written. Both fields are checked
    // before answering, so a client with two bad values learns of both at once.
    Json fieldErrors;
    if (pageNumber < 0) fieldErrors["pageNumber"] = "Page number must not be negative";
    if (pageSize < 1) fieldErrors["pageSize"] = "Page size must be at least 1";
    if (!fieldErrors.empty()) {
        return ErrorReply(400, "VALIDATION ERROR", state.Now(), std::move(fieldErrors));
    }
    Json list = Json::array();
    if (IsOurLobby(TextField(*body, "lobbyCode"), player)) {
        int64_t index = 0;
        // Page 1 with size 10 starts at index 10 and covers 10 to 19. A page past the end gives an
        // empty list.
        const int64_t first = pageNumber * pageSize;
        for (const GameInfo& game : Games()) {
            // Skipped before index is raised, so positions count keno games alone and other
            // categories leave no gaps in a page. Wrapping the category in a string makes this a
            // comparison of text.
            if (std::string(game.category) != kKeno) continue;
            if (index >= first && index < first + pageSize) list.push_back(KenoGameRecord(game));
            ++index;
        }
    }
    return JsonReply(200, list);
}

Reply Activity(State& state, const ApiRequest& request, const Player& player) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"device", Kind::Text},
                                          {"deviceId", Kind::Text},
                                          {"deviceType", Kind::Text},
                                          {"ip", Kind::Text},
                                          {"activity", Kind::Text}})) {
        return MalformedReply(state.Now());
    }
    const std::string activity = TextField(*body, "activity");
    // The activity is the one field that has to hold text; the device fields may be blank.
    if (IsBlank(activity)) {
        return ErrorReply(400, "VALIDATION ERROR", state.Now(),
                          {{"activity", "Activity must not be blank"}});
    }
    // Logs the player's record id and the server's own time. The deviceId and ip are checked for
    // their kind above but not kept.
    state.activities.push_back({player.id, activity, TextField(*body, "device"),
                                TextField(*body, "deviceType"), state.Now()});
    return JsonReply(200, Json::object());
}

// A picture by its file id; the id is only ever a key of the server's own table.
Reply Picture(State& state, const ApiRequest& request) {
    const std::string& id = request.pathParams.at("id");
    auto picture = state.pictures.find(id);
    if (picture == state.pictures.end()) return ErrorReply(404, "No file " + id, state.Now());
    // The stored bytes go out as they are, without passing through JsonReply.
    return Reply{200, picture->second};
}

// Three game-token jackpots that fit the lobby strip and four sweep-token ones that scroll.
struct LobbyJackpot {
    const char* id;
    const char* name;
    const char* code;
    const char* tokenType;
    int64_t initialCents;
};

// The ids are the keys of `lobbyJackpotCents` and have to be unique: LobbyJackpotById stops at the
// first match.
constexpr LobbyJackpot kLobbyJackpots[] = {
    {"ljp-g1", "Grand", "LJG1", "GAME_TOKEN", 500000},
    {"ljp-g2", "Major", "LJG2", "GAME_TOKEN", 100000},
    {"ljp-g3", "Minor", "LJG3", "GAME_TOKEN", 25000},
    {"ljp-s1", "Grand", "LJS1", "SWEEP_TOKEN", 250000},
    {"ljp-s2", "Major", "LJS2", "SWEEP_TOKEN", 50000},
    {"ljp-s3", "Minor", "LJS3", "SWEEP_TOKEN", 10000},
    {"ljp-s4", "Mini", "LJS4", "SWEEP_TOKEN", 2500},
};

// Converts before dividing, since a whole-number division would drop the cents: 2637 gives 26.37,
// not 26.
Json Dollars(int64_t cents) {
    return Json(double(cents) / 100);
}

// Shows the starting amounts, which don't move; the grown amount is found by asking for a single
// jackpot.
Json LobbyJackpotList() {
    Json list = Json::array();
    for (const LobbyJackpot& j : kLobbyJackpots)
        list.push_back({{"id", j.id},
                        {"name", j.name},
                        {"code", j.code},
                        {"jackpotInitialValue", Dollars(j.initialCents)},
                        {"isEnable", true},
                        {"gameTokenType", j.tokenType}});
    return list;
}

// The piggy grows by a few dollars between reads, so a refresh has something to count up.
Reply LobbyJackpotById(State& state, const ApiRequest& request) {
    const std::string& id = request.pathParams.at("id");
    // The id is matched against the table before the state is touched, so an unknown id leaves no
    // entry behind.
    for (const LobbyJackpot& j : kLobbyJackpots) {
        if (id != j.id) continue;
        // The first read stores the starting amount and shows it unchanged; later reads find the
        // entry and add 137 cents. For "ljp-s4" that gives 25, then 26.37, then 27.74. The amount
        // belongs to the server, not to a player, so reads by others raise it too.
        auto [it, added] = state.lobbyJackpotCents.try_emplace(id, j.initialCents);
        if (!added) it->second += 137;
        return JsonReply(200, {{"id", j.id},
                               {"code", j.code},
                               {"jackpotInitialValue", Dollars(j.initialCents)},
                               {"piggyTokens", Dollars(it->second)},
                               {"isEnable", true},
                               {"gameTokenType", j.tokenType}});
    }
    return ErrorReply(404, "No lobby jackpot " + id, state.Now());
}

// Fixed texts and links. The caller has already compared the code with `kLobbyCode`, so the echoed
// code is the server's own lobby.
Json AppInfo(const std::string& lobbyCode) {
    return {{"createdAt", 0},
            {"updatedAt", 0},
            {"deleted", false},
            {"id", "app-info-1"},
            {"lobbyCode", lobbyCode},
            {"companyName", kLobbyName},
            {"website", "https://veloraslots.example/"},
            {"copyRights", "(c) Velora Slots. All rights reserved."},
            {"termsCondition", "https://veloraslots.example/terms"},
            {"brandLogo", ""},
            {"privacyPolicy", "https://veloraslots.example/privacy"},
            {"aboutUs", "Velora Slots, a social casino."},
            {"faqUrl", "https://veloraslots.example/faq"},
            {"responsibleGamingLink", "https://veloraslots.example/responsible-gaming"},
            {"sweepRulesLink", "https://veloraslots.example/sweep-rules"},
            {"redemptionPolicyUrl", "https://veloraslots.example/redemption"}};
}

// Fixed settings, the same for each player. The WhatsApp number is filled in although its flag is
// false, so a client has to go by the flags and not by whether a field has text.
Json SocialMediaSetting() {
    return {{"deleted", false},
            {"id", "social-1"},
            {"lobbyCode", kLobbyCode},
            {"fbPage", "https://facebook.example/veloraslots"},
            {"instagramAccount", "https://instagram.example/veloraslots"},
            {"whatsAppNumber", "+1 555 0100"},
            {"twitterHandler", ""},
            {"isFbMessengerActive", true},
            {"isInstagramMessengerActive", true},
            {"isWhatsAppActive", false},
            {"posId", ""}};
}

}  // namespace

// The handlers that use the state hold a reference to it, so it must outlive the router.
void AddLobbyRoutes(Router& router, State& state) {
    router.Add("POST", "engine/v1/game/list",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return GameList(state, request, player);
               }));
    router.Add("POST", "keno/v1/game/list",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return KenoGameList(state, request, player);
               }));
    router.Add("POST", "player/v1/player/activity",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return Activity(state, request, player);
               }));
    router.Add("GET", "auth/v1/file/upload/{id}/profile.jpg",
               WithPlayer(state, [&state](const ApiRequest& request, Player&) {
                   return Picture(state, request);
               }));
    // The path's last word also fits the {id} pattern of the next route. LobbyJackpotById would
    // answer it with 404, as no jackpot has the id "player", so the two must be kept apart.
    router.Add("GET", "engine/v1/lobby/jackpot/player",
               WithPlayer(state, [](const ApiRequest&, Player&) {
                   return JsonReply(200, LobbyJackpotList());
               }));
    router.Add("GET", "engine/v1/lobby/jackpot/{id}",
               WithPlayer(state, [&state](const ApiRequest& request, Player&) {
                   return LobbyJackpotById(state, request);
               }));
    router.Add("GET", "common/v1/social-media-setting/player",
               WithPlayer(state, [](const ApiRequest&, Player&) {
                   return JsonReply(200, SocialMediaSetting());
               }));
    router.Add("GET", "common/v1/app-info/lobby-code/{code}",
               WithPlayer(state, [&state](const ApiRequest& request, Player&) {
                   const std::string& code = request.pathParams.at("code");
                   // Checked here and not in AppInfo, which would put whatever code it gets into
                   // its answer.
                   if (code != kLobbyCode) return ErrorReply(404, "No lobby " + code, state.Now());
                   return JsonReply(200, AppInfo(code));
               }));
    // Empty until the control endpoint lists some.
    router.Add("GET", "common/v1/marketing-template/player",
               WithPlayer(state, [&state](const ApiRequest&, Player&) {
                   return JsonReply(200, state.marketingTemplates);
               }));
}

}  // namespace devserver
