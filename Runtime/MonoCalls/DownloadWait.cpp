#include "Runtime/MonoCalls/DownloadWait.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/MonoCalls/CoroutineYieldSources.h"
#include "Runtime/MonoCalls/MonoCallsState.h"

namespace
{
struct Wait
{
    CoroutineDownload* download;
    DelayedCallFunction resume;
    void* coroutine;
    DelayedCallCleanup cleanup;
    unsigned long long serial;  // matched instead of the address, which a freed wait may pass on
};

void ReleaseWait(void* data)
{
    Wait* wait = static_cast<Wait*>(data);
    wait->download->Release();
    if (wait->cleanup)
        wait->cleanup(wait->coroutine);
    delete wait;
}

bool SameWait(void* callUserData, void* serial)
{
    return static_cast<Wait*>(callUserData)->serial == *static_cast<unsigned long long*>(serial);
}
} // namespace

void WaitForDownload(CoroutineDownload& download, DelayedCallFunction resume, MonoBehaviour& behaviour,
                     void* coroutine, DelayedCallCleanup cleanup)
{
    download.Retain();
    Wait* wait = new Wait{&download, resume, coroutine, cleanup, ++GetMonoCallsState().lastDownloadWaitSerial};
    GetDelayedCallManager().CallDelayed(&CheckDownloadWait, PPtr<Object>(&behaviour), 0.0f, wait, -1.0f, &ReleaseWait,
                                        kWaitForNextFrame);
}

void CheckDownloadWait(Object* behaviour, void* data)
{
    Wait* wait = static_cast<Wait*>(data);
    if (!wait->download->IsDone())
        return;
    // The resume may stop the behaviour's coroutines, which cancels this wait
    // and frees it: take what the cancel needs first.
    int instanceID = behaviour->GetInstanceID();
    unsigned long long serial = wait->serial;
    wait->resume(behaviour, wait->coroutine);
    GetDelayedCallManager().CancelCallDelayed(PPtr<Object>(instanceID), &CheckDownloadWait, &SameWait, &serial);
}
