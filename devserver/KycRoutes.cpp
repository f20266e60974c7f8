/*
 * Imitates an identity verification service on the dev server, with sessions, photos and decisions
 * kept in `state.kyc`. A session is created for a player, takes photos, is patched to submitted
 * and later gets a decision code that can mark the player as verified. No timer runs: Decide is
 * called whenever a session is looked up, so a due decision appears on the next read. The session
 * routes check an API key and mostly a signature, while the veriff route works for a logged-in
 * player and reports on that player's latest session. KycDecisionControl sets which code and delay
 * the pending and later sessions get.
 */
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "devserver/RequestBody.h"
#include "devserver/Routes.h"

namespace devserver {

namespace {

constexpr int kMaxSide = 1024;
// Serves twice: UploadMedia accepts just these contexts, and PatchSession wants as many distinct
// photos as there are entries. Adding an entry therefore also makes that photo mandatory for a
// submit.
constexpr const char* kPhotoContexts[] = {"face", "document-front", "document-back"};

// The service's own error body.
Reply Fail(int status, int code, const std::string& message) {
    return JsonReply(status, {{"status", "fail"}, {"code", code}, {"message", message}});
}

// HMAC-SHA256 of data as lower-case hex, 64 characters for the 32-byte digest. The comparison in
// Refused is by exact bytes, so a signature sent in upper-case hex does not match.
std::string HmacHex(const std::string& key, const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    size_t length = 0;
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, key.data(), key.size(),
                   reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest,
                   sizeof digest, &length))
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (size_t i = 0; i < length; ++i) {
        // High half first, then the low half: the byte 0xa7 gives 'a' (10) and then '7'.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

// CRYPTO_memcmp takes the same time wherever the first difference lies, unlike ==. It reads
// a.size() bytes from both sides, so the sizes have to be compared first.
bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The API key always; the signature over `signedText` unless signed is false. "" when both
// check out, else the refusal.
std::optional<Reply> Refused(const State& state, const ApiRequest& request, bool sign,
                             const std::string& signedText) {
    const std::string& key = state.options.kycPublicKey;
    const std::string& secret = state.options.kycPrivateKey;
    // An unset key or secret refuses each request. Without the empty checks, a server with no key
    // configured would match a request whose header is empty.
    if (key.empty() || secret.empty() || !SameText(request.Header("X-AUTH-CLIENT"), key))
        return Fail(401, 1801, "Mandatory X-AUTH-CLIENT header containing the API key is missing");
    // The caller chooses the signed text: the raw body for uploads and patches, the session id
    // from the path for reads and deletes. CreateSession passes false and needs the API key alone.
    if (sign && !SameText(request.Header("X-HMAC-SIGNATURE"), HmacHex(secret, signedText)))
        return Fail(401, 1812, "Signature is not valid");
    return std::nullopt;
}

// Decodes padded base64; empty text, a length that is no multiple of 4 or a bad character gives an
// empty string, which PictureSides then turns down as no picture.
std::string FromBase64(const std::string& text) {
    if (text.empty() || text.size() % 4 != 0) return {};
    // Every 4 characters become 3 bytes, so this is the full room the decoder writes into.
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()),
                                  int(text.size()));
    if (n < 0) return {};
    // EVP_DecodeBlock counts the padding as decoded zero bytes. "QQ==" comes back as 3 bytes, and
    // taking off its 2 '=' leaves the 1 real byte.
    size_t pad = 0;
    while (pad < 2 && text[text.size() - 1 - pad] == '=') ++pad;
    out.resize(size_t(n) - pad);
    return out;
}

// Reads a big-endian number, so 0x04 0x00 gives 4 * 256 = 1024. There is no range check here: the
// caller must know that at + bytes lies within b.
uint32_t Big(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
    return v;
}

