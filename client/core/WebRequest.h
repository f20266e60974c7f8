#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Http.h"
#include "engine/Json.h"
#include "engine/Routine.h"
#include "engine/Texture.h"

namespace client {

// The finished exchange a message callback may read; valid only during the callback.
using WebExchange = engine::HttpCall;
// (body text or exception message, success, exchange or null after an exception)
using OnWebReqMessage = std::function<void(const std::string&, bool, const WebExchange*)>;
using RecallAPI = std::function<void()>;

// Repeatable: reads, and changes the server refuses to apply twice. SentOnce: a request that
// moves money or state; the transport never re-sends it (no method but GET rides a reused
// connection) and a view never repeats it without a definite answer: it may have been
// carried out. A GET is always Repeatable.
enum class RequestKind { Repeatable, SentOnce };

// Sends every request to the game server, parses the answer into a typed record and routes
// failures by status. Operations are awaitable tasks; the message callback always runs before
// the result is delivered. `recall` is accepted for symmetry with the views and never called:
// repeating is the views' business.
class WebRequest {
  public:
    static inline std::string accessToken;
    static inline std::string refreshToken;
    static inline std::string LastAPICalled;
    // The deadline of each request to the game server, however slowly its bytes arrive
    // (the setting requestTimeoutSeconds); 0: none.
    static inline double requestTimeoutSeconds = 40;

    // The session's keepers above the request layer (the token pair's refresh, the chat's
    // ping and socket), filled in when the app is composed. An empty hook has no keeper
    // behind it.
    struct SessionHooks {
        // True from a refused refresh until the next sign-in stores a new pair.
        std::function<bool()> sessionEnded;
        // The shared refresh: true once a new pair is stored, false when it gave up or there
        // is no keeper.
        std::function<engine::Task<bool>()> refresh;
        // Ends the refresh timer and any refresh in flight or waiting to be repeated.
        std::function<void()> cancelRefresh;
        // Ends the chat's presence ping and closes its socket.
        std::function<void()> endChat;
        // False while the way back to the splash already runs.
        std::function<bool()> beginReturnToSplash;
    };
    static inline SessionHooks session;

    template <class T>
    static engine::Task<std::optional<T>> Get(std::string url, OnWebReqMessage onMessage,
                                              RecallAPI recall = {});
    template <class T>
    static engine::Task<std::optional<std::vector<T>>> GetList(std::string url,
                                                               OnWebReqMessage onMessage,
                                                               RecallAPI recall = {});
    static engine::Task<std::optional<std::string>> GetString(std::string url,
                                                              OnWebReqMessage onMessage,
                                                              RecallAPI recall = {});
    // T may be a number: the body is then a bare JSON number.
    template <class T>
    static engine::Task<std::optional<T>> Post(std::string url, std::string jsonString,
                                               OnWebReqMessage onMessage, RecallAPI recall = {});
    template <class T>
    static engine::Task<std::optional<std::vector<T>>> PostList(std::string url,
                                                                std::string jsonString,
                                                                OnWebReqMessage onMessage,
                                                                RecallAPI recall = {});
    template <class T>
    static engine::Task<std::optional<T>> Put(std::string url, std::string jsonString,
                                              OnWebReqMessage onMessage, RecallAPI recall = {});
    // Multipart: the file at imagePath as part "file" and jsonString as field "actionType".
    template <class T>
    static engine::Task<std::optional<T>> PostTexture(std::string url, std::string imagePath,
                                                      std::string jsonString,
                                                      OnWebReqMessage onMessage,
                                                      RecallAPI recall = {});
    // Multipart: the bytes as part "file" under imageName.
    template <class T>
    static engine::Task<std::optional<T>> PostTexture(std::string url, std::vector<uint8_t> byteArr,
                                                      std::string imageName,
                                                      OnWebReqMessage onMessage,
                                                      RecallAPI recall = {});
    // A picture, or null. No routing and no callback.
    static engine::Task<std::shared_ptr<engine::Texture2D>> GetRemoteTexture(std::string url);

    // Wipes the persistent store and the session, then returns to the splash scene.
    static void BackToSplashScene();
    // Wipes the persistent store, the in-memory token pair and the refresh timer.
    static void ClearStoredSession();
    // Percent-encodes a value appended to a URL (ids, codes).
    static std::string EscapeURL(std::string_view value);

    // The kinds of URL the header and routing rules tell apart.
    static bool IsLoginOrRegistration(const std::string& url) {
        return url.find("registration") != std::string::npos ||
               url.find("login") != std::string::npos;
    }
    static bool IsRefresh(const std::string& url) {
        return url.find("refreshToken") != std::string::npos;
    }
    // The endpoint table's kind for a request.
    static RequestKind KindOf(engine::HttpMethod method, const std::string& url);
    // A failed exchange whose outcome is open: no reply, a time-out, a reply that could not be
    // read (no exchange), or any status but a refusal the server explains (a 4xx, or 511).
    static bool OutcomeOpen(const WebExchange* exchange);
    // True when a failed request to url is sent-once and its outcome is open: it must not be
    // repeated; the view checks what the server did. `method` counts when no exchange is
    // left (an exception); otherwise the exchange's own.
    static bool MayHaveActed(const std::string& url, const WebExchange* exchange,
                             engine::HttpMethod method = engine::HttpMethod::Post);
    // Requests that are of no use without a live session: all but sign-in, registration, the
    // refresh itself and the public pages.
    static bool NeedsSession(const std::string& url) {
        return !IsLoginOrRegistration(url) && !IsRefresh(url) &&
               url.find("/public") == std::string::npos;
    }

