#include "engine/Http.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "engine/Log.h"

namespace engine {

namespace {

// curl_global_init is not safe to race with other libraries starting up on other threads,
// so it runs during static initialisation, before main starts any. No cleanup at exit:
// the process is ending anyway, and other static destructors may still hold handles.
bool InitCurl() {
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}
[[maybe_unused]] const bool kCurlInitialised = InitCurl();

constexpr long kMaxHostConnections = 6;
constexpr long kMaxRedirects = 5;

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

bool HasHeader(const HttpHeaders& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) { return EqualsNoCase(h.first, name); });
}

// A header that could split into two lines would let a value inject its own headers.
bool ValidHeader(const std::string& name, const std::string& value) {
    if (name.empty()) return false;
    for (char c : name)
        if (c == ':' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0') return false;
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

long Milliseconds(double seconds) {
    return seconds > 0 ? long(std::llround(seconds * 1000)) : 0;
}

}  // namespace

const char* MethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Put:
            return "PUT";
        case HttpMethod::Patch:
            return "PATCH";
        case HttpMethod::Delete:
            return "DELETE";
    }
    return "GET";
}

// ---- requests ----

HttpRequest HttpRequest::Get(std::string url, HttpHeaders headers) {
    HttpRequest r;
    r.url = std::move(url);
    r.headers = std::move(headers);
    return r;
}

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string contentType,
                              HttpHeaders headers) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.body = std::move(body);
    r.headers = std::move(headers);
    if (!contentType.empty()) r.headers.emplace_back("Content-Type", std::move(contentType));
    return r;
}

HttpRequest HttpRequest::Put(std::string url, std::string body, std::string contentType,
                             HttpHeaders headers) {
    HttpRequest r =
        Post(std::move(url), std::move(body), std::move(contentType), std::move(headers));
    r.method = HttpMethod::Put;
    return r;
}

HttpRequest HttpRequest::Patch(std::string url, std::string body, std::string contentType,
                               HttpHeaders headers) {
    HttpRequest r =
        Post(std::move(url), std::move(body), std::move(contentType), std::move(headers));
    r.method = HttpMethod::Patch;
    return r;
}

HttpRequest HttpRequest::Delete(std::string url, HttpHeaders headers) {
    HttpRequest r = Get(std::move(url), std::move(headers));
    r.method = HttpMethod::Delete;
    return r;
}

HttpRequest HttpRequest::Form(std::string url, std::vector<HttpFormPart> parts,
                              HttpHeaders headers) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.form = std::move(parts);
    r.headers = std::move(headers);
    return r;
}

HttpRequest HttpRequest::Picture(std::string url) {
    HttpRequest r = Get(std::move(url), {{"Accept", "image/*"}});
    r.followRedirects = true;  // picture hosts commonly redirect to a CDN
    return r;
}

// ---- curl's side of one call ----

