/*
 * Forwards browser calls to the current back end and passes its reports on to shared events and,
 * for page starts and closes, to the transcript. The headless back end takes a page from Open
 * through Navigate and Loaded to ShowLinks; a redirect or a tapped link goes back into Navigate.
 * The scripted one loads nothing and records what it was asked. A listener may close the browser
 * during a report, so the headless code tests root_ again before it continues.
 */
#include "engine/InAppBrowser.h"

#include <regex>

#include "engine/Log.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Counted from each opened or tapped address: counts 0 to 9 still follow a redirect, and one that
// arrives at count 10 is reported as an error.
constexpr int kMaxRedirects = 10;

// Returned by reference so that callers can replace the pointer as well as read it. It is not
// owned here, and null selects the headless browser.
InAppBrowserBackend*& Current() {
    static InAppBrowserBackend* backend = nullptr;
    return backend;
}

HeadlessInAppBrowser& Headless() {
    static HeadlessInAppBrowser browser;
    return browser;
}

InAppBrowserOptions& LastOptions() {
    static InAppBrowserOptions options;
    return options;
}

// scheme and host of an absolute address, lower-cased; empty when it has none.
struct Origin {
    std::string scheme, host, prefix;  // prefix: "scheme://authority"
};

Origin OriginOf(const std::string& url) {
    Origin o;
    const size_t colon = url.find("://");
    if (colon == std::string::npos) return o;
    for (size_t i = 0; i < colon; ++i) o.scheme += char(std::tolower((unsigned char)url[i]));
    const size_t start = colon + 3;
    size_t end = url.find_first_of("/?#", start);
    if (end == std::string::npos) end = url.size();
    std::string authority = url.substr(start, end - start);
    o.prefix = url.substr(0, end);
    if (authority.find('@') != std::string::npos)
        authority = authority.substr(authority.rfind('@') + 1);
    // An IPv6 host has colons of its own, so it is cut after the bracket: "[::1]:8080" gives
    // "[::1]". With no closing bracket the host comes out empty.
    if (!authority.empty() && authority[0] == '[') {
        o.host = authority.substr(0, authority.find(']') + 1);
    } else {
        o.host = authority.substr(0, authority.find(':'));
    }
    for (char& c : o.host) c = char(std::tolower((unsigned char)c));
    return o;
}

// Expects the host as OriginOf leaves it, lower-cased and without a port. The pattern must match
// the whole host, so "127.0.0.1.example.com" does not pass.
bool LoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    static const std::regex v4(R"(127\.\d{1,3}\.\d{1,3}\.\d{1,3})");
    return std::regex_match(host, v4);
}

std::string Decoded(std::string text) {
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}};
    for (const auto& [entity, plain] : kEntities) {
        for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::char_traits<char>::length(entity), plain);
    }
    return text;
}

}  // namespace

InAppBrowserBackend* InAppBrowser::current() {
    return Current() ? Current() : &Headless();
}

void InAppBrowser::SetCurrent(InAppBrowserBackend* backend) {
    Current() = backend;
}

const InAppBrowserOptions& InAppBrowser::lastOptions() {
    return LastOptions();
}

Event<const std::string&>& InAppBrowser::onPageStarted() {
    static Event<const std::string&> event;
    return event;
}

Event<const std::string&>& InAppBrowser::onPageFinished() {
    static Event<const std::string&> event;
    return event;
}

Event<const std::string&, const std::string&>& InAppBrowser::onPageError() {
    static Event<const std::string&, const std::string&> event;
    return event;
}

Event<>& InAppBrowser::onClosed() {
    static Event<> event;
    return event;
}

void InAppBrowser::Open(const std::string& url, const InAppBrowserOptions& options) {
    // Stored before the back end runs, so a listener called during Open already reads the new
    // options.
    LastOptions() = options;
    current()->Open(url, options);
}

void InAppBrowser::Close() {
    current()->Close();
}

bool InAppBrowser::IsOpen() {
    return current()->IsOpen();
}

void InAppBrowser::ReportPageStarted(const std::string& url) {
    Transcript::Emit("browser page", {{"url", TranscriptValue::Quoted(url)}});
    onPageStarted().Invoke(url);
}

void InAppBrowser::ReportPageFinished(const std::string& url) {
    onPageFinished().Invoke(url);
}