    struct Plan {
        engine::HttpMethod method = engine::HttpMethod::Get;
        std::string url = {};
        std::string body = {};
        std::vector<engine::HttpFormPart> form = {};
        bool multipart = false;
        // A file sent as the form's part "file", read when the request is built.
        std::string filePath = {};
        bool logBody = false;
        const char* failWords = "";
        // At least the endpoint table's kind for the URL; a caller may make it SentOnce.
        RequestKind kind = RequestKind::Repeatable;
    };
    // Parses a successful body into the caller's result; returns an error text or "".
    using Parser = std::function<std::string(const std::string& body)>;
    static engine::HttpHeaders HeadersFor(const Plan& plan);

  private:
    static engine::Task<bool> Exchange(Plan plan, OnWebReqMessage onMessage, Parser parse);
    template <class T>
    static engine::Task<std::optional<T>> Typed(Plan plan, OnWebReqMessage onMessage);
};

template <class T>
engine::Task<std::optional<T>> WebRequest::Typed(Plan plan, OnWebReqMessage onMessage) {
    std::optional<T> out;
    Parser parse = [&out](const std::string& body) -> std::string {
        auto result = engine::ReadJson<T>(body);
        if (!result) return result.error;
        out = std::move(*result.value);
        return {};
    };
    bool ok = co_await Exchange(std::move(plan), std::move(onMessage), std::move(parse));
    if (!ok) out.reset();
    co_return out;
}

template <class T>
engine::Task<std::optional<T>> WebRequest::Get(std::string url, OnWebReqMessage onMessage,
                                               RecallAPI) {
    return Typed<T>({.url = std::move(url), .failWords = "====> Get failed: "},
                    std::move(onMessage));
}

template <class T>
engine::Task<std::optional<std::vector<T>>> WebRequest::GetList(std::string url,
                                                                OnWebReqMessage onMessage,
                                                                RecallAPI) {
    return Typed<std::vector<T>>({.url = std::move(url), .failWords = "  GetList failed: "},
                                 std::move(onMessage));
}

template <class T>
engine::Task<std::optional<T>> WebRequest::Post(std::string url, std::string jsonString,
                                                OnWebReqMessage onMessage, RecallAPI) {
    return Typed<T>({.method = engine::HttpMethod::Post,
                     .url = std::move(url),
                     .body = std::move(jsonString),
                     .logBody = true,
                     .failWords = "  Post failed: "},
                    std::move(onMessage));
}

template <class T>
engine::Task<std::optional<std::vector<T>>> WebRequest::PostList(std::string url,
                                                                 std::string jsonString,
                                                                 OnWebReqMessage onMessage,
                                                                 RecallAPI) {
    return Typed<std::vector<T>>({.method = engine::HttpMethod::Post,
                                  .url = std::move(url),
                                  .body = std::move(jsonString),
                                  .logBody = true,
                                  .failWords = "  PostList failed: "},
                                 std::move(onMessage));
}

template <class T>
engine::Task<std::optional<T>> WebRequest::Put(std::string url, std::string jsonString,
                                               OnWebReqMessage onMessage, RecallAPI) {
    return Typed<T>({.method = engine::HttpMethod::Put,
                     .url = std::move(url),
                     .body = std::move(jsonString),
                     .logBody = true,
                     .failWords = "  Put failed: "},
                    std::move(onMessage));
}

template <class T>
engine::Task<std::optional<T>> WebRequest::PostTexture(std::string url, std::string imagePath,
                                                       std::string jsonString,
                                                       OnWebReqMessage onMessage, RecallAPI) {
    // The file is read inside the exchange, so an unreadable file takes the exception path.
    return Typed<T>({.method = engine::HttpMethod::Post,
                     .url = std::move(url),
                     .form = {{"actionType", std::move(jsonString), "", ""}},
                     .multipart = true,
                     .filePath = std::move(imagePath),
                     .failWords = "  Post failed: "},
                    std::move(onMessage));
}

template <class T>
engine::Task<std::optional<T>> WebRequest::PostTexture(std::string url,
                                                       std::vector<uint8_t> byteArr,
                                                       std::string imageName,
                                                       OnWebReqMessage onMessage, RecallAPI) {
    return Typed<T>(
        {.method = engine::HttpMethod::Post,
         .url = std::move(url),
         .form = {{"file", std::string(byteArr.begin(), byteArr.end()), std::move(imageName), ""}},
         .multipart = true,
         .failWords = "  Post failed: "},
        std::move(onMessage));
}

}  // namespace client
