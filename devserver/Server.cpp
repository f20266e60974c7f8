/*
 * Runs the development server on a loopback address: a cpp-httplib server for the API and its
 * control endpoint, plus a chat socket. Start builds a fresh State, registers the routes against
 * it, binds, and runs the accept loop on its own thread; Stop takes this down in a fixed order. An
 * API request is logged, may be answered by a queued script, and otherwise goes through the
 * router. One mutex covers State, routes, scripts and log, so route handlers run one at a time,
 * while scripted delays are slept without it. The in-process methods for scripts, logs and players
 * take the same mutex.
 */
#include "devserver/Server.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>

#include "devserver/PageHandover.h"
#include "devserver/Reply.h"
#include "devserver/RequestBody.h"
#include "devserver/Router.h"
#include "devserver/Routes.h"
#include "devserver/State.h"

namespace devserver {

namespace {

// Not "application/json" exactly: cpp-httplib compresses only that spelling, and a loopback
// server gains nothing from compression.
constexpr const char* kJsonType = "application/json;charset=UTF-8";
// Start puts this into a regular expression, so it must stay free of special characters.
constexpr const char* kControlPrefix = "__control/";

// Gives request paths and script paths one spelling, since scripts are looked up by exact text:
// "//player/v1/x?y=1" becomes "player/v1/x". Both "/" and "" give "".
std::string NormalisePath(std::string path) {
    size_t query = path.find('?');
    if (query != std::string::npos) path.resize(query);
    size_t start = path.find_first_not_of('/');
    return start == std::string::npos ? std::string() : path.substr(start);
}

bool IsLoopbackAddress(const std::string& address) {
    in_addr parsed{};
    return inet_pton(AF_INET, address.c_str(), &parsed) == 1 && (ntohl(parsed.s_addr) >> 24) == 127;
}

// cpp-httplib adds these to the request's headers; they never came over the wire.
bool IsInjectedHeader(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
           name == "LOCAL_PORT";
}

// Shuts the server side of one connection so the client sees it close with no answer at
// all. cpp-httplib hands handlers no socket, so find it by its two ports.
void DropConnection(int serverPort, int clientPort) {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        char* end = nullptr;
        long fd = std::strtol(entry->d_name, &end, 10);
        // Skips "." and "..", which hold no number, and the descriptor this directory listing
        // itself uses.
        if (end == entry->d_name || *end != '\0' || fd == dirfd(dir)) continue;
        sockaddr_in local{}, peer{};
        socklen_t length = sizeof local;
        // The server's end has the server port as local and the client port as peer. A client in
        // this same process has an end with the two swapped, so testing them this way round picks
        // the right side.
        if (getsockname(int(fd), reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
            local.sin_family != AF_INET || ntohs(local.sin_port) != serverPort) {
            continue;
        }
        length = sizeof peer;
        if (getpeername(int(fd), reinterpret_cast<sockaddr*>(&peer), &length) != 0 ||
            ntohs(peer.sin_port) != clientPort) {
            continue;
        }
        // shutdown and not close: cpp-httplib still owns the descriptor and closes it later. If it
        // were closed here, another thread could get the same number in between.
        shutdown(int(fd), SHUT_RDWR);
        break;
    }
    closedir(dir);
}

// The mask changes for the calling thread alone and is copied by threads created afterwards, so
// this has to run on the listener thread before listen_after_bind.
void BlockSigpipe() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

Json LoggedRequestRecord(const LoggedRequest& request) {
    Json headers = Json::array();
    // An array of [name, value] pairs instead of an object, so a header sent twice shows twice.
    for (const auto& [name, value] : request.headers) headers.push_back({name, value});
    return {{"method", request.method},
            {"path", request.path},
            {"query", request.query},
            {"headers", headers},
            {"body", request.body}};
}

}  // namespace

// Names are not resolved: "localhost" in exactly this spelling passes, as does an address in
// 127.x.x.x. Start refuses other hosts.
bool IsLoopbackHost(std::string_view host) {
    return host == "localhost" || IsLoopbackAddress(std::string(host));
}

bool LoggedRequest::HasHeader(std::string_view name) const {
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    return devserver::HasHeader(headers, name);
}

std::string LoggedRequest::Header(std::string_view name) const {
    return FindHeader(headers, name);
}

// Everything behind Server. The lambdas that Start hands to the HTTP server and the chat socket
// hold a reference to this object, so both must have ended before it is destroyed.
struct Server::Impl {
    // Guards state, router, scripts and the request log.
    mutable std::mutex mutex;
    // Null until the first Start. Stop keeps it, so players, activities and the outbox can still
    // be read after the server has ended.
    std::unique_ptr<State> state;
    Router router;
    // Keyed by NormalisePath's spelling, each queue in the order of adding. Start does not clear
    // it, so answers can be queued before the server runs.
    std::map<std::string, std::deque<ScriptedAnswer>> scripts;
    std::deque<LoggedRequest> log;
    size_t logLimit = 0;

