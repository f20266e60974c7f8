#include <string>

#include "devserver/RequestBody.h"
#include "devserver/Routes.h"

namespace devserver {

namespace {

constexpr int64_t kDayMs = 24LL * 3600 * 1000;
constexpr int64_t kMaxRewardCents = 100'000'000'000;  // 1,000,000,000.00
constexpr size_t kMaxOffers = 100;

// The display names of the bonus actions.
constexpr std::pair<const char*, const char*> kActionNames[] = {
    {"PLAYER_REGISTER", "Welcome Bonus"},
    {"FIRST_TIME_RECHARGE", "First Purchase Bonus"},
    {kCustomDailyLoginBonus, "Daily Login Bonus"},
    {"DAILY_PURCHASE_BONUS", "Daily Purchase Bonus"},
    {"WEEKLY_BONUS", "Weekly Bonus"},
    {kDailyLoginBonus, "Daily Login Bonus"},
    {"PROFILE_VERIFY", "Profile Verification Bonus"},
    {"LEVEL_WISE_REF_BONUS", "Referral Level Bonus"},
    {"FACEBOOK_BINDING", "Facebook Binding Bonus"},
};

int64_t ServerDay(const State& state) {
    return state.Now() / kDayMs;
}

bool IsDaily(const std::string& action) {
    return action == kDailyLoginBonus || action == kCustomDailyLoginBonus;
}

// Both daily keys are one bonus, claimed under the plain key.
std::string ClaimKey(const std::string& action) {
    return IsDaily(action) ? std::string(kDailyLoginBonus) : action;
}

bool ClaimedToday(const State& state, const Player& player, const std::string& action) {
    auto it = state.rewards.claims.find({player.id, ClaimKey(action)});
    return it != state.rewards.claims.end() && it->second.count(ServerDay(state)) > 0;
}

Json TokenRecord(int64_t gameCents, int64_t sweepCents) {
    return {{"gameTokens", Tokens(gameCents)}, {"sweepTokens", Tokens(sweepCents)}};
}

// The offer as the player's list shows it; a daily row takes the daily bonus's state.
BonusOffer Effective(const State& state, const BonusOffer& offer) {
    BonusOffer out = offer;
    if (IsDaily(offer.action)) {
        out.gameTokenCents = state.rewards.dailyGameTokenCents;
        out.sweepTokenCents = state.rewards.dailySweepTokenCents;
        out.eligible = state.rewards.dailyToday && state.rewards.dailyActive &&
                       state.rewards.dailyParentActive;
    }
    return out;
}

Json BonusRow(const State& state, const BonusOffer& raw, const Player& player) {
    const BonusOffer offer = Effective(state, raw);
    return {{"id", offer.id},
            {"token", TokenRecord(offer.gameTokenCents, offer.sweepTokenCents)},
            {"action", offer.action},
            {"isEligible", offer.eligible},
            {"isClaimed", offer.claimed || ClaimedToday(state, player, offer.action)},
            {"playerId", player.id},
            {"name", offer.name},
            {"description", offer.description}};
}

const BonusOffer* FindOffer(const State& state, const std::string& action) {
    for (const BonusOffer& offer : state.rewards.offers)
        if (offer.action == action) return &offer;
    return nullptr;
}

std::optional<std::string> ActionOf(const ApiRequest& request) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"action", Kind::Text}})) return std::nullopt;
    return Trimmed(TextField(*body, "action"));
}

Reply DailyDetails(State& state, const Player& player) {
    const Rewards& r = state.rewards;
    if (!r.dailyToday) return ErrorReply(404, "There is no daily bonus today", state.Now());
    return JsonReply(200, {{"id", "bonus-daily-login"},
                           {"token", TokenRecord(r.dailyGameTokenCents, r.dailySweepTokenCents)},
                           {"name", "Daily Login Bonus"},
                           {"action", kDailyLoginBonus},
                           {"description", "Come back every day for free tokens."},
                           {"active", r.dailyActive},
                           {"recurringBonus", true},
                           {"validUpTo", nullptr},
                           {"isExpirable", false},
                           {"isClaimed", ClaimedToday(state, player, kDailyLoginBonus)},
                           {"parentActive", r.dailyParentActive}});
}

