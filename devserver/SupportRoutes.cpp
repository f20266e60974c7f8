#include <algorithm>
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

bool KnownTicketType(const std::string& type) {
    for (const auto& [key, text] : kTicketTypes)
        if (type == key) return true;
    return false;
}

constexpr std::pair<const char*, const char*> kStatuses[] = {{"IN_PROGRESS", "In Progress"},
                                                             {"WONT_DO", "Won't Do"},
                                                             {"RESOLVED", "Resolved"},
                                                             {"OPEN", "Open"}};
// Kept with each ticket, never sent: staff messages the player has not read.
constexpr const char* kUnread = "_playerUnread";

Json Message(const std::string& name, const std::string& requesterId, const std::string& text,
             int64_t at, const char* requesterType, Json attachments = Json::array()) {
    return {{"name", name},         {"requesterId", requesterId},     {"chat", text},
            {"createdAt", at},      {"requesterType", requesterType}, {"attachments", attachments}};
}

Json NewTicket(State& state, const Player& player, const std::string& type,
               const std::string& title, const std::string& status, int64_t at) {
    const std::string number = std::to_string(state.supportTickets.size() + 1001);
    return {{"createdAt", at},
            {"updatedAt", at},
            {"createdBy", player.id},
            {"updatedBy", nullptr},
            {"deleted", false},
            {"id", "ticket-" + number},
            {"ticketId", "TK" + number},
            {"ticketOwnerId", player.id},
            {"ticketOwnerType", "PLAYER"},
            {"assignedId", nullptr},
            {"ticketType", type},
            {"status", status},
            {"priority", "MEDIUM"},
            {"title", title},
            {"chatHistories", Json::array()},
            {"resolvedDate", nullptr},
            {"assignedTo", nullptr},
            {"resolvedBy", nullptr},
            {"ownerName", kLobbyOwnerName},
            {"playerName", player.displayName},
            {"playerId", player.playerId},
            {"tags", nullptr},
            {kUnread, 0}};
}

// The demo player's tickets so far: two open (one in progress, with an unread staff reply
// carrying a picture) and one resolved.
void SeedTickets(State& state, const Player& player) {
    if (player.playerId != kDemoPlayerId || state.seededTicketOwners.count(player.id)) return;
    state.seededTicketOwners.insert(player.id);
    const int64_t now = state.Now();
    const int64_t hour = 3'600'000;
    Json open = NewTicket(state, player, "TRANSACTION", "Deposit not showing", "OPEN", now - 5 * hour);
    open["chatHistories"].push_back(Message(player.displayName, player.id,
                                            "My deposit from this morning is missing.",
                                            now - 5 * hour, "PLAYER"));
    state.supportTickets.push_back(open);
    Json progress =
        NewTicket(state, player, "ISSUE", "Bonus not credited", "IN_PROGRESS", now - 30 * hour);
    progress["chatHistories"].push_back(Message(player.displayName, player.id,
                                                "The daily bonus did not arrive.",
                                                now - 30 * hour, "PLAYER"));
    progress["chatHistories"].push_back(
        Message("Support", player.parentUserId, "We are looking into it; see the screen attached.",
                now - 2 * hour, "USER",
                Json::array({{{"id", kSamplePictureId},
                              {"name", "bonus.png"},
                              {"originalName", "bonus.png"},
                              {"contentType", "image/png"}}})));
    progress["updatedAt"] = now - 2 * hour;
    progress[kUnread] = 1;
    state.supportTickets.push_back(progress);
    Json resolved =
        NewTicket(state, player, "FEEDBACK", "Password reset", "RESOLVED", now - 72 * hour);
    resolved["chatHistories"].push_back(Message(player.displayName, player.id,
                                                "I could not reset my password.", now - 72 * hour,
                                                "PLAYER"));
    resolved["chatHistories"].push_back(Message("Support", player.parentUserId,
                                                "Fixed: the reset mail works again.",
                                                now - 70 * hour, "USER"));
    resolved["updatedAt"] = now - 70 * hour;
    state.supportTickets.push_back(resolved);
}

// What the player sees of a ticket.
Json Shown(const Json& ticket) {
    Json out = ticket;
    out.erase(kUnread);
    return out;
}

// Another player's ticket is "not found": a 403 would end the asking client's session.
Json* OwnTicket(State& state, const Player& player, const std::string& id) {
    SeedTickets(state, player);
    for (auto& ticket : state.supportTickets)
        if (ticket["id"] == id && ticket["ticketOwnerId"] == player.id) return &ticket;
    return nullptr;
}

