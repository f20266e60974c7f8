/*
 * Holds the shop's demo catalogue and answers the game's purchase requests, and also plays the
 * payment provider's hosted pages. A purchase starts in Initiate, which prices a package and
 * stores a Pending payment under its transaction id, then hands the browser a link that carries
 * only a session key. The hosted page finds the payment by that key; its Pay link marks the
 * payment Paid and credits the player, and the browser is redirected to the return page. The game
 * then asks Status, which succeeds only once the payment is Paid. Direct sessions share the same
 * pages but have no payment record and credit nobody. All of it works on the one Shop inside
 * State, which ShopControl can adjust while the server runs.
 */
#include <cinttypes>
#include <cstdio>

#include "devserver/RequestBody.h"
#include "devserver/Routes.h"
#include "devserver/Shop.h"

namespace devserver {

// A seed of 0 means a fresh one from random_device, so only a nonzero seed makes the session keys
// repeat from run to run. The package fields are positional: after the type come list price,
// reduced price, game token grant and sweep token grant, all in cents.
Shop::Shop(uint64_t seed) : random(seed ? seed : std::random_device{}()) {
    // Out of price order, so the shop's own ordering shows; Gold and Silver cost the same.
    packages = {
        {"pkg-gold", "Gold Pack", "GOLD", "REGULAR", 1999, 0, 2'000'000, 1'000},
        {"pkg-weekend", "Weekend Special", "WEEKEND", "CUSTOM", 4999, 2999, 6'000'000, 3'000},
        {"pkg-starter", "Starter Pack", "STARTER", "REGULAR", 999, 0, 1'000'000, 500},
        {"pkg-silver", "Silver Pack", "SILVER", "REGULAR", 1999, 1499, 1'500'000, 800},
        {"pkg-lucky", "Lucky Bundle", "LUCKY", "custom", 2999, 0, 3'000'000, 1'500},
    };
    // SAVE20 has no package id and so fits every package, while GOLD10 fits only pkg-gold; between
    // them they cover both branches of CouponFits.
    coupons = {{"SAVE20", 20, ""}, {"GOLD10", 10, "pkg-gold"}};
    // The JSON type of each value matters as well as the value: ShopControl accepts a replacement
    // only of the same type, so the amounts are written as 50.0 and not 50.
    settings = {{"createdAt", 0},
                {"updatedAt", 0},
                {"createdBy", "lobby-admin"},
                {"updatedBy", "lobby-admin"},
                {"deleted", false},
                {"amount", 1.0},
                {"sweepTokens", 1.0},
                {"minimumAmountWithdrawal", 50.0},
                {"withdrawApprovalRequired", 500.0},
                {"perTransactionLimit", 1000.0},
                {"perDayTransactionLimit", 2000.0},
                {"withdrawFromWinOnly", true},
                {"kycRequired", false},
                {"skrillPurchase", true},
                {"bankAccountPurchase", true},
                {"cashAppPurchase", true},
                {"skrillWithdraw", true},
                {"bankAccountWithdraw", true},
                {"cashAppWithdraw", true},
                {"isDailyBonusExpirable", true},
                {"paySafePurchase", false},
                {"paySafeWithdraw", false},
                {"verifiedPlayers", false}};
    cashAppId = "$VeloraSlots";
    qrCodeImageId = kCashAppQrPictureId;
}

// The pointer goes into the packages vector, so it holds only until that vector is changed; an
// unknown id gives null, which callers must check.
const ShopPackage* Shop::FindPackage(const std::string& id) const {
    for (const ShopPackage& package : packages)
        if (package.id == id) return &package;
    return nullptr;
}

int64_t Shop::PayableCents(const ShopPackage& package) {
    // Silver (list 1999, reduced 1499) costs 1499, and Gold (reduced 0) costs its list price of
    // 1999. A reduced price equal to or above the list price is ignored, so a discount can never
    // raise what is paid.
    return package.discountCents > 0 && package.discountCents < package.amountCents
               ? package.discountCents
               : package.amountCents;
}

std::string Shop::NewSessionKey() {
    // Two 64-bit draws, each padded to 16 hex digits, make 32 characters plus the terminator. The
    // zero padding keeps the length fixed, and hex digits need no escaping in a URL or an HTML
    // attribute.
    char key[33];
    std::snprintf(key, sizeof key, "%016" PRIx64 "%016" PRIx64, random(), random());
    return key;
}

namespace {

// Sends the list price and the reduced price side by side and leaves the choice between them to
// the reader; a discountAmount of 0 means there is none. The type goes out exactly as stored, so
// both "CUSTOM" and "custom" reach the client.
Json PackageRecord(const ShopPackage& p) {
    return {{"createdAt", 0},
            {"updatedAt", 0},
            {"createdBy", "lobby-admin"},
            {"updatedBy", nullptr},
            {"deleted", false},
            {"id", p.id},
            {"name", p.name},
            {"code", p.code},
            {"amount", Tokens(p.amountCents)},
            {"sweepToken", Tokens(p.sweepTokenCents)},
            {"gameToken", Tokens(p.gameTokenCents)},
            {"description", p.name + " of " + kLobbyName},
            {"discountAmount", Tokens(p.discountCents)},
            {"type", p.type}};
}

// The match is exact, including case: "save20" finds nothing. Both callers trim the typed code
// first.
const Coupon* FindCoupon(const Shop& shop, const std::string& code) {
    for (const Coupon& coupon : shop.coupons)
        if (coupon.code == code) return &coupon;
    return nullptr;
}

bool CouponFits(const Coupon& coupon, const ShopPackage& package) {
    return coupon.packageId.empty() || coupon.packageId == package.id;
}

int64_t AfterCoupon(int64_t cents, const Coupon& coupon) {
    // Adding 50 before dividing rounds the reduction to the nearest cent, with halves going to the
    // player. SAVE20 on 1999 gives (39980 + 50) / 100 = 400 off, so 1599; GOLD10 on 1999 gives 200
    // off, so 1799.
    return cents - (cents * coupon.percent + 50) / 100;
}

// The address the player's browser reached this server by; the pages link back to it.
std::string Origin(const ApiRequest& request) {
    // The Host header brings the port along with the name, which the links need because the server
    // may be listening on any free port.
    const std::string host = request.Header("Host");
    return "http://" + (host.empty() ? std::string("127.0.0.1") : host) + "/";
}

// Title and body go into the markup as they are, so text that comes from a request must pass
// through Escaped first.
Reply Page(const std::string& title, const std::string& body) {
    return Reply{200,
                 "<!DOCTYPE html><html><head><title>" + title + "</title></head><body>" + body +
                     "</body></html>",
                 "text/html;charset=UTF-8"};
}

// A 302 has the browser follow the Location header with a GET, which is how it gets from the
// hosted page to the return page.
Reply Redirect(const std::string& location) {
    return Reply{302, "", "text/html;charset=UTF-8", {{"Location", location}}};
}

// Only quotes a price and stores nothing; Initiate works the price out again for itself. An
// unknown code is a 400, but a known code for another package is a 200 with couponValid false and
// the price without the coupon: GOLD10 on Silver answers 1499 cents and 0 percent.
Reply CouponValid(State& state, const ApiRequest& request) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"code", Kind::Text}, {"lobbyPackageId", Kind::Text}}))
        return MalformedReply(state.Now());
    const ShopPackage* package = state.shop.FindPackage(TextField(*body, "lobbyPackageId"));
    if (!package) return ErrorReply(400, "Package not found", state.Now());
    const Coupon* coupon = FindCoupon(state.shop, Trimmed(TextField(*body, "code")));
    if (!coupon) return ErrorReply(400, "Invalid coupon code", state.Now());
    const int64_t payable = Shop::PayableCents(*package);
    const bool fits = CouponFits(*coupon, *package);
    return JsonReply(
        200, {{"couponValid", fits},
              {"finalPackageAmount", Tokens(fits ? AfterCoupon(payable, *coupon) : payable)},
              {"discountedPercentage", fits ? double(coupon->percent) : 0.0}});
}

