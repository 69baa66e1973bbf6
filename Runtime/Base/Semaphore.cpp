#include "Runtime/Base/Semaphore.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"

#include <cerrno>

namespace
{
void ReportSemaphoreFailure(const char* action, int line)
{
    LogMessage(Format("Failed to %s a semaphore (errno:%d)\n", action, errno).c_str(), 0, "", line, kLogModeError, 0, 0);
}
} // namespace

Semaphore::Semaphore()
{
    if (sem_init(&m_Semaphore, 0, 0) != 0)
        ReportSemaphoreFailure("open", 36);
}

Semaphore::~Semaphore()
{
    if (sem_destroy(&m_Semaphore) != 0)
        ReportSemaphoreFailure("close", 46);
}

void Semaphore::WaitForSignal()
{
    if (sem_wait(&m_Semaphore) != 0)
        ReportSemaphoreFailure("wait on", 56);
}

void Semaphore::Signal()
{
    if (sem_post(&m_Semaphore) != 0)
        ReportSemaphoreFailure("post to", 66);
}