Reply ListTickets(State& state, const ApiRequest& request, const Player& player) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"directionId", Kind::Text},
                                          {"pageNumber", Kind::Integer},
                                          {"pageSize", Kind::Integer},
                                          {"sortById", Kind::Text}}))
        return MalformedReply(state.Now());
    SeedTickets(state, player);
    std::vector<std::string> statuses;
    if (auto it = body->find("ticketStatus"); it != body->end() && it->is_array())
        for (const auto& s : *it)
            if (s.is_string()) statuses.push_back(s.get<std::string>());
    std::string sortBy = TextField(*body, "sortById");
    if (sortBy != "createdAt") sortBy = "updatedAt";
    const bool descending = TextField(*body, "directionId") == "DESC";
    std::vector<const Json*> own;
    for (const auto& ticket : state.supportTickets) {
        if (ticket["ticketOwnerId"] != player.id) continue;
        const std::string status = ticket["status"].get<std::string>();
        if (!statuses.empty() &&
            std::find(statuses.begin(), statuses.end(), status) == statuses.end())
            continue;
        own.push_back(&ticket);
    }
    std::stable_sort(own.begin(), own.end(), [&](const Json* a, const Json* b) {
        const int64_t x = (*a)[sortBy].get<int64_t>(), y = (*b)[sortBy].get<int64_t>();
        return descending ? x > y : x < y;
    });
    const int64_t page = std::max<int64_t>(IntegerField(*body, "pageNumber", 0), 0);
    const int64_t size = std::clamp<int64_t>(IntegerField(*body, "pageSize", 50), 1, 100);
    Json data = Json::array();
    for (size_t i = size_t(page * size); i < own.size() && data.size() < size_t(size); ++i) {
        Json row = Shown(*own[i]);
        row["playerInfo"] = {{"primaryId", player.id},
                             {"playerId", player.playerId},
                             {"fullName", player.firstName + " " + player.lastName},
                             {"displayName", player.displayName},
                             {"parent", {{"userId", player.parentUserId},
                                         {"username", player.parentUsername}}},
                             {"unreadCount", (*own[i])[kUnread]}};
        data.push_back(row);
    }
    const int64_t total = int64_t(own.size());
    return JsonReply(200, {{"data", data},
                           {"metaData",
                            {{"totalElements", total}, {"totalPages", (total + size - 1) / size}}}});
}

Reply NotFound(State& state) {
    return ErrorReply(404, "Support ticket not found", state.Now());
}

bool Closed(const Json& ticket) {
    return ticket["status"] == "WONT_DO" || ticket["status"] == "RESOLVED";
}

Json AttachmentsOf(const RequestJson& body) {
    Json list = Json::array();
    if (auto it = body.find("attachments"); it != body.end() && it->is_array())
        for (const auto& a : *it)
            if (a.is_object())
                list.push_back({{"id", TextField(a, "id")},
                                {"name", TextField(a, "name")},
                                {"originalName", TextField(a, "originalName")},
                                {"contentType", TextField(a, "contentType")}});
    return list;
}

Reply Reply_(State& state, const ApiRequest& request, const Player& player) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"chat", Kind::Text}, {"supportTicketId", Kind::Text}}))
        return MalformedReply(state.Now());
    Json* ticket = OwnTicket(state, player, TextField(*body, "supportTicketId"));
    if (!ticket) return NotFound(state);
    if (Closed(*ticket)) return ErrorReply(400, "The ticket is closed", state.Now());
    if (IsBlank(TextField(*body, "chat")))
        return ErrorReply(400, "VALIDATION ERROR", state.Now(),
                          Json{{"chat", "Message must not be blank"}});
    const int64_t now = state.Now();
    (*ticket)["chatHistories"].push_back(Message(player.displayName, player.id,
                                                 TextField(*body, "chat"), now, "PLAYER",
                                                 AttachmentsOf(*body)));
    (*ticket)["updatedAt"] = now;
    return JsonReply(200, Shown(*ticket));
}