// The picture's sides from its PNG header or JPEG frame marker; false when it is neither.
bool PictureSides(const std::string& b, uint32_t& width, uint32_t& height) {
    // A PNG has an 8-byte signature, a 4-byte chunk length and the type IHDR at 12, then the width
    // at 16 and the height at 20. That makes 24 bytes the least that can be read.
    if (b.size() >= 24 && b.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8)) &&
        b.compare(12, 4, "IHDR") == 0) {
        width = Big(b, 16, 4);
        height = Big(b, 20, 4);
        return true;
    }
    if (b.size() < 4 || uint8_t(b[0]) != 0xff || uint8_t(b[1]) != 0xd8) return false;
    // Walks the JPEG segments from just after the two-byte start marker until a frame header turns
    // up. Each pass moves forward or returns, so damaged data cannot keep the loop running.
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (uint8_t(b[at]) != 0xff) return false;
        const uint8_t marker = uint8_t(b[at + 1]);
        // Extra 0xff bytes may fill the space before a marker; stepping by one makes the last of
        // them the marker's prefix.
        if (marker == 0xff) {
            ++at;
            continue;
        }
        // These markers stand alone with no length field, so reading one would take the next
        // segment's bytes for a length.
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += 2;
            continue;
        }
        const uint32_t length = Big(b, at + 2, 2);
        // 0xc0 to 0xcf are frame headers except for 0xc4, 0xc8 and 0xcc, which hold no picture
        // size; taking one of them for a frame would yield nonsense sides.
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 &&
                           marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // The size fields end at at + 8, beyond the 4 bytes the loop condition vouches for.
            if (at + 9 > b.size()) return false;
            height = Big(b, at + 5, 2);
            width = Big(b, at + 7, 2);
            return true;
        }
        if (length < 2) return false;
        // The length counts its own two bytes but not the two of the marker. A segment at 2 with
        // length 16 puts the next marker at 2 + 2 + 16 = 20.
        at += 2 + length;
    }
    return false;
}

// A submitted session is decided once its delay has passed.
void Decide(State& state, KycSession& session) {
    // A decision is made once and then stands, so calling this repeatedly is harmless and a later
    // control call doesn't alter a decided session.
    if (session.status != "submitted" || !session.decisionCode.empty()) return;
    // With a submit at 10000 and a delay of 5000, a read at 14999 leaves the session pending and
    // one at 15000 decides it. Code and delay are those in force at the read, not at the submit.
    if (state.Now() < session.submittedAtMs + state.kyc.decisionDelayMs) return;
    session.decisionCode = state.kyc.decisionCode;
    // The last branch is reached by 9103, the one other code KycDecisionControl lets through.
    session.status = session.decisionCode == "9001"   ? "approved"
                     : session.decisionCode == "9102" ? "declined"
                     : session.decisionCode == "9104" ? "expired"
                                                      : "resubmission_requested";
    session.updatedAtMs = state.Now();
    if (session.decisionCode == "9001")
        if (Player* player = state.accounts.FindById(session.playerKey)) player->kycVerified = true;
}

// The code the game server reports for a session.
std::string StatusCode(const KycSession& session) {
    // The decision code wins over the status. Before a decision, a submitted session reports 7002,
    // and a created or started one 7001.
    if (!session.decisionCode.empty()) return session.decisionCode;
    return session.status == "submitted" ? "7002" : "7001";
}

// Gives null for an unknown or deleted session, and brings the session up to date before the
// handler checks its status. The pointer goes to a map entry, which stays put when other sessions
// are added.
KycSession* FindSession(State& state, const ApiRequest& request) {
    auto it = state.kyc.sessions.find(request.pathParams.at("id"));
    if (it == state.kyc.sessions.end() || it->second.deleted) return nullptr;
    Decide(state, it->second);
    return &it->second;
}

Json VerificationRecord(const KycSession& s) {
    return {{"id", s.id},
            {"url", "https://kyc.invalid/v/" + s.id},
            {"vendorData", s.playerKey},
            {"status", s.status},
            {"sessionToken", "st-" + s.id}};
}

