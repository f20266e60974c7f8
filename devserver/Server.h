#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/Accounts.h"
#include "devserver/ChatSocket.h"
#include "devserver/Chats.h"
#include "devserver/SlotMath.h"

namespace devserver {

inline constexpr const char* kDemoEmail = "demo@example.com";
inline constexpr const char* kDemoPlayerId = "VS100001";
inline constexpr const char* kDemoPassword = "Demo#1234";

struct ServerOptions {
    std::string host = "127.0.0.1";  // loopback only
    int port = 0;                    // 0 picks a free port
    bool control = false;            // the /__control/ endpoint
    int threads = 32;                // more than the client's connections per host
    int64_t accessTtlSeconds = 300;
    int64_t refreshTtlSeconds = 7 * 24 * 3600;
    // Epoch milliseconds for token expiry and timestamps; empty means real time. Called on
    // server threads, so it must be safe to call from any thread.
    std::function<int64_t()> nowMs;
    // Every outcome (spins, draws, bonus numbers, tokens, ids) is drawn from generators seeded
    // by it, so one seed replays a session; unset, Start draws one (Seed() tells which).
    std::optional<uint64_t> seed;
    std::string demoPassword = kDemoPassword;
    int64_t demoGameTokenCents = 1'000'000;  // 10,000.00
    int64_t demoSweepTokenCents = 2'500;     // 25.00
    std::string productionVersion = "1.0.0";
    std::string reviewVersion = "1.0.1";
    // Registration then needs a known invitation code, and the global settings say so.
    bool inviteCodeRequired = false;
    int64_t welcomeGameTokenCents = 500'000;  // 5,000 for every new player
    int64_t welcomeSweepTokenCents = 200;     // 2.00
    size_t requestLogLimit = 10'000;          // oldest entries go first
    int64_t gameSessionTtlSeconds = 600;      // every spin starts it again
    // Bonus codes played skill-based instead of their own way, so the skill-based routes
    // can be reached while no slot of the list has a skill-based bonus.
    std::vector<std::string> skillBasedBonuses;
    // Every one-time code is this one instead of a drawn one (the demo types it).
    std::string fixedOtp;
    // The chat's WebSocket endpoint: -1 none, 0 a free port.
    int chatPort = -1;
    // Both set: the API is served over HTTPS and the chat socket over WSS with this PEM
    // certificate (chain) and private key.
    std::string tlsCertFile, tlsKeyFile;
    // The verification service stand-in's copy of the client's keys; unset, it refuses all.
    std::string kycPublicKey, kycPrivateKey;
    // The lobby asks its players to verify their identity before they buy or redeem.
    bool kycRequired = false;
};

// One queued answer for a path, used once before the route's own handler.
struct ScriptedAnswer {
    // Positional like the fields, so ScriptedAnswer{503, body} reads as the answer it gives.
    ScriptedAnswer(int status = 200, std::string body = {}, int delayMs = 0, bool drop = false,
                   std::string method = {})
        : status(status),
          body(std::move(body)),
          delayMs(delayMs),
          drop(drop),
          method(std::move(method)) {}

    // The connection closes with no answer, after delayMs.
    static ScriptedAnswer Dropped(int delayMs = 0) { return {0, {}, delayMs, true}; }
    // The route answers as usual, after delayMs.
    static ScriptedAnswer Delayed(int delayMs) { return {0, {}, delayMs}; }

    int status;  // 0: the route answers as usual, after delayMs
    std::string body;
    int delayMs;         // real time, before answering or dropping
    bool drop;           // close the connection without an answer
    std::string method;  // empty: any method
};

struct LoggedRequest {
    std::string method;
    std::string path;   // relative to the base URL: "player/v1/login"
    std::string query;  // without the "?"
    std::vector<std::pair<std::string, std::string>> headers;  // as received, sorted by name
    std::string body;
    // A multipart form's parts; a text field has an empty file name.
    struct Part {
        std::string name;
        std::string fileName;
        std::string content;
    };
    std::vector<Part> parts;

