/*
 * Takes a purchase from the request for a payment page, through the in-app browser, to the
 * server's word on whether it was paid. GetPaymentURLView posts the package and coupon and opens
 * the address it gets back. PaymentPageWatcher then follows the addresses the page loads; one that
 * carries a transaction id leads either to GetPayemtStatusView, which asks for the status, or to
 * CancelSkrillTransactionView, which reports a cancel. SkrillWebViewManager is a second way in
 * that asks the provider for a session itself and opens its page in the same browser. The objects
 * reach each other through static instances, which may be null.
 */
#include "client/wallet/PaymentViews.h"

#include <map>

#include "client/core/ApiLoader.h"
#include "client/core/Cents.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalUtils.h"
#include "client/core/LobbyHooks.h"
#include "client/core/OrientationManager.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Singleton.h"
#include "engine/Transcript.h"
#include "engine/audio/AudioSource.h"

namespace client {

namespace {

// The -1 lets Unescaped tell a bad digit from a zero before it combines two of them.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes in a single pass, so "%41+b" becomes "A b" and "%2541" becomes "%41", not "A". An escape
// that is cut short or has bad digits is kept as written: in "a%4" the test for two more
// characters fails and the percent sign is copied.
std::string Unescaped(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && Hex(text[i + 1]) >= 0 &&
                   Hex(text[i + 2]) >= 0) {
            out += char(Hex(text[i + 1]) * 16 + Hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The query of an address as name and value pairs; the first of a name counts.
std::map<std::string, std::string> QueryOf(const std::string& url) {
    std::map<std::string, std::string> pairs;
    // For "page?transaction_id=T1&msid=&msid=9#top" the result is transaction_id "T1" and an empty
    // msid: the part from '#' on is cut off and the second msid is ignored. An address without '?'
    // gives an empty map.
    const size_t start = url.find('?');
    if (start == std::string::npos) return pairs;
    std::string_view query(url);
    query = query.substr(start + 1);
    query = query.substr(0, query.find('#'));
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const size_t eq = pair.find('=');
        // try_emplace leaves an existing name untouched, which is what makes the first one count.
        // Names and values are unescaped after the split, so an escaped '&' or '=' inside a value
        // does not break it up.
        pairs.try_emplace(Unescaped(pair.substr(0, eq)),
                          eq == std::string_view::npos ? "" : Unescaped(pair.substr(eq + 1)));
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return pairs;
}

void ShowPaymentDialog(const std::string& title, const std::string& message) {
    CommonUIDialogBox::OnDialogBoxGenerated(title, message, {}, false, "OK");
}

// Outside the lobby (a game's shop) the headers that listen hear the new profile.
void RefreshProfile() {
    // A true answer from the lobby hook ends it here; only on false are the balances read again.
    if (!LobbyHooks::TryToGetProfileResponse()) ApiView::RereadBalances();
}

}  // namespace

// ---- initiation ----

void GetPaymentURLView::Awake() {
    // A duplicate object stops here, before it registers anything, so only the first one answers
    // recalls.
    if (!engine::Singleton::KeepFirstDestroyLater(instance, this)) return;
    // The name has to match the recallMethodName set in TryToGetResponse.
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    hidesOverlayOnError = true;
}

void GetPaymentURLView::Btn_GetPaymentURL(const std::string& lobbyPackageId,
                                          const std::string& appliedCoupon) {
    // A second press while a request is out is dropped. This also protects the two fields below,
    // from which a repeated request builds its body.
    if (RequestPending()) return;
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    lobbyPackageID = lobbyPackageId;
    couponCode = appliedCoupon;
    RecallAPI();
}

// Built anew from the stored fields for each attempt, so a retry asks for the same package and
// coupon.
std::string GetPaymentURLView::CreateJsonString() {
    GetPaymentURLModule::Request request;
    request.couponCode = couponCode;
    request.lobbyPackageId = lobbyPackageID;
    std::string json = engine::WriteJson(request);
    engine::Log::Debug(std::string(ConstantMessages::RequestData) + json);
    return json;
}

engine::Routine GetPaymentURLView::TryToGetResponse() {
    const std::string& url = WebApiUrls::GetPaymentResponseURL;
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    recallMethodName = "RecallAPI";
    // The callback records success or handles the error, and the code after the wait goes on only
    // with both a success flag and a parsed answer.
    auto res = co_await WebRequest::Post<GetPaymentURLModule::Response>(
        url, CreateJsonString(),
        [this, url](const std::string& msg, bool value, const WebExchange* www) {
            engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
            isResponseSuccess = value;
            if (value) return;
            // Stored before the error handling below, which takes its message from there.
            if (www && Classes::instance)
                StoreError(msg, Classes::instance->getPaymentURLModuleError);
            // Without an exchange there is no status to read, and 1 is passed in its place.
            ErrorHandlingPopUp(www ? www->status() : 1, WebRequest::MayHaveActed(url, www));
        });
    if (!isResponseSuccess || !res) co_return;
    FinalResponseFromServer(*res);
}

void GetPaymentURLView::ErrorHandlingPopUp(int64_t code, bool mayHaveActed) {
    // If the server may already have acted on the post, the outcome is checked instead of treating
    // the request as simply failed.
    if (mayHaveActed) return CheckOpenOutcome();
    BaselineErrorHandling(
        code, Classes::instance ? Classes::instance->getPaymentURLModuleError.message : "");
}

void GetPaymentURLView::FinalResponseFromServer(const GetPaymentURLModule::Response& resObj) {
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    // Cleared once used, so that the next request does not start with an old success.
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->getPaymentURLModuleRes = resObj;
    engine::Transcript::Emit("payment initiate",
                             {{"package", lobbyPackageID}, {"transaction", resObj.id}});
    // The orientation is noted before CallAfterDelay, which changes it for the page; noted any
    // later, it could be the page's own.
    if (OrientationManager::Instance)
        OrientationManager::Instance->skrillSceneOrientation =
            engine::IsPortrait(engine::Screen::orientation());
    StartRoutine(CallAfterDelay(resObj));
}

engine::InAppBrowserOptions GetPaymentURLView::PageOptions() {
    engine::InAppBrowserOptions options;
    options.pageTitle = "Velora Slots";
    options.backButtonText = "Go back!";
    options.barBackgroundColor = "#8c5dba";
    options.textColor = "#ffffff";
    options.pageBackgroundColor = "#ffffff";
    options.loadingIndicatorColor = "#1f1e1e";
    return options;
}

// Takes the answer by value: the routine outlives the call that starts it, and a reference would
// point into a finished request.
engine::Routine GetPaymentURLView::CallAfterDelay(GetPaymentURLModule::Response resObj) {
    engine::Log::Debug("Checking ********* Skrill Page Opening ..............1" + resObj.handleUrl);
    if (OrientationManager::Instance) OrientationManager::Instance->changeOrintetionOnSkrill();
    // Leaves a moment between the change of orientation and the opening of the page.
    co_await engine::WaitSeconds(0.3);
    engine::Log::Debug("Checking ********* Skrill Page Opening ..............2" + resObj.handleUrl);
    engine::AudioListener::SetPause(true);
    // The watcher is told before the browser opens, so that it is ready for the page's first
    // report.
    if (PaymentPageWatcher::instance) PaymentPageWatcher::instance->PageOpening();
    engine::InAppBrowser::Open(resObj.handleUrl, PageOptions());
}

// ---- the page's reports ----

void PaymentPageWatcher::Awake() {
    if (!engine::Singleton::KeepFirstDestroyLater(instance, this)) return;
    engine::InAppBrowser::onPageStarted().Add(
        this, [this](const std::string& url) { OnPageStarted(url); });
    // Nothing is decided when a page has finished loading; the return address is already acted on
    // when its load starts.
    engine::InAppBrowser::onPageFinished().Add(this, [this](const std::string& url) {
        engine::Log::Debug("payment page loaded " + url);
        onLoadFinished.Invoke(url);
    });
    engine::InAppBrowser::onPageError().Add(
        this,
        [this](const std::string& url, const std::string& reason) { OnPageError(url, reason); });
    engine::InAppBrowser::onClosed().Add(this, [this] { OnPageClosed(); });
}

// Runs for each address the page starts to load. One that mentions a transaction id is taken as
// the return from payment; others are only passed on to the listeners.
void PaymentPageWatcher::OnPageStarted(const std::string& url) {
    engine::Log::Debug("payment page " + url);
    if (url.find("transaction_id") != std::string::npos) {
        const auto query = QueryOf(url);
        auto id = query.find("transaction_id");
        // The text may occur in the address without being a parameter's name, for example as part
        // of a longer one. The id is then empty, and both views below return without a request.
        returnTransactionId = id == query.end() ? std::string() : id->second;
        auto msid = query.find("msid");
        // "transaction_id=T1&msid=9" goes to the status check, while "transaction_id=T1&msid=" or
        // no msid at all goes to the cancel.
        const bool paid =
            url.find("msid") != std::string::npos && msid != query.end() && !msid->second.empty();
        engine::Transcript::Emit("payment return", {{"transaction", returnTransactionId},
                                                    {"msid", paid ? "present" : "absent"}});
        if (paid) {
            if (GetPayemtStatusView::instance)
                GetPayemtStatusView::instance->Btn_GetCallBackURLForPaymentStatus(
                    returnTransactionId);
        } else if (CancelSkrillTransactionView::instance) {
            CancelSkrillTransactionView::instance->CallCancelSkrillTransactionStatus(
                returnTransactionId);
        }
        // Closed only after the id has been handed over, because OnPageClosed clears it.
        engine::InAppBrowser::Close();
    }
    engine::Log::Debug("Only skrill Transaction_id " + returnTransactionId);
    onLoadStarted.Invoke(url);
}

void PaymentPageWatcher::OnPageError(const std::string& url, const std::string& reason) {
    engine::Log::Warning("payment page failed: " + reason + " " + url);
    // A refused address shows nothing: the player is given the game back as on a close.
    if (reason.rfind("refused", 0) == 0) {
        Restore();
        engine::InAppBrowser::Close();
    }
    onLoadError.Invoke(url, reason);
}

void PaymentPageWatcher::Restore() {
    // Makes the restore happen once per opened page. A refused address restores first and closes
    // then, and the OnPageClosed that follows finds nothing left to undo.
    if (!pageOpen_) return;
    pageOpen_ = false;
    if (OrientationManager::Instance) OrientationManager::Instance->skrillChangeOrientation();
    engine::AudioListener::SetPause(false);
}

void PaymentPageWatcher::OnPageClosed() {
    engine::Log::Debug("payment page closed " + returnTransactionId);
    // Orientation and sound are back and the id is cleared before the listeners hear of the close.
    Restore();
    returnTransactionId.clear();
    onClosed.Invoke();
}

// ---- status ----

void GetPayemtStatusView::Awake() {
    if (!engine::Singleton::KeepFirstDestroyLater(instance, this)) return;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    hidesOverlayOnError = true;
}

void GetPayemtStatusView::Btn_GetCallBackURLForPaymentStatus(const std::string& transactionId) {
    skrillTnsId = transactionId;
    // Checked before the overlay goes up, since without a request nothing would take it down
    // again.
    if (skrillTnsId.empty()) return;
    // The return address alone proves nothing: the server's status decides.
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    RecallAPI();
}

engine::Routine GetPayemtStatusView::SendRequest() {
    if (skrillTnsId.empty()) co_return;
    // A copy, because another return address may overwrite the field while this request is
    // waiting; the confirmation below must name the transaction that was asked about.
    const std::string id = skrillTnsId;
    // QueryOf has already unescaped the id, so it is escaped again before it goes into an address.
    const std::string url = WebApiUrls::GetPaymentStatusResponseURL + WebRequest::EscapeURL(id);
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    recallMethodName = "RecallAPI";
    auto res = co_await WebRequest::Get<GetPayemtStatusModule::Response>(
        url, [this, url](const std::string& msg, bool value, const WebExchange* www) {
            isResponseSuccess = value;
            ApiLoader::OnApiLoaderActive(false, 0, 1);
            if (value) return;
            auto error = engine::ReadJson<GetPaymentURLModule::Error>(msg);
            // An error body that cannot be parsed leaves the message empty instead of keeping the
            // one from an earlier failure.
            errorMessage_ = error ? error->message : std::string();
            ErrorHandlingPopUp(www ? www->status() : 1, WebRequest::MayHaveActed(url, www));
        });
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    // The success message is reached only through a successful answer to this request, never from
    // the return address alone.
    engine::Transcript::Emit("payment confirmed", {{"transaction", id}});
    RefreshProfile();
    ShowPaymentDialog("SUCCESS!!", "Payment Successful!");
}

void GetPayemtStatusView::ErrorHandlingPopUp(int64_t code, bool mayHaveActed) {
    if (mayHaveActed) return CheckOpenOutcome();
    // Only the server's own refusal says "not paid"; after any other ending the payment may
    // have gone through, so the balances come from the server.
    if (code == 400) return BaselineErrorHandling(code, errorMessage_);
    if (code == 404) {
        ShowPaymentDialog(ConstantMessages::TitleAlertMsg, ConstantMessages::ErrorCode404Msg);
        RereadBalances();
        return;
    }
    // A false result means the call has not taken the failure further, so the balances are read
    // again to show where the player stands.
    if (!RetryOrShowFixedDialog(code)) RereadBalances();
}

// ---- cancel ----

void CancelSkrillTransactionView::Awake() {
    if (!engine::Singleton::KeepFirstDestroyLater(instance, this)) return;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

// Unlike the status check, this raises no overlay, and a successful cancel shows the player
// nothing.
void CancelSkrillTransactionView::CallCancelSkrillTransactionStatus(
    const std::string& transactionId) {
    skrillTnsId = transactionId;
    if (skrillTnsId.empty()) return;
    RecallAPI();
}

engine::Routine CancelSkrillTransactionView::TryToGetResponse() {
    if (skrillTnsId.empty()) co_return;
    const std::string id = skrillTnsId;
    const std::string url =
        WebApiUrls::CancelSkrilltransactionResponseURL + WebRequest::EscapeURL(id);
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    recallMethodName = "RecallAPI";
    // Written before the answer is known and again for each attempt, so it records that a cancel
    // was sent, not that it was accepted.
    engine::Transcript::Emit("payment cancel", {{"transaction", id}});
    // The body is empty, as the id in the address says it all.
    auto res = co_await WebRequest::Put<CancelSkrillTransactionModule::Response>(
        url, "", [this, url](const std::string& msg, bool value, const WebExchange* www) {
            engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
            isResponseSuccess = value;
            ApiLoader::OnApiLoaderActive(false, 0, 1);
            if (!value)
                ErrorHandlingPopUp(www ? www->status() : 1, WebRequest::MayHaveActed(url, www));
        });
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    engine::Log::Debug("FinalResponseFromServer API Success " + url + " " + id);
}

void CancelSkrillTransactionView::ErrorHandlingPopUp(int64_t code, bool mayHaveActed) {
    if (mayHaveActed) return CheckOpenOutcome();
    if (code == 404)
        return ShowPaymentDialog(ConstantMessages::TitleAlertMsg,
                                 ConstantMessages::ErrorCode404Msg);
    // When no further retry is scheduled the counter goes back to zero, so the next cancel starts
    // with its full number of attempts.
    if (!ScheduleRetry(code)) count = 0;
}

// ---- the direct session ----

void SkrillWebViewManager::Awake() {
    engine::Singleton::KeepFirstDestroyLater(instance, this);
}

// Seconds of the clock followed by a seven-digit random number. At 1700000000123 ms with a draw of
// 1234567 the id is "TID17000000001234567". Two ids made within the same second differ only by the
// draw.
std::string SkrillWebViewManager::NewTransactionId() {
    return "TID" + std::to_string(engine::Clock::NowUtcMs() / 1000) +
           std::to_string(engine::Random::RangeExclusive(1000000, 9999999));
}

std::string SkrillWebViewManager::FormBody(double amount) {
    // Stands in when there is no Classes object, so the name and email fields are sent empty;
    // `player` refers to it and it has to live as long.
    const PlayerProfile::Response empty;
    const auto& player = Classes::instance ? Classes::instance->playerProfRes.player : empty.player;
    // The cent-rounded amount in full: "%g" would send 12345.67 as 12345.7.
    const std::string number = GlobalUtils::General(FromCents(ToCents(amount)));
    const std::pair<const char*, std::string> fields[] = {{"pay_to_email", merchantEmail},
                                                          {"transaction_id", NewTransactionId()},
                                                          {"amount", number},
                                                          {"currency", "USD"},
                                                          {"logo_url", logoUrl},
                                                          {"prepare_only", prepare_only},
                                                          {"pay_from_email", player.email},
                                                          {"firstname", player.firstName},
                                                          {"lastname", player.lastName},
                                                          {"country", "USA"}};
    std::string body;
    // Gives "name=value" pairs joined by '&', with none before the first. Only values are escaped,
    // because the names are fixed words that need no escaping. Each call makes a new transaction
    // id, so two bodies for the same amount are different payments.
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += std::string(name) + "=" + WebRequest::EscapeURL(value);
    }
    return body;
}

// The overlay raised here is lowered by RequestSession if the request fails; after a success it
// stays up until ChangeOrientation is called.
void SkrillWebViewManager::CallSkrillAPI(const std::string&, double amount) {
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRoutine(RequestSession(amount));
}

engine::Routine SkrillWebViewManager::RequestSession(double amount) {
    // The provider's own endpoint: none of the game server's credentials go with it.
    auto call = engine::Http::Get().Send(engine::HttpRequest::Post(
        sessionEndpoint, FormBody(amount), "application/x-www-form-urlencoded"));
    while (!call->isDone()) co_await engine::NextFrame();
    // The status is looked at only if the call completed. A completed call outside 200 to 299 is
    // shown as, say, "status 503", one that did not complete by its transport error, and no page
    // is opened for either.
    if (!call->completed() || call->status() < 200 || call->status() >= 300) {
        const std::string error =
            call->completed() ? "status " + std::to_string(call->status()) : call->error();
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        ShowPaymentDialog("", error);
        engine::Log::Warning(error);
        co_return;
    }
    engine::Log::Debug("CallRequestSkrillPaySessionAPI API Response: " + call->bodyText());
    engine::InAppBrowserOptions options;
    options.hideTopBar = true;
    if (PaymentPageWatcher::instance) PaymentPageWatcher::instance->PageOpening();
    // The whole body of the answer is the session's key. It is escaped and put after the prefix to
    // form the page's address.
    engine::InAppBrowser::Open(pagePrefix + WebRequest::EscapeURL(call->bodyText()), options);
}

void SkrillWebViewManager::ChangeOrientation() {
    ApiLoader::OnApiLoaderActive(false, 0, 1);
}

}  // namespace client