Reply Initiate(State& state, const ApiRequest& request, const Player& player) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"couponCode", Kind::Text},
                                          {"deviceInfo", Kind::Object},
                                          {"deviceType", Kind::Text},
                                          {"lobbyPackageId", Kind::Text},
                                          {"paymentProvider", Kind::Text}})) {
        return MalformedReply(state.Now());
    }
    Shop& shop = state.shop;
    // ShopControl can switch this setting off to test a closed shop. The read as a boolean relies
    // on ShopControl never changing a field's type.
    if (!shop.settings.value("skrillPurchase", false))
        return ErrorReply(400, "Payment page purchases are not available", state.Now());
    if (TextField(*body, "paymentProvider") != "SKRILL")
        return ErrorReply(400, "Unknown payment provider", state.Now());
    const ShopPackage* package = shop.FindPackage(TextField(*body, "lobbyPackageId"));
    if (!package) return ErrorReply(400, "Package not found", state.Now());
    int64_t cents = Shop::PayableCents(*package);
    const std::string code = Trimmed(TextField(*body, "couponCode"));
    if (!code.empty()) {
        const Coupon* coupon = FindCoupon(shop, code);
        // Stricter than CouponValid: an unknown code and a code for another package are both
        // refused here, so no payment is created at a price the player did not expect. An empty
        // code simply means no coupon.
        if (!coupon || !CouponFits(*coupon, *package))
            return ErrorReply(400, "Coupon is not valid for this package", state.Now());
        cents = AfterCoupon(cents, *coupon);
    }
    Payment payment;
    // The counter starts at 5000 and is raised before use, so the first payment is TXN5001.
    payment.id = "TXN" + std::to_string(++shop.lastPaymentNumber);
    payment.playerKey = player.id;
    payment.packageId = package->id;
    payment.couponCode = code;
    payment.session = shop.NewSessionKey();
    // The price is fixed here; the hosted page and Status show this stored amount and do not
    // calculate it again.
    payment.amountCents = cents;
    // The id and session are copied out because the payment is moved into the map before the reply
    // is built.
    const std::string id = payment.id;
    const std::string session = payment.session;
    shop.payments[id] = std::move(payment);
    return JsonReply(200,
                     {{"id", id}, {"handleUrl", Origin(request) + "pay/hosted?sid=" + session}});
}

