/*
 * Lets a signed-in player list the ticket types and open a support ticket. Both routes go through
 * WithPlayer, so the handlers run only once a player has been found. CreateTicket checks the body,
 * builds the whole ticket as one JSON record, appends it to state.supportTickets and sends the
 * same record back.
 */
#include <string>

#include "devserver/RequestBody.h"
#include "devserver/Routes.h"

namespace devserver {

namespace {

// The ticket types: key and the text the player sees.
constexpr std::pair<const char*, const char*> kTicketTypes[] = {{"ISSUE", "Issue"},
                                                                {"REVIEW", "Review"},
                                                                {"TRANSACTION", "Transaction"},
                                                                {"FEEDBACK", "Feedback"}};

// Compares whole keys with case, so "issue" and "" are both unknown.
bool KnownTicketType(const std::string& type) {
    for (const auto& [key, text] : kTicketTypes)
        if (type == key) return true;
    return false;
}

Reply CreateTicket(State& state, const ApiRequest& request, const Player& player) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"description", Kind::Text},
                                          {"ticketType", Kind::Text},
                                          {"title", Kind::Text}})) {
        return MalformedReply(state.Now());
    }
    // Starts as null, which counts as empty; the first assignment turns it into an object. All
    // three fields are tested before the reply, so a request with every one wrong gets three
    // messages at once.
    Json fieldErrors;
    const std::string title = TextField(*body, "title");
    const std::string description = TextField(*body, "description");
    const std::string type = TextField(*body, "ticketType");
    if (IsBlank(title)) fieldErrors["title"] = "Title must not be blank";
    if (IsBlank(description)) fieldErrors["description"] = "Description must not be blank";
    if (!KnownTicketType(type)) fieldErrors["ticketType"] = "Unknown ticket type";
    if (!fieldErrors.empty())
        return ErrorReply(400, "VALIDATION ERROR", state.Now(), std::move(fieldErrors));
    // Read once so the ticket and its first message carry the same time.
    const int64_t now = state.Now();
    // Taken before the push, so the count is of earlier tickets: with none the ids are ticket-1001
    // and TK1001, with two they end in 1003. The numbering relies on tickets staying in the list.
    const std::string number = std::to_string(state.supportTickets.size() + 1001);
    // The description has no field of its own; it becomes the first entry of chatHistories,
    // written by the player.
    Json ticket = {{"createdAt", now},
                   {"updatedAt", now},
                   {"createdBy", player.id},
                   {"updatedBy", nullptr},
                   {"deleted", false},
                   {"id", "ticket-" + number},
                   {"ticketId", "TK" + number},
                   {"ticketOwnerId", player.id},
                   {"ticketOwnerType", "PLAYER"},
                   {"assignedId", nullptr},
                   {"ticketType", type},
                   {"status", "OPEN"},
                   {"priority", "MEDIUM"},
                   {"title", title},
                   {"chatHistories", Json::array({{{"name", player.displayName},
                                                   {"requesterId", player.id},
                                                   {"chat", description},
                                                   {"createdAt", now},
                                                   {"requesterType", "PLAYER"},
                                                   {"attachments", Json::array()}}})},
                   {"resolvedDate", nullptr},
                   {"assignedTo", nullptr},
                   {"resolvedBy", nullptr},
                   {"ownerName", kLobbyOwnerName},
                   {"playerName", player.displayName},
                   {"playerId", player.playerId},
                   {"tags", nullptr}};
    state.supportTickets.push_back(ticket);
    return JsonReply(200, ticket);
}

}  // namespace

void AddSupportRoutes(Router& router, State& state) {
    router.Add("GET", "support/v1/enum/key/SupportTicketType",
               WithPlayer(state, [](const ApiRequest&, Player&) {
                   // An object keyed by type, so data.ISSUE is "Issue". It is filled from the
                   // table CreateTicket checks against, so a type added there is both offered and
                   // accepted.
                   Json data = Json::object();
                   for (const auto& [key, text] : kTicketTypes) data[key] = text;
                   return JsonReply(200, {{"data", data}});
               }));
    router.Add("POST", "support/v1/support-request/add",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return CreateTicket(state, request, player);
               }));
}

}  // namespace devserver