struct HttpCall::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
    std::string caBundleFile;  // read by the TLS set-up, while the transfer lives

    // After the system's roots are loaded: the bundle's certificates join them.
    static CURLcode AddTrusted(CURL*, void* sslContext, void* data) {
        const auto* file = static_cast<const std::string*>(data);
        X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
        if (!store || X509_STORE_load_file(store, file->c_str()) != 1) {
            Log::Error("the trusted certificates file cannot be read");
            return CURLE_SSL_CACERT_BADFILE;
        }
        return CURLE_OK;
    }

    // The easy handle uses the header list and the form until it is cleared: it goes back to
    // the pool before this ends, or is cleaned up here when the Http instance goes.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (mime) curl_mime_free(mime);
        curl_slist_free_all(headers);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* call = static_cast<HttpCall*>(user);
        const size_t n = size * count;
        if (call->body_.size() + n > call->request_.maxBodyBytes) {
            call->transfer_->tooLarge = true;
            return 0;  // anything short of n aborts the transfer
        }
        call->body_.append(data, n);
        return n;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* call = static_cast<HttpCall*>(user);
        const size_t n = size * count;
        const std::string_view line = Trim(std::string_view(data, n));
        if (line.starts_with("HTTP/")) {
            call->headers_.clear();  // a new response: after a redirect or a 1xx
        } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
            call->headers_.emplace_back(std::string(Trim(line.substr(0, colon))),
                                        std::string(Trim(line.substr(colon + 1))));
        }
        return n;
    }

    // Sets up the easy handle; returns a reason when the request can't be sent.
    std::string Prepare(HttpCall& call, const HttpSettings& settings, CURL* handle) {
        easy = handle;
        const HttpRequest& r = call.request_;
        if (r.method == HttpMethod::Get && !r.form.empty()) return "a form needs POST or PUT";
        if (r.method == HttpMethod::Get && !r.body.empty()) return "a GET carries no body";
        for (const auto& [name, value] : r.headers)
            if (!ValidHeader(name, value)) return "invalid header " + name;
        if (!easy) return "could not start a transfer";

        CURLcode rc = CURLE_OK;
        auto set = [&](CURLoption option, auto value) {
            if (rc == CURLE_OK) rc = curl_easy_setopt(easy, option, value);
        };
        set(CURLOPT_URL, r.url.c_str());
        set(CURLOPT_PRIVATE, static_cast<void*>(&call));
        set(CURLOPT_ERRORBUFFER, errorBuffer);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_PROXY, "");  // *_proxy variables must not divert our traffic
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        caBundleFile = settings.caBundleFile;
        if (!caBundleFile.empty()) {
            set(CURLOPT_SSL_CTX_FUNCTION, &Transfer::AddTrusted);
            set(CURLOPT_SSL_CTX_DATA, static_cast<void*>(&caBundleFile));
        }
        set(CURLOPT_TCP_NODELAY, 1L);
        set(CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L);
        set(CURLOPT_MAXREDIRS, kMaxRedirects);
        // curl re-sends a request whose reused connection turns out dead; only a GET is safe to
        // send twice, so every other method gets a connection of its own.
        if (r.freshConnection || r.method != HttpMethod::Get) {
            set(CURLOPT_FRESH_CONNECT, 1L);
            set(CURLOPT_FORBID_REUSE, 1L);
        }

        const double connect = r.connectTimeoutSeconds.value_or(settings.connectTimeoutSeconds);
        const double stall = r.stallTimeoutSeconds.value_or(settings.stallTimeoutSeconds);
        const double total = r.totalTimeoutSeconds.value_or(settings.totalTimeoutSeconds);
        set(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(connect));
        if (stall > 0) {
            // Below one byte a second for that long counts as stalled; curl counts whole seconds.
            set(CURLOPT_LOW_SPEED_LIMIT, 1L);
            set(CURLOPT_LOW_SPEED_TIME, std::max(1L, long(std::ceil(stall))));
        }
        set(CURLOPT_TIMEOUT_MS, Milliseconds(total));

        set(CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        set(CURLOPT_WRITEDATA, static_cast<void*>(&call));
        set(CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        set(CURLOPT_HEADERDATA, static_cast<void*>(&call));

        HttpHeaders lines = r.headers;
        // curl would otherwise wait up to a second for a 100 Continue before a large body.
        if (!HasHeader(lines, "Expect")) lines.emplace_back("Expect", "");
        const bool bodiless =
            r.method == HttpMethod::Get || (r.method == HttpMethod::Delete && r.body.empty());
        if (!bodiless && r.form.empty() && !HasHeader(lines, "Content-Type")) {
            // curl's default would label the bytes as a url-encoded form.
            lines.emplace_back("Content-Type", r.body.empty() ? "" : "application/octet-stream");
        }
        for (const auto& [name, value] : lines) {
            // "Name;" sends an empty header, "Name:" removes one curl would add.
            const bool removes = value.empty() && (name == "Expect" || name == "Content-Type");
            const std::string line =
                value.empty() ? name + (removes ? ":" : ";") : name + ": " + value;
            curl_slist* grown = curl_slist_append(headers, line.c_str());
            if (!grown) return "out of memory";
            headers = grown;
        }
        set(CURLOPT_HTTPHEADER, headers);

        if (!r.form.empty()) {
            mime = curl_mime_init(easy);
            if (!mime) return "out of memory";
            for (const HttpFormPart& p : r.form) {
                curl_mimepart* part = curl_mime_addpart(mime);
                if (!part) return "out of memory";
                // curl_mime_data copies the bytes.
                if (curl_mime_name(part, p.name.c_str()) != CURLE_OK ||
                    curl_mime_data(part, p.data.data(), p.data.size()) != CURLE_OK ||
                    (!p.fileName.empty() &&
                     curl_mime_filename(part, p.fileName.c_str()) != CURLE_OK) ||
                    (!p.contentType.empty() &&
                     curl_mime_type(part, p.contentType.c_str()) != CURLE_OK))
                    return "invalid form part " + p.name;
            }
            set(CURLOPT_MIMEPOST, mime);
        } else if (bodiless) {
            set(CURLOPT_HTTPGET, 1L);
        } else {
            // The call owns the request, so the bytes live as long as the transfer.
            set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.body.size()));
            set(CURLOPT_POSTFIELDS, r.body.data());
        }
        // curl sends GET or POST by the body; any other method is named over it.
        if (r.method != HttpMethod::Get && r.method != HttpMethod::Post)
            set(CURLOPT_CUSTOMREQUEST, MethodName(r.method));
        if (rc != CURLE_OK) return curl_easy_strerror(rc);
        return {};
    }
};