// Another player's transaction gives null just like an unknown one, so Status and Cancel answer
// the same 404 for both and do not reveal that the id exists.
Payment* PlayersPayment(State& state, const ApiRequest& request, const Player& player) {
    auto it = state.shop.payments.find(request.pathParams.at("id"));
    return it == state.shop.payments.end() || it->second.playerKey != player.id ? nullptr
                                                                                : &it->second;
}

Reply Status(State& state, const ApiRequest& request, const Player& player) {
    const Payment* payment = PlayersPayment(state, request, player);
    if (!payment)
        return ErrorReply(404, "No transaction " + request.pathParams.at("id"), state.Now());
    // Pending and Cancelled get the same 400, so the answer does not tell a payment still open
    // from one given up.
    if (payment->status != PaymentStatus::Paid)
        return ErrorReply(400, "Payment is not completed", state.Now());
    return JsonReply(
        200,
        {{"id", payment->id}, {"status", "SUCCESS"}, {"amount", Tokens(payment->amountCents)}});
}

Reply Cancel(State& state, const ApiRequest& request, const Player& player) {
    Payment* payment = PlayersPayment(state, request, player);
    if (!payment)
        return ErrorReply(404, "No transaction " + request.pathParams.at("id"), state.Now());
    // A paid transaction stays paid because its tokens have already been credited. Cancelling one
    // that is already cancelled succeeds again with the same answer.
    if (payment->status == PaymentStatus::Paid)
        return ErrorReply(400, "A paid transaction cannot be cancelled", state.Now());
    payment->status = PaymentStatus::Cancelled;
    return JsonReply(200, {{"id", payment->id}, {"status", "CANCELLED"}});
}

Payment* BySession(State& state, const std::string& session) {
    // Payments are keyed by transaction id, so finding one by session is a scan; an empty key is
    // turned away first so that a request without a sid matches nothing.
    if (session.empty()) return nullptr;
    for (auto& [id, payment] : state.shop.payments)
        if (payment.session == session) return &payment;
    return nullptr;
}

