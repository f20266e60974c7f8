/*
 * Turns cents into decimal token amounts for replies, reads trimmed query values and builds the
 * shared 400 and 404 error replies, stamped with the State's clock.
 */
#include "devserver/RequestBody.h"
#include "devserver/Routes.h"

namespace devserver {

double Tokens(int64_t cents) {
    // Dividing by 100.0 keeps the fraction: 150 cents gives 1.5.
    return double(cents) / 100.0;
}

Json Ladder(const std::vector<int64_t>& cents) {
    Json ladder = Json::array();
    for (int64_t bet : cents) ladder.push_back(Tokens(bet));
    return ladder;
}

std::string QueryValue(const ApiRequest& request, const char* name) {
    auto it = request.query.find(name);
    return it == request.query.end() ? std::string() : Trimmed(it->second);
}

Reply Rejected(State& state, const char* field, const char* reason) {
    return ErrorReply(400, "VALIDATION ERROR", state.Now(), {{field, reason}});
}

Reply GameNotFound(State& state) {
    return ErrorReply(404, "Game not found", state.Now());
}

}  // namespace devserver