    // Separate from mutex so that a scripted delay can sleep, and Stop can wake it, while other
    // requests go on. The two are never held together.
    std::mutex stopMutex;
    std::condition_variable stopCv;
    bool stopping = false;

    std::unique_ptr<httplib::Server> http;
    bool tls = false;
    std::thread listener;
    ChatSocket chat;
    std::string host;
    int port = 0;
    uint64_t seed = 0;

    // Locks for itself, so it is for callers that do not hold mutex. std::mutex is not recursive:
    // code already under the lock must read state->Now() instead or it deadlocks.
    int64_t Now() const {
        std::lock_guard lock(mutex);
        return state->Now();
    }

    // Sleeps up to ms; Stop() cuts it short so it never waits out a long scripted delay.
    void Wait(int ms) {
        std::unique_lock lock(stopMutex);
        // The predicate covers a Stop that came before the wait as well as spurious wake-ups.
        stopCv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }

    // The caller holds mutex. Takes the oldest answer whose method fits, not simply the front one:
    // with a POST answer queued ahead of one for any method, a GET takes the second and leaves the
    // first waiting. Each answer serves one request.
    std::optional<ScriptedAnswer> TakeScript(const std::string& method, const std::string& path) {
        auto it = scripts.find(path);
        if (it == scripts.end()) return std::nullopt;
        auto& queue = it->second;
        for (auto answer = queue.begin(); answer != queue.end(); ++answer) {
            if (answer->method.empty() || answer->method == method) {
                ScriptedAnswer taken = std::move(*answer);
                queue.erase(answer);
                // An emptied queue goes too, so the map does not gather paths with nothing left to
                // answer.
                if (queue.empty()) scripts.erase(it);
                return taken;
            }
        }
        return std::nullopt;
    }

    static void Send(httplib::Response& res, const Reply& reply) {
        res.status = reply.status;
        for (const auto& [name, value] : reply.headers) res.set_header(name, value);
        // A handler that leaves contentType empty answers JSON.
        res.set_content(reply.body, reply.contentType.empty() ? kJsonType : reply.contentType);
    }

    // Runs on a pool thread, in the order log, script, route. A request is therefore logged even
    // when a script drops it, and mutex is taken twice so that the delay in between falls outside
    // it.
    void Serve(const httplib::Request& req, httplib::Response& res) {
        LoggedRequest entry;
        entry.method = req.method;
        entry.path = NormalisePath(req.path);
        // Taken from the raw target, so the log keeps the query as it was sent, still
        // percent-encoded. Handlers get the decoded req.params instead.
        if (size_t query = req.target.find('?'); query != std::string::npos) {
            entry.query = req.target.substr(query + 1);
        }
        for (const auto& [name, value] : req.headers) {
            if (!IsInjectedHeader(name)) entry.headers.emplace_back(name, value);
        }
        entry.body = req.body;
        for (const auto& [name, file] : req.files)
            entry.parts.push_back({name, file.filename, file.content});

        std::optional<ScriptedAnswer> script;
        {
            std::lock_guard lock(mutex);
            // Append, then trim from the front: the newest logLimit requests stay, and a limit of
            // 0 keeps none. The log needs its own copy because the entry's fields are moved into
            // the ApiRequest below.
            log.push_back(entry);
            while (log.size() > logLimit) log.pop_front();
            script = TakeScript(entry.method, entry.path);
        }
        if (script) {
            // The delay comes first, so it applies to each outcome: a drop, a scripted answer or
            // the real route.
            if (script->delayMs > 0) Wait(script->delayMs);
            if (script->drop) {
                DropConnection(port, req.remote_port);
                // cpp-httplib still expects a finished response, though nothing reaches the client
                // any more. "Connection: close" keeps it from waiting for another request on this
                // connection.
                res.status = 500;
                res.set_header("Connection", "close");
                return;
            }
            // Status 0 without a drop means a delay only: the request goes on to its real route.
            if (script->status != 0) {
                Send(res, Reply{script->status, script->body});
                return;
            }
        }

        ApiRequest request;
        request.method = std::move(entry.method);
        request.path = std::move(entry.path);
        request.query.insert(req.params.begin(), req.params.end());
        request.headers = std::move(entry.headers);
        request.body = std::move(entry.body);
        for (auto& part : entry.parts)
            request.parts.push_back({part.name, part.fileName, std::move(part.content)});
        // Held through the handler, so route code uses State without locks of its own, but must
        // not call anything that takes mutex again.
        std::lock_guard lock(mutex);
        Send(res, Route(request));
    }