void InAppBrowser::ReportPageError(const std::string& url, const std::string& reason) {
    Log::Warning("in-app browser: " + reason + ": " + url);
    onPageError().Invoke(url, reason);
}

void InAppBrowser::ReportClosed() {
    Transcript::Emit("browser close");
    onClosed().Invoke();
}

// Navigate asks this for every address it is given, so redirect targets and tapped links meet the
// same rule as the first page.
bool InAppBrowser::Allowed(const std::string& url) {
    const Origin o = OriginOf(url);
    if (o.host.empty()) return false;
    return o.scheme == "https" || (o.scheme == "http" && LoopbackHost(o.host));
}

std::string InAppBrowser::Resolve(const std::string& base, const std::string& href) {
    if (href.find("://") != std::string::npos) return href;
    const Origin o = OriginOf(base);
    if (href.rfind("//", 0) == 0) return o.scheme + ":" + href;
    if (!href.empty() && href[0] == '/') return o.prefix + href;
    std::string dir = base.substr(0, base.find_first_of("?#"));
    const size_t slash = dir.rfind('/');
    if (slash != std::string::npos && slash >= o.prefix.size())
        dir.resize(slash + 1);
    else
        dir = o.prefix + "/";
    return dir + href;
}

// ---- headless ----

std::vector<HeadlessInAppBrowser::Link> HeadlessInAppBrowser::Links(const std::string& html,
                                                                    const std::string& pageUrl) {
    // Group 1 is the double-quoted href, group 2 the inner markup up to the nearest closing tag,
    // which may span lines.
    static const std::regex anchor(R"re(<a\s[^>]*?href\s*=\s*"([^"]*)"[^>]*>([\s\S]*?)</a>)re",
                                   std::regex::icase);
    static const std::regex tags("<[^>]*>");
    std::vector<Link> links;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), anchor);
         it != std::sregex_iterator(); ++it) {
        // Tags go before entities are decoded, so an escaped "&lt;b&gt;" survives as visible text.
        std::string text = Decoded(std::regex_replace((*it)[2].str(), tags, ""));
        const size_t first = text.find_first_not_of(" \t\r\n");
        // A link with no text, such as one around a picture, is left out because its text names
        // the button.
        if (first == std::string::npos) continue;
        text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
        // A name with a slash would read as a path.
        for (char& c : text)
            if (c == '/') c = '-';
        links.push_back({text, InAppBrowser::Resolve(pageUrl, Decoded((*it)[1].str()))});
    }
    return links;
}

void HeadlessInAppBrowser::Open(const std::string& url, const InAppBrowserOptions& options) {
    // Opening over an open browser replaces it without a closed report. The old request is bound
    // to this root and ends with it.
    if (root_) Destroy(root_.get());
    auto* root = GameObject::CreateUI("InAppBrowser");
    DontDestroyOnLoad(root);
    root->rectTransform()->sizeDelta = {1920, 1080};
    root->AddComponent<Canvas>()->sortingOrder = 1000;
    auto* background = root->AddComponent<Image>();
    background->color = {1, 1, 1, 1};
    auto* bar = GameObject::CreateUI("TopBar", root);
    bar->SetActive(!options.hideTopBar);
    bar->AddComponent<Text>()->SetText(options.pageTitle);
    auto* close = GameObject::CreateUI("CloseButton", root);
    close->rectTransform()->sizeDelta = {120, 80};
    close->rectTransform()->anchoredPosition = {880, 480};
    auto* closeImage = close->AddComponent<Image>();
    auto* closeButton = close->AddComponent<Button>();
    closeButton->targetGraphic = closeImage;
    closeButton->onClick.AddListener(root, [this] { Close(); });
    GameObject::CreateUI("Links", root);
    // Set before the first report, since Close does nothing while root_ is empty and a listener
    // may call it.
    root_ = root;
    InAppBrowser::ReportPageStarted(url);
    if (root_) Navigate(url, 0);
}

void HeadlessInAppBrowser::Close() {
    if (!root_) return;
    if (call_) call_->Cancel();
    call_.reset();
    Destroy(root_.get());
    // Cleared at once, so IsOpen turns false and a second Close cannot queue another report.
    root_ = {};
    // Deferred so that listeners do not run inside Close; the lambda captures nothing and needs no
    // browser state.
    Tween::DelayedCallGlobal(0, [] { InAppBrowser::ReportClosed(); });
}