// ---- calls ----

HttpCall::HttpCall(HttpRequest request, ObjectId owner, bool bound, Callback callback)
    : request_(std::move(request)), owner_(owner), bound_(bound), callback_(std::move(callback)) {}

HttpCall::~HttpCall() = default;

std::string HttpCall::header(std::string_view name) const {
    for (const auto& [key, value] : headers_)
        if (EqualsNoCase(key, name)) return value;
    return {};
}

void HttpCall::Cancel() {
    if (done_ || finishing_ || !http_) return;
    http_->Finish(*this, "cancelled");
}

bool HttpCall::OwnerGone() const {
    return bound_ && !ObjectTable::Get().Lookup(owner_);
}

// ---- the client ----

// Easy handles are kept for the next transfer: making one and its option defaults anew costs
// more than the loopback request itself. curl_easy_reset clears every option, the header list
// and credentials included, and keeps only caches (DNS, cookies are off), so nothing of one
// request reaches the next.
struct Http::Multi {
    static constexpr size_t kIdleHandles = 16;

    CURLM* handle = nullptr;
    std::vector<CURL*> idle;

    ~Multi() {
        for (CURL* easy : idle) curl_easy_cleanup(easy);
        if (handle) curl_multi_cleanup(handle);
    }
    CURL* Take() {
        if (idle.empty()) return curl_easy_init();
        CURL* easy = idle.back();
        idle.pop_back();
        return easy;
    }
    void Give(CURL* easy) {
        if (!easy) return;
        if (idle.size() >= kIdleHandles) return curl_easy_cleanup(easy);
        curl_easy_reset(easy);
        idle.push_back(easy);
    }
};

Http& Http::Get() {
    Engine& engine = Engine::Get();
    if (!current_ || current_->engine_ != &engine) {
        auto http = std::unique_ptr<Http>(new Http(engine));
        current_ = http.get();
        engine.AdoptIoSource(std::move(http));
    }
    return *current_;
}

Http::Http(Engine& engine) : engine_(&engine), multi_(std::make_unique<Multi>()) {
    InitCurl();
    multi_->handle = curl_multi_init();
    if (multi_->handle)
        curl_multi_setopt(multi_->handle, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxHostConnections);
    else
        Log::Error("http: could not create the transfer pool");
    system_ = engine.AddSystem(Phase::Network, [this](double) { Pump(); });
}

Http::~Http() {
    // Nothing is delivered any more: calls end without their callbacks, keeping any result.
    for (auto& call : active_) {
        if (call->transfer_) curl_multi_remove_handle(multi_->handle, call->transfer_->easy);
        call->transfer_.reset();
        call->status_ = 0;
        call->body_.clear();
        call->headers_.clear();
        call->error_ = "cancelled";
    }
    for (auto* list : {&active_, &finished_}) {
        for (auto& call : *list) {
            call->done_ = true;
            call->finishing_ = false;
            call->callback_ = nullptr;
            call->http_ = nullptr;
        }
    }
    active_.clear();
    finished_.clear();
    multi_.reset();
    engine_->RemoveSystem(system_);
    engine_->RemoveIoSource(this);
    if (current_ == this) current_ = nullptr;
}

HttpCallPtr Http::Send(HttpRequest request) {
    return Start(std::move(request), {}, false, {});
}

HttpCallPtr Http::Send(HttpRequest request, const Object* owner, HttpCall::Callback onDone) {
    return Start(std::move(request), owner ? owner->id() : ObjectId{}, true, std::move(onDone));
}

HttpCallPtr Http::SendGlobal(HttpRequest request, HttpCall::Callback onDone) {
    return Start(std::move(request), {}, false, std::move(onDone));
}

