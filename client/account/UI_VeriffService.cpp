// The verification screen's client of the outside verification service's session API.
#include <filesystem>

#include "client/account/CheckKycStatusView.h"
#include "client/account/UI_Veriff.h"
#include "client/core/Classes.h"
#include "client/core/WebRequest.h"
#include "client/records/account/VeriffRecords.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Hmac.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SafeUrl.h"
#include "engine/Transcript.h"

namespace client {

namespace {

using engine::HttpMethod;

// The service gets personal data and the photos: only over TLS, or to this machine.
bool SafeEndpoint(const std::string& url) {
    // The result is negated: whatever the check returns that tests true counts as a refusal.
    return !engine::CheckSecureUrl(url, engine::UrlKind::Http);
}

// The call's outcome, once done.
engine::Task<engine::HttpCallPtr> Exchange(engine::HttpRequest request) {
    // Waits frame by frame, so the game keeps running meanwhile. A finished call need not have an
    // answer, which is why the callers test completed() before they read a status or body.
    auto call = engine::Http::Get().Send(std::move(request));
    while (!call->isDone()) co_await engine::NextFrame();
    co_return call;
}

// Only the status's name reaches the log: the answers carry personal data, media addresses
// and the session token.
void LogAnswer(const char* operation, const engine::HttpCall& call) {
    engine::Log::Info(
        std::string("kyc ") + operation + ": " +
        (call.completed() ? UI_Veriff::StatusCodeName(call.status()) : std::string("no answer")));
}

}  // namespace

// The first argument is the HMAC key and the second the message. Both are strings, so swapping
// them would compile and give a wrong signature.
std::string UI_Veriff::GetSignature(const std::string& api_private_key,
                                    const std::string& payloadAsString) {
    return engine::HmacSha256Hex(api_private_key, payloadAsString);
}

std::string UI_Veriff::Timestamp() {
    return engine::Clock::UtcRoundTrip(engine::Clock::NowUtcUs());
}

std::string UI_Veriff::StatusCodeName(int64_t status) {
    static const std::pair<int, const char*> kNames[] = {
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {204, "NoContent"},
        {400, "BadRequest"},
        {401, "Unauthorized"},
        {403, "Forbidden"},
        {404, "NotFound"},
        {405, "MethodNotAllowed"},
        {409, "Conflict"},
        {413, "RequestEntityTooLarge"},
        {415, "UnsupportedMediaType"},
        {422, "UnprocessableEntity"},
        {429, "TooManyRequests"},
        {500, "InternalServerError"},
        {502, "BadGateway"},
        {503, "ServiceUnavailable"},
        {504, "GatewayTimeout"},
    };
    // 404 gives "NotFound"; a code outside the table, such as 418, gives "418".
    for (const auto& [code, name] : kNames)
        if (code == status) return name;
    return std::to_string(status);
}

// The gate before each request to the service. It names the first missing setting in a fixed order
// and logs only that name, not a value. The callback address matters only where needsCallback is
// set, which is when a session is created.
bool UI_Veriff::Configured(const char* operation, bool needsCallback) const {
    const char* missing = publicKey.empty()                      ? "kycPublicKey"
                          : privateKey.empty()                   ? "kycPrivateKey"
                          : baseURL.empty()                      ? "kycBaseUrl"
                          : needsCallback && callbackURL.empty() ? "kycCallbackUrl"
                                                                 : nullptr;
    if (missing) {
        engine::Log::Warning(std::string("kyc ") + operation + ": not sent, " + missing +
                             " is not set");
        return false;
    }
    // Tested after the missing settings, so an empty address is reported as not set and not as a
    // wrong scheme.
    if (!SafeEndpoint(baseURL)) {
        engine::Log::Warning(std::string("kyc ") + operation +
                             ": not sent, kycBaseUrl must be an https address");
        return false;
    }
    return true;
}

// Builds a request without sending it. Only Post and Patch carry the body and its content type.
// The text to sign is passed apart from the body, because uploads and patches sign their body
// while requests without one sign the session id; it is ignored when sign is false.
engine::HttpRequest UI_Veriff::ServiceRequest(HttpMethod method, const std::string& url,
                                              const std::string& body, bool sign,
                                              const std::string& signed_) const {
    engine::HttpRequest request;
    request.method = method;
    request.url = url;
    request.headers.emplace_back("X-AUTH-CLIENT", publicKey);
    if (method == HttpMethod::Post || method == HttpMethod::Patch) {
        request.body = body;
        request.headers.emplace_back("Content-Type", "application/json");
    }
    if (sign) request.headers.emplace_back("X-HMAC-SIGNATURE", GetSignature(privateKey, signed_));
    return request;
}

void UI_Veriff::CallTOOtherMethodAsync(std::string _firstName, std::string _lastName,
                                       std::string _dateOfBirth, std::string _IDNumber,
                                       std::string _country, std::string _docType) {
    if (!Configured("session", true)) return;
    const std::string playerId =
        Classes::instance ? Classes::instance->playerProfRes.player.id : std::string();
    // The player's id goes into the session record as vendorData, so nothing is sent without it.
    if (playerId.empty()) {
        engine::Log::Warning("kyc session: not sent, no player");
        return;
    }
    PassedJsonData data;
    data.verification.callback = callbackURL;
    data.verification.person = {std::move(_firstName), std::move(_lastName),
                                std::move(_dateOfBirth)};
    // The record takes number, type and country in this order, while the parameters have the
    // country before the type.
    data.verification.document = {std::move(_IDNumber), std::move(_docType), std::move(_country)};
    data.verification.vendorData = playerId;
    data.verification.timestamp = Timestamp();
    StartRoutine(CreateSession(engine::WriteJson(data)));
}

// The body is taken by value, since the routine goes on after its caller has returned. This is the
// one request sent without a signature. The HTTP status is only logged; the answer's own status
// text decides whether the photos are shown.
engine::Routine UI_Veriff::CreateSession(std::string body) {
    auto call = co_await Exchange(ServiceRequest(HttpMethod::Post, baseURL, body, false, {}));
    LogAnswer("session", *call);
    if (!call->completed()) co_return;
    // An answer without its verification record ends here, as one that is no JSON.
    auto raw = engine::ReadJson<engine::Json>(call->bodyText());
    if (!raw || !raw.value->is_object() || !raw.value->contains("verification") ||
        !(*raw.value)["verification"].is_object())
        co_return;
    auto answer = engine::ReadJson<JsonDataGet>(call->bodyText());
    if (!answer) co_return;
    NewSession(answer->verification.id);
    engine::Transcript::Emit("kyc session", {{"status", answer->status}});
    if (answer->status != "success") co_return;
    ShowPhotos();
    // NewSession has stored the new id in sessionId by now, so the patch goes to the session just
    // created.
    SetPatchData(sessionId, "started");
}

// A captured photo is deleted once it is of no further use; only the camera's own copies in
// the cache, never a file elsewhere.
void UI_Veriff::DeleteCapture(const std::string& path) {
    const std::string cache = engine::Application::temporaryCachePath();
    // The added slash keeps sibling folders out: with the cache "/tmp/app", "/tmp/app/a.jpg" is
    // accepted and "/tmp/application/a.jpg" is not.
    if (path.empty() || cache.empty() || !path.starts_with(cache + "/")) return;
    std::error_code ignored;
    // With the error code overload a failed removal does not throw, and a file that is already
    // gone is no error.
    std::filesystem::remove(path, ignored);
}

void UI_Veriff::CallTOUploadMedia(std::string sessionId, std::string _imgData,
                                  std::string photoFace, std::string capturedFile) {
    // Configured comes last because it logs a warning, which is only of interest when there is
    // something to send. Each refusal must delete the capture here, as no routine will start that
    // could do it. The parameter sessionId hides the member of the same name.
    if (_imgData.empty() || photoFace.empty() || sessionId.empty() || !Configured("upload")) {
        if (sessionId.empty()) engine::Log::Warning("kyc upload: not sent, no session");
        DeleteCapture(capturedFile);
        return;
    }
    ImageUpload upload;
    upload.image.content = std::move(_imgData);
    // Copied, not moved, because the routine below still needs the text as its context.
    upload.image.context = photoFace;
    upload.image.timestamp = Timestamp();
    upload.image.inflowFeedback = true;
    StartRoutine(UploadMedia(std::move(sessionId), engine::WriteJson(upload), std::move(photoFace),
                             std::move(capturedFile)));
}

engine::Routine UI_Veriff::UploadMedia(std::string session, std::string body, std::string context,
                                       std::string capturedFile) {
    // The signature covers the very text that is sent, so the body is serialised once and passed
    // twice. With a base B ending in "/" and the session s1 the address is B followed by
    // "s1/media".
    auto call = co_await Exchange(ServiceRequest(
        HttpMethod::Post, baseURL + WebRequest::EscapeURL(session) + "/media", body, true, body));
    LogAnswer("upload", *call);
    // Stands ahead of the checks, so the file goes whether the upload was accepted, refused or
    // left unanswered.
    DeleteCapture(capturedFile);
    if (!call->completed()) co_return;
    auto answer = engine::ReadJson<UploadImageResponse>(call->bodyText());
    if (!answer) co_return;
    engine::Transcript::Emit("kyc upload", {{"context", context}, {"status", answer->status}});
    // Passes the session this photo was sent to, not the member, which may have changed during the
    // wait; OnUploaded compares the two.
    if (answer->status == "success") OnUploaded(session, context);
}

void UI_Veriff::SetPatchData(std::string sessionId, std::string requestStatus) {
    if (sessionId.empty() || !Configured("patch")) return;
    PatchVerificationPassData patch;
    // The status is copied here because it is moved into the routine on the next line.
    patch.verification = {requestStatus, Timestamp()};
    StartRoutine(Patch(std::move(sessionId), engine::WriteJson(patch), std::move(requestStatus)));
}

engine::Routine UI_Veriff::Patch(std::string session, std::string body, std::string requestStatus) {
    auto call = co_await Exchange(ServiceRequest(
        HttpMethod::Patch, baseURL + WebRequest::EscapeURL(session), body, true, body));
    LogAnswer("patch", *call);
    // A patch that was never answered is not followed by a status fetch.
    if (!call->completed()) co_return;
    const int64_t status = call->status();
    engine::Transcript::Emit("kyc patch", {{"status", requestStatus}, {"code", status}});
    // A "submitted" answered with 204 moves on to the result, one answered with 409 leaves the
    // photos and the enabled submit button in place. "started" changes no container.
    if (requestStatus.find("submitted") != std::string::npos && status >= 200 && status <= 299)
        ShowResult("InProgressContainer");
    // Asked for after any answer, including a refusal, so that the stored status follows what the
    // service was told.
    if (CheckKycStatusView::instance) CheckKycStatusView::instance->GetKycStatus(false);
}

// The id is tested first, so a call without a session ends silently instead of logging a missing
// setting.
void UI_Veriff::GetPersonData(std::string sessionId) {
    if (!sessionId.empty() && Configured("person"))
        StartRoutine(Read("person", std::move(sessionId), "/person", HttpMethod::Get));
}

void UI_Veriff::GetWatchList(std::string sessionId) {
    if (!sessionId.empty() && Configured("watchlist"))
        StartRoutine(
            Read("watchlist", std::move(sessionId), "/watchlist-screening", HttpMethod::Get));
}

void UI_Veriff::GetAttemptList(std::string sessionId) {
    if (!sessionId.empty() && Configured("attempts"))
        StartRoutine(Read("attempts", std::move(sessionId), "/attempts", HttpMethod::Get));
}

void UI_Veriff::GetDecision(std::string sessionId) {
    if (!sessionId.empty() && Configured("decision"))
        StartRoutine(Read("decision", std::move(sessionId), "/decision", HttpMethod::Get));
}

// The empty suffix addresses the session itself and not one of its parts.
void UI_Veriff::CallTODelete(std::string sessionId) {
    if (!sessionId.empty() && Configured("delete"))
        StartRoutine(Read("delete", std::move(sessionId), "", HttpMethod::Delete));
}

// Shared by the four queries and the delete. There is no body to sign, so the session id is
// signed, in its plain form, while the address uses the escaped one. Only the status name is
// logged; the content of the answer is not passed on.
engine::Routine UI_Veriff::Read(std::string operation, std::string session, std::string suffix,
                                HttpMethod method) {
    auto call = co_await Exchange(ServiceRequest(
        method, baseURL + WebRequest::EscapeURL(session) + suffix, {}, true, session));
    LogAnswer(operation.c_str(), *call);
}

}  // namespace client
