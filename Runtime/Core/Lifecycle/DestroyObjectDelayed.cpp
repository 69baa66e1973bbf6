/*
 * Queues a one-shot call (repeat rate 0) that destroys the object without force, so the usual
 * dependency checks apply when it runs.
 */
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Lifecycle/Destroy.h"

namespace
{
void DelayedDestroyCallback(Object* object, void*)
{
    DestroyObjectHighLevel(object, false);
}
} // namespace

void DestroyObjectDelayed(Object* object, float delay)
{
    GetDelayedCallManager().CallDelayed(&DelayedDestroyCallback, PPtr<Object>(object), delay, nullptr, 0.0f, nullptr,
                                        kRunFixedOrAfterUpdate);
}
