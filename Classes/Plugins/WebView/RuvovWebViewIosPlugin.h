#pragma once
// Web pages laid over the game: each shown page is a transparent,
// non-scrolling web view inside the root view, inset by margins given in
// pixels. Clicked links to "callback://..." are not followed but sent, as a
// message, to the configured game object and method; "mailto:" links are
// refused. Several pages may be open; one call hides them all. Scripts
// reach it through the ruvovWebViewIosPlugin_ entry points. Main thread only.
#include "Platform/Application/Views/HostWebView.h"

#include <memory>
#include <string>
#include <vector>

class RuvovWebViewIosPlugin final : public HostWebViewDelegate
{
public:
    // The shell's instance (ShellServices).
    static RuvovWebViewIosPlugin& instance();

    void setCallback(std::string gameObject, std::string method);
    const std::string& mCallbackGameObject() const { return m_CallbackGameObject; }
    const std::string& mCallbackMethod() const { return m_CallbackMethod; }

    // A new web view inside the root view, or none when there is no root
    // view to hold it.
    HostWebView* createWebView(int left, int top, int right, int bottom);
    // A text that is not a URL gives an empty web view.
    HostWebView* show(const std::string& url, int left, int top, int right, int bottom);
    HostWebView* showFromString(const std::string& html, int left, int top, int right, int bottom);
    void hide();

    const std::vector<std::unique_ptr<HostWebView>>& WebViews() const { return m_WebViews; }

    bool ShouldStartLoad(HostWebView& view, const std::string& url, WebNavigationType type) override;

    ~RuvovWebViewIosPlugin() override;

private:
    std::string m_CallbackGameObject;
    std::string m_CallbackMethod;
    std::vector<std::unique_ptr<HostWebView>> m_WebViews;
};

// The frame of a web view inside a view of `bounds` (points) at `scale`:
// the margins are pixels. Margins wider or taller than the view give a
// zero width or height.
ViewRect WebViewFrame(const ViewRect& bounds, double scale, int left, int top, int right, int bottom);
