#include "Classes/PlatformEventQueue.h"

#include "Runtime/Mono/CommonScriptClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"

namespace
{
bool gRaised[4] = {};
PlatformEventInvoker gInvoker = nullptr;

void InvokeScriptMethod(int event)
{
    MonoManager* manager = GetMonoManagerIfExists();
    if (!manager)
        return;
    const CommonScriptClasses& common = manager->GetCommonClasses();
    const ScriptingMethod* methods[] = {&common.displayFireDisplaysUpdated, &common.adBannerViewFireBannerWasClicked,
                                        &common.adBannerViewFireBannerWasLoaded,
                                        &common.adInterstitialAdFireInterstitialWasLoaded};
    if (!methods[event]->method)
        return;
    ScriptingInvocationNoArgs invocation(*methods[event]); // exceptions are logged by the invocation
    invocation.Invoke();
}
} // namespace

void QueueDisplaysUpdatedEvent() { gRaised[0] = true; }
void QueueBannerWasClickedEvent() { gRaised[1] = true; }
void QueueBannerWasLoadedEvent() { gRaised[2] = true; }
void QueueInterstitialWasLoadedEvent() { gRaised[3] = true; }

void DispatchQueuedPlatformEvents()
{
    for (int event = 0; event < 4; ++event)
    {
        if (gRaised[event])
            (gInvoker ? gInvoker : &InvokeScriptMethod)(event);
        gRaised[event] = false;
    }
}

void SetPlatformEventInvoker(PlatformEventInvoker invoker) { gInvoker = invoker; }
