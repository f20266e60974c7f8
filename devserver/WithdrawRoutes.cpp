/*
 * Handles redeeming sweep tokens: reading the withdrawable amount, filing a request and listing
 * past ones. Withdraw runs its checks before it changes anything, then takes the sum from the
 * player and appends to state.withdrawals, which Search filters and pages. The minimum and the
 * allowed providers are read from the shop's settings on each request. WithdrawControl stands
 * apart: it can set a player's withdrawable amount or raise failNextWithdraw, which the next
 * request to pass the checks uses up.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "devserver/RequestBody.h"
#include "devserver/Routes.h"

namespace devserver {

namespace {

// 1,000,000,000.00 in tokens. It keeps amount + tip far below the int64_t limit and every accepted
// cent value exact in a double.
constexpr int64_t kMaxWithdrawCents = 100'000'000'000;
constexpr int64_t kMaxPageSize = 100;

// A decimal amount as whole cents, or -1 when it is not a number of at most two decimals
// from 0 up to the cap.
int64_t ExactCents(const RequestJson& value) {
    // A number sent as text, such as "20", is refused too. Callers test for a result below 0,
    // which no accepted amount gives.
    if (!value.is_number()) return -1;
    const double amount = value.get<double>();
    if (!std::isfinite(amount) || amount < 0 || amount * 100 > double(kMaxWithdrawCents)) return -1;
    const double scaled = amount * 100;
    const double whole = std::round(scaled);
    // Decimals are rarely exact in a double: 0.29 * 100 comes out just under 29, and a plain cast
    // would give 28. Rounding gives 29 and the tiny gap passes, while 20.005 lands about half a
    // cent off and is refused.
    if (std::fabs(scaled - whole) > 1e-6) return -1;
    return int64_t(whole);
}

// A flag of the lobby's settings record.
bool Setting(const State& state, const char* name) {
    auto it = state.shop.settings.find(name);
    return it != state.shop.settings.end() && it->is_boolean() && it->get<bool>();
}

int64_t MinimumCents(const State& state) {
    // The setting is in tokens, so 20 becomes 2,000 cents. Missing or not a number means no
    // minimum, and a negative one is raised to 0.
    auto it = state.shop.settings.find("minimumAmountWithdrawal");
    return it != state.shop.settings.end() && it->is_number()
               ? std::max<int64_t>(0, std::llround(it->get<double>() * 100))
               : 0;
}

// A provider needs both a known name and its own switch turned on; any other name, the empty one
// included, is refused.
bool ProviderAllowed(const State& state, const std::string& provider) {
    return (provider == "SKRILL" && Setting(state, "skrillWithdraw")) ||
           (provider == "BANK_ACCOUNT" && Setting(state, "bankAccountWithdraw")) ||
           (provider == "CASH_APP" && Setting(state, "cashAppWithdraw"));
}

Json LobbyRecord(const Player& player) {
    return {{"id", player.lobbyId},
            {"code", player.lobbyCode},
            {"name", player.lobbyName},
            {"lobbyType", "ONLINE"},
            {"url", ""},
            {"description", ""},
            {"location", Json::array()}};
}

// player must be the owner of w, since the ids, lobby and Skrill address come from the player's
// record as it is now, not as it was when the request was made.
Json WithdrawalRecord(const Withdrawal& w, const Player& player) {
    Json bank = nullptr;
    if (w.provider == "BANK_ACCOUNT") {
        // The numbers are never shown again, as on a statement.
        bank = {{"accountHolderName", w.accountHolderName},
                {"accountNumber", "****"},
                {"bankName", w.bankName},
                {"routingNumber", "****"}};
    }
    return {{"createdAt", w.createdAt},
            {"updatedAt", w.updatedAt},
            {"createdBy", player.id},
            {"updatedBy", player.id},
            {"deleted", false},
            {"id", w.id},
            {"requestId", w.requestId},
            {"player", PlayerRecord(player, true)},
            {"lobby", LobbyRecord(player)},
            {"skrillAccountEmail", w.provider == "SKRILL" ? player.skrillEmailId : ""},
            {"bankAccountDetails", bank},
            {"paymentProvider", w.provider},
            {"amount", Tokens(w.amountCents)},
            {"sweepTokens", Tokens(w.amountCents)},
            {"withdrawStatus", w.withdrawStatus},
            {"paymentStatus", w.paymentStatus},
            {"paymentResponse", ""},
            {"notes", ""},
            {"attachmentId", nullptr},
            {"approvedDate", nullptr},
            {"approvedBy", nullptr}};
}

Reply Withdrawable(State& state, const ApiRequest& request, const Player& player) {
    if (request.pathParams.at("id") != player.id)
        return ErrorReply(403, "You may only read your own withdrawable amount", state.Now());
    return JsonReply(200, Json(Tokens(player.withdrawableWinningsCents)));
}

Reply Withdraw(State& state, const ApiRequest& request, Player& player) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"paymentProvider", Kind::Text},
                                          {"playerId", Kind::Text},
                                          {"deviceInfo", Kind::Object},
                                          {"bankAccountDetails", Kind::Object}})) {
        return MalformedReply(state.Now());
    }
    if (TextField(*body, "playerId") != player.id)
        return ErrorReply(403, "You may only withdraw from your own account", state.Now());
    const int64_t minimum = MinimumCents(state);
    // A missing amount turns into -1 and is refused like a malformed one, whereas a missing or
    // null tip below means 0.
    const int64_t amount = body->contains("amount") ? ExactCents((*body)["amount"]) : -1;
    if (amount < 0) return Rejected(state, "amount", "Amount must have at most two decimals");
    const int64_t tip = body->contains("tipTokens") && !(*body)["tipTokens"].is_null()
                            ? ExactCents((*body)["tipTokens"])
                            : 0;
    if (tip < 0) return Rejected(state, "tipTokens", "Tip must have at most two decimals");
    // The tip does not help to reach the minimum: with 2,000 set, 1,900 plus a tip of 200 is
    // refused.
    if (amount < minimum) {
        return ErrorReply(
            400, "The least you can redeem is " + Json(Tokens(minimum)).dump() + " sweep tokens",
            state.Now());
    }
    // This test and the next look at amount plus tip because that sum is later taken from both
    // figures; together they keep either from going below 0.
    if (amount + tip > player.withdrawableWinningsCents)
        return ErrorReply(400, "The amount is more than you can redeem", state.Now());
    if (amount + tip > player.current.sweepTokenCents)
        return ErrorReply(400, "Not enough sweep tokens", state.Now());
    const std::string provider = TextField(*body, "paymentProvider");
    if (!ProviderAllowed(state, provider))
        return ErrorReply(400, "This withdraw option is not available", state.Now());
    if (Setting(state, "kycRequired")) {
        const bool contact = player.emailVerified || player.phoneVerified;
        if (!contact || !player.kycVerified) {
            return ErrorReply(400, "Please verify your identity and contact details first",
                              state.Now());
        }
    }
    Withdrawal w;
    if (provider == "BANK_ACCOUNT") {
        auto details = body->find("bankAccountDetails");
        if (details == body->end() || !details->is_object())
            return Rejected(state, "bankAccountDetails", "Bank details are required");
        // All four details must be filled in, yet only the holder and bank names are copied into
        // w; the two numbers are not stored with the request.
        for (const char* field :
             {"accountHolderName", "accountNumber", "bankName", "routingNumber"})
            if (IsBlank(TextField(*details, field)))
                return Rejected(state, "bankAccountDetails", "Every bank detail is required");
        w.accountHolderName = Trimmed(TextField(*details, "accountHolderName"));
        w.bankName = Trimmed(TextField(*details, "bankName"));
    }
    w.id = state.accounts.NewRecordId();
    // Counts the requests already stored, so the first is WD100001; it has to be read before the
    // push below.
    w.requestId = "WD" + std::to_string(100001 + state.withdrawals.size());
    w.playerKey = player.id;
    w.provider = provider;
    w.amountCents = amount;
    w.tipCents = tip;
    w.createdAt = w.updatedAt = state.Now();
    // The flag works once. A request refused by an earlier check never gets here, so it stays set
    // for the next one that does.
    if (state.failNextWithdraw) {
        // The payment service did not take it: nothing moves.
        state.failNextWithdraw = false;
        w.withdrawStatus = "FAILED";
        w.paymentStatus = "FAILED";
    } else {
        w.withdrawStatus = "PENDING";
        w.paymentStatus = "PENDING";
        // Taken at once, while still PENDING: 2,000 withdrawable with a request for 1,500 and a
        // tip of 100 leaves 400.
        player.current.sweepTokenCents -= amount + tip;
        player.withdrawableWinningsCents -= amount + tip;
    }
    // A FAILED request is stored and answered with 200 as well; the client learns of it from the
    // status fields.
    state.withdrawals.push_back(w);
    return JsonReply(200, WithdrawalRecord(w, player));
}

Reply Search(State& state, const ApiRequest& request, const Player& player) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"text", Kind::Text},
                                          {"pageNumber", Kind::Integer},
                                          {"pageSize", Kind::Integer},
                                          {"directionId", Kind::Text},
                                          {"playerId", Kind::Text},
                                          {"paymentProvider", Kind::Text},
                                          {"withdrawStatus", Kind::Text}})) {
        return MalformedReply(state.Now());
    }
    const std::string playerId = TextField(*body, "playerId");
    if (!playerId.empty() && playerId != player.id)
        return ErrorReply(403, "You may only list your own requests", state.Now());
    const int64_t pageNumber = IntegerField(*body, "pageNumber", 0);
    const int64_t pageSize = IntegerField(*body, "pageSize", 10);
    if (pageNumber < 0 || pageSize < 1 || pageSize > kMaxPageSize)
        return Rejected(state, "pageSize", "Pages are numbered from 0 and hold 1 to 100");
    const std::string provider = TextField(*body, "paymentProvider");
    const std::string status = TextField(*body, "withdrawStatus");
    // Pointers into state.withdrawals, good only while nothing is added to it; this call adds
    // nothing.
    std::vector<const Withdrawal*> mine;
    for (const Withdrawal& w : state.withdrawals)
        if (w.playerKey == player.id && (provider.empty() || provider == w.provider) &&
            (status.empty() || status == w.withdrawStatus))
            mine.push_back(&w);
    // Requests are stored oldest first, so any direction other than exactly ASC gives the newest
    // first.
    if (TextField(*body, "directionId") != "ASC") std::reverse(mine.begin(), mine.end());
    Json data = Json::array();
    // With 23 matches and pages of 10, page 2 starts at 20 and holds three rows; page 5 is held to
    // 23 and comes back empty.
    const size_t first = size_t(std::min<int64_t>(pageNumber * pageSize, int64_t(mine.size())));
    for (size_t i = first; i < mine.size() && i < first + size_t(pageSize); ++i)
        data.push_back(WithdrawalRecord(*mine[i], player));
    // Counts the matches on all pages. The page count rounds up: 23 matches make (23 + 9) / 10 = 3
    // pages, and none make 0.
    const int64_t total = int64_t(mine.size());
    return JsonReply(
        200, {{"data", data},
              {"metaData",
               {{"totalElements", total}, {"totalPages", (total + pageSize - 1) / pageSize}}}});
}

}  // namespace

// Every refusal comes before the first change, so a call that fails leaves both the amount and the
// flag as they were.
Reply WithdrawControl(State& state, const std::string& text) {
    auto body = ParseObject(text);
    if (!body || !FieldsHaveKinds(*body, {{"paymentStatus", Kind::Text},
                                          {"player", Kind::Text},
                                          {"withdrawableCents", Kind::Integer}})) {
        return MalformedReply(state.Now());
    }
    const std::string status = TextField(*body, "paymentStatus");
    if (!status.empty() && status != "FAILED")
        return Rejected(state, "paymentStatus", "Only FAILED can be forced");
    if (body->contains("withdrawableCents")) {
        const int64_t cents = IntegerField(*body, "withdrawableCents", -1);
        if (cents < 0 || cents > kMaxWithdrawCents)
            return Rejected(state, "withdrawableCents", "Amounts must be whole cents from 0");
        const std::string login = TextField(*body, "player");
        Player* player = state.accounts.FindByLogin(login.empty() ? kDemoPlayerId : login);
        if (!player) return ErrorReply(404, "No player " + login, state.Now());
        // Only this figure changes; the sweep balance stays, so Withdraw can still refuse with
        // "Not enough sweep tokens".
        player->withdrawableWinningsCents = cents;
    }
    // Leaving paymentStatus out does not clear a failure set earlier.
    if (status == "FAILED") state.failNextWithdraw = true;
    return JsonReply(200, Json::object());
}

// WithPlayer supplies the player, and the handlers compare any id the client sends against it.
// WithdrawControl is not among these routes and gets its body as plain text from its caller.
void AddWithdrawRoutes(Router& router, State& state) {
    router.Add("POST", "player/v1/withdraw/withdrawable/{id}",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return Withdrawable(state, request, player);
               }));
    router.Add("POST", "player/v1/withdraw",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return Withdraw(state, request, player);
               }));
    router.Add("POST", "player/v1/withdraw/search",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return Search(state, request, player);
               }));
}

}  // namespace devserver
