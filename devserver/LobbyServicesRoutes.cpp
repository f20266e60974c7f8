/*
 * Keeps each player's winnings of the day and serves the referral bonus, invitations and contact
 * requests. Game code reports wins through NoteWin, and the daily-winnings route reads the same
 * totals back. Invitations and contact requests are checked and stored in the state, not sent
 * anywhere from here. LobbyServicesControl lists what was stored, and sets the referral bonus and
 * marketing templates that later requests get.
 */
#include <string>

#include "devserver/RequestBody.h"
#include "devserver/Routes.h"
#include "devserver/SlotGames.h"

namespace devserver {

namespace {

constexpr int64_t kDayMs = 24 * 3600 * 1000;

// Readers and writers both get the totals through here, so yesterday's sums are dropped on the
// first use of a new day and no midnight job is needed. The result refers into the state, so
// adding to it is kept.
State::DailyWins& WinsOfToday(State& state, const Player& player) {
    State::DailyWins& wins = state.dailyWins[player.id];
    // Whole days on the server's clock: 172,799,999 ms is day 1 and 172,800,000 ms is day 2.
    const int64_t today = state.Now() / kDayMs;
    if (wins.day != today) wins = {today, {}};
    return wins;
}

Reply DailyWinnings(State& state, const Player& player) {
    const State::DailyWins& wins = WinsOfToday(state, player);
    return JsonReply(200, {{"totalGameTokens", Tokens(wins.cents.gameTokenCents)},
                           {"totalSweepTokens", Tokens(wins.cents.sweepTokenCents)}});
}

Reply RefBonusDetail(State& state) {
    // An empty object counts as nothing set, so posting {} to the control endpoint brings the
    // zeros below back.
    if (state.refBonusDetail.is_object() && !state.refBonusDetail.empty())
        return JsonReply(200, state.refBonusDetail);
    return JsonReply(200, {{"currentRefBonusLevel", 0},
                           {"requiredReference", 0},
                           {"achievedReference", 0},
                           {"requiredRecharge", 0},
                           {"achievedRecharge", 0},
                           {"isRefLevelBonusExist", false}});
}

Reply Invite(State& state, const ApiRequest& request, const Player& player) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"contactType", Kind::Text},
                                          {"dialCode", Kind::Text},
                                          {"email", Kind::Text},
                                          {"phone", Kind::Text},
                                          {"sharableLink", Kind::Text}})) {
        return MalformedReply(state.Now());
    }
    const std::string type = TextField(*body, "contactType");
    const std::string email = Trimmed(TextField(*body, "email"));
    const std::string phone = Trimmed(TextField(*body, "phone"));
    const std::string dialCode = Trimmed(TextField(*body, "dialCode"));
    // Just the chosen contact type's fields are checked; an EMAIL invitation may carry a faulty
    // phone number.
    if (type == "EMAIL") {
        if (!LooksLikeEmail(email)) return Rejected(state, "email", "Email is not valid");
    } else if (type == "PHONE") {
        // Digits, spaces and dashes pass, as in "555-0100". A plus sign is refused because it
        // belongs at the start of the dial code.
        if (phone.empty() || phone.find_first_not_of("0123456789 -") != std::string::npos)
            return Rejected(state, "phone", "Phone number is not valid");
        if (dialCode.empty() || dialCode[0] != '+')
            return Rejected(state, "dialCode", "Dial code is not valid");
    } else {
        return ErrorReply(400, "Contact type must be EMAIL or PHONE", state.Now());
    }
    // Keeps the body as sent, untrimmed. The two fields below are set after the copy, so values a
    // client sent under those names are overwritten.
    Json kept = *body;
    kept["playerId"] = player.playerId;
    kept["atMs"] = state.Now();
    state.invitations.push_back(std::move(kept));
    return JsonReply(200, {{"message", "Invitation sent successfully"}});
}

