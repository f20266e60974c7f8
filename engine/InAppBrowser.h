#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Http.h"

namespace engine {

// How the in-app browser shows a page. Every on/off option starts off; font sizes and
// spacings left unset take the browser's defaults.
struct InAppBrowserOptions {
    std::string pageTitle;
    std::string backButtonText;
    std::string barBackgroundColor, textColor, pageBackgroundColor, loadingIndicatorColor;
    bool titleFromPageAddress = false;
    bool hideTopBar = false;
    bool pinchAndZoom = false;
    bool customLoadingIndicator = false;
    bool hideHistoryButtons = false;
    bool stickToPortrait = false, stickToLandscape = false;
    bool androidBackButtonCustom = false;
    int insetTop = 0, insetBottom = 0, insetLeft = 0, insetRight = 0;
    std::optional<int> titleFontSize, backButtonFontSize, textSpacing;
};

// One browser a device; the client opens a page and hears every page load it starts (the
// full address, redirect targets included), every load that finished or failed, and the
// closing. Reports arrive on the main thread, never inside the call that caused them.
class InAppBrowserBackend {
  public:
    virtual ~InAppBrowserBackend() = default;
    virtual void Open(const std::string& url, const InAppBrowserOptions& options) = 0;
    // Closes the browser; the closed report follows. Nothing when it is not open.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
};

class InAppBrowser {
  public:
    static void Open(const std::string& url, const InAppBrowserOptions& options);
    static void Close();
    static bool IsOpen();
    // The options of the last Open.
    static const InAppBrowserOptions& lastOptions();

    static Event<const std::string&>& onPageStarted();
    static Event<const std::string&>& onPageFinished();
    static Event<const std::string&, const std::string&>& onPageError();  // url, reason
    static Event<>& onClosed();

    // For back ends: notes the report in the transcript and tells the listeners.
    static void ReportPageStarted(const std::string& url);
    static void ReportPageFinished(const std::string& url);
    static void ReportPageError(const std::string& url, const std::string& reason);
    static void ReportClosed();

    static InAppBrowserBackend* current();
    static void SetCurrent(InAppBrowserBackend* backend);  // nullptr: the headless stand-in

    // https anywhere, http on a loopback host only.
    static bool Allowed(const std::string& url);
    // href resolved against the page's address.
    static std::string Resolve(const std::string& base, const std::string& href);
};

// The headless stand-in: loads each page over HTTP without the game server's credentials,
// follows redirects itself so each target is reported, and shows the page's links as buttons
// under InAppBrowser/Links/<text> beside InAppBrowser/CloseButton. An address it refuses is
// logged and the browser closes.
class HeadlessInAppBrowser final : public InAppBrowserBackend {
  public:
    void Open(const std::string& url, const InAppBrowserOptions& options) override;
    void Close() override;
    bool IsOpen() const override { return bool(root_); }

    // The links of the page shown: text and resolved address.
    struct Link {
        std::string text, url;
    };
    static std::vector<Link> Links(const std::string& html, const std::string& pageUrl);

  private:
    void Navigate(std::string url, int redirects);
    void Loaded(const HttpCall& call, int redirects);
    void ShowLinks(const std::vector<Link>& links);

    Ref<GameObject> root_;
    HttpCallPtr call_;
    std::string page_;
};

// Test hook: while alive, opens land here and nothing loads; the test plays the pages.
class ScriptedInAppBrowser final : public InAppBrowserBackend {
  public:
    ScriptedInAppBrowser();
    ~ScriptedInAppBrowser() override;
    ScriptedInAppBrowser(const ScriptedInAppBrowser&) = delete;
    ScriptedInAppBrowser& operator=(const ScriptedInAppBrowser&) = delete;

    void Open(const std::string& url, const InAppBrowserOptions& options) override;
    void Close() override;
    bool IsOpen() const override { return open_; }

    // A page load starts at url, as a redirect or a tap would start it.
    void StartPage(const std::string& url);
    // The player closes the browser.
    void CloseByHand();

    std::vector<std::string> opened;           // addresses given to Open
    std::vector<InAppBrowserOptions> options;  // and their options
    int closeRequests = 0;                     // Close calls made by the client

  private:
    InAppBrowserBackend* previous_ = nullptr;
    bool open_ = false;
};

}  // namespace engine