// Works character by character, so an ampersand it writes itself is never escaped a second time:
// "a<b" becomes "a&lt;b".
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The provider's hosted page: what is paid and two links. No card data is asked for here.
Reply HostedPage(State& state, const ApiRequest& request) {
    const std::string session = QueryValue(request, "sid");
    std::string what;
    if (const Payment* payment = BySession(state, session)) {
        if (payment->status != PaymentStatus::Pending)
            return Page("Payment", "<p>This payment is closed.</p>");
        const ShopPackage* package = state.shop.FindPackage(payment->packageId);
        char amount[32];
        std::snprintf(amount, sizeof amount, "%.2f", Tokens(payment->amountCents));
        what = (package ? package->name : std::string("Package")) + " for $" + amount;
    } else if (auto direct = state.shop.directSessions.find(session);
               direct != state.shop.directSessions.end()) {
        what = "$" + direct->second.amount;
    } else {
        return ErrorReply(404, "No payment session", state.Now());
    }
    // The description is escaped because a direct session's amount is text taken from a request.
    // The session is not, since reaching this line means it equals a key made by NewSessionKey,
    // which is hex digits only.
    return Page("Payment", "<p>" + Escaped(what) + "</p><a href=\"/pay/hosted/pay?sid=" + session +
                               "\">Pay</a> <a href=\"/pay/hosted/cancel?sid=" + session +
                               "\">Cancel</a>");
}

Reply HostedAction(State& state, const ApiRequest& request, bool pay) {
    const std::string session = QueryValue(request, "sid");
    const std::string back = Origin(request) + "pay/return?transaction_id=";
    if (auto direct = state.shop.directSessions.find(session);
        direct != state.shop.directSessions.end()) {
        // The id must be copied before the erase, which destroys the entry the iterator points to.
        // Erasing makes a direct session good for one click: a second one finds no session and
        // gets the 404.
        const std::string id = direct->second.transactionId;
        state.shop.directSessions.erase(direct);
        return Redirect(back + id + (pay ? "&msid=" + state.shop.NewSessionKey() : ""));
    }
    Payment* payment = BySession(state, session);
    if (!payment) return ErrorReply(404, "No payment session", state.Now());
    // A closed payment stops here, so reloading the Pay link neither credits the tokens again nor
    // reopens a cancelled payment.
    if (payment->status != PaymentStatus::Pending)
        return Page("Payment", "<p>This payment is closed.</p>");
    // With payLeavesPending set, this step is skipped but the redirect below still carries an
    // msid, so the browser's return looks like success while Status keeps answering 400.
    if (pay && !state.shop.payLeavesPending) {
        payment->status = PaymentStatus::Paid;
        const ShopPackage* package = state.shop.FindPackage(payment->packageId);
        Player* player = state.accounts.FindById(payment->playerKey);
        // The grant is the package's full one whatever coupon was used: Gold with GOLD10 costs
        // 1799 cents and still adds 2'000'000 game and 1'000 sweep token cents. The purchased
        // totals rise together with the current balance. If the package or player is not found,
        // the payment is Paid but not marked credited.
        if (package && player && !payment->credited) {
            payment->credited = true;
            player->current.gameTokenCents += package->gameTokenCents;
            player->current.sweepTokenCents += package->sweepTokenCents;
            player->purchased.gameTokenCents += package->gameTokenCents;
            player->purchased.sweepTokenCents += package->sweepTokenCents;
        }
    }
    // The presence of an msid is what tells Pay from Cancel in the return address; its value is a
    // new key that is not stored. The Cancel link changes no status itself, so the payment stays
    // Pending until the game calls the cancel route.
    return Redirect(back + payment->id + (pay ? "&msid=" + state.shop.NewSessionKey() : ""));
}

// The direct payment session: a form post answered with the session id as text.
Reply DirectSessionCreate(State& state, const ApiRequest& request) {
    const std::string id = QueryValue(request, "transaction_id");
    const std::string amount = QueryValue(request, "amount");
    // The receiver's e-mail must be present but is not kept; only the transaction id and the
    // amount are stored, the amount as text exactly as sent.
    if (id.empty() || amount.empty() || QueryValue(request, "pay_to_email").empty())
        return Reply{400, "missing field", "text/plain;charset=UTF-8"};
    const std::string session = state.shop.NewSessionKey();
    state.shop.directSessions[session] = {id, amount};
    return Reply{200, session, "text/plain;charset=UTF-8"};
}

}  // namespace

