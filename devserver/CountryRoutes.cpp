/*
 * Keeps a small fixed table of countries and their states, serves it to clients and checks profile
 * edits against it. The country list is open to anyone, while a country's states need a valid
 * access token. UpdateProfile is given its player by the caller and makes all its checks before it
 * writes the first field, so a refused edit leaves the player unchanged.
 */
#include "devserver/RequestBody.h"
#include "devserver/Routes.h"

namespace devserver {

namespace {

struct CountryInfo {
    const char* id;
    const char* code;
    const char* name;
    const char* dialCode;
    std::vector<std::pair<const char*, const char*>> states;  // id, name
};

// Names inside other names (Niger, Nigeria; York, New York) and a shared dial code keep the
// client's matching honest.
const std::vector<CountryInfo>& Countries() {
    // Built once and not changed afterwards, so pointers to its entries and names stay valid for
    // the whole run.
    static const std::vector<CountryInfo> countries = {
        {"US",
         "US",
         "United States",
         "+1",
         {{"NY", "New York"}, {"YK", "York"}, {"TX", "Texas"}, {"IL", "Illinois"}}},
        {"NE", "NE", "Niger", "+227", {{"NE-8", "Niamey"}, {"NE-1", "Agadez"}}},
        {"NG", "NG", "Nigeria", "+234", {{"NG-LA", "Lagos"}, {"NG-KN", "Kano"}}},
        {"CA", "CA", "Canada", "+1", {{"ON", "Ontario"}, {"QC", "Quebec"}}},
        {"GB", "GB", "United Kingdom", "+44", {{"ENG", "England"}, {"SCT", "Scotland"}}},
    };
    return countries;
}

// Compares ids exactly, including case; nullptr means the id is unknown.
const CountryInfo* FindCountry(const std::string& id) {
    for (const auto& country : Countries())
        if (id == country.id) return &country;
    return nullptr;
}

// Looks only within the given country, so "NY" is found for the United States but gives nullptr
// for Canada.
const char* FindStateName(const CountryInfo& country, const std::string& stateId) {
    for (const auto& [id, name] : country.states)
        if (stateId == id) return name;
    return nullptr;
}

Json CountryRecord(const CountryInfo& country) {
    return {{"createdAt", 1700000000000LL},
            {"updatedAt", 1700000000000LL},
            {"createdBy", "SYSTEM"},
            {"updatedBy", "SYSTEM"},
            {"deleted", false},
            {"id", country.id},
            {"code", country.code},
            {"name", country.name},
            {"latitude", ""},
            {"longitude", ""},
            {"dialCode", country.dialCode},
            {"active", true}};
}

Reply States(State& state, const ApiRequest& request) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"accessToken", Kind::Text}})) {
        return MalformedReply(state.Now());
    }
    // The token travels in the body; the header is taken too.
    std::string token = TextField(*body, "accessToken");
    // The body's token wins; the Authorization header counts only when the body gives none.
    if (token.empty()) token = BearerToken(request.Header("Authorization"));
    // Authenticate needs somewhere to put the player, but here only its result matters: the states
    // are the same for everyone.
    Player* player = nullptr;
    if (state.accounts.Authenticate(token, state.Now(), player) != Accounts::AccessCheck::Ok) {
        return ErrorReply(401, "Invalid or expired access token", state.Now());
    }
    const CountryInfo* country = FindCountry(request.pathParams.at("id"));
    if (!country) return ErrorReply(404, "Country not found", state.Now());
    Json data = Json::array();
    for (const auto& [id, name] : country->states) data.push_back({{"id", id}, {"name", name}});
    return JsonReply(200, {{"data", std::move(data)}});
}

// Builds an object with a single member, the field's name mapped to its message, as the details of
// a validation error.
Json FieldError(const char* field, const char* message) {
    return Json{{field, message}};
}

}  // namespace