    // The caller holds mutex, which also keeps the handler pointer into the router's list valid. A
    // known path with the wrong method gives 405, an unknown one 404, whose text puts back the "/"
    // that NormalisePath removed.
    Reply Route(ApiRequest& request) {
        const RouteHandler* handler = nullptr;
        switch (router.Find(request.method, request.path, handler, request.pathParams)) {
            case Router::Match::Found:
                return (*handler)(request);
            case Router::Match::WrongMethod:
                return ErrorReply(405, "Request method '" + request.method + "' is not supported",
                                  state->Now());
            case Router::Match::NotFound:
                break;
        }
        return ErrorReply(404, "No endpoint " + request.method + " /" + request.path, state->Now());
    }

    // Must be called without mutex, since Now() and the last step lock it. A field of the wrong
    // type, such as a text for status, throws a nlohmann exception that ServeControl turns into a
    // 400.
    Reply QueueScripts(const std::string& text) {
        const auto body = nlohmann::json::parse(text, nullptr, false);
        if (body.is_discarded() || !(body.is_object() || body.is_array())) {
            return ErrorReply(400, "Malformed JSON request", Now());
        }
        // Gathered here first and queued only when the whole body has been read, so one bad item
        // leaves the scripts as they were.
        std::vector<std::pair<std::string, ScriptedAnswer>> answers;
        // A single object counts as a list of one.
        for (const auto& item : body.is_array() ? body : nlohmann::json::array({body})) {
            if (!item.is_object() || !item.contains("path") || !item["path"].is_string()) {
                return ErrorReply(400, "VALIDATION ERROR", Now(),
                                  {{"path", "Each answer needs a path"}});
            }
            ScriptedAnswer answer;
            answer.method = item.value("method", std::string());
            // Left out, the status is 200; an explicit 0 asks for the real route after the delay.
            answer.status = item.value("status", 200);
            if (auto it = item.find("body"); it != item.end()) {
                // A JSON string is sent as its plain text, so a body that is not valid JSON can be
                // scripted too. Other values are sent as their JSON.
                answer.body = it->is_string() ? it->get<std::string>() : it->dump();
            }
            answer.delayMs = item.value("delayMs", 0);
            answer.drop = item.value("drop", false);
            answers.emplace_back(NormalisePath(item["path"].get<std::string>()), std::move(answer));
        }
        std::lock_guard lock(mutex);
        for (auto& [path, answer] : answers) scripts[path].push_back(std::move(answer));
        return JsonReply(200, {{"queued", answers.size()}});
    }

