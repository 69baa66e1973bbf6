#include "Classes/Plugins/WebView/WebViewPluginEntryPoints.h"

#include "Classes/Plugins/WebView/RuvovWebViewIosPlugin.h"
#include "Platform/ScriptRuntime/EntryPointText.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"

using ScriptRuntime::EntryPointText;

namespace
{
// The calls, built on the stack for each use (the call table copies them).
template <class Use>
auto WithWebViewPluginCalls(Use use)
{
    const InternalCallEntry calls[] = {
        {"ruvovWebViewIosPlugin_SetCallback", &ruvovWebViewIosPlugin_SetCallback},
        {"ruvovWebViewIosPlugin_Show", &ruvovWebViewIosPlugin_Show},
        {"ruvovWebViewIosPlugin_ShowFromString", &ruvovWebViewIosPlugin_ShowFromString},
        {"ruvovWebViewIosPlugin_Hide", &ruvovWebViewIosPlugin_Hide},
    };
    return use(std::span<const InternalCallEntry>(calls));
}

void RegisterWebViewPluginCalls() { WithWebViewPluginCalls(&RegisterInternalCalls); }
} // namespace

extern "C" void ruvovWebViewIosPlugin_SetCallback(const char* gameObject, const char* method)
{
    RuvovWebViewIosPlugin::instance().setCallback(EntryPointText(gameObject), EntryPointText(method));
}

extern "C" void ruvovWebViewIosPlugin_Show(const char* url, int left, int top, int right, int bottom)
{
    RuvovWebViewIosPlugin::instance().show(EntryPointText(url), left, top, right, bottom);
}

extern "C" void ruvovWebViewIosPlugin_ShowFromString(const char* html, int left, int top, int right, int bottom)
{
    RuvovWebViewIosPlugin::instance().showFromString(EntryPointText(html), left, top, right, bottom);
}

extern "C" void ruvovWebViewIosPlugin_Hide() { RuvovWebViewIosPlugin::instance().hide(); }

void InstallWebViewPluginEntryPoints() { AddInternalCallArea({&RegisterWebViewPluginCalls, &CheckWebViewPluginEntryPoints}); }

std::vector<std::string> CheckWebViewPluginEntryPoints() { return WithWebViewPluginCalls(&CheckInternalCalls); }