// Public: a person without an account asks for an invitation code.
Reply ContactUs(State& state, const ApiRequest& request) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"firstName", Kind::Text},
                                          {"lastName", Kind::Text},
                                          {"email", Kind::Text},
                                          {"phone", Kind::Text},
                                          {"message", Kind::Text},
                                          {"contactType", Kind::Text}})) {
        return MalformedReply(state.Now());
    }
    Json complaints = Json::object();
    // Gathers the complaints about all five fields instead of stopping at the first. The
    // contactType may be blank, as only its kind is checked.
    for (const char* field : {"firstName", "lastName", "email", "phone", "message"})
        if (IsBlank(TextField(*body, field)))
            complaints[field] = std::string(field) + " must not be blank";
    // Skipped for a blank email, whose complaint would otherwise be replaced by this one.
    if (!complaints.contains("email") && !LooksLikeEmail(TextField(*body, "email")))
        complaints["email"] = "Email is not valid";
    if (!complaints.empty())
        return ErrorReply(400, "VALIDATION ERROR", state.Now(), std::move(complaints));
    Json kept = *body;
    kept["atMs"] = state.Now();
    state.contactRequests.push_back(std::move(kept));
    return JsonReply(200,
                     {{"message", "Your request has been received. We will contact you soon."}});
}

}  // namespace

void NoteWin(State& state, const Player& player, Currency currency, int64_t cents) {
    // A round without a win leaves the totals alone and doesn't create an entry for the player.
    if (cents <= 0) return;
    BalanceOf(WinsOfToday(state, player).cents, currency) += cents;
}

void AddLobbyServicesRoutes(Router& router, State& state) {
    router.Add("GET", "player/v1/player/daily-winnings",
               WithPlayer(state, [&state](const ApiRequest&, Player& player) {
                   return DailyWinnings(state, player);
               }));
    router.Add(
        "GET", "player/v1/player/get-ref-bonus-detail",
        WithPlayer(state, [&state](const ApiRequest&, Player&) { return RefBonusDetail(state); }));
    router.Add("POST", "player/v1/player/invite",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return Invite(state, request, player);
               }));
    // Registered without WithPlayer, so it works without a login.
    router.Add("POST", "common/v1/contact-us/public",
               [&state](const ApiRequest& request) { return ContactUs(state, request); });
}

// Gives nullopt for a method and action it doesn't handle, which lets the caller tell "not mine"
// from an error reply.
std::optional<Reply> LobbyServicesControl(State& state, const std::string& method,
                                          const std::string& action, const std::string& body) {
    if (method == "GET" && action == "invitations") {
        Json invitations = Json::array(), contacts = Json::array();
        for (const Json& i : state.invitations) invitations.push_back(i);
        for (const Json& c : state.contactRequests) contacts.push_back(c);
        return JsonReply(200, {{"invitations", invitations}, {"contactRequests", contacts}});
    }
    if (method != "POST" || (action != "ref-bonus" && action != "marketing-templates"))
        return std::nullopt;
    // With false as the last argument, bad JSON yields a discarded value instead of an exception.
    Json parsed = Json::parse(body, nullptr, false);
    if (parsed.is_discarded()) return ErrorReply(400, "Malformed JSON request", state.Now());
    if (action == "ref-bonus") {
        if (!parsed.is_object()) return ErrorReply(400, "Expected an object", state.Now());
        state.refBonusDetail = parsed;
    } else {
        if (!parsed.is_array()) return ErrorReply(400, "Expected an array", state.Now());
        for (const Json& entry : parsed) {
            if (!entry.is_object() || !entry.contains("imageId") || !entry["imageId"].is_string())
                return ErrorReply(400, "Each template needs an imageId", state.Now());
            const std::string id = entry["imageId"].get<std::string>();
            // An image id without a picture gets the sample one, so the picture route can serve
            // it; a picture already stored under that id is kept.
            if (!state.pictures.count(id)) state.pictures[id] = state.pictures[kSamplePictureId];
        }
        // Reached once each entry has passed, so a refused list leaves the earlier templates in
        // place. The new list replaces the old one, and [] clears it.
        state.marketingTemplates = parsed;
    }
    return JsonReply(200, Json::object());
}

}  // namespace devserver