HttpCallPtr Http::Start(HttpRequest request, ObjectId owner, bool bound,
                        HttpCall::Callback callback) {
    auto call = HttpCallPtr(new HttpCall(std::move(request), owner, bound, std::move(callback)));
    call->http_ = this;
    call->sequence_ = ++sent_;
    call->transfer_ = std::make_unique<HttpCall::Transfer>();
    std::string problem = multi_->handle
                              ? call->transfer_->Prepare(*call, settings_, multi_->Take())
                              : std::string("no transfer pool");
    if (problem.empty()) {
        if (CURLMcode mc = curl_multi_add_handle(multi_->handle, call->transfer_->easy);
            mc != CURLM_OK)
            problem = curl_multi_strerror(mc);
    }
    if (!problem.empty()) {
        multi_->Give(std::exchange(call->transfer_->easy, nullptr));
        call->transfer_.reset();
        call->error_ = std::move(problem);
        call->finishing_ = true;
        finished_.push_back(call);
        Log::Debug("http {} {}: {}", MethodName(call->method()), call->url(), call->error_);
        return call;
    }
    active_.push_back(call);
    if (bound) ++boundActive_;
    // Starting the connection now saves a frame; the result still waits for the pump.
    Perform();
    return call;
}

void Http::Perform() {
    int running = 0;
    if (CURLMcode mc = curl_multi_perform(multi_->handle, &running); mc != CURLM_OK)
        Log::Warning("http: {}", curl_multi_strerror(mc));
}

void Http::Wait(int maxMs) {
    if (active_.empty() || !finished_.empty()) return;  // nothing to wait for, or due now
    curl_multi_poll(multi_->handle, nullptr, 0, maxMs, nullptr);
}

void Http::Pump() {
    if (active_.empty() && finished_.empty()) return;
    if (boundActive_ > 0) {
        std::vector<HttpCall*> orphans;
        for (auto& call : active_)
            if (call->OwnerGone()) orphans.push_back(call.get());
        for (HttpCall* call : orphans) Finish(*call, "cancelled");
    }
    if (!active_.empty()) {
        Perform();
        Collect();
    }
    Deliver();
}

bool Http::Settle(int maxMs) {
    if (active_.empty()) return false;
    Perform();
    Collect();
    if (active_.empty() || maxMs <= 0) return !active_.empty();
    curl_multi_poll(multi_->handle, nullptr, 0, maxMs, nullptr);
    Perform();
    Collect();
    return !active_.empty();
}

void Http::Collect() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_->handle, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* data = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &data);
        auto* call = static_cast<HttpCall*>(data);
        const CURLcode code = msg->data.result;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            call->status_ = status;
            call->completed_ = true;
            Detach(*call);
        } else if (call->transfer_->tooLarge) {
            Finish(*call,
                   "reply larger than " + std::to_string(call->request_.maxBodyBytes) + " bytes");
        } else {
            const char* text = call->transfer_->errorBuffer;
            Finish(*call, text[0] ? std::string(text) : std::string(curl_easy_strerror(code)));
        }
    }
}

void Http::Finish(HttpCall& call, std::string error) {
    // A failed or cancelled call reports no partial reply.
    call.status_ = 0;
    call.body_.clear();
    call.headers_.clear();
    call.error_ = std::move(error);
    Detach(call);
}

void Http::Detach(HttpCall& call) {
    if (call.transfer_) {
        CURL* easy = std::exchange(call.transfer_->easy, nullptr);
        curl_multi_remove_handle(multi_->handle, easy);
        multi_->Give(easy);
        call.transfer_.reset();
    }
    call.finishing_ = true;
    // The bytes sent are no longer needed; a large upload shouldn't live as long as the handle.
    call.request_.body = {};
    call.request_.form = {};
    auto it = std::find_if(active_.begin(), active_.end(),
                           [&](const HttpCallPtr& p) { return p.get() == &call; });
    if (it == active_.end()) return;
    if (call.bound_) --boundActive_;
    finished_.push_back(std::move(*it));
    active_.erase(it);
}

void Http::Deliver() {
    if (finished_.empty()) return;
    // Calls finishing inside a callback wait for the next frame.
    auto batch = std::exchange(finished_, {});
    // In the order they were sent, not the order the peers happened to answer.
    std::stable_sort(batch.begin(), batch.end(), [](const HttpCallPtr& a, const HttpCallPtr& b) {
        return a->sequence_ < b->sequence_;
    });
    for (auto& call : batch) {
        call->done_ = true;
        call->finishing_ = false;
        call->http_ = nullptr;
        if (call->completed_)
            Log::Debug("http {} {}: {}", MethodName(call->method()), call->url(), call->status_);
        else
            Log::Debug("http {} {}: {}", MethodName(call->method()), call->url(), call->error_);
        auto callback = std::exchange(call->callback_, nullptr);
        if (!callback || call->OwnerGone()) continue;
        try {
            callback(*call);
        } catch (const std::exception& e) {
            Log::Error(std::string("http callback threw: ") + e.what());
        } catch (...) {
            Log::Error("http callback threw");
        }
    }
}

}  // namespace engine