// The profile as the edit panel sends it back. Only the fields a player may edit are taken;
// the deletion schedule and the registration type never come from the body.
Reply UpdateProfile(State& state, const ApiRequest& request, Player& player) {
    auto body = ParseObject(request.body);
    if (!body || !FieldsHaveKinds(*body, {{"displayName", Kind::Text},
                                          {"email", Kind::Text},
                                          {"phone", Kind::Text},
                                          {"dialCode", Kind::Text},
                                          {"skrillEmailId", Kind::Text},
                                          {"cashAppId", Kind::Text},
                                          {"countryId", Kind::Text},
                                          {"stateId", Kind::Text},
                                          {"photoId", Kind::Text}})) {
        return MalformedReply(state.Now());
    }
    const std::string displayName = Trimmed(TextField(*body, "displayName"));
    if (displayName.empty()) {
        return ErrorReply(400, "VALIDATION ERROR", state.Now(),
                          FieldError("displayName", "Display name must not be blank"));
    }
    std::string countryId = TextField(*body, "countryId");
    std::string stateId = TextField(*body, "stateId");
    // An empty id and "0" both mean that nothing is chosen; using one form from here on keeps the
    // checks below simple.
    if (countryId.empty()) countryId = "0";
    if (stateId.empty()) stateId = "0";
    const CountryInfo* country = nullptr;
    const char* stateName = nullptr;
    if (countryId != "0") {
        country = FindCountry(countryId);
        if (!country) {
            return ErrorReply(400, "VALIDATION ERROR", state.Now(),
                              FieldError("country", "Unknown country"));
        }
        // Sets stateName as it checks, and it stays null when no state is chosen. Country "US"
        // with state "NG-LA" is refused here, because Lagos is not among that country's states.
        if (stateId != "0" && !(stateName = FindStateName(*country, stateId))) {
            return ErrorReply(400, "VALIDATION ERROR", state.Now(),
                              FieldError("state", "Unknown state"));
        }
    } else if (stateId != "0") {
        // A state without a country cannot be looked up, so it is refused.
        return ErrorReply(400, "VALIDATION ERROR", state.Now(),
                          FieldError("state", "Unknown state"));
    }
    const std::string phone = Trimmed(TextField(*body, "phone"));
    const std::string email = Trimmed(TextField(*body, "email"));
    // The stored forms differ: no state is kept as an empty string, no country as "0".
    const std::string newStateId = stateName ? stateId : std::string();
    const std::string newCountryId = country ? countryId : std::string("0");
    // A verified phone locks the number, the country and the state. The panel sends the whole
    // profile back, so unchanged values must pass and only a difference is refused.
    if (player.phoneVerified) {
        if (phone != player.phone) {
            return ErrorReply(400, "VALIDATION ERROR", state.Now(),
                              FieldError("phone", "A verified phone number cannot be changed"));
        }
        // A player who has no country yet may have it stored as empty, which has to match the "0"
        // sent for no choice.
        if (newCountryId != (player.countryId.empty() ? "0" : player.countryId)) {
            return ErrorReply(400, "VALIDATION ERROR", state.Now(),
                              FieldError("country", "Country is locked by the verified phone"));
        }
        if (newStateId != player.stateId) {
            return ErrorReply(400, "VALIDATION ERROR", state.Now(),
                              FieldError("state", "State is locked by the verified phone"));
        }
    }
    // An empty email keeps the current one and is not an error. A new address must not lead to
    // another player's account; finding this same player is fine.
    if (!email.empty() && email != player.email) {
        if (Player* other = state.accounts.FindByLogin(email); other && other != &player) {
            return ErrorReply(400, "Player already exists with this email", state.Now());
        }
        player.email = email;
        // The earlier verification was for the old address.
        player.emailVerified = false;
    }
    if (phone != player.phone) {
        player.phone = phone;
        player.phoneVerified = false;
    }
    player.displayName = displayName;
    player.dialCode = TextField(*body, "dialCode");
    player.skrillEmailId = TextField(*body, "skrillEmailId");
    player.cashAppId = TextField(*body, "cashAppId");
    // Ids and names are written together from the same table entry, so the stored name matches its
    // id; clearing the country clears its name too.
    player.countryId = newCountryId;
    player.country = country ? country->name : "";
    player.stateId = newStateId;
    player.state = stateName ? stateName : "";
    player.photoId = TextField(*body, "photoId");
    player.updatedAt = state.Now();
    return JsonReply(200, PlayerRecord(player, false));
}

void AddCountryRoutes(Router& router, State& state) {
    // The {lobby} part of the path is not read: each lobby gets the same list.
    router.Add("GET", "player/v1/lobby/public/countries/{lobby}", [](const ApiRequest&) {
        Json list = Json::array();
        for (const auto& country : Countries()) list.push_back(CountryRecord(country));
        return JsonReply(200, list);
    });
    router.Add("POST", "common/v1/country/{id}/state",
               [&state](const ApiRequest& request) { return States(state, request); });
}

}  // namespace devserver