    // The chat socket's own control: queue a raw frame for the next connection, close or
    // drop the open ones, refuse handshakes, list the attempts and the pings.
    Reply ChatSocketControl(const std::string& method, const std::string& action,
                            const std::string& text) {
        // The caller holds mutex. GET actions need no body, so empty text counts as {}; with
        // exceptions off, bad JSON comes back as a discarded value.
        const auto body = nlohmann::json::parse(text.empty() ? "{}" : text, nullptr, false);
        if (body.is_discarded() || !body.is_object()) return MalformedReply(state->Now());
        // Both lookups treat a field of the wrong type as absent: a "code" of "1001" in quotes
        // gives the fallback 1000.
        auto number = [&](const char* key, int fallback) {
            auto it = body.find(key);
            return it != body.end() && it->is_number_integer() ? it->get<int>() : fallback;
        };
        auto textOf = [&](const char* key) {
            auto it = body.find(key);
            return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        if (method == "GET" && action == "chat-attempts") {
            Json list = Json::array();
            for (const auto& a : chat.Attempts())
                list.push_back({{"path", a.path}, {"status", a.status}, {"hadToken", a.hadToken}});
            return JsonReply(200, list);
        }
        if (method == "GET" && action == "chat-pings") {
            Json list = Json::array();
            for (const auto& p : state->chats.pings)
                list.push_back({{"kind", p.kind},
                                {"requesterId", p.requesterId},
                                {"chatRequestId", p.chatRequestId},
                                {"requesterType", p.requesterType}});
            return JsonReply(200, list);
        }
        // The two GET actions have returned by now; the rest act on the socket and need POST.
        if (method != "POST") return ErrorReply(404, "No control action " + action, state->Now());
        if (action == "chat-queue") {
            chat.QueueForNext(textOf("frame"));
        } else if (action == "chat-close") {
            chat.CloseAll(number("code", 1000), textOf("reason"));
        } else if (action == "chat-drop") {
            chat.DropAll();
        } else if (action == "chat-refuse") {
            chat.RefuseNext(number("count", 1), number("status", 401));
        } else {
            return ErrorReply(404, "No control action " + action, state->Now());
        }
        return JsonReply(200, Json::object());
    }

    // The order of the branches matters: script and requests come first because they lock mutex
    // themselves, while the rest share the one lock taken after them.
    void ServeControl(const httplib::Request& req, httplib::Response& res) {
        if (!IsLoopbackAddress(req.remote_addr)) {
            Send(res, ErrorReply(403, "Control is open to loopback only", Now()));
            return;
        }
        // The first group is what follows the prefix: "/__control/force-spin" gives "force-spin".
        const std::string action = req.matches[1];
        const bool post = req.method == "POST";
        if (post && action == "script") {
            Reply reply;
            try {
                reply = QueueScripts(req.body);
            } catch (const nlohmann::json::exception&) {
                reply = ErrorReply(400, "Malformed JSON request", Now());
            }
            Send(res, reply);
            return;
        }
        if (req.method == "GET" && action == "requests") {
            Json list = Json::array();
            {
                std::lock_guard lock(mutex);
                for (const auto& entry : log) list.push_back(LoggedRequestRecord(entry));
            }
            Send(res, JsonReply(200, list));
            return;
        }
        // From here on the time comes from state->Now(), as the member Now() would wait on this
        // very lock.
        std::lock_guard lock(mutex);
        if (req.method == "GET" && action == "outbox") {
            Send(res, OutboxControl(*state));
            return;
        }
        if (post && action == "force-spin") {
            Send(res, ForceSpinControl(*state, req.body));
            return;
        }
        if (post && action == "force-bonus") {
            Send(res, ForceBonusControl(*state, req.body));
            return;
        }
        if (post && action == "force-draw") {
            Send(res, ForceDrawControl(*state, req.body));
            return;
        }
        if (post && action == "rewards") {
            Send(res, RewardsControl(*state, req.body));
            return;
        }
        if (post && action == "withdraw") {
            Send(res, WithdrawControl(*state, req.body));
            return;
        }
        if (post && action == "shop") {
            Send(res, ShopControl(*state, req.body));
            return;
        }
        if (post && action == "kyc-decision") {
            Send(res, KycDecisionControl(*state, req.body));
            return;
        }
        // Has to stand before the "chat-" prefix test further down, because ChatSocketControl
        // answers this action with 404.
        if (post && action == "chat-push") {
            Send(res, ChatPushControl(*state, req.body));
            return;
        }
        if (post && action == "support-reply") {
            Send(res, SupportControl(*state, req.body));
            return;
        }
        // Tried for GET and POST alike; an empty optional means the action is not one of its own,
        // and the search goes on.
        if (auto reply = LobbyServicesControl(*state, req.method, action, req.body)) {
            Send(res, *reply);
            return;
        }
        // Searching backwards from position 0 can match at the start only, which makes this a
        // prefix test.
        if (action.rfind("chat-", 0) == 0) {
            Send(res, ChatSocketControl(req.method, action, req.body));
            return;
        }
        if (post && action == "clear-scripts") {
            scripts.clear();
        } else if (post && action == "clear-requests") {
            log.clear();
        } else if (post && action == "expire-access-tokens") {
            state->accounts.ExpireAccessTokens();
        } else if (post && action == "revoke-refresh-tokens") {
            state->accounts.RevokeRefreshTokens();
        } else {
            Send(res,
                 ErrorReply(404, "No control action " + req.method + " " + action, state->Now()));
            return;
        }
        // Reached by the four actions above, which have nothing to send back.
        res.status = 204;
    }
};

Server::Server() : impl_(std::make_unique<Impl>()) {}

Server::~Server() {
    // Destroying a joinable std::thread ends the process, so the listener has to be joined before
    // impl_ goes.
    Stop();
}

int Server::Start(ServerOptions options) {
    // http is set only after a successful bind, so a Start that failed before that point can be
    // tried again.
    if (impl_->http) throw std::runtime_error("devserver: already running");
    if (!IsLoopbackHost(options.host)) {
        throw std::runtime_error("devserver: refusing to listen on non-loopback host " +
                                 options.host);
    }
    Impl& impl = *impl_;
    // The numeric form keeps the socket IPv4, the family that DropConnection looks for.
    impl.host = options.host == "localhost" ? "127.0.0.1" : options.host;
    // Two 32-bit draws fill the 64 bits: 1 and 2 give 0x100000002. This has to be settled before
    // State is built from the options, so that Seed() reports the value in use.
    if (!options.seed)
        options.seed = (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
    impl.seed = *options.seed;
    {
        std::lock_guard lock(impl.mutex);
        // State and router are replaced together under one lock, because the routes are registered
        // against this very State object.
        impl.state = std::make_unique<State>(options);
        impl.router = Router();
        AddCommonRoutes(impl.router, *impl.state);
        AddAccountRoutes(impl.router, *impl.state);
        AddProfileRoutes(impl.router, *impl.state);
        AddCountryRoutes(impl.router, *impl.state);
        AddContentRoutes(impl.router, *impl.state);
        AddLobbyRoutes(impl.router, *impl.state);
        AddLobbyServicesRoutes(impl.router, *impl.state);
        AddSlotRoutes(impl.router, *impl.state);
        AddBonusRoutes(impl.router, *impl.state);
        AddKenoRoutes(impl.router, *impl.state);
        AddChatRoutes(impl.router, *impl.state);
        AddRewardRoutes(impl.router, *impl.state);
        AddWithdrawRoutes(impl.router, *impl.state);
        AddShopRoutes(impl.router, *impl.state);
        AddSupportRoutes(impl.router, *impl.state);
        AddFileRoutes(impl.router, *impl.state);
        AddKycRoutes(impl.router, *impl.state);
        impl.log.clear();
        impl.logLimit = options.requestLogLimit;
    }
    {
        std::lock_guard lock(impl.stopMutex);
        // An earlier Stop left this true, which would end each scripted delay at once.
        impl.stopping = false;
    }

    if (options.tlsCertFile.empty() != options.tlsKeyFile.empty())
        throw std::runtime_error("devserver: TLS needs both a certificate and a key");
    impl.tls = !options.tlsCertFile.empty();
    std::unique_ptr<httplib::Server> http;
    if (impl.tls) {
        // The constructor does not throw for a file it cannot use; is_valid tells.
        auto secure = std::make_unique<httplib::SSLServer>(options.tlsCertFile.c_str(),
                                                           options.tlsKeyFile.c_str());
        if (!secure->is_valid())
            throw std::runtime_error("devserver: the TLS certificate or key cannot be used");
        http = std::move(secure);
    } else {
        http = std::make_unique<httplib::Server>();
    }
    http->set_tcp_nodelay(true);
    // A client may send a long run of requests over one connection; a low limit would close it
    // between two of them.
    http->set_keep_alive_max_count(1'000'000);
    // Zero or a negative count still gives one worker; with none, no request would be answered.
    const size_t threads = size_t(std::max(options.threads, 1));
    http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // When this runs, unwinding has already released the mutex that a handler was called under, so
    // impl.Now() can lock it. Exceptions not derived from std::exception give the bare message.
    http->set_exception_handler(
        [&impl](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
            std::string message = "Internal server error";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                message += std::string(": ") + e.what();
            } catch (...) {
            }
            Impl::Send(res, ErrorReply(500, message, impl.Now()));
        });

    auto serve = [&impl](const httplib::Request& req, httplib::Response& res) {
        impl.Serve(req, res);
    };
    if (options.control) {
        const std::string pattern = std::string("/") + kControlPrefix + "(.*)";
        auto control = [&impl](const httplib::Request& req, httplib::Response& res) {
            impl.ServeControl(req, res);
        };
        // cpp-httplib tries handlers in the order they were added, so these must precede the ".*"
        // ones, which would take control paths as API requests.
        http->Get(pattern, control);
        http->Post(pattern, control);
    }
    // HEAD requests arrive through this one too, and Router::Find then picks the GET route for
    // them.
    http->Get(".*", serve);
    http->Post(".*", serve);
    http->Put(".*", serve);
    http->Patch(".*", serve);
    http->Delete(".*", serve);
    http->Options(".*", serve);

    int port = options.port;
    // Port 0 lets the system choose a free port. A failed bind_to_port becomes -1, so one test
    // below covers both ways of binding.
    if (port == 0) {
        port = http->bind_to_any_port(impl.host);
    } else if (!http->bind_to_port(impl.host, port)) {
        port = -1;
    }
    if (port <= 0) {
        throw std::runtime_error("devserver: cannot bind " + impl.host + ":" +
                                 std::to_string(options.port));
    }
    impl.port = port;
    // Moved in before the thread starts, since the thread works on impl.http.
    impl.http = std::move(http);
    impl.listener = std::thread([&impl] {
        // The pool's threads inherit this mask: a peer that hung up must not kill the
        // process that hosts the server.
        BlockSigpipe();
        impl.http->listen_after_bind();
    });
    // Stop() before the accept loop runs would not end it.
    for (int i = 0; i < 5000 && !impl.http->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!impl.http->is_running()) {
        Stop();
        throw std::runtime_error("devserver: the accept loop did not start");
    }
    // A negative chatPort leaves the chat socket out.
    if (options.chatPort >= 0) {
        try {
            // The first callback turns a socket's token into the player's id, or "" when the token
            // is refused. It locks mutex, so the chat socket is started and stopped without that
            // lock held.
            impl.chat.Start(
                impl.host, options.chatPort,
                [&impl](const std::string& token) {
                    std::lock_guard lock(impl.mutex);
                    Player* player = nullptr;
                    const auto check =
                        impl.state->accounts.Authenticate(token, impl.state->Now(), player);
                    return check == Accounts::AccessCheck::Ok && player ? player->id
                                                                        : std::string();
                },
                options.tlsCertFile, options.tlsKeyFile);
        } catch (...) {
            // The HTTP server is already running, so it is taken down before the error reaches the
            // caller.
            Stop();
            throw;
        }
        std::lock_guard lock(impl.mutex);
        // Route code runs with mutex held, so this callback must not lock it again.
        impl.state->chats.push = [&impl](const std::string& playerKey, const std::string& frame) {
            impl.chat.Push(playerKey, frame);
        };
    }
    return port;
}

// Does nothing before Start or on a second call. The caller must not hold mutex: requests in
// progress may need it before the listener can be joined.
void Server::Stop() {
    Impl& impl = *impl_;
    if (!impl.http) return;
    {
        std::lock_guard lock(impl.stopMutex);
        // Set before the join below, which waits for the pool's threads: one asleep in Wait would
        // otherwise hold it up for the rest of its delay.
        impl.stopping = true;
    }
    impl.stopCv.notify_all();
    impl.http->stop();
    if (impl.listener.joinable()) impl.listener.join();
    impl.http.reset();
    impl.chat.Stop();
    std::lock_guard lock(impl.mutex);
    // State outlives the chat socket, so it must lose its way to push frames there.
    if (impl.state) impl.state->chats.push = nullptr;
}

std::string Server::ChatSocketUrl() const {
    const int port = impl_->chat.Port();
    return port ? (impl_->tls ? "wss://" : "ws://") + impl_->host + ":" + std::to_string(port) +
                      "/production"
                : "";
}

ChatSocket& Server::Chat() {
    return impl_->chat;
}

std::string Server::ChatPushJson(const std::string& body) {
    std::lock_guard lock(impl_->mutex);
    Reply reply = ChatPushControl(*impl_->state, body);
    // Empty text means success; anything else is the error body.
    return reply.status == 200 ? "" : reply.body;
}

std::vector<ChatPing> Server::ChatPings() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->state->chats.pings;
}

bool Server::Running() const {
    return impl_->http && impl_->http->is_running();
}

int Server::Port() const {
    return impl_->port;
}

uint64_t Server::Seed() const {
    return impl_->seed;
}

std::string Server::BaseUrl() const {
    return (impl_->tls ? "https://" : "http://") + impl_->host + ":" + std::to_string(impl_->port) +
           "/";
}

void Server::Script(std::string path, ScriptedAnswer answer) {
    std::lock_guard lock(impl_->mutex);
    // The same spelling as in Serve's lookup, so the path may be given with a leading "/" or a
    // query.
    impl_->scripts[NormalisePath(std::move(path))].push_back(std::move(answer));
}

void Server::ClearScripts() {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts.clear();
}

std::vector<LoggedRequest> Server::Requests() const {
    std::lock_guard lock(impl_->mutex);
    // A copy made under the lock, oldest first, so the caller's list does not change as requests
    // arrive.
    return {impl_->log.begin(), impl_->log.end()};
}

void Server::ClearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->log.clear();
}

