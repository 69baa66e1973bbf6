/*
 * Lays web views over the root view and filters their navigations. Both show calls go through
 * createWebView, which makes the view, installs this object as its delegate and keeps ownership in
 * m_WebViews; loading comes afterwards, so navigations are already filtered. hide undoes all of
 * this for every open page, and the destructor relies on it.
 */
#include "Classes/Plugins/WebView/RuvovWebViewIosPlugin.h"

#include "Classes/Ruvov/PluginMessageQueue.h"
#include "Platform/Application/Views/HostWindow.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace
{
constexpr std::string_view kCallbackPrefix = "callback://";
constexpr std::string_view kMailtoPrefix = "mailto:";

// A side less the margins' sum (pixels, summed without overflow) over the scale; never negative.
double InsetSide(double side, double scale, int before, int after)
{
    // On a 2x screen margins of 1 and 2 pixels take off 3 / 2 = 1.5 points, so a width of 320
    // becomes 318.5.
    const double inset = double(int64_t(before) + int64_t(after)) / scale;
    return std::max(0.0, side - inset);
}
} // namespace

// Just the size is clamped at zero. The origin moves by the full left and top margins, even beyond
// the view, and negative margins make the frame larger than the bounds.
ViewRect WebViewFrame(const ViewRect& bounds, double scale, int left, int top, int right, int bottom)
{
    return {bounds.x + left / scale, bounds.y + top / scale, InsetSide(bounds.width, scale, left, right),
            InsetSide(bounds.height, scale, top, bottom)};
}

RuvovWebViewIosPlugin::~RuvovWebViewIosPlugin() { hide(); }

void RuvovWebViewIosPlugin::setCallback(std::string gameObject, std::string method)
{
    m_CallbackGameObject = std::move(gameObject);
    m_CallbackMethod = std::move(method);
}

HostWebView* RuvovWebViewIosPlugin::createWebView(int left, int top, int right, int bottom)
{
    HostViewController* root = GetHostWindow().RootViewController();
    HostView* host = root ? root->RootView() : nullptr;
    if (!host)
        return nullptr;
    // The margins are divided by this, so a scale of zero or less is replaced by 1.
    const double scale = host->ContentScaleFactor() > 0 ? host->ContentScaleFactor() : 1.0;
    auto view = std::make_unique<HostWebView>(WebViewFrame(host->BoundsRect(), scale, left, top, right, bottom));
    HostWebView::Flags& flags = view->MutableFlags();
    flags.dataDetectorTypes = kDataDetectorLinks | kDataDetectorAddresses;
    flags.scalesPageToFit = false;
    flags.multipleTouchEnabled = false;
    flags.opaque = false;
    flags.scrollEnabled = false;
    flags.clearBackground = true;
    view->SetDelegate(this);
    host->AddSubview(*view);
    m_WebViews.push_back(std::move(view));
    // The views sit on the heap behind unique_ptr, so this pointer stays valid when the vector
    // grows. It dangles once hide has run.
    return m_WebViews.back().get();
}

HostWebView* RuvovWebViewIosPlugin::show(const std::string& url, int left, int top, int right, int bottom)
{
    HostWebView* view = createWebView(left, top, right, bottom);
    if (view)
        view->LoadRequest(HostURLFromString(url));
    return view;
}

HostWebView* RuvovWebViewIosPlugin::showFromString(const std::string& html, int left, int top, int right, int bottom)
{
    HostWebView* view = createWebView(left, top, right, bottom);
    if (view)
        view->LoadHTMLString(html);
    return view;
}

void RuvovWebViewIosPlugin::hide()
{
    for (const std::unique_ptr<HostWebView>& view : m_WebViews)
    {
        // The delegate goes first, so that nothing the view does while being removed and destroyed
        // can call back into this object.
        view->SetDelegate(nullptr);
        view->RemoveFromSuperview();
    }
    m_WebViews.clear();
}

bool RuvovWebViewIosPlugin::ShouldStartLoad(HostWebView&, const std::string& url, WebNavigationType type)
{
    const std::string_view s = url;
    if (type == WebNavigationType::LinkClicked && s.starts_with(kCallbackPrefix))
    {
        const std::string message(s.substr(kCallbackPrefix.size()));
        SendMessageToGameObject(m_CallbackGameObject.c_str(), m_CallbackMethod.c_str(), message.c_str());
        return false;
    }
    // Unlike the callback rule, this one ignores the navigation type.
    return !s.starts_with(kMailtoPrefix);
}