void HeadlessInAppBrowser::Navigate(std::string url, int redirects) {
    if (call_) call_->Cancel();
    call_.reset();
    // Loaded resolves redirects and links against this address and names it in its reports.
    page_ = url;
    if (!InAppBrowser::Allowed(url)) {
        InAppBrowser::ReportPageError(url, "refused: only https, or http on loopback");
        Close();
        return;
    }
    HttpRequest request = HttpRequest::Get(url);
    // Redirects are not followed by the request itself, so a 3xx answer reaches Loaded, along with
    // the count so far.
    call_ = Http::Get().Send(std::move(request), root_.get(),
                             [this, redirects](const HttpCall& call) { Loaded(call, redirects); });
}

void HeadlessInAppBrowser::Loaded(const HttpCall& call, int redirects) {
    if (!root_) return;
    const int64_t status = call.status();
    const std::string location = call.header("Location");
    // A 3xx without a Location header falls through and is reported as an error with its status.
    if (status >= 300 && status < 400 && !location.empty()) {
        if (redirects >= kMaxRedirects) {
            InAppBrowser::ReportPageError(page_, "too many redirects");
            return;
        }
        const std::string next = InAppBrowser::Resolve(page_, location);
        InAppBrowser::ReportPageStarted(next);
        // Navigate drops call_, so nothing may read call after this.
        if (root_) Navigate(next, redirects + 1);
        return;
    }
    // A complete 404 reports "status 404"; a failed transfer has status 0 and reports its own
    // error text.
    if (!call.completed() || status < 200 || status >= 300) {
        InAppBrowser::ReportPageError(
            page_, call.completed() ? "status " + std::to_string(status) : call.error());
        return;
    }
    // The buttons are built before the finished report, so its listeners can already find them.
    ShowLinks(Links(call.bodyText(), page_));
    InAppBrowser::ReportPageFinished(page_);
}

void HeadlessInAppBrowser::ShowLinks(const std::vector<Link>& links) {
    GameObject* holder = root_->Find("Links");
    if (!holder) return;
    // Goes from last to first so that removing a child cannot shift the ones still to visit.
    for (int i = holder->transform()->childCount() - 1; i >= 0; --i)
        Destroy(holder->transform()->GetChild(i)->gameObject());
    float y = 300;
    for (const Link& link : links) {
        auto* go = GameObject::CreateUI(link.text, holder);
        go->rectTransform()->sizeDelta = {600, 90};
        go->rectTransform()->anchoredPosition = {0, y};
        // Rows 90 high placed 110 apart leave a gap of 20: y runs 300, 190, 80 and on down.
        y -= 110;
        auto* image = go->AddComponent<Image>();
        auto* button = go->AddComponent<Button>();
        button->targetGraphic = image;
        auto* label = GameObject::CreateUI("Text", go)->AddComponent<Text>();
        label->SetText(link.text);
        label->raycastTarget = false;
        // Copied for the lambda, because the list of links is gone by the time a button is tapped.
        const std::string url = link.url;
        button->onClick.AddListener(root_.get(), [this, url] {
            InAppBrowser::ReportPageStarted(url);
            if (root_) Navigate(url, 0);
        });
    }
}

// ---- scripted ----

ScriptedInAppBrowser::ScriptedInAppBrowser() : previous_(Current()) {
    // previous_ has already taken the old back end, which the destructor puts back; nested
    // instances must therefore end in reverse order of creation.
    Current() = this;
}

ScriptedInAppBrowser::~ScriptedInAppBrowser() {
    Current() = previous_;
}

void ScriptedInAppBrowser::Open(const std::string& url, const InAppBrowserOptions& given) {
    opened.push_back(url);
    options.push_back(given);
    open_ = true;
    InAppBrowser::ReportPageStarted(url);
}

void ScriptedInAppBrowser::Close() {
    // Counts requests made while closed too; CloseByHand leaves the count alone.
    ++closeRequests;
    if (!open_) return;
    open_ = false;
    Tween::DelayedCallGlobal(0, [] { InAppBrowser::ReportClosed(); });
}

void ScriptedInAppBrowser::StartPage(const std::string& url) {
    if (open_) InAppBrowser::ReportPageStarted(url);
}

// Unlike Close, reports before returning. open_ is cleared first, so listeners see the browser as
// closed.
void ScriptedInAppBrowser::CloseByHand() {
    if (!open_) return;
    open_ = false;
    InAppBrowser::ReportClosed();
}

}  // namespace engine