Reply BonusDetail(State& state, const ApiRequest& request, const Player& player) {
    auto action = ActionOf(request);
    if (!action) return MalformedReply(state.Now());
    if (IsDaily(*action)) return DailyDetails(state, player);
    const BonusOffer* offer = FindOffer(state, *action);
    if (!offer) return ErrorReply(404, "No bonus " + *action, state.Now());
    return JsonReply(200,
                     {{"id", offer->id},
                      {"token", TokenRecord(offer->gameTokenCents, offer->sweepTokenCents)},
                      {"name", offer->name},
                      {"action", offer->action},
                      {"description", offer->description},
                      {"active", offer->eligible},
                      {"recurringBonus", false},
                      {"validUpTo", nullptr},
                      {"isExpirable", false},
                      {"isClaimed", offer->claimed || ClaimedToday(state, player, offer->action)},
                      {"parentActive", true}});
}

Json ClaimAnswer(State& state, const BonusOffer& offer, int64_t gameCents, int64_t sweepCents,
                 bool parentActive, bool isClaimed, const std::string& message) {
    return {{"message", message},
            {"bonus",
             {{"createdAt", state.Now()},
              {"updatedAt", state.Now()},
              {"createdBy", nullptr},
              {"updatedBy", nullptr},
              {"deleted", false},
              {"id", offer.id},
              {"action", ClaimKey(offer.action)},
              {"token", TokenRecord(gameCents, sweepCents)},
              {"name", offer.name},
              {"parentActive", parentActive}}},
            {"isClaimed", isClaimed}};
}

// Credits a bonus once a server day; the token record of the answer is what this claim
// credited.
Reply Claim(State& state, const ApiRequest& request, Player& player) {
    auto action = ActionOf(request);
    if (!action) return MalformedReply(state.Now());
    if (action->empty()) return Rejected(state, "action", "Action must not be blank");
    BonusOffer offer;
    if (IsDaily(*action)) {
        const Rewards& r = state.rewards;
        if (!r.dailyToday || !r.dailyActive)
            return ErrorReply(404, "There is no daily bonus today", state.Now());
        offer = {"bonus-daily-login",
                 kDailyLoginBonus,
                 "Daily Login Bonus",
                 "",
                 r.dailyGameTokenCents,
                 r.dailySweepTokenCents,
                 true,
                 false};
        if (!r.dailyParentActive) {
            return JsonReply(200, ClaimAnswer(state, offer, 0, 0, false, false,
                                              "The daily bonus is closed right now"));
        }
    } else if (const BonusOffer* found = FindOffer(state, *action)) {
        offer = *found;
        if (!offer.eligible)
            return ErrorReply(400, "You are not eligible for this bonus", state.Now());
    } else {
        return ErrorReply(404, "No bonus " + *action, state.Now());
    }
    if (offer.claimed || ClaimedToday(state, player, offer.action)) {
        return JsonReply(200, ClaimAnswer(state, offer, 0, 0, true, true,
                                          "You have already claimed this bonus today"));
    }
    state.rewards.claims[{player.id, ClaimKey(offer.action)}].insert(ServerDay(state));
    player.current.gameTokenCents += offer.gameTokenCents;
    player.current.sweepTokenCents += offer.sweepTokenCents;
    player.accumulated.gameTokenCents += offer.gameTokenCents;
    player.accumulated.sweepTokenCents += offer.sweepTokenCents;
    return JsonReply(200, ClaimAnswer(state, offer, offer.gameTokenCents, offer.sweepTokenCents,
                                      true, false, "Bonus claimed successfully"));
}

bool ReadCents(const RequestJson& body, const char* name, int64_t& into) {
    auto it = body.find(name);
    if (it == body.end() || it->is_null()) return true;
    if (!it->is_number_integer()) return false;
    const int64_t cents = it->get<int64_t>();
    if (cents < 0 || cents > kMaxRewardCents) return false;
    into = cents;
    return true;
}

}  // namespace

