#include "Runtime/Base/Semaphore.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"

#include <cerrno>

// Console line numbers of this file's messages.
constexpr int kSemaphoreOpenFailedLine = 36;  // "Failed to open a semaphore"
constexpr int kSemaphoreCloseFailedLine = 46; // "Failed to close a semaphore"
constexpr int kWaitFailedLine = 56;  // "Failed to wait on a semaphore"
constexpr int kPostFailedLine = 66;  // "Failed to post to a semaphore"

void ReportSemaphoreFailure(const char* action, int error, int line)
{
    LogAt(Format("Failed to %s a semaphore (errno:%d)\n", action, error), {line});
}

Semaphore::Semaphore()
{
    if (sem_init(&m_Semaphore, 0, 0) != 0)
        ReportSemaphoreFailure("open", errno, kSemaphoreOpenFailedLine);
}

Semaphore::~Semaphore()
{
    if (sem_destroy(&m_Semaphore) != 0)
        ReportSemaphoreFailure("close", errno, kSemaphoreCloseFailedLine);
}

void Semaphore::WaitForSignal()
{
    // A signal handler interrupting the wait is no failure: wait on.
    int result;
    do
        result = sem_wait(&m_Semaphore);
    while (result != 0 && errno == EINTR);
    if (result != 0)
        ReportSemaphoreFailure("wait on", errno, kWaitFailedLine);
}

void Semaphore::Signal()
{
    if (sem_post(&m_Semaphore) != 0)
        ReportSemaphoreFailure("post to", errno, kPostFailedLine);
}