Reply CreateSession(State& state, const ApiRequest& request) {
    if (auto refused = Refused(state, request, false, {})) return *refused;
    auto body = ParseObject(request.body);
    if (!body || !body->contains("verification") || !(*body)["verification"].is_object())
        return Fail(400, 1102, "Mandatory parameters are missing from the request");
    const RequestJson& v = (*body)["verification"];
    const RequestJson person = v.value("person", RequestJson::object());
    const RequestJson document = v.value("document", RequestJson::object());
    // A missing field or one of another type becomes an empty string, so the personal details are
    // optional. Of these fields just vendorData is required.
    auto text = [](const RequestJson& o, const char* key) {
        auto it = o.find(key);
        return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    KycSession session;
    session.playerKey = text(v, "vendorData");
    if (session.playerKey.empty() || !state.accounts.FindById(session.playerKey))
        return Fail(400, 1104, "vendorData must name a player");
    session.id = state.accounts.NewRecordId();
    session.firstName = text(person, "firstName");
    session.lastName = text(person, "lastName");
    session.dateOfBirth = text(person, "dateOfBirth");
    session.documentNumber = text(document, "number");
    session.documentType = text(document, "type");
    session.country = text(document, "country");
    session.createdAtMs = session.updatedAtMs = state.Now();
    // The newest session replaces the player's earlier one here, whatever its outcome; the earlier
    // one can still be reached by its id.
    state.kyc.latestByPlayer[session.playerKey] = session.id;
    // Built before the move below, which may leave the session's strings empty.
    const Json record = VerificationRecord(session);
    state.kyc.sessions[session.id] = std::move(session);
    Json answer = {{"status", "success"}, {"verification", record}};
    answer["verification"]["baseUrl"] = "https://kyc.invalid";
    return JsonReply(201, answer);
}

Reply UploadMedia(State& state, const ApiRequest& request) {
    // The signature covers the body exactly as received, so it is checked before any parsing.
    if (auto refused = Refused(state, request, true, request.body)) return *refused;
    KycSession* session = FindSession(state, request);
    if (!session) return Fail(404, 1404, "Session not found");
    auto body = ParseObject(request.body);
    if (!body || !body->contains("image") || !(*body)["image"].is_object())
        return Fail(400, 1102, "Mandatory parameters are missing from the request");
    const RequestJson& image = (*body)["image"];
    const std::string context = image.value("context", std::string());
    if (std::find(std::begin(kPhotoContexts), std::end(kPhotoContexts), context) ==
        std::end(kPhotoContexts))
        return Fail(400, 1501, "Unknown image context");
    const std::string bytes = FromBase64(image.value("content", std::string()));
    uint32_t width = 0, height = 0;
    // The type is judged from the bytes, not from anything the client claims, and a side of 0
    // counts as no picture.
    if (!PictureSides(bytes, width, height) || width == 0 || height == 0)
        return Fail(400, 1502, "The image is no PNG or JPEG picture");
    if (width > kMaxSide || height > kMaxSide)
        return Fail(400, 1503, "The image may be at most 1024 pixels a side");
    // The picture checks come first, so a bad picture sent to a submitted session gets 400 rather
    // than 409.
    if (session->status == "submitted" || !session->decisionCode.empty())
        return Fail(409, 1409, "The session was already submitted");
    // Just the context is remembered, not the picture. Sending "face" twice leaves one entry, so
    // repeats don't count towards the three a submit needs.
    session->photos.insert(context);
    session->updatedAtMs = state.Now();
    const bool png = bytes.starts_with("\x89PNG");
    return JsonReply(200, {{"status", "success"},
                           {"image",
                            {{"id", state.accounts.NewRecordId()},
                             {"name", context},
                             {"context", context},
                             {"timestamp", nullptr},
                             {"size", bytes.size()},
                             {"mimetype", png ? "image/png" : "image/jpeg"},
                             {"url", "https://kyc.invalid/media/" + session->id},
                             {"sessionId", session->id}}}});
}

Reply PatchSession(State& state, const ApiRequest& request) {
    if (auto refused = Refused(state, request, true, request.body)) return *refused;
    KycSession* session = FindSession(state, request);
    if (!session) return Fail(404, 1404, "Session not found");
    auto body = ParseObject(request.body);
    // A missing body, object or status ends up as empty text and is refused by the next check.
    const std::string status =
        body && body->contains("verification") && (*body)["verification"].is_object()
            ? (*body)["verification"].value("status", std::string())
            : std::string();
    if (status != "started" && status != "submitted")
        return Fail(400, 1102, "status must be started or submitted");
    if (session->status == "submitted" || !session->decisionCode.empty())
        return Fail(409, 1409, "The session was already submitted");
    if (status == "submitted") {
        // Comparing counts is enough because UploadMedia inserts known contexts only and a set
        // holds no duplicates.
        if (session->photos.size() < std::size(kPhotoContexts))
            return Fail(409, 1410, "A face photo and both sides of the document are needed");
        session->submittedAtMs = state.Now();
    }
    session->status = status;
    session->updatedAtMs = state.Now();
    // Needs the status and submittedAtMs set above. With a delay of 0 the session is decided at
    // once, and the answer to the submit already says "approved" or the like.
    Decide(state, *session);
    return JsonReply(200, {{"status", "success"}, {"verification", VerificationRecord(*session)}});
}

Reply ReadSession(State& state, const ApiRequest& request, const std::string& part) {
    // A read has no body to sign, so the signature is over the session id in the path.
    if (auto refused = Refused(state, request, true, request.pathParams.at("id"))) return *refused;
    KycSession* session = FindSession(state, request);
    if (!session) return Fail(404, 1404, "Session not found");
    if (part == "person")
        return JsonReply(200, {{"status", "success"},
                               {"person",
                                {{"firstName", session->firstName},
                                 {"lastName", session->lastName},
                                 {"dateOfBirth", session->dateOfBirth}}}});
    if (part == "watchlist-screening")
        return JsonReply(200, {{"status", "success"},
                               {"data", {{"attemptId", session->id}, {"matchStatus", "no_match"}}}});
    if (part == "attempts")
        return JsonReply(200, {{"status", "success"},
                               {"verifications",
                                Json::array({{{"id", session->id}, {"status", session->status}}})}});
    // What remains is the "decision" part. It stays null until there is a code, which lets a
    // polling caller tell pending from decided.
    Json decision = nullptr;
    if (!session->decisionCode.empty())
        decision = {{"id", session->id},
                    {"code", std::stoi(session->decisionCode)},
                    {"status", session->status},
                    {"vendorData", session->playerKey}};
    return JsonReply(200, {{"status", "success"}, {"verification", decision}});
}

Reply DeleteSession(State& state, const ApiRequest& request) {
    if (auto refused = Refused(state, request, true, request.pathParams.at("id"))) return *refused;
    KycSession* session = FindSession(state, request);
    if (!session) return Fail(404, 1404, "Session not found");
    // The entry stays in the map, so FindSession reports 404 from now on while `latestByPlayer`
    // still leads to an existing session.
    session->deleted = true;
    return JsonReply(202, {{"status", "success"}, {"verification", {{"id", session->id}}}});
}

// The game server's record of the player's latest session.
Reply VeriffStatus(State& state, const ApiRequest& request, Player& player) {
    // Players can ask about themselves only; the id in the path is the record id, the same one
    // that vendorData carries.
    if (request.pathParams.at("playerId") != player.id)
        return ErrorReply(404, "No verification of player " + request.pathParams.at("playerId"),
                          state.Now());
    // The answer for a player without a session: 200 with blank fields, not an error.
    Json record = {{"createdAt", 0},   {"updatedAt", 0}, {"createdBy", nullptr},
                   {"updatedBy", nullptr}, {"deleted", false}, {"player", nullptr},
                   {"status", ""},     {"code", ""},     {"url", nullptr},
                   {"reason", ""},     {"reasonCode", ""}, {"sessionId", ""}};
    auto latest = state.kyc.latestByPlayer.find(player.id);
    if (latest != state.kyc.latestByPlayer.end()) {
        // CreateSession fills both maps together and no handler here erases from them, so at()
        // finds the session.
        KycSession& session = state.kyc.sessions.at(latest->second);
        Decide(state, session);
        record["createdAt"] = session.createdAtMs;
        record["updatedAt"] = session.updatedAtMs;
        record["createdBy"] = "SYSTEM";
        record["player"] = {{"id", player.id}};
        record["status"] = session.status;
        record["code"] = StatusCode(session);
        record["sessionId"] = session.id;
    }
    return JsonReply(200, record);
}

}  // namespace

