#pragma once
// Brenvik.Plugins.ZOLT.ZoltEventSystem: the SDK's script-side event hub, the
// one behaviour of the game object "ZoltEventSystem". Here: the analytics
// facade it reports location events to, and the connection of the native
// side's direct calls once the native SDK has been set up.
#include <span>

#include "Sdk/Scripts/ZoltSingleton.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltNativeSlot;

class ZoltEventSystem : public ZoltSingleton<ZoltEventSystem>
{
public:
    // IZoltAnalytics; null until the service manager hands it over.
    Ref<System::Object> _analytics;

    void SetAnalyticsDelegate(Ref<System::Object> analytics) { _analytics = std::move(analytics); }
    // Hands the native side the direct-call callback, which at once
    // delivers the life-cycle notices it kept.
    void RegisterNativeCallbacksAfterZoltInitialization();
    // The direct-call callback: runs at once inside the native call.
    static void ZoltEventCallbackFromNative(const char* method, const char* param);

    static std::span<ZoltNativeSlot* const> NativeCalls();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltEventSystem>& b);
};
} // namespace Brenvik::Plugins::ZOLT
