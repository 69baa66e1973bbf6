/*
 * Holds one process-wide pointer, swapped and read atomically; the installed object is never
 * deleted here.
 */
#include "Runtime/WebStream/StreamCacheServices.h"

#include <atomic>

static std::atomic<StreamCacheServices*> s_Services{nullptr};

void SetStreamCacheServices(StreamCacheServices* services)
{
    s_Services.store(services);
}

StreamCacheServices* GetStreamCacheServices()
{
    return s_Services.load();
}