// Sets the outcome of sessions not yet decided. An empty text counts as {}, which restores the
// defaults: approval with no delay. Both fields are checked before either is stored, so a refused
// call changes nothing.
Reply KycDecisionControl(State& state, const std::string& text) {
    auto body = ParseObject(text.empty() ? "{}" : text);
    if (!body) return MalformedReply(state.Now());
    const std::string code = body->value("code", std::string("9001"));
    if (code != "9001" && code != "9102" && code != "9103" && code != "9104")
        return ErrorReply(400, "VALIDATION ERROR", state.Now(),
                          {{"code", "One of 9001, 9102, 9103, 9104"}});
    const int64_t delay = IntegerField(*body, "delaySeconds", 0);
    if (delay < 0) return Rejected(state, "delaySeconds", "Not negative");
    state.kyc.decisionCode = code;
    state.kyc.decisionDelayMs = delay * 1000;
    return JsonReply(200, {{"code", code}, {"delaySeconds", delay}});
}

// The handlers hold a reference to the state, so it must outlive the router. The session routes do
// their own key check through Refused; the veriff route goes through WithPlayer.
void AddKycRoutes(Router& router, State& state) {
    const std::string base = "kyc/v1/sessions/";
    router.Add("POST", base,
               [&state](const ApiRequest& request) { return CreateSession(state, request); });
    router.Add("POST", base + "{id}/media",
               [&state](const ApiRequest& request) { return UploadMedia(state, request); });
    router.Add("PATCH", base + "{id}",
               [&state](const ApiRequest& request) { return PatchSession(state, request); });
    router.Add("DELETE", base + "{id}",
               [&state](const ApiRequest& request) { return DeleteSession(state, request); });
    for (const char* part : {"person", "watchlist-screening", "attempts", "decision"})
        router.Add("GET", base + "{id}/" + part,
                   [&state, p = std::string(part)](const ApiRequest& request) {
                       return ReadSession(state, request, p);
                   });
    router.Add("GET", "player/v1/player/veriff/{playerId}",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return VeriffStatus(state, request, player);
               }));
}

}  // namespace devserver
