#include "client/core/WebRequest.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "client/core/AddressableManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/CheckInternet.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/ServerMaintenanceController.h"
#include "client/core/WebApiUrls.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Transcript.h"

namespace client {

using engine::HttpMethod;

namespace {

void Sink(const std::string& line) {
    GlobalUtils::CreateTextFileAndAppendString(line);
}

// The request log's lines copy whole bodies: they are built only when they would be written.
bool SinkOn(engine::LogLevel level) {
    return GlobalData::jsonStoreInTextFile && engine::Log::IsOn(level);
}

// An exception thrown by the caller's own callback is the caller's fault: it is logged and
// never reported back as a failed request (that would repeat a request that succeeded).
void Notify(const OnWebReqMessage& onMessage, const std::string& text, bool success,
            const WebExchange* exchange) {
    if (!onMessage) return;
    try {
        onMessage(text, success, exchange);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("request callback failed: ") + e.what());
    } catch (...) {
        engine::Log::Error("request callback failed");
    }
}

bool SessionEnded() {
    return WebRequest::session.sessionEnded && WebRequest::session.sessionEnded();
}

bool Is2xx(int64_t status) {
    return status >= 200 && status < 300;
}

// A 3xx the transport did not follow is no answer to what was asked.
bool Succeeded(const WebExchange& call) {
    return call.completed() && Is2xx(call.status());
}

// After a failure every request starts a probe of its own. The exception path only waits,
// but starts one when none runs: a flag that no probe will ever set would hold it for good.
engine::Task<bool> WaitForConnection(bool startProbe) {
    auto* probe = CheckInternet::instance.get();
    if (probe && (startProbe || (!probe->isInternetAvailable && !probe->Probing())))
        probe->CheckInternetByCourutine();
    while (!CheckInternet::Available()) co_await engine::NextFrame();
    co_return true;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("could not read " + path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// scheme://host[:port] of a URL, lower-cased, with the default port made explicit.
std::string Origin(const std::string& url) {
    size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return {};
    std::string scheme = url.substr(0, schemeEnd);
    size_t hostStart = schemeEnd + 3;
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string authority = url.substr(
        hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    if (authority.find('@') != std::string::npos)
        authority = authority.substr(authority.rfind('@') + 1);
    for (char& c : scheme) c = char(std::tolower((unsigned char)c));
    for (char& c : authority) c = char(std::tolower((unsigned char)c));
    bool hasPort =
        authority.find(':', authority.rfind(']') == std::string::npos ? 0 : authority.rfind(']')) !=
        std::string::npos;
    if (!hasPort) authority += scheme == "https" ? ":443" : scheme == "http" ? ":80" : "";
    return scheme + "://" + authority;
}

}  // namespace

engine::HttpHeaders WebRequest::HeadersFor(const Plan& plan) {
    engine::HttpHeaders headers;
    const bool loginOrRegistration = IsLoginOrRegistration(plan.url);
    if (!plan.multipart) headers.emplace_back("Content-Type", "application/json");
    // A plain POST to sign-in or registration goes out without credentials.
    const bool plainPost = plan.method == HttpMethod::Post && !plan.multipart &&
                           plan.failWords != std::string_view("  PostList failed: ");
    if (!(plainPost && loginOrRegistration))
        headers.emplace_back("Authorization", "Bearer " + accessToken);
    if (!loginOrRegistration)
        headers.emplace_back("Device-Action", GlobalUtils::DeviceActionForHeader());
    return headers;
}

RequestKind WebRequest::KindOf(HttpMethod method, const std::string& url) {
    return method != HttpMethod::Get && WebApiUrls::SentOnce(url) ? RequestKind::SentOnce
                                                                  : RequestKind::Repeatable;
}

bool WebRequest::OutcomeOpen(const WebExchange* exchange) {
    if (!exchange) return true;
    const int64_t status = exchange->status();
    // 511 is the server's own refusal (the player's address), given before anything is done.
    return !Is2xx(status) && !(status >= 400 && status < 500) && status != 511;
}

bool WebRequest::MayHaveActed(const std::string& url, const WebExchange* exchange,
                              HttpMethod method) {
    return KindOf(exchange ? exchange->method() : method, url) == RequestKind::SentOnce &&
           OutcomeOpen(exchange);
}

engine::Task<bool> WebRequest::Exchange(Plan plan, OnWebReqMessage onMessage, Parser parse) {
    const std::string url = plan.url;
    if (KindOf(plan.method, url) == RequestKind::SentOnce) plan.kind = RequestKind::SentOnce;
    std::string exceptionText;
    bool resent = false;
    if (SessionEnded() && NeedsSession(url)) {
        // The pair is gone; the dialog that ends the session is the only answer the player
        // gets, so nothing reaches the caller.
        engine::Log::Info("not sent, the session has ended: " + url);
        co_await engine::NextFrame();
        co_return false;
    }
    try {
        LastAPICalled = url;
        if (SinkOn(engine::LogLevel::Debug)) {
            Sink(ConstantMessages::ApiName + url);
            if (plan.logBody) Sink(ConstantMessages::RequestData + plan.body);
        }
        for (;;) {
            engine::HttpRequest request;
            request.method = plan.method;
            request.url = url;
            request.headers = HeadersFor(plan);
            request.freshConnection = plan.kind == RequestKind::SentOnce;
            request.totalTimeoutSeconds = requestTimeoutSeconds;
            const std::string sentToken = accessToken;
            if (plan.multipart) {
                request.form = plan.form;
                if (!plan.filePath.empty()) {
                    std::string name = plan.filePath.substr(plan.filePath.find_last_of('/') + 1);
                    request.form.insert(request.form.begin(),
                                        {"file", ReadFileBytes(plan.filePath), name, ""});
                }
            } else {
                request.body = plan.body;
            }
            auto call = engine::Http::Get().Send(std::move(request));
            while (!call->isDone()) co_await engine::NextFrame();

            const int64_t status = call->status();
            engine::Transcript::Emit(
                "request", {{"method", MethodName(plan.method)}, {"url", url}, {"status", status}});
            if (SinkOn(engine::LogLevel::Debug))
                Sink(std::to_string(status) + ConstantMessages::ResponseData + call->bodyText());
            if (Succeeded(*call)) {
                if (parse) {
                    std::string error = parse(call->bodyText());
                    if (!error.empty()) throw std::runtime_error(error);
                }
                Notify(onMessage, call->bodyText(), true, call.get());
                co_return true;
            }

            if (SinkOn(engine::LogLevel::Warning))
                Sink(std::to_string(status) + ConstantMessages::ErrorData + call->error());
            co_await WaitForConnection(true);

            if (status == GlobalData::serverMaintenanceErrorCode) {
                ServerMaintenanceController::OpenServerMaintenancePanel(call->bodyText());
                co_return false;
            }
            if (status == GlobalData::unathorizedUserErrorCode && !IsLoginOrRegistration(url) &&
                !IsRefresh(url)) {
                // One shared refresh, then one re-send with the new token; a second 401 or a
                // failed refresh reaches the caller, so its error path runs. A token renewed
                // since this request was built needs no refresh of its own.
                if (!resent &&
                    (accessToken != sentToken || (session.refresh && co_await session.refresh()))) {
                    resent = true;
                    continue;
                }
                // A refused refresh ended the session: its dialog answers for this request too.
                if (SessionEnded()) co_return false;
            } else if (status == GlobalData::changeInternetConnectionErrorCode && !IsRefresh(url)) {
                ApiLoader::OnApiLoaderActive(false, 0, 1);
                CommonUIDialogBox::OnDialogBoxGenerated(
                    ConstantMessages::TitleAlertMsg, ConstantMessages::IpBlockedErrorCodeMsg,
                    [] { BackToSplashScene(); }, false, "OK", true);
                co_return false;
            }
            Notify(onMessage, call->bodyText(), false, call.get());
            co_return false;
        }
    } catch (const std::exception& e) {
        exceptionText = e.what();
    }
    co_await WaitForConnection(false);
    co_await engine::WaitSeconds(3.0);
    Notify(onMessage, exceptionText, false, nullptr);
    engine::Log::Error("Exception: " + url + plan.failWords + exceptionText);
    co_return false;
}

engine::Task<std::optional<std::string>> WebRequest::GetString(std::string url,
                                                               OnWebReqMessage onMessage,
                                                               RecallAPI) {
    std::optional<std::string> out;
    Parser keep = [&out](const std::string& body) -> std::string {
        out = body;
        return {};
    };
    bool ok = co_await Exchange({.url = std::move(url), .failWords = "====> Get failed: "},
                                std::move(onMessage), std::move(keep));
    if (!ok) out.reset();
    co_return out;
}

engine::Task<std::shared_ptr<engine::Texture2D>> WebRequest::GetRemoteTexture(std::string url) {
    Sink(ConstantMessages::ApiName + url);
    engine::HttpRequest request = engine::HttpRequest::Picture(url);
    request.totalTimeoutSeconds = requestTimeoutSeconds;
    // Credentials go only to the API's own origin, never to a picture host elsewhere.
    if (Origin(url) == Origin(WebApiUrls::BaseURL)) {
        std::string deviceAction = GlobalUtils::DeviceActionForHeader();
        engine::Log::Debug("check ===> " + deviceAction);
        request.headers.emplace_back("Authorization", "Bearer " + accessToken);
        if (!IsLoginOrRegistration(url))
            request.headers.emplace_back("Device-Action", deviceAction);
    }
    auto call = engine::Http::Get().Send(std::move(request));
    while (!call->isDone()) co_await engine::NextFrame();
    engine::Transcript::Emit("request",
                             {{"method", "GET"}, {"url", url}, {"status", call->status()}});
    Sink(std::to_string(call->status()) + ConstantMessages::ResponseData + "<" +
         std::to_string(call->bodyText().size()) + " bytes>");
    if (!Succeeded(*call)) {
        Sink(std::to_string(call->status()) + ConstantMessages::ErrorData + call->error());
        engine::Log::Debug(call->error() + ", URL:" + url);
        co_return nullptr;
    }
    co_return engine::Texture2D::Decode(call->bodyBytes());
}

void WebRequest::ClearStoredSession() {
    // Every wipe keeps the device's push token, which belongs to the device, not the player.
    const std::string pushToken = engine::Prefs::GetString("FCM Token");
    engine::Prefs::DeleteAll();
    if (!pushToken.empty()) engine::Prefs::SetString("FCM Token", pushToken);
    engine::Prefs::Save();
    accessToken.clear();
    refreshToken.clear();
    if (session.cancelRefresh) session.cancelRefresh();
    if (session.endChat) session.endChat();
}

void WebRequest::BackToSplashScene() {
    // Several dialogs may lead here; the store is wiped and the splash loaded once.
    if (session.beginReturnToSplash && !session.beginReturnToSplash()) {
        engine::Log::Info("already on the way back to the splash");
        return;
    }
    ClearStoredSession();
    AddressableManager::backToslpesh();
}

std::string WebRequest::EscapeURL(std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

}  // namespace client
