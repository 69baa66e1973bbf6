#pragma once
// The host's web view, as far as this machine has one: it renders nothing,
// but keeps its frame, the flags it was given and every page it was told to
// load, and lets a test (standing for the page and the user) start
// navigations of each type, which the delegate may refuse. Main thread only.
#include "Platform/Application/Views/HostView.h"

#include <optional>
#include <string>
#include <vector>

enum class WebNavigationType : int
{
    LinkClicked = 0,
    FormSubmitted = 1,
    BackForward = 2,
    Reload = 3,
    FormResubmitted = 4,
    Other = 5,
};

class HostWebView;

class HostWebViewDelegate
{
public:
    virtual ~HostWebViewDelegate() = default;
    // False keeps the page where it is.
    virtual bool ShouldStartLoad(HostWebView& view, const std::string& url, WebNavigationType type) = 0;
    virtual void DidFinishLoad(HostWebView&) {}
};

// The host's URL parser: the text when it is a URL (non-empty, only the
// characters a URL may hold, each "%" followed by two hex digits), none
// otherwise.
std::optional<std::string> HostURLFromString(const std::string& text);

// What the host's web views give as "navigator.userAgent".
inline constexpr const char* kHostWebViewUserAgent =
    "Mozilla/5.0 (iPhone; CPU iPhone OS 8_1 like Mac OS X) AppleWebKit/600.1.4 (KHTML, like Gecko) Mobile/12B410";

// Data detector bits: 1 phone numbers, 2 links, 4 addresses.
inline constexpr int kDataDetectorLinks = 2;
inline constexpr int kDataDetectorAddresses = 4;

struct HostWebLoad
{
    enum class Kind
    {
        Request,
        HTMLString,
    };
    Kind kind = Kind::Request;
    std::string text;  // the URL, or the HTML
    bool operator==(const HostWebLoad&) const = default;
};

class HostWebView : public HostView
{
public:
    explicit HostWebView(const ViewRect& frame) : HostView(frame) {}

    void SetDelegate(HostWebViewDelegate* delegate) { m_Delegate = delegate; }
    HostWebViewDelegate* Delegate() const { return m_Delegate; }

    // A request for the URL; none (a text that was no URL) loads nothing.
    void LoadRequest(const std::optional<std::string>& url);
    void LoadHTMLString(const std::string& html);
    const std::vector<HostWebLoad>& Loads() const { return m_Loads; }

    // The page asks to go to `url`: the delegate is asked first. True when
    // the navigation went ahead (it is then recorded as a load).
    bool Navigate(const std::string& url, WebNavigationType type);
    // The page finished loading; the delegate hears it.
    void FinishLoad();

    struct Flags
    {
        int dataDetectorTypes = 0;
        bool scalesPageToFit = false;
        bool multipleTouchEnabled = false;
        bool opaque = true;
        bool scrollEnabled = true;
        bool clearBackground = false;
    };
    // Touches off: the view takes no touches (the host only records it).
    void SetUserInteractionEnabled(bool enabled) { m_UserInteractionEnabled = enabled; }
    bool UserInteractionEnabled() const { return m_UserInteractionEnabled; }

    Flags& MutableFlags() { return m_Flags; }
    const Flags& GetFlags() const { return m_Flags; }

private:
    HostWebViewDelegate* m_Delegate = nullptr;
    std::vector<HostWebLoad> m_Loads;
    Flags m_Flags;
    bool m_UserInteractionEnabled = true;
};
