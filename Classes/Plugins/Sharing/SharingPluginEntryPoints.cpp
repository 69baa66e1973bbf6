#include "Classes/Plugins/Sharing/SharingPluginEntryPoints.h"

#include "Classes/Plugins/Sharing/Zarezuruz.h"
#include "Platform/ScriptRuntime/EntryPointText.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"

using ScriptRuntime::EntryPointText;

namespace
{
// The calls, built on the stack for each use (the call table copies them).
template <class Use>
auto WithSharingPluginCalls(Use use)
{
    const InternalCallEntry calls[] = {
        {"_share", &_share},
        {"_postToTwitter", &_postToTwitter},
        {"_postToFacebook", &_postToFacebook},
        {"_prewarm", &_prewarm},
        {"_addCustomActivity", &_addCustomActivity},
        {"_isFacebookConnected", &_isFacebookConnected},
        {"_isTwitterConnected", &_isTwitterConnected},
    };
    return use(std::span<const InternalCallEntry>(calls));
}

void RegisterSharingPluginCalls() { WithSharingPluginCalls(&RegisterInternalCalls); }

SharingPlugin::Zarezuruz& Plugin() { return SharingPlugin::Zarezuruz::sharedInstance(); }
} // namespace

extern "C" void _share(const char* message, const char* url, const char* filePath, int32_t platforms)
{
    Plugin().activityMask = platforms;
    Plugin().share(EntryPointText(message), EntryPointText(url), EntryPointText(filePath));
}

extern "C" void _postToTwitter(const char* message, const char* url, const char* imagePath)
{
    Plugin().postToTwitter(EntryPointText(message), EntryPointText(url), EntryPointText(imagePath));
}

extern "C" void _postToFacebook(const char* message, const char* url, const char* imagePath)
{
    Plugin().postToFacebook(EntryPointText(message), EntryPointText(url), EntryPointText(imagePath));
}

extern "C" void _prewarm() { Plugin().prewarm(); }

extern "C" void _addCustomActivity(const char* activityClassName)
{
    Plugin().addCustomActivity(EntryPointText(activityClassName));
}

extern "C" bool _isFacebookConnected() { return Plugin().isFacebookConnected(); }

extern "C" bool _isTwitterConnected() { return Plugin().isTwitterConnected(); }

void InstallSharingPluginEntryPoints() { AddInternalCallArea({&RegisterSharingPluginCalls, &CheckSharingPluginEntryPoints}); }

std::vector<std::string> CheckSharingPluginEntryPoints() { return WithSharingPluginCalls(&CheckInternalCalls); }