std::string Server::PageHandover(const std::string& key, const std::string& iv) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->state) throw std::logic_error("devserver: not running");
    return PageHandoverJson(*impl_->state, key, iv);
}

void Server::ExpireAccessTokens() {
    std::lock_guard lock(impl_->mutex);
    // No effect before the first Start, when there are no accounts yet.
    if (impl_->state) impl_->state->accounts.ExpireAccessTokens();
}

void Server::RevokeRefreshTokens() {
    std::lock_guard lock(impl_->mutex);
    if (impl_->state) impl_->state->accounts.RevokeRefreshTokens();
}

void Server::ForceSpin(const std::string& gameCode, ForcedSpin spin) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->state) throw std::logic_error("devserver: not started");
    // Force returns a problem text, empty when the spin was accepted. Here it becomes an
    // exception, while ForceSpinJson hands the error body back as its result.
    const std::string problem = impl_->state->slots.Force(gameCode, std::move(spin));
    if (!problem.empty()) throw std::invalid_argument(problem);
}

std::string Server::ForceSpinJson(const std::string& body) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->state) throw std::logic_error("devserver: not started");
    const Reply reply = ForceSpinControl(*impl_->state, body);
    return reply.status == 200 ? std::string() : reply.body;
}

std::string Server::ForceBonusJson(const std::string& body) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->state) throw std::logic_error("devserver: not started");
    const Reply reply = ForceBonusControl(*impl_->state, body);
    return reply.status == 200 ? std::string() : reply.body;
}

