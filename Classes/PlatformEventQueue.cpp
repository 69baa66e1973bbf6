/*
 * Collects platform events as flags and delivers them later to script methods. The Queue functions
 * only set a flag, so two raises before a dispatch give one call. DispatchQueuedPlatformEvents
 * goes through the flags in index order, not in the order they were raised.
 */
#include "Classes/PlatformEventQueue.h"

#include "Runtime/Mono/CommonScriptClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"

namespace
{
// The event is the flag's index. Without a script manager it returns quietly, and the dispatcher
// still clears the flag.
void InvokeScriptMethod(int event)
{
    MonoManager* manager = GetMonoManagerIfExists();
    if (!manager)
        return;
    const CommonScriptClasses& common = manager->GetCommonClasses();
    // The order must match the indices set by the Queue functions: 2, for example, is the
    // banner-loaded event in both.
    const ScriptingMethod* methods[] = {&common.displayFireDisplaysUpdated, &common.adBannerViewFireBannerWasClicked,
                                        &common.adBannerViewFireBannerWasLoaded,
                                        &common.adInterstitialAdFireInterstitialWasLoaded};
    if (!methods[event]->method)
        return;
    ScriptingInvocationNoArgs invocation(*methods[event]); // exceptions are logged by the invocation
    invocation.Invoke();
}
} // namespace

void QueueDisplaysUpdatedEvent() { GetPlatformEventQueue().raised[0] = true; }
void QueueBannerWasClickedEvent() { GetPlatformEventQueue().raised[1] = true; }
void QueueBannerWasLoadedEvent() { GetPlatformEventQueue().raised[2] = true; }
void QueueInterstitialWasLoadedEvent() { GetPlatformEventQueue().raised[3] = true; }

void DispatchQueuedPlatformEvents()
{
    PlatformEventQueue& queue = GetPlatformEventQueue();
    for (int event = 0; event < PlatformEventQueue::kEventCount; ++event)
    {
        // An installed invoker replaces the script call for all events; setting null brings
        // InvokeScriptMethod back.
        if (queue.raised[event])
            (queue.invoker ? queue.invoker : &InvokeScriptMethod)(event);
        queue.raised[event] = false;
    }
}

void SetPlatformEventInvoker(PlatformEventInvoker invoker) { GetPlatformEventQueue().invoker = invoker; }
