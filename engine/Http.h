#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"

namespace engine {

enum class HttpMethod { Get, Post, Put, Patch, Delete };

// "GET", "POST", ...
const char* MethodName(HttpMethod method);

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One part of a multipart form. A part without a file name is a plain text field.
struct HttpFormPart {
    std::string name = {};
    std::string data = {};  // bytes
    std::string fileName = {};
    std::string contentType = {};  // empty: curl's default for the part
};

// What to send. The call keeps its own copy for the whole transfer. Every field has a
// default, so designated initializers may name only what they need.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url = {};
    HttpHeaders headers = {};
    // Bytes, for any method but GET; Content-Type defaults to octet-stream. A DELETE may
    // carry none.
    std::string body = {};
    // Non-empty: the body is this multipart form instead (POST, or PUT when method says so).
    std::vector<HttpFormPart> form = {};
    // Unset: the Http instance's settings.
    std::optional<double> connectTimeoutSeconds = {};
    std::optional<double> stallTimeoutSeconds = {};
    std::optional<double> totalTimeoutSeconds = {};
    bool followRedirects = false;
    // A request that must reach the server at most once: it goes on a connection of its own,
    // closed afterwards, so curl never re-sends it after a reused connection turned out dead.
    // Every method but GET is sent so whatever this says.
    bool freshConnection = false;
    size_t maxBodyBytes = size_t(64) << 20;  // a longer reply fails rather than eat memory

    static HttpRequest Get(std::string url, HttpHeaders headers = {});
    static HttpRequest Post(std::string url, std::string body, std::string contentType,
                            HttpHeaders headers = {});
    static HttpRequest Put(std::string url, std::string body, std::string contentType,
                           HttpHeaders headers = {});
    static HttpRequest Patch(std::string url, std::string body, std::string contentType,
                             HttpHeaders headers = {});
    static HttpRequest Delete(std::string url, HttpHeaders headers = {});
    static HttpRequest Form(std::string url, std::vector<HttpFormPart> parts,
                            HttpHeaders headers = {});
    // A GET for a picture: the body stays bytes for the caller to decode.
    static HttpRequest Picture(std::string url);
};

class Http;

// A request in flight, and its result once done. Results appear only in the frame's
// network phase, never inside the call that started or cancelled the transfer.
class HttpCall {
  public:
    using Callback = std::function<void(const HttpCall&)>;

    HttpCall(const HttpCall&) = delete;
    HttpCall& operator=(const HttpCall&) = delete;
    ~HttpCall();

    bool isDone() const { return done_; }
    // The whole reply arrived, whatever its status; false on failure or cancel.
    bool completed() const { return completed_; }
    // 0 unless the whole reply arrived: a failed or cancelled call keeps no partial reply.
    int64_t status() const { return status_; }
    const std::string& bodyText() const { return body_; }
    std::span<const uint8_t> bodyBytes() const {
        return {reinterpret_cast<const uint8_t*>(body_.data()), body_.size()};
    }
    // Empty on success; curl's message, or "cancelled".
    const std::string& error() const { return error_; }
    const HttpHeaders& headers() const { return headers_; }
    // The first response header of that name, in any case; empty when absent.
    std::string header(std::string_view name) const;
    const std::string& url() const { return request_.url; }
    HttpMethod method() const { return request_.method; }

    // Ends the transfer; the call then completes with status 0 and error "cancelled" (its
    // callback runs in the next network phase unless the owner is gone).
    void Cancel();

  private:
    friend class Http;
    struct Transfer;
    HttpCall(HttpRequest request, ObjectId owner, bool bound, Callback callback);
    bool OwnerGone() const;

    HttpRequest request_;
    ObjectId owner_;
    bool bound_ = false;
    Callback callback_;
    Http* http_ = nullptr;                // cleared when the Http instance goes
    std::unique_ptr<Transfer> transfer_;  // curl's side, freed once the transfer ends
    bool done_ = false;
    bool completed_ = false;
    bool finishing_ = false;  // result known, waiting for the network phase
    uint64_t sequence_ = 0;   // order of sending: one frame's results are delivered in it
    int64_t status_ = 0;
    std::string body_;
    std::string error_;
    HttpHeaders headers_;
};

using HttpCallPtr = std::shared_ptr<HttpCall>;

struct HttpSettings {
    double connectTimeoutSeconds = 10;
    double stallTimeoutSeconds = 30;  // no byte for this long ends the transfer
    double totalTimeoutSeconds = 0;   // the whole exchange, however the bytes trickle; 0: none
    std::string caBundleFile;         // PEM certificates trusted beside the system's
};

// HTTP client on libcurl's multi interface. One instance per engine, made on first use and
// ended with the engine; pumped in the network phase, where finished calls are delivered.
class Http final : public IoSource {
  public:
    // The current engine's instance; needs an engine.
    static Http& Get();

    ~Http() override;
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Poll the returned call, e.g. `while (!call->isDone()) co_await NextFrame();`.
    HttpCallPtr Send(HttpRequest request);
    // Bound to an owner: when it is destroyed first, the transfer ends and onDone never runs
    // (as with events, a null owner counts as gone).
    HttpCallPtr Send(HttpRequest request, const Object* owner, HttpCall::Callback onDone = {});
    // Ownerless: onDone runs whoever is still around.
    HttpCallPtr SendGlobal(HttpRequest request, HttpCall::Callback onDone);

    void Configure(const HttpSettings& settings) { settings_ = settings; }
    const HttpSettings& settings() const { return settings_; }
    size_t InFlight() const { return active_.size(); }

    bool Busy() const override { return !active_.empty() || !finished_.empty(); }
    void Wait(int maxMs) override;
    bool Settle(int maxMs) override;

  private:
    friend class HttpCall;
    struct Multi;
    explicit Http(Engine& engine);

    HttpCallPtr Start(HttpRequest request, ObjectId owner, bool bound, HttpCall::Callback callback);
    void Pump();
    void Perform();
    // Moves the transfers curl has finished to the delivery queue.
    void Collect();
    // Ends the transfer as failed and queues the call for delivery.
    void Finish(HttpCall& call, std::string error);
    // Frees curl's side and moves the call to the delivery queue.
    void Detach(HttpCall& call);
    void Deliver();

    static inline Http* current_ = nullptr;

    Engine* engine_;
    Engine::SystemId system_ = 0;
    HttpSettings settings_;
    std::unique_ptr<Multi> multi_;
    std::vector<HttpCallPtr> active_;    // on the multi handle
    std::vector<HttpCallPtr> finished_;  // waiting for the network phase
    size_t boundActive_ = 0;             // active calls with an owner
    uint64_t sent_ = 0;
};

}  // namespace engine