std::string Server::LobbyServicesJson(const std::string& method, const std::string& action,
                                      const std::string& body) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->state) throw std::logic_error("devserver: not started");
    // This method returns the body on success, so failures have to be exceptions: one for an
    // action nobody knows, one for an answer other than 200.
    auto reply = LobbyServicesControl(*impl_->state, method, action, body);
    if (!reply) throw std::invalid_argument("devserver: no control action " + action);
    if (reply->status != 200) throw std::invalid_argument(reply->body);
    return reply->body;
}

std::string Server::ForceDrawJson(const std::string& body) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->state) throw std::logic_error("devserver: not started");
    const Reply reply = ForceDrawControl(*impl_->state, body);
    return reply.status == 200 ? std::string() : reply.body;
}

std::optional<Player> Server::FindPlayer(std::string_view emailOrPlayerId) const {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->state) return std::nullopt;
    const Player* player = impl_->state->accounts.FindByLogin(emailOrPlayerId);
    // A copy, because the pointer leads into State and must not be used once the lock is gone.
    return player ? std::optional<Player>(*player) : std::nullopt;
}

std::vector<SavedPushToken> Server::PushTokens() const {
    std::lock_guard lock(impl_->mutex);
    // Before the first Start the answer is an empty list, not an error; Activities and Outbox do
    // the same.
    return impl_->state ? impl_->state->pushTokens : std::vector<SavedPushToken>();
}

std::vector<PlayerActivity> Server::Activities() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->state ? impl_->state->activities : std::vector<PlayerActivity>();
}

std::vector<SentCode> Server::Outbox() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->state ? impl_->state->outbox : std::vector<SentCode>();
}

}  // namespace devserver
