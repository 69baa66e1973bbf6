#pragma once
// A coroutine waiting on a download: the download is retained and a delayed
// call repeating every pass after Update (object the behaviour) checks it;
// once it is done the call resumes the coroutine and cancels itself, and its
// clean-up releases the download and then the coroutine.
#include "Runtime/Core/Lifecycle/DelayedCall.h"

class CoroutineDownload;
class MonoBehaviour;

void WaitForDownload(CoroutineDownload& download, DelayedCallFunction resume, MonoBehaviour& behaviour,
                     void* coroutine, DelayedCallCleanup cleanup);
// The per-frame check, for cancelling a behaviour's download waits.
void CheckDownloadWait(Object* behaviour, void* wait);