    bool HasHeader(std::string_view name) const;
    std::string Header(std::string_view name) const;  // case-insensitive; "" when absent
};

// A device's push token as the server last saved it; saving the same token again updates it.
struct SavedPushToken {
    std::string id;  // the server's record id
    std::string token;
    std::string sessionType;  // "MOBILE_APP"
    std::string playerKey;    // the signed-in player's record id; "" when saved without one
    int64_t createdAtMs = 0;
    int64_t savedAtMs = 0;  // the last save
};

// A one-time code as the server sent it: what the e-mail or SMS would have carried.
struct SentCode {
    std::string playerKey;  // record id
    std::string channel;    // "EMAIL" or "PHONE"
    std::string purpose;    // "VERIFY" or "RESET_PASSWORD"
    std::string code;
    int64_t sentAtMs = 0;
    bool used = false;
    int wrongTries = 0;
};

struct PlayerActivity {
    std::string playerKey;  // record id
    std::string activity;   // "Login"
    std::string device, deviceType;
    int64_t atMs = 0;
};

// The local game server. Thread-safe: handlers run on the HTTP pool's threads.
class Server {
  public:
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Starts serving on a fresh state and returns the port; throws std::runtime_error when
    // the host is not a loopback address, the port cannot be bound or it is already running.
    int Start(ServerOptions options = {});
    // Waits for the pool; pending scripted delays end at once.
    void Stop();
    bool Running() const;
    int Port() const;
    uint64_t Seed() const;  // the one this run's outcomes are drawn from
    std::string BaseUrl() const;  // "http://127.0.0.1:PORT/" ("https://" with TLS)
    // "ws://127.0.0.1:PORT/production" ("wss://" with TLS), "" without a chat socket.
    std::string ChatSocketUrl() const;
    ChatSocket& Chat();
    // The control endpoint's chat-push body; "" when pushed, else the error reply.
    std::string ChatPushJson(const std::string& body);
    std::vector<ChatPing> ChatPings() const;

    // path relative to the base URL; a leading "/" and a query are ignored.
    void Script(std::string path, ScriptedAnswer answer);
    void ClearScripts();

    std::vector<LoggedRequest> Requests() const;
    void ClearRequests();

    void ExpireAccessTokens();
    void RevokeRefreshTokens();

    // The next spin of the game (by code) plays this outcome; forced spins queue in order.
    // Throws std::invalid_argument when it does not fit the game, std::logic_error when the
    // server is not running.
    void ForceSpin(const std::string& gameCode, ForcedSpin spin);
    // The same from the control endpoint's JSON body; "" when queued, else the error reply.
    std::string ForceSpinJson(const std::string& body);
    // The next play of a bonus code gets these numbers, as the control endpoint's force-bonus
    // body; "" when queued, else the error reply.
    std::string ForceBonusJson(const std::string& body);
    // The next keno draw, as the control endpoint's force-draw body; "" when queued, else the
    // error reply. Forced draws queue in order.
    std::string ForceDrawJson(const std::string& body);

    // A copy of the stored player, by e-mail address (any case) or player id.
    std::optional<Player> FindPlayer(std::string_view emailOrPlayerId) const;
    std::vector<SavedPushToken> PushTokens() const;  // in the order first saved
    std::vector<PlayerActivity> Activities() const;
    // The control endpoint's lobby-services actions (ref-bonus, marketing-templates,
    // invitations): the answer's body; throws when the action or its body is refused.
    std::string LobbyServicesJson(const std::string& method, const std::string& action,
                                  const std::string& body = {});
    // The codes sent, oldest first; tests read the code a player was sent from here.
    std::vector<SentCode> Outbox() const;
    // The hosting page's stand-in: a new session of the demo player, handed over as the page
    // would (see PageHandover.h). Throws std::invalid_argument for a bad key or IV.
    std::string PageHandover(const std::string& key, const std::string& iv);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// 127.0.0.0/8 or "localhost".
bool IsLoopbackHost(std::string_view host);

}  // namespace devserver
