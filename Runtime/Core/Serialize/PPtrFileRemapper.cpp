/*
 * Keeps the installed remapper in one atomic pointer shared by all threads; nothing here owns it.
 */
#include "Runtime/Core/Serialize/PPtrFileRemapper.h"

#include <atomic>

namespace
{
std::atomic<PPtrFileRemapper*> gRemapper{nullptr};
}

void SetPPtrFileRemapper(PPtrFileRemapper* remapper)
{
    gRemapper.store(remapper);
}

PPtrFileRemapper* GetPPtrFileRemapper()
{
    return gRemapper.load();
}
