#pragma once
// Threads known to the runtime. The thread that initialises the runtime is
// the main script thread; any other thread touches script objects only while
// attached. A collection (WorldStop) waits until no other thread is
// attached, and a thread that attaches during a collection waits for its end.
#include <pthread.h>

namespace ScriptRuntime
{
struct Domain;

struct RuntimeThread
{
    pthread_t id{};
    int nesting = 0;  // attach calls not yet matched by a detach
    bool isMain = false;
};

void AttachMainThread();
bool IsMainScriptThread();
// Attaches the calling thread (again: the same record, nested).
RuntimeThread* AttachThread(Domain* domain);
void DetachThread(RuntimeThread* thread);
// Null when the calling thread is not attached.
RuntimeThread* CurrentThread();
int AttachedThreadCount();

// Holds every other thread out of the runtime for its lifetime.
class WorldStop
{
public:
    WorldStop();
    ~WorldStop();
    WorldStop(const WorldStop&) = delete;
    WorldStop& operator=(const WorldStop&) = delete;
};
} // namespace ScriptRuntime
