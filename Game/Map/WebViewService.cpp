#include "Game/Map/WebViewService.h"

#include "Sdk/Scripts/ZoltNativeCall.h"

namespace
{
using Brenvik::Plugins::ZOLT::ZoltNativeCall;
// The web-view plug-in's plain entries, resolved once by name.
ZoltNativeCall<void(const char*, int32_t, int32_t, int32_t, int32_t)> s_WebViewShowFromString{
    "ruvovWebViewIosPlugin_ShowFromString"};
ZoltNativeCall<void()> s_WebViewHide{"ruvovWebViewIosPlugin_Hide"};
} // namespace

void WebViewService::ShowFromString(Ref<System::String> html, int32_t leftMargin, int32_t topMargin, int32_t rightMargin,
                                    int32_t bottomMargin)
{
    const Brenvik::Plugins::ZOLT::NativeText text(html);
    s_WebViewShowFromString(text.get(), leftMargin, topMargin, rightMargin, bottomMargin);
}

void WebViewService::Hide() { s_WebViewHide(); }