Rewards::Rewards() {
    offers = {
        {"bonus-register", "PLAYER_REGISTER", "Welcome Bonus", "Tokens for joining the lobby.",
         500'000, 200, true, true},
        {"bonus-daily-purchase", "DAILY_PURCHASE_BONUS", "Daily Purchase Bonus",
         "Free tokens with your first purchase of the day.", 20'000, 50, true, false},
        {"bonus-weekly", "WEEKLY_BONUS", "Weekly Bonus", "Nothing this week.", 0, 0, true, false},
        {"bonus-profile", "PROFILE_VERIFY", "Profile Verification Bonus",
         "Verify your profile to unlock this bonus.", 100'000, 100, false, false},
        {"bonus-daily-login", kCustomDailyLoginBonus, "Daily Login Bonus",
         "Come back every day for free tokens.", 0, 0, true, false},
    };
}

Reply RewardsControl(State& state, const std::string& text) {
    auto body = ParseObject(text);
    if (!body || !FieldsHaveKinds(*body, {{"dailyToday", Kind::Bool},
                                          {"active", Kind::Bool},
                                          {"parentActive", Kind::Bool},
                                          {"clearClaims", Kind::Bool}})) {
        return MalformedReply(state.Now());
    }
    Rewards& r = state.rewards;
    Rewards next = r;
    next.dailyToday = BoolField(*body, "dailyToday", r.dailyToday);
    next.dailyActive = BoolField(*body, "active", r.dailyActive);
    next.dailyParentActive = BoolField(*body, "parentActive", r.dailyParentActive);
    if (!ReadCents(*body, "gameTokenCents", next.dailyGameTokenCents) ||
        !ReadCents(*body, "sweepTokenCents", next.dailySweepTokenCents)) {
        return Rejected(state, "gameTokenCents", "Rewards must be whole cents from 0");
    }
    if (auto it = body->find("offers"); it != body->end() && !it->is_null()) {
        if (!it->is_array() || it->size() > kMaxOffers)
            return Rejected(state, "offers", "Offers must be a list of at most 100");
        next.offers.clear();
        for (const RequestJson& entry : *it) {
            if (!entry.is_object() || !FieldsHaveKinds(entry, {{"id", Kind::Text},
                                                               {"action", Kind::Text},
                                                               {"name", Kind::Text},
                                                               {"description", Kind::Text},
                                                               {"eligible", Kind::Bool},
                                                               {"claimed", Kind::Bool}})) {
                return MalformedReply(state.Now());
            }
            BonusOffer offer;
            offer.action = Trimmed(TextField(entry, "action"));
            if (offer.action.empty()) return Rejected(state, "action", "Action must not be blank");
            offer.id = TextField(entry, "id");
            if (offer.id.empty()) offer.id = "bonus-" + std::to_string(next.offers.size() + 1);
            offer.name = TextField(entry, "name");
            offer.description = TextField(entry, "description");
            offer.eligible = BoolField(entry, "eligible", true);
            offer.claimed = BoolField(entry, "claimed", false);
            if (!ReadCents(entry, "gameTokenCents", offer.gameTokenCents) ||
                !ReadCents(entry, "sweepTokenCents", offer.sweepTokenCents)) {
                return Rejected(state, "gameTokenCents", "Rewards must be whole cents from 0");
            }
            next.offers.push_back(std::move(offer));
        }
    }
    if (BoolField(*body, "clearClaims", false)) next.claims.clear();
    r = std::move(next);
    return JsonReply(200, Json::object());
}

void AddRewardRoutes(Router& router, State& state) {
    router.Add("GET", "player/v1/enum/key/Action",
               WithPlayer(state, [](const ApiRequest&, Player&) {
                   Json data = Json::object();
                   for (const auto& [key, name] : kActionNames) data[key] = name;
                   return JsonReply(200, {{"data", data}});
               }));
    router.Add("GET", "player/v1/player/get-player-bonus-list",
               WithPlayer(state, [&state](const ApiRequest&, Player& player) {
                   Json list = Json::array();
                   for (const BonusOffer& offer : state.rewards.offers)
                       list.push_back(BonusRow(state, offer, player));
                   return JsonReply(200, list);
               }));
    router.Add("POST", "player/v1/player/bonus-detail",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return BonusDetail(state, request, player);
               }));
    router.Add("POST", "player/v1/player/bonus",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return Claim(state, request, player);
               }));
}

}  // namespace devserver
