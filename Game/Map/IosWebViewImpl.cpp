/*
 * Turns script strings into native text and passes them, with any margins, to plug-in functions.
 * The call objects are file-local and shared by all instances, so the class itself keeps no state.
 */
#include "Game/Map/IosWebViewImpl.h"

#include "Sdk/Scripts/ZoltNativeCall.h"

namespace
{
using Brenvik::Plugins::ZOLT::NativeText;
using Brenvik::Plugins::ZOLT::ZoltNativeCall;
// The web-view plug-in's plain entries, resolved once by name.
ZoltNativeCall<void(const char*, const char*)> s_WebViewSetCallback{"ruvovWebViewIosPlugin_SetCallback"};
// Margins go in the order left, top, right, bottom; being all int32_t, a swapped pair would still
// compile.
ZoltNativeCall<void(const char*, int32_t, int32_t, int32_t, int32_t)> s_WebViewShow{"ruvovWebViewIosPlugin_Show"};
ZoltNativeCall<void(const char*, int32_t, int32_t, int32_t, int32_t)> s_WebViewShowFromString{
    "ruvovWebViewIosPlugin_ShowFromString"};
ZoltNativeCall<void()> s_WebViewHide{"ruvovWebViewIosPlugin_Hide"};
} // namespace

void IosWebViewImpl::SetCallback(Ref<System::String> gameObject, Ref<System::String> method)
{
    // Named locals last until the function returns, so the pointers from get() stay usable
    // throughout the native call.
    const NativeText object(gameObject), name(method);
    s_WebViewSetCallback(object.get(), name.get());
}

void IosWebViewImpl::Show(Ref<System::String> url, int32_t leftMargin, int32_t topMargin, int32_t rightMargin,
                          int32_t bottomMargin)
{
    const NativeText text(url);
    s_WebViewShow(text.get(), leftMargin, topMargin, rightMargin, bottomMargin);
}

void IosWebViewImpl::ShowFromString(Ref<System::String> html, int32_t leftMargin, int32_t topMargin,
                                    int32_t rightMargin, int32_t bottomMargin)
{
    // The text is the page's content itself, not an address as in Show.
    const NativeText text(html);
    s_WebViewShowFromString(text.get(), leftMargin, topMargin, rightMargin, bottomMargin);
}

void IosWebViewImpl::Hide() { s_WebViewHide(); }