// An empty request changes nothing and returns the current settings, so it also serves as a read.
// Top-level entries that are missing or of the wrong type are skipped silently, whereas an unknown
// key inside settings is an error.
Reply ShopControl(State& state, const std::string& text) {
    auto body = ParseObject(text.empty() ? "{}" : text);
    if (!body) return MalformedReply(state.Now());
    Shop& shop = state.shop;
    if (auto it = body->find("settings"); it != body->end() && it->is_object()) {
        for (const auto& [key, value] : it->items()) {
            auto field = shop.settings.find(key);
            // Types must match exactly, and JSON integers and floating-point numbers are different
            // types: minimumAmountWithdrawal takes 75.0 but refuses 75. New keys cannot be added,
            // so the record keeps the shape the client reads.
            if (field == shop.settings.end() || field->type() != value.type())
                return ErrorReply(400, "No settings field " + key, state.Now());
            *field = value;
        }
    }
    if (auto it = body->find("payLeavesPending"); it != body->end() && it->is_boolean())
        shop.payLeavesPending = it->get<bool>();
    if (auto it = body->find("cashAppId"); it != body->end() && it->is_string())
        shop.cashAppId = it->get<std::string>();
    if (auto it = body->find("qrCodeImageId"); it != body->end() && it->is_string())
        shop.qrCodeImageId = it->get<std::string>();
    return JsonReply(200, shop.settings);
}

// The handlers hold State by reference, so it must outlive the router. Routes wrapped in
// WithPlayer receive the player making the request, which Initiate, Status and Cancel use to tie a
// payment to its owner.
void AddShopRoutes(Router& router, State& state) {
    router.Add("POST", "player/v1/lobby/lobby-withdraw-setting-details",
               WithPlayer(state, [&state](const ApiRequest&, Player&) {
                   return JsonReply(200, state.shop.settings);
               }));
    router.Add("GET", "player/v1/lobby/package/player-assigned",
               WithPlayer(state, [&state](const ApiRequest&, Player&) {
                   Json list = Json::array();
                   // Sent in stored order, which is deliberately not price order, and the same
                   // list goes to every player.
                   for (const ShopPackage& p : state.shop.packages)
                       list.push_back(PackageRecord(p));
                   return JsonReply(200, list);
               }));
    router.Add("POST", "player/v1/lobby/coupon/valid",
               WithPlayer(state, [&state](const ApiRequest& request, Player&) {
                   return CouponValid(state, request);
               }));
    router.Add("GET", "player/v1/player/cash-app-details",
               WithPlayer(state, [&state](const ApiRequest&, Player&) {
                   return JsonReply(200, {{"cashAppId", state.shop.cashAppId},
                                          {"qrCodeImageId", state.shop.qrCodeImageId}});
               }));
    router.Add("POST", "player/v1/payment/initiate",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return Initiate(state, request, player);
               }));
    // The name in braces must stay "id", because PlayersPayment and the 404 replies look it up in
    // pathParams with at, which throws for a missing key.
    router.Add("GET", "player/v1/payment/status/{id}",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return Status(state, request, player);
               }));
    router.Add("PUT", "player/v1/payment/cancel-transaction/{id}",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return Cancel(state, request, player);
               }));
    // The provider's side: reached by the in-app browser, without the game server's
    // credentials.
    router.Add("GET", "pay/hosted",
               [&state](const ApiRequest& request) { return HostedPage(state, request); });
    // Pay and Cancel are GET routes because the hosted page offers them as plain links; both share
    // one handler and differ only in the flag.
    router.Add("GET", "pay/hosted/pay",
               [&state](const ApiRequest& request) { return HostedAction(state, request, true); });
    router.Add("GET", "pay/hosted/cancel",
               [&state](const ApiRequest& request) { return HostedAction(state, request, false); });
    // The page is the same whatever the outcome; the result is carried in the address, as
    // transaction_id and, after Pay, msid.
    router.Add("GET", "pay/return",
               [](const ApiRequest&) { return Page("Payment", "<p>Returning to the game.</p>"); });
    router.Add("POST", "pay/session",
               [&state](const ApiRequest& request) { return DirectSessionCreate(state, request); });
}

}  // namespace devserver