Reply CreateTicket(State& state, const ApiRequest& request, const Player& player) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"description", Kind::Text},
                                          {"ticketType", Kind::Text},
                                          {"title", Kind::Text}})) {
        return MalformedReply(state.Now());
    }
    Json fieldErrors;
    const std::string title = TextField(*body, "title");
    const std::string description = TextField(*body, "description");
    const std::string type = TextField(*body, "ticketType");
    if (IsBlank(title)) fieldErrors["title"] = "Title must not be blank";
    if (IsBlank(description)) fieldErrors["description"] = "Description must not be blank";
    if (!KnownTicketType(type)) fieldErrors["ticketType"] = "Unknown ticket type";
    if (!fieldErrors.empty())
        return ErrorReply(400, "VALIDATION ERROR", state.Now(), std::move(fieldErrors));
    SeedTickets(state, player);
    const int64_t now = state.Now();
    Json ticket = NewTicket(state, player, type, title, "OPEN", now);
    ticket["chatHistories"].push_back(Message(player.displayName, player.id, description, now,
                                              "PLAYER", AttachmentsOf(*body)));
    state.supportTickets.push_back(ticket);
    return JsonReply(200, Shown(ticket));
}

}  // namespace

void AddSupportRoutes(Router& router, State& state) {
    router.Add("GET", "support/v1/enum/key/SupportTicketType",
               WithPlayer(state, [](const ApiRequest&, Player&) {
                   Json data = Json::object();
                   for (const auto& [key, text] : kTicketTypes) data[key] = text;
                   return JsonReply(200, {{"data", data}});
               }));
    router.Add("POST", "support/v1/support-request/add",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return CreateTicket(state, request, player);
               }));
    router.Add("GET", "support/v1/enum/key/Status",
               WithPlayer(state, [](const ApiRequest&, Player&) {
                   Json data = Json::object();
                   for (const auto& [key, text] : kStatuses) data[key] = text;
                   return JsonReply(200, {{"data", data}});
               }));
    router.Add("POST", "support/v1/support-request/get-tickets",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return ListTickets(state, request, player);
               }));
    router.Add("POST", "support/v1/support-request/support-ticket-chat",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return Reply_(state, request, player);
               }));
    router.Add("GET", "support/v1/support-request/message/unread-count",
               WithPlayer(state, [&state](const ApiRequest&, Player& player) {
                   SeedTickets(state, player);
                   int64_t total = 0;
                   for (const auto& t : state.supportTickets)
                       if (t["ticketOwnerId"] == player.id) total += t[kUnread].get<int64_t>();
                   return Reply{200, std::to_string(total)};
               }));
    router.Add("GET", "support/v1/support-request/message/read-all",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   auto it = request.query.find("supportRequestId");
                   Json* ticket = it == request.query.end()
                                      ? nullptr
                                      : OwnTicket(state, player, it->second);
                   if (!ticket) return NotFound(state);
                   Json list = Json::array();
                   for (const auto& m : (*ticket)["chatHistories"])
                       if (m["requesterType"] == "USER")
                           list.push_back({{"id", (*ticket)["id"]}, {"chat", m["chat"]}});
                   (*ticket)[kUnread] = 0;
                   return JsonReply(200, list);
               }));
    router.Add("GET", "support/v1/support-request/{id}",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   Json* ticket = OwnTicket(state, player, request.pathParams.at("id"));
                   if (!ticket) return NotFound(state);
                   return JsonReply(200, Shown(*ticket));
               }));
}

Reply SupportControl(State& state, const std::string& text) {
    auto body = ParseObject(text);
    if (!body || !FieldsHaveKinds(*body, {{"ticket", Kind::Text},
                                          {"text", Kind::Text},
                                          {"status", Kind::Text},
                                          {"player", Kind::Text}}))
        return MalformedReply(state.Now());
    const std::string who = TextField(*body, "player");
    Player* player = state.accounts.FindByLogin(who.empty() ? kDemoPlayerId : who);
    if (!player) return ErrorReply(404, "No such player", state.Now());
    SeedTickets(state, *player);
    Json* ticket = nullptr;
    const std::string id = TextField(*body, "ticket");
    for (auto& t : state.supportTickets)
        if (t["ticketOwnerId"] == player->id && (t["id"] == id || t["ticketId"] == id)) ticket = &t;
    if (!ticket) return NotFound(state);
    const std::string status = TextField(*body, "status");
    if (!status.empty()) {
        bool known = false;
        for (const auto& [key, name] : kStatuses) known = known || status == key;
        if (!known) return ErrorReply(400, "Unknown status", state.Now());
        (*ticket)["status"] = status;
    }
    const std::string reply = TextField(*body, "text");
    if (!reply.empty()) {
        (*ticket)["chatHistories"].push_back(
            Message("Support", player->parentUserId, reply, state.Now(), "USER"));
        (*ticket)[kUnread] = (*ticket)[kUnread].get<int64_t>() + 1;
    }
    (*ticket)["updatedAt"] = state.Now();
    return JsonReply(200, {{"ticket", (*ticket)["id"]}, {"status", (*ticket)["status"]}});
}

}  // namespace devserver
